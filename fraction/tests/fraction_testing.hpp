// What the tests and the fuzzer's seed writer share: the edge values of one
// 32-bit part, the grid of fractions built from them, and the field-for-field
// comparison that tells parts stored differently apart (1/2 and 2/4 are ==,
// but not identical).

#ifndef FRACTION_TESTS_FRACTION_TESTING_HPP_
#define FRACTION_TESTS_FRACTION_TESTING_HPP_

#include <array>
#include <cstdint>
#include <limits>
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

// Every fraction n/d with n and d from kEdgeValues.
inline std::vector<Fraction> edgeGrid() {
  std::vector<Fraction> grid;
  grid.reserve(kEdgeValues.size() * kEdgeValues.size());
  for (const std::int32_t n : kEdgeValues) {
    for (const std::int32_t d : kEdgeValues) grid.emplace_back(n, d);
  }
  return grid;
}

// Whether two fractions have the same parts, field for field. With
// EXPECT_PRED2(identical, got, want) a failure prints both in their text form.
constexpr bool identical(Fraction a, Fraction b) {
  return a.numerator == b.numerator && a.denominator == b.denominator;
}

}  // namespace fraction_testing

#endif  // FRACTION_TESTS_FRACTION_TESTING_HPP_
