# Shared build settings and helpers for every library, test and benchmark.
include_guard(GLOBAL)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(KX_WINDOWS TRUE)
else()
  set(KX_WINDOWS FALSE)
endif()

option(KX_SANITIZE "Native build: AddressSanitizer and UBSan" OFF)
# Off: the deliverables alone, no test programs, benchmarks or fixtures (the 32-bit build on a
# machine whose tests run in the 64-bit build).
option(KX_BUILD_TESTS "Build the tests, benchmarks and test fixtures" ON)
option(KX_CCACHE "Compile through ccache when it is installed" ON)
set(KX_ONLY "" CACHE STRING "Semicolon list of top-level folders to add (empty: all)")

# ccache, with its cache in the user's default folder outside the clone, so that a fresh clone (CI)
# reuses what the build before it compiled. Paths under the source folder are hashed relative to
# it (base_dir) and debug info names it ".", so two clones of the tree share the cache's entries.
if(KX_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(KX_CCACHE_PROGRAM ccache)
  find_program(KX_ENV_PROGRAM env)
  if(KX_CCACHE_PROGRAM AND KX_ENV_PROGRAM)
    set(_kx_launcher ${KX_ENV_PROGRAM} CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
        CCACHE_SLOPPINESS=pch_defines,time_macros ${KX_CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${_kx_launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${_kx_launcher})
    add_compile_options(-fdebug-prefix-map=${PROJECT_SOURCE_DIR}=.)
  endif()
endif()

# Everything of ours links this: include root, warnings as errors, common defines.
add_library(kx_common INTERFACE)
target_include_directories(kx_common INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(kx_common INTERFACE -Wall -Wextra -Werror)
if(KX_WINDOWS)
  target_compile_definitions(kx_common INTERFACE
    UNICODE _UNICODE __USE_MINGW_ANSI_STDIO=1 _WIN32_WINNT=0x0601 WINVER=0x0601 NOMINMAX)
else()
  target_compile_definitions(kx_common INTERFACE _FILE_OFFSET_BITS=64)
endif()

if(KX_SANITIZE AND NOT KX_WINDOWS)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Fuzz targets need clang's libFuzzer; the native preset builds with clang. Every object carries
# the coverage the fuzzer steers by, so the libraries under test are instrumented too.
if(KX_SANITIZE AND NOT KX_WINDOWS AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(KX_FUZZ TRUE)
  add_compile_options(-fsanitize=fuzzer-no-link)
else()
  set(KX_FUZZ FALSE)
endif()

# nlohmann-json: header-only. The cross build sees only its own folder, never the host's /usr/include.
add_library(kx_json INTERFACE)
if(KX_WINDOWS)
  set(_kx_jsoninc ${CMAKE_BINARY_DIR}/hostinc)
  if(NOT EXISTS ${_kx_jsoninc}/nlohmann)
    file(MAKE_DIRECTORY ${_kx_jsoninc})
    file(CREATE_LINK /usr/include/nlohmann ${_kx_jsoninc}/nlohmann SYMBOLIC)
  endif()
  target_include_directories(kx_json SYSTEM INTERFACE ${_kx_jsoninc})
else()
  find_package(nlohmann_json 3 REQUIRED)
  target_link_libraries(kx_json INTERFACE nlohmann_json::nlohmann_json)
endif()

# GoogleTest: built from Debian's source for the cross target, the host package natively.
if(KX_BUILD_TESTS)
  if(KX_WINDOWS)
    set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    set(KX_GTEST_LIBS gmock gtest_main)
  else()
    find_package(GTest REQUIRED)
    set(KX_GTEST_LIBS GTest::gmock GTest::gtest_main)
    find_package(benchmark QUIET)
  endif()
endif()

# One precompiled GoogleTest header, made once and reused by every test program: about a second
# less per test source in a cold build (a header per test program costs more than it saves). On by
# default only where it pays: with g++ natively. Through a precompiled header the mingw cross
# compilers no longer treat mingw's <wchar.h> as a system header (its inline memcpy then warns
# inside our test code), and clang's header records the clone's folder, so with ccache every test
# source of a fresh clone would miss the cache.
if(NOT KX_WINDOWS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(_kx_pch_default ON)
else()
  set(_kx_pch_default OFF)
endif()
option(KX_TEST_PCH "Share one precompiled GoogleTest header among the test programs" ${_kx_pch_default})
if(KX_BUILD_TESTS AND KX_TEST_PCH)
  set(_kx_pch_source ${CMAKE_BINARY_DIR}/kx_gtest_pch.cpp)
  if(NOT EXISTS ${_kx_pch_source})
    file(WRITE ${_kx_pch_source} "// The precompiled GoogleTest header is made with this file.\n")
  endif()
  add_library(kx_gtest_pch STATIC EXCLUDE_FROM_ALL ${_kx_pch_source})
  target_link_libraries(kx_gtest_pch PRIVATE kx_common ${KX_GTEST_LIBS})
  target_precompile_headers(kx_gtest_pch PRIVATE <gtest/gtest.h>)
endif()

enable_testing()

if(KX_WINDOWS)
  # Tests run under Wine in a private prefix of this build folder.
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(KX_WIN_BITS 64)
  else()
    set(KX_WIN_BITS 32)
  endif()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-run ${CMAKE_BINARY_DIR} ${KX_WIN_BITS})
endif()

# kx_add_test(name SOURCES ... [LIBS ...] [ARGS ...] [TIMEOUT s] [WINDOWS_ONLY] [NATIVE_ONLY])
# One executable, one ctest entry.
function(kx_add_test name)
  cmake_parse_arguments(T "WINDOWS_ONLY;NATIVE_ONLY" "TIMEOUT" "SOURCES;LIBS;ARGS" ${ARGN})
  if(NOT KX_BUILD_TESTS)
    return()
  endif()
  if(T_WINDOWS_ONLY AND NOT KX_WINDOWS)
    return()
  endif()
  if(T_NATIVE_ONLY AND KX_WINDOWS)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE kx_common ${T_LIBS} ${KX_GTEST_LIBS})
  if(TARGET kx_gtest_pch)
    target_precompile_headers(${name} REUSE_FROM kx_gtest_pch)
  endif()
  add_test(NAME ${name} COMMAND ${name} ${T_ARGS} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
endfunction()

# kx_add_benchmark(name SOURCES ... [LIBS ...]): native build only. A short smoke run is a test.
function(kx_add_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(KX_WINDOWS OR NOT KX_BUILD_TESTS OR NOT TARGET benchmark::benchmark)
    return()
  endif()
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE kx_common ${B_LIBS} benchmark::benchmark_main)
  add_test(NAME ${name}_smoke COMMAND ${name} --benchmark_min_time=0.001)
  set_tests_properties(${name}_smoke PROPERTIES LABELS bench TIMEOUT 300)
endfunction()

# kx_add_fuzzer(name SOURCES ... [LIBS ...] CORPUS dir [SECONDS s] [RUNS n]): native clang build
# only. A libFuzzer target under ASan and UBSan. Its test is a short run from the seed files in dir
# (2 seconds unless told, at most n inputs when given) with a fixed random seed; new inputs stay in
# memory, so the committed corpus is never written. A failing input is left in the build folder as
# <name>-crash-*; run the target on that file to repeat it, or on the corpus folder for longer.
function(kx_add_fuzzer name)
  cmake_parse_arguments(F "" "CORPUS;SECONDS;RUNS" "SOURCES;LIBS" ${ARGN})
  if(NOT KX_FUZZ OR NOT KX_BUILD_TESTS)
    return()
  endif()
  if(NOT F_SECONDS)
    set(F_SECONDS 2)
  endif()
  set(runs)
  if(F_RUNS)
    set(runs -runs=${F_RUNS})
  endif()
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE kx_common ${F_LIBS})
  # The target's own checks (plain walks, models) run optimised; the code under test as built.
  target_compile_options(${name} PRIVATE -O1 -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  cmake_path(ABSOLUTE_PATH F_CORPUS BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB seeds LIST_DIRECTORIES false CONFIGURE_DEPENDS ${F_CORPUS}/*)
  if(NOT seeds)
    message(FATAL_ERROR "kx_add_fuzzer(${name}): no seed files in ${F_CORPUS}")
  endif()
  list(JOIN seeds "," seedList)
  set(seedFile ${CMAKE_CURRENT_BINARY_DIR}/${name}.seeds)
  file(WRITE ${seedFile} "${seedList}")
  add_test(NAME ${name}_smoke
           COMMAND ${name} -seed=1 ${runs} -max_total_time=${F_SECONDS} -seed_inputs=@${seedFile}
                   -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${name}- -print_final_stats=1)
  set_tests_properties(${name}_smoke PROPERTIES LABELS fuzz TIMEOUT 120)
endfunction()

# kx_test_fixture(target ...): a library or program only tests use (simulators, stand-ins of
# outside components). Left out of the build when the tests are.
function(kx_test_fixture)
  if(NOT KX_BUILD_TESTS)
    set_target_properties(${ARGN} PROPERTIES EXCLUDE_FROM_ALL TRUE)
  endif()
endfunction()

# kx_add_subdirs(a b c): add each folder that has a CMakeLists.txt.
function(kx_add_subdirs)
  foreach(sub ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/CMakeLists.txt)
      add_subdirectory(${sub})
    endif()
  endforeach()
endfunction()
