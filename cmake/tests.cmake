# fraction_add_test: registers one GoogleTest program with CTest,
#
#   fraction_add_test(<name> SOURCES <file>... [LIBRARIES <target>...]
#                     [LABELS <label>...])
#
# built from the sources with the project's warnings and linked with
# GoogleTest's main and the libraries; each of its tests carries the labels,
# so that `ctest -L <label>` runs one kind.
#
# GoogleTest comes from the system, or, where FRACTION_GTEST_SOURCE_DIR names
# its sources (Debian's googletest package puts them in /usr/src/googletest),
# is built here: the system's is built for one standard library, and a build
# with another (libc++) cannot link with it.
set(FRACTION_GTEST_SOURCE_DIR
    ""
    CACHE PATH "GoogleTest's sources, to build it with this build's flags")
if(FRACTION_GTEST_SOURCE_DIR)
  set(BUILD_GMOCK OFF)
  set(INSTALL_GTEST OFF)
  add_subdirectory("${FRACTION_GTEST_SOURCE_DIR}"
                   "${PROJECT_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
  # Its warnings are not this project's to make errors of.
  set_target_properties(gtest gtest_main PROPERTIES COMPILE_WARNING_AS_ERROR
                                                    OFF)
  # Recent versions name it so themselves.
  if(NOT TARGET GTest::gtest_main)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

function(fraction_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES;LABELS")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} GTest::gtest_main
                                        fraction_warnings)
  gtest_discover_tests(${name} PROPERTIES LABELS "${arg_LABELS}")
endfunction()
