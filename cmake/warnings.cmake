# fraction_warnings: the project's warning flags, as an INTERFACE target that
# the project's own targets link PRIVATE, so that code using the library never
# inherits them. CMAKE_COMPILE_WARNING_AS_ERROR turns them into errors; the
# presets set it when the environment variable CI is true.
add_library(fraction_warnings INTERFACE)
if(MSVC)
  target_compile_options(fraction_warnings INTERFACE /W4 /permissive-)
else()
  target_compile_options(
    fraction_warnings INTERFACE -Wall -Wextra -Wpedantic -Wconversion
                                -Wsign-conversion -Wshadow -Wold-style-cast)
endif()
