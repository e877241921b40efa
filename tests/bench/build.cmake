# Benchmark programs: built with the tests, run by hand (not timed tests).
add_executable(lexbench ${PROJECT_SOURCE_DIR}/bench/lexbench.cpp)
target_link_libraries(lexbench PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,vog>")
target_compile_definitions(lexbench PRIVATE ORDOMAT_CORPUS="${ORDOMAT_CORPUS}")
set_target_properties(lexbench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
