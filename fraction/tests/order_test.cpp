// Tests of the order: compare(), == and <=> over a table of cases and as a
// total order over the edge values, the exact comparison with integers of
// every width, and std::hash agreeing with ==.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <unordered_set>
#include <vector>

#include "fraction/fraction.hpp"
#include "fraction_testing.hpp"

namespace {

using fraction::Fraction;
using fraction::Fraction64;
using fraction_testing::kMax;
using fraction_testing::kMax64;
using fraction_testing::kMin;
using fraction_testing::kMin64;

// The checks written once for both widths run as typed tests over these.
template <typename F>
class FractionWidths : public ::testing::Test {};
using Widths = ::testing::Types<Fraction, Fraction64>;
// Must stand before the typed tests of this fixture. Each of them is compiled once per type in
// Widths and reads the type under test as TypeParam.
TYPED_TEST_SUITE(FractionWidths, Widths);

// Each row is compared in both directions and its first fraction with itself. For 9/20 and 10/5
// the cross products are 9 * 5 = 45 and 10 * 20 = 200, so the answer is -1. For 1/-2 and 1/3 they
// are 3 and -2, which would say above; the one negative denominator turns that round to -1.
TEST(FractionCompare, OrdersByExactValue) {
  struct Case {
    Fraction a;
    Fraction b;
    int expected;
    const char* why;
  };
  // The rows with a zero denominator fix the order of the kinds: 0/0 lowest, then n/0 with n < 0,
  // the finite values, and n/0 with n > 0 on top. kMin over -1 is 2^31, a value that no 32-bit
  // numerator over 1 can hold.
  const Case cases[] = {
      {{9, 20}, {10, 5}, -1, "the demonstration"},
      {{1, 2}, {2, 4}, 0, "equal values stored differently"},
      {{1, 3}, {1, 2}, -1, "same numerator"},
      {{3, 2}, {5, 4}, 1, "same sign, above"},
      {{2, 1}, {10, 5}, 0, "whole numbers"},
      {{100000001, 100000000}, {1, 1}, 1, "single precision calls these equal"},
      {{16777217, 1}, {16777216, 1}, 1, "past float's 24-bit mantissa"},
      {{1, -2}, {-1, 2}, 0, "sign in either part"},
      {{1, -2}, {1, 3}, -1, "negative denominator reverses the products"},
      {{-1, -2}, {1, 2}, 0, "both parts negative"},
      {{0, 1}, {0, -5}, 0, "zero whatever the denominator's sign"},
      {{kMin, 1}, {kMax, 1}, -1, "ends of the range"},
      {{kMin, -1}, {kMax, 1}, 1, "2^31 is above INT_MAX"},
      {{kMax, kMin}, {kMin, kMax}, 1, "cross products near 2^62"},
      {{1, kMax}, {1, kMax - 1}, -1, "neighbours at the limit"},
      {{kMin, kMin}, {1, 1}, 0, "INT_MIN over itself"},
      {{1, 0}, {kMax, 1}, 1, "n/0 with n > 0 is above every value"},
      {{-1, 0}, {kMin, 1}, -1, "n/0 with n < 0 is below every value"},
      {{5, 0}, {1, 0}, 0, "positive infinities are equal"},
      {{-5, 0}, {kMin, 0}, 0, "negative infinities are equal"},
      {{-1, 0}, {1, 0}, -1, "negative below positive infinity"},
      {{0, 0}, {-1, 0}, -1, "0/0 is below everything else"},
      {{0, 0}, {kMin, 1}, -1, "0/0 is below every value"},
      {{0, 0}, {0, 0}, 0, "0/0 equals only itself"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Expects exactly -1, 0 or 1; another number of the right sign would fail.
    EXPECT_EQ(c.a.compare(c.b), c.expected);
    EXPECT_EQ(c.b.compare(c.a), -c.expected) << "antisymmetry";
    // This includes 0/0: unlike a floating-point NaN it must equal itself, or the order would not
    // be total.
    EXPECT_EQ(c.a.compare(c.a), 0) << "reflexivity";
  }
}

// Each row compares a fraction with an integer in one type; the integer's
// width and signedness are part of the case.
template <typename I, typename F = Fraction>
struct IntegerCase {
  F f;
  I integer;
  int expected;
  const char* why;
};

// The caller has to name I, because nested braces give the compiler no type to deduce. F comes
// second with a default, so calls for 32-bit parts name the integer type alone.
template <typename I, typename F = Fraction>
void expectOrder(std::initializer_list<IntegerCase<I, F>> cases) {
  for (const IntegerCase<I, F>& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.f.compare(c.integer), c.expected);
    EXPECT_EQ(c.f == c.integer, c.expected == 0);
    EXPECT_EQ(c.integer == c.f, c.expected == 0) << "reversed ==";
    EXPECT_EQ(c.f < c.integer, c.expected < 0);
    // The integer is below the fraction just when the expected sign is positive: 7/2 against 3
    // expects 1, so 3 < 7/2 must hold and 7/2 < 3 must not.
    EXPECT_EQ(c.integer<c.f, c.expected> 0) << "reversed <";
  }
}

TEST(FractionCompare, OrdersIntegersOfEveryWidthByTheirValue) {
  constexpr std::int64_t kBig = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kSmall = std::numeric_limits<std::int64_t>::min();
  // The first row catches narrowing: 5'000'000'000 - 2^32 is 705032704, so an integer cut to 32
  // bits would compare equal. The rows with -7/2 catch rounding: the value is -3.5, above its
  // floor -4 and below -3, which is what integer division gives.
  expectOrder<std::int64_t>({
      {{705032704, 1}, 5'000'000'000, -1, "5e9 truncated to 32 bits"},
      {{1, 2}, 4'294'967'296, -1, "2^32 truncated to 0"},
      {{kMin, -1}, 2147483648, 0, "2^31 is the flipped pair's value"},
      {{kMin, 1}, -2147483649, 1, "one below INT_MIN"},
      {{1, 0}, kBig, 1, "+infinity above every integer"},
      {{-1, 0}, kSmall, -1, "-infinity below every integer"},
      {{0, 0}, kSmall, -1, "0/0 below every integer"},
      {{7, 2}, 3, 1, "a fractional part above the floor"},
      {{-7, 2}, -4, 1, "the floor of a negative value is below it"},
      {{-7, 2}, -3, -1, "truncation toward zero is not the floor"},
      {{7, -2}, -3, -1, "a negative denominator"},
      {{-8, -2}, 4, 0, "both signs negative, whole"},
      {{kMax, kMin}, -1, 1, "just above -1"},
      {{kMin, kMax}, -1, -1, "just below -1"},
  });
  // Mixing signs goes wrong in both directions: 2^64 - 1 read as signed is -1, which would put
  // kMax above it, and -1 read as unsigned is huge, which would put it above 0.
  expectOrder<std::uint64_t>({
      {{kMax, 1},
       std::numeric_limits<std::uint64_t>::max(),
       -1,
       "2^64 - 1 is not -1"},
      {{-1, 1}, 0, -1, "a negative value below every unsigned"},
      {{kMin, -1}, 2147483648U, 0, "2^31 unsigned"},
  });
  // 3'000'000'000 - 2^32 is -1294967296, so an integer wrapped to a signed 32-bit part would
  // compare equal here.
  expectOrder<std::uint32_t>({
      {{-1294967296, 1}, 3'000'000'000U, -1, "3e9 wrapped to 32 bits signed"},
  });
  expectOrder<short>({{{-6, -4}, 1, 1, "a short promoted"}});
#if FRACTION_HAS_INT128
  using fraction::detail::BuiltinInt128;
  using fraction::detail::BuiltinUint128;
  // The low 64 bits of 2^64 are zero, so an integer cut to 64 bits would put 1/2 above it.
  expectOrder<BuiltinInt128>({
      {{1, 2}, BuiltinInt128{1} << 64, -1, "2^64 truncated to 0"},
      {{-1, 2}, -(BuiltinInt128{1} << 100), 1, "far below"},
  });
  expectOrder<BuiltinUint128>({
      {{1, 0}, ~BuiltinUint128{0}, 1, "+infinity above 2^128 - 1"},
      {{kMax, 1}, BuiltinUint128{kMax}, 0, "INT_MAX as a 128-bit integer"},
  });
#endif
}

// Where 64-bit parts differ from 32-bit ones: cross products of up to 126
// bits, INT64_MIN in either part, and integers at the 64-bit ends.
TEST(Fraction64Compare, OrdersByExactValueAtTheEdgesOf64Bits) {
  struct Case {
    Fraction64 a;
    Fraction64 b;
    int expected;
    const char* why;
  };
  // With M for kMax64, the first row compares M * (M - 2) with (M - 1)^2, which is larger by
  // exactly 1, so rounding or dropping low bits would lose it. The second compares 5 * 2^62 with
  // 2^62: the difference is 2^64, the low words are the same, and only the high words decide.
  const Case cases[] = {
      {{kMax64, kMax64 - 1},
       {kMax64 - 1, kMax64 - 2},
       -1,
       "cross products differ only in their lowest of 126 bits"},
      {{std::int64_t{1} << 62U, 1},
       {std::int64_t{1} << 62U, 5},
       1,
       "cross products that differ by 2^64, in their high words alone"},
      {{kMin64, -1}, {kMax64, 1}, 1, "2^63 above INT64_MAX"},
      {{kMin64, 1}, {kMin64, -1}, -1, "the sign in the denominator"},
      {{kMin64, kMin64}, {1, 1}, 0, "INT64_MIN over itself is 1"},
      {{1, kMin64}, {-1, kMax64}, 1, "-2^-63 above -1/INT64_MAX"},
      {{kMin64, kMax64}, {kMax64, kMin64}, -1, "just below and above -1"},
      {{kMin64, 0}, {kMin64, 1}, -1, "INT64_MIN over zero is -infinity"},
      {{0, 0}, {kMin64, 0}, -1, "0/0 below -infinity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.a.compare(c.b), c.expected);
    EXPECT_EQ(c.b.compare(c.a), -c.expected) << "antisymmetry";
  }
  // kMin64 / 3 is an integer division that truncates toward zero to -3074457345618258602. The
  // fraction is two thirds below that, hence -1.
  expectOrder<std::int64_t, Fraction64>({
      {{kMax64, 1}, kMax64, 0, "INT64_MAX itself"},
      {{kMin64, -1}, kMax64, 1, "2^63 above every int64_t"},
      {{kMin64, 1}, kMin64, 0, "INT64_MIN itself"},
      {{kMin64, 3}, kMin64 / 3, -1, "the floor of a negative value"},
      {{kMax64, kMax64 - 1}, 1, 1, "just above 1"},
  });
  expectOrder<std::uint64_t, Fraction64>({
      {{kMin64, -1}, std::uint64_t{1} << 63U, 0, "2^63 as the flipped pair"},
      {{kMax64, 1},
       std::numeric_limits<std::uint64_t>::max(),
       -1,
       "2^64 - 1 is not -1"},
  });
}

// The triple loop costs the cube of the grid's size, so adding edge values to its list lengthens
// this test quickly.
TEST(FractionOrder, IsTransitiveOverEveryTriple) {
  const std::vector<Fraction> all =
      fraction_testing::gridOf(fraction_testing::kFewEdgeValues);
  for (const Fraction a : all) {
    ASSERT_TRUE(a == a);
    for (const Fraction b : all) {
      ASSERT_EQ(a<b, b> a) << "antisymmetry";
      for (const Fraction c : all) {
        // An implication written as "not the premise, or the conclusion": a triple that is not in
        // ascending order passes without testing anything, and the same triple in another order
        // does the work.
        ASSERT_TRUE(!(a <= b && b <= c) || a <= c) << "transitivity of <=";
        ASSERT_TRUE(!(a == b && b == c) || a == c) << "transitivity of ==";
      }
    }
  }
}

// Sorted by <, the edge grid must be a chain: everything after a fraction is
// at or above it, and the fractions equal to one stand together after it.
// Over all pairs this holds only if the order is total and consistent.
TYPED_TEST(FractionWidths, SortTheEdgeGridIntoOneChain) {
  using F = TypeParam;
  // The type of the numerator selects the grid of the width under test.
  std::vector<F> sorted = fraction_testing::edgeGrid<decltype(F::numerator)>();
  // Stable, so equal fractions keep their grid order and a failure names the same pair on each
  // run. The sort uses < while the checks below use compare(), which also holds the two against
  // each other.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](F a, F b) { return a < b; });
  // Compares each fraction with all later ones, not just its neighbour: neighbours in order would
  // prove the chain only if transitivity were already given.
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    for (std::size_t j = i + 1; j < sorted.size(); ++j) {
      const int order = sorted[i].compare(sorted[j]);
      ASSERT_LE(order, 0) << sorted[i] << " sorted before " << sorted[j];
      ASSERT_EQ(sorted[j].compare(sorted[i]), -order)
          << sorted[i] << " against " << sorted[j];
      // If i equals j, the fraction just before j must equal i too. Repeated for each j, this
      // leaves no gap in a run of equals. With j == i + 1 nothing lies between.
      if (order == 0 && j > i + 1) {
        ASSERT_EQ(sorted[i].compare(sorted[j - 1]), 0)
            << sorted[i] << " equals " << sorted[j] << " but not "
            << sorted[j - 1];
      }
    }
  }
}

TEST(FractionHash, IsEqualForEqualValues) {
  struct Case {
    std::initializer_list<Fraction> equal;
    const char* why;
  };
  // Each row lists forms of one value. -1073741824 over kMin is 2^30 / 2^31, so 1/2, and its
  // denominator has no positive counterpart in 32 bits: a hash that first made denominators
  // positive in the part's own type would overflow.
  const Case cases[] = {
      {{{1, 2}, {2, 4}, {-1, -2}, {-1073741824, kMin}},
       "not in lowest terms, both signs negative, INT_MIN below"},
      {{{-1, 2}, {1, -2}, {-2, 4}, {1073741824, kMin}},
       "a sign in either part"},
      {{{-1073741824, 1}, {kMin, 2}, {1073741824, -1}}, "INT_MIN halved"},
      {{{0, 1}, {0, -7}, {0, kMin}, {0, kMax}}, "zero over anything"},
      {{{1, 1}, {kMin, kMin}, {-1, -1}, {kMax, kMax}}, "one in every form"},
      {{{1, 0}, {5, 0}, {kMax, 0}}, "every positive n/0"},
      {{{-1, 0}, {-5, 0}, {kMin, 0}}, "every negative n/0"},
  };
  const std::hash<Fraction> hash;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const Fraction first = *c.equal.begin();
    for (const Fraction f : c.equal) {
      // Checks the table before the hash, and stops the test there, so that a mistyped row is not
      // reported as a hash that disagrees.
      ASSERT_EQ(f, first) << "the row is not one value";
      EXPECT_EQ(hash(f), hash(first)) << f << " against " << first;
    }
  }
}

// Values that differ only in their sign or kind must not hash alike: a hash
// that drops the sign would key x and -x, or 1/0 and -1/0, together.
TEST(FractionHash, DiffersForValuesThatDifferInSignOrKind) {
  struct Case {
    Fraction a;
    Fraction b;
    const char* why;
  };
  // Any hash may give unequal values the same result, so this asks for a difference in these
  // chosen pairs and promises none for others.
  const Case cases[] = {
      {{1, 2}, {-1, 2}, "a value and its negation"},
      {{1, -2}, {1, 2}, "the sign in the denominator"},
      {{kMin, -1}, {kMin, 1}, "2^31 and -2^31"},
      {{1, 0}, {-1, 0}, "the two infinities"},
      {{0, 1}, {0, 0}, "zero and no value"},
      {{1, 0}, {0, 0}, "an infinity and no value"},
  };
  const std::hash<Fraction> hash;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_NE(hash(c.a), hash(c.b));
  }
}

TYPED_TEST(FractionWidths, HashAlikeWhereEqualOverTheEdgeGrid) {
  using F = TypeParam;
  const std::vector<F> grid =
      fraction_testing::edgeGrid<decltype(F::numerator)>();
  const std::hash<F> hash;
  for (const F a : grid) {
    for (const F b : grid) {
      // Only this direction is required; unequal fractions with the same hash are allowed and pass
      // over the check.
      if (a == b) {
        ASSERT_EQ(hash(a), hash(b)) << a << " == " << b;
      }
    }
  }
}

// Equal values hash alike across the widths, and values that differ in sign
// or kind do not, in 64-bit parts too.
TEST(FractionHash, AgreesAcrossTheWidths) {
  struct Case {
    Fraction f;
    Fraction64 f64;
    const char* why;
  };
  // The narrow side may need a form the wide side does not: 2^31 is kMin/-1 in 32-bit parts and
  // simply 2^31/1 in 64-bit ones, yet both must hash alike.
  const Case cases[] = {
      {{1, -2}, {-4, 8}, "signs and factors differ, the value does not"},
      {{kMin, -1}, {std::int64_t{1} << 31, 1}, "2^31 as the flipped pair"},
      {{kMin, 0}, {kMin64, 0}, "-infinity at both ends"},
      {{0, 0}, {0, 0}, "no value"},
      {{0, -7}, {0, kMin64}, "zero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(std::hash<Fraction>{}(c.f), std::hash<Fraction64>{}(c.f64));
  }
  const std::hash<Fraction64> hash;
  EXPECT_NE(hash({kMin64, -1}), hash({kMin64, 1})) << "2^63 and -2^63";
  EXPECT_NE(hash({1, kMin64}), hash({-1, kMin64})) << "-2^-63 and 2^-63";
}

TEST(FractionHash, KeysAnUnorderedSetByValue) {
  // Eight entries leave five: 2/4 and -1/-2 repeat 1/2, and 7/0 repeats 1/0. This needs std::hash
  // and == to agree, as the set consults both.
  const std::unordered_set<Fraction> set = {{1, 2}, {2, 4}, {-1, -2}, {-1, 2},
                                            {1, 0}, {7, 0}, {-1, 0},  {0, 0}};
  EXPECT_EQ(set.size(), 5U) << "1/2, -1/2, 1/0, -1/0 and 0/0";
  // The lookups use forms that were never inserted: -3/-6 finds 1/2, 4/-8 finds -1/2, and kMax/0
  // and kMin/0 find the two infinities.
  EXPECT_TRUE(set.contains({-3, -6}));
  EXPECT_TRUE(set.contains({4, -8}));
  EXPECT_TRUE(set.contains({kMax, 0}));
  EXPECT_TRUE(set.contains({kMin, 0}));
  EXPECT_FALSE(set.contains({1, 3}));
}

}  // namespace
