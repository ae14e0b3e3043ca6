// The definitions of rounding to an integer and to a number of decimal
// digits. Included by fraction.hpp, after the declarations; not to be
// included directly.

#ifndef FRACTION_DETAIL_ROUNDING_HPP_
#define FRACTION_DETAIL_ROUNDING_HPP_

#include <bit>
#include <cstdint>
#include <limits>

#include "fraction/detail/arithmetic.hpp"
#include "fraction/detail/gcd.hpp"
#include "fraction/detail/integer.hpp"
#include "fraction/detail/uint128.hpp"

namespace fraction::detail {

template <Part Int>
constexpr BasicFraction<Int> roundedWhole(BasicFraction<Int> f,
                                          Rounding rounding) noexcept {
  if (f.denominator == 0) return f;
  const auto top = magnitude(f.numerator);
  const auto bottom = magnitude(f.denominator);
  const bool negative = f.sign() < 0;
  auto quotient = top / bottom;  // |f| rounded toward zero
  const auto rest = top % bottom;
  // Whether the result is one step further from zero than the quotient.
  bool away = false;
  switch (rounding) {
    case Rounding::kDown:
      away = negative && rest != 0;
      break;
    case Rounding::kUp:
      away = !negative && rest != 0;
      break;
    case Rounding::kTowardZero:
      break;
    case Rounding::kNearestEven:
      away = rest > bottom - rest ||
             (rest == bottom - rest && (quotient & 1U) != 0);
      break;
  }
  // A step away needs a non-zero rest, so a divisor of at least 2 and a
  // quotient of at most -MIN/2: one more still has a form.
  quotient += static_cast<Magnitude<Int> >(away);
  return whole<Int>(quotient, negative && quotient != 0);
}

// 10^k, for k up to 38.
constexpr Uint128 powerOfTen(unsigned k) noexcept {
  Uint128 result = 1;
  for (unsigned i = 0; i < k; ++i) result = result * Uint128{10};
  return result;
}

template <Part Int>
constexpr BasicFraction<Int> roundedDigits(BasicFraction<Int> f,
                                           int digits) noexcept {
  if (f.denominator == 0) return f;
  using Unsigned = Magnitude<Int>;
  constexpr Unsigned kMinMagnitude = magnitude(std::numeric_limits<Int>::min());
  const bool negative = f.sign() < 0;
  const std::uint64_t top = magnitude(f.numerator);
  const std::uint64_t bottom = magnitude(f.denominator);
  // |f| = wholePart + rest / bottom.
  const std::uint64_t wholePart = top / bottom;
  const std::uint64_t rest = top % bottom;

  if (digits < 0) {
    // A multiple of step = 10^k. From 10^20 on, every step is more than twice
    // every magnitude, and the nearest multiple is 0.
    const unsigned k = 0U - static_cast<unsigned>(digits);
    if (k >= 20) return {0, 1};
    const auto step = lowWord(powerOfTen(k));
    // |f| / step = steps + left / (step * bottom), with left below
    // step * bottom.
    const std::uint64_t steps = wholePart / step;
    const Uint128 left = multiplyWide(wholePart % step, bottom) + rest;
    const Uint128 beyond = multiplyWide(step, bottom) - left;
    const bool up = left > beyond || (left == beyond && (steps & 1U) != 0);
    const Uint128 result = multiplyWide(steps + (up ? 1U : 0U), step);
    if (result > Uint128{kMinMagnitude}) return {0, 0};
    return whole<Int>(lowWord(result), negative && result != 0U);
  }

  const auto k = static_cast<unsigned>(digits);
  // To whole numbers, where the parity of a tie is that of wholePart.
  if (k == 0) return roundedWhole(f, Rounding::kNearestEven);
  if (k > 38) {
    // Two different values of the range lie at least 2^-126 apart, more than
    // half a step 10^-k, so the nearest multiple is f itself, when f's
    // lowest-terms denominator divides 10^k, or has no form.
    auto reducedTop = top;
    auto reducedBottom = bottom;
    reduce(reducedTop, reducedBottom);
    const auto twos = static_cast<unsigned>(std::countr_zero(reducedBottom));
    reducedBottom >>= twos;
    unsigned fives = 0;
    for (; reducedBottom % 5 == 0; reducedBottom /= 5) ++fives;
    if (reducedBottom != 1 || twos > k || fives > k) return {0, 0};
    return f.normalized();
  }

  // The fractional part times 10^k, rest * 10^k / bottom, one decimal digit
  // at a time: below 10^k <= 10^38, within 128 bits, where rest * 10^k
  // itself may not be. With 10^k even, a tie goes by its last digit.
  Uint128 scaled = 0;
  std::uint64_t left = rest;
  for (unsigned i = 0; i < k; ++i) {
    std::uint64_t digit = 0;
    if (left <= kUnbounded / 10) {
      digit = left * 10 / bottom;
      left = left * 10 % bottom;
    } else {
      const Uint128 tens = multiplyWide(left, 10);
      digit = lowWord(tens / Uint128{bottom});
      left = lowWord(tens - multiplyWide(digit, bottom));
    }
    scaled = scaled * Uint128{10} + Uint128{digit};
  }
  const std::uint64_t beyond = bottom - left;
  if (left > beyond || (left == beyond && (lowWord(scaled) & 1U) != 0)) {
    scaled += 1U;
  }
  // |result| = wholePart + scaled / 10^k, and scaled / 10^k in lowest terms
  // is a/b, so the result in lowest terms is (wholePart * b + a) / b.
  const Uint128 scale = powerOfTen(k);
  const Uint128 divisor = gcd(scaled, scale);
  const Uint128 b = scale / divisor;
  if (b > Uint128{kMinMagnitude}) return {0, 0};
  const Uint128 a = scaled / divisor;
  const Uint128 numerator = multiplyWide(wholePart, lowWord(b)) + a;
  if (numerator > Uint128{kMinMagnitude}) return {0, 0};
  using Wider = WideMagnitude<Int>;
  return narrow<Int>(
      Wide<Wider>{static_cast<Wider>(numerator), negative && numerator != 0U},
      Wide<Wider>{static_cast<Wider>(b), false},
      {static_cast<Unsigned>(lowWord(b)), 1});
}

}  // namespace fraction::detail

#endif  // FRACTION_DETAIL_ROUNDING_HPP_
