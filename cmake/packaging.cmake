# Debian packages made with `cpack -G DEB` from a build directory: the
# Development component becomes libfraction-dev and the Runtime component (the
# program, and a shared library's runtime files) becomes fraction.
set(CPACK_PACKAGE_NAME fraction)
set(CPACK_PACKAGE_VENDOR "the Fraction authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGE_CONTACT "the Fraction authors")
set(CPACK_COMPONENTS_ALL Development Runtime)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libfraction-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME fraction)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION math)
# The C and C++ libraries that the program and a shared library load, found
# by dpkg-shlibdeps (Debian: dpkg-dev) with the file command (Debian: file).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A shared library's link is of no use without the library it points to.
if(BUILD_SHARED_LIBS)
  set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS Runtime)
  set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
endif()

include(CPack)
