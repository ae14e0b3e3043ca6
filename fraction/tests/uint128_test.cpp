// Tests of the portable 128-bit unsigned type that the 64-bit width's exact
// products and sums rest on where the compiler has no such type: every
// operation against the compiler's own type, on edge and seeded random
// values.

#include "fraction/detail/uint128.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

using fraction::detail::PortableUint128;

// Converted to an unsigned type, the portable type keeps the low bits, as the
// compiler's converts to any: the library indexes its tables with
// std::size_t, which has 32 bits on some targets.
constexpr PortableUint128 kWords{0x0123'4567'89AB'CDEFULL,
                                 0xFEDC'BA98'7654'3210ULL};
static_assert(static_cast<std::uint64_t>(kWords) == 0xFEDC'BA98'7654'3210ULL);
static_assert(static_cast<std::uint32_t>(kWords) == 0x7654'3210U);
static_assert(static_cast<std::uint16_t>(kWords) == 0x3210U);
static_assert(static_cast<unsigned char>(kWords) == 0x10U);
static_assert(static_cast<std::size_t>(kWords) ==
              static_cast<std::size_t>(0xFEDC'BA98'7654'3210ULL));
// Tested for truth, every bit counts, the high word's too.
static_assert(static_cast<bool>(PortableUint128{1, 0}));
static_assert(!static_cast<bool>(PortableUint128{}));

#if FRACTION_HAS_INT128

using fraction::detail::BuiltinUint128;

BuiltinUint128 builtin(PortableUint128 x) {
  return (BuiltinUint128{x.high()} << 64U) | x.low();
}

PortableUint128 portable(BuiltinUint128 x) {
  return {static_cast<std::uint64_t>(x >> 64U), static_cast<std::uint64_t>(x)};
}

// Values whose words are at the ends of their range, or carry into each
// other, and seeded random ones of every width.
std::vector<BuiltinUint128> values() {
  constexpr std::uint64_t kAll = std::numeric_limits<std::uint64_t>::max();
  std::vector<BuiltinUint128> all = {0,
                                     1,
                                     2,
                                     3,
                                     kAll,
                                     BuiltinUint128{kAll} + 1,
                                     ~BuiltinUint128{0},
                                     BuiltinUint128{1} << 127U,
                                     (BuiltinUint128{1} << 127U) - 1,
                                     BuiltinUint128{0xFFFF'FFFFU} << 32U};
  std::mt19937_64 engine(20261224);
  std::uniform_int_distribution<unsigned> width(0, 128);
  for (int i = 0; i < 300; ++i) {
    const BuiltinUint128 word = (BuiltinUint128{engine()} << 64U) | engine();
    const unsigned bits = width(engine);
    all.push_back(bits == 0 ? 0 : word >> (128 - bits));
  }
  return all;
}

TEST(FractionUint128, MatchesTheCompilersType) {
  const std::vector<BuiltinUint128> all = values();
  for (const BuiltinUint128 x : all) {
    const PortableUint128 px = portable(x);
    ASSERT_EQ(fraction::detail::countrZero(px),
              x == 0 ? 128 : fraction::detail::countrZero(x));
    ASSERT_EQ(fraction::detail::bitWidth(px), fraction::detail::bitWidth(x));
    for (unsigned n = 0; n < 128; n += 7) {
      ASSERT_EQ(builtin(px << n), x << n) << n;
      ASSERT_EQ(builtin(px >> n), x >> n) << n;
    }
    for (const BuiltinUint128 y : all) {
      const PortableUint128 py = portable(y);
      ASSERT_EQ(builtin(px + py), x + y);
      ASSERT_EQ(builtin(px - py), x - y);
      ASSERT_EQ(builtin(px * py), x * y);
      ASSERT_EQ(px < py, x < y);
      ASSERT_EQ(px == py, x == y);
      if (y != 0) {
        ASSERT_EQ(builtin(px / py), x / y);
        ASSERT_EQ(builtin(px % py), x % y);
      }
    }
    const auto low = static_cast<std::uint64_t>(x);
    const auto high = static_cast<std::uint64_t>(x >> 64U);
    ASSERT_EQ(builtin(PortableUint128::multiply(low, high)),
              BuiltinUint128{low} * high);
  }
}

#endif

}  // namespace
