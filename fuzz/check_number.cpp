// The fuzzer's checks of the rest of a number type, for 32-bit parts: the
// roundings, round to digits, pow, the remainders and quotients, gcd and
// lcm, the reciprocal, the exact conversions and those in a direction, and
// approximate() of a fraction, each against the exact model.

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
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

// toDouble and toFloat in each direction: kDown the greatest value at most
// x, kUp the least at least x, toward zero the one nearer zero, and to
// nearest toDouble() itself, each compared with x exactly.
template <typename Float>
void checkDirection(Fraction x, Float down, Float up, Float towardZero) {
  if (!x.isFinite()) {
    const double kind = x.toDouble();
    expect(std::isnan(kind)
               ? std::isnan(down) && std::isnan(up) && std::isnan(towardZero)
               : down == kind && up == kind && towardZero == kind,
           "rounding an infinity or 0/0 in a direction", x);
    return;
  }
  constexpr Float kInfinity = std::numeric_limits<Float>::infinity();
  const int belowDown = modelCompareDouble(x, static_cast<double>(down));
  const int belowUp = modelCompareDouble(x, static_cast<double>(up));
  expect(belowDown >= 0 && belowUp <= 0, "a direction encloses the value", x);
  expect(modelCompareDouble(
             x, static_cast<double>(std::nextafter(down, kInfinity))) < 0 &&
             modelCompareDouble(
                 x, static_cast<double>(std::nextafter(up, -kInfinity))) > 0,
         "a direction's value is the nearest that way", x);
  expect(towardZero == (sign(x) < 0 ? up : down), "toward zero", x);
}

void checkDirections(Fraction x) {
  using fraction::Rounding;
  checkDirection<double>(x, x.toDouble(Rounding::kDown),
                         x.toDouble(Rounding::kUp),
                         x.toDouble(Rounding::kTowardZero));
  checkDirection<float>(x, x.toFloat(Rounding::kDown), x.toFloat(Rounding::kUp),
                        x.toFloat(Rounding::kTowardZero));
  const float nearest = x.toFloat();
  const float down = x.toFloat(Rounding::kDown);
  expect(std::isnan(nearest)
             ? x.isNaN()
             : nearest == down || nearest == x.toFloat(Rounding::kUp),
         "toFloat is one of its neighbours", x);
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
    checkDirections(x);
    for (const Fraction y : f) {
      expect(identical(x % y, modelRemainder(x, y, Quotient::kTruncated)),
             "operator%", x, y);
      expect(identical(mod(x, y), modelRemainder(x, y, Quotient::kFloored)),
             "mod", x, y);
      const fraction::DivMod<Fraction> both = divmod(x, y);
      expect(identical(floorDiv(x, y), modelFloorDiv(x, y)) &&
                 identical(both.quotient, modelFloorDiv(x, y)) &&
                 identical(both.remainder, mod(x, y)),
             "floorDiv and divmod", x, y);
      expect(identical(gcd(x, y), modelGcdOrLcm(x, y, Divisor::kGreatest)),
             "gcd", x, y);
      expect(identical(lcm(x, y), modelGcdOrLcm(x, y, Divisor::kLeastMultiple)),
             "lcm", x, y);
    }
  }
}

}  // namespace fraction_fuzz
