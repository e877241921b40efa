# parsecheck: parses each file given and prints its result and messages.
# Built with the tests, not installed.
add_executable(parsecheck ${PROJECT_SOURCE_DIR}/tests/tools/parsecheck.cpp)
target_link_libraries(parsecheck PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,vog>")
set_target_properties(parsecheck PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/tools)
if(TARGET test_vog)
  add_dependencies(test_vog parsecheck)
endif()

# parsebench: lines per second over a set of sources (a program, not a test).
add_executable(parsebench ${PROJECT_SOURCE_DIR}/tests/tools/parsebench.cpp)
target_link_libraries(parsebench PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,vog>")
set_target_properties(parsebench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/tools)
if(TARGET test_vog)
  add_dependencies(test_vog parsebench)  # its usage is tested with the other drivers'
endif()

# xfmcheck: runs transformations over each parsed file and checks the walk.
add_executable(xfmcheck ${PROJECT_SOURCE_DIR}/tests/tools/xfmcheck.cpp)
target_link_libraries(xfmcheck PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,vog>")
set_target_properties(xfmcheck PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/tools)
if(TARGET test_vog)
  add_dependencies(test_vog xfmcheck)
endif()
