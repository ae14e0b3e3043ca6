// The edge values of one 32-bit part, from which the differential tests and
// the fuzzer's seed corpus build their fractions: both ends of the range and
// their neighbours, signs and zero, small primes and composites, the square
// roots of 2^31 (46340, 46341) and the powers of two where products leave 32
// bits.

#ifndef FRACTION_TESTS_EDGE_VALUES_HPP_
#define FRACTION_TESTS_EDGE_VALUES_HPP_

#include <array>
#include <cstdint>
#include <limits>

namespace fraction_test {

inline constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

inline constexpr std::array<std::int32_t, 27> kEdgeValues = {
    kMin,  kMin + 1, -1073741824, -65536, -46341,     -46340,   -12, -7, -2, -1,
    0,     1,        2,           3,      4,          6,        7,   12, 36, 80,
    46340, 46341,    65535,       65536,  1073741824, kMax - 1, kMax};

}  // namespace fraction_test

#endif  // FRACTION_TESTS_EDGE_VALUES_HPP_
