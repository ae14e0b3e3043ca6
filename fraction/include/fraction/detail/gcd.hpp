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

// The greatest common divisor of 2i + 1 and 2j + 1 at [64 * i + j], for i and
// j below 64: the gcds of odd values below 128, in 4 KiB, where each loop ends.
// Each entry takes one subtraction step to an entry made before it.
inline constexpr std::array<std::uint8_t, 4096> kOddGcds = [] {
  std::array<std::uint8_t, 4096> table{};
  for (unsigned i = 0; i < 64; ++i) {
    for (unsigned j = 0; j < 64; ++j) {
      const unsigned a = 2 * i + 1;
      const unsigned b = 2 * j + 1;
      if (a == b) {
        table[64 * i + j] = static_cast<std::uint8_t>(a);
      } else if (a > b) {
        const unsigned odd = (a - b) >> std::countr_zero(a - b);
        table[64 * i + j] = table[64 * (odd >> 1U) + j];
      } else {
        const unsigned odd = (b - a) >> std::countr_zero(b - a);
        table[64 * i + j] = table[64 * i + (odd >> 1U)];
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
// values are below 128, the steps left are one load from kOddGcds.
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
    if ((a | b) <= 127U) {
      const Unsigned odd = kOddGcds[64 * static_cast<std::size_t>(a >> 1U) +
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
