// What the tests, the fuzzer's seed writer and its replay share: the edge
// values of one part of each width, the grids of fractions built from them,
// the field-for-field comparison that tells parts stored differently apart
// (1/2 and 2/4 are ==, but not identical), and seeded sources of random
// fractions of each width and of doubles. One list of edges, so that every
// check probes the same ones.

#ifndef FRACTION_TESTS_FRACTION_TESTING_HPP_
#define FRACTION_TESTS_FRACTION_TESTING_HPP_

#include <array>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <vector>

#include "fraction/fraction.hpp"

namespace fraction_testing {

using fraction::BasicFraction;
using fraction::Fraction;
using fraction::Fraction64;

inline constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
inline constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
inline constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();

// Both ends of the range and their neighbours, signs and zero, small primes
// and composites, the square roots of 2^31 (46340, 46341) and the powers of
// two where products leave 32 bits.
inline constexpr std::array<std::int32_t, 27> kEdgeValues = {
    kMin,  kMin + 1, -1073741824, -65536, -46341,     -46340,   -12, -7, -2, -1,
    0,     1,        2,           3,      4,          6,        7,   12, 36, 80,
    46340, 46341,    65535,       65536,  1073741824, kMax - 1, kMax};

// The same for 64-bit parts: both ends and their neighbours, signs, zero and
// small composites, the powers of two where products leave 64 bits (2^31,
// 2^32) or a sum of two products leaves 128 (2^62) and an odd neighbour of
// 2^62, the square roots of 2^63 (3037000499, 3037000500), a power of ten
// near the top, and products of two large primes, whose sums and products
// keep large factors the reduction must find.
inline constexpr std::int64_t kPrimeA = 3'037'000'493;  // just below 2^31.5
inline constexpr std::int64_t kPrimeB = 3'037'000'453;
inline constexpr std::int64_t kPrimeC = 2'147'483'647;  // 2^31 - 1
inline constexpr std::int64_t kRootA = 3'037'000'499;   // its square < 2^63
inline constexpr std::int64_t kRootB = 3'037'000'500;   // its square > 2^63
inline constexpr std::int64_t kTen18 = 1'000'000'000'000'000'000;
inline constexpr std::array<std::int64_t, 32> kEdgeValues64 = {
    kMin64,
    kMin64 + 1,
    -(std::int64_t{1} << 62),
    -kTen18,
    -kPrimeA* kPrimeB,
    -kPrimeA* kPrimeC,
    -kPrimeB* kPrimeC,
    -(std::int64_t{1} << 32),
    -kRootB,
    -(std::int64_t{1} << 31),
    -12,
    -5,
    -2,
    -1,
    0,
    1,
    2,
    3,
    10,
    std::int64_t{1} << 31,
    kRootA,
    kRootB,
    std::int64_t{1} << 32,
    kPrimeA* kPrimeC,
    kPrimeB* kPrimeC,
    kPrimeA* kPrimeB,
    kPrimeA* kPrimeA,
    kTen18,
    std::int64_t{1} << 62,
    (std::int64_t{1} << 62) + 1,
    kMax64 - 1,
    kMax64};

// A few of the edge values, for checks that run over every triple of
// fractions, where the whole grid would take too long.
inline constexpr std::array<std::int32_t, 8> kFewEdgeValues = {
    kMin, -2, -1, 0, 1, 2, 3, kMax};

// The type of the parts of a fraction type F, their ends (kMin and kMax of
// F's width) and their bits: 31 or 63.
template <typename F>
using PartOf = decltype(F::numerator);
template <typename F>
inline constexpr PartOf<F> kMinOf = std::numeric_limits<PartOf<F>>::min();
template <typename F>
inline constexpr PartOf<F> kMaxOf = std::numeric_limits<PartOf<F>>::max();
template <typename F>
inline constexpr int kBits = std::numeric_limits<PartOf<F>>::digits;

// 0/0, the fraction that stands for no value.
inline constexpr Fraction kNoValue(0, 0);

// The edge values of parts of type Int.
template <fraction::detail::Part Int>
constexpr std::span<const Int> edgeValuesOf() {
  if constexpr (std::same_as<Int, std::int32_t>) {
    return kEdgeValues;
  } else {
    return kEdgeValues64;
  }
}

// Every fraction n/d with n and d from `values`.
template <fraction::detail::Part Int>
std::vector<BasicFraction<Int>> gridOf(std::span<const Int> values) {
  std::vector<BasicFraction<Int>> grid;
  grid.reserve(values.size() * values.size());
  for (const Int n : values) {
    for (const Int d : values) grid.emplace_back(n, d);
  }
  return grid;
}
template <fraction::detail::Part Int, std::size_t kSize>
std::vector<BasicFraction<Int>> gridOf(const std::array<Int, kSize>& values) {
  return gridOf(std::span<const Int>(values));
}

// Every fraction n/d with n and d from the edge values of Int.
template <fraction::detail::Part Int = std::int32_t>
std::vector<BasicFraction<Int>> edgeGrid() {
  return gridOf(edgeValuesOf<Int>());
}

// Whether two fractions of one width have the same parts, field for field. An
// object rather than a function template, so that with
// EXPECT_PRED2(identical, actual, expected) a failure prints both in their text
// form.
inline constexpr struct {
  template <fraction::detail::Part Int>
  constexpr bool operator()(BasicFraction<Int> a,
                            BasicFraction<Int> b) const noexcept {
    return a.numerator == b.numerator && a.denominator == b.denominator;
  }
} identical;

// Seeded random fractions with parts of type Int. next() draws parts of
// random bit widths (log-uniform over the range, random signs), so that
// results fit often enough to check the reduction, and gives half the
// fractions a common factor so that the reduction has work; nextAnywhere()
// draws both parts uniformly from the whole range; nextSmall() draws them
// from -1000 to 1000, where almost every result fits.
template <fraction::detail::Part Int = std::int32_t>
class RandomFractions {
 public:
  explicit RandomFractions(std::uint64_t seed) : engine_(seed) {}

  BasicFraction<Int> next() {
    std::int64_t num = part();
    std::int64_t den = part();
    if (coin_(engine_) != 0) {
      const std::int64_t factor = part() | 1;
      if (productFits(num, factor) && productFits(den, factor)) {
        num *= factor;
        den *= factor;
      }
    }
    return {static_cast<Int>(num), static_cast<Int>(den)};
  }

  // `count` fractions from next().
  std::vector<BasicFraction<Int>> next(std::size_t count) {
    std::vector<BasicFraction<Int>> drawn;
    drawn.reserve(count);
    for (std::size_t i = 0; i < count; ++i) drawn.push_back(next());
    return drawn;
  }

  BasicFraction<Int> nextAnywhere() { return {any_(engine_), any_(engine_)}; }

  BasicFraction<Int> nextSmall() { return {small_(engine_), small_(engine_)}; }

 private:
  static constexpr int kDigits = std::numeric_limits<Int>::digits;

  // Whether x * y lies within -MAX...MAX, checked without overflow. A product
  // of exactly MIN is refused too, but that needs a factor of 1 or -1, which
  // would change nothing.
  static bool productFits(std::int64_t x, std::int64_t y) {
    const auto mx = fraction::detail::magnitude(x);
    const auto my = fraction::detail::magnitude(y);
    return my == 0 ||
           mx <=
               static_cast<std::uint64_t>(std::numeric_limits<Int>::max()) / my;
  }

  // A part of 1 + w bits, w drawn from 0...kDigits; its sign is random.
  std::int64_t part() {
    const int bits = width_(engine_);
    const std::int64_t least = bits == 63 ? kMin64 : -(std::int64_t{1} << bits);
    std::uniform_int_distribution<std::int64_t> value(least, -(least + 1));
    return value(engine_);
  }

  std::mt19937_64 engine_;
  std::uniform_int_distribution<int> width_{0, kDigits};
  std::uniform_int_distribution<int> coin_{0, 1};
  std::uniform_int_distribution<Int> any_{std::numeric_limits<Int>::min(),
                                          std::numeric_limits<Int>::max()};
  std::uniform_int_distribution<Int> small_{-1000, 1000};
};

// The edge grid of Int, then `count` seeded random fractions from
// RandomFractions::next(): the fractions that the checks of one function
// against GMP run over.
template <fraction::detail::Part Int>
std::vector<BasicFraction<Int>> edgeGridAndRandom(std::uint64_t seed,
                                                  std::size_t count) {
  std::vector<BasicFraction<Int>> all = edgeGrid<Int>();
  const std::vector<BasicFraction<Int>> drawn =
      RandomFractions<Int>(seed).next(count);
  all.insert(all.end(), drawn.begin(), drawn.end());
  return all;
}

// Doubles at the edges of what fractions hold: both zeros, the least
// subnormal and the least normal double, the greatest, the infinities and
// NaN, 2^31 and 2^63 (which only the flipped pairs MIN/-1 hold) and their
// negations and neighbours, the other limits of 32 and 64 bits, powers of
// two whose denominators pass them, and 1e300 and 1e-300, whose sums need
// two thousand bits.
inline const std::vector<double> kEdgeDoubles = [] {
  using Limits = std::numeric_limits<double>;
  const double p31 = 0x1p31;
  const double p63 = 0x1p63;
  std::vector<double> values = {0.0,
                                -0.0,
                                Limits::denorm_min(),
                                Limits::min(),
                                Limits::max(),
                                -Limits::max(),
                                Limits::infinity(),
                                -Limits::infinity(),
                                Limits::quiet_NaN(),
                                p31,
                                -p31,
                                p31 - 1,
                                -p31 - 1,
                                p31 + 0.5,
                                p63,
                                -p63,
                                std::nextafter(p63, 0.0),
                                std::nextafter(p63, Limits::max()),
                                0x1p64,
                                0x1p-31,
                                0x1p-32,
                                0x1p-63,
                                0x1p-64,
                                1.0,
                                0.5,
                                std::nextafter(0.5, 1.0),
                                1.0 / 3,
                                0.1,
                                3.141592653589793,
                                1e300,
                                1e-300,
                                -1e-300};
  return values;
}();

// Seeded random doubles of either sign: one in four of any exponent, the
// rest of moderate size, where fractions of both widths hold many. A
// tolerance about x is 0 one time in eight, else |x| 2^-k for k up to 110,
// the widths over which the simplest fraction's denominator passes 32 and
// then 64 bits.
class RandomDoubles {
 public:
  explicit RandomDoubles(std::uint64_t seed) : engine_(seed) {}

  double next() {
    const auto significand = static_cast<double>(engine_() >> 11U);
    const bool anywhere =
        std::uniform_int_distribution<int>(0, 3)(engine_) == 0;
    const int exponent =
        anywhere ? std::uniform_int_distribution<int>(-1126, 971)(engine_)
                 : std::uniform_int_distribution<int>(-90, 20)(engine_);
    const double x = std::ldexp(significand, exponent);
    return std::uniform_int_distribution<int>(0, 1)(engine_) != 0 ? -x : x;
  }

  double nextTolerance(double x) {
    if (std::uniform_int_distribution<int>(0, 7)(engine_) == 0) return 0;
    return std::ldexp(std::fabs(x),
                      -std::uniform_int_distribution<int>(0, 110)(engine_));
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace fraction_testing

#endif  // FRACTION_TESTS_FRACTION_TESTING_HPP_
