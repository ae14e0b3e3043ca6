# The package configuration read by find_package(fraction). The library
# fraction::fraction needs nothing beyond the C++ standard library and is
# always loaded. The component big, fraction::big, needs GMP, so it is loaded
# only when asked for, and only when the package was built with it:
#   find_package(fraction CONFIG REQUIRED COMPONENTS big)
#   find_package(fraction CONFIG REQUIRED OPTIONAL_COMPONENTS big)
include(CMakeFindDependencyMacro)
include("${CMAKE_CURRENT_LIST_DIR}/fractionTargets.cmake")

if("big" IN_LIST fraction_FIND_COMPONENTS
   AND EXISTS "${CMAKE_CURRENT_LIST_DIR}/fractionBigTargets.cmake")
  # GMP is found with the finder installed beside this file.
  set(fraction_module_path "${CMAKE_MODULE_PATH}")
  list(PREPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}")
  if(fraction_FIND_REQUIRED_big)
    find_dependency(GMP)
  else()
    find_package(GMP QUIET)
  endif()
  set(CMAKE_MODULE_PATH "${fraction_module_path}")
  unset(fraction_module_path)
  if(GMP_FOUND)
    include("${CMAKE_CURRENT_LIST_DIR}/fractionBigTargets.cmake")
    set(fraction_big_FOUND TRUE)
  endif()
endif()

foreach(fraction_component IN LISTS fraction_FIND_COMPONENTS)
  if(fraction_FIND_REQUIRED_${fraction_component}
     AND NOT fraction_${fraction_component}_FOUND)
    set(fraction_FOUND FALSE)
    if(fraction_component STREQUAL "big")
      set(fraction_NOT_FOUND_MESSAGE
          "this fraction package was built without the component big")
    else()
      set(fraction_NOT_FOUND_MESSAGE
          "fraction has no component ${fraction_component}; its one is big")
    endif()
  endif()
endforeach()
