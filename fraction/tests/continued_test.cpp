// Tests of continued fractions for both widths: the terms, the convergents,
// the value of a list of terms, and the simplest fraction between two ends or
// within a tolerance, of fractions or of doubles. Tables of chosen cases,
// then each function held against GMP's exact integers and rationals over
// the edge grids and seeded random fractions and doubles.

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <ios>
#include <iterator>
#include <limits>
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
using fraction_testing::edgeGridAndRandom;
using fraction_testing::exactSimplest;
using fraction_testing::exactSimplestWithin;
using fraction_testing::exactValue;
using fraction_testing::floorOf;
using fraction_testing::gridOf;
using fraction_testing::identical;
using fraction_testing::kEdgeDoubles;
using fraction_testing::kFewEdgeValues;
using fraction_testing::kMax;
using fraction_testing::kMax64;
using fraction_testing::kMin;
using fraction_testing::kMin64;
using fraction_testing::pairOf;
using fraction_testing::RandomDoubles;
using fraction_testing::RandomFractions;

// Gathers the terms in a vector so that a test can compare the count as well as the values. The
// vector stays empty if the call writes nothing, which is what the infinities and 0/0 are expected
// to do.
template <typename Int>
std::vector<BasicFraction<Int>> termsOf(BasicFraction<Int> f) {
  std::vector<BasicFraction<Int>> terms;
  continuedFraction(f, std::back_inserter(terms));
  return terms;
}

template <typename Int>
std::vector<BasicFraction<Int>> convergentsOf(BasicFraction<Int> f) {
  std::vector<BasicFraction<Int>> all;
  convergents(f, std::back_inserter(all));
  return all;
}

// Compares by identical, so the stored parts count and not just the value. The size check is fatal
// and returns from this helper alone, which keeps the loop from indexing past the shorter list;
// the calling test goes on. Callers name Int themselves, because it cannot be deduced through the
// conversion from vector to span.
template <typename Int>
void expectIdentical(std::span<const BasicFraction<Int>> actual,
                     std::span<const BasicFraction<Int>> expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_PRED2(identical, actual[i], expected[i]);
  }
}

TEST(FractionContinuedFraction, GivesTheCanonicalTerms) {
  struct Case {
    Fraction f;
    // Terms are fractions rather than integers because a term can be 2^31, which a 32-bit part
    // can't hold as a positive number; it is written kMin/-1.
    std::vector<Fraction> terms;
    std::vector<Fraction> convergents;
    const char* why;
  };
  // Floors round down, not towards zero: -7/4 has floor -2 and leaves 1/4, whose reciprocal gives
  // the term 4. A convergent is the value of the list cut after that term, so 4, 2, 6, 7 gives 4,
  // then 4 + 1/2 = 9/2, then 4 + 1/(2 + 1/6) = 58/13, and last the value itself.
  const Case cases[] = {
      {{415, 93},
       {4, 2, 6, 7},
       {4, Fraction(9, 2), Fraction(58, 13), {415, 93}},
       "the textbook example"},
      {{-7, 4}, {-2, 4}, {-2, {-7, 4}}, "a negative value: the floor, then 4"},
      {{7, -4}, {-2, 4}, {-2, {-7, 4}}, "the sign in the denominator"},
      {{830, 186},
       {4, 2, 6, 7},
       {4, Fraction(9, 2), {58, 13}, {415, 93}},
       "not in lowest terms: the value's terms"},
      {{3, 1}, {3}, {3}, "a whole number has one term"},
      {{0, -5}, {0}, {0}, "zero"},
      {{1, 2}, {0, 2}, {0, {1, 2}}, "the last term is above 1"},
      {{-1, 2}, {-1, 2}, {-1, {-1, 2}}, "-1/2 is -1 + 1/2"},
      {{kMin, -1}, {{kMin, -1}}, {{kMin, -1}}, "2^31: one term, flipped"},
      {{-1, kMin}, {0, {kMin, -1}}, {0, {-1, kMin}}, "2^-31: a term of 2^31"},
      {{1, kMin},
       {-1, 1, kMax},
       {-1, 0, {1, kMin}},
       "-2^-31, flipped, is -1 + 1/(1 + 1/MAX)"},
      {{kMax, kMin}, {-1, {kMin, -1}}, {-1, {kMax, kMin}}, "-MAX/2^31"},
      {{kMin, 3}, {-715827883, 3}, {-715827883, {kMin, 3}}, "MIN/3"},
      {{kMax, kMax - 1}, {1, kMax - 1}, {1, {kMax, kMax - 1}}, "near 1"},
      {{1, 0}, {}, {}, "an infinity has no finite expansion"},
      {{-3, 0}, {}, {}, "nor has -infinity"},
      {{0, 0}, {}, {}, "nor 0/0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    expectIdentical<std::int32_t>(termsOf(c.f), c.terms);
    expectIdentical<std::int32_t>(convergentsOf(c.f), c.convergents);
  }
  // The flipped form again at the other width: 2^63 doesn't fit a signed 64-bit part, so it stands
  // as kMin64/-1, both as a value and as the second term of 2^-63.
  const Fraction64 terms64[] = {{kMin64, -1}};
  expectIdentical<std::int64_t>(termsOf(Fraction64(kMin64, -1)), terms64);
  const Fraction64 tiny64[] = {0, {kMin64, -1}};
  expectIdentical<std::int64_t>(termsOf(Fraction64(-1, kMin64)), tiny64);
}

TEST(FractionContinuedFraction, WritesThroughAnyOutputIterator) {
  // The returned iterator must stand just past the fourth element. If the count were different the
  // lambda would hand back default fractions, and the assertion on the last term would stop the
  // build. A constant expression also may not write outside the array.
  constexpr auto kTerms = [] {
    std::array<Fraction, 4> terms{};
    const auto* end = continuedFraction(Fraction(415, 93), terms.begin());
    return end == terms.end() ? terms : std::array<Fraction, 4>{};
  }();
  static_assert(kTerms[3] == 7, "terms at compile time, into an array");
  static_assert(
      fromContinuedFraction(kTerms.begin(), kTerms.end()) == Fraction(415, 93),
      "and their value back");
}

TEST(FractionFromContinuedFraction, GivesTheValueOfAnyTerms) {
  struct Case {
    std::vector<Fraction> terms;
    Fraction expected;
    const char* why;
  };
  // The value builds up from the last term: each step adds a term to the reciprocal of what
  // follows it. For 1, 0, 2 that is 0 + 1/2 = 1/2, then 1 + 2 = 3. For 1/2, 1/3 it is 1/2 + 3 =
  // 7/2. A last 6, 1 folds to 7, so both spellings of 415/93 agree. MAX + 1/MAX needs the
  // numerator MAX^2 + 1, which is past 32 bits.
  const Case cases[] = {
      {{4, 2, 6, 7}, {415, 93}, "canonical terms give the value"},
      {{4, 2, 6, 6, 1}, {415, 93}, "a last term of 1 is the same value"},
      {{-2, 4}, {-7, 4}, "a negative first term"},
      {{{kMin, -1}}, {kMin, -1}, "2^31 alone, flipped"},
      {{0, {kMin, -1}}, {-1, kMin}, "2^-31 from the term 2^31"},
      {{1, 0}, {1, 0}, "a last term of 0: 1 + 1/0 is +infinity"},
      {{1, 0, 2}, {3, 1}, "a zero in the middle adds its neighbours"},
      {{{1, 2}, {1, 3}}, {7, 2}, "any fractions may be terms"},
      {{kMax, kMax}, {0, 0}, "a value with no form is 0/0"},
      {{}, {0, 0}, "no terms: no value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_PRED2(identical,
                 fromContinuedFraction(c.terms.begin(), c.terms.end()),
                 c.expected);
  }
}

// The terms of v by Euclid in GMP's integers: the floor, then the floors of
// the reciprocals of what remains.
std::vector<mpz_class> exactTerms(const mpq_class& v) {
  std::vector<mpz_class> terms;
  mpz_class p = v.get_num();
  mpz_class q = v.get_den();
  // p and q start coprime with q positive, and a step keeps both true, so the quotient built here
  // is already in the canonical form GMP's rationals need. The remainders fall strictly, so the
  // loop ends. For -7/4 the floor is -2 and the remainder -7 + 8 = 1; then 4/1 gives 4 with
  // remainder 0.
  while (q != 0) {
    const mpz_class a = floorOf(mpq_class(p, q));
    terms.push_back(a);
    // Taking the floor keeps r in [0, q), even for a negative p. The next quotient q/r is
    // therefore above 1, which is why a last term after the first is at least 2 and the list is
    // the canonical one.
    const mpz_class r = p - a * q;
    p = q;
    q = r;
  }
  return terms;
}

// Holds three functions against one exact expansion: the terms, the convergents, and the value
// rebuilt from the terms.
template <typename Int>
void expectTermsMatchGmp(std::uint64_t seed) {
  for (const BasicFraction<Int> f : edgeGridAndRandom<Int>(seed, 20000)) {
    SCOPED_TRACE(testing::Message() << f);
    // An infinity or 0/0 has no rational value for GMP to expand, so these are checked for empty
    // output and must not reach exactValue.
    if (!f.isFinite()) {
      EXPECT_TRUE(termsOf(f).empty());
      EXPECT_TRUE(convergentsOf(f).empty());
      continue;
    }
    std::vector<BasicFraction<Int>> terms;
    std::vector<BasicFraction<Int>> expectedConvergents;
    // h(n-2)/k(n-2) and h(n-1)/k(n-1), from 0/1 and 1/0.
    mpz_class prevH = 0;
    // Starting from 0/1 and 1/0 makes the first step give a/1, so the first term needs no special
    // case.
    mpz_class prevK = 1;
    mpz_class h = 1;
    mpz_class k = 0;
    for (const mpz_class& a : exactTerms(exactValue(f))) {
      terms.push_back(pairOf<Int>(a, 1));
      // Both new parts are computed before the older pair is overwritten. For 415/93 the third
      // term is 6, and 6 * 9 + 4 = 58 over 6 * 2 + 1 = 13; the fourth is 7, and 7 * 58 + 9 = 415
      // over 7 * 13 + 2 = 93.
      const mpz_class nextH = a * h + prevH;
      const mpz_class nextK = a * k + prevK;
      prevH = h;
      prevK = k;
      h = nextH;
      k = nextK;
      // Neighbouring convergents satisfy h * prevK - prevH * k = 1 or -1, so h and k share no
      // factor and the pair needs no reduction.
      expectedConvergents.push_back(pairOf<Int>(h, k));
    }
    const std::vector<BasicFraction<Int>> actual = termsOf(f);
    expectIdentical<Int>(actual, terms);
    expectIdentical<Int>(convergentsOf(f), expectedConvergents);
    // The round trip is compared with the canonical form and not with f, since f may be unreduced
    // or have its sign below: 830/186 comes back as 415/93.
    EXPECT_PRED2(identical, fromContinuedFraction(actual.begin(), actual.end()),
                 canonical<Int>(exactValue(f)));
  }
}

TEST(FractionContinuedFraction, MatchesGmpOnTheEdgesAndRandomFractions) {
  expectTermsMatchGmp<std::int32_t>(2601);
  expectTermsMatchGmp<std::int64_t>(2602);
}

TEST(FractionSimplestBetween, GivesTheLeastDenominatorThenTheLeastMagnitude) {
  struct Case {
    Fraction a;
    Fraction b;
    Fraction expected;
    const char* why;
  };
  // For 31/100 to 32/100, the reciprocals run from 3.125 to about 3.226. Taking off the shared
  // floor 3 and inverting again leaves 4.43 to 8, whose least whole number is 5, so the answer is
  // 1/(3 + 1/5) = 5/16. In the last case the cross products differ by 1, so a fraction strictly
  // between the ends has a denominator of at least the sum of theirs, and the end MAX - 1 wins.
  const Case cases[] = {
      {{3, 10}, {1, 3}, {1, 3}, "an end itself when it is the simplest"},
      {{1, 3}, {3, 10}, {1, 3}, "the ends in either order"},
      {{31, 100}, {32, 100}, {5, 16}, "strictly inside"},
      {{-32, 100}, {-31, 100}, {-5, 16}, "a negative interval mirrors"},
      {{-1, 2}, {1, 2}, {0, 1}, "an interval holding zero gives 0/1"},
      {{3, 2}, {7, 2}, {2, 1}, "the least whole number of several"},
      {{-7, 2}, {-3, 2}, {-2, 1}, "the least in magnitude when negative"},
      {{4, 2}, {4, 2}, {2, 1}, "one point, in lowest terms"},
      {{1, 2}, {1, 2}, {1, 2}, "a closed interval holds its ends"},
      {{1, 1}, {1, 0}, {1, 1}, "from 1 to +infinity"},
      {{3, 2}, {5, 0}, {2, 1}, "up to +infinity: the least whole above"},
      {{-1, 0}, {-5, 2}, {-3, 1}, "down to -infinity"},
      {{-1, 0}, {1, 0}, {0, 1}, "the whole line"},
      {{1, 0}, {2, 0}, {1, 0}, "only +infinity lies between"},
      {{-1, 0}, {-1, 0}, {-1, 0}, "only -infinity"},
      {{0, 0}, {1, 2}, {0, 0}, "a 0/0 end gives 0/0"},
      {{1, 2}, {0, 0}, {0, 0}, "either end"},
      {{kMin, -1}, {kMin, -1}, {kMin, -1}, "2^31 alone, flipped"},
      {{kMax, 1}, {kMin, -1}, {kMax, 1}, "MAX is simpler than 2^31"},
      {{-1, kMin}, {-1, kMin}, {-1, kMin}, "2^-31 alone, flipped"},
      {{1, kMax}, {1, kMax - 1}, {1, kMax - 1}, "the larger end"},
      {{kMin, kMax}, {kMin + 1, kMax}, {-1, 1}, "-1 lies between"},
      {{kMax - 1, kMax},
       {kMax - 2, kMax - 1},
       {kMax - 2, kMax - 1},
       "Farey neighbours: the end of the smaller denominator"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_PRED2(identical, simplestBetween(c.a, c.b), c.expected);
  }
  // Evaluated by the compiler, so this also requires simplestBetween to be usable in constant
  // expressions with an infinite end.
  static_assert(simplestBetween(Fraction64(kMin64, -1), Fraction64(1, 0)) ==
                    Fraction64(kMin64, -1),
                "2^63 up to +infinity, in 64-bit parts");
}

TEST(FractionSimplestWithin, IsTheSimplestOfTheExactInterval) {
  struct Case {
    Fraction x;
    Fraction tolerance;
    Fraction expected;
    const char* why;
  };
  // The interval is closed and its ends are exact, even where x - t or x + t doesn't fit the
  // parts: MAX within 2 reaches MAX + 2, yet the answer MAX - 2 fits. For 1/MAX within 2^-31, the
  // lower end is above zero and the reciprocal of the upper end is about 2^30 - 1/4, so the least
  // denominator is 2^30.
  const Case cases[] = {
      {{314159, 100000}, {1, 100}, {22, 7}, "pi within 1/100"},
      {{314159, 100000}, {1, 1000000}, {7433, 2366}, "pi within 10^-6"},
      {{22, 7}, {1, 1000}, {22, 7}, "x itself when nothing simpler is near"},
      {{1, 3}, {0, 1}, {1, 3}, "a zero tolerance gives x"},
      {{2, 6}, {0, 1}, {1, 3}, "in lowest terms"},
      {{1, 3}, {1, 3}, {0, 1}, "an interval reaching zero"},
      {{-5, 2}, {1, 2}, {-2, 1}, "negative, with a whole end"},
      {{1, kMax}, {1, kMax}, {0, 1}, "x - t is zero"},
      {{kMax, 1}, {2, 1}, {kMax - 2, 1}, "x + t has no form, but the answer"},
      {{kMin, -1}, {1, 1}, {kMax, 1}, "2^31 + 1 has no form"},
      {{kMin, 1}, {1, 2}, {kMin, 1}, "MIN - 1/2 has no form"},
      {{1, kMax}, {-1, kMin}, {1, 1073741824}, "1/MAX within 2^-31: 2^-30"},
      {{1, 2}, {-1, 4}, {0, 0}, "a negative tolerance: an empty interval"},
      {{1, 2}, {1, 0}, {0, 1}, "an infinite tolerance holds everything"},
      {{-1, 0}, {1, 2}, {-1, 0}, "an infinite x"},
      {{1, 0}, {1, 0}, {0, 0}, "infinity minus infinity"},
      {{0, 0}, {1, 2}, {0, 0}, "0/0"},
      {{1, 2}, {0, 0}, {0, 0}, "a 0/0 tolerance"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_PRED2(identical, simplestWithin(c.x, c.tolerance), c.expected);
  }
  // The lower end is exactly 1, while the upper end has the numerator MAX + 1 = 2^63, one past
  // what a signed 64-bit part holds.
  const Fraction64 x64(kMax64, kMax64 - 1);
  EXPECT_PRED2(identical, simplestWithin(x64, Fraction64(1, kMax64 - 1)),
               Fraction64(1, 1))
      << "ends past 64 bits, in 64-bit parts";
}

TEST(FractionSimplestWithinDoubles, IsTheSimplestOfTheExactInterval) {
  using Limits = std::numeric_limits<double>;
  constexpr double kInfinity = Limits::infinity();
  constexpr double kNaN = Limits::quiet_NaN();
  struct Case {
    double x;
    double tolerance;
    Fraction expected;
    Fraction64 expected64;
    const char* why;
  };
  // The two widths have separate answers because the exact result may fit only the wider one. The
  // double 0.1 is 3602879701896397/2^55, which fits 64 bits but not 32. For 2^-32 within 2^-34,
  // the reciprocals run from 2^34/5 = 3435973836.8 up, so the least denominator is 3435973837. The
  // double after 2^63 is 2048 above it, so a tolerance of 1000 doesn't reach back to a value with
  // a form.
  const Case cases[] = {
      {0.333, 0.001, {1, 3}, {1, 3}, "the simplest, not the nearest"},
      {3.141592653589793, 0.01, {22, 7}, {22, 7}, "pi within 1/100"},
      {-3.14159,
       1e-6,
       {-7433, 2366},
       {-7433, 2366},
       "a negative x: the mirror"},
      {0.1,
       0,
       {0, 0},
       {3602879701896397, 36028797018963968},
       "a zero tolerance: x itself, where it has a form"},
      {0.5, Limits::denorm_min(), {1, 2}, {1, 2}, "within the least subnormal"},
      {1e300, 1e-300, {0, 0}, {0, 0}, "ends of two thousand bits, no form"},
      {1e-300, 1e300, {0, 1}, {0, 1}, "an interval holding zero"},
      {0x1p-32, 0x1p-34, {0, 0}, {1, 3435973837}, "a denominator past 2^32"},
      {0x1p-31, 0, {-1, kMin}, {1, 2147483648}, "2^-31, flipped in 32 bits"},
      {0x1p31, 0, {kMin, -1}, {2147483648, 1}, "2^31, flipped in 32 bits"},
      {-0x1p31, 0.5, {kMin, 1}, {-2147483648, 1}, "MIN, with ends past it"},
      {0x1p63, 0.5, {0, 0}, {kMin64, -1}, "2^63, flipped in 64 bits"},
      {std::nextafter(0x1p63, kInfinity),
       1000,
       {0, 0},
       {0, 0},
       "every whole number in reach past 2^63"},
      {1, -0.0, {1, 1}, {1, 1}, "-0.0 is a zero tolerance, not a negative one"},
      {1, -1e-300, {0, 0}, {0, 0}, "a negative tolerance: an empty interval"},
      {Limits::max(), kInfinity, {0, 1}, {0, 1}, "an infinite tolerance"},
      {-kInfinity, 1, {-1, 0}, {-1, 0}, "an infinite x"},
      {kInfinity, -1, {0, 0}, {0, 0}, "an infinite x, a negative tolerance"},
      {kInfinity, kInfinity, {0, 0}, {0, 0}, "infinity minus infinity"},
      {kNaN, 1, {0, 0}, {0, 0}, "NaN"},
      {1, kNaN, {0, 0}, {0, 0}, "a NaN tolerance"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_PRED2(identical, Fraction::simplestWithin(c.x, c.tolerance),
                 c.expected);
    EXPECT_PRED2(identical, Fraction64::simplestWithin(c.x, c.tolerance),
                 c.expected64);
  }
}

// What simplestWithin of two doubles gives: the exact answer in Int's form
// for finite x and tolerance, else what the fraction form gives the kinds,
// each finite double standing as its sign, which alone decides those cases.
template <typename Int>
BasicFraction<Int> expectedWithinDoubles(double x, double t) {
  if (std::isfinite(x) && std::isfinite(t)) {
    // The comparison is false for -0.0, which therefore counts as a zero tolerance and goes on to
    // the exact answer.
    if (t < 0) return {0, 0};
    return canonical<Int>(exactSimplestWithin(x, t));
  }
  // Infinities become 1/0 or -1/0, and finite values -1/1, 0/1 or 1/1. So -infinity within 5 is
  // asked as -1/0 within 1/1, and 5 within infinity as 1/1 within 1/0.
  const auto kindOf = [](double v) -> BasicFraction<Int> {
    // NaN has to be caught first: it compares false with zero both ways and would otherwise pass
    // as the finite value 0/1.
    if (std::isnan(v)) return {0, 0};
    const Int sign = v < 0 ? -1 : (v > 0 ? 1 : 0);
    return {sign, std::isinf(v) ? 0 : 1};
  };
  // This branch takes its expected value from the fraction overload and not from GMP, so it shows
  // that the two overloads agree; the results themselves are pinned by the table in
  // FractionSimplestWithin.
  return simplestWithin(kindOf(x), kindOf(t));
}

template <typename Int>
void expectWithinDoublesMatchesGmp(std::uint64_t seed) {
  const auto check = [](double x, double t) {
    // Hexadecimal floats print a double exactly, so a failing pair can be typed back in without
    // rounding.
    SCOPED_TRACE(testing::Message() << std::hexfloat << x << " within " << t);
    EXPECT_PRED2(identical, BasicFraction<Int>::simplestWithin(x, t),
                 expectedWithinDoubles<Int>(x, t));
  };
  // The grid is crossed with itself in both orders, because x and the tolerance play different
  // parts.
  for (const double x : kEdgeDoubles) {
    for (const double t : kEdgeDoubles) check(x, t);
  }
  RandomDoubles random(seed);
  for (int i = 0; i < 20000; ++i) {
    const double x = random.next();
    // One tolerance is drawn with x in hand and the next without regard to it, so the same x is
    // tried against both.
    check(x, random.nextTolerance(x));
    check(x, random.next());
  }
}

TEST(FractionSimplestWithinDoubles, MatchesGmpOnTheEdgesAndRandomDoubles) {
  expectWithinDoublesMatchesGmp<std::int32_t>(2614);
  expectWithinDoublesMatchesGmp<std::int64_t>(2615);
}

// Whether a fraction of denominator below q lies in [low, high], for low > 0,
// by trying each: the definition, for small q.
bool simplerIn(const mpq_class& low, const mpq_class& high, long q) {
  // A denominator d works exactly when a whole number lies in [low * d, high * d], that is, when
  // the ceiling of the first is at most the floor of the second. For 31/100 to 32/100, d = 3 gives
  // 1 against 0 and fails, while d = 16 gives 5 against 5 and succeeds. The loop stops before q,
  // so a rival of equal denominator is not looked for.
  for (long d = 1; d < q; ++d) {
    mpz_class lowest;
    const mpq_class scaled = low * d;
    mpz_cdiv_q(lowest.get_mpz_t(), scaled.get_num_mpz_t(),
               scaled.get_den_mpz_t());
    if (lowest <= floorOf(high * d)) return true;
  }
  return false;
}

template <typename Int>
void expectSimplestMatchesGmp(std::uint64_t seed) {
  // Each of these ends is paired with the whole second grid below, so the number of checks is a
  // product; hence far fewer random fractions than in the terms test.
  const std::vector<BasicFraction<Int>> ends =
      edgeGridAndRandom<Int>(seed, 300);
  const auto check = [](BasicFraction<Int> a, BasicFraction<Int> b) {
    SCOPED_TRACE(testing::Message() << a << " and " << b);
    // Infinite and 0/0 ends have no exact value to compare, so this check passes over them; the
    // tables above cover them.
    if (!a.isFinite() || !b.isFinite()) return;
    const mpq_class x = exactValue(a);
    const mpq_class y = exactValue(b);
    // simplestBetween takes its ends in either order, but the exact interval is passed low end
    // first, so the ends are sorted here. The arguments to the function under test stay as drawn.
    const mpq_class expected =
        x < y ? exactSimplest(x, y) : exactSimplest(y, x);
    EXPECT_PRED2(identical, simplestBetween(a, b), canonical<Int>(expected));
    // Within a tolerance: the interval about a of half-width |b|, with ends
    // that may have no form.
    const mpq_class t = abs(y);
    // The ends x - t and x + t are formed in GMP's rationals, where they can't overflow, so the
    // expected answer is right even when an end is past Int.
    EXPECT_PRED2(identical, simplestWithin(a, abs(b)),
                 canonical<Int>(exactSimplest(x - t, x + t)));
  };
  for (const BasicFraction<Int> a : ends) {
    // The second fraction comes from the 32-bit grid at both widths; the loop variable converts it
    // to Int's type.
    for (const BasicFraction<Int> b : gridOf<std::int32_t>(kFewEdgeValues)) {
      check(a, BasicFraction<Int>(b));
    }
  }
  // Another seed than the one for the ends, so the random pairs don't start from the same state.
  RandomFractions<Int> random(seed + 1);
  for (int i = 0; i < 20000; ++i) check(random.next(), random.next());
}

TEST(FractionSimplestBetween, MatchesGmpOnTheEdgesAndRandomFractions) {
  expectSimplestMatchesGmp<std::int32_t>(2611);
  expectSimplestMatchesGmp<std::int64_t>(2612);
}

// Checks the definition directly, without exactSimplest, so an error shared by the library and
// that reference could still show. The ends are small because simplerIn tries the denominators one
// by one.
TEST(FractionSimplestBetween, HasNoSimplerFractionBetweenSmallEnds) {
  RandomFractions<std::int32_t> random(2613);
  for (int i = 0; i < 3000; ++i) {
    const Fraction a = random.nextSmall();
    const Fraction b = random.nextSmall();
    if (!a.isFinite() || !b.isFinite()) continue;
    SCOPED_TRACE(testing::Message() << a << " and " << b);
    // The denominator below serves as a loop bound, and a fraction may carry its sign there. A
    // negative bound would try no denominators and let the check pass without testing anything.
    const Fraction s = simplestBetween(a, b).normalized();
    mpq_class low = exactValue(a);
    mpq_class high = exactValue(b);
    // The ends are drawn in no order, while both the containment test and simplerIn need low
    // first.
    if (high < low) swap(low, high);
    const mpq_class value = exactValue(s);
    EXPECT_TRUE(low <= value && value <= high);
    // simplerIn is defined for a positive low end, so intervals that touch or cross zero, or lie
    // below it, are checked here for containment alone. With a whole answer the denominator is 1
    // and there is nothing smaller to try.
    if (low > 0) {
      EXPECT_FALSE(simplerIn(low, high, s.denominator));
    }
  }
}

}  // namespace
