# Helpers shared by every subsystem's CMakeLists.txt.
include(GoogleTest)

# cubewise_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One GoogleTest binary; its cases are discovered when ctest runs.
function(cubewise_add_test name)
  if(CUBEWISE_FUZZ)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_compile_definitions(${name} PRIVATE
    CUBEWISE_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
    CUBEWISE_TEST_RESOURCES="${CUBEWISE_RESOURCE_OUT}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "CUBEWISE_RESOURCES=${CUBEWISE_RESOURCE_OUT}")
endfunction()

# cubewise_add_fuzzer(NAME SOURCES f.cpp LIBS lib SECONDS 5)
# A libFuzzer target, built only in the fuzz configuration, run briefly by ctest.
function(cubewise_add_fuzzer name)
  if(NOT CUBEWISE_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT F_SECONDS)
    set(F_SECONDS 5)
  endif()
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzzers ${name})
  add_test(NAME ${name} COMMAND ${name} -max_total_time=${F_SECONDS} -rss_limit_mb=2048 -timeout=20)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "CUBEWISE_RESOURCES=${CUBEWISE_RESOURCE_OUT}")
endfunction()

if(CUBEWISE_FUZZ AND NOT TARGET fuzzers)
  add_custom_target(fuzzers)
endif()

# cubewise_add_benchmark(NAME SOURCES b.cpp LIBS lib)
function(cubewise_add_benchmark name)
  if(NOT CUBEWISE_BENCH)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark Threads::Threads)
endfunction()
