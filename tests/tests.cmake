# Every tests/cases/NAME.in is one transcript case, compared by tests/run-case.
# Cases run under a ulimit (NAME.limit) stay off sanitizer builds: those
# reserve far more address space and stack than the limits allow.
file(GLOB case_inputs CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/cases/*.in")
foreach(input IN LISTS case_inputs)
  get_filename_component(name "${input}" NAME_WE)
  set(case "${CMAKE_CURRENT_LIST_DIR}/cases/${name}")
  if(DFS_PATHS_SANITIZE AND EXISTS "${case}.limit")
    continue()
  endif()
  add_test(NAME "case/${name}" COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/run-case"
                                       "$<TARGET_FILE:dfs-paths>" "${case}")
  set_tests_properties("case/${name}" PROPERTIES TIMEOUT 60)
endforeach()

# Every examples/NAME.txt runs as the FILE operand, with an empty standard
# input, against tests/examples/NAME.out.
file(GLOB examples CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/../examples/*.txt")
foreach(example IN LISTS examples)
  get_filename_component(name "${example}" NAME_WE)
  add_test(NAME "example/${name}" COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/run-case"
                                          "$<TARGET_FILE:dfs-paths>"
                                          "${CMAKE_CURRENT_LIST_DIR}/examples/${name}" "${example}")
  set_tests_properties("example/${name}" PROPERTIES TIMEOUT 60)
endforeach()

# Python is a need of the tests alone (see the scripts below).
find_package(Python3 COMPONENTS Interpreter)

# The page's script under Node (which comes with npm; tests/setup installs
# both): the files of it that read nothing of the page, loaded as the page
# joins them (CMakeLists.txt), against the pages and the sessions the
# program writes.
find_program(NODE_EXECUTABLE node)
if(NODE_EXECUTABLE)
  add_test(NAME page-script
           COMMAND "${NODE_EXECUTABLE}" "${CMAKE_CURRENT_LIST_DIR}/page-script.js"
                   "$<TARGET_FILE:dfs-paths>" "${PROJECT_SOURCE_DIR}" --pure ${page_pure_script}
                   --script ${page_script})
  set_tests_properties(page-script PROPERTIES TIMEOUT 300)
  # The page's own layout against the program's; the drawing across is read
  # back by layoutcheck.py, with Python, where there is one.
  if(Python3_Interpreter_FOUND)
    add_test(NAME page-layout COMMAND "${NODE_EXECUTABLE}" "${CMAKE_CURRENT_LIST_DIR}/page-layout.js"
                                      "$<TARGET_FILE:dfs-paths>" "${Python3_EXECUTABLE}"
                                      --sessions 300 --seed 1)
    set_tests_properties(page-layout PROPERTIES TIMEOUT 600)
  endif()
  foreach(name IN ITEMS page-generator page-edits page-session page-practice-layout)
    add_test(NAME "${name}" COMMAND "${NODE_EXECUTABLE}" "${CMAKE_CURRENT_LIST_DIR}/${name}.js"
                                    "$<TARGET_FILE:dfs-paths>")
    set_tests_properties("${name}" PROPERTIES TIMEOUT 300)
  endforeach()
else()
  add_test(NAME node-missing
           COMMAND "${CMAKE_COMMAND}" -E echo "The tests of the page's script need Node (node), not found.")
  set_tests_properties(node-missing PROPERTIES WILL_FAIL ON)
endif()

# Every tests/unit/NAME.cpp is one program of unit tests of a room, linked
# with the rooms' library and GoogleTest (Debian: libgtest-dev). GoogleTest,
# like Python, is a need of the tests alone: without it the program still
# builds, and the test run fails and says why instead of skipping them.
find_package(GTest)
if(GTest_FOUND)
  file(GLOB unit_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/unit/*.cpp")
  foreach(source IN LISTS unit_sources)
    get_filename_component(name "${source}" NAME_WE)
    add_executable("unit-${name}" "${source}")
    target_link_libraries("unit-${name}" PRIVATE dfs-paths-rooms GTest::gtest_main)
    add_test(NAME "unit/${name}" COMMAND "unit-${name}")
    set_tests_properties("unit/${name}" PROPERTIES TIMEOUT 120)
  endforeach()
else()
  add_test(NAME googletest-missing
           COMMAND "${CMAKE_COMMAND}" -E echo
                   "The unit tests need GoogleTest (Debian: libgtest-dev), not found.")
  set_tests_properties(googletest-missing PROPERTIES WILL_FAIL ON)
endif()

# The other tests are Python scripts. Python is a need of the tests alone: the
# program configures and builds without it, and the test run then fails and
# says why instead of skipping them.
if(NOT Python3_Interpreter_FOUND)
  add_test(NAME python3-missing
           COMMAND "${CMAKE_COMMAND}" -E echo "The tests need Python 3 (python3), not found.")
  set_tests_properties(python3-missing PROPERTIES WILL_FAIL ON)
  return()
endif()

# name, timeout in seconds, script, arguments after the program
function(add_script_test name timeout script)
  add_test(NAME "${name}" COMMAND "${Python3_EXECUTABLE}" "${CMAKE_CURRENT_LIST_DIR}/${script}"
                                  "$<TARGET_FILE:dfs-paths>" ${ARGN})
  set_tests_properties("${name}" PROPERTIES TIMEOUT "${timeout}")
endfunction()

add_test(NAME dialogue-texts COMMAND "${Python3_EXECUTABLE}" "${CMAKE_CURRENT_LIST_DIR}/dialogue-texts.py"
                                     "${PROJECT_SOURCE_DIR}")
add_test(NAME manual-page COMMAND "${Python3_EXECUTABLE}" "${CMAKE_CURRENT_LIST_DIR}/manual-page.py"
                                  "${PROJECT_SOURCE_DIR}/dfs-paths.1")
# The documents' links, their exit statuses against --help's, the mistakes' labels, the source files named.
add_script_test(documents 60 documents.py "${PROJECT_SOURCE_DIR}")
add_script_test(prompts-visible 120 prompts-visible.py)
add_script_test(options 60 options.py "${PROJECT_VERSION}")
add_script_test(streams 300 streams.py)
add_script_test(kept-files 300 kept-files.py)

# Sanitizers reserve memory and stack of their own: a sanitizer build skips
# the cases run under a stack limit and has no memory test.
if(DFS_PATHS_SANITIZE)
  set(sanitized --sanitized)
else()
  add_script_test(memory 300 memory.py)
endif()
add_script_test(large-graphs 300 large-graphs.py ${sanitized})

# The pictures are read back with Graphviz.
find_program(DOT_EXECUTABLE dot)
if(DOT_EXECUTABLE)
  add_script_test(outputs 300 outputs.py ${sanitized})
  if(NOT DFS_PATHS_SANITIZE)  # it runs under address-space limits
    add_script_test(harmless-options 300 harmless-options.py)
  endif()
  set(with_files --files)
else()
  add_test(NAME graphviz-missing
           COMMAND "${CMAKE_COMMAND}" -E echo "The picture tests need Graphviz (dot), not found.")
  set_tests_properties(graphviz-missing PROPERTIES WILL_FAIL ON)
endif()

# The pages are played in Chromium through Selenium, which Debian installs
# for its own Python 3: that need not be the first python3 on PATH.
set(selenium_python "")
foreach(candidate IN ITEMS "${Python3_EXECUTABLE}" /usr/bin/python3)
  execute_process(COMMAND "${candidate}" -c "import selenium" RESULT_VARIABLE no_selenium
                  OUTPUT_QUIET ERROR_QUIET)
  if(no_selenium EQUAL 0)
    set(selenium_python "${candidate}")
    break()
  endif()
endforeach()
# A test of the page in Chromium, run with the Python that has Selenium.
function(add_browser_test name timeout)
  add_test(NAME ${name} COMMAND "${selenium_python}" "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${name}.py"
                                "$<TARGET_FILE:dfs-paths>" ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout})
endfunction()
if(selenium_python)
  add_browser_test(page-browser 300)
  # axe-core comes from npm, installed by tests/setup.
  add_browser_test(page-access 600)
  add_browser_test(page-engage 600)
  add_browser_test(page-sentences 300)
  # Printed pages are read back by pdftotext, from Debian's poppler-utils (tests/setup).
  add_browser_test(page-print 300)
  add_browser_test(page-practice 300)
  # Seeded, so that a failure replays; its watchdog reports before the timeout.
  add_browser_test(page-actions 900 --seed 1)
else()
  add_test(NAME selenium-missing
           COMMAND "${CMAKE_COMMAND}" -E echo
                   "The browser test needs Selenium for Python 3 (Debian: python3-selenium), not found.")
  set_tests_properties(selenium-missing PROPERTIES WILL_FAIL ON)
endif()

# Random sessions checked for consistency; the script runs many thousands too.
add_script_test(random-sessions 600 random-sessions.py --sessions 300 --seed 1 ${sanitized}
                ${with_files})

# --explain: the reports on changed transcripts and on two wrong programs.
add_script_test(explain 300 explain.py ${sanitized})

# --explain over a class: the likely mistakes of the wrong programs, the
# text, JUnit and JSON of a class, bad input, and the command line.
add_script_test(explain-class 300 explain-class.py ${sanitized})
# The graders of examples/graders/, in Gradescope's and PrairieLearn's layouts.
add_script_test(graders 300 graders.py "${PROJECT_SOURCE_DIR}")
