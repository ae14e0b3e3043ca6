// Differential tests against GMP's exact rationals: every pair of fractions
// whose parts come from a grid of edge values, and seeded random pairs over the
// whole 32-bit range. Each operation's result is checked against what exact
// arithmetic says it must be, not against a second copy of the algorithm.

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "fraction/fraction.hpp"
#include "fraction_testing.hpp"

namespace {

using fraction::Fraction;

using fraction_testing::kMax;
using fraction_testing::kMin;

std::string show(Fraction f) {
  std::ostringstream out;
  out << f;
  return out.str();
}

mpz_class wide(std::int32_t value) { return {static_cast<long>(value)}; }

// The exact value of a fraction with a non-zero denominator.
mpq_class exact(Fraction f) {
  mpq_class q(wide(f.numerator), wide(f.denominator));
  q.canonicalize();
  return q;
}

bool fits32(const mpz_class& value) {
  return value >= wide(kMin) && value <= wide(kMax);
}

// The fraction num/den, or 0/0 when either part has no 32-bit form.
Fraction fractionOrNoValue(const mpz_class& num, const mpz_class& den) {
  if (!fits32(num) || !fits32(den)) return {0, 0};
  return {static_cast<std::int32_t>(num.get_si()),
          static_cast<std::int32_t>(den.get_si())};
}

bool same(Fraction a, Fraction b) {
  return a.numerator == b.numerator && a.denominator == b.denominator;
}

// Lowest terms with each part's sign kept is unique, so these properties fix
// the result of simplify().
::testing::AssertionResult simplifyIsExact(Fraction f) {
  Fraction s = f;
  s.simplify();
  if (f.denominator == 0) {
    if (same(s, f)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << show(f) << " changed to " << show(s);
  }
  const bool sameValue = exact(s) == exact(f);
  const bool signsKept = (s.numerator < 0) == (f.numerator < 0) &&
                         (s.denominator < 0) == (f.denominator < 0);
  const bool coprime = gcd(wide(s.numerator), wide(s.denominator)) == 1;
  if (sameValue && signsKept && coprime) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << show(f) << " simplified to " << show(s);
}

// The sum a/b + c/d in lowest terms with its denominator's sign that of b*d;
// failing that, with both signs flipped; failing that, 0/0. With a zero
// denominator, (a*d + c*b)/0 unreduced, or 0/0 when it does not fit.
Fraction expectedSum(Fraction x, Fraction y) {
  if (x.denominator == 0 || y.denominator == 0) {
    const mpz_class top = wide(x.numerator) * wide(y.denominator) +
                          wide(y.numerator) * wide(x.denominator);
    return fractionOrNoValue(top, 0);
  }
  const mpq_class sum = exact(x) + exact(y);
  const bool negativeBottom = (x.denominator < 0) != (y.denominator < 0);
  const mpz_class num =
      negativeBottom ? mpz_class(-sum.get_num()) : sum.get_num();
  const mpz_class den =
      negativeBottom ? mpz_class(-sum.get_den()) : sum.get_den();
  const Fraction asIs = fractionOrNoValue(num, den);
  if (!same(asIs, {0, 0})) return asIs;
  return fractionOrNoValue(-num, -den);
}

// The order of compare(): by value, with n/0 above (n > 0) or below (n < 0)
// every value and 0/0 below all.
int expectedOrder(Fraction x, Fraction y) {
  if (x.denominator != 0 && y.denominator != 0) {
    const int c = cmp(exact(x), exact(y));
    return (c > 0) - (c < 0);
  }
  const auto rank = [](Fraction f) {
    if (f.denominator != 0) return 2;
    return f.numerator > 0 ? 3 : f.numerator < 0 ? 1 : 0;
  };
  return (rank(x) > rank(y)) - (rank(x) < rank(y));
}

bool expectedWhole(Fraction f) {
  return f.denominator != 0 &&
         mpz_divisible_p(wide(f.numerator).get_mpz_t(),
                         wide(f.denominator).get_mpz_t()) != 0;
}

::testing::AssertionResult pairIsExact(Fraction x, Fraction y) {
  const Fraction sum = x.add(y);
  const Fraction want = expectedSum(x, y);
  if (!same(sum, want)) {
    return ::testing::AssertionFailure()
           << show(x) << " + " << show(y) << " gave " << show(sum)
           << ", exact: " << show(want);
  }
  const int order = x.compare(y);
  if (order != expectedOrder(x, y)) {
    return ::testing::AssertionFailure()
           << show(x) << " against " << show(y) << " gave " << order;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult singleIsExact(Fraction f) {
  if (f.isWhole() != expectedWhole(f)) {
    return ::testing::AssertionFailure() << "isWhole of " << show(f);
  }
  return simplifyIsExact(f);
}

std::vector<Fraction> edgeGrid() {
  std::vector<Fraction> grid;
  for (const std::int32_t n : fraction_testing::kEdgeValues) {
    for (const std::int32_t d : fraction_testing::kEdgeValues)
      grid.emplace_back(n, d);
  }
  return grid;
}

TEST(FractionOracle, EveryPairOfEdgeValues) {
  const std::vector<Fraction> grid = edgeGrid();
  for (const Fraction x : grid) {
    ASSERT_TRUE(singleIsExact(x));
    for (const Fraction y : grid) ASSERT_TRUE(pairIsExact(x, y));
  }
}

// Random parts of random bit widths, so that sums fit often enough to check
// the reduction, and half the pairs share a factor so that reduction has work.
class RandomFractions {
 public:
  explicit RandomFractions(std::uint64_t seed) : engine_(seed) {}

  Fraction next() {
    std::int64_t num = part();
    std::int64_t den = part();
    if (coin_(engine_) != 0) {
      const std::int64_t factor = part() | 1;
      if (fits(num * factor) && fits(den * factor)) {
        num *= factor;
        den *= factor;
      }
    }
    return {static_cast<std::int32_t>(num), static_cast<std::int32_t>(den)};
  }

 private:
  static bool fits(std::int64_t v) { return v >= kMin && v <= kMax; }

  std::int64_t part() {
    const int bits = width_(engine_);
    std::uniform_int_distribution<std::int64_t> value(
        -(std::int64_t{1} << bits), (std::int64_t{1} << bits) - 1);
    return value(engine_);
  }

  std::mt19937_64 engine_;
  std::uniform_int_distribution<int> width_{0, 31};
  std::uniform_int_distribution<int> coin_{0, 1};
};

TEST(FractionOracle, SeededRandomPairs) {
  constexpr std::uint64_t kSeed = 20261222;
  RandomFractions random(kSeed);
  for (int i = 0; i < 200000; ++i) {
    const Fraction x = random.next();
    const Fraction y = random.next();
    ASSERT_TRUE(singleIsExact(x)) << "seed " << kSeed << ", pair " << i;
    ASSERT_TRUE(pairIsExact(x, y)) << "seed " << kSeed << ", pair " << i;
  }
}

TEST(FractionOracle, SeededRandomPairsOverTheFullRange) {
  constexpr std::uint64_t kSeed = 7;
  std::mt19937_64 engine(kSeed);
  std::uniform_int_distribution<std::int32_t> any(kMin, kMax);
  for (int i = 0; i < 100000; ++i) {
    const Fraction x(any(engine), any(engine));
    const Fraction y(any(engine), any(engine));
    ASSERT_TRUE(singleIsExact(x)) << "seed " << kSeed << ", pair " << i;
    ASSERT_TRUE(pairIsExact(x, y)) << "seed " << kSeed << ", pair " << i;
  }
}

}  // namespace
