// The fuzzer's checks of the rest of a number type, for 32-bit parts: the
// roundings, round to digits, pow, the remainders, the reciprocal, the exact
// conversions and approximate() of a fraction, each against the exact model.

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "checks.hpp"
#include "model.hpp"

namespace fraction_fuzz {

namespace {

using fraction_testing::identical;

// floor, ceil, trunc and round of x against the exact quotient of its parts.
void checkRoundings(Fraction x) {
  if (x.denominator == 0) {
    expect(identical(floor(x), x) && identical(ceil(x), x) &&
               identical(trunc(x), x) && identical(round(x), x),
           "rounding an infinity or 0/0", x);
    return;
  }
  const int s = x.denominator < 0 ? -1 : 1;
  const Exact n = exact<Exact>(x.numerator) * s;
  const Exact d = exact<Exact>(x.denominator) * s;
  const Exact down = n / d - (n % d < 0 ? 1 : 0);
  const Exact up = n % d == 0 ? down : Exact(down + 1);
  const Exact one = 1;
  expect(identical(floor(x), modelRule<Fraction>(down, one)), "floor", x);
  expect(identical(ceil(x), modelRule<Fraction>(up, one)), "ceil", x);
  expect(identical(trunc(x), modelRule<Fraction>(Exact(n / d), one)), "trunc",
         x);
  expect(identical(round(x), modelRule<Fraction>(modelNearestEven(n, d), one)),
         "round", x);
}

}  // namespace

void checkNumber(const std::array<Fraction, 3>& f, std::uint32_t choice) {
  // Digits, exponents and bounds in ranges the model holds exactly in 128
  // bits.
  const int digits = static_cast<int>(choice % 25) - 12;
  const int k = static_cast<int>((choice >> 5U) % 81) - 40;
  const int bound = static_cast<int>((choice >> 12U) % 16) + 1;
  for (const Fraction x : f) {
    checkRoundings(x);
    expect(identical(round(x, digits), modelRoundDigits(x, digits)),
           "round to digits", x, Fraction(digits, 1));
    expect(identical(pow(x, k), modelPow(x, k)), "pow", x, Fraction(k, 1));
    expect(identical(x.reciprocal(), modelDivide(Fraction(1, 1), x)),
           "reciprocal", x);
    const std::optional<std::int64_t> integer = x.toInteger();
    expect(integer.has_value() == modelWhole(x) &&
               (!integer || exact<Exact>(*integer) * x.denominator ==
                                exact<Exact>(x.numerator)),
           "toInteger", x);
    for (const double y : {x.toDouble(), std::nextafter(x.toDouble(), 0.0)}) {
      const std::optional<Fraction> actual = Fraction::fromDouble(y);
      const std::optional<Fraction> expected = modelFromDouble(y);
      expect(actual.has_value() == expected.has_value() &&
                 (!actual || identical(*actual, *expected)),
             "fromDouble", x);
      for (const Fraction z : f) {
        expect(z.compare(y) == modelCompareDouble(z, y), "compare with double",
               z, x);
      }
    }
    expect(identical(Fraction::approximate(x, bound),
                     x.isFinite() ? modelApproximate(x, bound) : canonical(x)),
           "approximate of a fraction", x, Fraction(bound, 1));
    for (const Fraction y : f) {
      expect(identical(x % y, modelRemainder(x, y, Quotient::kTruncated)),
             "operator%", x, y);
      expect(identical(mod(x, y), modelRemainder(x, y, Quotient::kFloored)),
             "mod", x, y);
    }
  }
}

}  // namespace fraction_fuzz
