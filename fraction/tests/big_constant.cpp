// A constant expression of BigFraction: one whose value is held inline,
// which must compile, or one whose value would need limbs, which must not.

#include <cstdint>
#include <limits>

#include "fraction/big.hpp"

namespace {

using fraction::BigFraction;
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();

#if FRACTION_CONSTANT_Inline
constexpr BigFraction kValue = BigFraction(kMax64) - 1;
#elif FRACTION_CONSTANT_Sum
constexpr BigFraction kValue = BigFraction(kMax64) + 1;
#elif FRACTION_CONSTANT_Denominator
constexpr BigFraction kValue(1, std::uint64_t{1} << 63U);
#elif FRACTION_CONSTANT_Negation
constexpr BigFraction kValue = -BigFraction(-kMax64 - 1);
#endif

}  // namespace

int main() { return kValue.sign() > 0 ? 0 : 1; }
