# Turns the page's files into a C++ header, so that the HTML, CSS,
# JavaScript and words are written and read as what they are:
# - each of FILES as one std::string_view, named in lower camel case after
#   the file (page.css becomes pageCss);
# - the SCRIPT files joined in their order into one, pageJs, the page's one
#   inline script, without the lines that hold only a comment;
# - each word of WORDS (words.json: {"group": {"name": "text"}}) as
#   pageWords::group::name, and all of them in pageWords::all by
#   "group.name", for the program to fill in as the script does.
# A word may hold no <, >, & or double quote: the program writes the words
# into the page's HTML as they are.
# Usage: cmake -DOUTPUT=header -DFILES="file|file" -DSCRIPT="file|file"
#              -DWORDS=words.json -P embed.cmake

# A C++ string literal of text's bytes, each escaped.
function(literal_of text result)
  string(HEX "${text}" hex)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
  set(${result} "\"${escaped}\"" PARENT_SCOPE)
endfunction()

# Appends to the variable named by into the constant name holding text.
function(append_bytes into name text)
  string(HEX "${text}" hex)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND ${into} "\ninline constexpr char ${name}Bytes[] = {${bytes}};\n")
  string(APPEND ${into} "inline constexpr std::string_view ${name}{${name}Bytes, ${size}};\n")
  set(${into} "${${into}}" PARENT_SCOPE)
endfunction()

# Appends the words of json to the variable named by into.
function(append_words into json)
  set(text "\n// The words of ${WORDS}.\nnamespace pageWords {\n")
  set(all "")
  string(JSON groups LENGTH "${json}")
  math(EXPR last "${groups} - 1")
  foreach(g RANGE ${last})
    string(JSON group MEMBER "${json}" ${g})
    string(JSON type TYPE "${json}" "${group}")
    if(type STREQUAL "STRING")  # what the file holds, said for its readers
      continue()
    endif()
    string(APPEND text "namespace ${group} {\n")
    string(JSON words LENGTH "${json}" "${group}")
    math(EXPR lastWord "${words} - 1")
    foreach(w RANGE ${lastWord})
      string(JSON name MEMBER "${json}" "${group}" ${w})
      string(JSON word GET "${json}" "${group}" "${name}")
      if(NOT name MATCHES "^[a-z][A-Za-z0-9]*$" OR word MATCHES "[<>&\"]")
        message(FATAL_ERROR "${WORDS}: ${group}.${name} must be named in lower camel case "
                            "and hold no <, >, & or double quote")
      endif()
      literal_of("${word}" literal)
      string(APPEND text "inline constexpr std::string_view ${name} = ${literal};\n")
      string(APPEND all "    {\"${group}.${name}\", ${group}::${name}},\n")
    endforeach()
    string(APPEND text "}  // namespace ${group}\n")
  endforeach()
  string(APPEND text "\nstruct Entry {\n  std::string_view name, text;\n};\n")
  string(APPEND text "inline constexpr Entry all[] = {\n${all}};\n\n}  // namespace pageWords\n")
  set(${into} "${${into}}${text}" PARENT_SCOPE)
endfunction()

string(REPLACE "|" ";" FILES "${FILES}")
string(REPLACE "|" ";" SCRIPT "${SCRIPT}")
set(header "// Made by cmake/embed.cmake from the files of src/page/: edit those.\n")
string(APPEND header "#pragma once\n\n#include <string_view>\n")
foreach(input IN LISTS FILES)
  get_filename_component(base "${input}" NAME_WE)
  get_filename_component(extension "${input}" LAST_EXT)
  string(SUBSTRING "${extension}" 1 1 first)
  string(SUBSTRING "${extension}" 2 -1 others)
  string(TOUPPER "${first}" first)
  file(READ "${input}" content)
  append_bytes(header "${base}${first}${others}" "${content}")
endforeach()
set(script "")
foreach(input IN LISTS SCRIPT)
  file(READ "${input}" content)
  # Comments and indentation are for the reader of the source, not for
  # the page, which carries the script in every copy: a tenth of its bytes
  # at 3000 vertices. The lines that hold only a comment go, then comments
  # after code (" // ", which no string of the script holds), then each
  # line's indentation. No string spans lines but template literals, and
  # none of their lines begins with a blank or //. tests/page-script.js
  # checks all three.
  string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" content "\n${content}")
  string(REGEX REPLACE " +// [^\n]*" "" content "${content}")
  string(REGEX REPLACE "\n +" "\n" content "${content}")
  string(APPEND script "${content}")
endforeach()
append_bytes(header pageJs "${script}")
file(READ "${WORDS}" json)
append_words(header "${json}")
file(WRITE "${OUTPUT}" "${header}")
