// Tests of the rest of a number type for both widths: rounding to an integer
// and to decimal digits, integer powers, the remainders, the reciprocal, the
// exact conversions to an integer and from and against a double, the
// approximation of a fraction, and std::numeric_limits. Tables of chosen
// cases first, then every function held against GMP's exact rationals over a
// grid of edge values and seeded random fractions of each width.

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <span>
#include <vector>

#include "fraction/fraction.hpp"
#include "fraction_testing.hpp"
#include "gmp_testing.hpp"

namespace {

using fraction::BasicFraction;
using fraction::Fraction;
using fraction::Fraction64;
using fraction_testing::canonical;
using fraction_testing::edgeGrid;
using fraction_testing::edgeGridAndRandom;
using fraction_testing::edgeValuesOf;
using fraction_testing::exactValue;
using fraction_testing::fitsPart;
using fraction_testing::floorOf;
using fraction_testing::fromExact;
using fraction_testing::identical;
using fraction_testing::kMax;
using fraction_testing::kMax64;
using fraction_testing::kMin;
using fraction_testing::kMin64;
using fraction_testing::pairOf;
using fraction_testing::powerOfTen;
using fraction_testing::RandomFractions;
using fraction_testing::toExact;

// These constants serve as inputs to fromDouble and compare, and kInfinity also gives
// std::nextafter its direction. kNaN does not equal itself, so a result that may be NaN is tested
// with std::isnan or through the 0/0 pair, not with ==.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---------------------------------------------------------------------------
// Tables of chosen cases
// ---------------------------------------------------------------------------

template <typename Int>
struct WholeCase {
  BasicFraction<Int> f;
  // Expected results are pairs, not values, because the form matters: 2^31 must come back as
  // MIN/-1. A bare integer n in a row converts to n/1.
  BasicFraction<Int> floor;
  BasicFraction<Int> ceil;
  BasicFraction<Int> trunc;
  BasicFraction<Int> round;
  const char* why;
};

// The element type is named at each call, since Int cannot be deduced through the conversion from
// an array to a span. The rounding functions are called unqualified, so argument-dependent lookup
// finds the fraction versions.
template <typename Int>
void expectWhole(std::span<const WholeCase<Int>> cases) {
  for (const auto& c : cases) {
    // The trace adds the row's reason to a failure inside this iteration. The checks are EXPECT,
    // so one wrong row does not hide the ones after it.
    SCOPED_TRACE(c.why);
    EXPECT_PRED2(identical, floor(c.f), c.floor);
    EXPECT_PRED2(identical, ceil(c.f), c.ceil);
    EXPECT_PRED2(identical, trunc(c.f), c.trunc);
    EXPECT_PRED2(identical, round(c.f), c.round);
  }
}

TEST(FractionRound, ToAnIntegerOfFraction) {
  // The MIN/3 row shows the four directions at once. 2147483648 / 3 is 715827882 with remainder 2,
  // so the value is about -715827882.67: floor and round give -715827883, ceil and trunc give
  // -715827882. A row with denominator 0 expects its parts back as they were, not reduced to 1/0
  // or -1/0.
  const WholeCase<std::int32_t> cases[] = {
      {{7, 2}, 3, 4, 3, 4, "7/2: a tie goes to the even 4"},
      {{5, 2}, 2, 3, 2, 2, "5/2: a tie goes to the even 2, not away from 0"},
      {{-5, 2}, -3, -2, -2, -2, "-5/2: floor and trunc part for negatives"},
      {{5, -2}, -3, -2, -2, -2, "5/-2: the sign in the denominator"},
      {{-7, -2}, 3, 4, 3, 4, "-7/-2: both signs negative is positive"},
      {{-1, 2}, -1, 0, 0, 0, "-1/2: ceil and round give 0/1, never -0"},
      {{1, 3}, 0, 1, 0, 0, "1/3: below a half rounds down"},
      {{2, 3}, 0, 1, 0, 1, "2/3: above a half rounds up"},
      {{10, 5}, 2, 2, 2, 2, "10/5: a whole number, not in lowest terms"},
      {{0, -5}, 0, 0, 0, 0, "0/-5: zero comes back as 0/1"},
      {{kMin, 1}, kMin, kMin, kMin, kMin, "MIN/1 itself"},
      {{kMin, -1},
       {kMin, -1},
       {kMin, -1},
       {kMin, -1},
       {kMin, -1},
       "2^31 is MIN/-1, the flipped pair"},
      {{kMin, 3},
       -715827883,
       -715827882,
       -715827882,
       -715827883,
       "MIN/3: the magnitude of MIN in the division"},
      {{kMin, kMin}, 1, 1, 1, 1, "MIN/MIN is 1"},
      {{kMax, 2},
       1073741823,
       1073741824,
       1073741823,
       1073741824,
       "MAX/2: a tie next to the top, to the even 2^30"},
      {{kMin, -3},
       715827882,
       715827883,
       715827882,
       715827883,
       "MIN/-3: a positive value from two negative parts"},
      {{kMax, kMin}, -1, 0, 0, -1, "MAX/MIN: just above -1"},
      {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, "1/0 comes back unchanged"},
      {{-7, 0}, {-7, 0}, {-7, 0}, {-7, 0}, {-7, 0}, "-7/0 keeps its parts"},
      {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, "0/0 comes back unchanged"},
  };
  expectWhole<std::int32_t>(cases);
}

TEST(FractionRound, ToAnIntegerOfFraction64) {
  // The expected values use C++ integer division, which truncates. 2^63 leaves remainder 2 when
  // divided by 3, so kMin64 / 3 is already the ceiling, and one less is both the floor and the
  // nearest integer. kMax64 / 2 is 2^62 - 1, which is odd, so the tie goes up to 2^62.
  const WholeCase<std::int64_t> cases[] = {
      {{-5, 2}, -3, -2, -2, -2, "-5/2 in 64-bit parts"},
      {{kMin64, -1},
       {kMin64, -1},
       {kMin64, -1},
       {kMin64, -1},
       {kMin64, -1},
       "2^63 is MIN/-1"},
      {{kMax64, 2},
       kMax64 / 2,
       kMax64 / 2 + 1,
       kMax64 / 2,
       kMax64 / 2 + 1,
       "MAX/2 of 64 bits: a tie to the even 2^62"},
      {{kMin64, 3},
       kMin64 / 3 - 1,
       kMin64 / 3,
       kMin64 / 3,
       kMin64 / 3 - 1,
       "MIN/3 of 64 bits"},
      {{kMax64, kMax64 - 1}, 1, 2, 1, 1, "a value just above 1"},
      {{3, 0}, {3, 0}, {3, 0}, {3, 0}, {3, 0}, "3/0 unchanged"},
  };
  expectWhole<std::int64_t>(cases);
}

// The round function stays out of the loop because the two types disagree on ties: -0.5 rounds to
// 0 as a fraction but to -1 with std::round.
TEST(FractionRound, AgreesWithDoubleInGenericCode) {
  // Generic code names the standard functions and lets argument-dependent
  // lookup find the fraction's; only ties of round differ.
  const auto floorOf = [](auto x) {
    using std::floor;
    // For a double the using-declaration supplies std::floor, and for a Fraction the argument's
    // namespace supplies the overload. Writing std::floor(x) here would shut the fraction out.
    return floor(x);
  };
  // Each value must have a form in 32-bit parts, because the optional is dereferenced unchecked
  // below. 1e9 + 0.5 is the tightest: 2000000001/2, just under the limit of 2147483647.
  for (const double x : {-2.75, -0.5, 0.25, 3.0, 1e9 + 0.5}) {
    const Fraction f = *Fraction::fromDouble(x);
    SCOPED_TRACE(x);
    EXPECT_EQ(floorOf(f).toDouble(), floorOf(x));
    // For -0.5, std::ceil returns -0.0 while the fraction gives 0/1. EXPECT_EQ compares with ==,
    // under which the two zeros are equal.
    EXPECT_EQ(ceil(f).toDouble(), std::ceil(x));
    EXPECT_EQ(trunc(f).toDouble(), std::trunc(x));
  }
  EXPECT_EQ(round(Fraction(5, 2)).toDouble(), 2.0);
  EXPECT_EQ(std::round(2.5), 3.0);
}

template <typename Int>
struct DigitsCase {
  BasicFraction<Int> f;
  // A positive count keeps that many decimal places, and a negative one rounds to a power of ten:
  // with -2, 1234 becomes 12.34 hundreds, then 12, then 1200.
  int digits;
  BasicFraction<Int> want;
  const char* why;
};

TEST(FractionRound, ToDigits) {
  // A result is the nearest multiple of 10^-digits in lowest terms, or 0/0 if that has no form.
  // 25/100 to one digit is 2.5 tenths, a tie that goes to 2/10, or 1/5. At ten digits 1/3 becomes
  // 3333333333/10^10, which cannot be reduced and does not fit. 2^31 times 10^-31 needs no
  // rounding in the other direction either: 10^31 / 2^31 is the integer 5^31, so 1/MIN is returned
  // as it is.
  const DigitsCase<std::int32_t> cases[] = {
      {{1, 3}, 2, {33, 100}, "1/3 to two digits"},
      {{25, 100}, 1, {1, 5}, "0.25: a tie to the even 0.2, in lowest terms"},
      {{35, 100}, 1, {2, 5}, "0.35: a tie to the even 0.4"},
      {{-25, 100}, 1, {-1, 5}, "-0.25: ties to even keep the sign"},
      {{1, -3}, 2, {-33, 100}, "a sign in the denominator moves up"},
      {{1234, 1}, -2, {1200, 1}, "to hundreds"},
      {{1250, 1}, -2, {1200, 1}, "1250 to hundreds: a tie to even"},
      {{1350, 1}, -2, {1400, 1}, "1350 to hundreds: a tie to even, up"},
      {{-1250, 1}, -2, {-1200, 1}, "-1250 to hundreds"},
      {{499, 1}, -3, {0, 1}, "below half a thousand is 0/1"},
      {{1, 2}, INT_MAX, {1, 2}, "any digits: f itself when it is a multiple"},
      {{1, 3}, INT_MAX, {0, 0}, "1/3 to INT_MAX digits has no form"},
      {{1, 3}, INT_MIN, {0, 1}, "INT_MIN digits: the multiple is 0"},
      {{kMin, 1}, -9, {kMin + 147483648, 1}, "MIN to 10^9: -2000000000"},
      {{kMin, -1}, -1, {0, 0}, "2^31 to tens: 2147483650 has no form"},
      {{kMin, -1}, 0, {kMin, -1}, "2^31 to units is the flipped pair"},
      {{kMax, 1}, -10, {0, 1}, "MAX to 10^10 is 0"},
      {{1, kMin}, 9, {0, 1}, "-2^-31 to 9 digits rounds to 0"},
      {{1, kMin}, 31, {1, kMin}, "-2^-31 is a multiple of 10^-31"},
      {{-1, kMin}, 40, {-1, kMin}, "past 38 digits: the flipped pair kept"},
      {{1, 3}, 9, {333333333, 1000000000}, "nine digits of 1/3 fit"},
      {{1, 3}, 10, {0, 0}, "ten digits of 1/3 do not"},
      {{2, 3}, 1, {7, 10}, "2/3 to one digit rounds up"},
      {{7, 0}, 3, {7, 0}, "7/0 comes back unchanged"},
      {{0, 0}, -3, {0, 0}, "0/0 comes back unchanged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_PRED2(identical, round(c.f, c.digits), c.want);
  }
  // The 64-bit limits lie between 10^18 and 10^19. MAX is about 0.92 of 10^19, so it rounds to one
  // whole step of 10^19, which is above 2^63. MIN to 10^18 is about -9.22 steps and rounds to -9 *
  // 10^18, which fits.
  const DigitsCase<std::int64_t> wide[] = {
      {{1, 3},
       18,
       {333333333333333333, 1000000000000000000},
       "eighteen digits of 1/3 fit 64-bit parts"},
      {{1, 3}, 19, {0, 0}, "nineteen do not"},
      {{kMin64, 1}, -18, {-9000000000000000000, 1}, "MIN to 10^18"},
      {{kMax64, 1}, -19, {0, 0}, "MAX to 10^19 is 10^19, which has no form"},
      {{kMin64, -1}, -1, {0, 0}, "2^63 to tens has no form"},
      {{1, kMin64}, 63, {1, kMin64}, "-2^-63 is a multiple of 10^-63"},
      {{kMax64, kMax64 - 1}, 38, {0, 0}, "38 digits: the longest division"},
  };
  for (const auto& c : wide) {
    SCOPED_TRACE(c.why);
    EXPECT_PRED2(identical, round(c.f, c.digits), c.want);
  }
}

template <typename Int>
struct PowerCase {
  BasicFraction<Int> f;
  // The exponent is a plain int in both widths, so INT_MIN is a valid input even though its
  // negation does not fit an int.
  int k;
  BasicFraction<Int> want;
  const char* why;
};

TEST(FractionPow, ChosenCases) {
  // Each part is raised on its own, so signs stay with the parts: (2/-3)^3 is 8/-27, not -8/27.
  // The pair is flipped only when it does not fit as it stands, as with 2^31 over 1. The limit for
  // squares is exact: 46340^2 is 2147395600, while 46341^2 is 2147488281, past 2^31. A finite
  // result that does not fit is 0/0, but an infinite one keeps its kind and falls back to 1/0 or
  // -1/0.
  const PowerCase<std::int32_t> cases[] = {
      {{2, 3}, 2, {4, 9}, "a square"},
      {{2, -3}, 3, {8, -27}, "an odd power keeps the denominator's sign"},
      {{-2, -3}, 2, {4, 9}, "an even power makes both signs positive"},
      {{4, 6}, 2, {4, 9}, "reduced before the power"},
      {{2, 3}, -2, {9, 4}, "a negative power inverts"},
      {{-2, 3}, -3, {27, -8}, "inverted, the signs move with the parts"},
      {{7, 5}, 0, {1, 1}, "f^0 is 1/1"},
      {{0, 0}, 0, {1, 1}, "0/0 to the 0 is 1/1, as pow(NaN, 0)"},
      {{-3, 0}, 0, {1, 1}, "an infinity to the 0 is 1/1"},
      {{0, 0}, 3, {0, 0}, "0/0 to any other power is 0/0"},
      {{0, 5}, 3, {0, 1}, "zero to a positive power is 0/1"},
      {{0, 5}, -2, {25, 0}, "zero to a negative power: 25/0, by the rule"},
      {{0, -5}, -1, {1, 0}, "0/-5 to -1: +infinity whatever the signs"},
      {{0, 2}, INT_MIN, {1, 0}, "a power of 2 past the range: 1/0"},
      {{-1, 0}, 3, {-1, 0}, "-infinity cubed"},
      {{-1, 0}, 2, {1, 0}, "-infinity squared"},
      {{-3, 0}, 2, {9, 0}, "an infinity's numerator by the formula"},
      {{5, 0}, -2, {0, 1}, "an infinity to a negative power is zero"},
      {{-5, 0}, -3, {0, -1}, "with the formula's sign in the denominator"},
      {{2, 1}, 30, {1073741824, 1}, "2^30 fits"},
      {{2, 1}, 31, {kMin, -1}, "2^31: the flipped pair"},
      {{-2, 1}, 31, {kMin, 1}, "-2^31 is MIN/1"},
      {{2, 1}, 32, {0, 0}, "2^32 does not fit"},
      {{2, 1}, -31, {-1, kMin}, "2^-31 is the flipped pair -1/MIN"},
      {{1, -2}, 31, {1, kMin}, "(1/-2)^31 is 1/MIN"},
      {{46340, 1}, 2, {2147395600, 1}, "the largest square below 2^31"},
      {{46341, 1}, 2, {0, 0}, "the square of 46341 passes 2^31"},
      {{1, 1}, INT_MAX, {1, 1}, "1 to any power"},
      {{-1, 1}, INT_MAX, {-1, 1}, "-1 to an odd power"},
      {{-1, 1}, INT_MIN, {1, 1}, "-1 to the even INT_MIN"},
      {{3, 2}, INT_MAX, {0, 0}, "a huge power stops early at 0/0"},
      {{kMin, 1}, 1, {kMin, 1}, "MIN to the 1"},
      {{kMin, -1}, 1, {kMin, -1}, "-MIN to the 1 keeps the flipped pair"},
      {{kMin, 1}, -1, {1, kMin}, "MIN to -1"},
      {{kMin, kMin}, 5, {-1, -1}, "MIN/MIN to an odd power: -1/-1, signs kept"},
      {{kMin, kMin}, 2, {1, 1}, "MIN/MIN to an even power: 1/1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_PRED2(identical, pow(c.f, c.k), c.want);
  }
  // The same limits at 64 bits: 3037000499 is the largest integer whose square stays below 2^63.
  // In (10/3)^k it is the numerator that runs out first, between 10^18 and 10^19, while 3^18 is
  // only 387420489.
  const PowerCase<std::int64_t> wide[] = {
      {{2, 1}, 63, {kMin64, -1}, "2^63: the flipped pair of 64 bits"},
      {{2, 1}, 64, {0, 0}, "2^64 does not fit"},
      {{3037000499, 1}, 2, {9223372030926249001, 1}, "the largest square"},
      {{3037000500, 1}, 2, {0, 0}, "the next square passes 2^63"},
      {{-3, 0}, 3, {-27, 0}, "an infinity's numerator by the formula"},
      {{10, 3}, 19, {0, 0}, "10^19 passes 2^63"},
      {{10, 3}, 18, {1000000000000000000, 387420489}, "10^18 over 3^18"},
  };
  for (const auto& c : wide) {
    SCOPED_TRACE(c.why);
    EXPECT_PRED2(identical, pow(c.f, c.k), c.want);
  }
}

template <typename Int>
struct RemainderCase {
  BasicFraction<Int> a;
  BasicFraction<Int> b;
  // The truncated result belongs to operator%, the floored one to mod. For -7/2 and 2/3 the
  // quotient is -21/4, or -5.25. Truncated to -5 it leaves -7/2 + 10/3 = -1/6, and floored to -6
  // it leaves -7/2 + 4 = 1/2.
  BasicFraction<Int> truncated;
  BasicFraction<Int> floored;
  const char* why;
};

template <typename Int>
void expectRemainders(std::span<const RemainderCase<Int>> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_PRED2(identical, c.a % c.b, c.truncated);
    EXPECT_PRED2(identical, mod(c.a, c.b), c.floored);
    // The row is const and %= writes to its left operand, so the compound form runs on a copy. It
    // must give the same pair as operator%.
    auto a = c.a;
    a %= c.b;
    EXPECT_PRED2(identical, a, c.truncated);
  }
}

TEST(FractionRemainder, ChosenCases) {
  // The operators differ for an infinite divisor: % returns the dividend in lowest terms, while
  // mod gives 0/0. MAX/2 and MAX/3 have the quotient 3/2, so one divisor is taken away and MAX/6
  // is left. With the divisor negated the floored quotient is -2, which leaves MAX/2 - 2 * MAX/3 =
  // -MAX/6. MAX leaves remainder 1 when divided by 3, so 1/3 % 1/MAX is 1/(3 * MAX), whose
  // denominator is too large.
  const RemainderCase<std::int32_t> cases[] = {
      {{7, 2}, {2, 3}, {1, 6}, {1, 6}, "7/2 and 2/3"},
      {{-7, 2}, {2, 3}, {-1, 6}, {1, 2}, "the dividend's sign, the divisor's"},
      {{7, 2}, {-2, 3}, {1, 6}, {-1, 2}, "a negative divisor"},
      {{-7, 2}, {-2, 3}, {-1, 6}, {-1, 6}, "both negative"},
      {{7, -2}, {2, -3}, {-1, 6}, {-1, 6}, "signs in the denominators"},
      {{6, 4}, {1, 2}, {0, 1}, {0, 1}, "an exact multiple gives 0/1"},
      {{-3, 2}, {1, 2}, {0, 1}, {0, 1}, "no -0, and no step for floored"},
      {{1, 3}, {1, 2}, {1, 3}, {1, 3}, "a dividend below the divisor"},
      {{-1, 3}, {1, 2}, {-1, 3}, {1, 6}, "floored adds the divisor"},
      {{kMin, 1}, {3, 1}, {-2, 1}, {1, 1}, "MIN % 3"},
      {{kMin, 1}, {-1, 1}, {0, 1}, {0, 1}, "MIN % -1, undefined for ints"},
      {{kMin, -1}, {kMax, 1}, {1, 1}, {1, 1}, "2^31 % MAX"},
      {{kMin, -1}, {-3, 1}, {2, 1}, {-1, 1}, "2^31 % -3"},
      {{kMin, 1}, {kMin, -1}, {0, 1}, {0, 1}, "-2^31 % 2^31: the flipped pair"},
      {{1, kMax}, {1, kMax - 1}, {1, kMax}, {1, kMax}, "a wide cross product"},
      {{kMax, 2}, {kMax, 3}, {kMax, 6}, {kMax, 6}, "reduced from 6 * MAX^2"},
      {{kMax, 2}, {-kMax, 3}, {kMax, 6}, {-kMax, 6}, "floored, from 6 * MAX^2"},
      {{1, 3}, {1, kMax}, {0, 0}, {0, 0}, "1/(3 * MAX) has no form"},
      {{-1, kMin},
       {1, 1},
       {-1, kMin},
       {-1, kMin},
       "2^-31 % 1 keeps the flipped pair"},
      {{1, 2}, {0, 5}, {0, 0}, {0, 0}, "a zero divisor gives 0/0"},
      {{1, 0}, {1, 2}, {0, 0}, {0, 0}, "infinity % y is 0/0"},
      {{3, 6}, {1, 0}, {1, 2}, {0, 0}, "x % infinity is x, in lowest terms"},
      {{-3, 6}, {-1, 0}, {-1, 2}, {0, 0}, "x % -infinity is x"},
      {{0, 0}, {1, 2}, {0, 0}, {0, 0}, "0/0 % y"},
      {{1, 2}, {0, 0}, {0, 0}, {0, 0}, "x % 0/0"},
  };
  expectRemainders<std::int32_t>(cases);
  // In the row of MIN/3 and MAX/2 the quotient lies between -1 and 0. Truncation therefore leaves
  // the dividend alone, while the floored form adds the divisor once: (3 * (2^63 - 1) - 2^64) / 6
  // = (2^63 - 3) / 6. The intermediate numerators pass 64 bits although the result fits.
  const RemainderCase<std::int64_t> wide[] = {
      {{-7, 2}, {2, 3}, {-1, 6}, {1, 2}, "-7/2 and 2/3 in 64-bit parts"},
      {{kMin64, 1}, {3, 1}, {-2, 1}, {1, 1}, "MIN % 3 of 64 bits"},
      {{kMin64, -1}, {kMax64, 1}, {1, 1}, {1, 1}, "2^63 % MAX"},
      {{kMax64, 2},
       {kMax64, 3},
       {kMax64, 6},
       {kMax64, 6},
       "cross products past 64 bits, reduced through 128-bit gcds"},
      {{kMin64, 3},
       {kMax64, 2},
       {kMin64, 3},
       {9223372036854775805, 6},
       "floored: MAX/2 - 2^63/3 from 128-bit parts"},
      {{1, 3}, {1, kMax64}, {0, 0}, {0, 0}, "no form in 64-bit parts"},
  };
  expectRemainders<std::int64_t>(wide);
}

TEST(FractionReciprocal, ChosenCases) {
  struct Case {
    Fraction f;
    Fraction want;
    const char* why;
  };
  // The parts are swapped and reduced, keeping their signs. Zero is the exception: 0/-5 would give
  // -5/0, a negative infinity, so 1/0 is expected instead.
  const Case cases[] = {
      {{2, 4}, {2, 1}, "the division rule reduces"},
      {{2, -3}, {-3, 2}, "the signs swap places with the parts"},
      {{0, 5}, {5, 0}, "zero: +infinity, by the formula's numerator"},
      {{0, -5}, {1, 0}, "0/-5: +infinity, never -infinity"},
      {{3, 0}, {0, 1}, "an infinity gives zero"},
      {{-3, 0}, {0, -1}, "with the formula's sign"},
      {{0, 0}, {0, 0}, "0/0 gives 0/0"},
      {{kMin, 1}, {1, kMin}, "MIN/1"},
      {{1, kMin}, {kMin, 1}, "1/MIN"},
      {{-1, kMin}, {kMin, -1}, "2^-31 gives 2^31, flipped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_PRED2(identical, c.f.reciprocal(), c.want);
    // The kind agrees with 1.0 / toDouble().
    const double inverse = 1.0 / c.f.toDouble();
    // NaN is not equal to itself, so that case needs its own test below. The == also accepts 0.0
    // for the -0.0 that 1.0 / -infinity gives. Exact equality holds even for 2/-3, whose double is
    // inexact: its inverse rounds back to -1.5.
    const double got = c.f.reciprocal().toDouble();
    EXPECT_TRUE(got == inverse || (std::isnan(got) && std::isnan(inverse)));
  }
  EXPECT_PRED2(identical, Fraction64(-1, kMin64).reciprocal(),
               Fraction64(kMin64, -1));
}

TEST(FractionToInteger, ChosenCases) {
  struct Case {
    Fraction f;
    // The result is 64 bits wide for both fraction types. The 32-bit 2^31 therefore has an
    // integer, while the 64-bit 2^63 has none.
    std::optional<std::int64_t> want;
    const char* why;
  };
  const Case cases[] = {
      {{10, 5}, 2, "a whole number not in lowest terms"},
      {{-10, 5}, -2, "a negative one"},
      {{10, -5}, -2, "a sign in the denominator"},
      {{0, -3}, 0, "zero"},
      {{kMin, -1}, 2147483648, "2^31, beyond int32"},
      {{kMin, 1}, kMin, "MIN"},
      {{1, 2}, std::nullopt, "not whole"},
      {{1, 0}, std::nullopt, "an infinity"},
      {{0, 0}, std::nullopt, "0/0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.f.toInteger(), c.want);
  }
  // 2^63 is one above the largest int64, so the flipped pair of 64 bits is whole and still gives
  // nullopt. The negative end fits, as the next line shows.
  EXPECT_EQ(Fraction64(kMin64, -1).toInteger(), std::nullopt);
  EXPECT_EQ(Fraction64(kMin64, 1).toInteger(), kMin64);
  EXPECT_EQ(Fraction64(kMin64, kMin64).toInteger(), 1);
  EXPECT_EQ(Fraction64(kMax64, -1).toInteger(), -kMax64);
}

template <typename Int>
struct DoubleCase {
  double x;
  // Empty means that no pair holds the double exactly. NaN is not such a case: it gives an
  // optional that holds 0/0.
  std::optional<BasicFraction<Int>> want;
  const char* why;
};

template <typename Int>
void expectFromDouble(std::span<const DoubleCase<Int>> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const auto got = BasicFraction<Int>::fromDouble(c.x);
    // A mismatch leaves the function here, skipping the remaining rows. Past this line c.want has
    // a value whenever got does, so both can be dereferenced.
    ASSERT_EQ(got.has_value(), c.want.has_value());
    if (got) {
      EXPECT_PRED2(identical, *got, *c.want);
    }
  }
}

TEST(FractionFromDouble, ChosenCases) {
  // The lower limit is 2^-31. As 1 over 2^31 the denominator is one too large, but -1/MIN has the
  // same value and fits. 2^-32 has no such way out, and 3 * 2^-31 shows that the flip is not tied
  // to a numerator of 1.
  const DoubleCase<std::int32_t> cases[] = {
      {0.5, Fraction(1, 2), "a half"},
      {3.0, Fraction(3, 1), "a whole number"},
      {-0.75, Fraction(-3, 4), "negative"},
      {-0.0, Fraction(0, 1), "-0.0 is 0/1"},
      {2147483648.0, Fraction(kMin, -1), "2^31: the flipped pair"},
      {-2147483648.0, Fraction(kMin, 1), "-2^31 is MIN/1"},
      {2147483647.0, Fraction(kMax, 1), "MAX"},
      {std::ldexp(1.0, -31), Fraction(-1, kMin), "2^-31: the flipped pair"},
      {-std::ldexp(1.0, -31), Fraction(1, kMin), "-2^-31"},
      {std::ldexp(3.0, -31), Fraction(-3, kMin), "3 * 2^-31"},
      {std::ldexp(1.0, -32), std::nullopt, "2^-32: no denominator holds it"},
      {4294967296.0, std::nullopt, "2^32 has no form"},
      {2147483649.0, std::nullopt, "2^31 + 1 has no form"},
      {0.1, std::nullopt, "0.1 needs a denominator of 2^55"},
      {1e10, std::nullopt, "1e10 passes 2^31"},
      {std::ldexp(1.0, -40), std::nullopt, "2^-40"},
      {std::numeric_limits<double>::denorm_min(), std::nullopt, "denormal"},
      {std::numeric_limits<double>::max(), std::nullopt, "the largest"},
      {kInfinity, Fraction(1, 0), "+infinity"},
      {-kInfinity, Fraction(-1, 0), "-infinity"},
      {kNaN, Fraction(0, 0), "NaN"},
  };
  expectFromDouble<std::int32_t>(cases);
  // The double 0.1 is 3602879701896397 / 2^55. That denominator fits 64-bit parts but not 32-bit
  // ones, so the two tables expect different answers for the same input.
  const DoubleCase<std::int64_t> wide[] = {
      {0.1, Fraction64(3602879701896397, 36028797018963968), "0.1 exactly"},
      {9223372036854775808.0, Fraction64(kMin64, -1), "2^63, flipped"},
      {std::ldexp(1.0, -63), Fraction64(-1, kMin64), "2^-63, flipped"},
      {std::ldexp(1.0, -64), std::nullopt, "2^-64"},
      {std::ldexp(1.0, 64), std::nullopt, "2^64"},
      {1e-300, std::nullopt, "tiny"},
  };
  expectFromDouble<std::int64_t>(wide);
}

TEST(FractionCompareDouble, ChosenCases) {
  struct Case {
    Fraction64 f;
    double x;
    int want;
    const char* why;
  };
  // The order runs from NaN, or 0/0, through -infinity and the finite values to +infinity, and NaN
  // equals itself here. Several rows would fail if the fraction were first converted to a double:
  // MAX of 64 bits rounds to 2^63 and would look equal to it, and 1/3 would equal the double it is
  // compared with.
  const Case cases[] = {
      {{1, 2}, 0.5, 0, "equal"},
      {{2, -4}, -0.5, 0, "equal, with a sign in the denominator"},
      {{1, 3}, 1.0 / 3, 1, "1/3 is above its double"},
      {{1, 10}, 0.1, -1, "1/10 is below 0.1's double"},
      {{0, 5}, -0.0, 0, "zero equals -0.0"},
      {{-1, 5}, 0.0, -1, "a negative value below +0.0"},
      {{kMax64, 1}, 9223372036854775808.0, -1, "MAX below 2^63, unrounded"},
      {{kMin64, -1}, 9223372036854775808.0, 0, "2^63 equals 2^63"},
      {{kMin64, 1}, -9223372036854775808.0, 0, "MIN equals -2^63"},
      {{1, kMin64}, -std::ldexp(1.0, -63), 0, "-2^-63 exactly"},
      {{1, kMax64}, std::ldexp(1.0, -63), 1, "1/MAX just above 2^-63"},
      {{1, 1}, std::numeric_limits<double>::denorm_min(), 1, "a denormal"},
      {{kMax64, 1}, std::numeric_limits<double>::max(), -1, "DBL_MAX"},
      {{kMax64, 1}, kInfinity, -1, "below +infinity"},
      {{kMin64, 1}, -kInfinity, 1, "above -infinity"},
      {{5, 0}, kInfinity, 0, "+infinity equals +infinity"},
      {{-5, 0}, kInfinity, -1, "-infinity below +infinity"},
      {{1, 0}, 1e308, 1, "+infinity above every finite double"},
      {{0, 0}, kNaN, 0, "0/0 stands with NaN"},
      {{0, 0}, 0.0, -1, "0/0 below every double but NaN"},
      {{-1, 0}, kNaN, 1, "-infinity above NaN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.f.compare(c.x), c.want);
    // The float call is checked against the double call and not against c.want, because narrowing
    // changes the value: 0.1 as a float is a different number from 0.1 as a double. Both sides see
    // the same narrowed value.
    EXPECT_EQ(c.f.compare(static_cast<float>(c.x)),
              c.f.compare(static_cast<double>(static_cast<float>(c.x))));
  }
  // An integer argument keeps the exact integer comparison: 2^53 + 1 would
  // round to 2^53 as a double.
  constexpr std::int64_t kBeyond = (std::int64_t{1} << 53) + 1;
  EXPECT_EQ(Fraction64(kBeyond - 1, 1).compare(kBeyond), -1);
}

TEST(FractionApproximateFraction, ChosenCases) {
  struct Case {
    Fraction f;
    // The bound is the largest denominator allowed. It does not limit the numerator, and below 1
    // no denominator is left, so the result is 0/0.
    std::int32_t bound;
    Fraction want;
    const char* why;
  };
  // The nearest value wins, then the smaller denominator, then the even one of two whole numbers.
  // 3/4 with bound 2 is a quarter away from both 1/2 and 1, so it gives 1/1. MAX/3 with bound 2 is
  // 715827882 and a third: the whole number is 1/3 away and the half above it only 1/6, so
  // 1431655765/2 wins.
  const Case cases[] = {
      {{314159, 100000}, 1000, {355, 113}, "pi's famous convergent"},
      {{3, 2}, 1, {2, 1}, "a tie between 1 and 2 goes to the even 2"},
      {{5, 2}, 1, {2, 1}, "a tie between 2 and 3 goes to 2"},
      {{-3, 2}, 1, {-2, 1}, "ties to even for negatives too"},
      {{3, 4}, 2, {1, 1}, "1/2 and 1 equally near: the smaller denominator"},
      {{1, 3}, 2, {1, 2}, "1/3 with bound 2: 1/2 is nearer than 0"},
      {{1, 5}, 2, {0, 1}, "below a quarter: 0/1"},
      {{1, 2}, 1, {0, 1}, "a tie between 0 and 1: 0, the even"},
      {{-1, 5}, 2, {0, 1}, "a negative value rounding to 0 gives 0/1"},
      {{6, -4}, 2, {-3, 2}, "within the bound: lowest terms, positive below"},
      {{kMin, -1}, kMax, {kMin, -1}, "2^31 comes back as the flipped pair"},
      {{-1, kMin}, kMax, {1, kMax}, "2^-31 with bound MAX is 1/MAX"},
      {{-1, kMin}, 4, {0, 1}, "2^-31 with a small bound is 0"},
      {{kMax, kMax - 1}, 1000, {1, 1}, "just above 1"},
      {{kMax, 2}, 1, {1073741824, 1}, "MAX/2 to the even whole number"},
      {{kMax, 3}, 2, {1431655765, 2}, "near the top: a half-integer"},
      {{2, 0}, 5, {1, 0}, "n/0 gives its kind"},
      {{-2, 0}, 5, {-1, 0}, "-n/0 gives -1/0"},
      {{0, 0}, 5, {0, 0}, "0/0 gives 0/0"},
      {{1, 3}, 0, {0, 0}, "a bound below 1 gives 0/0"},
      {{1, 0}, -1, {0, 0}, "even for infinities"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_PRED2(identical, Fraction::approximate(c.f, c.bound), c.want);
  }
  EXPECT_PRED2(identical, Fraction::approximate(Fraction(7, 21)),
               Fraction(1, 3));
  EXPECT_PRED2(identical, Fraction64::approximate(Fraction64(kMin64, -1)),
               Fraction64(kMin64, -1));
  EXPECT_PRED2(identical,
               Fraction64::approximate(Fraction64(kMax64, kMax64 - 1), 1000),
               Fraction64(1, 1));
  // Unlike approximate of a double, whose range ends at MAX.
  EXPECT_PRED2(identical, Fraction::approximate(2147483648.0),
               Fraction(kMax, 1));
}

TEST(FractionLimits, DerivedFromThePairs) {
  using Limits = std::numeric_limits<Fraction>;
  // These traits are constants, so a wrong one stops the build instead of failing at run time.
  static_assert(Limits::is_specialized && Limits::is_signed &&
                Limits::is_exact && !Limits::is_integer && Limits::is_bounded);
  // max() is the greatest finite value of all pairs, lowest() the least,
  // min() the least positive, and epsilon() the gap from 1 to the next
  // value above it: checked against every pair of the edge grid, whose
  // values include each of them.
  const Fraction one(1);
  for (const Fraction f : edgeGrid()) {
    // An infinity lies outside lowest() and max() by definition, and 0/0 sorts below every other
    // value, so only finite pairs can be held to these limits.
    if (!f.isFinite()) continue;
    SCOPED_TRACE(::testing::Message() << f);
    EXPECT_LE(f, Limits::max());
    EXPECT_GE(f, Limits::lowest());
    if (f.sign() > 0) {
      EXPECT_GE(f, Limits::min());
    }
    if (f > one) {
      EXPECT_GE(f, one + Limits::epsilon());
    }
  }
  // The loop only shows that no grid value passes the limits, and looser limits would satisfy it
  // too. These three checks fix the values: the maximum is MIN/-1, one above MAX, and the least
  // positive value is -1/MIN. The value next above 1 is 2^31 / (2^31 - 1), which makes epsilon
  // 1/MAX.
  EXPECT_EQ(Limits::max(), Fraction::fromInteger(std::int64_t{1} << 31));
  EXPECT_EQ(Limits::min().toDouble(), std::ldexp(1.0, -31));
  EXPECT_EQ(one + Limits::epsilon(), Fraction(kMin, -kMax));
}

// ---------------------------------------------------------------------------
// Against GMP
// ---------------------------------------------------------------------------

// The nearest integer to v, ties to even.
mpz_class nearestEven(const mpq_class& v) {
  const mpq_class half(1, 2);
  // Adding a half and taking the floor sends ties up: 5/2 becomes floor(3) = 3, and -5/2 becomes
  // floor(-2) = -2.
  mpz_class r = floorOf(v + half);
  // Only a tie leaves r exactly a half above v. An odd r is then the wrong neighbour and steps
  // down: 3 becomes 2 for 5/2, while -2 stays for -5/2. The remainder of a negative odd integer is
  // -1, so the test is against 0 and not 1.
  if (mpq_class(r) - v == half && r % 2 != 0) r -= 1;
  return r;
}

template <typename Int>
void expectRoundingMatchesGmp() {
  for (const auto f : edgeGridAndRandom<Int>(14, 3000)) {
    // exactValue() needs a non-zero denominator. What rounding does with n/0 and 0/0 is covered by
    // the tables.
    if (!f.isFinite()) continue;
    SCOPED_TRACE(::testing::Message() << f);
    const mpq_class v = exactValue(f);
    mpz_class down = floorOf(v);
    mpz_class up;
    // The GMP divisions differ in direction: cdiv rounds up and tdiv towards zero. For -7/2 both
    // give -3, while the floor is -4.
    mpz_cdiv_q(up.get_mpz_t(), v.get_num_mpz_t(), v.get_den_mpz_t());
    mpz_class zero;
    mpz_tdiv_q(zero.get_mpz_t(), v.get_num_mpz_t(), v.get_den_mpz_t());
    // The exact integer goes through the narrowing rule with denominator 1, so 2^31 is expected as
    // MIN/-1 and not as a failure.
    EXPECT_PRED2(identical, floor(f), pairOf<Int>(down, 1));
    EXPECT_PRED2(identical, ceil(f), pairOf<Int>(up, 1));
    EXPECT_PRED2(identical, trunc(f), pairOf<Int>(zero, 1));
    EXPECT_PRED2(identical, round(f), pairOf<Int>(nearestEven(v), 1));
    // The digits sit on both sides of the places where powers of ten outgrow an integer width:
    // 10^9 is the last in 32 bits, 10^18 in signed 64 and 10^38 in 128. The values up to 64 reach
    // fractions such as 1/2^63, which is a multiple of 10^-63 and so comes back unrounded from
    // there on.
    for (const int digits : {-20, -19, -10, -3, -1, 0,  1,  2,  5,  9,  10,
                             17,  18,  19,  20, 30, 38, 39, 40, 62, 63, 64}) {
      SCOPED_TRACE(digits);
      const auto k = static_cast<unsigned>(digits < 0 ? -digits : digits);
      const mpz_class step = powerOfTen(k);
      // The scale is 10^digits as an exact rational. For 1234 and -2 digits it is 1/100: the
      // product 12.34 rounds to 12, and dividing by the scale again gives 1200.
      const mpq_class scale = digits < 0 ? mpq_class(1, step) : mpq_class(step);
      mpq_class want(nearestEven(v * scale));
      want /= scale;
      want.canonicalize();
      EXPECT_PRED2(identical, round(f, digits), canonical<Int>(want));
    }
    if (f.isWhole()) {
      // The exact value is in lowest terms, so a whole fraction has denominator 1 and its
      // numerator is the integer itself: 10/5 gives 2.
      const mpz_class& whole = v.get_num();
      const bool fits = fitsPart<std::int64_t>(whole);
      // It stops the function before an empty optional could be dereferenced below. For 32-bit
      // parts fits is always true, and for 64-bit parts 2^63 is the one value that makes it false.
      ASSERT_EQ(f.toInteger().has_value(), fits);
      if (fits) {
        EXPECT_EQ(*f.toInteger(), fromExact<std::int64_t>(whole));
      }
    } else {
      EXPECT_EQ(f.toInteger(), std::nullopt);
    }
  }
}

TEST(FractionOracle, RoundingMatchesGmp) {
  expectRoundingMatchesGmp<std::int32_t>();
  expectRoundingMatchesGmp<std::int64_t>();
}

// pow by its definition: the powers of the parts' magnitudes, with the
// formula's signs, reduced; the kinds by the rules of the header.
template <typename Int>
BasicFraction<Int> expectedPower(BasicFraction<Int> f, int k) {
  // The zero exponent must be handled before the kinds, because 0/0 and the infinities to the 0
  // also give 1/1.
  if (k == 0) return {1, 1};
  if (f.isNaN()) return {0, 0};
  // The negation needs a k above INT_MIN, whose magnitude does not fit an int. The callers'
  // exponents stay within -64 and 64, and the tables hold the INT_MIN cases.
  const auto e = static_cast<unsigned>(k < 0 ? -k : k);
  const bool odd = e % 2 != 0;
  // The part goes in with its sign, and GMP keeps it for odd exponents: -3 gives -27 for e = 3 and
  // 9 for e = 2.
  const auto powerOf = [e](Int part) {
    mpz_class r;
    mpz_pow_ui(r.get_mpz_t(), toExact(part).get_mpz_t(), e);
    return r;
  };
  // An infinite result: the formula's numerator over 0 if it is non-zero,
  // fits and has the result's sign, else +-1/0.
  const auto infinity = [](int sign, const mpz_class& top) {
    // The sign passed in is 1 or -1, so equality also rules out a zero numerator. -3/0 squared
    // keeps 9/0, while 0/-5 to the -1 has -5 on top against a positive sign and becomes 1/0.
    if (sgn(top) == sign && fitsPart<Int>(top)) {
      return BasicFraction<Int>(fromExact<Int>(top), 0);
    }
    return BasicFraction<Int>(static_cast<Int>(sign), 0);
  };
  if (f.isInfinite()) {
    // An infinity turns or stays negative only for a negative f and an odd exponent. With a
    // negative k the parts swap, so the sign moves into the denominator of a zero, as in 0/-1.
    const int sign = f.sign() < 0 && odd ? -1 : 1;
    if (k < 0) return {0, static_cast<Int>(sign)};
    return infinity(sign, powerOf(f.numerator));
  }
  // f is finite here, so its denominator is not 0. The infinity is positive whatever the sign of
  // that denominator.
  if (f.numerator == 0 && k < 0) return infinity(1, powerOf(f.denominator));
  mpz_class top = powerOf(f.numerator);
  mpz_class bottom = powerOf(f.denominator);
  if (k < 0) std::swap(top, bottom);
  // The gcd is positive, so dividing by it leaves both signs where they are. It cannot be 0,
  // because the denominator's power is not. For (4/6)^2 it is 4, and 16/36 becomes 4/9.
  const mpz_class divisor = gcd(top, bottom);
  return pairOf<Int>(top / divisor, bottom / divisor);
}

template <typename Int>
void expectPowerMatchesGmp() {
  // No kind is skipped here, unlike in the rounding check, because expectedPower() has an answer
  // for 0/0 and the infinities too.
  for (const auto f : edgeGridAndRandom<Int>(14, 3000)) {
    SCOPED_TRACE(::testing::Message() << f);
    // Exponents 31, 32, 63 and 64 and their negatives stand at the ends of the two widths. There a
    // power of 2 goes from fitting, to fitting only as the flipped pair, to not fitting.
    for (const int k : {-64, -63, -33, -32, -31, -5, -3, -2, -1, 0,
                        1,   2,   3,   5,   20,  31, 32, 62, 63, 64}) {
      SCOPED_TRACE(k);
      EXPECT_PRED2(identical, pow(f, k), expectedPower(f, k));
    }
  }
}

TEST(FractionOracle, PowerMatchesGmp) {
  expectPowerMatchesGmp<std::int32_t>();
  expectPowerMatchesGmp<std::int64_t>();
}

// The random lists and the grids are crossed with themselves, so the work grows with the square of
// the length. Int is named at each call because it cannot be deduced through the conversion to a
// span.
template <typename Int>
void expectRemaindersMatchGmp(std::span<const BasicFraction<Int>> fractions) {
  // The values once, not once a pair.
  std::vector<mpq_class> values;
  values.reserve(fractions.size());
  for (const auto f : fractions) {
    // A fraction that is not finite gets a zero to keep the two indexes in step. The loop leaves
    // such pairs before it reads the value.
    values.push_back(f.isFinite() ? exactValue(f) : mpq_class());
  }
  // These live outside the loops so that GMP can reuse their storage from one pair to the next.
  mpq_class q;
  mpz_class truncated;
  mpq_class rest;
  for (std::size_t i = 0; i < fractions.size(); ++i) {
    for (std::size_t j = 0; j < fractions.size(); ++j) {
      const auto a = fractions[i];
      const auto b = fractions[j];
      SCOPED_TRACE(::testing::Message() << a << " and " << b);
      // The order of the two early exits matters: an infinite dividend gives 0/0 even when the
      // divisor is infinite too. A zero divisor must also leave here, because the exact division
      // below cannot take one.
      if (!a.isFinite() || b.sign() == 0) {
        EXPECT_TRUE((a % b).isNaN());
        EXPECT_TRUE(mod(a, b).isNaN());
        continue;
      }
      if (!b.isFinite()) {
        EXPECT_PRED2(identical, a % b, a.normalized());
        EXPECT_TRUE(mod(a, b).isNaN());
        continue;
      }
      const mpq_class& x = values[i];
      const mpq_class& y = values[j];
      q = x / y;
      mpz_tdiv_q(truncated.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
      // Each remainder is rebuilt from its quotient, x - y * n. For 7/2 and -2/3 the quotient is
      // -5.25: n = -5 leaves 1/6, and the floor below, n = -6, leaves -1/2.
      rest = x - y * mpq_class(truncated);
      EXPECT_PRED2(identical, a % b, canonical<Int>(rest));
      rest = x - y * mpq_class(floorOf(q));
      EXPECT_PRED2(identical, mod(a, b), canonical<Int>(rest));
    }
  }
}

TEST(FractionOracle, RemaindersMatchGmp) {
  // Every pair of the edge grids, and pairs of random fractions.
  expectRemaindersMatchGmp<std::int32_t>(edgeGrid<std::int32_t>());
  expectRemaindersMatchGmp<std::int64_t>(edgeGrid<std::int64_t>());
  expectRemaindersMatchGmp<std::int32_t>(
      RandomFractions<std::int32_t>(5).next(300));
  expectRemaindersMatchGmp<std::int64_t>(
      RandomFractions<std::int64_t>(6).next(300));
}

template <typename Int>
void expectReciprocalMatchesGmp() {
  for (const auto f : edgeGridAndRandom<Int>(14, 3000)) {
    if (f.numerator == 0 || f.denominator == 0) continue;  // the table's
    SCOPED_TRACE(::testing::Message() << f);
    // d/n, reduced, each part keeping its sign.
    const mpz_class top = toExact(f.denominator);
    const mpz_class bottom = toExact(f.numerator);
    // The gcd is positive, so 6/-4 turns into -4/6 and then -2/3, its sign moving up with the
    // part. Zero and the infinities were skipped above because they do not follow this plain swap.
    const mpz_class divisor = gcd(top, bottom);
    EXPECT_PRED2(identical, f.reciprocal(),
                 pairOf<Int>(top / divisor, bottom / divisor));
  }
}

TEST(FractionOracle, ReciprocalMatchesGmp) {
  expectReciprocalMatchesGmp<std::int32_t>();
  expectReciprocalMatchesGmp<std::int64_t>();
}

// fromDouble and compare against GMP: each oracle fraction against its own
// double and the doubles next to it, and every edge fraction against doubles
// at the edges of the range.
template <typename Int>
void expectDoubleMatchesGmp(BasicFraction<Int> f, const mpq_class& value,
                            double x) {
  // Hexfloat prints a double without rounding, so the neighbours tried around one value can be
  // told apart in a failure.
  SCOPED_TRACE(::testing::Message() << f << " and " << std::hexfloat << x);
  if (std::isfinite(x)) {
    const int order = cmp(value, mpq_class(x));
    // GMP's cmp promises only the sign of its result, while compare is held to exactly -1, 0 or 1.
    EXPECT_EQ(f.compare(x), (order > 0) - (order < 0));
  }
}

template <typename Int>
void expectFromDoubleMatchesGmp(double x) {
  SCOPED_TRACE(::testing::Message() << std::hexfloat << x);
  const auto got = BasicFraction<Int>::fromDouble(x);
  // A finite double is a rational number, and GMP takes it without rounding. If the narrowing rule
  // finds no pair for it, want is 0/0, which for a finite x means that fromDouble must return
  // nothing. An infinity or NaN must not be passed in here.
  const BasicFraction<Int> want = canonical<Int>(mpq_class(x));
  ASSERT_EQ(got.has_value(), !want.isNaN());
  if (got) {
    EXPECT_PRED2(identical, *got, want);
  }
}

template <typename Int>
void expectDoublesMatchGmp() {
  for (const auto f : edgeGridAndRandom<Int>(14, 3000)) {
    if (!f.isFinite()) continue;
    const double x = f.toDouble();
    const mpq_class value = exactValue(f);
    for (const double near :
         {x, std::nextafter(x, kInfinity), std::nextafter(x, -kInfinity)}) {
      expectDoubleMatchesGmp(f, value, near);
      expectFromDoubleMatchesGmp<Int>(near);
    }
  }
  std::vector<double> edges;
  for (const Int v : edgeValuesOf<Int>()) {
    // The exponents move the edge values across the limits near 2^-31, 2^-63, 2^31 and 2^63. The
    // largest magnitude is 2^63 * 2^32 = 2^95, far inside the range of a double, so every edge is
    // finite.
    for (const int e : {-70, -64, -63, -62, -32, -31, -30, -1, 0, 1, 31, 32}) {
      edges.push_back(std::ldexp(static_cast<double>(v), e));
    }
  }
  // Conversion depends on the double alone, so one pass is enough. Comparison needs each edge
  // against each grid fraction, which the loop below does.
  for (const double x : edges) expectFromDoubleMatchesGmp<Int>(x);
  for (const auto f : edgeGrid<Int>()) {
    if (!f.isFinite()) continue;
    const mpq_class value = exactValue(f);
    for (const double x : edges) expectDoubleMatchesGmp(f, value, x);
  }
}

TEST(FractionOracle, DoublesMatchGmp) {
  expectDoublesMatchGmp<std::int32_t>();
  expectDoublesMatchGmp<std::int64_t>();
}

// The nearest allowed fraction to f by trying every denominator up to a
// small bound: numerators of magnitude at most -MIN, the smaller denominator
// first, and of two whole numbers the even one.
template <typename Int>
BasicFraction<Int> searchedApproximation(BasicFraction<Int> f, Int bound) {
  // The search runs on the magnitude and the sign returns at the end, so a tie goes the same way
  // for f and -f.
  const mpq_class v = abs(exactValue(f));
  // The limit is -MIN, not MAX, because a value such as 2^31/1 still has a form as the flipped
  // pair.
  const mpz_class top = -toExact(std::numeric_limits<Int>::min());
  mpz_class bestP = 0;
  mpz_class bestQ = 1;
  mpq_class bestError = v;
  // The bound must be below the maximum of Int, or ++q would overflow before the loop could end.
  // The callers pass at most 199.
  for (Int q = 1; q <= bound; ++q) {
    const mpz_class exactQ = toExact(q);
    // For a given q only the two multiples of 1/q around v can be nearest. For 3/4 and q = 2, v *
    // q is 1.5, so 1/2 and 2/2 are tried.
    const mpz_class below = floorOf(v * exactQ);
    for (const mpz_class& p : {below, mpz_class(below + 1)}) {
      if (p > top) continue;
      const mpq_class error = abs(v - mpq_class(p, exactQ));
      // Strict < lets the first denominator keep a tie: for 3/4, 1/1 is a quarter away and 1/2
      // does not replace it. The second clause works only among whole numbers: for 3/2, 1 is found
      // first and then gives way to 2, equally near and even.
      if (error < bestError ||
          (error == bestError && q == 1 && p % 2 == 0 && bestQ == 1)) {
        bestP = p;
        bestQ = exactQ;
        bestError = error;
      }
    }
  }
  // Negating an mpz_class yields an expression object, so it is converted to give both arms of the
  // conditional one type.
  mpq_class nearest(f.sign() < 0 ? mpz_class(-bestP) : bestP, bestQ);
  nearest.canonicalize();
  return canonical<Int>(nearest);
}

template <typename Int>
void expectApproximationMatchesSearch() {
  // Fewer random fractions are used than in the other checks, because each one costs a full search
  // for every bound.
  for (const auto f : edgeGridAndRandom<Int>(14, 500)) {
    if (!f.isFinite()) continue;
    SCOPED_TRACE(::testing::Message() << f);
    for (const Int bound : {1, 2, 3, 7, 64, 199}) {
      SCOPED_TRACE(bound);
      EXPECT_PRED2(identical, BasicFraction<Int>::approximate(f, bound),
                   searchedApproximation(f, bound));
    }
    // Within the default bound, MAX, a fraction is its own lowest terms.
    const mpq_class value = exactValue(f);
    // The value 2^-31 has the denominator 2^31, one past MAX, although -1/MIN holds it. It is
    // therefore not its own approximation, and the table expects 1/MAX for it.
    if (value.get_den() <= toExact(std::numeric_limits<Int>::max())) {
      EXPECT_PRED2(identical, BasicFraction<Int>::approximate(f),
                   canonical<Int>(value));
    }
  }
}

TEST(FractionOracle, ApproximationMatchesASearch) {
  expectApproximationMatchesSearch<std::int32_t>();
  expectApproximationMatchesSearch<std::int64_t>();
}

}  // namespace
