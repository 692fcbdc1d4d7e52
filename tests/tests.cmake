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

find_package(Python3 REQUIRED COMPONENTS Interpreter)

add_test(NAME prompts-visible COMMAND "${Python3_EXECUTABLE}"
                                      "${CMAKE_CURRENT_LIST_DIR}/prompts-visible.py"
                                      "$<TARGET_FILE:dfs-paths>")
set_tests_properties(prompts-visible PROPERTIES TIMEOUT 120)

# The stack limit is smaller than what a sanitizer build uses per call.
if(NOT DFS_PATHS_SANITIZE)
  add_test(NAME deep-chain COMMAND "${Python3_EXECUTABLE}" "${CMAKE_CURRENT_LIST_DIR}/deep-chain.py"
                                   "$<TARGET_FILE:dfs-paths>")
  set_tests_properties(deep-chain PROPERTIES TIMEOUT 300)
endif()

# Random sessions checked for consistency; the script runs many thousands too.
set(random_session_options --sessions 300 --seed 1)
if(DFS_PATHS_SANITIZE)
  list(APPEND random_session_options --sanitized)
endif()
add_test(NAME random-sessions COMMAND "${Python3_EXECUTABLE}"
                                      "${CMAKE_CURRENT_LIST_DIR}/random-sessions.py"
                                      "$<TARGET_FILE:dfs-paths>" ${random_session_options})
set_tests_properties(random-sessions PROPERTIES TIMEOUT 600)
