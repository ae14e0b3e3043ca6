# The package configuration read by find_package(fraction): the library has no
# dependencies beyond the C++ standard library, so this only loads its target.
include("${CMAKE_CURRENT_LIST_DIR}/fractionTargets.cmake")
