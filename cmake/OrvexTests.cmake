# Test registration for both trees. Every test carries a label: native, wine, e2e or files.
#
#   orvex_native_test(NAME SOURCES a.cpp b.cpp LIBS lib...)   GoogleTest, Linux tree
#   orvex_wine_test(NAME SOURCES ... LIBS ...)                GoogleTest, Windows tree, run under Wine
#   orvex_e2e_test(NAME COMMAND exe args...)                  Windows tree, GUI program under Wine+Xvfb
#   orvex_smoke_test(NAME [PROGRAM target])                   also in the smoke set (label smoke)
#
# Wine tests need a running session (scripts/wine-session.sh): ctest refuses to start Wine
# without WINEPREFIX, so nothing ever lands in the user's own ~/.wine.

get_filename_component(ORVEX_SAMPLES_DIR "${CMAKE_SOURCE_DIR}/../shared/ace-samples" ABSOLUTE)
string(REPLACE "/" "\\\\" _samples_win "${ORVEX_SAMPLES_DIR}")
set(ORVEX_SAMPLES_DIR_WIN "Z:${_samples_win}")

if(NOT ORVEX_WINDOWS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
else()
  # GoogleTest cross-built from Debian's sources with the mingw compiler.
  if(NOT TARGET gtest)
    set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/_googletest EXCLUDE_FROM_ALL)
    # The win32 thread model's libstdc++ lacks std::mutex, which GoogleTest names; see the header.
    set(_gtest_threads "${CMAKE_CURRENT_LIST_DIR}/gtest_win32_threads.hpp")
    target_compile_options(gtest PUBLIC "SHELL:-include ${_gtest_threads}")
    target_compile_options(gtest_main PUBLIC "SHELL:-include ${_gtest_threads}")
  endif()
endif()

function(_orvex_test_executable name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS})
  target_compile_definitions(${name} PRIVATE
    ORVEX_SAMPLES_DIR="${ORVEX_SAMPLES_DIR}"
    ORVEX_SAMPLES_DIR_WIN="${ORVEX_SAMPLES_DIR_WIN}"
    ORVEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

function(orvex_native_test name)
  if(ORVEX_WINDOWS)
    return()
  endif()
  _orvex_test_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS native)
endfunction()

function(orvex_wine_test name)
  if(NOT ORVEX_WINDOWS)
    return()
  endif()
  _orvex_test_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS wine TIMEOUT 300)
endfunction()

function(orvex_e2e_test name)
  if(NOT ORVEX_WINDOWS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "COMMAND" ${ARGN})
  add_test(NAME ${name} COMMAND ${T_COMMAND})
  # Screenshots of failed checks land in one folder per test (read by tests/driver/). GUI tests
  # share one display, its foreground window and its keyboard: never two at once.
  set_tests_properties(${name} PROPERTIES LABELS e2e TIMEOUT 600 RUN_SERIAL TRUE
    ENVIRONMENT "ORVEX_E2E_ARTIFACTS=${CMAKE_BINARY_DIR}/e2e-artifacts/${name}")
endfunction()

# Adds a Windows test to the smoke set (label smoke): the few that the 64-bit test twin runs
# where the 32-bit build gets the whole suite (scripts/test.sh), so the twin cannot rot unseen.
# PROGRAM names the test's own executable target (default: the test's name); the target
# smoke-tests builds every such program and what it depends on, and nothing else.
function(orvex_smoke_test name)
  cmake_parse_arguments(T "" "PROGRAM" "" ${ARGN})
  if(NOT T_PROGRAM)
    set(T_PROGRAM ${name})
  endif()
  set_property(TEST ${name} APPEND PROPERTY LABELS smoke)
  if(NOT TARGET smoke-tests)
    add_custom_target(smoke-tests)
  endif()
  add_dependencies(smoke-tests ${T_PROGRAM})
endfunction()
