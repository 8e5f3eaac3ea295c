# Writes a page: TEMPLATE with @STYLE@ replaced by the style sheet, @START@ by the classic script
# START and @SCRIPTS@ by the page's scripts, inline, so that the page also runs from file://
# (where a browser loads no module file): each classic script of SCRIPTS (separated by |) in a
# script element of its own, in order, the program scripts of PROGRAMS (NAME.js) kept as data,
# each with its WebAssembly (NAME.wasm beside it), then the ES modules of MODULES joined into one
# module script. A module's imports of an
# earlier module of the list (`import { a, b } from './name.mjs';`, one line) are dropped from the
# joined text, since the names imported are then declared in the same module; any other import
# is refused.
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
# WebAssembly (id vextra-wasm-NAME), which web/start.js compiles; both gzipped, in base64, so that
# the browser has a third as much of the page to read and unpacks only the program it starts.
function(packed file out)
  execute_process(COMMAND gzip -9 -n -c ${file} COMMAND base64 -w 0
                  OUTPUT_VARIABLE text RESULTS_VARIABLE failed)
  if(NOT failed MATCHES "^0;0$" OR text STREQUAL "")
    message(FATAL_ERROR "${file} could not be gzipped into base64")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
string(REPLACE "|" ";" programs "${PROGRAMS}")
foreach(script IN LISTS programs)
  get_filename_component(name ${script} NAME_WE)
  get_filename_component(folder ${script} DIRECTORY)
  packed(${script} text)
  packed(${folder}/${name}.wasm wasm)
  string(APPEND inline
    "<script type=\"text/x-vextra-program\" id=\"vextra-program-${name}\">${text}</script>\n"
    "<script type=\"text/x-vextra-wasm\" id=\"vextra-wasm-${name}\">${wasm}</script>\n")
endforeach()
# The program of the address starts to compile as soon as its elements are read (web/start.js).
if(NOT programs STREQUAL "")
  string(APPEND inline "<script>vextraStart.begin();</script>\n")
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
  get_filename_component(name ${module} NAME)
  list(APPEND earlier ${name})
  string(APPEND joined "${text}\n")
endforeach()
if(NOT joined STREQUAL "")
  string(APPEND inline "<script type=\"module\">\n${joined}</script>\n")
endif()

read_script(${START} start)
string(REPLACE "@STYLE@" "${style}" page "${page}")
string(REPLACE "@START@" "${start}" page "${page}")
string(REPLACE "@SCRIPTS@" "${inline}" page "${page}")
file(WRITE ${OUTPUT}.new "${page}")
file(RENAME ${OUTPUT}.new ${OUTPUT})
