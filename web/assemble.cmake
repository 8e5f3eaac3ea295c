# Writes a page: TEMPLATE with @STYLE@ replaced by the style sheet, @START@ by the classic script
# START and @SCRIPTS@ by the page's scripts, inline, so that the page also runs from file://
# (where a browser loads no module file): each classic script of SCRIPTS (separated by |) in a
# script element of its own, in order, then the ES modules of MODULES joined into one classic
# script, then @PROGRAMS@ by the program scripts of PROGRAMS (NAME.js) kept as data, each with
# its WebAssembly (NAME.wasm beside it), and @PROGRAM_SOURCE@ by "inline" where there are
# programs, else "files". A module's imports of an earlier module of the list
# (`import { a, b } from './name.mjs';`, one line) are dropped from the joined text, since the
# names imported are then declared in the same script, and so is the word export of its
# exported declarations; any other import or export is refused.
# cmake -DTEMPLATE=page.html -DSTYLE=page.css -DSTART=start.js -DSCRIPTS=a.js|b.js
#       -DPROGRAMS=p.js|q.js
#       -DMODULES=c.mjs|d.js
#       -DOUTPUT=out.html -P assemble.cmake
cmake_minimum_required(VERSION 3.25)
file(READ ${TEMPLATE} page)
file(READ ${STYLE} style)

function(read_script script out)
  file(READ ${script} text)
  string(TOLOWER "${text}" lower)
  string(FIND "${lower}" "</script" closing)
  if(NOT closing EQUAL -1)
    message(FATAL_ERROR "${script} holds \"</script\", which would end its script element early")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(inline "")
string(REPLACE "|" ";" scripts "${SCRIPTS}")
foreach(script IN LISTS scripts)
  read_script(${script} text)
  string(APPEND inline "<script>\n${text}\n</script>\n")
endforeach()
# Each program's script of PROGRAMS (NAME.js), kept as text that the page runs only for the
# program it starts (id vextra-program-NAME), so that the browser compiles no other, and its
# WebAssembly in base64 (id vextra-wasm-NAME), which web/start.js compiles.
string(REPLACE "|" ";" programs "${PROGRAMS}")
set(kept "")
foreach(script IN LISTS programs)
  get_filename_component(name ${script} NAME_WE)
  get_filename_component(folder ${script} DIRECTORY)
  read_script(${script} text)
  execute_process(COMMAND base64 -w 0 ${folder}/${name}.wasm OUTPUT_VARIABLE wasm
                  RESULT_VARIABLE failed)
  if(failed OR wasm STREQUAL "")
    message(FATAL_ERROR "${folder}/${name}.wasm could not be read as base64")
  endif()
  # The program of the address begins as soon as its elements are read (web/start.js).
  string(APPEND kept
    "<script type=\"text/x-vextra-program\" id=\"vextra-program-${name}\">\n${text}\n</script>\n"
    "<script type=\"text/x-vextra-wasm\" id=\"vextra-wasm-${name}\">${wasm}</script>\n"
    "<script>vextraStart.arrived('${name}');</script>\n")
endforeach()
if(programs STREQUAL "")
  set(source files)
else()
  set(source inline)
endif()

string(REPLACE "|" ";" modules "${MODULES}")
set(joined "")
set(earlier "")
foreach(module IN LISTS modules)
  read_script(${module} text)
  # (Without the line's ending semicolon, which would split a CMake list.)
  string(REGEX MATCHALL "(^|\n)import [^\n;]*" imports "${text}")
  foreach(import IN LISTS imports)
    string(STRIP "${import}" import)
    string(FIND "${text}" "${import};\n" whole)
    if(whole EQUAL -1 OR NOT import MATCHES "^import \\{[^}]*\\} from '\\./([^']+)'$"
       OR NOT CMAKE_MATCH_1 IN_LIST earlier)
      message(FATAL_ERROR "${module}: \"${import}\" names no earlier module of the page")
    endif()
    string(REPLACE "${import};\n" "" text "${text}")
  endforeach()
  # A module's exports are declarations that the joined script holds; any other export is
  # refused.
  string(REGEX MATCHALL "(^|\n)export [^\n;]*" exports "${text}")
  foreach(export IN LISTS exports)
    string(STRIP "${export}" export)
    if(NOT export MATCHES "^export (async function|function|class|const|let) ")
      message(FATAL_ERROR "${module}: \"${export}\" is not an exported declaration")
    endif()
  endforeach()
  string(REGEX REPLACE "(^|\n)export " "\\1" text "${text}")
  get_filename_component(name ${module} NAME)
  list(APPEND earlier ${name})
  string(APPEND joined "${text}\n")
endforeach()
# One classic script in a scope of its own and strict, as a module is: it runs as soon as it is
# read, where a module would wait until the browser has read the whole page, the single file's
# programs after it included.
if(NOT joined STREQUAL "")
  string(APPEND inline "<script>\n(() => {\n'use strict';\n${joined}})();\n</script>\n")
endif()

read_script(${START} start)
string(REPLACE "@STYLE@" "${style}" page "${page}")
string(REPLACE "@START@" "${start}" page "${page}")
string(REPLACE "@PROGRAMS@" "${kept}" page "${page}")
string(REPLACE "@PROGRAM_SOURCE@" "${source}" page "${page}")
string(REPLACE "@SCRIPTS@" "${inline}" page "${page}")
file(WRITE ${OUTPUT}.new "${page}")
file(RENAME ${OUTPUT}.new ${OUTPUT})
