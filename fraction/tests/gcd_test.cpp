// The gcd contract of detail/gcd.hpp, checked against std::gcd on edge and
// seeded random pairs of 32-bit and 64-bit magnitudes, with and without the
// early give-up below a floor. Each loop the build has is called directly,
// so a fault in any of them shows in every build: the portable loop, the
// x86-64 assembly where it is compiled, and gcd(), which picks between them.

#include "fraction/detail/gcd.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

namespace {

using fraction::detail::BelowFloor;

// One gcd loop, with and without the give-up, for magnitudes of one width.
template <typename Unsigned>
struct Loop {
  const char* name;
  Unsigned (*exact)(Unsigned, Unsigned, Unsigned);
  Unsigned (*zeroBelowFloor)(Unsigned, Unsigned, Unsigned);
};

template <typename Unsigned>
std::vector<Loop<Unsigned>> loops() {
  using fraction::detail::gcd;
  using fraction::detail::portableGcd;
  std::vector<Loop<Unsigned>> all = {
      {"portableGcd", &portableGcd<BelowFloor::kExact, Unsigned>,
       &portableGcd<BelowFloor::kZero, Unsigned>},
      {"gcd", &gcd<BelowFloor::kExact, Unsigned>,
       &gcd<BelowFloor::kZero, Unsigned>},
  };
#if FRACTION_DETAIL_GCD_X86_64
  using fraction::detail::x86_64Gcd;
  all.push_back({"x86_64Gcd", &x86_64Gcd<BelowFloor::kExact, Unsigned>,
                 &x86_64Gcd<BelowFloor::kZero, Unsigned>});
#endif
  return all;
}

// Checks one loop on a and b: the exact gcd, and with the give-up, on floors
// at and around the gcd, where a loop that stops too early or too late, or
// rounds the floor the wrong way, gives the wrong one of gcd and 0.
template <typename Unsigned>
void expectContract(const Loop<Unsigned>& loop, Unsigned a, Unsigned b) {
  constexpr Unsigned kMax = std::numeric_limits<Unsigned>::max();
  const Unsigned g = std::gcd(a, b);
  EXPECT_EQ(loop.exact(a, b, 0), g)
      << loop.name << "(" << a << ", " << b << ")";
  const Unsigned floors[] = {0,
                             1,
                             2,
                             g,
                             g == 0 ? 0 : g - 1,
                             g == kMax ? g : g + 1,
                             g > kMax / 2 ? kMax : 2 * g,
                             kMax};
  for (const Unsigned floor : floors) {
    EXPECT_EQ(loop.zeroBelowFloor(a, b, floor), g >= floor ? g : 0)
        << loop.name << "(" << a << ", " << b << ", floor " << floor << ")";
  }
}

struct Edge {
  std::uint64_t value;
  const char* why;
};

// Values where a binary gcd goes wrong, for either width: each row names
// the fault. Values past 32 bits are left out of the 32-bit pairs.
constexpr Edge kEdges[] = {
    {0, "gcd(0, b) is b, and gcd(0, 0) is 0"},
    {1, "a gcd of 1 at once"},
    {2, "a common power of two with nothing odd left"},
    {3, "the smallest odd value past 1"},
    {253, "an odd value the table holds, next to its end"},
    {254, "an even value that is odd and below 256 once shifted"},
    {255, "the largest odd value the table holds"},
    {256, "a power of two just past the table"},
    {257, "the smallest odd value past the table"},
    {511, "odd, past the table, with a difference inside it"},
    {3U << 20U, "a common power of two above an odd part"},
    {65'521ULL * 65'519, "two primes near 2^16: a gcd of one of them"},
    {0x7FFF'FFFFU, "2^31 - 1, a prime"},
    {0x8000'0000U, "2^31: a shift count of 31"},
    {4'294'967'291ULL, "the largest prime below 2^32"},
    {0xFFFF'FFFFU, "2^32 - 1: b - a wraps to a value of all ones"},
    {0x1'0000'0000ULL, "2^32: a shift past the low half"},
    {0x1'0000'0001ULL, "2^32 + 1, odd with its top bit past 32 bits"},
    {0x7FFF'FFFFULL * 4'294'967'291ULL, "a product of two large primes"},
    {4'294'967'291ULL * 4'294'967'279ULL, "a product of primes near 2^32"},
    {0x7FFF'FFFFULL << 32U, "a large prime above a power of two"},
    {9'223'372'036'854'775'783ULL, "the largest prime below 2^63"},
    {0x7FFF'FFFF'FFFF'FFFFULL, "2^63 - 1"},
    {0x8000'0000'0000'0000ULL, "2^63: the top bit alone"},
    {18'446'744'073'709'551'557ULL, "the largest prime below 2^64"},
    {0xFFFF'FFFF'FFFF'FFFFULL, "2^64 - 1: every bit set"},
};

// The edge values of one width, and every power of two it holds.
template <typename Unsigned>
std::vector<Edge> edgesOf() {
  std::vector<Edge> edges;
  for (const Edge& edge : kEdges) {
    if (edge.value <= std::numeric_limits<Unsigned>::max()) {
      edges.push_back(edge);
    }
  }
  for (int k = 1; k < std::numeric_limits<Unsigned>::digits; ++k) {
    edges.push_back({std::uint64_t{1} << k, "a power of two: the shift"});
  }
  return edges;
}

template <typename Unsigned>
void expectEdgePairs() {
  const std::vector<Edge> edges = edgesOf<Unsigned>();
  for (const Loop<Unsigned>& loop : loops<Unsigned>()) {
    for (const Edge& x : edges) {
      SCOPED_TRACE(x.why);
      for (const Edge& y : edges) {
        SCOPED_TRACE(y.why);
        expectContract(loop, static_cast<Unsigned>(x.value),
                       static_cast<Unsigned>(y.value));
      }
    }
  }
}

TEST(FractionGcd, EdgePairs32MeetTheContract) {
  expectEdgePairs<std::uint32_t>();
}

TEST(FractionGcd, EdgePairs64MeetTheContract) {
  expectEdgePairs<std::uint64_t>();
}

// Seeded random pairs: values of random widths, two in three of them with a
// common factor of random width and a common power of two, so that the gcd
// is large and both the table end and the give-up are reached from far.
template <typename Unsigned>
void expectRandomPairs() {
  constexpr int kDigits = std::numeric_limits<Unsigned>::digits;
  std::mt19937_64 engine(20'240'612);
  std::uniform_int_distribution<int> width(1, kDigits);
  std::uniform_int_distribution<int> kind(0, 2);
  const auto draw = [&](int bits) {
    const std::uint64_t value = engine();
    return static_cast<Unsigned>(bits >= 64 ? value : value >> (64 - bits));
  };
  const std::vector<Loop<Unsigned>> all = loops<Unsigned>();
  for (int i = 0; i < 20'000; ++i) {
    Unsigned a = draw(width(engine));
    Unsigned b = draw(width(engine));
    if (kind(engine) != 0) {
      // Below 2^(digits / 2 + 1) and 2^(digits / 4): the limit is at least 1.
      const Unsigned factor = draw(1 + width(engine) / 2) | 1U;
      const int shift = width(engine) / 4;
      const auto limit = static_cast<Unsigned>(
          std::numeric_limits<Unsigned>::max() / factor >> shift);
      a = static_cast<Unsigned>(a % limit * factor << shift);
      b = static_cast<Unsigned>(b % limit * factor << shift);
    }
    for (const Loop<Unsigned>& loop : all) expectContract(loop, a, b);
  }
}

TEST(FractionGcd, RandomPairs32MeetTheContract) {
  expectRandomPairs<std::uint32_t>();
}

TEST(FractionGcd, RandomPairs64MeetTheContract) {
  expectRandomPairs<std::uint64_t>();
}

// The floor that narrowing an exact sum or product gives: the least gcd that
// brings both parts into 32 bits. Random products of 32-bit parts, most of
// which give up, and each loop must agree with std::gcd on which.
TEST(FractionGcd, NarrowingFloorsMeetTheContract) {
  std::mt19937_64 engine(7);
  std::uniform_int_distribution<std::uint64_t> part(1, 0x8000'0000U);
  std::uniform_int_distribution<int> width(1, 31);
  const std::vector<Loop<std::uint64_t>> all = loops<std::uint64_t>();
  for (int i = 0; i < 20'000; ++i) {
    const std::uint64_t common = part(engine) >> width(engine);
    const std::uint64_t top = part(engine) * common;
    const std::uint64_t bottom = part(engine) * common;
    const std::uint64_t larger = top > bottom ? top : bottom;
    const std::uint64_t floor = ((larger - 1) >> 31U) + 1;
    const std::uint64_t g = std::gcd(top, bottom);
    for (const Loop<std::uint64_t>& loop : all) {
      EXPECT_EQ(loop.zeroBelowFloor(top, bottom, floor), g >= floor ? g : 0)
          << loop.name << "(" << top << ", " << bottom << ", floor " << floor
          << ")";
    }
  }
}

// Every entry of the table the loops end on, against std::gcd: a wrong entry
// would show only on the pairs whose steps pass through it.
TEST(FractionGcd, OddGcdTableHoldsEveryGcd) {
  for (unsigned i = 0; i < 128; ++i) {
    for (unsigned j = 0; j < 128; ++j) {
      EXPECT_EQ(unsigned{fraction::detail::kOddGcds[128 * i + j]},
                std::gcd(2 * i + 1, 2 * j + 1))
          << "at " << i << ", " << j;
    }
  }
}

// gcdPair, the two loops side by side that narrowing a 64-bit result runs:
// its gcds when their product reaches the floor, else {0, 0}, with floors
// just below, at and just above the product, and the narrowing floor. Pairs
// share large factors, so that some products reach it, and include zeros
// and equal values, where a loop ends at once. The assembly runs here; the
// portable loop in constant evaluation below and in the portable builds.
TEST(FractionGcd, PairsMeetTheContract) {
  using fraction::detail::gcdPair;
  using fraction::detail::Uint128;
  std::mt19937_64 engine(11);
  std::uniform_int_distribution<int> width(0, 63);
  const auto part = [&] { return (engine() >> 1U) >> width(engine); };
  for (int i = 0; i < 20'000; ++i) {
    const std::uint64_t common = part() >> 32U | 1U;
    const std::uint64_t a0 = i % 97 == 0 ? 0 : part() / common * common;
    const std::uint64_t b0 = part() / common * common | common;
    const std::uint64_t a1 = i % 89 == 0 ? b0 : part();
    const std::uint64_t b1 = part() | 1U;
    const std::uint64_t g0 = std::gcd(a0, b0);
    const std::uint64_t g1 = std::gcd(a1, b1);
    const Uint128 product = Uint128(g0) * g1;
    const Uint128 top = Uint128(a0 | 1U) * b1;
    for (const Uint128 floor :
         {product - 1U, product, product + 1U, ((top - 1U) >> 63U) + 1U}) {
      if (floor == 0U) continue;
      const auto [first, second] = gcdPair(a0, b0, a1, b1, floor);
      const bool reaches = product >= floor;
      EXPECT_EQ(first, reaches ? g0 : 0)
          << a0 << " " << b0 << " " << a1 << " " << b1 << " " << i;
      EXPECT_EQ(second, reaches ? g1 : 0)
          << a0 << " " << b0 << " " << a1 << " " << b1 << " " << i;
    }
  }
}

// The remainder of a 128-bit value by a 64-bit one that the wide gcds start
// from, against the 128-bit type's own %, with divisors at the ends of the
// range and high words above and below the divisor.
TEST(FractionGcd, WideRemainderIsTheRemainder) {
  using fraction::detail::Uint128;
  using fraction::detail::wideRemainder;
  std::mt19937_64 engine(13);
  std::uniform_int_distribution<int> width(0, 63);
  for (int i = 0; i < 20'000; ++i) {
    const std::uint64_t divisor =
        i % 3 == 0 ? (std::uint64_t{1} << 63U) >> width(engine)
                   : (engine() >> width(engine)) | 1U;
    const Uint128 a =
        Uint128(engine() >> width(engine)) << 64U | Uint128(engine());
    EXPECT_EQ(wideRemainder(a, divisor),
              static_cast<std::uint64_t>(a % Uint128(divisor)))
        << divisor;
  }
  static_assert(wideRemainder(Uint128(7) << 64U | Uint128(5), 1U << 31U) == 5);
}

// Pairs for the gcd in constant evaluation, where only the portable loop
// runs and the compile-time tests reach it on small values alone.
struct Pair {
  std::uint64_t a;
  std::uint64_t b;
  std::uint64_t floor;
  const char* why;
};
constexpr Pair kConstantPairs[] = {
    {0, 0xFFFF'FFFF'FFFF'FFFFULL, 0, "gcd(0, b) at the top of 64 bits"},
    {0x8000'0000'0000'0000ULL, 0xC000'0000'0000'0000ULL, 0,
     "a common power of two of 62"},
    {0x7FFF'FFFFULL * 4'294'967'291ULL, 4'294'967'291ULL * 4'294'967'279ULL, 0,
     "a large prime in common"},
    {18'446'744'073'709'551'557ULL, 0xFFFF'FFFF'FFFF'FFFFULL, 0,
     "coprime, with many steps"},
    {255ULL << 40U, 253ULL << 41U, 0, "the table end above a power of two"},
    {0x7FFF'FFFFULL * 4'294'967'291ULL, 4'294'967'291ULL * 4'294'967'279ULL,
     4'294'967'291ULL, "a gcd at the floor is kept"},
    {0x7FFF'FFFFULL * 4'294'967'291ULL, 4'294'967'291ULL * 4'294'967'279ULL,
     4'294'967'292ULL, "a gcd one below the floor gives 0"},
    {6, 4, 3, "a floor that halves to 1 still gives 0 for a gcd of 2"},
};

TEST(FractionGcd, ConstantEvaluationMeetsTheContract) {
  using fraction::detail::gcd;
  constexpr auto kResults = [] {
    std::array<std::uint64_t, std::size(kConstantPairs)> results{};
    for (std::size_t i = 0; i < results.size(); ++i) {
      const Pair& p = kConstantPairs[i];
      results[i] = p.floor == 0 ? gcd(p.a, p.b)
                                : gcd<BelowFloor::kZero>(p.a, p.b, p.floor);
    }
    return results;
  }();
  for (std::size_t i = 0; i < kResults.size(); ++i) {
    const Pair& p = kConstantPairs[i];
    SCOPED_TRACE(p.why);
    const std::uint64_t g = std::gcd(p.a, p.b);
    EXPECT_EQ(kResults[i], g >= p.floor ? g : 0);
  }
}

// The same pairs in the high word of the portable 128-bit type, whose gcds
// the wide results take where the compiler has no such type: its odd parts
// reach the table, indexed through std::size_t, on every target.
TEST(FractionGcd, PortableWideGcdInConstantEvaluationMeetsTheContract) {
  using fraction::detail::portableGcd;
  using fraction::detail::PortableUint128;
  constexpr auto kResults = [] {
    std::array<PortableUint128, std::size(kConstantPairs)> results{};
    for (std::size_t i = 0; i < results.size(); ++i) {
      const Pair& p = kConstantPairs[i];
      const PortableUint128 a = PortableUint128{p.a} << 64U;
      const PortableUint128 b = PortableUint128{p.b} << 64U;
      results[i] = p.floor == 0 ? portableGcd(a, b)
                                : portableGcd<BelowFloor::kZero>(
                                      a, b, PortableUint128{p.floor} << 64U);
    }
    return results;
  }();
  for (std::size_t i = 0; i < kResults.size(); ++i) {
    const Pair& p = kConstantPairs[i];
    SCOPED_TRACE(p.why);
    const std::uint64_t g = std::gcd(p.a, p.b);
    EXPECT_EQ(kResults[i].high(), g >= p.floor ? g : 0);
    EXPECT_EQ(kResults[i].low(), 0U);
  }
}

TEST(FractionGcd, PairsInConstantEvaluationMeetTheContract) {
  using fraction::detail::gcdPair;
  using fraction::detail::Uint128;
  // 2^40 * 3 and 5 * 7 * 2^20 in common; a coprime pair; a zero.
  constexpr std::uint64_t kA0 = 3ULL << 40U;
  constexpr std::uint64_t kB0 = 9ULL << 41U;
  constexpr std::uint64_t kA1 = 35ULL << 20U;
  constexpr std::uint64_t kB1 = 35ULL * 11 << 22U;
  constexpr Uint128 kProduct = Uint128(3ULL << 40U) * (35ULL << 20U);
  static_assert(gcdPair(kA0, kB0, kA1, kB1, kProduct).first == 3ULL << 40U);
  static_assert(gcdPair(kA0, kB0, kA1, kB1, kProduct).second == 35ULL << 20U);
  static_assert(gcdPair(kA0, kB0, kA1, kB1, kProduct + 1U).first == 0);
  static_assert(
      gcdPair(0, kB0, kA1, kB1, Uint128(kB0) * (35ULL << 20U)).second ==
      35ULL << 20U);
  static_assert(gcdPair(18'446'744'073'709'551'557ULL, 0xFFFF'FFFF'FFFF'FFFFULL,
                        kA1, kB1, kProduct)
                    .first == 0);
}

}  // namespace
