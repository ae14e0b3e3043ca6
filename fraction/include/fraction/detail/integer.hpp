// The integer toolkit behind Fraction: which integer types it takes, the
// magnitudes and signs of 32-bit parts, and exact products and cross sums of
// them in 64 bits. Nothing here overflows or is undefined on any input.

#ifndef FRACTION_DETAIL_INTEGER_HPP_
#define FRACTION_DETAIL_INTEGER_HPP_

#include <concepts>
#include <cstdint>

namespace fraction::detail {

// The 128-bit integers of GCC and Clang, named once: __extension__ keeps
// -Wpedantic quiet, and under -std=c++20 (not gnu++20) the standard traits do
// not count them as integers, so the traits below name them themselves.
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

template <typename T>
inline constexpr bool kIsInt128 = false;
#if FRACTION_HAS_INT128
template <>
inline constexpr bool kIsInt128<BuiltinInt128> = true;
template <>
inline constexpr bool kIsInt128<BuiltinUint128> = true;
#endif

// The character types hold letters, and bool a truth value; neither is a
// number to build a fraction from, though C++ counts both as integers.
template <typename T>
concept Character = std::same_as<T, char> || std::same_as<T, wchar_t> ||
    std::same_as<T, char8_t> || std::same_as<T, char16_t> ||
    std::same_as<T, char32_t>;

// An integer type whose values are numbers: every standard integer type and
// the 128-bit ones, except bool and the character types.
template <typename T>
concept Integer = (std::is_integral_v<T> ||
                   kIsInt128<T>)&&!std::same_as<T, bool> &&
                  !Character<T>;

template <Integer T>
inline constexpr bool kIsSigned = static_cast<T>(-1) < static_cast<T>(0);

// Whether every value of the integer type From has a To form.
template <typename From, typename To>
concept LosslessInteger = Integer<From> && Integer<To> && kIsSigned<To> &&
    (kIsSigned<From> ? sizeof(From) <= sizeof(To) : sizeof(From) < sizeof(To));

// Whether every value of the arithmetic type From is exact in a double: float
// and double, and integers of at most 32 bits.
template <typename From>
concept LosslessToDouble = std::same_as<From, float> ||
    std::same_as<From, double> ||
    (Integer<From> && sizeof(From) <= sizeof(std::int32_t));

// A number type that a parameter of type To must refuse: one whose values do
// not all convert to To exactly (wider or unsigned integers, floating point
// where To is an integer), or one that is not a number (bool, characters).
template <typename From, typename To>
concept RefusedAs = (std::is_arithmetic_v<From> ||
                     kIsInt128<From>)&&(std::floating_point<To>
                                            ? !LosslessToDouble<From>
                                            : !LosslessInteger<From, To>);

// -1, 0 or 1 as the whole number `whole` is below, equal to or above the
// integer `value` of any type, compared exactly.
template <Integer I>
constexpr int compareWhole(std::int64_t whole, I value) noexcept {
  if constexpr (kIsSigned<I>) {
    if constexpr (sizeof(I) <= sizeof(std::int64_t)) {
      const std::int64_t other = value;
      return (whole > other) - (whole < other);
    } else {
      const I mine = whole;
      return (mine > value) - (mine < value);
    }
  } else {
    if (whole < 0) return -1;
    if constexpr (sizeof(I) <= sizeof(std::uint64_t)) {
      const auto mine = static_cast<std::uint64_t>(whole);
      const std::uint64_t other = value;
      return (mine > other) - (mine < other);
    } else {
      const auto mine = static_cast<I>(whole);
      return (mine > value) - (mine < value);
    }
  }
}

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

// The exact numerators of a/b + c/d and a/b - c/d: the cross sum a*d + c*b
// and the cross difference a*d - c*b. Each product lies in
// [-2^62 + 2^31, 2^62], so its negation fits int64 as well.
constexpr Wide crossSum(std::int32_t a, std::int32_t b, std::int32_t c,
                        std::int32_t d) noexcept {
  return sum(std::int64_t{a} * d, std::int64_t{c} * b);
}
constexpr Wide crossDifference(std::int32_t a, std::int32_t b, std::int32_t c,
                               std::int32_t d) noexcept {
  return sum(std::int64_t{a} * d, -(std::int64_t{c} * b));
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
