// Compiled as C++17 by the package test FractionPackage.Cxx17, which expects
// the header's own message and no other error.

#include <fraction/fraction.hpp>
