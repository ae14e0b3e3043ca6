// Tests of the exact conversions for both widths: toInteger, fromDouble,
// compare() with a double, toDouble and toFloat in each direction of
// rounding, and std::numeric_limits. Tables of chosen cases,
// then each conversion held against GMP's exact rationals over the edge grid,
// seeded random fractions and doubles at the edges of the range.

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ios>
#include <limits>
#include <optional>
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
using fraction_testing::fromExact;
using fraction_testing::identical;
using fraction_testing::kMax;
using fraction_testing::kMax64;
using fraction_testing::kMin;
using fraction_testing::kMin64;

// The infinities are inputs to the tables and also the directions in which std::nextafter steps in
// doublesNear(). kNaN equals nothing, itself included, so it is used as an input here and results
// are tested with std::isnan.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The result is std::int64_t for both widths. A 32-bit fraction can therefore give 2^31 from
// kMin/-1, a value its own part type cannot hold. Infinities and 0/0 give an empty optional, just
// as 1/2 does.
TEST(FractionToInteger, GivesWholeValuesAndNothingElse) {
  struct Case {
    Fraction f;
    std::optional<std::int64_t> expected;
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
    EXPECT_EQ(c.f.toInteger(), c.expected);
  }
  // MIN/-1 with 64-bit parts is 2^63, one above the largest std::int64_t, so this whole value has
  // no result. The same shape with 32-bit parts is the 2147483648 row above.
  EXPECT_EQ(Fraction64(kMin64, -1).toInteger(), std::nullopt);
  EXPECT_EQ(Fraction64(kMin64, 1).toInteger(), kMin64);
  // Both parts are MIN, whose magnitude no std::int64_t holds, yet the quotient is 1 and must come
  // out.
  EXPECT_EQ(Fraction64(kMin64, kMin64).toInteger(), 1);
  EXPECT_EQ(Fraction64(kMax64, -1).toInteger(), -kMax64);
}

// An empty expected means that no pair of Int parts equals x. Infinities and NaN are not such
// cases: they have the pairs 1/0, -1/0 and 0/0, which count as values here.
template <typename Int>
struct DoubleCase {
  double x;
  std::optional<BasicFraction<Int>> expected;
  const char* why;
};

// Pairs are checked with the predicate identical because the tables name one particular pair for
// each value, such as kMin/-1 for 2^31.
template <typename Int>
void expectFromDouble(std::span<const DoubleCase<Int>> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const auto actual = BasicFraction<Int>::fromDouble(c.x);
    // ASSERT_EQ leaves this helper when only one side has a value, so *c.expected below is read
    // only when both do. The rows after such a mismatch are then not run.
    ASSERT_EQ(actual.has_value(), c.expected.has_value());
    if (actual) {
      EXPECT_PRED2(identical, *actual, *c.expected);
    }
  }
}

// A finite double is an integer times a power of two, so in lowest terms its denominator is a
// power of two. It has a pair when both parts fit, and 2^31 fits only as MIN with both signs
// flipped: 3 * 2^-31 is 3/2^31, stored as -3/kMin. 2^-32 would need a denominator of 2^32, so the
// result is empty.
TEST(FractionFromDouble, GivesTheExactValueOrNothing) {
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
  // The double 0.1 is 3602879701896397 / 2^55, which the 32-bit table refuses and 64-bit parts
  // hold. The end of the range moves likewise from 2^-31 to 2^-63.
  const DoubleCase<std::int64_t> cases64[] = {
      {0.1, Fraction64(3602879701896397, 36028797018963968), "0.1 exactly"},
      {9223372036854775808.0, Fraction64(kMin64, -1), "2^63, flipped"},
      {std::ldexp(1.0, -63), Fraction64(-1, kMin64), "2^-63, flipped"},
      {std::ldexp(1.0, -64), std::nullopt, "2^-64"},
      {std::ldexp(1.0, 64), std::nullopt, "2^64"},
      {1e-300, std::nullopt, "tiny"},
  };
  expectFromDouble<std::int64_t>(cases64);
}

// The order across kinds is 0/0 and NaN, equal to each other, then -infinity, the finite values,
// and +infinity. Finite values are compared without rounding the fraction: kMax64 is 2^63 - 1,
// which would round to 2^63 as a double and wrongly compare equal to it. The expected order must
// be exactly -1, 0 or 1.
TEST(FractionCompareDouble, OrdersByExactValueAndKind) {
  struct Case {
    Fraction64 f;
    double x;
    int expected;
    const char* why;
  };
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
    EXPECT_EQ(c.f.compare(c.x), c.expected);
    // A float must compare as the double it widens to. c.expected cannot be used here because
    // narrowing can change the order: 1/3 is above its double but below its float, about
    // 0.33333334.
    EXPECT_EQ(c.f.compare(static_cast<float>(c.x)),
              c.f.compare(static_cast<double>(static_cast<float>(c.x))));
  }
  // An integer argument keeps the exact integer comparison: 2^53 + 1 would
  // round to 2^53 as a double.
  constexpr std::int64_t kBeyond = (std::int64_t{1} << 53) + 1;
  EXPECT_EQ(Fraction64(kBeyond - 1, 1).compare(kBeyond), -1);
}

TEST(FractionLimits, AreTheEndsAndGapsOfThePairs) {
  using Limits = std::numeric_limits<Fraction>;
  static_assert(Limits::is_specialized && Limits::is_signed &&
                Limits::is_exact && !Limits::is_integer && Limits::is_bounded);
  // max() is the greatest finite value of all pairs, lowest() the least,
  // min() the least positive, and epsilon() the gap from 1 to the next
  // value above it: checked against every pair of the edge grid, whose
  // values include each of them.
  const Fraction one(1);
  for (const Fraction f : edgeGrid()) {
    // Infinities and 0/0 are left out because the limits describe finite values only; +infinity
    // would lie above max().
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
  // The greatest value is 2^31, one more than kMax, because kMin/-1 is a valid pair.
  EXPECT_EQ(Limits::max(), Fraction::fromInteger(std::int64_t{1} << 31));
  EXPECT_EQ(Limits::min().toDouble(), std::ldexp(1.0, -31));
  // Above 1 the gap n/d - 1 is at least 1/d, and d must be below n, which is at most 2^31. The
  // nearest value is thus 2^31/(2^31 - 1), written kMin/-kMax, and epsilon() is 1/kMax.
  EXPECT_EQ(one + Limits::epsilon(), Fraction(kMin, -kMax));
}

// ---------------------------------------------------------------------------
// Against GMP
// ---------------------------------------------------------------------------

template <typename Int>
void expectToIntegerMatchesGmp() {
  for (const auto f : edgeGridAndRandom<Int>(14, 3000)) {
    if (!f.isFinite()) continue;
    SCOPED_TRACE(::testing::Message() << f);
    const mpq_class v = exactValue(f);
    if (f.isWhole()) {
      // The numerator stands for the whole value only when v is in lowest terms with a positive
      // denominator: 10/-5 has to arrive here as -2/1.
      const mpz_class& whole = v.get_num();
      // For 32-bit parts this is true throughout, as their whole values end at 2^31. For 64-bit
      // parts it is false for one value, 2^63 from MIN/-1.
      const bool inRange = fitsPart<std::int64_t>(whole);
      ASSERT_EQ(f.toInteger().has_value(), inRange);
      if (inRange) {
        EXPECT_EQ(*f.toInteger(), fromExact<std::int64_t>(whole));
      }
    } else {
      EXPECT_EQ(f.toInteger(), std::nullopt);
    }
  }
}

TEST(FractionToInteger, MatchesGmpOnTheEdgesAndRandomFractions) {
  expectToIntegerMatchesGmp<std::int32_t>();
  expectToIntegerMatchesGmp<std::int64_t>();
}

// fromDouble and compare against GMP: the double of each fraction of the
// edge grid and of random ones, the doubles next to it, and doubles at the
// edges of the range, which compare() meets with every edge fraction.
template <typename Int>
void expectCompareMatchesGmp(BasicFraction<Int> f, const mpq_class& value,
                             double x) {
  // Hexfloat shows every bit of x. Neighbouring doubles would look the same in a failure message
  // with the stream's default six digits.
  SCOPED_TRACE(::testing::Message() << f << " and " << std::hexfloat << x);
  // mpq_class can be built from finite doubles only. Comparisons with infinities and NaN are
  // covered by the table of chosen cases.
  if (std::isfinite(x)) {
    const int order = cmp(value, mpq_class(x));
    // GMP's cmp() promises only the sign of its result, while compare() must return exactly -1, 0
    // or 1, so the sign is reduced to those three.
    EXPECT_EQ(f.compare(x), (order > 0) - (order < 0));
  }
}

// x must be finite, since mpq_class takes no infinity or NaN. As a finite x is never 0/0 itself, a
// 0/0 from canonical() can be read as "no pair holds x", which fromDouble() must report with an
// empty optional.
template <typename Int>
void expectFromDoubleMatchesGmp(double x) {
  SCOPED_TRACE(::testing::Message() << std::hexfloat << x);
  const auto actual = BasicFraction<Int>::fromDouble(x);
  const BasicFraction<Int> expected = canonical<Int>(mpq_class(x));
  ASSERT_EQ(actual.has_value(), !expected.isNaN());
  if (actual) {
    EXPECT_PRED2(identical, *actual, expected);
  }
}

// The doubles at the edges of the range: each edge value scaled by powers of
// two around those where the parts end.
template <typename Int>
std::vector<double> edgeDoubles() {
  std::vector<double> edges;
  for (const Int v : edgeValuesOf<Int>()) {
    // The exponents lie around the last denominators that fit. A v of 1 with e = -31 gives 2^-31,
    // which 32-bit parts hold as -1/kMin, while e = -32 gives a value they cannot hold. For 64-bit
    // parts the same step is between -63 and -64.
    for (const int e : {-70, -64, -63, -62, -32, -31, -30, -1, 0, 1, 31, 32}) {
      // The cast may round a 64-bit v: kMax64 becomes 2^63. This does no harm, because the checks
      // derive what they expect from the resulting double and not from v.
      edges.push_back(std::ldexp(static_cast<double>(v), e));
    }
  }
  return edges;
}

// The double of a fraction and its two neighbours.
std::vector<double> doublesNear(double x) {
  // For a fraction that is itself a double, such as 1/2, the three values must compare as 0, -1
  // and 1, so an error of a single bit shows. For zero the neighbours are the smallest denormals
  // of either sign. x must be finite.
  return {x, std::nextafter(x, kInfinity), std::nextafter(x, -kInfinity)};
}

// The same inputs give both outcomes of fromDouble(). The double nearest 1/3 has the denominator
// 2^54, so 64-bit parts hold it and 32-bit parts must refuse it.
template <typename Int>
void expectFromDoubleMatchesGmpNearFractions() {
  for (const auto f : edgeGridAndRandom<Int>(14, 3000)) {
    if (!f.isFinite()) continue;
    for (const double near : doublesNear(f.toDouble())) {
      expectFromDoubleMatchesGmp<Int>(near);
    }
  }
  for (const double x : edgeDoubles<Int>()) expectFromDoubleMatchesGmp<Int>(x);
}

TEST(FractionFromDouble, MatchesGmpNearEveryFractionAndAtTheEdges) {
  expectFromDoubleMatchesGmpNearFractions<std::int32_t>();
  expectFromDoubleMatchesGmpNearFractions<std::int64_t>();
}

template <typename Int>
void expectCompareDoubleMatchesGmpNearFractions() {
  for (const auto f : edgeGridAndRandom<Int>(14, 3000)) {
    if (!f.isFinite()) continue;
    const mpq_class value = exactValue(f);
    for (const double near : doublesNear(f.toDouble())) {
      expectCompareMatchesGmp(f, value, near);
    }
  }
  // The edge doubles are built once and met by the grid alone, without the random fractions,
  // because the number of comparisons is the product of the two lists.
  const std::vector<double> edges = edgeDoubles<Int>();
  for (const auto f : edgeGrid<Int>()) {
    if (!f.isFinite()) continue;
    const mpq_class value = exactValue(f);
    for (const double x : edges) expectCompareMatchesGmp(f, value, x);
  }
}

TEST(FractionCompareDouble, MatchesGmpNearEveryFractionAndAtTheEdges) {
  expectCompareDoubleMatchesGmpNearFractions<std::int32_t>();
  expectCompareDoubleMatchesGmpNearFractions<std::int64_t>();
}

// down and up are the two doubles around the value, or the same double twice when it is exact. The
// 64-bit MAX, 2^63 - 1, lies between 2^63 - 1024 and 2^63, the doubles on either side of it.
TEST(FractionToDouble, RoundsOnceInTheDirectionAsked) {
  using fraction::Rounding;
  constexpr float kFloatInfinity = std::numeric_limits<float>::infinity();
  struct Case {
    Fraction64 f;
    double down;
    double up;
    const char* why;
  };
  const double third = 1.0 / 3.0;  // below 1/3
  const Case cases[] = {
      {{1, 3}, third, std::nextafter(third, 1.0), "1/3 lies between"},
      {{-1, 3}, -std::nextafter(third, 1.0), -third, "negative: mirrored"},
      {{1, 2}, 0.5, 0.5, "exact: one double in every direction"},
      {{0, -5}, 0.0, 0.0, "zero is +0.0 in every direction"},
      {{(std::int64_t{1} << 53) + 1, 1},
       0x1p53,
       0x1p53 + 2,
       "2^53 + 1, a tie, rounds each way"},
      {{kMax64, 1}, 0x1.fffffffffffffp62, 0x1p63, "MAX of 64 bits"},
      {{1, 0}, kInfinity, kInfinity, "an infinity in every direction"},
      {{-1, 0}, -kInfinity, -kInfinity, "and -infinity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.f.toDouble(Rounding::kDown), c.down);
    EXPECT_EQ(c.f.toDouble(Rounding::kUp), c.up);
    // Toward zero means up for a negative value and down for any other: -1/3 must give -third, the
    // neighbour of smaller magnitude.
    EXPECT_EQ(c.f.toDouble(Rounding::kTowardZero),
              c.f.sign() < 0 ? c.up : c.down);
    // EXPECT_EQ treats 0.0 and -0.0 as equal, so the sign of zero needs a check of its own. 0/-5
    // must not become -0.0 when rounding down.
    EXPECT_FALSE(std::signbit(c.f.toDouble(Rounding::kDown)) &&
                 c.f.sign() == 0);
  }
  for (const Rounding rounding :
       {Rounding::kDown, Rounding::kUp, Rounding::kTowardZero,
        Rounding::kNearestEven}) {
    EXPECT_TRUE(std::isnan(Fraction(0, 0).toDouble(rounding)));
    EXPECT_TRUE(std::isnan(Fraction(0, 0).toFloat(rounding)));
    EXPECT_EQ(Fraction(-3, 0).toFloat(rounding), -kFloatInfinity);
  }
  // The fraction is 1 + 65/1090519039, and 65/1090519040 is exactly 2^-24. The value is thus about
  // 2^-54 above the midpoint between 1 and the next float, 1 + 2^-23, and must round up. A double
  // near 1 has steps of 2^-52, so it drops that excess and lands on the midpoint, which then
  // rounds to the even 1.0f.
  EXPECT_EQ(Fraction(1090519104, 1090519039).toFloat(), 0x1.000002p0F)
      << "rounded once, where through the double it is 1.0f";
  EXPECT_EQ(static_cast<float>(Fraction(1090519104, 1090519039).toDouble()),
            1.0F)
      << "the case requires a double that rounds to 1.0f";
  static_assert(Fraction(1, 3).toFloat(Rounding::kDown) <
                Fraction(1, 3).toFloat(Rounding::kUp));
}

// Each direction of f against GMP: kDown the greatest value of Float at most
// f, kUp the least at least f, toward zero the one of those nearer zero, and
// to nearest the nearer of the two, of two as near the one with an even
// significand.
template <typename Float, typename Int>
void expectDirectionsMatchGmp(BasicFraction<Int> f, Float down, Float up,
                              Float towardZero, Float nearest) {
  SCOPED_TRACE(::testing::Message()
               << f << std::hexfloat << " gives " << down << " and " << up);
  // 0/0 and the infinities return early because exactValue() and mpq_class below need finite
  // values, and NaN would fail each comparison.
  if (f.isNaN()) {
    EXPECT_TRUE(std::isnan(down) && std::isnan(up) && std::isnan(towardZero) &&
                std::isnan(nearest));
    return;
  }
  if (f.isInfinite()) {
    const Float infinity = f.sign() < 0
                               ? -std::numeric_limits<Float>::infinity()
                               : std::numeric_limits<Float>::infinity();
    EXPECT_TRUE(down == infinity && up == infinity && towardZero == infinity &&
                nearest == infinity);
    return;
  }
  constexpr Float kInfinite = std::numeric_limits<Float>::infinity();
  const mpq_class value = exactValue(f);
  ASSERT_LE(mpq_class(down), value);
  ASSERT_GE(mpq_class(up), value);
  // With the bounds above, being equal or adjacent is enough: no Float lies between down and up,
  // so down is the greatest one at most f and up the least one at least f.
  if (mpq_class(down) == value) {
    EXPECT_EQ(up, down);
  } else {
    EXPECT_EQ(up, std::nextafter(down, kInfinite));
  }
  EXPECT_EQ(towardZero, value < 0 ? up : down);
  // The two distances are compared as exact rationals, so no rounding of the test's own can decide
  // which neighbour is nearer. A negative order means that down is.
  const int order = cmp(value - mpq_class(down), mpq_class(up) - value);
  Float expected = order < 0 ? down : up;
  // An order of 0 is either a tie or an exact value, where down and up are the same. For a tie,
  // frexp and ldexp turn down into its whole significand: for 2^53 + 1, down is 2^53, its
  // significand 2^52 is even, and down is expected. An odd significand means that its neighbour up
  // is the even one.
  if (order == 0) {
    int exponent = 0;
    const auto scaled = std::ldexp(std::frexp(down, &exponent),
                                   std::numeric_limits<Float>::digits);
    expected = std::fmod(scaled, Float{2}) == 0 ? down : up;
  }
  EXPECT_EQ(nearest, expected);
}

template <typename Int>
void expectRoundingsMatchGmp(std::uint64_t seed) {
  using fraction::Rounding;
  std::vector<BasicFraction<Int>> all = edgeGridAndRandom<Int>(seed, 20000);
  // These parts fit only 64 bits, so the branch must be dropped at compile time for 32-bit parts.
  if constexpr (sizeof(Int) == sizeof(std::int64_t)) {
    // Quotients whose bits below a double's and a float's significand are
    // all zero while a remainder is left: only the remainder says that kUp
    // must step up.
    all.emplace_back(4499683446528355489, 6548177331224692246);
    all.emplace_back(7395542441274619965, 7068151818932774189);
  }
  for (const auto f : all) {
    expectDirectionsMatchGmp<double>(
        f, f.toDouble(Rounding::kDown), f.toDouble(Rounding::kUp),
        f.toDouble(Rounding::kTowardZero), f.toDouble());
    if (!f.isNaN()) {
      EXPECT_EQ(f.toDouble(Rounding::kNearestEven), f.toDouble());
    }
    expectDirectionsMatchGmp<float>(
        f, f.toFloat(Rounding::kDown), f.toFloat(Rounding::kUp),
        f.toFloat(Rounding::kTowardZero), f.toFloat());
  }
}

TEST(FractionToDouble, EnclosesTheValueAsGmpSaysInEveryDirection) {
  expectRoundingsMatchGmp<std::int32_t>(2641);
  expectRoundingsMatchGmp<std::int64_t>(2642);
}

}  // namespace
