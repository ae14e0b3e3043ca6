// The greatest common divisor of two unsigned magnitudes, which brings every
// result to lowest terms. The loop here is the definition of every gcd the
// library takes: it runs off x86-64, in constant evaluation and in a build
// with FRACTION_PORTABLE=1. gcd_x86_64.hpp takes the same steps in assembly.

#ifndef FRACTION_DETAIL_GCD_HPP_
#define FRACTION_DETAIL_GCD_HPP_

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "fraction/detail/uint128.hpp"

// Whether gcd() runs the loop of gcd_x86_64.hpp: on x86-64 with GCC or Clang,
// unless the build asks for the portable code alone. A macro, not a constant,
// because it decides what is compiled at all.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && \
    !(defined(FRACTION_PORTABLE) && FRACTION_PORTABLE)
#define FRACTION_DETAIL_GCD_X86_64 1  // NOLINT(cppcoreguidelines-macro-usage)
#else
#define FRACTION_DETAIL_GCD_X86_64 0  // NOLINT(cppcoreguidelines-macro-usage)
#endif

namespace fraction::detail {

// The contract of every gcd loop, for unsigned a, b and floor:
//
//   gcd<BelowFloor::kExact>(a, b)        == g
//   gcd<BelowFloor::kZero>(a, b, floor)  == (g >= floor ? g : 0)
//
// where g is the greatest common divisor of a and b, with gcd(0, b) == b and
// gcd(0, 0) == 0; kExact ignores `floor`. kZero is for a caller that has no
// use for a gcd below `floor`: the loop may then stop as soon as it knows the
// gcd is below it. The result is a function of the inputs alone, so every
// loop gives the same on every input, however early it stops.
enum class BelowFloor { kExact, kZero };

// The greatest common divisor of 2i + 1 and 2j + 1 at [128 * i + j], for i
// and j below 128: the gcds of odd values below 256, in 16 KiB, where each
// loop ends. Against one of odd values below 128 it saves about a third of
// the steps on parts of 10 bits (1.7 in place of 2.4, on average).
// Each entry takes one subtraction step to an entry made before it.
inline constexpr std::array<std::uint8_t, 16384> kOddGcds = [] {
  std::array<std::uint8_t, 16384> table{};
  for (unsigned i = 0; i < 128; ++i) {
    for (unsigned j = 0; j < 128; ++j) {
      const unsigned a = 2 * i + 1;
      const unsigned b = 2 * j + 1;
      if (a == b) {
        table[128 * i + j] = static_cast<std::uint8_t>(a);
      } else if (a > b) {
        const unsigned odd = (a - b) >> std::countr_zero(a - b);
        table[128 * i + j] = table[128 * (odd >> 1U) + j];
      } else {
        const unsigned odd = (b - a) >> std::countr_zero(b - a);
        table[128 * i + j] = table[128 * i + (odd >> 1U)];
      }
    }
  }
  return table;
}();

// The result of the contract, given the gcd g itself.
template <BelowFloor kBelow, typename Unsigned>
constexpr Unsigned belowFloor(Unsigned g, Unsigned floor) noexcept {
  if constexpr (kBelow == BelowFloor::kZero) return g < floor ? 0 : g;
  return g;
}

// The portable loop, which meets the contract above. Binary (Stein) method:
// the common power of two is set aside and both values are made odd; then
// each step replaces them by the smaller and by their difference with its
// zeros shifted out, so no step divides. The zeros are counted on b - a,
// which has as many as |b - a|, so the count need not wait for the absolute
// value; they are shifted out at the top of the next step. Once both odd
// values are below 256, the steps left are one load from kOddGcds.
//
// With kZero, the gcd's odd part divides b at every step, so once b is below
// floor >> shift the gcd is below floor and the loop gives 0. floor >> shift
// may round down, and the table may end on a gcd below floor, so the result
// is checked against floor once more at the end.
template <BelowFloor kBelow = BelowFloor::kExact, typename Unsigned>
constexpr Unsigned portableGcd(Unsigned a, Unsigned b,
                               [[maybe_unused]] Unsigned floor = 0) noexcept {
  if (a == 0U) return belowFloor<kBelow>(b, floor);
  if (b == 0U) return belowFloor<kBelow>(a, floor);
  const auto shift = static_cast<unsigned>(countrZero(Unsigned(a | b)));
  [[maybe_unused]] const Unsigned oddFloor = floor >> shift;
  b >>= static_cast<unsigned>(countrZero(b));
  auto zeros = static_cast<unsigned>(countrZero(a));
  for (;;) {
    a >>= zeros;  // a and b are odd
    if constexpr (kBelow == BelowFloor::kZero) {
      if (b < oddFloor) return 0;
    }
    if ((a | b) <= 255U) {
      const Unsigned odd = kOddGcds[128 * static_cast<std::size_t>(a >> 1U) +
                                    static_cast<std::size_t>(b >> 1U)];
      return belowFloor<kBelow>(static_cast<Unsigned>(odd << shift), floor);
    }
    const Unsigned difference = b - a;  // wraps when b < a
    zeros = static_cast<unsigned>(countrZero(difference));
    if (difference == 0U) {
      return belowFloor<kBelow>(static_cast<Unsigned>(b << shift), floor);
    }
    const Unsigned smaller = b < a ? b : a;
    a = b < a ? a - b : difference;
    b = smaller;
  }
}

// Two gcd loops run side by side, for a caller that needs the gcds g0 of
// (a0, b0) and g1 of (a1, b1) only when g0 * g1 reaches a floor, as the
// narrowing of a result of 64-bit parts does: one loop alone would have to
// run to its end before the other could give up. The values are odd and
// non-zero, and `floor` is already divided by the common powers of two that
// the caller set aside. Each step is a step of portableGcd() on both pairs,
// and once one pair has ended on its gcd, of the other alone; the odd part
// of each gcd divides that pair's b, so once b0 * b1 is below `floor` the
// product of the gcds is too. The loops stop there, or with both gcds in b0
// and b1, the last product of which reached `floor`.
struct OddPairs {
  std::uint64_t a0, b0, a1, b1;
};
enum class PairsEnd { kBelowFloor, kBothDone };

// One step of portableGcd() on odd a and b, unless they are equal: then the
// gcd is b, and the step says so.
constexpr bool oddStep(std::uint64_t& a, std::uint64_t& b) noexcept {
  if (a == b) return false;
  const std::uint64_t difference = a > b ? a - b : b - a;
  b = a < b ? a : b;
  a = difference >> static_cast<unsigned>(std::countr_zero(difference));
  return true;
}

constexpr PairsEnd portableOddPairs(OddPairs& v, Uint128 floor) noexcept {
  bool first = true;
  bool second = true;
  while (first && second) {
    if (multiplyWide(v.b0, v.b1) < floor) return PairsEnd::kBelowFloor;
    first = oddStep(v.a0, v.b0);
    if (first) second = oddStep(v.a1, v.b1);
  }
  while (first) {
    if (multiplyWide(v.b0, v.b1) < floor) return PairsEnd::kBelowFloor;
    first = oddStep(v.a0, v.b0);
  }
  while (second) {
    if (multiplyWide(v.b0, v.b1) < floor) return PairsEnd::kBelowFloor;
    second = oddStep(v.a1, v.b1);
  }
  return PairsEnd::kBothDone;
}

}  // namespace fraction::detail

#if FRACTION_DETAIL_GCD_X86_64
#include "fraction/detail/gcd_x86_64.hpp"
#endif

namespace fraction::detail {

// The gcd of the contract above, by the fastest loop the build has; the
// portable one in constant evaluation, where assembly cannot run.
template <BelowFloor kBelow = BelowFloor::kExact, typename Unsigned>
constexpr Unsigned gcd(Unsigned a, Unsigned b, Unsigned floor = 0) noexcept {
#if FRACTION_DETAIL_GCD_X86_64
  // The assembly takes 32-bit and 64-bit values; 128-bit ones take the
  // portable loop.
  if constexpr (sizeof(Unsigned) <= sizeof(std::uint64_t)) {
    if (!std::is_constant_evaluated()) return x86_64Gcd<kBelow>(a, b, floor);
  }
#endif
  return portableGcd<kBelow>(a, b, floor);
}

// a mod d for a non-zero d, by the fastest way the build has.
constexpr std::uint64_t wideRemainder(Uint128 a, std::uint64_t d) noexcept {
#if FRACTION_DETAIL_GCD_X86_64
  if (!std::is_constant_evaluated()) return x86_64Remainder(a, d);
#endif
  return lowWord(a % Uint128(d));
}

// n / d for a part n and a d above 0 that divides it, by the fastest way the
// build has.
template <typename Int>
constexpr Int exactQuotient(Int n, Int d) noexcept {
#if FRACTION_DETAIL_GCD_X86_64
  if constexpr (std::is_same_v<Int, std::int64_t>) {
    if (!std::is_constant_evaluated()) return x86_64Quotient(n, d);
  }
#endif
  return n / d;
}

// The least value whose product with a non-zero `known` reaches `floor`, at
// least 1, or 0 where it passes 64 bits: what a second gcd must reach. One
// 64-bit division for a floor of at most 2^64, as narrowing's always are.
constexpr std::uint64_t neededWith(std::uint64_t known,
                                   Uint128 floor) noexcept {
  const Uint128 limit = floor - 1U;
  if (highWord(limit) == 0) {
    const std::uint64_t below = lowWord(limit) / known;
    return below == ~std::uint64_t{0} ? 0 : below + 1U;
  }
  const Uint128 need = limit / Uint128(known) + 1U;
  return highWord(need) != 0 ? 0 : lowWord(need);
}

// The gcds of two pairs of 64-bit magnitudes, each pair with a non-zero b,
// when their product reaches `floor`, at least 1, else {0, 0}: the kZero
// contract for a product of two gcds.
struct GcdPair {
  std::uint64_t first;
  std::uint64_t second;
};

constexpr GcdPair gcdPair(std::uint64_t a0, std::uint64_t b0, std::uint64_t a1,
                          std::uint64_t b1, Uint128 floor) noexcept {
  // A zero a leaves that pair's gcd b, known at once.
  if (a0 == 0 || a1 == 0) {
    const std::uint64_t known = a0 == 0 ? b0 : b1;
    const std::uint64_t need = neededWith(known, floor);
    if (need == 0) return {0, 0};
    const std::uint64_t other = a0 == 0 ? gcd<BelowFloor::kZero>(a1, b1, need)
                                        : gcd<BelowFloor::kZero>(a0, b0, need);
    if (other == 0) return {0, 0};
    return a0 == 0 ? GcdPair{known, other} : GcdPair{other, known};
  }
  const auto shift0 = static_cast<unsigned>(std::countr_zero(a0 | b0));
  const auto shift1 = static_cast<unsigned>(std::countr_zero(a1 | b1));
  OddPairs v{a0 >> static_cast<unsigned>(std::countr_zero(a0)),
             b0 >> static_cast<unsigned>(std::countr_zero(b0)),
             a1 >> static_cast<unsigned>(std::countr_zero(a1)),
             b1 >> static_cast<unsigned>(std::countr_zero(b1))};
  // The odd parts' product must reach floor / 2^(shift0 + shift1), rounded up.
  const Uint128 oddFloor = ((floor - 1U) >> (shift0 + shift1)) + 1U;
  PairsEnd end = PairsEnd::kBelowFloor;
#if FRACTION_DETAIL_GCD_X86_64
  if (!std::is_constant_evaluated()) {
    end = x86_64OddPairs(v, oddFloor);
  } else {
    end = portableOddPairs(v, oddFloor);
  }
#else
  end = portableOddPairs(v, oddFloor);
#endif
  if (end == PairsEnd::kBelowFloor) return {0, 0};
  return {v.b0 << shift0, v.b1 << shift1};
}

// Divides two magnitudes, not both zero, by their greatest common divisor.
template <typename Unsigned>
constexpr void reduce(Unsigned& top, Unsigned& bottom) noexcept {
  const Unsigned divisor = gcd(top, bottom);
  if (divisor == 1) return;
  top /= divisor;
  bottom /= divisor;
}

}  // namespace fraction::detail

#endif  // FRACTION_DETAIL_GCD_HPP_
