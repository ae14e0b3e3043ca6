// Tests of integer powers, the remainders and the reciprocal for both widths.
// Tables of chosen cases, then each function held against GMP's exact
// rationals over the edge grid and seeded random fractions.

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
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
using fraction_testing::RandomFractions;
using fraction_testing::toExact;

// The expected result is written part by part, with the sign in the part where it must end up.
// Comparing with == would not do: it takes -8/27 for 8/-27, and 1/0 for 25/0.
template <typename Int>
struct PowerCase {
  BasicFraction<Int> f;
  int k;
  BasicFraction<Int> expected;
  const char* why;
};

// The unqualified pow() calls find the library's function through the type of their argument.
TEST(FractionPow, IsExactWhereItFitsAndFollowsTheKindsElsewhere) {
  // A negative power swaps the parts after raising them: (-2/3)^-3 goes from -8/27 to 27/-8. A
  // zero base then has 0 below, so (0/5)^-2 is 25/0. For (0/-5)^-1 the swapped pair would be -5/0,
  // a negative infinity, and since the result must be positive it becomes 1/0. A finite result
  // that has no form in the parts is 0/0, not an infinity.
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
    EXPECT_PRED2(identical, pow(c.f, c.k), c.expected);
  }
  // The squares on either side of the limit: 3037000499^2 is 9223372030926249001, below 2^63 - 1,
  // and one more passes it. 10/3 shows that a numerator that does not fit is enough for 0/0,
  // however small the value.
  const PowerCase<std::int64_t> cases64[] = {
      {{2, 1}, 63, {kMin64, -1}, "2^63: the flipped pair of 64 bits"},
      {{2, 1}, 64, {0, 0}, "2^64 does not fit"},
      {{3037000499, 1}, 2, {9223372030926249001, 1}, "the largest square"},
      {{3037000500, 1}, 2, {0, 0}, "the next square passes 2^63"},
      {{-3, 0}, 3, {-27, 0}, "an infinity's numerator by the formula"},
      {{10, 3}, 19, {0, 0}, "10^19 passes 2^63"},
      {{10, 3}, 18, {1000000000000000000, 387420489}, "10^18 over 3^18"},
  };
  for (const auto& c : cases64) {
    SCOPED_TRACE(c.why);
    EXPECT_PRED2(identical, pow(c.f, c.k), c.expected);
  }
}

// Both results are a - b * q, with the quotient q rounded toward zero for % and down for mod().
// For -7/2 and 2/3 the quotient is -21/4: rounded to -5 it leaves -7/2 + 10/3 = -1/6, rounded to
// -6 it leaves -7/2 + 4 = 1/2.
template <typename Int>
struct RemainderCase {
  BasicFraction<Int> a;
  BasicFraction<Int> b;
  BasicFraction<Int> truncated;
  BasicFraction<Int> floored;
  const char* why;
};

// Callers name Int themselves, since it cannot be deduced from an array passed as a span.
template <typename Int>
void expectRemainders(std::span<const RemainderCase<Int>> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_PRED2(identical, c.a % c.b, c.truncated);
    EXPECT_PRED2(identical, mod(c.a, c.b), c.floored);
    // Works on a copy, because %= changes its left operand and the rows are const.
    auto a = c.a;
    a %= c.b;
    EXPECT_PRED2(identical, a, c.truncated);
  }
}

TEST(FractionRemainder, TakesTheDividendsSignAndModTheDivisors) {
  // The results can fit where the steps between do not: kMax/2 % kMax/3 has the quotient 3/2 and
  // leaves kMax/2 - kMax/3 = kMax/6, though the cross products need more than 32 bits. For 1/3 and
  // 1/kMax the rest is 1/(3 * kMax), already in lowest terms and too wide, so 0/0. An infinite
  // divisor separates the two functions: % returns the finite dividend reduced, mod() returns 0/0.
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
  // In the row with kMin64/3 and kMax64/2 the quotient is about -0.67. Truncated to 0 it leaves
  // the dividend as it is; floored to -1 it adds the divisor, (3 * (2^63 - 1) - 2^64) / 6 = (2^63
  // - 3) / 6.
  const RemainderCase<std::int64_t> cases64[] = {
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
  expectRemainders<std::int64_t>(cases64);
}

TEST(FractionReciprocal, IsOneOverTheFractionWithItsKind) {
  struct Case {
    Fraction f;
    Fraction expected;
    const char* why;
  };
  // The parts trade places with their signs, so 2/-3 becomes -3/2. Zero is the exception: 0/-5
  // would become -5/0, but its reciprocal counts as positive infinity and is written 1/0.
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
    EXPECT_PRED2(identical, c.f.reciprocal(), c.expected);
    // The kind agrees with 1.0 / toDouble().
    const double inverse = 1.0 / c.f.toDouble();
    const double actual = c.f.reciprocal().toDouble();
    // NaN equals nothing, itself included, so the 0/0 row needs the second test. Zeros of either
    // sign compare equal, so the sign of a zero is not checked here.
    EXPECT_TRUE(actual == inverse ||
                (std::isnan(actual) && std::isnan(inverse)));
  }
  // 2^-63 inverts to 2^63, which 64-bit parts can hold only as kMin64/-1.
  EXPECT_PRED2(identical, Fraction64(-1, kMin64).reciprocal(),
               Fraction64(kMin64, -1));
}

// ---------------------------------------------------------------------------
// Against GMP
// ---------------------------------------------------------------------------

// pow by its definition: the powers of the parts' magnitudes, with the
// formula's signs, reduced; the kinds by the rules of the header.
template <typename Int>
BasicFraction<Int> expectedPower(BasicFraction<Int> f, int k) {
  // Must come before the NaN test: 0/0 to the power 0 is 1/1, not 0/0.
  if (k == 0) return {1, 1};
  if (f.isNaN()) return {0, 0};
  // The callers pass k from -64 to 64, so -k fits an int.
  const auto e = static_cast<unsigned>(k < 0 ? -k : k);
  const bool odd = e % 2 != 0;
  // Raises the signed part, so a negative part gives a negative power when e is odd and a positive
  // one when it is even.
  const auto powerOf = [e](Int part) {
    mpz_class r;
    mpz_pow_ui(r.get_mpz_t(), toExact(part).get_mpz_t(), e);
    return r;
  };
  // An infinite result: the formula's numerator over 0 if it is non-zero,
  // fits and has the result's sign, else +-1/0.
  const auto infinity = [](int sign, const mpz_class& top) {
    // sgn() gives -1, 0 or 1 and the wanted sign is never 0, so this one comparison also rejects a
    // zero numerator. (-3/0)^2 has 9 with sign 1 and stays 9/0; (0/-5)^-1 has -5 where 1 is wanted
    // and falls through to 1/0.
    if (sgn(top) == sign && fitsPart<Int>(top)) {
      return BasicFraction<Int>(fromExact<Int>(top), 0);
    }
    return BasicFraction<Int>(static_cast<Int>(sign), 0);
  };
  if (f.isInfinite()) {
    const int sign = f.sign() < 0 && odd ? -1 : 1;
    // An infinity to a negative power is a zero whose sign survives only in the denominator:
    // (-5/0)^-3 is 0/-1.
    if (k < 0) return {0, static_cast<Int>(sign)};
    return infinity(sign, powerOf(f.numerator));
  }
  // The sign passed is 1 whatever the signs of the parts. Taking this case here also means that
  // the swap below cannot put a zero in the denominator.
  if (f.numerator == 0 && k < 0) return infinity(1, powerOf(f.denominator));
  mpz_class top = powerOf(f.numerator);
  mpz_class bottom = powerOf(f.denominator);
  if (k < 0) std::swap(top, bottom);
  // GMP's gcd is never negative, so dividing by it reduces the parts and leaves their signs in
  // place: (4/6)^2 is 16/36, the gcd is 4, and the result 4/9. For a zero base the gcd is the
  // denominator's magnitude, which turns 0/125 into 0/1.
  const mpz_class divisor = gcd(top, bottom);
  return pairOf<Int>(top / divisor, bottom / divisor);
}

template <typename Int>
void expectPowerMatchesGmp() {
  for (const auto f : edgeGridAndRandom<Int>(14, 3000)) {
    SCOPED_TRACE(::testing::Message() << f);
    // The exponents cluster at 31 to 33 and 62 to 64 because powers of 2 leave the 32-bit and
    // 64-bit parts there; odd and even ones both occur, with either sign, to exercise the sign
    // rules.
    for (const int k : {-64, -63, -33, -32, -31, -5, -3, -2, -1, 0,
                        1,   2,   3,   5,   20,  31, 32, 62, 63, 64}) {
      SCOPED_TRACE(k);
      EXPECT_PRED2(identical, pow(f, k), expectedPower(f, k));
    }
  }
}

TEST(FractionPow, MatchesGmpOnTheEdgesAndRandomFractions) {
  expectPowerMatchesGmp<std::int32_t>();
  expectPowerMatchesGmp<std::int64_t>();
}

template <typename Int>
void expectRemaindersMatchGmp(std::span<const BasicFraction<Int>> fractions) {
  // The values once, not once a pair.
  std::vector<mpq_class> values;
  values.reserve(fractions.size());
  for (const auto f : fractions) {
    // A fraction without a finite value gets a zero as a placeholder, which keeps the indices of
    // values and fractions in step. The loop below skips such a pair before it reads the
    // placeholder.
    values.push_back(f.isFinite() ? exactValue(f) : mpq_class());
  }
  // Declared outside the loops so that GMP can reuse their storage from pair to pair.
  mpq_class q;
  mpz_class truncated;
  mpq_class rest;
  for (std::size_t i = 0; i < fractions.size(); ++i) {
    for (std::size_t j = 0; j < fractions.size(); ++j) {
      const auto a = fractions[i];
      const auto b = fractions[j];
      SCOPED_TRACE(::testing::Message() << a << " and " << b);
      // The zero divisors must leave here, since GMP cannot divide by zero below. A 0/0 divisor
      // has to leave here too: the next branch expects the dividend back from %, and x % 0/0 is
      // 0/0.
      if (!a.isFinite() || b.sign() == 0) {
        EXPECT_TRUE((a % b).isNaN());
        EXPECT_TRUE(mod(a, b).isNaN());
        continue;
      }
      // Only an infinite divisor with a finite dividend arrives here.
      if (!b.isFinite()) {
        EXPECT_PRED2(identical, a % b, a.normalized());
        EXPECT_TRUE(mod(a, b).isNaN());
        continue;
      }
      const mpq_class& x = values[i];
      const mpq_class& y = values[j];
      q = x / y;
      // Divides the quotient's numerator by its denominator, rounding toward zero. This is the one
      // point where % and mod() differ; mod() takes the floor of the same quotient further down.
      mpz_tdiv_q(truncated.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
      rest = x - y * mpq_class(truncated);
      EXPECT_PRED2(identical, a % b, canonical<Int>(rest));
      rest = x - y * mpq_class(floorOf(q));
      EXPECT_PRED2(identical, mod(a, b), canonical<Int>(rest));
    }
  }
}

TEST(FractionRemainder, MatchesGmpOnEveryPairOfTheEdgesAndRandomPairs) {
  // Every pair of the edge grids, and pairs of random fractions.
  expectRemaindersMatchGmp<std::int32_t>(edgeGrid<std::int32_t>());
  expectRemaindersMatchGmp<std::int64_t>(edgeGrid<std::int64_t>());
  // The temporary vector behind the span lives until the call returns, which is as long as the
  // function uses it.
  expectRemaindersMatchGmp<std::int32_t>(
      RandomFractions<std::int32_t>(5).next(300));
  expectRemaindersMatchGmp<std::int64_t>(
      RandomFractions<std::int64_t>(6).next(300));
}

template <typename Int>
void expectReciprocalMatchesGmp() {
  for (const auto f : edgeGridAndRandom<Int>(14, 3000)) {
    // Zeros and zero denominators follow rules of their own, such as 0/-5 giving 1/0, that the
    // plain swap below does not model.
    if (f.numerator == 0 || f.denominator == 0) continue;  // the table's
    SCOPED_TRACE(::testing::Message() << f);
    // d/n, reduced, each part keeping its sign.
    const mpz_class top = toExact(f.denominator);
    const mpz_class bottom = toExact(f.numerator);
    // For 2/4 the swapped parts are 4 and 2, the gcd is 2 and the expected result 2/1. The gcd is
    // positive, so it moves no sign.
    const mpz_class divisor = gcd(top, bottom);
    EXPECT_PRED2(identical, f.reciprocal(),
                 pairOf<Int>(top / divisor, bottom / divisor));
  }
}

TEST(FractionReciprocal, MatchesGmpOnTheEdgesAndRandomFractions) {
  expectReciprocalMatchesGmp<std::int32_t>();
  expectReciprocalMatchesGmp<std::int64_t>();
}

}  // namespace
