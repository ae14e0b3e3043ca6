// The consumer's own library, which uses Fraction in its interface, as a
// library that vendors this one would.

#pragma once

#include <fraction/fraction.hpp>

namespace consumer {

// Returns 1/2 + 1/3.
fraction::Fraction halfPlusThird();

}  // namespace consumer
