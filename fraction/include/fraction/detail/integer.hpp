// The integer toolkit behind Fraction: magnitudes and signs of 32-bit parts,
// exact products and cross sums of them in 64 bits, and the binary gcd that
// brings a result to lowest terms. Nothing here overflows or is undefined on
// any input.

#ifndef FRACTION_DETAIL_INTEGER_HPP_
#define FRACTION_DETAIL_INTEGER_HPP_

#include <bit>
#include <cstdint>

namespace fraction::detail {

// A signed value held as magnitude and sign, wide enough for any product or
// cross sum of 32-bit parts: those lie in [-2^63, 2^63], one past int64 at the
// top. Zero is never negative.
struct Wide {
  std::uint64_t magnitude;
  bool negative;
};

// The magnitude of a 32-bit value. That of -2147483648 needs the unsigned type.
constexpr std::uint32_t magnitude(std::int32_t value) noexcept {
  const auto bits = static_cast<std::uint32_t>(value);
  return value < 0 ? 0U - bits : bits;
}

// Whether the signed value with magnitude `m` and this sign has a 32-bit form.
constexpr bool fits32(std::uint64_t m, bool negative) noexcept {
  return m <= (negative ? 0x8000'0000U : 0x7FFF'FFFFU);
}

// The 32-bit value with magnitude `m` and this sign; the caller ensures it
// fits.
constexpr std::int32_t withSign(std::uint64_t m, bool negative) noexcept {
  const auto bits = static_cast<std::uint32_t>(m);
  return static_cast<std::int32_t>(negative ? 0U - bits : bits);
}

// The exact product x * y of two 32-bit values.
constexpr Wide product(std::int32_t x, std::int32_t y) noexcept {
  const std::uint64_t m = std::uint64_t{magnitude(x)} * magnitude(y);
  return {m, m != 0 && (x < 0) != (y < 0)};
}

// The exact sum x + y of two values in [-2^62, 2^62], such as products of
// 32-bit values or their negations. The sum may be 2^63, one past int64, so it
// is taken in wrapping unsigned arithmetic: it is negative exactly when a term
// is negative and the top bit is set.
constexpr Wide sum(std::int64_t x, std::int64_t y) noexcept {
  const std::uint64_t bits =
      static_cast<std::uint64_t>(x) + static_cast<std::uint64_t>(y);
  const bool negative = (x < 0 || y < 0) && (bits >> 63U) != 0;
  return {negative ? 0U - bits : bits, negative};
}

// The exact cross sum a*d + c*b, or a*d - c*b when `subtract` is set, of
// a/b and c/d. Each product lies in [-2^62 + 2^31, 2^62], so its negation fits
// int64 as well.
constexpr Wide crossSum(std::int32_t a, std::int32_t b, std::int32_t c,
                        std::int32_t d, bool subtract) noexcept {
  const std::int64_t left = std::int64_t{a} * d;
  const std::int64_t right = std::int64_t{c} * b;
  return sum(left, subtract ? -right : right);
}

// The greatest common divisor of two magnitudes, with gcd(0, b) == b. Binary
// (Stein) method: both values are kept odd, so each step is a subtraction, a
// minimum and a shift, and no step divides. The zeros are counted on b - a,
// which has as many as |b - a|, so the count need not wait for the absolute
// value.
template <typename Unsigned>
constexpr Unsigned gcd(Unsigned a, Unsigned b) noexcept {
  if (a == 0) return b;
  if (b == 0) return a;
  const int aZeros = std::countr_zero(a);
  const int bZeros = std::countr_zero(b);
  const int shift = aZeros < bZeros ? aZeros : bZeros;
  a >>= aZeros;
  b >>= bZeros;
  for (;;) {
    const Unsigned difference = b - a;  // wraps when b < a
    const int zeros = std::countr_zero(difference);
    if (difference == 0) return a << shift;
    const Unsigned smaller = b < a ? b : a;
    b = b < a ? a - b : difference;
    a = smaller;
    b >>= zeros;
  }
}

// Divides two magnitudes, not both zero, by their greatest common divisor.
template <typename Unsigned>
constexpr void reduce(Unsigned& top, Unsigned& bottom) noexcept {
  const Unsigned divisor = gcd(top, bottom);
  if (divisor == 1) return;
  top /= divisor;
  bottom /= divisor;
}

// Where a fraction stands in the order of compare(), by the kind of its
// parts: 0/0 lowest, then n/0 with n < 0, then every fraction with a non-zero
// denominator, then n/0 with n > 0.
constexpr int kindRank(std::int32_t numerator,
                       std::int32_t denominator) noexcept {
  if (denominator != 0) return 2;
  if (numerator > 0) return 3;
  return numerator < 0 ? 1 : 0;
}

}  // namespace fraction::detail

#endif  // FRACTION_DETAIL_INTEGER_HPP_
