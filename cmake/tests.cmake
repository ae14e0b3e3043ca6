# fraction_add_test: registers one GoogleTest program with CTest,
#
#   fraction_add_test(<name> SOURCES <file>... [LIBRARIES <target>...]
#                     [LABELS <label>...])
#
# built from the sources with the project's warnings and linked with
# GoogleTest's main and the libraries; each of its tests carries the labels,
# so that `ctest -L <label>` runs one kind.
find_package(GTest REQUIRED)
include(GoogleTest)

function(fraction_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES;LABELS")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} GTest::gtest_main
                                        fraction_warnings)
  gtest_discover_tests(${name} PROPERTIES LABELS "${arg_LABELS}")
endfunction()
