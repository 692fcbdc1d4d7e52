# Turns the page's files into a C++ header, one std::string_view a file,
# named in lower camel case after the file (page.css becomes pageCss), so
# that the HTML, CSS and JavaScript are written and read as what they are.
# Usage: cmake -DOUTPUT=header -DINPUTS="file|file" -P embed.cmake
string(REPLACE "|" ";" INPUTS "${INPUTS}")
set(text "// Made by cmake/embed.cmake from the files of src/page/: edit those.\n")
string(APPEND text "#pragma once\n\n#include <string_view>\n")
foreach(input IN LISTS INPUTS)
  get_filename_component(base "${input}" NAME_WE)
  get_filename_component(extension "${input}" LAST_EXT)
  string(SUBSTRING "${extension}" 1 1 first)
  string(SUBSTRING "${extension}" 2 -1 others)
  string(TOUPPER "${first}" first)
  set(name "${base}${first}${others}")
  file(READ "${input}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND text "\ninline constexpr char ${name}Bytes[] = {${bytes}};\n")
  string(APPEND text "inline constexpr std::string_view ${name}{${name}Bytes, ${size}};\n")
endforeach()
file(WRITE "${OUTPUT}" "${text}")
