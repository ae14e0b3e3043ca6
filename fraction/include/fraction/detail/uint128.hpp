// The unsigned 128-bit integer that holds the exact products and cross sums
// of 64-bit parts: the compiler's own where it has one, else a portable pair
// of 64-bit words with the same arithmetic. The portable type is always
// defined, so that the tests can hold it against the compiler's.

#ifndef FRACTION_DETAIL_UINT128_HPP_
#define FRACTION_DETAIL_UINT128_HPP_

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>

namespace fraction::detail {

// The 128-bit integers of GCC and Clang, named once: __extension__ keeps
// -Wpedantic quiet. FRACTION_PORTABLE leaves them out, so that its build runs
// the portable type below.
#if defined(__SIZEOF_INT128__) && \
    !(defined(FRACTION_PORTABLE) && FRACTION_PORTABLE)
// A macro, since code that names the types must be left out where they are
// not.
#define FRACTION_HAS_INT128 1  // NOLINT(cppcoreguidelines-macro-usage)
__extension__ using BuiltinInt128 = __int128;
__extension__ using BuiltinUint128 = unsigned __int128;
#else
#define FRACTION_HAS_INT128 0  // NOLINT(cppcoreguidelines-macro-usage)
#endif

// Two 64-bit words, high and low, with wrapping arithmetic modulo 2^128 as
// the built-in unsigned types have. Only what the library needs is defined.
class PortableUint128 {
 public:
  constexpr PortableUint128() noexcept = default;
  constexpr PortableUint128(std::uint64_t low) noexcept  // NOLINT(*-explicit-*)
      : low_(low) {}
  constexpr PortableUint128(std::uint64_t high, std::uint64_t low) noexcept
      : high_(high), low_(low) {}

  [[nodiscard]] constexpr std::uint64_t high() const noexcept { return high_; }
  [[nodiscard]] constexpr std::uint64_t low() const noexcept { return low_; }
  // The low bits, as the compiler's own 128-bit type converts to any unsigned
  // type: the library indexes its tables with std::size_t, which has 32 bits
  // on some targets.
  template <std::unsigned_integral Narrow>
  requires(!std::same_as<Narrow, bool>) constexpr explicit operator Narrow()
      const noexcept {
    return static_cast<Narrow>(low_);
  }
  constexpr explicit operator bool() const noexcept {
    return (high_ | low_) != 0;
  }

  friend constexpr bool operator==(PortableUint128 a,
                                   PortableUint128 b) noexcept = default;
  friend constexpr std::strong_ordering operator<=>(
      PortableUint128 a, PortableUint128 b) noexcept {
    if (a.high_ != b.high_) return a.high_ <=> b.high_;
    return a.low_ <=> b.low_;
  }

  friend constexpr PortableUint128 operator+(PortableUint128 a,
                                             PortableUint128 b) noexcept {
    const std::uint64_t low = a.low_ + b.low_;
    return {a.high_ + b.high_ + static_cast<std::uint64_t>(low < a.low_), low};
  }
  friend constexpr PortableUint128 operator-(PortableUint128 a,
                                             PortableUint128 b) noexcept {
    const std::uint64_t low = a.low_ - b.low_;
    return {a.high_ - b.high_ - static_cast<std::uint64_t>(a.low_ < b.low_),
            low};
  }
  friend constexpr PortableUint128 operator*(PortableUint128 a,
                                             PortableUint128 b) noexcept {
    PortableUint128 product = multiply(a.low_, b.low_);
    product.high_ += a.high_ * b.low_ + a.low_ * b.high_;
    return product;
  }
  friend constexpr PortableUint128 operator|(PortableUint128 a,
                                             PortableUint128 b) noexcept {
    return {a.high_ | b.high_, a.low_ | b.low_};
  }
  friend constexpr PortableUint128 operator&(PortableUint128 a,
                                             PortableUint128 b) noexcept {
    return {a.high_ & b.high_, a.low_ & b.low_};
  }
  friend constexpr PortableUint128 operator^(PortableUint128 a,
                                             PortableUint128 b) noexcept {
    return {a.high_ ^ b.high_, a.low_ ^ b.low_};
  }
  // Shifts by 0 to 127 bits, as for the built-in types.
  friend constexpr PortableUint128 operator<<(PortableUint128 a,
                                              unsigned n) noexcept {
    if (n == 0) return a;
    if (n >= 64) return {a.low_ << (n - 64), 0};
    return {(a.high_ << n) | (a.low_ >> (64 - n)), a.low_ << n};
  }
  friend constexpr PortableUint128 operator>>(PortableUint128 a,
                                              unsigned n) noexcept {
    if (n == 0) return a;
    if (n >= 64) return {0, a.high_ >> (n - 64)};
    return {a.high_ >> n, (a.low_ >> n) | (a.high_ << (64 - n))};
  }
  constexpr PortableUint128& operator+=(PortableUint128 b) noexcept {
    return *this = *this + b;
  }
  constexpr PortableUint128& operator-=(PortableUint128 b) noexcept {
    return *this = *this - b;
  }
  constexpr PortableUint128& operator<<=(unsigned n) noexcept {
    return *this = *this << n;
  }
  constexpr PortableUint128& operator>>=(unsigned n) noexcept {
    return *this = *this >> n;
  }

  // The full product of two 64-bit values, from four products of 32-bit
  // halves.
  static constexpr PortableUint128 multiply(std::uint64_t x,
                                            std::uint64_t y) noexcept {
    constexpr std::uint64_t kHalf = 0xFFFF'FFFFU;
    const std::uint64_t lowLow = (x & kHalf) * (y & kHalf);
    const std::uint64_t highLow = (x >> 32U) * (y & kHalf);
    const std::uint64_t lowHigh = (x & kHalf) * (y >> 32U);
    const std::uint64_t highHigh = (x >> 32U) * (y >> 32U);
    // The middle column's sum of three 32-bit values fits 64 bits.
    const std::uint64_t middle =
        (lowLow >> 32U) + (highLow & kHalf) + (lowHigh & kHalf);
    return {highHigh + (highLow >> 32U) + (lowHigh >> 32U) + (middle >> 32U),
            (middle << 32U) | (lowLow & kHalf)};
  }

 private:
  std::uint64_t high_ = 0;
  std::uint64_t low_ = 0;
};

// Division by a non-zero divisor, one quotient bit a step: slow, but the
// library divides 128-bit values only where the compiler has no such type.
struct PortableDivision {
  PortableUint128 quotient;
  PortableUint128 remainder;
};
constexpr PortableDivision divide(PortableUint128 a,
                                  PortableUint128 b) noexcept {
  PortableUint128 quotient;
  PortableUint128 remainder;
  for (unsigned bit = 128; bit-- > 0;) {
    remainder = (remainder << 1U) | ((a >> bit) & PortableUint128(1));
    quotient <<= 1U;
    if (remainder >= b) {
      remainder -= b;
      quotient = quotient | PortableUint128(1);
    }
  }
  return {quotient, remainder};
}
constexpr PortableUint128 operator/(PortableUint128 a,
                                    PortableUint128 b) noexcept {
  return divide(a, b).quotient;
}
constexpr PortableUint128 operator%(PortableUint128 a,
                                    PortableUint128 b) noexcept {
  return divide(a, b).remainder;
}

// The number of trailing zero bits and the bit width, for the standard
// unsigned types and for both 128-bit ones, so that one gcd loop serves all.
template <std::unsigned_integral Unsigned>
constexpr int countrZero(Unsigned x) noexcept {
  return std::countr_zero(x);
}
constexpr int countrZero(PortableUint128 x) noexcept {
  return x.low() != 0 ? std::countr_zero(x.low())
                      : 64 + std::countr_zero(x.high());
}
constexpr int bitWidth(PortableUint128 x) noexcept {
  return x.high() != 0 ? 64 + static_cast<int>(std::bit_width(x.high()))
                       : static_cast<int>(std::bit_width(x.low()));
}
constexpr std::uint64_t highWord(PortableUint128 x) noexcept {
  return x.high();
}
constexpr std::uint64_t lowWord(PortableUint128 x) noexcept { return x.low(); }

#if FRACTION_HAS_INT128
// The compiler's own type, with its own arithmetic.
using Uint128 = BuiltinUint128;

constexpr Uint128 multiplyWide(std::uint64_t x, std::uint64_t y) noexcept {
  return Uint128{x} * y;
}
constexpr std::uint64_t highWord(Uint128 x) noexcept {
  // The analyzer takes the 128-bit shift for one of 64 bits.
  // NOLINTNEXTLINE(clang-analyzer-core.UndefinedBinaryOperatorResult)
  return static_cast<std::uint64_t>(x >> 64U);
}
constexpr std::uint64_t lowWord(Uint128 x) noexcept {
  return static_cast<std::uint64_t>(x);
}
constexpr int countrZero(Uint128 x) noexcept {
  return lowWord(x) != 0 ? std::countr_zero(lowWord(x))
                         : 64 + std::countr_zero(highWord(x));
}
constexpr int bitWidth(Uint128 x) noexcept {
  return highWord(x) != 0 ? 64 + static_cast<int>(std::bit_width(highWord(x)))
                          : static_cast<int>(std::bit_width(lowWord(x)));
}
#else
using Uint128 = PortableUint128;

constexpr Uint128 multiplyWide(std::uint64_t x, std::uint64_t y) noexcept {
  return PortableUint128::multiply(x, y);
}
#endif

}  // namespace fraction::detail

#endif  // FRACTION_DETAIL_UINT128_HPP_
