# Run by CTest as a script: uses the project as a user's project would, then
# runs the consumer in consumer/ and checks its output. MODE is one of
#
#   FindPackage      installs the built project into a fresh prefix, checks
#                    what each install component holds, and builds the
#                    consumer against the prefix with find_package;
#   AddSubdirectory  builds the consumer with this checkout as a subdirectory,
#                    and checks that the program, the tests and the install
#                    rules stay out of the consumer's build unless
#                    FRACTION_BUILD_DEMO asks for the program;
#   SharedLibrary    configures and installs the project anew as a shared
#                    library, checks the versioned file and its links, what
#                    each component holds, and that the installed program and
#                    the consumer both load the installed library.
#
# Takes SOURCE_DIR, BUILD_DIR, WORK_DIR, GENERATOR, CXX_COMPILER, CXX_FLAGS,
# LINKER_FLAGS, BUILD_TYPE and CONFIG_CXX_FLAGS (the flags of that build type),
# so that everything is built the way the project was, and DEMO, true when the
# project's build has the program.

function(run)
  execute_process(COMMAND ${ARGV} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# Fails unless every path after PRESENT exists under `dir` and none after
# ABSENT does. A symbolic link counts even when its target is in another
# component.
function(expect_files dir)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PRESENT;ABSENT")
  foreach(path IN LISTS arg_PRESENT)
    if(NOT EXISTS "${dir}/${path}" AND NOT IS_SYMLINK "${dir}/${path}")
      message(FATAL_ERROR "${dir} lacks ${path}")
    endif()
  endforeach()
  foreach(path IN LISTS arg_ABSENT)
    if(EXISTS "${dir}/${path}" OR IS_SYMLINK "${dir}/${path}")
      message(FATAL_ERROR "${dir} should not hold ${path}")
    endif()
  endforeach()
endfunction()

# Fails unless `link` is a symbolic link to `target`.
function(expect_link link target)
  if(NOT IS_SYMLINK "${link}")
    message(FATAL_ERROR "${link} is not a symbolic link")
  endif()
  file(READ_SYMLINK "${link}" actual)
  if(NOT actual STREQUAL target)
    message(FATAL_ERROR "${link} points to '${actual}', not '${target}'")
  endif()
endfunction()

# Runs `program` with `args`, its input at end of file, and fails unless it
# exits 0 and prints exactly `expected`.
function(expect_output expected program)
  execute_process(
    COMMAND "${program}" ${ARGN}
    INPUT_FILE /dev/null
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT output STREQUAL expected)
    message(FATAL_ERROR "${program} gave status ${status}, output "
                        "'${output}' and errors '${errors}'")
  endif()
endfunction()

# Installs one component of the build in `build` into `prefix`.
function(install_component build component prefix)
  run("${CMAKE_COMMAND}" --install "${build}" --component ${component} --prefix
      "${prefix}")
endfunction()

set(demo_output "9 / 20\n-149 / 20\n1")
set(build_args
    -G
    "${GENERATOR}"
    "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}"
    "-DCMAKE_SHARED_LINKER_FLAGS=${LINKER_FLAGS}"
    "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}")
if(BUILD_TYPE)
  string(TOUPPER "${BUILD_TYPE}" config)
  list(APPEND build_args "-DCMAKE_CXX_FLAGS_${config}=${CONFIG_CXX_FLAGS}")
endif()
set(headers include/fraction/fraction.hpp include/fraction/detail/integer.hpp)
set(package_files
    lib/cmake/fraction/fractionConfig.cmake
    lib/cmake/fraction/fractionConfigVersion.cmake
    lib/cmake/fraction/fractionTargets.cmake)

file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
set(consumer_args ${build_args})

if(MODE STREQUAL "FindPackage")
  run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")
  # Of a static library, Runtime holds only the program, if it was built.
  set(runtime "${WORK_DIR}/runtime")
  install_component("${BUILD_DIR}" Runtime "${runtime}")
  file(
    GLOB runtime_entries
    RELATIVE "${runtime}"
    "${runtime}/*")
  set(expected_entries "")
  if(DEMO)
    set(expected_entries bin)
    expect_files("${runtime}" PRESENT bin/fraction-demo)
  endif()
  if(NOT runtime_entries STREQUAL expected_entries)
    message(FATAL_ERROR "Runtime holds ${runtime_entries}")
  endif()
  # The library directory depends on the prefix the project was configured
  # with, so the archive and package files are looked for anywhere.
  set(development "${WORK_DIR}/development")
  install_component("${BUILD_DIR}" Development "${development}")
  expect_files(
    "${development}"
    PRESENT ${headers}
    ABSENT bin)
  foreach(name IN ITEMS libfraction.a fractionConfig.cmake
                        fractionConfigVersion.cmake fractionTargets.cmake)
    file(GLOB_RECURSE found "${development}/*/${name}")
    if(NOT found)
      message(FATAL_ERROR "Development lacks ${name}")
    endif()
  endforeach()
  list(APPEND consumer_args "-DCMAKE_PREFIX_PATH=${prefix}")
elseif(MODE STREQUAL "AddSubdirectory")
  list(APPEND consumer_args "-DFRACTION_SOURCE_DIR=${SOURCE_DIR}")
elseif(MODE STREQUAL "SharedLibrary")
  set(project "${WORK_DIR}/project")
  run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${project}" ${build_args}
      -DBUILD_SHARED_LIBS=ON -DBUILD_TESTING=OFF -DCMAKE_INSTALL_LIBDIR=lib)
  run("${CMAKE_COMMAND}" --build "${project}")
  run("${CMAKE_COMMAND}" --install "${project}" --prefix "${prefix}")

  expect_files(
    "${prefix}"
    PRESENT lib/libfraction.so.1.0.0 ${headers} ${package_files}
    ABSENT lib/libfraction.a)
  expect_link("${prefix}/lib/libfraction.so.1" libfraction.so.1.0.0)
  expect_link("${prefix}/lib/libfraction.so" libfraction.so.1)
  # Found through the program's install RPATH alone.
  expect_output("${demo_output}" "${prefix}/bin/fraction-demo")

  # Runtime is enough to run the program; Development is what a build needs.
  set(runtime "${WORK_DIR}/runtime")
  install_component("${project}" Runtime "${runtime}")
  expect_files(
    "${runtime}"
    PRESENT bin/fraction-demo lib/libfraction.so.1.0.0 lib/libfraction.so.1
    ABSENT lib/libfraction.so include lib/cmake)
  expect_output("${demo_output}" "${runtime}/bin/fraction-demo")
  set(development "${WORK_DIR}/development")
  install_component("${project}" Development "${development}")
  expect_files(
    "${development}"
    PRESENT ${headers} ${package_files} lib/libfraction.so
    ABSENT bin lib/libfraction.so.1.0.0 lib/libfraction.so.1)

  list(APPEND consumer_args "-DCMAKE_PREFIX_PATH=${prefix}")
else()
  message(FATAL_ERROR "unknown MODE '${MODE}'")
endif()

set(consumer "${WORK_DIR}/build")
run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}/fraction/tests/package/consumer" -B
    "${consumer}" ${consumer_args})
run("${CMAKE_COMMAND}" --build "${consumer}")
# Run from its build tree, the consumer finds a shared library through the
# build RPATH that CMake gives it.
expect_output("5 / 6\n" "${consumer}/consumer")

if(MODE STREQUAL "AddSubdirectory")
  # A subproject's program, tests and install rules are not the consumer's.
  file(GLOB_RECURSE strays "${consumer}/fraction-demo" "${consumer}/*_test")
  if(strays)
    message(FATAL_ERROR "the consumer's build holds ${strays}")
  endif()
  run("${CMAKE_COMMAND}" --install "${consumer}" --prefix "${WORK_DIR}/stray")
  if(EXISTS "${WORK_DIR}/stray")
    message(FATAL_ERROR "installing the consumer installed Fraction's files")
  endif()
  # ...unless the consumer asks for the program.
  run("${CMAKE_COMMAND}" -D FRACTION_BUILD_DEMO=ON "${consumer}")
  run("${CMAKE_COMMAND}" --build "${consumer}" --target fraction-demo)
  expect_output("${demo_output}" "${consumer}/fraction/demo/fraction-demo")
endif()
