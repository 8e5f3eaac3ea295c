# Writes the page's starter patterns as an ES module: STARTERS, each { name, title, program,
# mode, hex } with the file's bytes in hexadecimal, from the files of examples/.
# cmake -DEXAMPLES=dir -DSTARTERS=name:title:program:mode|... -DOUTPUT=starters.mjs -P starters.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" starters "${STARTERS}")
set(text "// Generated from examples/ by web/starters.cmake: the picker's starter patterns.\n")
string(APPEND text "export const STARTERS = [\n")
foreach(starter IN LISTS starters)
  string(REPLACE ":" ";" fields "${starter}")
  list(GET fields 0 name)
  list(GET fields 1 title)
  list(GET fields 2 program)
  list(GET fields 3 mode)
  file(READ ${EXAMPLES}/${name} hex HEX)
  string(APPEND text "  { name: '${name}', title: '${title}', program: '${program}', "
                     "mode: '${mode}', hex: '${hex}' },\n")
endforeach()
string(APPEND text "];\n")
file(WRITE ${OUTPUT}.new "${text}")
file(RENAME ${OUTPUT}.new ${OUTPUT})
