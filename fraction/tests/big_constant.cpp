// A constant expression of BigFraction: one whose value is held inline,
// which must compile, or one whose value would need limbs, which must not;
// and the literal, which must not compile where _fr64 would not either.

#include <cstdint>
#include <limits>

#include "fraction/big.hpp"

namespace {

using fraction::BigFraction;
using namespace fraction::literals;
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();

#if FRACTION_CONSTANT_Inline
constexpr BigFraction kValue = BigFraction(kMax64) - 1;
#elif FRACTION_CONSTANT_Sum
constexpr BigFraction kValue = BigFraction(kMax64) + 1;
#elif FRACTION_CONSTANT_Denominator
constexpr BigFraction kValue(1, std::uint64_t{1} << 63U);
#elif FRACTION_CONSTANT_Negation
constexpr BigFraction kValue = -BigFraction(-kMax64 - 1);
#elif FRACTION_CONSTANT_Literal
constexpr BigFraction kValue = "44/14"_frbig;
static_assert(kValue == BigFraction(22, 7), "in lowest terms");
static_assert("-2.5e-1"_frbig == BigFraction(-1, 4) && "0/0"_frbig.isNaN());
#elif FRACTION_CONSTANT_LiteralMalformed
constexpr BigFraction kValue = "1/"_frbig;
#elif FRACTION_CONSTANT_LiteralInLimbs
constexpr BigFraction kValue = "9223372036854775808"_frbig;
#elif FRACTION_CONSTANT_LiteralDenominatorInLimbs
constexpr BigFraction kValue = "-1/-9223372036854775808"_frbig;
#endif

}  // namespace

int main() { return kValue.sign() > 0 ? 0 : 1; }
