# Test drivers: built with the tests, not installed.
add_executable(tokdump ${CMAKE_CURRENT_LIST_DIR}/tokdump.cpp)
target_link_libraries(tokdump PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,vog>")
set_target_properties(tokdump PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/tools)
if(TARGET test_vog)
  add_dependencies(test_vog tokdump)
endif()

add_executable(descrgen ${CMAKE_CURRENT_LIST_DIR}/descrgen.cpp)
target_link_libraries(descrgen PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,generator>")
set_target_properties(descrgen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/tools)
if(TARGET test_generator)
  add_dependencies(test_generator descrgen Tabulex)
endif()
if(TARGET test_vog)
  add_dependencies(test_vog descrgen)  # its usage is tested with the other drivers'
endif()

add_executable(printcheck ${CMAKE_CURRENT_LIST_DIR}/printcheck.cpp)
target_link_libraries(printcheck PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,vog>")
set_target_properties(printcheck PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/tools)
if(TARGET test_vog)
  add_dependencies(test_vog printcheck)
endif()
