// The definitions of the floored quotient, alone and with the remainder, and
// of the greatest common divisor and least common multiple of fractions.
// Included by fraction.hpp, after the declarations; not to be included
// directly.

#ifndef FRACTION_DETAIL_DIVISION_HPP_
#define FRACTION_DETAIL_DIVISION_HPP_

#include <cstdint>
#include <limits>

#include "fraction/detail/arithmetic.hpp"
#include "fraction/detail/gcd.hpp"
#include "fraction/detail/integer.hpp"
#include "fraction/detail/power.hpp"

namespace fraction::detail {

// floor(a / b) from the cross products x = |a.n b.d| and y = |a.d b.n|, as
// remainder() takes them: the quotient of magnitudes is floor(x / y), one
// more where the signs differ and y does not divide x. Never from a / b
// itself, which may have no form where its floor has one.
template <Part Int>
constexpr BasicFraction<Int> flooredQuotient(BasicFraction<Int> a,
                                             BasicFraction<Int> b) noexcept {
  if (a.denominator == 0 || b.denominator == 0) return {0, 0};
  const auto y = product(a.denominator, b.numerator).magnitude;
  if (y == 0U) return {0, 0};  // a zero divisor
  const auto x = product(a.numerator, b.denominator).magnitude;
  const bool negative = a.sign() * b.sign() < 0;
  auto quotient = x / y;
  if (negative && x % y != 0U) quotient += 1U;
  using Wider = WideMagnitude<Int>;
  if (quotient > Wider{magnitude(std::numeric_limits<Int>::min())}) {
    return {0, 0};
  }
  return whole<Int>(static_cast<std::uint64_t>(quotient),
                    negative && quotient != 0U);
}

// The magnitudes of the lowest terms of a finite fraction.
template <Part Int>
struct LowestTerms {
  Magnitude<Int> top;
  Magnitude<Int> bottom;
};
template <Part Int>
constexpr LowestTerms<Int> lowestTerms(BasicFraction<Int> f) noexcept {
  LowestTerms<Int> terms{magnitude(f.numerator), magnitude(f.denominator)};
  reduce(terms.top, terms.bottom);
  return terms;
}

// Of the operands' lowest terms p/q and r/s: gcd(p, r) / lcm(q, s), in
// lowest terms already, since a prime that divides both numerators divides
// neither denominator.
template <Part Int>
constexpr BasicFraction<Int> fractionGcd(BasicFraction<Int> a,
                                         BasicFraction<Int> b) noexcept {
  if (a.denominator == 0 || b.denominator == 0) return {0, 0};
  const auto [p, q] = lowestTerms(a);
  const auto [r, s] = lowestTerms(b);
  using Wider = WideMagnitude<Int>;
  const auto qPart = q / gcd(q, s);
  return narrow<Int>(Wide<Wider>{gcd(p, r), false},
                     Wide<Wider>{Wider{qPart} * Wider{s}, false},
                     Factors<Int>{qPart, s});
}

// lcm(p, r) / gcd(q, s) of the same lowest terms, in lowest terms for the
// same reason; 0 when either numerator is.
template <Part Int>
constexpr BasicFraction<Int> fractionLcm(BasicFraction<Int> a,
                                         BasicFraction<Int> b) noexcept {
  if (a.denominator == 0 || b.denominator == 0) return {0, 0};
  if (a.numerator == 0 || b.numerator == 0) return {0, 1};
  const auto [p, q] = lowestTerms(a);
  const auto [r, s] = lowestTerms(b);
  using Wider = WideMagnitude<Int>;
  const auto bottom = gcd(q, s);
  return narrow<Int>(Wide<Wider>{Wider{p / gcd(p, r)} * Wider{r}, false},
                     Wide<Wider>{bottom, false}, Factors<Int>{bottom, 1});
}

}  // namespace fraction::detail

#endif  // FRACTION_DETAIL_DIVISION_HPP_
