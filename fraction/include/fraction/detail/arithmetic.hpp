// The definitions of the arithmetic: construction, simplify(), the four
// operations and unary minus, with the narrowing rule they share, and the
// observers isWhole(), sign() and normalized() that the other definitions
// build on. Included by fraction.hpp, after the declarations; not to be
// included directly.

#ifndef FRACTION_DETAIL_ARITHMETIC_HPP_
#define FRACTION_DETAIL_ARITHMETIC_HPP_

#include <concepts>
#include <cstdint>
#include <limits>

#include "fraction/detail/gcd.hpp"
#include "fraction/detail/integer.hpp"
#include "fraction/detail/uint128.hpp"

namespace fraction {

namespace detail {

// Two magnitudes whose product is a result's denominator: the parts it was
// made from.
template <Part Int>
struct Factors {
  Magnitude<Int> x;
  Magnitude<Int> y;
};

// The gcd of a result's numerator `top` and its denominator x * y, for
// non-zero factors x and y whose product passes 64 bits, or 0 when it is
// below `gcdFloor`: narrow()'s gcd of wide results, which takes its arguments
// as values, not as the Wide pairs, so that none goes through memory.
constexpr Uint128 wideGcd(Uint128 top, Uint128 gcdFloor, std::uint64_t x,
                          std::uint64_t y) noexcept {
  // With x * y the denominator and d = gcd(top, x), the gcd is
  // d * gcd(top / d, y): top / d and x / d have no common factor. Both
  // factors of it are below gcd(top, x) * gcd(top, y), whose two 64-bit
  // gcds run side by side and give up as soon as their product is known
  // to be below `gcdFloor`. That rules out most results with no 64-bit form
  // before any quotient is taken.
  const GcdPair bound =
      gcdPair(wideRemainder(top, x), x, wideRemainder(top, y), y, gcdFloor);
  if (bound.first == 0) return {};
  // At most bound.second, so never 0 here.
  const std::uint64_t need = neededWith(bound.first, gcdFloor);
  const Uint128 rest = top / Uint128(bound.first);
  const std::uint64_t ofY =
      gcd<BelowFloor::kZero>(wideRemainder(rest, y), y, need);
  if (ofY == 0) return {};
  return Uint128(bound.first) * ofY;
}

// The narrowing rule of every finite result, given its exact numerator and
// non-zero denominator, and two factors of that denominator, which are read
// only where it passes 64 bits: lowest terms with the formula's signs if that
// pair fits, else the pair with both signs flipped, else 0/0.
//
// Neither pair fits when the larger magnitude over the gcd passes -MIN, so a
// gcd below `gcdFloor` gives 0/0, and the gcd loop may stop as soon as it sees
// one: most exact results of large parts have no form in the range.
template <Part Int, typename Unsigned>
constexpr BasicFraction<Int> narrow(
    const Wide<Unsigned>& top, const Wide<Unsigned>& bottom,
    [[maybe_unused]] Factors<Int> factors) noexcept {
  constexpr unsigned kBits = sizeof(Int) * 8 - 1;
  const Unsigned larger =
      top.magnitude > bottom.magnitude ? top.magnitude : bottom.magnitude;
  const Unsigned gcdFloor = ((larger - 1U) >> kBits) + 1U;
  Unsigned divisor;
  if constexpr (std::same_as<Unsigned, Uint128>) {
    // The 64-bit gcd where both fit 64 bits, as most results of moderate
    // parts do; wideGcd() where the values pass 64 bits.
    if (highWord(larger) == 0) {
      divisor = gcd<BelowFloor::kZero>(
          lowWord(top.magnitude), lowWord(bottom.magnitude), lowWord(gcdFloor));
    } else {
      divisor = wideGcd(top.magnitude, gcdFloor, factors.x, factors.y);
    }
  } else {
    divisor = gcd<BelowFloor::kZero>(top.magnitude, bottom.magnitude, gcdFloor);
  }
  // The gcd of a non-zero bottom is not 0, so 0 says that it was below
  // `gcdFloor`.
  if (divisor == 0U) return {0, 0};
  const Unsigned topMagnitude = top.magnitude / divisor;
  const Unsigned bottomMagnitude = bottom.magnitude / divisor;
  if (fitsPart<Int>(topMagnitude, top.negative) &&
      fitsPart<Int>(bottomMagnitude, bottom.negative)) {
    return {withSign<Int>(topMagnitude, top.negative),
            withSign<Int>(bottomMagnitude, bottom.negative)};
  }
  // Zero is never negative, so 0/d never lands here with a sign to flip.
  if (fitsPart<Int>(topMagnitude, !top.negative) &&
      fitsPart<Int>(bottomMagnitude, !bottom.negative)) {
    return {withSign<Int>(topMagnitude, !top.negative),
            withSign<Int>(bottomMagnitude, !bottom.negative)};
  }
  return {0, 0};
}

// An infinite result of this sign, given the exact numerator of its formula:
// that numerator over 0 when it is non-zero, fits and has the result's sign,
// else 1/0 or -1/0.
template <Part Int, typename Unsigned>
constexpr BasicFraction<Int> infinity(int sign, Wide<Unsigned> top) noexcept {
  const bool negative = sign < 0;
  if (top.magnitude != 0U && top.negative == negative &&
      fitsPart<Int>(top.magnitude, negative)) {
    return {withSign<Int>(top.magnitude, negative), 0};
  }
  return {static_cast<Int>(sign), 0};
}

// The whole number with this magnitude, at most -MIN, and sign: m/1, or
// MIN/-1 for -MIN, whose only form that is.
template <Part Int, typename Unsigned>
constexpr BasicFraction<Int> whole(Unsigned m, bool negative) noexcept {
  if (fitsPart<Int>(m, negative)) return {withSign<Int>(m, negative), 1};
  return {std::numeric_limits<Int>::min(), -1};
}

// x + y, where x or y is n/0 or 0/0, with `ySign` the sign of what is added
// (that of y for a sum, its opposite for a difference) and `top` the exact
// numerator of the formula.
template <Part Int, typename Unsigned>
constexpr BasicFraction<Int> nonFiniteSum(BasicFraction<Int> x,
                                          BasicFraction<Int> y, int ySign,
                                          Wide<Unsigned> top) noexcept {
  if (x.isNaN() || y.isNaN()) return {0, 0};
  if (x.isInfinite() && y.isInfinite() && x.sign() != ySign) return {0, 0};
  return infinity<Int>(x.isInfinite() ? x.sign() : ySign, top);
}

// x * y, where x or y is n/0 or 0/0: infinity times zero, like 0/0 itself,
// has the sign 0 and no value.
template <Part Int, typename Unsigned>
constexpr BasicFraction<Int> nonFiniteProduct(BasicFraction<Int> x,
                                              BasicFraction<Int> y,
                                              Wide<Unsigned> top) noexcept {
  const int sign = x.sign() * y.sign();
  return sign == 0 ? BasicFraction<Int>(0, 0) : infinity<Int>(sign, top);
}

// x / y, where x or y is n/0 or 0/0 or y is zero, given the exact numerator
// `top` and denominator `bottom` of the formula. A zero divisor counts as +0.
template <Part Int, typename Unsigned>
constexpr BasicFraction<Int> nonFiniteQuotient(BasicFraction<Int> x,
                                               BasicFraction<Int> y,
                                               Wide<Unsigned> top,
                                               Wide<Unsigned> bottom) noexcept {
  if (x.isNaN() || y.isNaN()) return {0, 0};
  if (x.isInfinite()) {
    if (y.isInfinite()) return {0, 0};
    return infinity<Int>(y.sign() < 0 ? -x.sign() : x.sign(), top);
  }
  // A finite value over an infinity is zero, and b*c is not.
  if (y.isInfinite()) {
    return narrow<Int>(
        top, bottom,
        Factors<Int>{magnitude(x.denominator), magnitude(y.numerator)});
  }
  return x.sign() == 0 ? BasicFraction<Int>(0, 0)
                       : infinity<Int>(x.sign(), top);
}

}  // namespace detail

template <detail::Part Int>
template <detail::Part Wider>
requires(sizeof(Wider) > sizeof(Int)) constexpr BasicFraction<
    Int>::BasicFraction(BasicFraction<Wider> f) noexcept {
  const detail::Wide<std::uint64_t> top = {detail::magnitude(f.numerator),
                                           f.numerator < 0};
  const detail::Wide<std::uint64_t> bottom = {detail::magnitude(f.denominator),
                                              f.denominator < 0};
  if (f.denominator == 0) {
    *this = f.numerator == 0 ? BasicFraction(0, 0)
                             : detail::infinity<Int>(f.sign(), top);
  } else if (detail::fitsPart<Int>(top.magnitude, top.negative) &&
             detail::fitsPart<Int>(bottom.magnitude, bottom.negative)) {
    *this = {static_cast<Int>(f.numerator), static_cast<Int>(f.denominator)};
  } else {
    // Denominators below 2^64 need no factors.
    *this = detail::narrow<Int>(top, bottom, {});
  }
}

template <detail::Part Int>
template <detail::Integer I>
constexpr BasicFraction<Int> BasicFraction<Int>::fromInteger(I value) noexcept {
  constexpr std::uint64_t kMinMagnitude = detail::magnitude(
      std::numeric_limits<Int>::min());  // -MIN, as a magnitude
  if (detail::compareWhole(true, kMinMagnitude, value) <= 0 &&
      detail::compareWhole(false, kMinMagnitude - 1, value) >= 0) {
    return BasicFraction(static_cast<Int>(value));
  }
  if (detail::compareWhole(false, kMinMagnitude, value) == 0) {
    return {std::numeric_limits<Int>::min(), -1};
  }
  return {0, 0};
}

template <detail::Part Int>
constexpr void BasicFraction<Int>::simplify() noexcept {
  if (denominator == 0) return;
  const auto top = detail::magnitude(numerator);
  const auto bottom = detail::magnitude(denominator);
  const auto divisor = detail::gcd(top, bottom);
  if (divisor == 1) return;
  // Each part is a multiple of the divisor, so dividing the signed part is
  // exact and keeps its sign, with no magnitude to turn back into a part.
  if (divisor <= detail::Magnitude<Int>{std::numeric_limits<Int>::max()}) {
    numerator = detail::exactQuotient(numerator, static_cast<Int>(divisor));
    denominator = detail::exactQuotient(denominator, static_cast<Int>(divisor));
    return;
  }
  // A divisor of -MIN, which no Int holds, divides only 0 and MIN.
  numerator = numerator == 0 ? 0 : -1;
  denominator = -1;
}

// The four operations are always inlined, as GCC inlines them anyway: Clang
// would otherwise call them, and a call with the registers it saves weighs
// on a sum of small parts, whose own work is short.
template <detail::Part Int>
[[gnu::always_inline]] constexpr BasicFraction<Int> BasicFraction<Int>::add(
    BasicFraction other) const noexcept {
  const auto top = detail::crossSum(numerator, denominator, other.numerator,
                                    other.denominator);
  if (denominator == 0 || other.denominator == 0) {
    return detail::nonFiniteSum(*this, other, other.sign(), top);
  }
  return detail::narrow<Int>(
      top, detail::product(denominator, other.denominator),
      {detail::magnitude(denominator), detail::magnitude(other.denominator)});
}

template <detail::Part Int>
[[gnu::always_inline]] constexpr BasicFraction<Int>
BasicFraction<Int>::subtract(BasicFraction other) const noexcept {
  const auto top = detail::crossDifference(numerator, denominator,
                                           other.numerator, other.denominator);
  if (denominator == 0 || other.denominator == 0) {
    return detail::nonFiniteSum(*this, other, -other.sign(), top);
  }
  return detail::narrow<Int>(
      top, detail::product(denominator, other.denominator),
      {detail::magnitude(denominator), detail::magnitude(other.denominator)});
}

template <detail::Part Int>
[[gnu::always_inline]] constexpr BasicFraction<Int>
BasicFraction<Int>::multiply(BasicFraction other) const noexcept {
  const auto top = detail::product(numerator, other.numerator);
  if (denominator == 0 || other.denominator == 0) {
    return detail::nonFiniteProduct(*this, other, top);
  }
  return detail::narrow<Int>(
      top, detail::product(denominator, other.denominator),
      {detail::magnitude(denominator), detail::magnitude(other.denominator)});
}

template <detail::Part Int>
[[gnu::always_inline]] constexpr BasicFraction<Int> BasicFraction<Int>::divide(
    BasicFraction other) const noexcept {
  const auto top = detail::product(numerator, other.denominator);
  const auto bottom = detail::product(denominator, other.numerator);
  if (bottom.magnitude == 0U || other.denominator == 0) {
    return detail::nonFiniteQuotient(*this, other, top, bottom);
  }
  return detail::narrow<Int>(
      top, bottom,
      {detail::magnitude(denominator), detail::magnitude(other.numerator)});
}

template <detail::Part Int>
constexpr bool BasicFraction<Int>::isWhole() const noexcept {
  // Magnitudes, because MIN % -1 is undefined behaviour.
  const auto divisor = detail::magnitude(denominator);
  return divisor != 0 && detail::magnitude(numerator) % divisor == 0;
}

template <detail::Part Int>
constexpr int BasicFraction<Int>::sign() const noexcept {
  const int top = (numerator > 0) - (numerator < 0);
  if (denominator == 0) return top;
  return denominator < 0 ? -top : top;
}

template <detail::Part Int>
constexpr BasicFraction<Int> BasicFraction<Int>::normalized() const noexcept {
  if (denominator == 0) return {static_cast<Int>(sign()), 0};
  // The narrowing rule on the value's own signs: the numerator's sign and a
  // positive denominator, flipped only where -MIN leaves no other form.
  using Unsigned = detail::Magnitude<Int>;
  return detail::narrow<Int>(
      detail::Wide<Unsigned>{detail::magnitude(numerator), sign() < 0},
      detail::Wide<Unsigned>{detail::magnitude(denominator), false},
      {detail::magnitude(denominator), 1});
}

template <detail::Part Int>
constexpr BasicFraction<Int> BasicFraction<Int>::operator-() const noexcept {
  constexpr Int kMin = std::numeric_limits<Int>::min();
  if (numerator != kMin) return {static_cast<Int>(-numerator), denominator};
  if (denominator == kMin) return {-1, 1};
  // -(-infinity) is +infinity, stored by the rule for infinite results.
  if (denominator == 0) return {1, 0};
  return {numerator, static_cast<Int>(-denominator)};
}

}  // namespace fraction

#endif  // FRACTION_DETAIL_ARITHMETIC_HPP_
