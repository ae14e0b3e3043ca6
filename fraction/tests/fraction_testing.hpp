// What the tests, the fuzzer's seed writer and its replay share: the edge
// values of one 32-bit part, the grids of fractions built from them, the
// field-for-field comparison that tells parts stored differently apart (1/2
// and 2/4 are ==, but not identical), and a seeded source of random fractions.

#ifndef FRACTION_TESTS_FRACTION_TESTING_HPP_
#define FRACTION_TESTS_FRACTION_TESTING_HPP_

#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <vector>

#include "fraction/fraction.hpp"

namespace fraction_testing {

using fraction::Fraction;

inline constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Both ends of the range and their neighbours, signs and zero, small primes
// and composites, the square roots of 2^31 (46340, 46341) and the powers of
// two where products leave 32 bits.
inline constexpr std::array<std::int32_t, 27> kEdgeValues = {
    kMin,  kMin + 1, -1073741824, -65536, -46341,     -46340,   -12, -7, -2, -1,
    0,     1,        2,           3,      4,          6,        7,   12, 36, 80,
    46340, 46341,    65535,       65536,  1073741824, kMax - 1, kMax};

// A few of the edge values, for checks that run over every triple of
// fractions, where the whole grid would take too long.
inline constexpr std::array<std::int32_t, 8> kFewEdgeValues = {
    kMin, -2, -1, 0, 1, 2, 3, kMax};

// 0/0, the fraction that stands for no value.
inline constexpr Fraction kNoValue(0, 0);

// Every fraction n/d with n and d from `values`.
inline std::vector<Fraction> gridOf(std::span<const std::int32_t> values) {
  std::vector<Fraction> grid;
  grid.reserve(values.size() * values.size());
  for (const std::int32_t n : values) {
    for (const std::int32_t d : values) grid.emplace_back(n, d);
  }
  return grid;
}

// Every fraction n/d with n and d from kEdgeValues.
inline std::vector<Fraction> edgeGrid() { return gridOf(kEdgeValues); }

// Whether two fractions have the same parts, field for field. With
// EXPECT_PRED2(identical, got, want) a failure prints both in their text form.
constexpr bool identical(Fraction a, Fraction b) {
  return a.numerator == b.numerator && a.denominator == b.denominator;
}

// Seeded random fractions. next() draws parts of random bit widths, so that
// results fit 32 bits often enough to check the reduction, and gives half the
// fractions a common factor so that the reduction has work; nextAnywhere()
// draws both parts uniformly from the whole 32-bit range.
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

  Fraction nextAnywhere() { return {any_(engine_), any_(engine_)}; }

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
  std::uniform_int_distribution<std::int32_t> any_{kMin, kMax};
};

}  // namespace fraction_testing

#endif  // FRACTION_TESTS_FRACTION_TESTING_HPP_
