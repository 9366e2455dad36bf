# vord_tests(NAME SOURCES... LIBS libs...): a GoogleTest executable registered with CTest.
# Tests run in a scratch folder of their own; VORD_DATA_DIR names data/.
function(vord_tests name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} vord_testsupport GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE VORD_DATA_DIR="${VORD_DATA_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "PC_DISPLAY=headless")
endfunction()

# vord_benchmark(NAME SOURCES... LIBS libs...): a Google Benchmark executable (not a test).
function(vord_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(TARGET benchmark::benchmark)
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE ${B_LIBS} vord_testsupport benchmark::benchmark benchmark::benchmark_main)
    target_compile_definitions(${name} PRIVATE VORD_DATA_DIR="${VORD_DATA_DIR}")
  endif()
endfunction()
