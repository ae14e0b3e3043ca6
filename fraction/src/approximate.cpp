// Fraction::approximate: the best rational approximation of a double.

#include "fraction/fraction.hpp"

namespace fraction {

Fraction Fraction::approximate(double /*x*/,
                               std::int32_t /*maxDenominator*/) noexcept {
  return {0, 0};
}

}  // namespace fraction
