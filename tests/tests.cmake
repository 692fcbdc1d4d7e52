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
