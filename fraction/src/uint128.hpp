// Uint128, the unsigned 128-bit integer of approximate(): the compiler's own
// where it has one, else two 64-bit halves with the operations approximate()
// uses, which wrap as unsigned arithmetic does. A build with
// FRACTION_PORTABLE=1 takes the halves, so that they are tested too.

#ifndef FRACTION_SRC_UINT128_HPP_
#define FRACTION_SRC_UINT128_HPP_

#include <bit>
#include <compare>
#include <cstdint>

namespace fraction::detail {

#if defined(__SIZEOF_INT128__) && \
    !(defined(FRACTION_PORTABLE) && FRACTION_PORTABLE)

__extension__ using Uint128 = unsigned __int128;

#else

class Uint128 {
 public:
  // Implicit, as the conversion of a narrower unsigned integer is.
  constexpr Uint128(std::uint64_t low = 0) noexcept : high_(0), low_(low) {}

  // The low 64 bits, as a conversion of the built-in type gives.
  explicit constexpr operator std::uint64_t() const noexcept { return low_; }

  friend constexpr bool operator==(Uint128 x, Uint128 y) noexcept {
    return x.high_ == y.high_ && x.low_ == y.low_;
  }
  friend constexpr std::strong_ordering operator<=>(Uint128 x,
                                                    Uint128 y) noexcept {
    if (x.high_ != y.high_) return x.high_ <=> y.high_;
    return x.low_ <=> y.low_;
  }

  friend constexpr Uint128 operator+(Uint128 x, Uint128 y) noexcept {
    const std::uint64_t low = x.low_ + y.low_;
    return {x.high_ + y.high_ + (low < x.low_ ? 1U : 0U), low};
  }
  friend constexpr Uint128 operator-(Uint128 x, Uint128 y) noexcept {
    return {x.high_ - y.high_ - (x.low_ < y.low_ ? 1U : 0U), x.low_ - y.low_};
  }
  friend constexpr Uint128 operator*(Uint128 x, Uint128 y) noexcept {
    Uint128 product = fullProduct(x.low_, y.low_);
    product.high_ += x.high_ * y.low_ + x.low_ * y.high_;
    return product;
  }
  // For shift below 128.
  friend constexpr Uint128 operator<<(Uint128 x, unsigned shift) noexcept {
    if (shift == 0) return x;
    if (shift >= 64) return {x.low_ << (shift - 64), 0};
    return {(x.high_ << shift) | (x.low_ >> (64 - shift)), x.low_ << shift};
  }
  // For a non-zero divisor, as for the built-in type.
  friend constexpr Uint128 operator/(Uint128 x, Uint128 y) noexcept {
    Uint128 remainder;
    return divide(x, y, remainder);
  }
  friend constexpr Uint128 operator%(Uint128 x, Uint128 y) noexcept {
    Uint128 remainder;
    divide(x, y, remainder);
    return remainder;
  }

 private:
  constexpr Uint128(std::uint64_t high, std::uint64_t low) noexcept
      : high_(high), low_(low) {}

  // The exact product of two 64-bit values, from their 32-bit halves.
  static constexpr Uint128 fullProduct(std::uint64_t x,
                                       std::uint64_t y) noexcept {
    constexpr std::uint64_t kHalf = 0xFFFF'FFFFU;
    const std::uint64_t lowLow = (x & kHalf) * (y & kHalf);
    const std::uint64_t lowHigh = (x & kHalf) * (y >> 32U);
    const std::uint64_t highLow = (x >> 32U) * (y & kHalf);
    const std::uint64_t highHigh = (x >> 32U) * (y >> 32U);
    // Three terms below 2^32 each: no carry is lost.
    const std::uint64_t middle =
        (lowLow >> 32U) + (lowHigh & kHalf) + (highLow & kHalf);
    return {highHigh + (lowHigh >> 32U) + (highLow >> 32U) + (middle >> 32U),
            (middle << 32U) | (lowLow & kHalf)};
  }

  // The quotient x / y, with the remainder in `remainder`. Long division, one
  // bit of the quotient a step from the top bit of x; in 64 bits when both
  // fit, as they do in all but the first step of approximate().
  static constexpr Uint128 divide(Uint128 x, Uint128 y,
                                  Uint128& remainder) noexcept {
    if (x.high_ == 0 && y.high_ == 0) {
      remainder = Uint128(x.low_ % y.low_);
      return {0, x.low_ / y.low_};
    }
    Uint128 quotient;
    remainder = Uint128();
    const int width = x.high_ != 0 ? 128 - std::countl_zero(x.high_)
                                   : 64 - std::countl_zero(x.low_);
    for (int bit = width - 1; bit >= 0; --bit) {
      const bool carry = (remainder.high_ >> 63U) != 0;
      const std::uint64_t next =
          (bit >= 64 ? x.high_ >> (bit - 64) : x.low_ >> bit) & 1U;
      remainder = (remainder << 1U) + Uint128(next);
      quotient = quotient << 1U;
      // With the carry the remainder is past 2^128 > y; the subtraction
      // wraps back to its true value, which is below y.
      if (carry || remainder >= y) {
        remainder = remainder - y;
        quotient = quotient + Uint128(1);
      }
    }
    return quotient;
  }

  std::uint64_t high_;
  std::uint64_t low_;
};

#endif

}  // namespace fraction::detail

#endif  // FRACTION_SRC_UINT128_HPP_
