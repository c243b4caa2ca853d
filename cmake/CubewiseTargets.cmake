# Helpers shared by every subsystem's CMakeLists.txt.
include(GoogleTest)

# cubewise_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS slow])
# One GoogleTest binary; its cases are discovered when ctest runs and carry the LABELS.
function(cubewise_add_test name)
  if(CUBEWISE_FUZZ)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  # The sanitizer run leaves the slow programs out (`ctest -LE slow`), so it need not build them.
  if(CUBEWISE_SANITIZE AND "slow" IN_LIST T_LABELS)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  # A test built alone still sees the texts and pictures as they are now (a new text row).
  if(TARGET resources)
    add_dependencies(${name} resources)
  endif()
  # Tests may reach into any subsystem's insides; the libraries see only what they link.
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_compile_definitions(${name} PRIVATE
    CUBEWISE_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
    CUBEWISE_TEST_RESOURCES="${CUBEWISE_RESOURCE_OUT}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "CUBEWISE_RESOURCES=${CUBEWISE_RESOURCE_OUT}" LABELS "${T_LABELS}")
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
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzzers ${name})
  add_test(NAME ${name} COMMAND ${name} -max_total_time=${F_SECONDS} -rss_limit_mb=2048 -timeout=20)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "CUBEWISE_RESOURCES=${CUBEWISE_RESOURCE_OUT}"
    LABELS fuzzer)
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
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark Threads::Threads)
endfunction()

# cubewise_add_areas(area...): adds the listed subfolders of the current folder (one
# subsystem's tests or benchmarks each); with CUBEWISE_ONLY set, only those whose name starts
# with one of its entries ("/" read as "_").
function(cubewise_add_areas)
  foreach(area ${ARGN})
    set(wanted TRUE)
    if(CUBEWISE_ONLY)
      set(wanted FALSE)
      foreach(only ${CUBEWISE_ONLY})
        string(REPLACE "/" "_" only_area ${only})
        if(area MATCHES "^${only_area}")
          set(wanted TRUE)
        endif()
      endforeach()
    endif()
    if(wanted)
      add_subdirectory(${area})
    endif()
  endforeach()
endfunction()

# cubewise_needs(OUT WHAT dep...): sets OUT to TRUE when every dep is a target of this build.
# A dep that CUBEWISE_ONLY leaves out drops WHAT with a message; without CUBEWISE_ONLY every
# subsystem is built, so a missing dep stops the configure.
function(cubewise_needs out what)
  set(missing)
  foreach(dep ${ARGN})
    if(NOT TARGET ${dep})
      list(APPEND missing ${dep})
    endif()
  endforeach()
  if(NOT missing)
    set(${out} TRUE PARENT_SCOPE)
    return()
  endif()
  string(REPLACE ";" ", " missing_text "${missing}")
  if(NOT CUBEWISE_ONLY)
    message(FATAL_ERROR "${what} needs ${missing_text}, which this build does not define")
  endif()
  message(STATUS "CUBEWISE_ONLY: ${what} left out (needs ${missing_text})")
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# cubewise_include_root(TARGET PATH... [EXCEPT PATH...]): the target's include folder, in
# place of all of src/: a folder of its own in the build tree holding links to the listed
# folders or headers of src/ (globs allowed), so that code sees the headers of the libraries
# it links and no others.
function(cubewise_include_root target)
  cmake_parse_arguments(R "" "" "EXCEPT" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include_roots/${target})
  file(REMOVE_RECURSE ${root})
  set(paths)
  foreach(entry ${R_UNPARSED_ARGUMENTS})
    if(entry MATCHES "[*]")
      file(GLOB found RELATIVE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/src/${entry})
      list(APPEND paths ${found})
    else()
      list(APPEND paths ${entry})
    endif()
  endforeach()
  if(R_EXCEPT)
    list(REMOVE_ITEM paths ${R_EXCEPT})
  endif()
  foreach(path ${paths})
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/src/${path})
      message(FATAL_ERROR "cubewise_include_root(${target}): no src/${path}")
    endif()
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${path} ${root}/${path} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
