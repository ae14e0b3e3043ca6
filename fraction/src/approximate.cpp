// BasicFraction::approximate: the best rational approximation of a double
// with parts of either width, found from the double's exact binary value by
// its continued fraction.

#include <bit>
#include <cstdint>
#include <limits>

#include "fraction/detail/nearest.hpp"
#include "fraction/detail/uint128.hpp"
#include "fraction/fraction.hpp"

namespace fraction {

// |x| = P/Q exactly, with P odd and Q = 2^shift, and detail::nearestWithin
// walks its continued fraction. With B the bits of MAX (31 or 63), values of
// magnitude below 2^-(B+1) are under half of 1/maxDenominator and give 0/1;
// past that, P/Q > 2^-(B+1) with P < 2^53, so Q = 2^shift < 2^(B+54), at most
// 2^115, within what the walk allows.
template <detail::Part Int>
BasicFraction<Int> BasicFraction<Int>::approximate(
    double x, Int maxDenominator) noexcept {
  if (maxDenominator < 1) return {0, 0};
  const detail::BinaryValue value = detail::binaryValue(x);
  const bool negative = value.negative;
  if (value.kind == detail::DoubleKind::kNaN) return {0, 0};
  if (value.kind == detail::DoubleKind::kInfinite) {
    return {negative ? -1 : 1, 0};
  }
  if (value.mantissa == 0) return {0, 1};
  const std::uint64_t mantissa = value.mantissa;
  const int exponent = value.exponent;

  // MIN has a form in the range, -MIN has not.
  const std::uint64_t numeratorBound =
      negative ? detail::magnitude(std::numeric_limits<Int>::min())
               : detail::magnitude(std::numeric_limits<Int>::max());
  const auto result = [negative](std::uint64_t p, std::uint64_t q) {
    return BasicFraction(detail::withSign<Int>(p, negative),
                         static_cast<Int>(q));
  };

  if (exponent >= 0) {
    // A whole number: itself if it fits, else the nearer end of the range.
    // Past 64 bits it is past every bound.
    if (static_cast<int>(std::bit_width(mantissa)) + exponent > 64)
      return result(numeratorBound, 1);
    const std::uint64_t whole = mantissa << static_cast<unsigned>(exponent);
    return result(whole < numeratorBound ? whole : numeratorBound, 1);
  }
  const auto shift = static_cast<unsigned>(-exponent);
  const std::uint64_t whole = shift < 64 ? mantissa >> shift : 0;
  // Then |x| is at least the bound, which no allowed fraction passes.
  if (whole >= numeratorBound) return result(numeratorBound, 1);

  if (shift > std::numeric_limits<Int>::digits + 53) return {0, 1};
  const detail::NearestPair nearest = detail::nearestWithin(
      mantissa, detail::Uint128{1} << shift, numeratorBound,
      static_cast<std::uint64_t>(maxDenominator));
  return result(nearest.numerator, nearest.denominator);
}

// Both widths, built once here. A member is named through the template, as
// an explicit instantiation may not name its class by an alias.
template Fraction BasicFraction<std::int32_t>::approximate(
    double, std::int32_t) noexcept;
template Fraction64 BasicFraction<std::int64_t>::approximate(
    double, std::int64_t) noexcept;

}  // namespace fraction
