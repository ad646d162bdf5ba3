# Helpers that give every module the same shape: one library from the sources at the module's top,
# one test executable from its tests/ folder, discovered by ctest.

# corvane_module(<target> [DEPS <targets...>] [PRIVATE_DEPS <targets...>])
# Sources: every *.cpp directly in the current folder (not tests/). Headers are included as
# "<module folder>/<Header>.h" from the repository root.
function(corvane_module target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# In a batch, a test file's `using namespace corvane;` would reach GoogleMock's headers when a later
# file of the batch includes them, and make its `testing::` ambiguous with corvane::testing: the
# batch includes them first.
function(corvane_unity_tests target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD_CODE_BEFORE_INCLUDE "#include <gmock/gmock.h>")
endfunction()

# corvane_tests(<module target> [DEPS <targets...>])
# Builds <module>_tests from tests/*.cpp with the shared test main (temporary home and XDG folders).
function(corvane_tests module)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${module}_tests ${sources})
  target_link_libraries(${module}_tests PRIVATE ${module} testsupport ${ARG_DEPS} GTest::gtest GTest::gmock)
  target_compile_options(${module}_tests PRIVATE -Wall -Wextra)
  corvane_unity_tests(${module}_tests)
  # Test code gains nothing from full optimisation and compiles a fifth faster without it; the
  # libraries under test keep the build's own level.
  target_compile_options(${module}_tests PRIVATE $<$<CONFIG:Release>:-O1>)
  target_compile_definitions(${module}_tests PRIVATE
    CORVANE_SAMPLES_DIR="${CORVANE_SAMPLES_DIR}"
    CORVANE_TOOLS_DIR="${CORVANE_TOOLS_DIR}"
    CORVANE_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  gtest_discover_tests(${module}_tests DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()

# The user-level runs drive the real application under a virtual display of their own. They run one
# at a time, since a display starved of time drops keys, but beside the other tests rather than
# alone; and first, being the longest, so that the short tests fill the other cores around them.
set(CORVANE_USER_LEVEL_TEST_PROPERTIES SKIP_RETURN_CODE 77 RESOURCE_LOCK user_level_runs COST 1000)

# corvane_long_tests(<module target> <test names...>)
# The named tests of <module>_tests take many seconds each. A clean run has no timings of an earlier
# one to order its tests by, and would start them as they come, some at its very end, alone: a high
# COST starts them among the first, after the user-level runs and the fuzzers. Call after
# corvane_tests(), whose discovered tests the file below sees.
function(corvane_long_tests module)
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${module}_long_tests.cmake)
  list(JOIN ARGN " " names)
  file(WRITE ${file} "set_tests_properties(${names} PROPERTIES COST 400)\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()
