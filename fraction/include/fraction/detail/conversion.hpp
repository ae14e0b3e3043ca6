// The definitions of the conversions: to an integer, from a double and to a
// double or a float in any direction of rounding, the nearest fraction within
// a bound of a fraction, and the hash. Included
// by fraction.hpp, after the declarations; not to be included directly.

#ifndef FRACTION_DETAIL_CONVERSION_HPP_
#define FRACTION_DETAIL_CONVERSION_HPP_

#include <bit>
#include <cfloat>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <type_traits>

#include "fraction/detail/arithmetic.hpp"
#include "fraction/detail/gcd.hpp"
#include "fraction/detail/integer.hpp"
#include "fraction/detail/nearest.hpp"
#include "fraction/detail/uint128.hpp"

namespace fraction {

template <detail::Part Int>
constexpr std::optional<std::int64_t> BasicFraction<Int>::toInteger()
    const noexcept {
  if (!isWhole()) return std::nullopt;
  const std::uint64_t value =
      detail::magnitude(numerator) / detail::magnitude(denominator);
  // Conversion to a signed type is modulo 2^64, so 0 - 2^63 gives MIN too.
  if (sign() < 0) return static_cast<std::int64_t>(0U - value);
  if (value > std::uint64_t{std::numeric_limits<std::int64_t>::max()}) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(value);
}

template <detail::Part Int>
constexpr std::optional<BasicFraction<Int> > BasicFraction<Int>::fromDouble(
    double x) noexcept {
  const detail::BinaryValue value = detail::binaryValue(x);
  if (value.kind == detail::DoubleKind::kNaN) return BasicFraction(0, 0);
  if (value.kind == detail::DoubleKind::kInfinite) {
    return BasicFraction(value.negative ? -1 : 1, 0);
  }
  if (value.mantissa == 0) return BasicFraction(0, 1);
  // Past -MIN an odd mantissa as numerator, a whole number, and a power of
  // two as denominator have no form.
  using Unsigned = detail::Magnitude<Int>;
  constexpr int kBits = std::numeric_limits<Int>::digits;
  constexpr Unsigned kMinMagnitude =
      detail::magnitude(std::numeric_limits<Int>::min());
  if (value.mantissa > kMinMagnitude || value.exponent > kBits ||
      value.exponent < -kBits) {
    return std::nullopt;
  }
  if (value.exponent >= 0) {
    if (static_cast<int>(std::bit_width(value.mantissa)) + value.exponent >
        kBits + 1) {
      return std::nullopt;
    }
    const std::uint64_t m = value.mantissa
                            << static_cast<unsigned>(value.exponent);
    if (m > kMinMagnitude) return std::nullopt;
    return detail::whole<Int>(m, value.negative);
  }
  // An odd mantissa over a power of two is in lowest terms already.
  const Unsigned bottom = Unsigned{1} << static_cast<unsigned>(-value.exponent);
  const BasicFraction result = detail::narrow<Int>(
      detail::Wide<Unsigned>{static_cast<Unsigned>(value.mantissa),
                             value.negative},
      detail::Wide<Unsigned>{bottom, false}, {bottom, 1});
  if (result.isNaN()) return std::nullopt;
  return result;
}

template <detail::Part Int>
constexpr BasicFraction<Int> BasicFraction<Int>::approximate(
    BasicFraction f, Int maxDenominator) noexcept {
  if (maxDenominator < 1) return {0, 0};
  if (f.denominator == 0) return f.normalized();
  using Unsigned = detail::Magnitude<Int>;
  Unsigned top = detail::magnitude(f.numerator);
  Unsigned bottom = detail::magnitude(f.denominator);
  detail::reduce(top, bottom);
  if (bottom <= static_cast<Unsigned>(maxDenominator)) return f.normalized();
  // Not whole, so below -MIN/2: every numerator up to -MIN has a form, with
  // the flipped pair for -MIN itself.
  const detail::NearestPair nearest = detail::nearestWithin(
      top, bottom, detail::magnitude(std::numeric_limits<Int>::min()),
      static_cast<std::uint64_t>(maxDenominator));
  const auto p = static_cast<Unsigned>(nearest.numerator);
  const auto q = static_cast<Unsigned>(nearest.denominator);
  return detail::narrow<Int>(detail::Wide<Unsigned>{p, f.sign() < 0 && p != 0},
                             detail::Wide<Unsigned>{q, false}, {q, 1});
}

namespace detail {

// How the magnitude of a value of this sign rounds when the value rounds by
// `rounding`: to nearest, toward zero, or away from zero, which is kUp.
constexpr Rounding magnitudeRounding(Rounding rounding,
                                     bool negative) noexcept {
  switch (rounding) {
    case Rounding::kNearestEven:
    case Rounding::kTowardZero:
      return rounding;
    case Rounding::kUp:
      return negative ? Rounding::kTowardZero : Rounding::kUp;
    case Rounding::kDown:
      return negative ? Rounding::kUp : Rounding::kTowardZero;
  }
  return rounding;
}

// The float or double nearest to m / d in the direction `rounding` of the
// magnitude (kNearestEven, kTowardZero, or kUp away from zero), for non-zero
// magnitudes m and d below 2^64, from the quotient's first bits and what
// remains: one division would round twice, since 64-bit parts are not exact
// in a double, nor 32-bit ones in a float.
template <std::floating_point Float>
constexpr Float roundedQuotient(std::uint64_t m, std::uint64_t d,
                                Rounding rounding) noexcept {
  using Bits = std::conditional_t<sizeof(Float) == sizeof(std::uint64_t),
                                  std::uint64_t, std::uint32_t>;
  constexpr int kDigits = std::numeric_limits<Float>::digits;  // 53 or 24
  constexpr int kBias = std::numeric_limits<Float>::max_exponent - 1;
  // m * 2^shift has 127 bits, so the quotient by d below 2^64 has at least
  // 63: enough for the significand, a rounding bit and a sticky one.
  const auto shift = static_cast<unsigned>(127 - std::bit_width(m));
  const Uint128 scaled = Uint128(m) << shift;
  const Uint128 quotient = scaled / Uint128(d);
  const bool inexact = quotient * Uint128(d) != scaled;
  const auto width = static_cast<unsigned>(bitWidth(quotient));
  const unsigned dropped = width - kDigits;
  // NOLINTNEXTLINE(clang-analyzer-core.UndefinedBinaryOperatorResult): >= 10
  const Uint128 rest = quotient & ((Uint128(1) << dropped) - 1U);
  const Uint128 half = Uint128(1) << (dropped - 1);
  auto significand = static_cast<std::uint64_t>(quotient >> dropped);
  bool up = false;
  if (rounding == Rounding::kNearestEven) {
    up = rest > half || (rest == half && (inexact || (significand & 1U) != 0));
  } else if (rounding == Rounding::kUp) {
    up = rest != 0U || inexact;
  }
  if (up) ++significand;
  int exponent = static_cast<int>(width) - 1 - static_cast<int>(shift);
  if (significand >> static_cast<unsigned>(kDigits) != 0) {
    significand >>= 1U;
    ++exponent;
  }
  // A quotient of 64-bit magnitudes lies in [2^-64, 2^64]: always normal,
  // in a float too.
  const int biasedExponent = exponent + kBias;
  const auto biased = static_cast<Bits>(biasedExponent);
  constexpr auto kFractionBits = static_cast<unsigned>(kDigits - 1);
  const auto fraction = static_cast<Bits>(
      significand & ((std::uint64_t{1} << kFractionBits) - 1U));
  return std::bit_cast<Float>(
      static_cast<Bits>((biased << kFractionBits) | fraction));
}

}  // namespace detail

template <detail::Part Int>
constexpr double BasicFraction<Int>::toDouble(
    Rounding rounding) const noexcept {
  // A zero denominator is handled first: dividing by zero is not allowed in
  // a constant expression.
  if (denominator == 0) {
    if (numerator == 0) return std::numeric_limits<double>::quiet_NaN();
    return numerator > 0 ? std::numeric_limits<double>::infinity()
                         : -std::numeric_limits<double>::infinity();
  }
  if (numerator == 0) return 0.0;
  // Parts within 2^53 are exact in a double, so one division rounds
  // correctly to nearest, every 32-bit part is; but only where double
  // arithmetic is done in double. x87 divides to a wider significand and
  // rounds that to double again, which can be one unit in the last place off.
  constexpr bool kDividesInDouble =
      FLT_EVAL_METHOD == 0 || FLT_EVAL_METHOD == 1;
  constexpr std::uint64_t kExact = std::uint64_t{1} << 53U;
  const std::uint64_t top = detail::magnitude(numerator);
  const std::uint64_t bottom = detail::magnitude(denominator);
  if (kDividesInDouble && rounding == Rounding::kNearestEven &&
      (std::same_as<Int, std::int32_t> ||
       (top <= kExact && bottom <= kExact))) {
    return static_cast<double>(numerator) / static_cast<double>(denominator);
  }
  const bool negative = sign() < 0;
  const auto value = detail::roundedQuotient<double>(
      top, bottom, detail::magnitudeRounding(rounding, negative));
  return negative ? -value : value;
}

template <detail::Part Int>
constexpr float BasicFraction<Int>::toFloat(Rounding rounding) const noexcept {
  if (denominator == 0) {
    if (numerator == 0) return std::numeric_limits<float>::quiet_NaN();
    return numerator > 0 ? std::numeric_limits<float>::infinity()
                         : -std::numeric_limits<float>::infinity();
  }
  if (numerator == 0) return 0.0F;
  const bool negative = sign() < 0;
  const auto value = detail::roundedQuotient<float>(
      detail::magnitude(numerator), detail::magnitude(denominator),
      detail::magnitudeRounding(rounding, negative));
  return negative ? -value : value;
}

namespace detail {

// The hash of a value given its canonical form: the magnitudes of its lowest
// terms and its sign, or 1/0, -1/0 and 0/0 for the kinds. The same for every
// width, so that equal values of two widths hash alike. Magnitudes of 32 bits
// share one 64-bit key, so that the values of small parts are mixed once.
constexpr std::size_t hashOf(std::uint64_t top, std::uint64_t bottom,
                             bool negative) noexcept {
  // The finalizer of SplitMix64, so that nearby values spread over the table.
  const auto mix = [](std::uint64_t key) {
    key = (key ^ (key >> 30U)) * 0xBF58'476D'1CE4'E5B9U;
    key = (key ^ (key >> 27U)) * 0x94D0'49BB'1331'11EBU;
    return key ^ (key >> 31U);
  };
  const std::uint64_t sign = negative ? 0x9E37'79B9'7F4A'7C15U : 0U;
  if (((top | bottom) >> 32U) == 0) {
    return static_cast<std::size_t>(mix(((top << 32U) | bottom) ^ sign));
  }
  return static_cast<std::size_t>(mix(mix(top ^ sign) + bottom));
}

}  // namespace detail

}  // namespace fraction

template <fraction::detail::Part Int>
constexpr std::size_t std::hash<fraction::BasicFraction<Int> >::operator()(
    fraction::BasicFraction<Int> f) const noexcept {
  using fraction::detail::magnitude;
  auto top = magnitude(f.numerator);
  auto bottom = magnitude(f.denominator);
  if (bottom == 0) {
    top = top == 0 ? 0 : 1;
  } else {
    fraction::detail::reduce(top, bottom);
  }
  const bool negative = (f.numerator < 0) != (f.denominator < 0) && top != 0;
  return fraction::detail::hashOf(top, bottom, negative);
}

#endif  // FRACTION_DETAIL_CONVERSION_HPP_
