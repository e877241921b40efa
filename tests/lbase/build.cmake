# The signal-handler test program, run by the tests of test_lbase. Its source
# is a .cc file so that it is not linked into test_lbase itself.
add_executable(lbase_sigcheck ${CMAKE_CURRENT_LIST_DIR}/lbase_sigcheck.cc)
target_link_libraries(lbase_sigcheck PRIVATE lbase)
if(TARGET test_lbase)
  add_dependencies(test_lbase lbase_sigcheck)
  target_compile_definitions(test_lbase PRIVATE LBASE_SIGCHECK="$<TARGET_FILE:lbase_sigcheck>")
endif()
