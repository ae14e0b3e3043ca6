// The operators, checked against the named operations they stand for, and the
// promises of a standard value type, checked by the compiler.

#include <gtest/gtest.h>

#include <compare>
#include <concepts>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "fraction/fraction.hpp"
#include "fraction_testing.hpp"

namespace {

using fraction::Fraction;

using fraction_testing::kMax;
using fraction_testing::kMin;

// Compares the stored parts, since == goes by value and would let 2/4 pass where 1/2 is wanted.
constexpr bool sameParts(Fraction a, Fraction b) {
  return a.numerator == b.numerator && a.denominator == b.denominator;
}

// The demonstration, written with operators, at compile time.
constexpr Fraction kFirst = [] {
  // Reduces to 9/20, as gcd(36, 80) is 4. kSecond stays stored as 10/5, so the sum below is (9*5 +
  // 10*20)/100 = 245/100, which must come out reduced as 49/20.
  Fraction f(36, 80);
  f.simplify();
  return f;
}();
constexpr Fraction kSecond(10, 5);
static_assert(sameParts(kFirst + kSecond, Fraction(49, 20)));
static_assert((kFirst <=> kSecond) == std::weak_ordering::less);
static_assert(kFirst < kSecond && kSecond > kFirst && kFirst != kSecond);
static_assert(sameParts(
    [] {
      Fraction f = kFirst;
      f += kSecond;
      return f;
    }(),
    Fraction(49, 20)));

// Equality is by value: parts stored differently can be equal.
static_assert(Fraction(1, 2) == Fraction(2, 4));
static_assert(Fraction(1, -2) == Fraction(-1, 2));
static_assert(Fraction(5, 0) == Fraction(1, 0));
// Unlike a floating-point NaN, 0/0 equals itself and has a place below the finite values. Without
// that, neither std::regular nor a total order would hold.
static_assert(Fraction(0, 0) == Fraction(0, 0) &&
              Fraction(0, 0) < Fraction(kMin, 1));
// Weak, not strong: 1/2 and 2/4 are equivalent yet can be told apart by their parts.
static_assert(
    std::is_same_v<decltype(Fraction() <=> Fraction()), std::weak_ordering>);
static_assert(std::regular<Fraction> && std::totally_ordered<Fraction>);

// The operands are never evaluated, but noexcept covers the whole expression, so the default
// constructor must not throw either.
static_assert(noexcept(Fraction() + Fraction()));
static_assert(noexcept(Fraction() += Fraction()));
static_assert(noexcept(Fraction() == Fraction()));
static_assert(noexcept(Fraction() <=> Fraction()));

// No silent truncation of floating-point parts.
static_assert(!std::is_constructible_v<Fraction, double, std::int32_t>);
static_assert(!std::is_constructible_v<Fraction, std::int32_t, float>);
static_assert(!std::is_constructible_v<Fraction, long double, long double>);
static_assert(!std::is_convertible_v<double, Fraction>);
static_assert(!std::is_constructible_v<Fraction, double>);
// Narrower integers still convert; the ban is on floating point only.
static_assert(std::is_constructible_v<Fraction, short, std::int32_t>);

// Gives 8 * 8 = 64 fractions, among them eight over zero and equal values with different parts,
// such as 1/2 and -1/-2.
std::vector<Fraction> edgeFractions() {
  const std::int32_t values[] = {kMin, -2, -1, 0, 1, 2, 3, kMax};
  std::vector<Fraction> out;
  for (const std::int32_t n : values) {
    for (const std::int32_t d : values) out.emplace_back(n, d);
  }
  return out;
}

TEST(FractionOperators, AgreeWithTheNamedOperations) {
  const std::vector<Fraction> all = edgeFractions();
  for (const Fraction a : all) {
    for (const Fraction b : all) {
      const int order = a.compare(b);
      // Only the sign of compare() is relied on, not its size.
      ASSERT_EQ(a == b, order == 0);
      ASSERT_EQ(a < b, order < 0);
      ASSERT_EQ(a > b, order > 0);
      ASSERT_TRUE(sameParts(a + b, a.add(b)));
      Fraction c = a;
      c += b;
      ASSERT_TRUE(sameParts(c, a.add(b)));
    }
  }
}

TEST(FractionOperators, OrderIsTotalOverEdgeValues) {
  const std::vector<Fraction> all = edgeFractions();
  for (const Fraction a : all) {
    ASSERT_TRUE(a == a);
    for (const Fraction b : all) {
      ASSERT_EQ(a<b, b> a) << "antisymmetry";
      for (const Fraction c : all) {
        // An implication written as "not p, or q", tried on all 64^3 = 262144 triples.
        ASSERT_TRUE(!(a <= b && b <= c) || a <= c) << "transitivity of <=";
        ASSERT_TRUE(!(a == b && b == c) || a == c) << "transitivity of ==";
      }
    }
  }
}

}  // namespace
