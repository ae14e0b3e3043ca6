# Debian packages made with `cpack -G DEB` from a build directory: the
# Development component becomes libfraction-dev and the Runtime component (the
# program, and a shared library's runtime files) becomes fraction. Each is
# shaped as Debian ships its own, whatever prefix the build was configured
# with: installed under /usr with the libraries in the multiarch directory
# (see CMakeLists.txt), stripped, with a copyright file and a changelog, and
# with Depends taken from what it links. Its version is
# fraction_package_version (see CMakeLists.txt).

# Debian's tools take the packager from DEBFULLNAME and DEBEMAIL; without
# them the field says only that it was not filled in.
if(DEFINED ENV{DEBEMAIL})
  set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
  set(maintainer "Unnamed packager <packager@fraction.invalid>")
endif()
set(FRACTION_PACKAGE_MAINTAINER
    "${maintainer}"
    CACHE STRING "The Maintainer field of the Debian packages: Name <address>")

set(CPACK_PACKAGE_NAME fraction)
set(CPACK_PACKAGE_VENDOR "the Fraction authors")
set(CPACK_PACKAGE_VERSION "${fraction_package_version}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "exact fractions of fixed width for C++20")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGE_CONTACT "${FRACTION_PACKAGE_MAINTAINER}")
set(CPACK_COMPONENTS_ALL Development Runtime)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${FRACTION_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libfraction-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME fraction)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION math)

# What each package holds, which Debian's tools print below the one summary
# above.
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
    "Fraction and Fraction64 are plain value types of two 32-bit or two 64-bit
parts whose arithmetic is exact and in lowest terms, with no undefined
behaviour on any input. This package holds the headers, the library, and the
files through which CMake's find_package and pkg-config find them.")
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
    "fraction-demo, a console program that runs one fixed sequence of operations
on fractions and prints the results.")
if(TARGET fraction_big)
  string(
    APPEND CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
    "\nWith them, the component big: BigFraction, whose parts have no bound,
built on GMP.")
endif()
if(BUILD_SHARED_LIBS)
  string(
    APPEND CPACK_COMPONENT_RUNTIME_DESCRIPTION
    "\nIt also holds the shared library, which programs built with it load.")
endif()

# The C and C++ libraries that the program and a shared library load, found
# by dpkg-shlibdeps (Debian: dpkg-dev) with the file command (Debian: file).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What a consumer links besides: GMP, for the component big.
if(TARGET fraction_big)
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS libgmp-dev)
endif()
if(BUILD_SHARED_LIBS)
  # A shared library's link is of no use without the library it points to.
  set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS Runtime)
  set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
  # The shlibs file, so that packages of programs built with the library
  # depend on this one; any later 2.x will do. And ldconfig runs through
  # dpkg's trigger, once for all the packages of one installation.
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
  file(WRITE "${PROJECT_BINARY_DIR}/debian/triggers"
       "activate-noawait ldconfig\n")
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA
      "${PROJECT_BINARY_DIR}/debian/triggers")
endif()

# The copyright file and the changelog that Debian asks of every package, in
# /usr/share/doc/<package>, added to each package's files by
# package-docs.cmake; a plain install has the licence alone.
string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file("${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in"
               "${PROJECT_BINARY_DIR}/debian/changelog" @ONLY)
# In the copyright file's format: the notice of LICENSE, then its text with
# a space before each line and " ." for an empty one.
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" license)
string(REGEX MATCH "\nCopyright \\(c\\) ([^\n]*)" notice "${license}")
set(notice "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^.*\nCopyright [^\n]*\n\n" "" license "${license}")
string(REGEX REPLACE "\n$" "" license "${license}")
string(REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " license "${license}")
configure_file("${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in"
               "${PROJECT_BINARY_DIR}/debian/copyright" @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/package-docs.cmake")
set(CPACK_FRACTION_DEBIAN_DIR "${PROJECT_BINARY_DIR}/debian")

include(CPack)
