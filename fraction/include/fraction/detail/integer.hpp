// The integer toolkit behind fractions of every width: which integer types
// they take, the magnitudes and signs of their parts, and exact products and
// cross sums of parts in twice their width. Nothing here overflows or is
// undefined on any input.

#ifndef FRACTION_DETAIL_INTEGER_HPP_
#define FRACTION_DETAIL_INTEGER_HPP_

#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "fraction/detail/uint128.hpp"

namespace fraction::detail {

// The types of the parts: 32 and 64 bits, signed.
template <typename Int>
concept Part =
    std::same_as<Int, std::int32_t> || std::same_as<Int, std::int64_t>;

// The character types hold letters, and bool a truth value; neither is a
// number to build a fraction from, though C++ counts both as integers.
template <typename T>
concept Character = std::same_as<T, char> || std::same_as<T, wchar_t> ||
    std::same_as<T, char8_t> || std::same_as<T, char16_t> ||
    std::same_as<T, char32_t>;

// A built-in number type: not a class, an enumeration or a pointer, and
// convertible to a number. The standard traits leave out the compiler's own
// types (__int128 and __float128 under -std=c++20), which convert to a part
// in silence all the same, so the types are known by what they do, never by
// name: no build option can hide one.
template <typename T>
concept BuiltinNumber =
    !std::is_class_v<T> && !std::is_union_v<T> && !std::is_enum_v<T> &&
    std::is_convertible_v<T, long double>;

// An integer type whose values are numbers: every built-in number type with
// a remainder, standard or the compiler's own, except bool and the character
// types.
template <typename T>
concept Integer = BuiltinNumber<T> && requires(T a) {
  a % a;
} && !std::same_as<T, bool> && !Character<T>;

template <Integer T>
inline constexpr bool kIsSigned = static_cast<T>(-1) < static_cast<T>(0);

// Whether every value of the integer type From has a To form, judged by the
// types' sizes and signs alone.
template <typename From, typename To>
concept LosslessInteger = Integer<From> && Integer<To> && kIsSigned<To> &&
    (kIsSigned<From> ? sizeof(From) <= sizeof(To) : sizeof(From) < sizeof(To));

// Whether every value of the number type From is exact in a double: float
// and double, and integers of at most 32 bits.
template <typename From>
concept LosslessToDouble = std::same_as<From, float> ||
    std::same_as<From, double> ||
    (Integer<From> && sizeof(From) <= sizeof(std::int32_t));

// A number type that a parameter of type To must refuse: one whose values do
// not all convert to To exactly (wider or unsigned integers, floating point
// where To is an integer), or one that is not a number (bool, characters).
template <typename From, typename To>
concept RefusedAs = BuiltinNumber<From> &&
    (std::floating_point<To> ? !LosslessToDouble<From>
                             : !LosslessInteger<From, To>);

// -1, 0 or 1 as the whole number with this sign and magnitude (never a
// negative zero) is below, equal to or above the integer `value` of any
// type, compared exactly.
template <Integer I>
constexpr int compareWhole(bool negative, std::uint64_t magnitude,
                           I value) noexcept {
  bool valueNegative = false;
  if constexpr (kIsSigned<I>) valueNegative = value < 0;
  if (negative != valueNegative) return negative ? -1 : 1;
  int order = 0;
  if constexpr (sizeof(I) <= sizeof(std::uint64_t)) {
    const auto bits = static_cast<std::uint64_t>(value);
    const std::uint64_t other = valueNegative ? 0U - bits : bits;
    order = (magnitude > other) - (magnitude < other);
  } else {
    // A wider type holds 2^64 - 1 and its negation, so its magnitude is
    // either beyond every 64-bit one or taken in 64 bits.
    constexpr auto kLimit =
        static_cast<I>(std::numeric_limits<std::uint64_t>::max());
    if (valueNegative ? value < -kLimit : value > kLimit) {
      order = -1;
    } else {
      const auto other =
          static_cast<std::uint64_t>(valueNegative ? -value : value);
      order = (magnitude > other) - (magnitude < other);
    }
  }
  return negative ? -order : order;
}

// The unsigned type of a part's magnitude, and the one that holds exact
// products of two parts and sums of two such products.
template <Part Int>
using Magnitude = std::make_unsigned_t<Int>;
template <Part Int>
using WideMagnitude =
    std::conditional_t<std::same_as<Int, std::int32_t>, std::uint64_t, Uint128>;

// A signed value held as magnitude and sign, wide enough for any product or
// cross sum of two parts: those of 32-bit parts lie in [-2^63, 2^63], of
// 64-bit ones in [-2^127, 2^127]. Zero is never negative.
template <typename Unsigned>
struct Wide {
  Unsigned magnitude;
  bool negative;
};

// The magnitude of a part; that of the least value needs the unsigned type.
// Taken with the sign as a mask rather than a choice: GCC makes the choice a
// branch, which mispredicts on inputs of random signs.
template <Part Int>
constexpr Magnitude<Int> magnitude(Int value) noexcept {
  using Unsigned = Magnitude<Int>;
  constexpr unsigned kSignBit = sizeof(Int) * 8 - 1;
  const auto sign = static_cast<Unsigned>(value >> kSignBit);  // all ones or 0
  return (static_cast<Unsigned>(value) ^ sign) - sign;
}

// Whether the signed value with magnitude `m` and this sign has an Int form.
template <Part Int, typename Unsigned>
constexpr bool fitsPart(Unsigned m, bool negative) noexcept {
  constexpr auto kMinMagnitude = Magnitude<Int>{1} << (sizeof(Int) * 8 - 1);
  return m <= Unsigned(negative ? kMinMagnitude : kMinMagnitude - 1);
}

// The Int value with magnitude `m` and this sign; the caller ensures it fits.
// A mask again, for the same reason as in magnitude().
template <Part Int, typename Unsigned>
constexpr Int withSign(Unsigned m, bool negative) noexcept {
  using PartMagnitude = Magnitude<Int>;
  const PartMagnitude sign =
      PartMagnitude{0} - static_cast<PartMagnitude>(negative);
  return static_cast<Int>((static_cast<PartMagnitude>(m) ^ sign) - sign);
}

// The exact product x * y of two parts.
template <Part Int>
constexpr Wide<WideMagnitude<Int>> product(Int x, Int y) noexcept {
  WideMagnitude<Int> m;
  if constexpr (std::same_as<Int, std::int32_t>) {
    m = std::uint64_t{magnitude(x)} * magnitude(y);
  } else {
    m = multiplyWide(magnitude(x), magnitude(y));
  }
  return {m, m != 0U && (x < 0) != (y < 0)};
}

// The exact sum x + y of two values in [-2^62, 2^62], such as products of
// 32-bit values or their negations. The sum may be 2^63, one past int64, so it
// is taken in wrapping unsigned arithmetic: it is negative exactly when a term
// is negative and the top bit is set. The sign is applied as a mask, as in
// magnitude(), since GCC makes the choice a branch.
constexpr Wide<std::uint64_t> sum(std::int64_t x, std::int64_t y) noexcept {
  const std::uint64_t bits =
      static_cast<std::uint64_t>(x) + static_cast<std::uint64_t>(y);
  // All ones when the sum is negative, else 0.
  const std::uint64_t sign =
      0U - ((static_cast<std::uint64_t>(x | y) & bits) >> 63U);
  return {(bits ^ sign) - sign, sign != 0};
}

// The exact sum of two values held as magnitude and sign, whose magnitudes
// add without overflow.
template <typename Unsigned>
constexpr Wide<Unsigned> sum(Wide<Unsigned> x, Wide<Unsigned> y) noexcept {
  if (x.negative == y.negative) return {x.magnitude + y.magnitude, x.negative};
  if (x.magnitude >= y.magnitude) {
    const Unsigned m = x.magnitude - y.magnitude;
    return {m, x.negative && m != 0U};
  }
  return {y.magnitude - x.magnitude, y.negative};
}

template <typename Unsigned>
constexpr Wide<Unsigned> negated(Wide<Unsigned> x) noexcept {
  return {x.magnitude, !x.negative && x.magnitude != 0U};
}

#if FRACTION_HAS_INT128
// The exact sum of two products of 64-bit parts, given as signed 128-bit
// values in [-2^126, 2^126]: the 64-bit sum() above, one width up. The sum
// may be 2^127, one past the signed type, so it is taken in wrapping unsigned
// arithmetic; no choice is a branch, which on inputs of random signs would
// mispredict.
constexpr Wide<Uint128> sum(BuiltinInt128 x, BuiltinInt128 y) noexcept {
  const auto bits =
      static_cast<BuiltinUint128>(x) + static_cast<BuiltinUint128>(y);
  // All ones when the sum is negative, else 0.
  const BuiltinUint128 sign =
      0U - ((static_cast<BuiltinUint128>(x | y) & bits) >> 127U);
  return {(bits ^ sign) - sign, sign != 0};
}
#endif

// The exact numerators of a/b + c/d and a/b - c/d: the cross sum a*d + c*b
// and the cross difference a*d - c*b. For 32-bit parts each product lies in
// [-2^62 + 2^31, 2^62], so its negation fits int64 as well; for 64-bit parts
// each magnitude is at most 2^126, so two add within 128 bits.
template <Part Int>
constexpr Wide<WideMagnitude<Int>> crossSum(Int a, Int b, Int c,
                                            Int d) noexcept {
  if constexpr (std::same_as<Int, std::int32_t>) {
    return sum(std::int64_t{a} * d, std::int64_t{c} * b);
  } else {
#if FRACTION_HAS_INT128
    return sum(BuiltinInt128{a} * d, BuiltinInt128{c} * b);
#else
    return sum(product(a, d), product(c, b));
#endif
  }
}
template <Part Int>
constexpr Wide<WideMagnitude<Int>> crossDifference(Int a, Int b, Int c,
                                                   Int d) noexcept {
  if constexpr (std::same_as<Int, std::int32_t>) {
    return sum(std::int64_t{a} * d, -(std::int64_t{c} * b));
  } else {
#if FRACTION_HAS_INT128
    return sum(BuiltinInt128{a} * d, -(BuiltinInt128{c} * b));
#else
    return sum(product(a, d), negated(product(c, b)));
#endif
  }
}

}  // namespace fraction::detail

#endif  // FRACTION_DETAIL_INTEGER_HPP_
