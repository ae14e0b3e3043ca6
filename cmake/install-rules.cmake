# Install rules: the header, the library, the program and a CMake package
# configuration with a version file, so that a consumer can write
#   find_package(fraction CONFIG REQUIRED)
#   target_link_libraries(app PRIVATE fraction::fraction)
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(
  TARGETS fraction
  EXPORT fractionTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY "${PROJECT_SOURCE_DIR}/fraction/include/"
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS fraction-demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(fraction_config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/fraction)
install(
  EXPORT fractionTargets
  NAMESPACE fraction::
  DESTINATION ${fraction_config_dir})
write_basic_package_version_file(
  "${PROJECT_BINARY_DIR}/fractionConfigVersion.cmake"
  COMPATIBILITY SameMajorVersion)
install(FILES "${PROJECT_SOURCE_DIR}/cmake/fractionConfig.cmake"
              "${PROJECT_BINARY_DIR}/fractionConfigVersion.cmake"
        DESTINATION ${fraction_config_dir})
