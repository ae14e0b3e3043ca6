// BasicFraction::approximate: the best rational approximation of a double
// with parts of either width, found from the double's exact binary value by
// its continued fraction.

#include <bit>
#include <cstdint>
#include <limits>

#include "fraction/detail/uint128.hpp"
#include "fraction/fraction.hpp"

namespace fraction {

namespace {

// Wide enough for the remainders of the continued fraction and their products
// with a denominator; the bounds are worked out in approximate() below.
using detail::Uint128;

constexpr std::uint64_t kUnbounded = std::numeric_limits<std::uint64_t>::max();

// The largest t with prev + t * step <= bound, given prev <= bound; no limit
// when step is zero.
constexpr std::uint64_t stepsWithin(std::uint64_t prev, std::uint64_t step,
                                    std::uint64_t bound) noexcept {
  return step == 0 ? kUnbounded : (bound - prev) / step;
}

}  // namespace

// The method. |x| = P/Q exactly, with P odd and Q = 2^shift. Its continued
// fraction [a0; a1, a2, ...] comes from Euclid's remainders s(-2) = P,
// s(-1) = Q, s(n) = s(n-2) - a(n) * s(n-1), and its convergents
// h(n)/k(n) = (a(n) h(n-1) + h(n-2)) / (a(n) k(n-1) + k(n-2)) start from
// h(-2)/k(-2) = 0/1 and h(-1)/k(-1) = 1/0. They satisfy
//   h(n) Q - k(n) P = (-1)^(n+1) s(n),
// so the error of h(n)/k(n) is exactly s(n) / (k(n) Q), and that of the
// semiconvergent (h(n-1) + t h(n)) / (k(n-1) + t k(n)), 0 <= t < a(n+1), is
// exactly (s(n-1) - t s(n)) / ((k(n-1) + t k(n)) Q), on the other side of x.
//
// The allowed fractions (numerator at most `numeratorBound`, denominator at
// most maxDenominator) are closed under taking Stern-Brocot parents, and any
// fraction strictly between two Farey neighbours a/b < c/d has numerator at
// least a + c and denominator at least b + d. So the walk along the
// convergents, taking whole partial quotients while both bounds allow, stops
// at h(n)/k(n) and the last allowed semiconvergent t: these two are the
// allowed fractions nearest x on either side, and the answer is the nearer,
// compared through the exact errors above. Both are in lowest terms, since
// neighbours' cross products differ by one. At n = 0 both bounds allow
// t >= 1, since a0 is below the numerator bound, so 1/0 is never a candidate.
//
// Why nothing overflows, with B the bits of MAX (31 or 63). Values of
// magnitude below 1/maxDenominator are decided before the walk: only 0/1 and
// 1/maxDenominator can be nearest. Past that, P/Q >= 1/maxDenominator > 2^-B
// with P < 2^53, so Q = 2^shift < 2^(B+53), at most 2^115, and every s(n)
// with n >= -1 is at most Q. The convergents' parts never pass their bounds,
// 2^B, so they fit 64 bits, and the step t is chosen so that t * h(n) and
// t * k(n) stay within them; a(n+1) * s(n) and t * s(n) never pass s(n-1).
// The sizes of s and k alone would allow errors times k(n) * semiQ * Q of up
// to 2^178 for 64-bit parts, but the remainders and denominators are bound
// together by
//   k(n+1) s(n) + k(n) s(n+1) = Q,
// true at n = -2 and kept by each step (expand k(n+2) and s(n+2)). With
// t < a(n+1) the semiconvergent's denominator is below k(n+1), so
// s(n) * semiQ < Q, and (s(n-1) - t s(n)) * k(n) <= s(n-1) k(n) <= Q: both
// products compared are at most Q, inside 128 bits for either width.
template <detail::Part Int>
BasicFraction<Int> BasicFraction<Int>::approximate(
    double x, Int maxDenominator) noexcept {
  if (maxDenominator < 1) return {0, 0};
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const bool negative = (bits >> 63U) != 0;
  const auto biasedExponent = static_cast<int>((bits >> 52U) & 0x7FFU);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52U) - 1U);
  if (biasedExponent == 0x7FF) {
    if (mantissa != 0) return {0, 0};
    return {negative ? -1 : 1, 0};
  }
  if (biasedExponent == 0 && mantissa == 0) return {0, 1};

  // |x| = mantissa * 2^exponent exactly, with an odd mantissa.
  int exponent = -1074;
  if (biasedExponent != 0) {
    mantissa |= std::uint64_t{1} << 52U;
    exponent = biasedExponent - 1075;
  }
  const int zeros = std::countr_zero(mantissa);
  mantissa >>= static_cast<unsigned>(zeros);
  exponent += zeros;

  // MIN has a form in the range, -MIN has not.
  const std::uint64_t numeratorBound =
      negative ? detail::magnitude(std::numeric_limits<Int>::min())
               : detail::magnitude(std::numeric_limits<Int>::max());
  const auto denominatorBound = static_cast<std::uint64_t>(maxDenominator);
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

  // Below 2^53 / 2^(B+54) = 2^-(B+1), |x| is under half of 1/maxDenominator.
  if (shift > std::numeric_limits<Int>::digits + 53) return {0, 1};
  const Uint128 scale = Uint128{1} << shift;
  const Uint128 scaled = detail::multiplyWide(mantissa, denominatorBound);
  if (scaled < scale) {
    // 0 < |x| < 1/maxDenominator: the nearest is one of the neighbours 0/1
    // and 1/maxDenominator. At their midpoint 0/1 wins: its denominator is
    // smaller, or with maxDenominator 1 its numerator is the even one.
    return scaled + scaled > scale ? result(1, denominatorBound)
                                   : BasicFraction(0, 1);
  }

  // n = 0: h(-1)/k(-1) = 1/0, h(0)/k(0) = a0/1, s(-1) = Q, s(0) = P mod Q.
  std::uint64_t prevP = 1;
  std::uint64_t prevQ = 0;
  std::uint64_t p = whole;
  std::uint64_t q = 1;
  Uint128 prevS = scale;
  Uint128 s = Uint128{mantissa} % scale;
  for (;;) {
    if (s == 0) return result(p, q);  // x is h(n)/k(n) itself
    const Uint128 a = prevS / s;
    const std::uint64_t denominatorSteps =
        stepsWithin(prevQ, q, denominatorBound);
    const std::uint64_t numeratorSteps = stepsWithin(prevP, p, numeratorBound);
    const std::uint64_t t =
        numeratorSteps < denominatorSteps ? numeratorSteps : denominatorSteps;
    if (a <= t) {
      const auto steps = static_cast<std::uint64_t>(a);
      const std::uint64_t nextP = prevP + steps * p;
      const std::uint64_t nextQ = prevQ + steps * q;
      const Uint128 nextS = prevS - a * s;
      prevP = p;
      prevQ = q;
      prevS = s;
      p = nextP;
      q = nextQ;
      s = nextS;
      continue;
    }
    // The walk stops between h(n)/k(n) and the semiconvergent t < a(n+1).
    const std::uint64_t semiP = prevP + t * p;
    const std::uint64_t semiQ = prevQ + t * q;
    // Both errors times k(n) * semiQ * Q.
    const Uint128 convergentError = s * semiQ;
    const Uint128 semiError = (prevS - Uint128{t} * s) * q;
    bool semi = semiError < convergentError;
    if (semiError == convergentError) {
      // Equally near: the smaller denominator, and of two integers the even.
      semi = semiQ != q ? semiQ < q : semiP % 2 == 0;
    }
    return semi ? result(semiP, semiQ) : result(p, q);
  }
}

// Both widths, built once here. A member is named through the template, as
// an explicit instantiation may not name its class by an alias.
template Fraction BasicFraction<std::int32_t>::approximate(
    double, std::int32_t) noexcept;
template Fraction64 BasicFraction<std::int64_t>::approximate(
    double, std::int64_t) noexcept;

}  // namespace fraction
