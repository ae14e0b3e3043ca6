# Run by CTest as a script: uses the project as a user's project would, then
# runs the consumer in consumer/ and checks its output. MODE is one of
#
#   FindPackage      installs the built project into a fresh prefix, checks
#                    what each install component holds, and builds the
#                    consumer against the prefix with find_package;
#   AddSubdirectory  builds the consumer with this checkout as a subdirectory,
#                    and checks that the program, the tests and the install
#                    rules stay out of the consumer's build unless
#                    FRACTION_BUILD_DEMO asks for the program, and that the
#                    fuzzer's seed writer builds there with FRACTION_BUILD_FUZZ;
#   SharedLibrary    configures and installs the project anew as a shared
#                    library, checks the versioned file and its links, what
#                    each component holds, that it still exports every
#                    function of its soname's first release, and that the
#                    installed program and the consumer both load it;
#   Vendored         builds the consumer with this checkout as a subdirectory
#                    and FRACTION_INSTALL, installs it with its export set,
#                    runs the installed program, and builds the consumer
#                    again against what it installed;
#   FetchContent     commits this checkout's files to a git repository in the
#                    work directory and builds the consumer, which fetches it
#                    from that file:// URL;
#   PkgConfig        installs the built project and builds the consumer with
#                    its Makefile, make and pkg-config alone;
#   Cxx17            compiles a file that includes the header as C++17 and
#                    checks that the one error is the header's own message;
#   Debian           makes the Debian packages with cpack, checks the files
#                    each holds (the libraries in the multiarch directory,
#                    whatever the build's prefix, and each package's copyright
#                    file and changelog), their version and Depends, that their
#                    programs and libraries are stripped, and, where lintian is
#                    installed, that it finds no error; then unpacks them and
#                    builds the consumer against their contents.
#
# Takes SOURCE_DIR, BUILD_DIR, WORK_DIR, GENERATOR, CXX_COMPILER, CXX_FLAGS,
# LINKER_FLAGS, BUILD_TYPE and CONFIG_CXX_FLAGS (the flags of that build type),
# so that everything is built the way the project was; VERSION, the project's
# version, and PACKAGE_VERSION, its packages'; LIBDIR, the library directory
# under the prefix, and MULTIARCH, the multiarch triplet where the system has
# one; SHARED, true when the project's build makes a shared library; DEMO, true
# when it has the program; BIG, true when it has the library fraction_big; and,
# for a build for another platform, TOOLCHAIN, its toolchain file, EMULATOR,
# what runs its programs here, SUFFIX, the file name ending of its programs,
# SYSTEM_NAME, its CMAKE_SYSTEM_NAME, and PREFIX_PATH, its CMAKE_PREFIX_PATH;
# NM, the build's nm, and ABI_SYMBOLS, the list of what the shared library
# must export, where the list's names are this platform's.

function(run)
  execute_process(COMMAND ${ARGV} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# Sets `var` to the path of `program`, or fails saying which Debian package
# has it.
function(require_program var program package)
  find_program(${var} ${program} NO_CACHE)
  if(NOT ${var})
    message(FATAL_ERROR "this test needs ${program} (Debian: ${package})")
  endif()
  set(${var}
      "${${var}}"
      PARENT_SCOPE)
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

# Fails unless the files and links under `dir` are exactly `paths`.
function(expect_only_files dir)
  file(
    GLOB_RECURSE found
    LIST_DIRECTORIES false
    RELATIVE "${dir}"
    "${dir}/*")
  list(SORT found)
  set(expected ${ARGN})
  list(SORT expected)
  if(NOT found STREQUAL expected)
    message(FATAL_ERROR "${dir} holds\n  ${found}\nnot\n  ${expected}")
  endif()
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

# Runs `program` (its name without SUFFIX) with `args` through EMULATOR, its
# input at end of file, and fails unless it exits 0 and prints exactly
# `expected`.
function(expect_output expected program)
  execute_process(
    COMMAND ${EMULATOR} "${program}${SUFFIX}" ${ARGN}
    INPUT_FILE /dev/null
    OUTPUT_FILE "${WORK_DIR}/output"
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
  # Compared byte for byte, since CMake's reading of text drops the carriage
  # return of a Windows line end.
  file(READ "${WORK_DIR}/output" output HEX)
  string(HEX "${expected}" expected)
  if(NOT status EQUAL 0 OR NOT output STREQUAL expected)
    message(FATAL_ERROR "${program} gave status ${status}, the output bytes "
                        "${output} (not ${expected}) and errors '${errors}'")
  endif()
endfunction()

# Installs one component of the build in `build` into `prefix`.
function(install_component build component prefix)
  run("${CMAKE_COMMAND}" --install "${build}" --component ${component} --prefix
      "${prefix}")
endfunction()

# A newline reaches a pipe as the platform's line end.
if(SYSTEM_NAME STREQUAL "Windows")
  set(line_end "\r\n")
else()
  set(line_end "\n")
endif()
set(demo_output "9 / 20${line_end}-149 / 20${line_end}1")
set(consumer_output "5 / 6${line_end}")
string(REGEX MATCH "^[0-9]+" major "${VERSION}")
if(SHARED)
  set(shared ON)
else()
  set(shared OFF)
endif()
set(build_args
    -G
    "${GENERATOR}"
    "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}"
    "-DCMAKE_SHARED_LINKER_FLAGS=${LINKER_FLAGS}"
    "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}")
if(TOOLCHAIN)
  list(APPEND build_args "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}")
endif()
# Where the build found its own dependencies (GMP and fmt built for another
# platform), for every build below, in the environment so that a build's own
# CMAKE_PREFIX_PATH, the package under test, is searched first.
if(PREFIX_PATH)
  cmake_path(CONVERT "${PREFIX_PATH}" TO_NATIVE_PATH_LIST native_prefixes)
  set(ENV{CMAKE_PREFIX_PATH} "${native_prefixes}")
endif()
if(BUILD_TYPE)
  string(TOUPPER "${BUILD_TYPE}" config)
  list(APPEND build_args "-DCMAKE_CXX_FLAGS_${config}=${CONFIG_CXX_FLAGS}")
endif()

# Every header of the source tree's include directory, each of which the
# installed package must hold; those of the component big (big.hpp and the
# detail headers named after it) only when it is built.
file(
  GLOB_RECURSE headers
  RELATIVE "${SOURCE_DIR}/fraction"
  "${SOURCE_DIR}/fraction/include/*.hpp")
if(NOT BIG)
  list(FILTER headers EXCLUDE REGEX "/big[^/]*\\.hpp$")
endif()

# What a shared library installs, by component, under a prefix whose library
# directory is `libdir`: the versioned file and the soname link, and the link
# the linker finds.
macro(set_shared_files libdir)
  set(shared_runtime ${libdir}/libfraction.so.${VERSION}
                     ${libdir}/libfraction.so.${major})
  set(shared_development ${libdir}/libfraction.so)
  if(BIG)
    list(APPEND shared_runtime ${libdir}/libfraction_big.so.${VERSION}
         ${libdir}/libfraction_big.so.${major})
    list(APPEND shared_development ${libdir}/libfraction_big.so)
  endif()
endmacro()

# What each install component holds under a prefix whose library directory is
# `libdir`, for the kind of library the project's build makes.
macro(set_component_files libdir)
  set_shared_files(${libdir})
  set(runtime_files "")
  if(DEMO)
    list(APPEND runtime_files bin/fraction-demo${SUFFIX})
  endif()
  set(development_files
      ${headers}
      ${libdir}/cmake/fraction/fractionConfig.cmake
      ${libdir}/cmake/fraction/fractionConfigVersion.cmake
      ${libdir}/cmake/fraction/fractionTargets.cmake
      ${libdir}/pkgconfig/fraction.pc
      share/doc/fraction/LICENSE)
  if(BUILD_TYPE)
    string(TOLOWER "${BUILD_TYPE}" config)
  else()
    set(config noconfig)
  endif()
  list(APPEND development_files
       ${libdir}/cmake/fraction/fractionTargets-${config}.cmake)
  if(BIG)
    list(
      APPEND
      development_files
      ${libdir}/cmake/fraction/fractionBigTargets.cmake
      ${libdir}/cmake/fraction/fractionBigTargets-${config}.cmake
      ${libdir}/cmake/fraction/FindGMP.cmake
      ${libdir}/pkgconfig/fraction-big.pc)
  endif()
  if(SHARED)
    list(APPEND runtime_files ${shared_runtime})
    list(APPEND development_files ${shared_development})
  else()
    list(APPEND development_files ${libdir}/libfraction.a)
    if(BIG)
      list(APPEND development_files ${libdir}/libfraction_big.a)
    endif()
  endif()
endmacro()

file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")
set(consumer_args ${build_args} "-DBUILD_SHARED_LIBS=${shared}"
                  "-DFRACTION_VERSION_MAJOR=${major}")

if(MODE STREQUAL "FindPackage")
  run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")
  # Runtime is what running the program needs; Development is what a build
  # needs. Neither holds anything else.
  set_component_files(${LIBDIR})
  set(runtime "${WORK_DIR}/runtime")
  install_component("${BUILD_DIR}" Runtime "${runtime}")
  expect_only_files("${runtime}" ${runtime_files})
  set(development "${WORK_DIR}/development")
  install_component("${BUILD_DIR}" Development "${development}")
  expect_only_files("${development}" ${development_files})
  # The exported link interface names only what a consumer links.
  file(READ "${prefix}/${LIBDIR}/cmake/fraction/fractionTargets.cmake" targets)
  if(targets MATCHES "LINK_ONLY:>")
    message(FATAL_ERROR "fractionTargets.cmake links an empty $<LINK_ONLY:>")
  endif()
  list(APPEND consumer_args "-DCMAKE_PREFIX_PATH=${prefix}")
elseif(MODE STREQUAL "AddSubdirectory")
  list(APPEND consumer_args "-DFRACTION_SOURCE_DIR=${SOURCE_DIR}")
elseif(MODE STREQUAL "SharedLibrary")
  set(project "${WORK_DIR}/project")
  run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${project}" ${build_args}
      -DBUILD_SHARED_LIBS=ON -DBUILD_TESTING=OFF -DCMAKE_INSTALL_LIBDIR=lib
      -DFRACTION_BIG=${BIG})
  run("${CMAKE_COMMAND}" --build "${project}")
  run("${CMAKE_COMMAND}" --install "${project}" --prefix "${prefix}")

  set(SHARED ON)
  set(DEMO ON)
  set_component_files(lib)
  expect_only_files("${prefix}" ${runtime_files} ${development_files})
  expect_link("${prefix}/lib/libfraction.so.${major}" libfraction.so.${VERSION})
  expect_link("${prefix}/lib/libfraction.so" libfraction.so.${major})
  # Every function that programs built against an earlier release of this
  # soname call is still there.
  if(NM AND ABI_SYMBOLS)
    execute_process(
      COMMAND "${NM}" -D --defined-only "${prefix}/lib/libfraction.so.${major}"
      OUTPUT_VARIABLE exported COMMAND_ERROR_IS_FATAL ANY)
    file(STRINGS "${ABI_SYMBOLS}" released REGEX "^_Z")
    foreach(symbol IN LISTS released)
      string(FIND "${exported}" " ${symbol}\n" at)
      if(at EQUAL -1)
        message(FATAL_ERROR "libfraction.so.${major} no longer exports "
                            "${symbol}, which its programs may call")
      endif()
    endforeach()
  endif()
  # Found through the program's install RPATH alone.
  expect_output("${demo_output}" "${prefix}/bin/fraction-demo")

  # The program runs from the Runtime component alone.
  set(runtime "${WORK_DIR}/runtime")
  install_component("${project}" Runtime "${runtime}")
  expect_only_files("${runtime}" ${runtime_files})
  expect_output("${demo_output}" "${runtime}/bin/fraction-demo")
  set(development "${WORK_DIR}/development")
  install_component("${project}" Development "${development}")
  expect_only_files("${development}" ${development_files})

  list(APPEND consumer_args "-DCMAKE_PREFIX_PATH=${prefix}"
       -DBUILD_SHARED_LIBS=ON)
elseif(MODE STREQUAL "Vendored")
  # A shared libfraction must be installed for the installed program to start.
  set(vendoring "${WORK_DIR}/vendoring")
  run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}/fraction/tests/package/consumer" -B
      "${vendoring}" ${consumer_args} "-DFRACTION_SOURCE_DIR=${SOURCE_DIR}"
      -DFRACTION_INSTALL=ON -DCONSUMER_INSTALL=ON -DCMAKE_INSTALL_LIBDIR=lib)
  run("${CMAKE_COMMAND}" --build "${vendoring}")
  run("${CMAKE_COMMAND}" --install "${vendoring}" --prefix "${prefix}")
  set(DEMO OFF)
  set_component_files(lib)
  expect_files(
    "${prefix}"
    PRESENT ${runtime_files} ${development_files}
            lib/cmake/consumer/consumerTargets.cmake
    ABSENT bin/fraction-demo)
  expect_output("${consumer_output}" "${prefix}/bin/consumer")
  list(APPEND consumer_args "-DCMAKE_PREFIX_PATH=${prefix}")
elseif(MODE STREQUAL "FetchContent")
  # The files git would commit, with the changes not yet committed, so that
  # the test sees this checkout as it is.
  require_program(git git git)
  execute_process(
    COMMAND "${git}" ls-files --cached --others --exclude-standard
    WORKING_DIRECTORY "${SOURCE_DIR}"
    OUTPUT_VARIABLE files
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" files "${files}")
  set(repository "${WORK_DIR}/repository")
  foreach(file IN LISTS files)
    # A file deleted but not yet committed is listed too.
    if(NOT IS_DIRECTORY "${SOURCE_DIR}/${file}" AND EXISTS
                                                    "${SOURCE_DIR}/${file}")
      get_filename_component(dir "${repository}/${file}" DIRECTORY)
      file(COPY "${SOURCE_DIR}/${file}" DESTINATION "${dir}")
    endif()
  endforeach()
  set(git_in_repository "${git}" -C "${repository}" -c user.name=test -c
                        user.email=test@localhost)
  run(${git_in_repository} init --quiet)
  run(${git_in_repository} add --all)
  run(${git_in_repository} commit --quiet -m "The checkout under test")
  execute_process(
    COMMAND ${git_in_repository} rev-parse HEAD
    OUTPUT_VARIABLE commit
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND consumer_args "-DFRACTION_GIT_REPOSITORY=file://${repository}"
       "-DFRACTION_GIT_TAG=${commit}")
elseif(MODE STREQUAL "PkgConfig")
  require_program(make make make)
  require_program(pkg_config pkg-config pkg-config)
  run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")
  set(env "PKG_CONFIG_PATH=${prefix}/${LIBDIR}/pkgconfig")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "${env}" "${pkg_config}" --modversion
            fraction
    OUTPUT_VARIABLE modversion
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(NOT modversion STREQUAL VERSION)
    message(FATAL_ERROR "pkg-config gives version '${modversion}'")
  endif()
  set(consumer "${WORK_DIR}/make")
  file(MAKE_DIRECTORY "${consumer}")
  set(source "${SOURCE_DIR}/fraction/tests/package/consumer")
  run("${CMAKE_COMMAND}"
      -E
      env
      "${env}"
      "${make}"
      -C
      "${consumer}"
      -f
      "${source}/Makefile"
      "SOURCE_DIR=${source}"
      "CXX=${CXX_COMPILER}"
      "CXXFLAGS=${CXX_FLAGS} ${CONFIG_CXX_FLAGS}"
      "LDFLAGS=${LINKER_FLAGS}")
  # A shared library is found where pkg-config found it; a program built
  # without CMake has no RPATH to it.
  set(ENV{LD_LIBRARY_PATH} "${prefix}/${LIBDIR}")
  expect_output("${consumer_output}" "${consumer}/consumer")
  return()
elseif(MODE STREQUAL "Cxx17")
  # A C++17 build that includes the header stops at one clear message.
  execute_process(
    COMMAND
      "${CXX_COMPILER}" -std=c++17 -fsyntax-only
      "-I${SOURCE_DIR}/fraction/include"
      "${SOURCE_DIR}/fraction/tests/package/cxx17.cpp"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
  string(REGEX MATCHALL "error:" error_lines "${errors}")
  list(LENGTH error_lines error_count)
  if(status EQUAL 0
     OR NOT errors MATCHES "fraction needs C\\+\\+20"
     OR NOT error_count EQUAL 1)
    message(FATAL_ERROR "a C++17 build gave status ${status} and errors\n"
                        "${errors}")
  endif()
  return()
elseif(MODE STREQUAL "Debian")
  require_program(dpkg_deb dpkg-deb dpkg)
  require_program(file file file)
  set(packages "${WORK_DIR}/packages")
  run("${CPACK_COMMAND}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B
      "${packages}")
  # Debian's layout, whatever prefix the build was configured with.
  if(MULTIARCH)
    set_component_files(lib/${MULTIARCH})
  else()
    set_component_files(${LIBDIR})
  endif()
  # What a consumer links besides this library: a shared library's runtime
  # files, and GMP for the component big.
  set(development_depends "")
  if(SHARED)
    list(APPEND development_depends "fraction (= ${PACKAGE_VERSION})")
  endif()
  if(BIG)
    list(APPEND development_depends libgmp-dev)
  endif()
  list(JOIN development_depends ", " development_depends)
  set(root "${WORK_DIR}/root")
  set(debs "")
  foreach(package IN ITEMS fraction libfraction-dev)
    set(deb "${packages}/${package}_${PACKAGE_VERSION}_")
    file(GLOB deb "${deb}*.deb")
    if(NOT deb)
      message(FATAL_ERROR "cpack made no package ${package}")
    endif()
    list(APPEND debs "${deb}")
    # Each package's files, as dpkg-deb lists them.
    execute_process(COMMAND "${dpkg_deb}" --contents "${deb}"
                    OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "\\./usr/[^\n ]*[^/\n ]( |\n)" paths "${listing}")
    list(TRANSFORM paths REPLACE "^\\./usr/(.*).$" "\\1")
    list(SORT paths)
    if(package STREQUAL "fraction")
      set(expected ${runtime_files})
    else()
      set(expected ${development_files})
    endif()
    list(APPEND expected share/doc/${package}/copyright
         share/doc/${package}/changelog.gz)
    list(SORT expected)
    if(NOT paths STREQUAL expected)
      message(FATAL_ERROR "${package} holds\n  ${paths}\nnot\n  ${expected}")
    endif()

    execute_process(COMMAND "${dpkg_deb}" --field "${deb}" Depends
                    OUTPUT_VARIABLE depends COMMAND_ERROR_IS_FATAL ANY)
    string(STRIP "${depends}" depends)
    if(package STREQUAL "fraction")
      # dpkg-shlibdeps names the libraries that the program and a shared
      # library load.
      set(loaded "")
      if(DEMO OR SHARED)
        list(APPEND loaded libc6 libstdc\\+\\+6)
      endif()
      if(BIG AND SHARED)
        list(APPEND loaded libgmp10)
      endif()
      foreach(library IN LISTS loaded)
        if(NOT depends MATCHES "(^|, )${library} ")
          message(FATAL_ERROR "fraction depends on '${depends}', "
                              "not on ${library}")
        endif()
      endforeach()
    elseif(NOT depends STREQUAL development_depends)
      message(FATAL_ERROR "libfraction-dev depends on '${depends}', "
                          "not '${development_depends}'")
    endif()

    run("${dpkg_deb}" --extract "${deb}" "${root}")
  endforeach()

  # No program or library keeps its symbols and debugging information.
  foreach(path IN LISTS runtime_files development_files)
    if(NOT IS_SYMLINK "${root}/usr/${path}")
      execute_process(COMMAND "${file}" -b "${root}/usr/${path}"
                      OUTPUT_VARIABLE kind COMMAND_ERROR_IS_FATAL ANY)
      if(kind MATCHES "^ELF" AND NOT kind MATCHES ", stripped")
        message(FATAL_ERROR "${path} is not stripped: ${kind}")
      endif()
    endif()
  endforeach()

  # Debian's own checker, where it is installed (Debian: lintian).
  find_program(lintian lintian NO_CACHE)
  if(lintian)
    execute_process(
      COMMAND "${lintian}" --fail-on error ${debs}
      OUTPUT_VARIABLE report
      ERROR_VARIABLE errors
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "lintian reports\n${report}${errors}")
    endif()
  endif()

  if(DEMO)
    expect_output("${demo_output}" "${root}/usr/bin/fraction-demo")
  endif()
  list(APPEND consumer_args "-DCMAKE_PREFIX_PATH=${root}/usr")
else()
  message(FATAL_ERROR "unknown MODE '${MODE}'")
endif()

set(consumer "${WORK_DIR}/build")
run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}/fraction/tests/package/consumer" -B
    "${consumer}" ${consumer_args})
run("${CMAKE_COMMAND}" --build "${consumer}")
# Run from its build tree, the consumer finds a shared library through the
# build RPATH that CMake gives it.
expect_output("${consumer_output}" "${consumer}/consumer")

if(MODE STREQUAL "AddSubdirectory")
  # A subproject's program, tests and install rules are not the consumer's.
  file(GLOB_RECURSE strays "${consumer}/fraction-demo${SUFFIX}"
       "${consumer}/*_test${SUFFIX}")
  if(strays)
    message(FATAL_ERROR "the consumer's build holds ${strays}")
  endif()
  run("${CMAKE_COMMAND}" --install "${consumer}" --prefix "${WORK_DIR}/stray")
  if(EXISTS "${WORK_DIR}/stray")
    message(FATAL_ERROR "installing the consumer installed Fraction's files")
  endif()
  # ...unless the consumer asks for the program, or for the fuzzer, whose seed
  # writer uses the tests' shared header (fraction_fuzz itself needs clang).
  run("${CMAKE_COMMAND}" -D FRACTION_BUILD_DEMO=ON -D FRACTION_BUILD_FUZZ=ON
      "${consumer}")
  run("${CMAKE_COMMAND}" --build "${consumer}" --target fraction_demo
      fraction_fuzz_seeds)
  expect_output("${demo_output}" "${consumer}/fraction/demo/fraction-demo")
endif()
