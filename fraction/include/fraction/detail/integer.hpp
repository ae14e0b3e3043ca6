// The integer toolkit behind Fraction: magnitudes and signs of 32-bit parts,
// and exact products and cross sums of them in 64 bits. Nothing here
// overflows or is undefined on any input.

#ifndef FRACTION_DETAIL_INTEGER_HPP_
#define FRACTION_DETAIL_INTEGER_HPP_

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
// Taken with the sign as a mask rather than a choice: GCC made the choice a
// branch, which mispredicts on inputs of random signs.
constexpr std::uint32_t magnitude(std::int32_t value) noexcept {
  const auto sign = static_cast<std::uint32_t>(value >> 31U);  // all ones or 0
  return (static_cast<std::uint32_t>(value) ^ sign) - sign;
}

// Whether the signed value with magnitude `m` and this sign has a 32-bit form.
constexpr bool fits32(std::uint64_t m, bool negative) noexcept {
  return m <= (negative ? 0x8000'0000U : 0x7FFF'FFFFU);
}

// The 32-bit value with magnitude `m` and this sign; the caller ensures it
// fits. A mask again, for the same reason as in magnitude().
constexpr std::int32_t withSign(std::uint64_t m, bool negative) noexcept {
  const std::uint32_t sign = 0U - static_cast<std::uint32_t>(negative);
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(m) ^ sign) -
                                   sign);
}

// The exact product x * y of two 32-bit values.
constexpr Wide product(std::int32_t x, std::int32_t y) noexcept {
  const std::uint64_t m = std::uint64_t{magnitude(x)} * magnitude(y);
  return {m, m != 0 && (x < 0) != (y < 0)};
}

// The exact sum x + y of two values in [-2^62, 2^62], such as products of
// 32-bit values or their negations. The sum may be 2^63, one past int64, so it
// is taken in wrapping unsigned arithmetic: it is negative exactly when a term
// is negative and the top bit is set. The sign is applied as a mask, as in
// magnitude(): GCC made the choice a branch, which mispredicts on a mix of
// sizes and signs.
constexpr Wide sum(std::int64_t x, std::int64_t y) noexcept {
  const std::uint64_t bits =
      static_cast<std::uint64_t>(x) + static_cast<std::uint64_t>(y);
  // All ones when the sum is negative, else 0.
  const std::uint64_t sign =
      0U - ((static_cast<std::uint64_t>(x | y) & bits) >> 63U);
  return {(bits ^ sign) - sign, sign != 0};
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
