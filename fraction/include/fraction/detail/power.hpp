// The definitions of integer powers and of the remainders of truncated and
// floored division. Included by fraction.hpp, after the declarations; not to
// be included directly.

#ifndef FRACTION_DETAIL_POWER_HPP_
#define FRACTION_DETAIL_POWER_HPP_

#include <limits>
#include <utility>

#include "fraction/detail/arithmetic.hpp"
#include "fraction/detail/gcd.hpp"
#include "fraction/detail/integer.hpp"

namespace fraction::detail {

// base^exponent when it is at most `limit`, else limit + 1. Every factor is
// at least 2 once base is, so the squaring stops as soon as a partial
// product or square passes the limit: no later step brings it back.
template <Part Int>
constexpr Magnitude<Int> powerWithin(Magnitude<Int> base, unsigned exponent,
                                     Magnitude<Int> limit) noexcept {
  using Wider = WideMagnitude<Int>;
  if (base <= 1U) return exponent == 0 ? 1 : base;
  Magnitude<Int> result = 1;
  for (;;) {
    if ((exponent & 1U) != 0) {
      const Wider next = Wider{result} * Wider{base};
      if (next > Wider{limit}) return limit + 1;
      result = static_cast<Magnitude<Int> >(next);
    }
    exponent >>= 1U;
    if (exponent == 0) return result;
    const Wider square = Wider{base} * Wider{base};
    if (square > Wider{limit}) return limit + 1;
    base = static_cast<Magnitude<Int> >(square);
  }
}

template <Part Int>
constexpr BasicFraction<Int> power(BasicFraction<Int> f, int k) noexcept {
  if (k == 0) return {1, 1};
  if (f.isNaN()) return {0, 0};
  using Unsigned = Magnitude<Int>;
  constexpr Unsigned kMinMagnitude = magnitude(std::numeric_limits<Int>::min());
  const unsigned exponent =
      k < 0 ? 0U - static_cast<unsigned>(k) : static_cast<unsigned>(k);
  const bool odd = (exponent & 1U) != 0;
  if (f.isInfinite()) {
    const int sign = f.sign() < 0 && odd ? -1 : 1;
    // To a negative power: zero, over the sign of n^-k, as the formula puts
    // it.
    if (k < 0) return {0, static_cast<Int>(sign)};
    return infinity<Int>(
        sign, Wide<Unsigned>{powerWithin<Int>(magnitude(f.numerator), exponent,
                                              kMinMagnitude),
                             sign < 0});
  }
  if (f.numerator == 0 && k < 0) {
    // +infinity, over d^-k as the formula's numerator, read as its parts
    // are: 0/5 is zero, whatever 5 reduces to.
    return infinity<Int>(
        1, Wide<Unsigned>{powerWithin<Int>(magnitude(f.denominator), exponent,
                                           kMinMagnitude),
                          f.denominator < 0 && odd});
  }
  // The powers of coprime magnitudes are coprime, so reducing first gives
  // the result's lowest terms, and a power past -MIN leaves no form.
  Unsigned top = magnitude(f.numerator);
  Unsigned bottom = magnitude(f.denominator);
  reduce(top, bottom);
  bool topNegative = f.numerator < 0 && odd;
  bool bottomNegative = f.denominator < 0 && odd;
  if (k < 0) {
    std::swap(top, bottom);
    std::swap(topNegative, bottomNegative);
  }
  top = powerWithin<Int>(top, exponent, kMinMagnitude);
  bottom = powerWithin<Int>(bottom, exponent, kMinMagnitude);
  if (top > kMinMagnitude || bottom > kMinMagnitude) return {0, 0};
  return narrow<Int>(Wide<Unsigned>{top, topNegative && top != 0},
                     Wide<Unsigned>{bottom, bottomNegative}, {bottom, 1});
}

// For a/b and c/d with magnitudes |a| / |b| = x / y, where x = |a d| and
// y = |b c|, and any whole t, |a/b| - t |c/d| = (x - t y) / |b d|. So the
// remainder of truncated division has magnitude (x mod y) / |b d| and the
// dividend's sign; floored division takes one step more where the signs
// differ, leaving |c/d| minus that, (y - x mod y) / |b d|, with the
// divisor's sign.
template <Part Int>
constexpr BasicFraction<Int> remainder(BasicFraction<Int> a,
                                       BasicFraction<Int> b,
                                       Division division) noexcept {
  // fmod(infinity, y), fmod(x, 0) and anything with NaN are NaN. Once a's
  // denominator is non-zero, y is zero exactly when b is zero or 0/0.
  if (a.denominator == 0) return {0, 0};
  const auto y = product(a.denominator, b.numerator).magnitude;
  if (y == 0U) return {0, 0};
  if (b.denominator == 0) {
    return division == Division::kTruncated ? a.normalized()
                                            : BasicFraction<Int>(0, 0);
  }
  const auto x = product(a.numerator, b.denominator).magnitude;
  auto rest = x % y;
  bool negative = a.sign() < 0;
  if (division == Division::kFloored && rest != 0U &&
      negative != (b.sign() < 0)) {
    rest = y - rest;
    negative = !negative;
  }
  using Wider = WideMagnitude<Int>;
  return narrow<Int>(
      Wide<Wider>{rest, negative && rest != 0U},
      Wide<Wider>{product(a.denominator, b.denominator).magnitude, false},
      {magnitude(a.denominator), magnitude(b.denominator)});
}

}  // namespace fraction::detail

#endif  // FRACTION_DETAIL_POWER_HPP_
