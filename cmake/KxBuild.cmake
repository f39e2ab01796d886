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
# The benchmarks' figures come from the bench preset (release, benchmarks alone). The native
# preset leaves them out; the test command turns them on there below 8 cores (smoke runs under
# the sanitizers over the libraries it has built, instead of a second build of them at -O2).
option(KX_BENCHMARKS "Build the benchmarks (kx_add_benchmark)" ON)
option(KX_CCACHE "Compile through ccache when it is installed" ON)
# Unity build (see kx_unity_build below).
option(KX_UNITY "Compile each target's sources in a few combined units" ON)
set(KX_UNITY_BATCH 16 CACHE STRING "Sources per combined unit (0: all of a target's sources in one)")
set(KX_ONLY "" CACHE STRING "Semicolon list of top-level folders to add (empty: all)")

# ccache, with its cache in the user's default folder outside the clone, so that a fresh clone (CI)
# reuses what the build before it compiled. Paths under the source folder are hashed relative to
# it (base_dir) and debug info names it ".", so two clones of the tree share the cache's entries.
if(KX_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(KX_CCACHE_PROGRAM ccache)
  find_program(KX_ENV_PROGRAM env)
  if(KX_CCACHE_PROGRAM AND KX_ENV_PROGRAM)
    # pch_defines: the test programs' precompiled header (kx_test_pch below) is hashed by its content.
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
# g++ takes every source of a combined unit for a header, and a test fixture in an anonymous
# namespace for a type that several units would see.
if(KX_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(kx_common INTERFACE -Wno-subobject-linkage)
endif()
if(KX_WINDOWS)
  target_compile_definitions(kx_common INTERFACE
    UNICODE _UNICODE __USE_MINGW_ANSI_STDIO=1 _WIN32_WINNT=0x0601 WINVER=0x0601 NOMINMAX)
else()
  target_compile_definitions(kx_common INTERFACE _FILE_OFFSET_BITS=64)
endif()

# lld links the large test programs several times faster than GNU ld (ASan, static runtime; a
# Windows test program in an eighth of the time). Debian's mingw-w64 g++ takes -fuse-ld=lld and
# still runs GNU ld, so the Windows builds link their test programs through cmake/gcc-lld-wrapper
# (kx_add_test); what ships, the stand-in DLLs and the helper programs keep GNU ld, which makes and
# checks the DLL's decorated stdcall exports.
option(KX_LLD "Link with lld where it is installed (native build; the Windows builds' test programs)" ON)
set(KX_TEST_LLD_WRAPPER "")
if(KX_LLD)
  find_program(KX_LLD_PROGRAM ld.lld)
  if(KX_LLD_PROGRAM AND KX_WINDOWS)
    set(KX_TEST_LLD_WRAPPER ${PROJECT_SOURCE_DIR}/cmake/gcc-lld-wrapper)
  elseif(KX_LLD_PROGRAM)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

if(KX_SANITIZE AND NOT KX_WINDOWS)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Fuzz targets need clang's libFuzzer; the native preset builds with clang. The libraries a fuzz
# target links carry the coverage it steers by (kx_fuzz_coverage below).
if(KX_SANITIZE AND NOT KX_WINDOWS AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(KX_FUZZ TRUE)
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
    # Test code, like the test programs below: -O1 compiles in two thirds of the time of -O3.
    foreach(t gtest gtest_main gmock gmock_main)
      target_compile_options(${t} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O1>)
    endforeach()
    set(KX_GTEST_LIBS gmock gtest_main)
  else()
    find_package(GTest REQUIRED)
    set(KX_GTEST_LIBS GTest::gmock GTest::gtest_main)
    if(KX_BENCHMARKS)
      find_package(benchmark QUIET)
      if(NOT TARGET benchmark::benchmark)
        message(WARNING "Google Benchmark is not installed (scripts/setup): the benchmarks are left out")
      endif()
    endif()
  endif()
endif()

# The test programs' precompiled header (native clang build): GoogleTest, GoogleMock and the standard
# headers they pull in take about 5 of a test unit's 10-30 seconds to parse; parsed once here, every
# test unit loads them. Made straight from the installed header, so that it names no path of the
# clone: a clone whose cache holds the header from another clone reuses it, and the test units' cached
# objects with it. Compiled with the test programs' own options (kx_add_test below): clang refuses a
# header made with other options.
option(KX_PCH "Native build: the test programs share one precompiled GoogleTest header" ON)
set(KX_TEST_PCH FALSE)
if(KX_BUILD_TESTS AND KX_PCH AND NOT KX_WINDOWS AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  find_file(KX_GMOCK_HEADER gmock/gmock.h PATHS ${GTEST_INCLUDE_DIRS} NO_CACHE)
  if(KX_GMOCK_HEADER)
    add_library(kx_test_pch OBJECT ${KX_GMOCK_HEADER})
    set_source_files_properties(${KX_GMOCK_HEADER} TARGET_DIRECTORY kx_test_pch PROPERTIES LANGUAGE CXX
                                COMPILE_OPTIONS "-xc++-header;-fpch-instantiate-templates;-Xclang;-fno-pch-timestamp")
    target_link_libraries(kx_test_pch PRIVATE kx_common ${KX_GTEST_LIBS})
    set(KX_TEST_PCH TRUE)
  endif()
endif()
# g++ finds a precompiled header as <name>.gch in an include folder and takes it when it was made
# with the same options (else it reads the header itself, so a mismatch costs time, never a build):
# the header is made like the clang one and found through a link at kx_pch/gmock/gmock.h.gch.
set(KX_TEST_GCH FALSE)
if(KX_BUILD_TESTS AND KX_PCH AND KX_WINDOWS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(KX_GMOCK_HEADER /usr/src/googletest/googlemock/include/gmock/gmock.h)
  if(EXISTS ${KX_GMOCK_HEADER})
    add_library(kx_test_pch OBJECT ${KX_GMOCK_HEADER})
    set_source_files_properties(${KX_GMOCK_HEADER} TARGET_DIRECTORY kx_test_pch PROPERTIES LANGUAGE CXX
                                COMPILE_OPTIONS "-xc++-header")
    target_link_libraries(kx_test_pch PRIVATE kx_common ${KX_GTEST_LIBS})
    target_compile_options(kx_test_pch PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Og>)
    string(REGEX REPLACE "^/" "" _kx_gch ${KX_GMOCK_HEADER})
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/kx_pch/gmock)
    file(CREATE_LINK ${CMAKE_BINARY_DIR}/CMakeFiles/kx_test_pch.dir/${_kx_gch}${CMAKE_CXX_OUTPUT_EXTENSION}
         ${CMAKE_BINARY_DIR}/kx_pch/gmock/gmock.h.gch SYMBOLIC)
    set(KX_TEST_GCH TRUE)
  endif()
endif()
# A target's dependency on an object library orders only their own prerequisites in Ninja, not the
# object: the test units would read a header still being written. A utility target that needs the
# object file itself holds them until it is there.
if(KX_TEST_PCH OR KX_TEST_GCH)
  string(REGEX REPLACE "^/" "" _kx_pch_rel ${KX_GMOCK_HEADER})
  add_custom_target(kx_test_pch_ready
                    DEPENDS ${CMAKE_BINARY_DIR}/CMakeFiles/kx_test_pch.dir/${_kx_pch_rel}${CMAKE_CXX_OUTPUT_EXTENSION})
  add_dependencies(kx_test_pch_ready kx_test_pch)
endif()

enable_testing()

# The tree's one style, checked with the native tests (scripts/format-check).
if(NOT KX_WINDOWS)
  add_test(NAME format_check COMMAND ${PROJECT_SOURCE_DIR}/scripts/format-check ${PROJECT_SOURCE_DIR})
  set_tests_properties(format_check PROPERTIES TIMEOUT 300)
  # Every text id the program shows has an English and a Japanese text (Res/text_ids.py).
  find_program(KX_PYTHON3 python3 REQUIRED)
  add_test(NAME text_check COMMAND ${KX_PYTHON3} ${PROJECT_SOURCE_DIR}/Res/text_ids.py)
  set_tests_properties(text_check PROPERTIES TIMEOUT 120)
  add_test(NAME text_check_selftest COMMAND ${KX_PYTHON3} ${PROJECT_SOURCE_DIR}/scripts/tests/text_ids_test.py)
  set_tests_properties(text_check_selftest PROPERTIES TIMEOUT 120)
  add_test(NAME stand_in_check_selftest COMMAND ${KX_PYTHON3} ${PROJECT_SOURCE_DIR}/scripts/tests/stand_in_check_test.py)
  set_tests_properties(stand_in_check_selftest PROPERTIES TIMEOUT 120)
endif()

# kx_stand_in_check(): after every folder is added. No do-nothing stand-in in product code
# (scripts/stand_in_check.py); the Windows build also searches the linked programs' symbols.
function(kx_stand_in_check)
  find_program(KX_PYTHON3 python3 REQUIRED)
  set(programs)
  foreach(program Tessaview Brantel)
    if(TARGET ${program})
      list(APPEND programs --exe $<TARGET_FILE:${program}>)
    endif()
  endforeach()
  if(programs)
    list(APPEND programs --nm ${CMAKE_NM})
  endif()
  add_test(NAME stand_in_check COMMAND ${KX_PYTHON3} ${PROJECT_SOURCE_DIR}/scripts/stand_in_check.py
                                       --root ${PROJECT_SOURCE_DIR} ${programs})
  set_tests_properties(stand_in_check PROPERTIES TIMEOUT 120)
endfunction()

if(KX_WINDOWS)
  # Tests run under Wine in a private prefix of this build folder.
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(KX_WIN_BITS 64)
  else()
    set(KX_WIN_BITS 32)
  endif()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-run ${CMAKE_BINARY_DIR} ${KX_WIN_BITS})
endif()

# kx_source_folder(target function folder): defines `const wchar_t* kx::test::<function>()` (declared
# in tests/common/SourceFolders.h) answering the folder of the source tree, with a closing separator,
# in a generated unit of the target's own ("Z:\..." in the Windows builds, as Wine sees it). Only that
# small unit's compile line and text hold the clone's path: a definition on the target would make
# each of its combined units miss the compiler cache in every fresh clone.
function(kx_source_folder target function folder)
  if(NOT folder MATCHES "/$")
    string(APPEND folder "/")
  endif()
  if(KX_WINDOWS)
    string(REPLACE "/" "\\\\" folder "Z:${folder}")
  endif()
  kx_built_file(${target} ${function} "${folder}" HEADER tests/common/SourceFolders.h)
endfunction()

# kx_built_file(target function file [NARROW] [HEADER h]): the same for a file the build makes (a
# generator expression such as $<TARGET_FILE:...> is allowed): `const wchar_t* kx::test::<function>()`
# (`const char*` with NARROW), declared in tests/common/BuiltFiles.h (or HEADER), answers its path as
# the build names it, from a generated unit of the target's own.
function(kx_built_file target function path)
  cmake_parse_arguments(B "NARROW" "HEADER" "" ${ARGN})
  if(NOT B_HEADER)
    set(B_HEADER tests/common/BuiltFiles.h)
  endif()
  set(type wchar_t)
  set(wide L)
  if(B_NARROW)
    set(type char)
    set(wide "")
  endif()
  set(file ${CMAKE_CURRENT_BINARY_DIR}/kx_files/${target}-${function}.cpp)
  file(GENERATE OUTPUT ${file} CONTENT "// Generated by kx_built_file().
#include \"${B_HEADER}\"

const ${type}* kx::test::${function}() {
    return ${wide}\"${path}\";
}
")
  set_source_files_properties(${file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON GENERATED ON)
  target_sources(${target} PRIVATE ${file})
endfunction()

# kx_add_test(name SOURCES ... [LIBS ...] [ARGS ...] [TIMEOUT s] [SHARDS n] [GROUPS filter...] [COST s [s]]
#             [WINDOWS_ONLY] [NATIVE_ONLY])
# One executable, one ctest entry; with SHARDS, n entries (name_1 .. name_n) that each run every
# n-th test of the program (GoogleTest's sharding), so a long program runs on several cores.
# GROUPS: for a program of a few long tests of very different lengths, which every-n-th sharding
# cannot balance: k GoogleTest filters (positive patterns joined by ':') make entries name_1 ..
# name_k, and name_<k+1> runs every test of no group, so that a test added later is never left out.
# COST: the program's run time in seconds, roughly (all shards together, on a loaded machine), then
# where it differs much its time in the Windows builds (COST 500 240: sanitized, the native run
# takes twice as long). ctest -j starts the costliest entries first, so that a long one never runs
# alone at the end of a fresh build's run; once ctest has timed a run, its own figures take over.
function(kx_add_test name)
  cmake_parse_arguments(T "WINDOWS_ONLY;NATIVE_ONLY" "TIMEOUT;SHARDS" "SOURCES;LIBS;ARGS;GROUPS;COST" ${ARGN})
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
  set_target_properties(${name} PROPERTIES KX_TEST_PROGRAM ON)
  target_link_libraries(${name} PRIVATE kx_common ${T_LIBS} ${KX_GTEST_LIBS})
  # The Windows builds compile the test code itself at -Og (the code under test keeps its build's
  # level): the optimiser gains nothing on long test bodies. -Og compiles them in about 85 % of the
  # time of -O1, as fast as -O0 with objects less than half the size of -O0's (shorter links), and
  # keeps the flow analysis that g++'s warnings need.
  if(KX_WINDOWS)
    target_compile_options(${name} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Og>)
  endif()
  if(KX_TEST_LLD_WRAPPER)
    target_link_options(${name} PRIVATE -wrapper ${KX_TEST_LLD_WRAPPER})
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${KX_TEST_LLD_WRAPPER})
  endif()
  if(KX_TEST_PCH)
    target_compile_options(${name} PRIVATE
                           "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-Xclang -include-pch -Xclang $<TARGET_OBJECTS:kx_test_pch>>")
    add_dependencies(${name} kx_test_pch_ready)
  endif()
  if(KX_TEST_GCH)
    target_include_directories(${name} BEFORE PRIVATE ${CMAKE_BINARY_DIR}/kx_pch)
    target_compile_options(${name} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include gmock/gmock.h>")
    add_dependencies(${name} kx_test_pch_ready)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  if(NOT T_COST)
    set(T_COST 0)
  endif()
  list(LENGTH T_COST costs)
  if(KX_WINDOWS AND costs GREATER 1)
    list(GET T_COST 1 T_COST)
  else()
    list(GET T_COST 0 T_COST)
  endif()
  if(T_GROUPS)
    list(LENGTH T_GROUPS count)
    math(EXPR cost "${T_COST} / (${count} + 1)")
    list(JOIN T_GROUPS ":" grouped)
    set(number 0)
    foreach(filter IN LISTS T_GROUPS ITEMS "*-${grouped}")
      math(EXPR number "${number} + 1")
      # In the environment: no runtime expands a '*' there as it may a command line's.
      add_test(NAME ${name}_${number} COMMAND ${name} ${T_ARGS} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
      set_tests_properties(${name}_${number} PROPERTIES TIMEOUT ${T_TIMEOUT} COST ${cost}
                           ENVIRONMENT "GTEST_FILTER=${filter}")
    endforeach()
    return()
  endif()
  if(T_SHARDS)
    math(EXPR last "${T_SHARDS} - 1")
    math(EXPR cost "${T_COST} / ${T_SHARDS}")
    foreach(index RANGE ${last})
      math(EXPR number "${index} + 1")
      add_test(NAME ${name}_${number} COMMAND ${name} ${T_ARGS} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
      set_tests_properties(${name}_${number} PROPERTIES TIMEOUT ${T_TIMEOUT} COST ${cost}
                           ENVIRONMENT "GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${index}")
    endforeach()
    return()
  endif()
  add_test(NAME ${name} COMMAND ${name} ${T_ARGS} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} COST ${T_COST})
endfunction()

# kx_test_code_level(): after every folder is added. The Windows builds compile the targets that only
# tests use and whose every C++ source lies in a tests folder (the simulated logger, the stand-ins of
# outside components, the test rigs and helper programs) at -O1, like GoogleTest: -O3 takes about half
# as long again to compile and gains nothing that a test would measure. The test programs themselves
# are at -Og (kx_add_test); what ships, and every library a test links from outside tests folders,
# keeps its build's level.
function(kx_test_code_level)
  if(NOT KX_WINDOWS OR NOT KX_BUILD_TESTS)
    return()
  endif()
  _kx_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(program ${t} KX_TEST_PROGRAM)
    if(program)
      continue()
    endif()
    get_target_property(srcdir ${t} SOURCE_DIR)
    get_target_property(sources ${t} SOURCES)
    set(test_only FALSE)
    foreach(s IN LISTS sources)
      if(s MATCHES "\\$<" OR NOT s MATCHES "\\.(c|cpp|cc|cxx)$")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${srcdir} NORMALIZE OUTPUT_VARIABLE abs)
      # Units this build generates (kx_source_folder) take no side.
      cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${abs} NORMALIZE generated)
      if(generated)
        continue()
      endif()
      cmake_path(RELATIVE_PATH abs BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE rel)
      if(NOT rel MATCHES "(^|/)tests/" OR rel MATCHES "^\\.\\./")
        set(test_only FALSE)
        break()
      endif()
      set(test_only TRUE)
    endforeach()
    if(test_only)
      target_compile_options(${t} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O1>)
    endif()
  endforeach()
endfunction()

# kx_add_benchmark(name SOURCES ... [LIBS ...]): host build with KX_BENCHMARKS only (the bench preset,
# or the native build when the test command turns them on there).
# A short smoke run is a test (label bench); the target kx_benchmarks builds every benchmark.
add_custom_target(kx_benchmarks)
function(kx_add_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(KX_WINDOWS OR NOT KX_BUILD_TESTS OR NOT KX_BENCHMARKS OR NOT TARGET benchmark::benchmark)
    return()
  endif()
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE kx_common ${B_LIBS} benchmark::benchmark_main)
  add_dependencies(kx_benchmarks ${name})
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
  set_property(GLOBAL APPEND PROPERTY KX_FUZZ_TARGETS ${name})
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

# kx_fuzz_coverage(): after every folder is added. The coverage marks a fuzzer steers by go into the
# libraries the fuzz targets link, directly or through others, and nowhere else: elsewhere they only
# cost compile time.
function(kx_fuzz_coverage)
  if(NOT KX_FUZZ OR NOT KX_BUILD_TESTS)
    return()
  endif()
  get_property(todo GLOBAL PROPERTY KX_FUZZ_TARGETS)
  set(seen)
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(real ${t} ALIASED_TARGET)
    if(real)
      list(APPEND todo ${real})
      continue()
    endif()
    get_target_property(imported ${t} IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(type ${t} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${t} LINK_LIBRARIES)
    endif()
    get_target_property(ilinks ${t} INTERFACE_LINK_LIBRARIES)
    foreach(l IN LISTS links ilinks)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
      if(NOT l MATCHES "[$<>@]" AND TARGET ${l})
        list(APPEND todo ${l})
      endif()
    endforeach()
    if(type MATCHES "^(STATIC|SHARED|MODULE|OBJECT)_LIBRARY$")
      target_compile_options(${t} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
  endwhile()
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

# Unity build: after every folder is added, kx_unity_build() compiles the C++ sources of each of our
# targets in batches of KX_UNITY_BATCH, each batch one generated file that includes its sources by
# their path from the source root. The standard, GoogleTest and our own headers are then parsed once
# per batch instead of once per file: most of a cold build's time. The generated files name no
# absolute path, so ccache (base_dir) shares their objects between clones. A target's originals stay
# in its SOURCES (marked HEADER_FILE_ONLY), so the layer check still reads them.
# File-local names (anonymous namespace, static) must therefore be unique within a target; a source
# that cannot share a unit compiles alone with the source property SKIP_UNITY_BUILD_INCLUSION, as do
# sources with options, definitions or include folders of their own.

# kx_hot_sources(source ...): sources of the calling folder that the native tests run hot (per-row
# paths fed fifty loggers' data, the simulated logger every test makes); optimised in the sanitized
# debug build too, still sanitized, so that those tests check the data and do not wait on unoptimised
# loops. Each compiles outside the combined units.
function(kx_hot_sources)
  if(KX_SANITIZE AND NOT KX_WINDOWS AND CMAKE_BUILD_TYPE STREQUAL "Debug")
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS -O2)
  endif()
endfunction()

# kx_compile_alone(source ...): sources of the calling folder that compile on their own, outside the
# combined units, because they repeat another source's file-local names (parallel files per model).
function(kx_compile_alone)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# kx_target_compile_alone(target ...): every source of these targets compiles on its own. A last
# resort (a target whose sources clash throughout); a renamed helper or kx_compile_alone costs less.
function(kx_target_compile_alone)
  set_target_properties(${ARGN} PROPERTIES KX_COMPILE_ALONE ON)
endfunction()

function(kx_unity_build)
  if(NOT KX_UNITY)
    return()
  endif()
  _kx_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(alone ${t} KX_COMPILE_ALONE)
    if(alone)
      continue()
    endif()
    get_target_property(srcdir ${t} SOURCE_DIR)
    get_target_property(bindir ${t} BINARY_DIR)
    get_target_property(sources ${t} SOURCES)
    set(units)
    foreach(s IN LISTS sources)
      if(s MATCHES "\\$<" OR NOT s MATCHES "\\.(cpp|cc|cxx)$")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${srcdir} NORMALIZE OUTPUT_VARIABLE abs)
      cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${abs} NORMALIZE inside)
      if(NOT inside)
        continue()
      endif()
        # A source another target of the folder already combined is combined here too.
      get_source_file_property(combined ${abs} TARGET_DIRECTORY ${t} KX_UNITY_COMBINED)
      set(own FALSE)
      if(NOT combined)
        foreach(prop SKIP_UNITY_BUILD_INCLUSION HEADER_FILE_ONLY GENERATED COMPILE_OPTIONS COMPILE_DEFINITIONS
                     COMPILE_FLAGS INCLUDE_DIRECTORIES)
          get_source_file_property(v ${abs} TARGET_DIRECTORY ${t} ${prop})
          if(v)
            set(own TRUE)
          endif()
        endforeach()
      endif()
      if(NOT own)
        list(APPEND units ${abs})
      endif()
    endforeach()
    list(LENGTH units count)
    if(count EQUAL 0)
      continue()
    endif()
    # Batches of near-equal size, at most KX_UNITY_BATCH sources each.
    set(batches 1)
    if(KX_UNITY_BATCH GREATER 0)
      math(EXPR batches "(${count} + ${KX_UNITY_BATCH} - 1) / ${KX_UNITY_BATCH}")
    endif()
    set(generated)
    set(i 0)
    foreach(index RANGE 1 ${batches})
      math(EXPR end "${count} * ${index} / ${batches}")
      set(text)
      while(i LESS end)
        list(GET units ${i} abs)
        cmake_path(RELATIVE_PATH abs BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE rel)
        string(APPEND text "#include \"${rel}\"\n")
        math(EXPR i "${i} + 1")
      endwhile()
      set(file ${bindir}/kx_unity/${t}-${index}.cpp)
      file(CONFIGURE OUTPUT ${file} CONTENT "// Generated by kx_unity_build(): sources of ${t}, compiled as one unit.\n${text}" @ONLY)
      list(APPEND generated ${file})
    endforeach()
    set_source_files_properties(${units} TARGET_DIRECTORY ${t} PROPERTIES HEADER_FILE_ONLY ON KX_UNITY_COMBINED ON)
    target_sources(${t} PRIVATE ${generated})
  endforeach()
endfunction()
