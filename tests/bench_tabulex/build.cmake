# The conversion benchmark: a program to run by hand, not a test.
add_executable(tabulex_bench ${PROJECT_SOURCE_DIR}/bench/tabulex/tabulex_bench.cpp)
target_link_libraries(tabulex_bench PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,converter>")
# The indexed readers against the sequential reader, on files it writes with
# the test fixtures' writers.
add_executable(indexed_bench ${PROJECT_SOURCE_DIR}/bench/tabulex/indexed_bench.cpp)
target_link_libraries(indexed_bench PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,access>")
