// Tests of the floored quotient, divmod, and the gcd and lcm of fractions
// for both widths. Tables of chosen cases, then each function held against
// GMP's exact integers and rationals over the edge grid and seeded random
// fractions.

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "fraction/fraction.hpp"
#include "fraction_testing.hpp"
#include "gmp_testing.hpp"

namespace {

using fraction::BasicFraction;
using fraction::Fraction;
using fraction::Fraction64;
using fraction_testing::edgeGridAndRandom;
using fraction_testing::exactValue;
using fraction_testing::floorOf;
using fraction_testing::gridOf;
using fraction_testing::identical;
using fraction_testing::kFewEdgeValues;
using fraction_testing::kMax;
using fraction_testing::kMax64;
using fraction_testing::kMin;
using fraction_testing::kMin64;
using fraction_testing::pairOf;
using fraction_testing::RandomFractions;

// A row holds both halves of a = b * quotient + remainder. They are listed separately because each
// may lack a form on its own and is then 0/0 while the other keeps its value.
template <typename Int>
struct DivModCase {
  BasicFraction<Int> a;
  BasicFraction<Int> b;
  BasicFraction<Int> quotient;
  BasicFraction<Int> remainder;
  const char* why;
};

// One expected quotient serves both floorDiv() and divmod(), so the two functions cannot drift
// apart.
template <typename Int>
void expectDivMods(std::span<const DivModCase<Int>> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_PRED2(identical, floorDiv(c.a, c.b), c.quotient);
    const fraction::DivMod<BasicFraction<Int>> both = divmod(c.a, c.b);
    EXPECT_PRED2(identical, both.quotient, c.quotient);
    EXPECT_PRED2(identical, both.remainder, c.remainder);
  }
}

// The quotient is rounded toward minus infinity, so a nonzero remainder takes the divisor's sign.
// -7/2 over 2/3 is -5.25, which floors to -6, and -7/2 + 4 leaves 1/2. In the row of 65537/65536
// the exact quotient has no 32-bit form, but its floor of 1 must still be found; the remainder a -
// b is 1/2147549184, whose denominator passes 2^31.
TEST(FractionFloorDiv, IsExactWhereTheQuotientHasNoForm) {
  const DivModCase<std::int32_t> cases[] = {
      {{7, 2}, {2, 3}, {5, 1}, {1, 6}, "7/2 over 2/3 is 5.25"},
      {{-7, 2}, {2, 3}, {-6, 1}, {1, 2}, "floored: one step down"},
      {{7, 2}, {-2, 3}, {-6, 1}, {-1, 2}, "a negative divisor"},
      {{-7, 2}, {-2, 3}, {5, 1}, {-1, 6}, "both negative"},
      {{6, 4}, {-1, 2}, {-3, 1}, {0, 1}, "exact: no step, no -0"},
      {{0, 5}, {-1, 2}, {0, 1}, {0, 1}, "zero over anything"},
      {{65537, 65536},
       {65539, 65538},
       {1, 1},
       {0, 0},
       "a / b has no form; its floor 1 has, its remainder 1/2147549184 not"},
      {{kMax, 1}, {1, kMax}, {0, 0}, {0, 1}, "MAX^2 has no form; 0 has"},
      {{kMin, 1}, {-1, 1}, {kMin, -1}, {0, 1}, "2^31: the flipped pair"},
      {{kMin, 1}, {1, 2}, {0, 0}, {0, 1}, "-2^32 has no form"},
      {{kMin + 1, 1}, {1, 2}, {0, 0}, {0, 1}, "nor has 2 - 2^32"},
      {{1, kMin}, {1, 1}, {-1, 1}, {-kMax, kMin}, "-2^-31 floors to -1"},
      {{1, 2}, {0, 3}, {0, 0}, {0, 0}, "a zero divisor gives 0/0"},
      {{1, 0}, {1, 2}, {0, 0}, {0, 0}, "an infinite dividend"},
      {{1, 2}, {-1, 0}, {0, 0}, {0, 0}, "an infinite divisor, as mod"},
      {{0, 0}, {1, 2}, {0, 0}, {0, 0}, "0/0"},
      {{1, 2}, {0, 0}, {0, 0}, {0, 0}, "a 0/0 divisor"},
  };
  expectDivMods<std::int32_t>(cases);
  // The last row has the quotient -1, so its remainder is -MAX/3 + (MAX - 1)/2 = (MAX - 3)/6. MAX
  // is odd, so MAX - 3 is even and this reduces to ((MAX - 3)/2)/3, which fits although the cross
  // products on the way pass 64 bits.
  const DivModCase<std::int64_t> cases64[] = {
      {{kMax64, 1}, {1, kMax64}, {0, 0}, {0, 1}, "MAX^2 of 64 bits"},
      {{kMin64, 1}, {-1, 1}, {kMin64, -1}, {0, 1}, "2^63, flipped"},
      {{kMax64, 3}, {kMax64 - 1, 2}, {0, 1}, {kMax64, 3}, "products past 64"},
      {{-kMax64, 3},
       {kMax64 - 1, 2},
       {-1, 1},
       {(kMax64 - 3) / 2, 3},
       "one step down from 128-bit cross products"},
  };
  expectDivMods<std::int64_t>(cases64);
  static_assert(floorDiv(Fraction(-7, 2), Fraction(2, 3)) == -6);
}

// The second operands of the checks against GMP, each met by every fraction
// of the edge grid and random ones: the few edge values' grid, every kind
// and both ends among them, and seeded random fractions.
template <typename Int>
std::vector<BasicFraction<Int>> secondOperands(std::uint64_t seed) {
  std::vector<BasicFraction<Int>> operands;
  // The grid is built from 32-bit parts for both widths and widened as it is pushed, so a 64-bit
  // run meets the 32-bit ends here.
  for (const Fraction f : gridOf<std::int32_t>(kFewEdgeValues)) {
    operands.push_back(f);
  }
  const std::vector<BasicFraction<Int>> drawn =
      RandomFractions<Int>(seed).next(200);
  operands.insert(operands.end(), drawn.begin(), drawn.end());
  return operands;
}

template <typename Int>
void expectQuotientsMatchGmp(std::uint64_t seed) {
  const std::vector<BasicFraction<Int>> divisors = secondOperands<Int>(seed);
  // The first operands use seed + 1 so that their random fractions come from another sequence than
  // the divisors'.
  for (const BasicFraction<Int> a : edgeGridAndRandom<Int>(seed + 1, 2000)) {
    for (const BasicFraction<Int> b : divisors) {
      SCOPED_TRACE(testing::Message() << a << " over " << b);
      BasicFraction<Int> expected(0, 0);
      // Outside this condition the expected quotient stays 0/0. The test of b's numerator also
      // keeps GMP from dividing by zero, as 0/3 is finite and would otherwise get through.
      if (a.isFinite() && b.isFinite() && b.numerator != 0) {
        expected = pairOf<Int>(floorOf(exactValue(a) / exactValue(b)), 1);
      }
      const auto both = divmod(a, b);
      ASSERT_PRED2(identical, both.quotient, expected);
      // The remainder is held against mod() and not against GMP, so this line establishes only
      // that the two functions agree, down to the pair.
      ASSERT_PRED2(identical, both.remainder, mod(a, b));
    }
  }
}

TEST(FractionFloorDiv, MatchesGmpOnTheEdgesAndRandomFractions) {
  expectQuotientsMatchGmp<std::int32_t>(2621);
  expectQuotientsMatchGmp<std::int64_t>(2622);
}

// In lowest terms the gcd is the gcd of the numerators over the lcm of the denominators, and the
// lcm is the other way round. For 2/4 and 1/3 that gives 1/6 from 1/2, whereas the stored parts
// would give 1/12. Either result can lack a form while the other has one.
TEST(FractionGcdLcm, DivideTheLowestTermsNotTheStoredParts) {
  struct Case {
    Fraction a;
    Fraction b;
    Fraction gcd;
    Fraction lcm;
    const char* why;
  };
  const Case cases[] = {
      {{2, 4}, {1, 3}, {1, 6}, {1, 1}, "of 1/2 and 1/3, not of 2/4"},
      {{2, 3}, {4, 9}, {2, 9}, {4, 3}, "common numerator factors"},
      {{-2, 3}, {4, -9}, {2, 9}, {4, 3}, "never negative"},
      {{6, 1}, {4, 1}, {2, 1}, {12, 1}, "whole numbers as integers"},
      {{0, 5}, {-3, 4}, {3, 4}, {0, 1}, "gcd(0, b) is |b|, lcm(0, b) is 0"},
      {{0, 5}, {0, -3}, {0, 1}, {0, 1}, "both zero"},
      {{kMin, 1}, {kMin, 1}, {kMin, -1}, {kMin, -1}, "2^31, flipped"},
      {{kMin, 1}, {kMin, 3}, {kMin, -3}, {kMin, -1}, "2^31/3, flipped"},
      {{1, 65536}, {1, 65537}, {0, 0}, {1, 1}, "the lcm 2^32 + 2^16: no form"},
      {{65536, 1}, {65537, 1}, {1, 1}, {0, 0}, "an lcm of numerators too"},
      {{1, kMin}, {1, 2}, {-1, kMin}, {1, 2}, "denominators with a sign"},
      {{1, 0}, {1, 2}, {0, 0}, {0, 0}, "an infinity gives 0/0"},
      {{1, 2}, {-1, 0}, {0, 0}, {0, 0}, "either"},
      {{0, 0}, {1, 2}, {0, 0}, {0, 0}, "0/0 gives 0/0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_PRED2(identical, gcd(c.a, c.b), c.gcd);
    EXPECT_PRED2(identical, lcm(c.a, c.b), c.lcm);
    EXPECT_PRED2(identical, gcd(c.b, c.a), c.gcd) << "in either order";
    EXPECT_PRED2(identical, lcm(c.b, c.a), c.lcm) << "in either order";
  }
  static_assert(gcd(Fraction64(2, 4), Fraction64(1, 3)) == Fraction64(1, 6));
  // Neighbouring integers share no factor, so this lcm is their whole product, close to 2^126, and
  // must become 0/0 and not a wrapped number. The gcd below meets the same product in its
  // denominator.
  EXPECT_PRED2(identical, lcm(Fraction64(kMax64, 1), Fraction64(kMax64 - 1, 1)),
               Fraction64(0, 0))
      << "an lcm of 64-bit numerators past 64 bits";
  EXPECT_PRED2(identical, gcd(Fraction64(1, kMax64), Fraction64(1, kMax64 - 1)),
               Fraction64(0, 0))
      << "an lcm of 64-bit denominators past 64 bits";
}

template <typename Int>
void expectGcdsMatchGmp(std::uint64_t seed) {
  const std::vector<BasicFraction<Int>> others = secondOperands<Int>(seed);
  for (const BasicFraction<Int> a : edgeGridAndRandom<Int>(seed + 1, 2000)) {
    for (const BasicFraction<Int> b : others) {
      SCOPED_TRACE(testing::Message() << a << " and " << b);
      BasicFraction<Int> expectedGcd(0, 0);
      BasicFraction<Int> expectedLcm(0, 0);
      if (a.isFinite() && b.isFinite()) {
        const mpq_class x = exactValue(a);
        const mpq_class y = exactValue(b);
        mpz_class top;
        mpz_class bottom;
        // mpz_gcd and mpz_lcm ignore signs and never give a negative result, as is required of the
        // fractions. Zero needs no branch: gcd(0, n) is |n| and lcm(0, n) is 0.
        mpz_gcd(top.get_mpz_t(), x.get_num_mpz_t(), y.get_num_mpz_t());
        mpz_lcm(bottom.get_mpz_t(), x.get_den_mpz_t(), y.get_den_mpz_t());
        expectedGcd = pairOf<Int>(top, bottom);
        // top and bottom are used again for the lcm, so expectedGcd has to be built before this
        // line overwrites them.
        mpz_lcm(top.get_mpz_t(), x.get_num_mpz_t(), y.get_num_mpz_t());
        mpz_gcd(bottom.get_mpz_t(), x.get_den_mpz_t(), y.get_den_mpz_t());
        expectedLcm = pairOf<Int>(top, bottom);
      }
      // Both results are checked for each pair, since one may be 0/0 where the other has a value.
      ASSERT_PRED2(identical, gcd(a, b), expectedGcd);
      ASSERT_PRED2(identical, lcm(a, b), expectedLcm);
    }
  }
}

TEST(FractionGcdLcm, MatchGmpOnTheEdgesAndRandomFractions) {
  expectGcdsMatchGmp<std::int32_t>(2631);
  expectGcdsMatchGmp<std::int64_t>(2632);
}

}  // namespace
