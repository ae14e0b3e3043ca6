// Tests of approximate for both widths, of a double and of a fraction: tables
// of chosen values, then exact references built with GMP over seeded random
// and edge doubles: the two allowed fractions on either side of x found by a
// Stern-Brocot descent in exact rationals and certified as neighbours, and
// for small bounds a search through every denominator; and approximate of a
// fraction against the same search over the edge grid and random fractions.

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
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
using fraction_testing::exactValue;
using fraction_testing::floorOf;
using fraction_testing::fromExact;
using fraction_testing::identical;
using fraction_testing::kBits;
using fraction_testing::kMax;
using fraction_testing::kMax64;
using fraction_testing::kMaxOf;
using fraction_testing::kMin;
using fraction_testing::kMin64;
using fraction_testing::kMinOf;
using fraction_testing::PartOf;
using fraction_testing::toExact;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kLargest = std::numeric_limits<double>::max();
constexpr double kSmallest = std::numeric_limits<double>::denorm_min();

// The largest numerator magnitude F allows for a value of this sign.
template <typename F>
mpz_class numeratorLimit(bool negative) {
  return negative ? mpz_class(-toExact(kMinOf<F>)) : toExact(kMaxOf<F>);
}

// The fraction p/q of F, whose parts fit.
template <typename F>
F fractionOf(const mpz_class& p, const mpz_class& q) {
  return {fromExact<PartOf<F>>(p), fromExact<PartOf<F>>(q)};
}

// The allowed fractions nearest the exact value of x from below and from
// above, as magnitudes: low <= |x| <= high, high possibly 1/0. Allowed means
// a numerator of magnitude at most -MIN for negative x and MAX otherwise (of
// F's width), and a denominator in 1...maxDenominator.
struct Neighbours {
  mpq_class value;  // |x|
  bool negative;
  mpz_class lowP = 0;
  mpz_class lowQ = 1;
  mpz_class highP = 1;
  mpz_class highQ = 0;
};

// Finds the neighbours of finite x, maxDenominator >= 1, without any of the
// code under test: a Stern-Brocot descent in exact rationals. The pair is
// then certified: any fraction strictly between Farey neighbours l < h has
// numerator and denominator at least those of their mediant, so if the
// mediant is not allowed, no fraction between them is.
template <typename F = Fraction>
Neighbours neighbours(double x, PartOf<F> maxDenominator) {
  Neighbours n{mpq_class(std::fabs(x)), std::signbit(x)};  // exact
  const mpq_class& v = n.value;
  const mpz_class top = numeratorLimit<F>(n.negative);
  const mpz_class bottom = toExact(maxDenominator);
  // The largest number of steps from p/q by dp/dq within the bounds, or -1
  // for no limit.
  const auto allowed = [&](const mpz_class& p, const mpz_class& q,
                           const mpz_class& dp, const mpz_class& dq) {
    mpz_class steps = -1;
    if (dp != 0) steps = (top - p) / dp;
    if (dq != 0) {
      const mpz_class byQ = (bottom - q) / dq;
      if (steps < 0 || byQ < steps) steps = byQ;
    }
    return steps;
  };
  for (;;) {
    if (mpq_class(n.lowP, n.lowQ) == v) {
      n.highP = n.lowP;
      n.highQ = n.lowQ;
      return n;
    }
    if (n.highQ != 0 && mpq_class(n.highP, n.highQ) == v) {
      n.lowP = n.highP;
      n.lowQ = n.highQ;
      return n;
    }
    // How far each end may move toward v without passing it; the mediant
    // lies on one side, so one of the two is at least 1.
    const mpq_class gapLow = v * n.lowQ - n.lowP;
    const mpq_class gapHigh = n.highP - v * n.highQ;
    const mpz_class lowSteps = floorOf(gapLow / gapHigh);
    const bool moveLow = lowSteps > 0;
    const mpz_class expected = moveLow ? lowSteps : floorOf(gapHigh / gapLow);
    const mpz_class limit = moveLow ? allowed(n.lowP, n.lowQ, n.highP, n.highQ)
                                    : allowed(n.highP, n.highQ, n.lowP, n.lowQ);
    const bool stop = limit >= 0 && limit < expected;
    const mpz_class steps = stop ? limit : expected;
    if (moveLow) {
      n.lowP += steps * n.highP;
      n.lowQ += steps * n.highQ;
    } else {
      n.highP += steps * n.lowP;
      n.highQ += steps * n.lowQ;
    }
    if (stop) break;
  }
  EXPECT_TRUE(mpq_class(n.lowP, n.lowQ) < v);
  EXPECT_TRUE(n.highQ == 0 || v < mpq_class(n.highP, n.highQ));
  EXPECT_EQ(n.highP * n.lowQ - n.lowP * n.highQ, 1);
  EXPECT_TRUE(n.lowP <= top && n.lowQ <= bottom && n.highP <= top &&
              n.highQ <= bottom);
  EXPECT_TRUE(n.lowP + n.highP > top || n.lowQ + n.highQ > bottom);
  return n;
}

// The result approximate(x, maxDenominator) must have, from the definition:
// the nearer neighbour (never 1/0); of two equally near the smaller
// denominator, and of two equally near integers the even numerator.
template <typename F = Fraction>
F expectedByDescent(double x, PartOf<F> maxDenominator) {
  if (maxDenominator < 1 || std::isnan(x)) return {0, 0};
  if (std::isinf(x)) return {x > 0 ? 1 : -1, 0};
  const Neighbours n = neighbours<F>(x, maxDenominator);
  bool high = false;
  if (n.highQ != 0) {
    const mpq_class below = n.value - mpq_class(n.lowP, n.lowQ);
    const mpq_class above = mpq_class(n.highP, n.highQ) - n.value;
    if (below != above) {
      high = above < below;
    } else {
      high = n.highQ != n.lowQ ? n.highQ < n.lowQ : n.highP % 2 == 0;
    }
  }
  const mpz_class& p = high ? n.highP : n.lowP;
  const mpz_class& q = high ? n.highQ : n.lowQ;
  return fractionOf<F>(n.negative ? mpz_class(-p) : p, q);
}

// The same result by trying every denominator, for small maxDenominator: for
// each q the allowed numerators next to x * q. The reduced form of a value
// comes first, having the smaller denominator.
template <typename F = Fraction>
F expectedBySearch(double x, PartOf<F> maxDenominator) {
  const bool negative = std::signbit(x);
  const mpq_class v(std::fabs(x));
  const mpz_class top = numeratorLimit<F>(negative);
  mpz_class bestP = 0;
  mpz_class bestQ = 1;
  mpq_class bestError = v;
  for (PartOf<F> q = 1; q <= maxDenominator; ++q) {
    const mpz_class exactQ = toExact(q);
    const mpz_class floorP = floorOf(v * exactQ);
    for (mpz_class p : {floorP, mpz_class(floorP + 1)}) {
      if (p > top) p = top;
      mpq_class error = v - mpq_class(p, exactQ);
      error = abs(error);
      const bool better =
          error < bestError || (error == bestError && exactQ == bestQ &&
                                p % 2 == 0 && bestP % 2 != 0);
      if (better) {
        bestP = p;
        bestQ = exactQ;
        bestError = error;
      }
    }
  }
  return fractionOf<F>(negative ? mpz_class(-bestP) : bestP, bestQ);
}

// Checks F::approximate(x, maxDenominator) against the descent reference.
template <typename F = Fraction>
void expectBest(double x, PartOf<F> maxDenominator) {
  SCOPED_TRACE(::testing::Message()
               << "x = " << std::hexfloat << x
               << ", maxDenominator = " << std::dec << maxDenominator);
  EXPECT_PRED2(identical, F::approximate(x, maxDenominator),
               expectedByDescent<F>(x, maxDenominator));
}

// A double of random sign, with a random number of significant bits and a
// magnitude between 2^-(B+14) and 2^(B+3), B the bits of F's MAX, so that
// tiny values, whole numbers and values beyond the range all come up.
template <typename F = Fraction>
double randomDouble(std::mt19937_64& random) {
  const int bits = std::uniform_int_distribution<int>(1, 53)(random);
  const std::uint64_t mantissa =
      (random() >> (64 - bits)) | (std::uint64_t{1} << (bits - 1));
  const int exponent = std::uniform_int_distribution<int>(-(kBits<F> + 14),
                                                          kBits<F> + 3)(random);
  const double magnitude =
      std::ldexp(static_cast<double>(mantissa), exponent - bits);
  return random() % 2 == 0 ? magnitude : -magnitude;
}

// A bound that is small, anywhere on a logarithmic scale, or the largest.
template <typename F = Fraction>
PartOf<F> randomBound(std::mt19937_64& random) {
  using Int = PartOf<F>;
  switch (random() % 4) {
    case 0:
      return std::uniform_int_distribution<Int>(1, 20)(random);
    case 1:
      return kMaxOf<F>;
    default: {
      const int bits = std::uniform_int_distribution<int>(1, kBits<F>)(random);
      return static_cast<Int>(std::uniform_int_distribution<std::int64_t>(
          1,
          static_cast<std::int64_t>((std::uint64_t{1} << bits) - 1))(random));
    }
  }
}

TEST(FractionApproximate, GivesTheNearestAllowedFraction) {
  const double pi = 3.141592653589793;
  const double third = 2147483648.0 / 3;  // nearest 2147483648/3
  struct Case {
    double x;
    std::int32_t maxDenominator;
    Fraction expected;
    const char* why;
  };
  const Case cases[] = {
      {0.1,
       kMax,
       {1, 10},
       "a quotient rounded in floating point, which walks on into the tail of "
       "0.1 in binary instead of stopping at 1/10"},
      {0.75, kMax, {3, 4}, "a walk that goes on after a remainder of zero"},
      {1.0 / 3,
       kMax,
       {1, 3},
       "a fraction other than 1/3 for the double nearest 1/3 at the largest "
       "bound"},
      {pi, 1000, {355, 113}, "a convergent within the bound missed"},
      {pi,
       100,
       {311, 99},
       "the last semiconvergent that the bound allows missed"},
      {pi,
       57,
       {179, 57},
       "a semiconvergent nearer than 22/7 missed: one step fewer gives 157/50, "
       "worse than 22/7"},
      {pi,
       50,
       {22, 7},
       "a semiconvergent (157/50) under half the partial quotient chosen over "
       "the nearer convergent"},
      {pi, 1, {3, 1}, "maxDenominator 1 not rounding to a whole number"},
      {0.333, 10, {1, 3}, "the expansion of 333/1000 not cut at the bound"},
      {0.1, 9, {1, 9}, "0/1 or 1/8 when 1/10 is just past the bound"},
      {-0.0, kMax, {0, 1}, "a negative zero giving 0/-1"},
      {7.0, 5, {7, 1}, "a whole number given another value"},
      {-7.0, 5, {-7, 1}, "the sign put on the denominator"},
      {-0.75, kMax, {-3, 4}, "a negative denominator for a negative value"},
      {1073741824.0, kMax, {1073741824, 1}, "2^30 taken for out of range"},
      {kNaN, 10, {0, 0}, "NaN given a value"},
      {kInfinity, 10, {1, 0}, "+infinity given a finite value"},
      {-kInfinity, 10, {-1, 0}, "-infinity given a finite value"},
      {0.5, 0, {0, 0}, "maxDenominator 0 allowing a denominator"},
      {0.5,
       -1,
       {0, 0},
       "a negative bound taken as unsigned would allow everything"},
      {0.5, kMin, {0, 0}, "the most negative bound allowing a denominator"},
      {kInfinity, 0, {0, 0}, "an invalid bound ignored for an infinite x"},
      {kNaN, -5, {0, 0}, "an invalid bound ignored for NaN"},
      {2147483647.0,
       kMax,
       {kMax, 1},
       "the top of the range refused by a bound off by one"},
      {2147483648.0, kMax, {kMax, 1}, "2^31 wrapped to -2^31 by a 32-bit cast"},
      {2147483647.25,
       kMax,
       {kMax, 1},
       "a value above the top let through because its whole part is in range"},
      {1e300,
       3,
       {kMax, 1},
       "a mantissa shifted up past 64 bits for a value far above the range"},
      {kLargest, kMax, {kMax, 1}, "the largest double overflowing"},
      {-2147483648.0, kMax, {kMin, 1}, "-2^31 refused by a bound off by one"},
      {-2147483649.0,
       kMax,
       {kMin, 1},
       "a value just below the range let through"},
      {-kLargest, 1, {kMin, 1}, "the most negative double overflowing"},
      {2147483646.75,
       kMax,
       {kMax, 1},
       "a numerator past the top near the end of the range"},
      {-2147483647.75, kMax, {kMin, 1}, "-2^31 refused as a numerator"},
      {-2147483647.25,
       kMax,
       {-2147483647, 1},
       "the end of the range chosen over a nearer fraction"},
      {1e9 + 1.0 / 3,
       kMax,
       {2000000001, 2},
       "a numerator past 32 bits when only the denominator is bounded; here "
       "the numerator bound allows denominators up to 2"},
      {third,
       kMax,
       {1431655765, 2},
       "2147483648/3, nearest, chosen though its numerator does not fit"},
      {-third,
       kMax,
       {kMin, 3},
       "-2147483648 refused as the numerator of a negative x"},
      {kSmallest,
       kMax,
       {0, 1},
       "the smallest subnormal given a non-zero value"},
      {-kSmallest, 1, {0, 1}, "a negative subnormal giving -0/1 or -1/1"},
      {std::ldexp(1.0, -40),
       kMax,
       {0, 1},
       "2^-40, below half of 1/2147483647, not rounded to 0/1"},
      {std::ldexp(1.0, -31),
       kMax,
       {1, kMax},
       "2^-31, above half of 1/2147483647, rounded to 0/1"},
      {-std::ldexp(1.0, -31),
       kMax,
       {-1, kMax},
       "a tiny negative value losing its sign"},
      {std::ldexp(1.0, -32),
       kMax,
       {0, 1},
       "2^-32, just below half of 1/2147483647, not rounded to 0/1"},
      {std::ldexp(1.0, -31) * 3,
       kMax,
       {2, 1431655765},
       "3 * 2^-31, above 1/2147483647, treated as a tiny value instead of "
       "walked"},
      {std::ldexp(1.0, -21),
       1 << 20,
       {0, 1},
       "a tie between 0/1 and 1/2^20 given the larger denominator"},
      {std::nextafter(std::ldexp(1.0, -21), 1.0),
       1 << 20,
       {1, 1 << 20},
       "one step past that midpoint still given 0/1"},
      {0.25,
       2,
       {0, 1},
       "a tie between 0/1 and 1/2 given the larger denominator"},
      {0.75,
       2,
       {1, 1},
       "a tie between 1/2 and 1/1 given the larger denominator, the lower one"},
      {-0.75,
       2,
       {-1, 1},
       "the same tie below zero given the larger denominator"},
      {1.125,
       4,
       {1, 1},
       "a tie between 1/1 and 5/4 given the larger denominator"},
      {0.5, 1, {0, 1}, "a tie of two whole numbers given the odd one"},
      {1.5, 1, {2, 1}, "a tie rounded down instead of to the even upper one"},
      {2.5,
       1,
       {2, 1},
       "a tie rounded away from zero instead of to the even lower one"},
      {-2.5,
       1,
       {-2, 1},
       "a tie below zero rounded away from zero instead of to even"},
      {0.7, 1, {1, 1}, "0/1 chosen over the nearer 1/1"},
      {-0.3, 1, {0, 1}, "-1/1 chosen over the nearer 0/1"},
      {2147483646.5,
       kMax,
       {2147483646, 1},
       "a tie of two integers, made by the numerator bound, given the odd one"},
      {-2147483647.5,
       kMax,
       {kMin, 1},
       "the tie at the bottom given the odd -2147483647"},
      {1500000000.5,
       kMax,
       {1500000000, 1},
       "a mediant of n/1 and (n+1)/1 above 2^30 whose numerator overflows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_PRED2(identical, Fraction::approximate(c.x, c.maxDenominator),
                 c.expected);
    // The table and the reference vouch for each other.
    EXPECT_PRED2(identical, expectedByDescent(c.x, c.maxDenominator),
                 c.expected);
  }
}

TEST(FractionApproximate, GivesFraction64TheNearestAllowedFraction) {
  struct Case {
    double x;
    std::int64_t maxDenominator;
    Fraction64 expected;
    const char* why;
  };
  const Case cases[] = {
      {0.1,
       kMax64,
       {3602879701896397, 36028797018963968},
       "0.1 has its exact value, 2^55 in the denominator: the walk must not "
       "stop at 1/10"},
      {0.1, kMax, {1, 10}, "a bound of Fraction's range gives Fraction's 1/10"},
      {1.0 / 3,
       kMax64,
       {6004799503160661, 18014398509481984},
       "the double nearest 1/3 is itself"},
      {3.141592653589793, 1000, {355, 113}, "a convergent within the bound"},
      {std::ldexp(9007199254740991.0, -63),
       kMax64,
       {8998403161718783, 9214364837600034815},
       "the exact denominator 2^63 is one past the bound: the walk stops on "
       "parts near 2^63, where a product of 64-bit parts would overflow"},
      {1e-10,
       kMax64,
       {883833597, 8838335969999999678},
       "an exact denominator of 2^86: remainders past 64 bits"},
      {std::ldexp(1.0, -62),
       kMax64,
       {1, std::int64_t{1} << 62},
       "2^-62 is exact: the largest power of two that fits"},
      {std::ldexp(1.0, -63),
       kMax64,
       {1, kMax64},
       "2^-63 is above half of 1/INT64_MAX"},
      {-std::ldexp(1.0, -63),
       kMax64,
       {-1, kMax64},
       "a tiny negative value keeps its sign"},
      {std::ldexp(1.0, -64),
       kMax64,
       {0, 1},
       "2^-64 is just below half of 1/INT64_MAX"},
      {std::ldexp(3.0, -63),
       kMax64,
       {2, 6148914691236517205},
       "3 * 2^-63 is above 1/INT64_MAX, so decided by the walk, not as a tiny "
       "value"},
      {9223372036854774784.0,
       kMax64,
       {9223372036854774784, 1},
       "the largest double below 2^63 is whole and in range"},
      {9223372036854775808.0,
       kMax64,
       {kMax64, 1},
       "2^63 is past the top: a 64-bit cast would wrap to INT64_MIN"},
      {-9223372036854775808.0,
       kMax64,
       {kMin64, 1},
       "-2^63 is the bottom of the range and exact"},
      {18446744073709551616.0,
       kMax64,
       {kMax64, 1},
       "2^64: shifting the mantissa into 64 bits would wrap to 0"},
      {1e300, 3, {kMax64, 1}, "far above the range"},
      {-kLargest, 1, {kMin64, 1}, "the most negative double"},
      {2147483648.0, kMax64, {2147483648, 1}, "2^31, past Fraction's range"},
      {1e9 + 1.0 / 3,
       kMax64,
       {8388608002796203, 8388608},
       "no numerator bound near Fraction's: the exact value"},
      {0.5, 0, {0, 0}, "maxDenominator 0 allows no denominator"},
      {0.5, kMin64, {0, 0}, "the most negative bound"},
      {kNaN, kMax64, {0, 0}, "NaN has no value"},
      {-kInfinity, kMax64, {-1, 0}, "-infinity is -1/0"},
      {2.5, 1, {2, 1}, "ties of whole numbers go to the even one"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_PRED2(identical, Fraction64::approximate(c.x, c.maxDenominator),
                 c.expected);
    EXPECT_PRED2(identical,
                 expectedByDescent<Fraction64>(c.x, c.maxDenominator),
                 c.expected);
  }
}

TEST(FractionApproximate, DefaultsToTheLargestBound) {
  EXPECT_PRED2(identical, Fraction::approximate(0.1), Fraction(1, 10));
  EXPECT_PRED2(identical, Fraction::approximate(std::ldexp(1.0, -31)),
               Fraction(1, kMax));
  EXPECT_PRED2(identical, Fraction64::approximate(0.1),
               Fraction64(3602879701896397, 36028797018963968));
  EXPECT_PRED2(identical, Fraction64::approximate(std::ldexp(1.0, -63)),
               Fraction64(1, kMax64));
}

TEST(FractionApproximate, MatchesTheReferenceOnRandomDoubles) {
  std::mt19937_64 random(20261222);
  for (int i = 0; i < 20000; ++i) {
    expectBest(randomDouble(random), randomBound(random));
  }
  std::mt19937_64 random64(20261224);
  for (int i = 0; i < 20000; ++i) {
    expectBest<Fraction64>(randomDouble<Fraction64>(random64),
                           randomBound<Fraction64>(random64));
  }
}

template <typename F>
void expectSearchAgrees(std::uint64_t seed) {
  std::mt19937_64 random(seed);
  for (int i = 0; i < 3000; ++i) {
    const double x = randomDouble<F>(random);
    const auto maxDenominator =
        std::uniform_int_distribution<PartOf<F>>(1, 40)(random);
    SCOPED_TRACE(::testing::Message()
                 << "x = " << std::hexfloat << x
                 << ", maxDenominator = " << std::dec << maxDenominator);
    const F expected = expectedBySearch<F>(x, maxDenominator);
    EXPECT_PRED2(identical, expectedByDescent<F>(x, maxDenominator), expected);
    EXPECT_PRED2(identical, F::approximate(x, maxDenominator), expected);
  }
}

TEST(FractionApproximate, MatchesASearchOfEveryDenominator) {
  expectSearchAgrees<Fraction>(31);
  expectSearchAgrees<Fraction64>(32);
}

// Checks each centre, its negation and their neighbouring doubles against
// the reference, with each bound, and also 1/bound and half of it.
template <typename F>
void expectBestAround(std::vector<double> centres,
                      const std::vector<PartOf<F>>& bounds) {
  for (const PartOf<F> maxDenominator : bounds) {
    centres.push_back(1.0 / static_cast<double>(maxDenominator));
    centres.push_back(0.5 / static_cast<double>(maxDenominator));
  }
  for (const double centre : centres) {
    for (const double sign : {1.0, -1.0}) {
      const double x = sign * centre;
      for (const double y :
           {std::nextafter(x, -kInfinity), x, std::nextafter(x, kInfinity)}) {
        for (const PartOf<F> maxDenominator : bounds) {
          expectBest<F>(y, maxDenominator);
        }
      }
    }
  }
}

TEST(FractionApproximate, MatchesTheReferenceAtTheEdges) {
  expectBestAround<Fraction>({2147483647.0,
                              2147483648.0,
                              2147483646.5,
                              1073741824.0,
                              1073741823.5,
                              715827882.6666666,
                              1.0,
                              0.5,
                              kSmallest,
                              std::ldexp(1.0, -1022),
                              std::ldexp(1.0, -40),
                              std::ldexp(1.0, -31),
                              std::ldexp(1.0, -32),
                              std::ldexp(1.0, -33),
                              std::ldexp(1.0, -34),
                              1.0 / kMax,
                              0.5 / kMax,
                              1.0 / (kMax - 1),
                              1e300,
                              kLargest},
                             {1, 2, 3, 7, 1 << 20, 46341, kMax - 1, kMax});
  expectBestAround<Fraction64>(
      {9223372036854775808.0,
       9223372036854774784.0,
       4611686018427387904.0,
       9007199254740992.0,
       4503599627370495.5,
       2147483648.0,
       1.0,
       0.5,
       kSmallest,
       std::ldexp(1.0, -1022),
       std::ldexp(1.0, -62),
       std::ldexp(1.0, -63),
       std::ldexp(1.0, -64),
       std::ldexp(1.0, -65),
       std::ldexp(1.0, -66),
       std::ldexp(1.0, -116),
       std::ldexp(1.0, -117),
       1.0 / static_cast<double>(kMax64),
       1e300,
       kLargest},
      {1, 2, 3, 7, kMax, std::int64_t{1} << 32, 3037000499,
       std::int64_t{1} << 53, kMax64 - 1, kMax64});
}

// Two neighbours a/b < c/d tie at their midpoint (ad + bc) / 2bd, in lowest
// terms since bc - ad = 1, and a double only when one of b, d is 1: ties
// arise only between n/1 and n +- 1/2^j. Each family below places seeds
// between such a pair, tests the pair's midpoint (and its negation), and
// must see ties, so that it cannot pass on none.
//
// Checks the midpoint of the neighbours of `seed` and its negation, and
// returns whether that midpoint is a double, so tested.
template <typename F>
bool checkMidpoint(double seed, PartOf<F> maxDenominator) {
  const Neighbours n = neighbours<F>(seed, maxDenominator);
  if (n.highQ == 0 || (n.lowQ == n.highQ && n.lowP == n.highP)) return false;
  const mpq_class mid =
      (mpq_class(n.lowP, n.lowQ) + mpq_class(n.highP, n.highQ)) / 2;
  const double x = mid.get_d();
  if (mpq_class(x) != mid) return false;
  expectBest<F>(x, maxDenominator);
  expectBest<F>(-x, maxDenominator);
  return true;
}

TEST(FractionApproximate, DecidesTiesAtExactMidpoints) {
  std::mt19937_64 random(7);
  struct Family {
    int lowestJ;
    int highestJ;
    bool boundedByNumerator;
    const char* why;
  };
  const Family families[] = {
      {0, 20, false,
       "a tie of n/1 and n + 1/2^j under maxDenominator 2^j given the larger "
       "denominator"},
      {0, 0, true,
       "a tie of integers n and n + 1 above 2^30, whose mediant's numerator is "
       "too large, given the odd one"},
      {1, 10, true,
       "a tie of n/1 and n + 1/2^j given the larger denominator where the "
       "numerator bound, not the denominator's, stops the walk"},
  };
  for (const Family& family : families) {
    SCOPED_TRACE(family.why);
    int ties = 0;
    for (int i = 0; i < 300; ++i) {
      const int j = std::uniform_int_distribution<int>(family.lowestJ,
                                                       family.highestJ)(random);
      const std::int64_t step = std::int64_t{1} << j;
      // n + 1/2^j must be allowed, its mediant with n/1 not.
      const std::int64_t lowestN =
          family.boundedByNumerator ? (kMax + step) / (step + 1) : 0;
      const std::int64_t highestN =
          family.boundedByNumerator ? (kMax - 1) / step : (1 << 20);
      const std::int64_t n = std::uniform_int_distribution<std::int64_t>(
          lowestN, highestN)(random);
      const double seed =
          static_cast<double>(n) +
          std::ldexp(std::uniform_real_distribution<double>(0.01, 0.99)(random),
                     -j);
      const std::int32_t maxDenominator =
          family.boundedByNumerator
              ? randomBound(random) | static_cast<std::int32_t>(step)
              : static_cast<std::int32_t>(step);
      ties += checkMidpoint<Fraction>(seed, maxDenominator) ? 1 : 0;
    }
    EXPECT_GT(ties, 0);
  }
  // And midpoints of the neighbours of any double, most of which are not
  // doubles.
  for (int i = 0; i < 3000; ++i) {
    checkMidpoint<Fraction>(randomDouble(random), randomBound(random));
  }
  // With 64-bit parts, n/1 against n + 1/2^j under maxDenominator 2^j, as in
  // the first family, with j up to 40; then midpoints of any double's
  // neighbours.
  int ties64 = 0;
  for (int i = 0; i < 300; ++i) {
    const int j = std::uniform_int_distribution<int>(0, 40)(random);
    const std::int64_t n =
        std::uniform_int_distribution<std::int64_t>(0, 1 << 12)(random);
    const double seed =
        static_cast<double>(n) +
        std::ldexp(std::uniform_real_distribution<double>(0.01, 0.99)(random),
                   -j);
    ties64 += checkMidpoint<Fraction64>(seed, std::int64_t{1} << j) ? 1 : 0;
  }
  EXPECT_GT(ties64, 0);
  for (int i = 0; i < 3000; ++i) {
    checkMidpoint<Fraction64>(randomDouble<Fraction64>(random),
                              randomBound<Fraction64>(random));
  }
}

// A fraction with parts below 2^20 is the unique best approximation of its
// own double: its rounding error is under |p| * 2^-53 / q < 2^-33 / q, while
// any other r/s with s < 2^31 lies at least 1 / (q * s) > 2^-31 / q from it.
TEST(FractionApproximate, GivesBackAFractionFromItsDouble) {
  std::mt19937_64 random(5);
  std::uniform_int_distribution<std::int32_t> part(-(1 << 20) + 1,
                                                   (1 << 20) - 1);
  for (int i = 0; i < 20000; ++i) {
    const std::int32_t p = part(random);
    std::int32_t q = part(random);
    if (q == 0) q = 1;
    Fraction expected(p, q);
    expected.simplify();
    if (expected.denominator < 0)
      expected = Fraction(-expected.numerator, -expected.denominator);
    SCOPED_TRACE(::testing::Message() << p << " / " << q);
    const double x = Fraction(p, q).toDouble();
    EXPECT_PRED2(identical, Fraction::approximate(x), expected);
    EXPECT_PRED2(identical, Fraction::approximate(x, expected.denominator),
                 expected);
  }
}

// With 64-bit parts a double m * 2^-k with k <= 62 has its exact value in
// range, since m < 2^53, so that value is its best approximation, under the
// default bound and under its own denominator.
TEST(FractionApproximate, GivesFraction64TheExactValueOfADouble) {
  std::mt19937_64 random(6);
  for (int i = 0; i < 20000; ++i) {
    const int bits = std::uniform_int_distribution<int>(1, 53)(random);
    const auto m = static_cast<std::int64_t>(random() >> (64 - bits));
    const int k = std::uniform_int_distribution<int>(0, 62)(random);
    const std::int64_t top = random() % 2 == 0 ? m : -m;
    Fraction64 expected(top, std::int64_t{1} << k);
    expected.simplify();
    const double x = std::ldexp(static_cast<double>(top), -k);
    SCOPED_TRACE(::testing::Message() << top << " / 2^" << k);
    EXPECT_PRED2(identical, Fraction64::approximate(x), expected);
    EXPECT_PRED2(identical, Fraction64::approximate(x, expected.denominator),
                 expected);
  }
}

TEST(FractionApproximateFraction, GivesTheNearestWithinTheBound) {
  struct Case {
    Fraction f;
    std::int32_t bound;
    Fraction expected;
    const char* why;
  };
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
    EXPECT_PRED2(identical, Fraction::approximate(c.f, c.bound), c.expected);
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

// The nearest allowed fraction to f by trying every denominator up to a
// small bound: numerators of magnitude at most -MIN, the smaller denominator
// first, and of two whole numbers the even one.
template <typename Int>
BasicFraction<Int> expectedOfFractionBySearch(BasicFraction<Int> f, Int bound) {
  const mpq_class v = abs(exactValue(f));
  const mpz_class top = -toExact(std::numeric_limits<Int>::min());
  mpz_class bestP = 0;
  mpz_class bestQ = 1;
  mpq_class bestError = v;
  for (Int q = 1; q <= bound; ++q) {
    const mpz_class exactQ = toExact(q);
    const mpz_class below = floorOf(v * exactQ);
    for (const mpz_class& p : {below, mpz_class(below + 1)}) {
      if (p > top) continue;
      const mpq_class error = abs(v - mpq_class(p, exactQ));
      if (error < bestError ||
          (error == bestError && q == 1 && p % 2 == 0 && bestQ == 1)) {
        bestP = p;
        bestQ = exactQ;
        bestError = error;
      }
    }
  }
  mpq_class nearest(f.sign() < 0 ? mpz_class(-bestP) : bestP, bestQ);
  nearest.canonicalize();
  return canonical<Int>(nearest);
}

template <typename Int>
void expectApproximationMatchesSearch() {
  for (const auto f : edgeGridAndRandom<Int>(14, 500)) {
    if (!f.isFinite()) continue;
    SCOPED_TRACE(::testing::Message() << f);
    for (const Int bound : {1, 2, 3, 7, 64, 199}) {
      SCOPED_TRACE(bound);
      EXPECT_PRED2(identical, BasicFraction<Int>::approximate(f, bound),
                   expectedOfFractionBySearch(f, bound));
    }
    // Within the default bound, MAX, a fraction is its own lowest terms.
    const mpq_class value = exactValue(f);
    if (value.get_den() <= toExact(std::numeric_limits<Int>::max())) {
      EXPECT_PRED2(identical, BasicFraction<Int>::approximate(f),
                   canonical<Int>(value));
    }
  }
}

TEST(FractionApproximateFraction, MatchesASearchOfEveryDenominator) {
  expectApproximationMatchesSearch<std::int32_t>();
  expectApproximationMatchesSearch<std::int64_t>();
}

static_assert(noexcept(Fraction::approximate(0.5, 1)));
static_assert(noexcept(Fraction64::approximate(0.5, 1)));

}  // namespace
