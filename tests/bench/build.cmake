# Benchmark programs: built with the tests, run by hand (not timed tests).
add_executable(lexbench ${PROJECT_SOURCE_DIR}/bench/lexbench.cpp)
target_link_libraries(lexbench PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,vog>")
target_compile_definitions(lexbench PRIVATE ORDOMAT_CORPUS="${ORDOMAT_CORPUS}")
set_target_properties(lexbench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
# Parse scaling: a generator of synthetic programs and the benchmark over them.
add_library(cobolgen_lib STATIC ${PROJECT_SOURCE_DIR}/bench/parse/cobol_gen.cpp)
target_include_directories(cobolgen_lib PUBLIC ${PROJECT_SOURCE_DIR})
add_executable(cobolgen ${PROJECT_SOURCE_DIR}/bench/parse/cobolgen.cpp)
target_link_libraries(cobolgen PRIVATE cobolgen_lib)
add_executable(parse_scale ${PROJECT_SOURCE_DIR}/bench/parse/parse_scale.cpp)
target_link_libraries(parse_scale PRIVATE cobolgen_lib "$<LINK_LIBRARY:WHOLE_ARCHIVE,vog>")
set_target_properties(cobolgen parse_scale PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
