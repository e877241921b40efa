# Fuzz targets in the sanitizer tree: built by clang as a project of their
# own (tests/fuzz/CMakeLists.txt), each run for a few seconds as a test with
# the fixtures as seeds. Without clang and its libFuzzer runtime the tests
# say so and are skipped.
if(ORDOMAT_SANITIZE)
  include(${CMAKE_CURRENT_LIST_DIR}/reader_kinds.cmake)
  ordomat_reader_kinds(ordomat_fuzz_kinds ${PROJECT_SOURCE_DIR})
  set(fuzz_names descriptor print parse)
  foreach(kind ${ordomat_fuzz_kinds})
    list(APPEND fuzz_names reader_${kind})
  endforeach()

  find_program(ORDOMAT_CLANGXX NAMES clang++ clang++-14)
  set(fuzz_ok FALSE)
  if(ORDOMAT_CLANGXX)
    # libFuzzer's runtime comes in a package of its own (libclang-rt-*-dev).
    set(probe ${CMAKE_CURRENT_BINARY_DIR}/fuzz_probe.cpp)
    file(WRITE ${probe} "#include <cstddef>\n#include <cstdint>\nextern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
    execute_process(COMMAND ${ORDOMAT_CLANGXX} -fsanitize=fuzzer,address ${probe} -o ${CMAKE_CURRENT_BINARY_DIR}/fuzz_probe
                    RESULT_VARIABLE probe_rc OUTPUT_QUIET ERROR_QUIET)
    if(probe_rc EQUAL 0)
      set(fuzz_ok TRUE)
    endif()
  endif()

  if(fuzz_ok)
    include(ExternalProject)
    set(fuzz_launcher)
    find_program(ORDOMAT_CCACHE ccache)
    if(ORDOMAT_CCACHE)
      set(fuzz_launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${ORDOMAT_CCACHE})
    endif()
    ExternalProject_Add(fuzz_targets
      SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}
      BINARY_DIR ${PROJECT_BINARY_DIR}/fuzz
      CMAKE_GENERATOR ${CMAKE_GENERATOR}
      CMAKE_ARGS -DCMAKE_CXX_COMPILER=${ORDOMAT_CLANGXX} -DCMAKE_BUILD_TYPE=Debug ${fuzz_launcher}
      BUILD_ALWAYS 1
      INSTALL_COMMAND "")
    foreach(name ${fuzz_names})
      add_test(NAME Fuzz.${name}
               COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/run_fuzz.sh ${PROJECT_BINARY_DIR}/fuzz ${name}
                       ${CMAKE_CURRENT_SOURCE_DIR}/data)
      set_tests_properties(Fuzz.${name} PROPERTIES TIMEOUT 300)
    endforeach()
  else()
    foreach(name ${fuzz_names})
      add_test(NAME Fuzz.${name}
               COMMAND sh -c "echo 'clang++ with libFuzzer (clang, libclang-rt-14-dev) is not installed: fuzz target ${name} skipped'; exit 77")
      set_tests_properties(Fuzz.${name} PROPERTIES SKIP_RETURN_CODE 77)
    endforeach()
  endif()
endif()

# The parser's fuzz target: random programs from a statement generator,
# with syntax errors injected, parsed in one process (no libFuzzer: it is
# built with the tree's own compiler and sanitizers). Both trees build it;
# the sanitizer tree runs it for a few seconds as a test (longer by hand:
# ORDOMAT_FUZZ_SECONDS, or the program's own -seconds and -seed).
add_executable(parse_gen ${CMAKE_CURRENT_LIST_DIR}/parse_gen.cpp ${CMAKE_CURRENT_LIST_DIR}/stmt_gen.cpp)
target_link_libraries(parse_gen PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,vog>")
target_include_directories(parse_gen PRIVATE ${PROJECT_SOURCE_DIR})
set_target_properties(parse_gen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/fuzz)
if(ORDOMAT_SANITIZE)
  add_test(NAME Fuzz.parse_gen
           COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/run_parse_gen.sh $<TARGET_FILE:parse_gen> ${PROJECT_BINARY_DIR}/fuzz)
  set_tests_properties(Fuzz.parse_gen PROPERTIES TIMEOUT 300)
endif()
