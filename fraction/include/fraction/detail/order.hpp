// The definitions of the order: compare() with fractions, with integers of
// any width and with floating point, and the place of each kind of fraction
// in it. Included by fraction.hpp, after the declarations; not to be
// included directly.

#ifndef FRACTION_DETAIL_ORDER_HPP_
#define FRACTION_DETAIL_ORDER_HPP_

#include <bit>
#include <concepts>
#include <cstdint>

#include "fraction/detail/integer.hpp"
#include "fraction/detail/nearest.hpp"
#include "fraction/detail/uint128.hpp"

namespace fraction {

namespace detail {

// Where a fraction stands in the order of compare(), by the kind of its
// parts: 0/0 lowest, then n/0 with n < 0, then every fraction with a non-zero
// denominator, then n/0 with n > 0.
template <Part Int>
constexpr int kindRank(Int numerator, Int denominator) noexcept {
  if (denominator != 0) return 2;
  if (numerator > 0) return 3;
  return numerator < 0 ? 1 : 0;
}

// -1, 0 or 1 as a*d is below, equal to or above c*b: the order of a/b and
// c/d where b and d are positive. The products of two parts fit in twice
// their width.
template <Part Int>
constexpr int crossOrder(Int a, Int b, Int c, Int d) noexcept {
  if constexpr (std::same_as<Int, std::int32_t>) {
    const std::int64_t left = std::int64_t{a} * d;
    const std::int64_t right = std::int64_t{c} * b;
    return (left > right) - (left < right);
  } else {
#if FRACTION_HAS_INT128
    // Signed 128-bit products, which hold any product of two 64-bit parts:
    // compared as magnitudes and signs, GCC makes the signs branches, which
    // mispredict on inputs of random signs.
    const BuiltinInt128 left = BuiltinInt128{a} * d;
    const BuiltinInt128 right = BuiltinInt128{c} * b;
    return (left > right) - (left < right);
#else
    const Wide<Uint128> left = product(a, d);
    const Wide<Uint128> right = product(c, b);
    if (left.negative != right.negative) return left.negative ? -1 : 1;
    const int order =
        (left.magnitude > right.magnitude) - (left.magnitude < right.magnitude);
    return left.negative ? -order : order;
#endif
  }
}

}  // namespace detail

template <detail::Part Int>
constexpr int BasicFraction<Int>::compare(BasicFraction other) const noexcept {
  if (denominator != 0 && other.denominator != 0) {
    // a/b against c/d is a*d against c*b, reversed when b*d < 0.
    const int order = detail::crossOrder(numerator, denominator,
                                         other.numerator, other.denominator);
    return (denominator < 0) != (other.denominator < 0) ? -order : order;
  }
  const int thisRank = detail::kindRank(numerator, denominator);
  const int otherRank = detail::kindRank(other.numerator, other.denominator);
  return (thisRank > otherRank) - (thisRank < otherRank);
}

template <detail::Part Int>
template <detail::Integer I>
constexpr int BasicFraction<Int>::compare(I other) const noexcept {
  // +infinity is above every integer; -infinity and 0/0 are below.
  if (denominator == 0) return numerator > 0 ? 1 : -1;
  // Against the floor of this value, whose fractional part, if any, breaks a
  // tie upward. For a negative value the floor is minus the quotient rounded
  // up.
  const std::uint64_t top = detail::magnitude(numerator);
  const std::uint64_t bottom = detail::magnitude(denominator);
  const bool negative = sign() < 0;
  const bool fractional = top % bottom != 0;
  const std::uint64_t whole =
      top / bottom + static_cast<std::uint64_t>(negative && fractional);
  const int order = detail::compareWhole(negative && whole != 0, whole, other);
  return order != 0 ? order : static_cast<int>(fractional);
}

namespace detail {

// -1, 0 or 1 as top/bottom is below, equal to or above mantissa * 2^exponent,
// for magnitudes top and bottom below 2^64 and above 0, and a mantissa below
// 2^53 and above 0.
constexpr int compareBinary(std::uint64_t top, std::uint64_t bottom,
                            std::uint64_t mantissa, int exponent) noexcept {
  Uint128 left = top;
  Uint128 right = 0;
  if (exponent >= 0) {
    // top against mantissa * 2^exponent * bottom: past 64 bits the right
    // side is the larger.
    if (static_cast<int>(std::bit_width(mantissa)) + exponent > 64) return -1;
    right = multiplyWide(mantissa << static_cast<unsigned>(exponent), bottom);
  } else {
    // top * 2^-exponent against mantissa * bottom, which is below 2^117.
    const auto shift = static_cast<unsigned>(-exponent);
    if (static_cast<unsigned>(std::bit_width(top)) + shift > 117) return 1;
    left = left << shift;
    right = multiplyWide(mantissa, bottom);
  }
  return (left > right) - (left < right);
}

}  // namespace detail

template <detail::Part Int>
template <std::floating_point F>
requires(!detail::RefusedAs<F, double>) constexpr int BasicFraction<
    Int>::compare(F x) const noexcept {
  const detail::BinaryValue value = detail::binaryValue(x);
  // x's place among the kinds of kindRank: NaN where 0/0 stands.
  int xRank = 2;
  if (value.kind == detail::DoubleKind::kNaN) xRank = 0;
  if (value.kind == detail::DoubleKind::kInfinite) {
    xRank = value.negative ? 1 : 3;
  }
  const int thisRank = detail::kindRank(numerator, denominator);
  if (thisRank != 2 || xRank != 2) {
    return (thisRank > xRank) - (thisRank < xRank);
  }
  const int thisSign = sign();
  int xSign = 0;
  if (value.mantissa != 0) xSign = value.negative ? -1 : 1;
  if (thisSign != xSign) return thisSign < xSign ? -1 : 1;
  if (thisSign == 0) return 0;
  const int order = detail::compareBinary(detail::magnitude(numerator),
                                          detail::magnitude(denominator),
                                          value.mantissa, value.exponent);
  return thisSign < 0 ? -order : order;
}

}  // namespace fraction

#endif  // FRACTION_DETAIL_ORDER_HPP_
