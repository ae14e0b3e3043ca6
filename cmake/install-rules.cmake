# Install rules: the library with its headers, the program when it is built,
# a CMake package configuration with a version file, so that a consumer can
# write
#   find_package(fraction CONFIG REQUIRED)
#   target_link_libraries(app PRIVATE fraction::fraction)
# a pkg-config file for builds without CMake, and the licence.
#
# Two components: Runtime is what running the program needs (the program and
# a shared library's versioned file and soname link); Development is what
# building against the library needs (headers, the static library or the
# shared library's unversioned link, the package files and the licence).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(
  TARGETS fraction
  EXPORT fractionTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
          COMPONENT Runtime
          NAMELINK_COMPONENT Development
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
  FILE_SET HEADERS COMPONENT Development
  # Consumers with CMake before 3.23 do not read the exported file set.
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(TARGET fraction_demo)
  install(TARGETS fraction_demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
                                        COMPONENT Runtime)
endif()

set(fraction_config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/fraction)
install(
  EXPORT fractionTargets
         NAMESPACE fraction::
         DESTINATION ${fraction_config_dir}
         COMPONENT Development)
write_basic_package_version_file(
  "${PROJECT_BINARY_DIR}/fractionConfigVersion.cmake"
  COMPATIBILITY SameMajorVersion)
install(
  FILES "${PROJECT_SOURCE_DIR}/cmake/fractionConfig.cmake"
        "${PROJECT_BINARY_DIR}/fractionConfigVersion.cmake"
        DESTINATION ${fraction_config_dir}
        COMPONENT Development)

# The prefix is found from the file's own place, so that the installed tree
# can move, as it does when it is unpacked from a package.
set(fraction_pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH pc_to_prefix "/prefix/${fraction_pc_dir}" /prefix)
string(REGEX REPLACE "/$" "" pc_to_prefix "${pc_to_prefix}")
configure_file("${PROJECT_SOURCE_DIR}/cmake/fraction.pc.in"
               "${PROJECT_BINARY_DIR}/fraction.pc" @ONLY)
install(
  FILES "${PROJECT_BINARY_DIR}/fraction.pc"
        DESTINATION ${fraction_pc_dir}
        COMPONENT Development)

install(
  FILES "${PROJECT_SOURCE_DIR}/LICENSE"
        DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT Development)
