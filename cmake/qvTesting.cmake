# GoogleTest is built from the sources Debian's googletest package installs,
# with whichever toolchain this tree uses, so both flavours share one version.
set(QV_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${QV_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
include(GoogleTest)

# qv_add_gtest(NAME SOURCES ... LIBS ... [PROPERTIES ...]): one test program;
# every test case in it becomes a CTest test labelled with its folder below
# tests/ ("ctest -L ini"), with the given test properties (such as
# RESOURCE_LOCK for tests that share a file). Discovery runs when CTest
# starts (under Wine for the win32 flavour), not at build time.
function(qv_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  target_link_libraries(${name} PRIVATE qvTree)
  # The folder below tests/ is the part of the tree the program tests.
  file(RELATIVE_PATH where ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" part "${where}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    PROPERTIES TIMEOUT 300 LABELS ${part} ${ARG_PROPERTIES})
endfunction()
