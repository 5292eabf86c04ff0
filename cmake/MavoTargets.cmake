# Helpers that give every folder the same shape: one library, one test program.

# GCC 12 reports false 'maybe uninitialized' warnings inside std::variant.
set(MAVO_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-maybe-uninitialized)
set(MAVO_FLOAT_FLAGS -ffp-contract=off -fwrapv)

function(mavo_common_options target)
  target_compile_options(${target} PRIVATE ${MAVO_WARNINGS} ${MAVO_FLOAT_FLAGS} ${MAVO_SANITIZER_COMPILE})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_options(${target} PUBLIC ${MAVO_SANITIZER_LINK})
endfunction()

# mavo_library(NAME [LINK libs...] [SOURCES extra...])
# Builds every .cpp in the calling folder into the static library mavo_NAME.
function(mavo_library name)
  cmake_parse_arguments(ARG "" "" "LINK;SOURCES;PRIVATE_LINK" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources AND NOT ARG_SOURCES)
    # A folder whose headers came first still builds as a library.
    set(sources ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
  endif()
  add_library(mavo_${name} STATIC ${sources} ${ARG_SOURCES})
  mavo_common_options(mavo_${name})
  target_link_libraries(mavo_${name} PUBLIC ${ARG_LINK} PRIVATE ${ARG_PRIVATE_LINK})
  target_precompile_headers(mavo_${name} REUSE_FROM mavo_pch)
  set_property(GLOBAL APPEND PROPERTY MAVO_LIBRARIES mavo_${name})
endfunction()

# mavo_executable(NAME SOURCES... [LINK libs...]): a program of the project, in bin/.
function(mavo_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  mavo_common_options(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
  target_precompile_headers(${name} REUSE_FROM mavo_pch_exe)
endfunction()

# mavo_test(NAME [LINK libs...] [TIMEOUT seconds])
# Builds every .cpp in the calling folder into the test program test_NAME;
# each test case runs in a process of its own under CTest, within TIMEOUT when given.
function(mavo_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LINK" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # A folder whose tests are still to be written has no program yet.
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  mavo_common_options(test_${name})
  target_link_libraries(test_${name} PRIVATE ${ARG_LINK} GTest::gtest GTest::gmock mavo_test_main)
  target_precompile_headers(test_${name} REUSE_FROM mavo_pch_test)
  set(properties "")
  if(ARG_TIMEOUT)
    set(properties PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  endif()
  gtest_discover_tests(test_${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    ${properties})
endfunction()
