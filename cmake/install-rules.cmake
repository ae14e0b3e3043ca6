# Install rules: the library with its headers, the program when it is built,
# a CMake package configuration with a version file, so that a consumer can
# write
#   find_package(fraction CONFIG REQUIRED)
#   target_link_libraries(app PRIVATE fraction::fraction)
# a pkg-config file for builds without CMake, and the licence. When the
# library fraction_big is built (BigFraction, on GMP), it is installed as the
# component big of the same package: find_package(fraction CONFIG REQUIRED
# COMPONENTS big) and fraction::big, or `pkg-config fraction-big`.
#
# Two install components: Runtime is what running the program needs (the
# program and a shared library's versioned file and soname link);
# Development is what building against the library needs (headers, the
# static library or the shared library's unversioned link, the package files
# and the licence).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(fraction_config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/fraction)
set(fraction_pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
# The prefix is found from the pkg-config file's own place, so that the
# installed tree can move, as it does when it is unpacked from a package.
file(RELATIVE_PATH pc_to_prefix "/prefix/${fraction_pc_dir}" /prefix)
string(REGEX REPLACE "/$" "" pc_to_prefix "${pc_to_prefix}")

# Installs the library `target` into the export set `export`, and its
# pkg-config file `pc_name`.pc, which gives its flags and those of the
# packages after REQUIRES.
function(fraction_install_library target export pc_name)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "DESCRIPTION" "REQUIRES")
  install(
    TARGETS ${target}
    EXPORT ${export}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
            COMPONENT Runtime
            NAMELINK_COMPONENT Development
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
    FILE_SET HEADERS COMPONENT Development
    # Consumers with CMake before 3.23 do not read the exported file set.
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  install(
    EXPORT ${export}
           NAMESPACE fraction::
           DESTINATION ${fraction_config_dir}
           COMPONENT Development)

  set(pc_description "${arg_DESCRIPTION}")
  set(pc_requires "")
  if(arg_REQUIRES)
    list(JOIN arg_REQUIRES ", " pc_requires)
    set(pc_requires "Requires: ${pc_requires}")
  endif()
  set(pc_library $<TARGET_LINKER_FILE_BASE_NAME:${target}>)
  configure_file("${PROJECT_SOURCE_DIR}/cmake/fraction.pc.in"
                 "${PROJECT_BINARY_DIR}/${pc_name}.pc.in" @ONLY)
  file(
    GENERATE
    OUTPUT "${PROJECT_BINARY_DIR}/${pc_name}.pc"
    INPUT "${PROJECT_BINARY_DIR}/${pc_name}.pc.in")
  install(
    FILES "${PROJECT_BINARY_DIR}/${pc_name}.pc"
          DESTINATION ${fraction_pc_dir}
          COMPONENT Development)
endfunction()

fraction_install_library(fraction fractionTargets fraction DESCRIPTION
                         "${PROJECT_DESCRIPTION}")
if(TARGET fraction_big)
  # Its own export set, which the package configuration loads only when the
  # component is asked for, after finding GMP with the finder installed
  # beside it.
  set_target_properties(fraction_big PROPERTIES EXPORT_NAME big)
  fraction_install_library(
    fraction_big fractionBigTargets fraction-big DESCRIPTION
    "Fractions whose parts have no bound, through GMP" REQUIRES
    "fraction = ${PROJECT_VERSION}" gmp)
  install(
    FILES "${PROJECT_SOURCE_DIR}/cmake/FindGMP.cmake"
          DESTINATION ${fraction_config_dir}
          COMPONENT Development)
endif()

if(TARGET fraction_demo)
  install(TARGETS fraction_demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
                                        COMPONENT Runtime)
endif()

write_basic_package_version_file(
  "${PROJECT_BINARY_DIR}/fractionConfigVersion.cmake"
  COMPATIBILITY SameMajorVersion)
install(
  FILES "${PROJECT_SOURCE_DIR}/cmake/fractionConfig.cmake"
        "${PROJECT_BINARY_DIR}/fractionConfigVersion.cmake"
        DESTINATION ${fraction_config_dir}
        COMPONENT Development)

install(
  FILES "${PROJECT_SOURCE_DIR}/LICENSE"
        DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT Development)
