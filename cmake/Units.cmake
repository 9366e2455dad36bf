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

# vord_export_folder(TARGET): TARGET exports its own source folder and nothing
# else; its headers keep their paths from the tree's root ("platform/rtl/rtl.h"),
# so a target can include only what it links. The folder is linked into
# build/include/TARGET/ under that path.
function(vord_export_folder target)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${rel} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${rel})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${rel} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
