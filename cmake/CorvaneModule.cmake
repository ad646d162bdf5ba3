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
  target_compile_definitions(${module}_tests PRIVATE
    CORVANE_SAMPLES_DIR="${CORVANE_SAMPLES_DIR}"
    CORVANE_TOOLS_DIR="${CORVANE_TOOLS_DIR}"
    CORVANE_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  gtest_discover_tests(${module}_tests DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()
