// Tests of rounding for both widths: floor, ceil, trunc and round to an
// integer, and round to decimal digits. Tables of chosen cases, then each
// function held against GMP's exact rationals over the edge grid and seeded
// random fractions.

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <span>

#include "fraction/fraction.hpp"
#include "fraction_testing.hpp"
#include "gmp_testing.hpp"

namespace {

using fraction::BasicFraction;
using fraction::Fraction;
using fraction::Fraction64;
using fraction_testing::canonical;
using fraction_testing::edgeGridAndRandom;
using fraction_testing::exactValue;
using fraction_testing::floorOf;
using fraction_testing::identical;
using fraction_testing::kMax;
using fraction_testing::kMax64;
using fraction_testing::kMin;
using fraction_testing::kMin64;
using fraction_testing::pairOf;
using fraction_testing::powerOfTen;

// One input with the four results it must give. A bare integer in a row becomes that integer over
// 1, and a braced pair is taken part for part, so a row can ask for the flipped pair MIN/-1 or for
// an unreduced value such as 7/0.
template <typename Int>
struct WholeCase {
  BasicFraction<Int> f;
  BasicFraction<Int> floor;
  BasicFraction<Int> ceil;
  BasicFraction<Int> trunc;
  BasicFraction<Int> round;
  const char* why;
};

// The unqualified calls are found by argument-dependent lookup in the fraction's namespace, while
// c.floor and its neighbours are the row's expected fields. The comparison is by parts and not by
// value, so a result of 10/5 where 2/1 is expected fails.
template <typename Int>
void expectWhole(std::span<const WholeCase<Int>> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_PRED2(identical, floor(c.f), c.floor);
    EXPECT_PRED2(identical, ceil(c.f), c.ceil);
    EXPECT_PRED2(identical, trunc(c.f), c.trunc);
    EXPECT_PRED2(identical, round(c.f), c.round);
  }
}

TEST(FractionRound, GivesFloorCeilTruncAndTheNearestTiesToEven) {
  // MIN/3 is -715827882.67, so ceil and trunc give -715827882 while floor and round give
  // -715827883. MAX/2 is 1073741823.5, a tie between an odd and an even neighbour, which goes up
  // to 1073741824.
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
  // The width is spelled out because a template parameter cannot be deduced through the conversion
  // from an array to a span.
  expectWhole<std::int32_t>(cases);
}

TEST(FractionRound, GivesFloorCeilTruncAndTheNearestOfFraction64) {
  // Integer division in C++ drops the fraction towards zero, so kMin64 / 3 is already the ceil and
  // trunc of the negative value, and one less is its floor. kMax64 / 2 is 2^62 - 1, which is odd,
  // so the tie goes to the next integer.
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

TEST(FractionRound, AgreesWithDoubleInGenericCode) {
  // Generic code names the standard functions and lets argument-dependent
  // lookup find the fraction's; only ties of round differ.
  const auto floorOf = [](auto x) {
    using std::floor;
    return floor(x);
  };
  // Each value is a binary fraction whose parts fit 32 bits, so the conversion is exact and the
  // optional can be dereferenced: 1e9 + 0.5 is 2000000001/2, just under the limit of 2147483647.
  for (const double x : {-2.75, -0.5, 0.25, 3.0, 1e9 + 0.5}) {
    const Fraction f = *Fraction::fromDouble(x);
    SCOPED_TRACE(x);
    EXPECT_EQ(floorOf(f).toDouble(), floorOf(x));
    // For -0.5 std::ceil gives -0.0 and the fraction gives 0/1, and the two still compare equal as
    // doubles.
    EXPECT_EQ(ceil(f).toDouble(), std::ceil(x));
    EXPECT_EQ(trunc(f).toDouble(), std::trunc(x));
  }
  EXPECT_EQ(round(Fraction(5, 2)).toDouble(), 2.0);
  EXPECT_EQ(std::round(2.5), 3.0);
}

// A positive count of digits rounds to the right of the point, a negative one to tens, hundreds
// and so on. An expected 0/0 for a finite f means that the rounded value has no pair of this
// width.
template <typename Int>
struct DigitsCase {
  BasicFraction<Int> f;
  int digits;
  BasicFraction<Int> expected;
  const char* why;
};

TEST(FractionRound, ToDigitsGivesTheNearestMultipleOrNoValue) {
  // In the tie 0.25 to one digit, 2.5 tenths go to 2 tenths, which reduces to 1/5. 10^31 / 2^31 is
  // the integer 5^31, so -2^-31 is already a multiple of 10^-31 and keeps its parts. The rows with
  // INT_MIN and INT_MAX would show a count of digits that is negated or turned into a power
  // without care.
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
    EXPECT_PRED2(identical, round(c.f, c.digits), c.expected);
  }
  // 10^18 is the largest power of ten below 2^63, so eighteen digits of 1/3 fit and nineteen do
  // not. MAX is about 9.22 * 10^18, more than half of 10^19, so it rounds up to a value past the
  // range and gives 0/0.
  const DigitsCase<std::int64_t> cases64[] = {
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
  for (const auto& c : cases64) {
    SCOPED_TRACE(c.why);
    EXPECT_PRED2(identical, round(c.f, c.digits), c.expected);
  }
}

// ---------------------------------------------------------------------------
// Against GMP
// ---------------------------------------------------------------------------

// The nearest integer to v, ties to even.
mpz_class nearestEven(const mpq_class& v) {
  // The floor of v + 1/2 sends ties up, so an odd result that lies exactly a half above v steps
  // back by one. 5/2 gives 3, then 2; -7/2 gives -3, then -4; -5/2 gives -2 and stays. The
  // remainder is compared with 0 because GMP gives -1 for an odd negative.
  const mpq_class half(1, 2);
  mpz_class r = floorOf(v + half);
  if (mpq_class(r) - v == half && r % 2 != 0) r -= 1;
  return r;
}

template <typename Int>
void expectRoundingMatchesGmp() {
  for (const auto f : edgeGridAndRandom<Int>(14, 3000)) {
    // A zero denominator has no exact rational to compare with; the tables above hold those cases.
    if (!f.isFinite()) continue;
    SCOPED_TRACE(::testing::Message() << f);
    const mpq_class v = exactValue(f);
    mpz_class down = floorOf(v);
    mpz_class up;
    // Quotients rounded towards plus infinity and towards zero come straight from GMP's integer
    // division, independent of the code under test.
    mpz_cdiv_q(up.get_mpz_t(), v.get_num_mpz_t(), v.get_den_mpz_t());
    mpz_class zero;
    mpz_tdiv_q(zero.get_mpz_t(), v.get_num_mpz_t(), v.get_den_mpz_t());
    EXPECT_PRED2(identical, floor(f), pairOf<Int>(down, 1));
    EXPECT_PRED2(identical, ceil(f), pairOf<Int>(up, 1));
    EXPECT_PRED2(identical, trunc(f), pairOf<Int>(zero, 1));
    EXPECT_PRED2(identical, round(f), pairOf<Int>(nearestEven(v), 1));
    // The counts sit on both sides of the powers of ten that fit common widths: 10^9 in 32 bits,
    // 10^18 in signed and 10^19 in unsigned 64 bits, and 10^38 in 128 bits.
    for (const int digits : {-20, -19, -10, -3, -1, 0,  1,  2,  5,  9,  10,
                             17,  18,  19,  20, 30, 38, 39, 40, 62, 63, 64}) {
      SCOPED_TRACE(digits);
      const auto k = static_cast<unsigned>(digits < 0 ? -digits : digits);
      const mpz_class step = powerOfTen(k);
      // Multiplying by scale makes the wanted step equal to 1, so rounding to an integer does the
      // work, and dividing undoes it. With -2 digits, 1350 becomes 13.5, rounds to 14 and comes
      // back as 1400.
      const mpq_class scale = digits < 0 ? mpq_class(1, step) : mpq_class(step);
      mpq_class expected(nearestEven(v * scale));
      expected /= scale;
      expected.canonicalize();
      EXPECT_PRED2(identical, round(f, digits), canonical<Int>(expected));
    }
  }
}

TEST(FractionRound, MatchesGmpOnTheEdgesAndRandomFractions) {
  expectRoundingMatchesGmp<std::int32_t>();
  expectRoundingMatchesGmp<std::int64_t>();
}

}  // namespace
