# parsecheck: parses each file given and prints its result and messages.
# Built with the tests, not installed.
add_executable(parsecheck ${PROJECT_SOURCE_DIR}/tests/tools/parsecheck.cpp)
target_link_libraries(parsecheck PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,vog>")
set_target_properties(parsecheck PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/tools)
if(TARGET test_vog)
  add_dependencies(test_vog parsecheck)
endif()
