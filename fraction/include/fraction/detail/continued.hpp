// The definitions of continued fractions: the terms and convergents of a
// fraction, the value of a list of terms, and the simplest fraction in an
// interval, which is where the continued fractions of its ends part.
// Included by fraction.hpp, after the declarations; not to be included
// directly.

#ifndef FRACTION_DETAIL_CONTINUED_HPP_
#define FRACTION_DETAIL_CONTINUED_HPP_

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>

#include "fraction/detail/arithmetic.hpp"
#include "fraction/detail/bounded.hpp"
#include "fraction/detail/integer.hpp"
#include "fraction/detail/nearest.hpp"
#include "fraction/detail/uint128.hpp"

namespace fraction::detail {

// Calls visit(term, convergent) for each term of the continued fraction of
// f, which is finite, with the convergent that the term ends.
//
// f = a0 + y with a0 = floor(f) and y in [0, 1), so the terms after a0 are
// those of y after its first, 0, and each convergent of f is a0 plus that of
// y: (a0 k + h) / k for h/k the convergent of y. That is how the walk of
// approximate() serves a negative f too, whose a0 is negative and whose other
// terms are positive. Every convergent of f lies between f and the one
// before it, so its parts are no larger than f's own lowest terms and it has
// a form; narrow() gives it the library's.
template <Part Int, typename Visit>
constexpr void forEachTerm(BasicFraction<Int> f, Visit visit) {
  if (f.denominator == 0) return;
  using Wider = WideMagnitude<Int>;
  const std::uint64_t top = magnitude(f.numerator);
  const std::uint64_t bottom = magnitude(f.denominator);
  const bool negative = f.sign() < 0;
  std::uint64_t floorMagnitude = top / bottom;
  std::uint64_t rest = top % bottom;
  if (negative && rest != 0) {
    ++floorMagnitude;
    rest = bottom - rest;
  }
  const BasicFraction<Int> first = whole<Int>(floorMagnitude, negative);
  visit(first, first);
  ConvergentWalk walk(rest, bottom);
  while (!walk.exact()) {
    const auto term = static_cast<std::uint64_t>(walk.nextTerm());
    walk.take(term);
    const Wide<Wider> scaled = {Wider{floorMagnitude} * Wider{walk.q},
                                negative && floorMagnitude != 0};
    const Wide<Wider> convergentTop = sum(scaled, Wide<Wider>{walk.p, false});
    const auto q = static_cast<Magnitude<Int>>(walk.q);
    visit(whole<Int>(term, false),
          narrow<Int>(convergentTop, Wide<Wider>{walk.q, false},
                      Factors<Int>{q, 1}));
  }
}

// The simplest fraction in [a/b, c/d], for 0 < a/b <= c/d with b and d above
// 0, as its magnitudes: the least denominator, and of those the least
// numerator, which in a positive interval come together.
//
// The method, by the continued fractions of the ends: an interval holding a
// whole number gives the least one, a/b itself when whole, else
// floor(a/b) + 1; otherwise both ends lie in (t, t + 1) for t = floor(a/b),
// and the answer is t + 1/z for z the simplest in [d / (c - t d),
// b / (a - t b)], the reciprocals of the ends' fractional parts. Each step is
// a step of Euclid on both ends, and the answer is composed as a convergent
// is: h/k = (z h(n) + h(n-1)) / (z k(n) + k(n-1)) over the terms t taken.
// Nothing overflows: the answer's parts are at most a and b, as a/b lies in
// the interval, and every h(n) and k(n), and every z h(n), is at most the
// answer's.
//
// Unsigned is an unsigned integer type, or BigFraction, whose whole values
// never overflow and whose / is exact, so that its whole quotient is
// floorDiv.
template <typename Unsigned>
struct SimplestPair {
  Unsigned numerator;
  Unsigned denominator;
};
template <typename T>
concept ExactDivision = requires(const T& a) {
  floorDiv(a, a);
};
template <typename Unsigned>
constexpr Unsigned wholeQuotient(const Unsigned& a, const Unsigned& b) {
  if constexpr (ExactDivision<Unsigned>) {
    return floorDiv(a, b);
  } else {
    // simplestIn never passes a zero b (see there), which the analyzer
    // cannot follow through its loop.
    // NOLINTNEXTLINE(clang-analyzer-core.DivideZero)
    return a / b;
  }
}
template <typename Unsigned>
constexpr SimplestPair<Unsigned> simplestIn(
    Unsigned a, Unsigned b, Unsigned c,
    Unsigned d) noexcept(!ExactDivision<Unsigned>) {
  Unsigned prevH = 0;
  Unsigned prevK = 1;
  Unsigned h = 1;
  Unsigned k = 0;
  for (;;) {
    // b is never 0: after a step it is c mod d, and c/d then lies strictly
    // between t and t + 1.
    const Unsigned t = wholeQuotient(a, b);
    const Unsigned rest = a % b;
    Unsigned z = t;
    if (rest != 0U) z = t + 1U;
    if (rest == 0U || z <= wholeQuotient(c, d)) {
      return {z * h + prevH, z * k + prevK};
    }
    const Unsigned nextH = t * h + prevH;
    const Unsigned nextK = t * k + prevK;
    prevH = h;
    prevK = k;
    h = nextH;
    k = nextK;
    // The ends' fractional parts are rest / b and (c mod d) / d, as
    // floor(c/d) is t too; their reciprocals swap places.
    const Unsigned nextA = d;
    const Unsigned nextB = c % d;
    c = b;
    d = rest;
    a = nextA;
    b = nextB;
  }
}

// The simplest fraction of magnitudes `pair` and a sign in the library's
// form, or 0/0 where that has none.
template <Part Int, typename Unsigned>
constexpr BasicFraction<Int> simplestForm(SimplestPair<Unsigned> pair,
                                          bool negative) noexcept {
  constexpr Unsigned kMinMagnitude{magnitude(std::numeric_limits<Int>::min())};
  if (pair.numerator > kMinMagnitude || pair.denominator > kMinMagnitude) {
    return {0, 0};
  }
  // In lowest terms already, as any convergent is.
  using PartMagnitude = Magnitude<Int>;
  const auto p = static_cast<PartMagnitude>(pair.numerator);
  const auto q = static_cast<PartMagnitude>(pair.denominator);
  return narrow<Int>(Wide<PartMagnitude>{p, negative},
                     Wide<PartMagnitude>{q, false}, {q, 1});
}

// The simplest fraction of the closed interval between the values `low` and
// `high`, each a magnitude over a positive denominator with a sign, low <=
// high, or a denominator of 0 for an infinity of that sign; in the
// library's form, or 0/0 where that has none.
template <Part Int, typename Unsigned>
constexpr BasicFraction<Int> simplestOf(Wide<Unsigned> lowTop,
                                        Unsigned lowBottom,
                                        Wide<Unsigned> highTop,
                                        Unsigned highBottom) noexcept {
  // An interval holding zero gives 0/1, the infinities' included.
  if (lowTop.negative || lowTop.magnitude == 0U) {
    if (!highTop.negative) return {0, 1};
  }
  // A negative interval gives the negation of the simplest in its mirror.
  const bool negative = highTop.negative;
  const Wide<Unsigned> nearTop = negative ? highTop : lowTop;
  const Unsigned nearBottom = negative ? highBottom : lowBottom;
  const Wide<Unsigned> farTop = negative ? lowTop : highTop;
  const Unsigned farBottom = negative ? lowBottom : highBottom;
  // Both ends the same infinity: that infinity.
  if (nearBottom == 0U) return {negative ? -1 : 1, 0};
  SimplestPair<Unsigned> pair{};
  if (farBottom == 0U) {
    // Up to an infinity: the least whole number from the near end on.
    const Unsigned rest = nearTop.magnitude % nearBottom;
    pair = {nearTop.magnitude / nearBottom + Unsigned{rest != 0U}, 1};
  } else {
    pair =
        simplestIn(nearTop.magnitude, nearBottom, farTop.magnitude, farBottom);
  }
  return simplestForm<Int>(pair, negative);
}

// The value of a finite or infinite fraction as simplestOf() takes it: its
// magnitude and sign over its denominator's magnitude, with the sign moved
// to the top. n/0 gives its infinity's sign over 0.
template <Part Int>
constexpr Wide<std::uint64_t> signedTop(BasicFraction<Int> f) noexcept {
  return {magnitude(f.numerator), f.sign() < 0};
}

template <Part Int>
constexpr BasicFraction<Int> simplestBetween(BasicFraction<Int> a,
                                             BasicFraction<Int> b) noexcept {
  if (a.isNaN() || b.isNaN()) return {0, 0};
  if (b < a) std::swap(a, b);
  return simplestOf<Int>(signedTop(a), std::uint64_t{magnitude(a.denominator)},
                         signedTop(b), std::uint64_t{magnitude(b.denominator)});
}

// x - t and x + t are exactly (x.n t.d -+ t.n x.d) / (x.d t.d), in twice the
// width of a part, where neither may fit; the simplest fraction between them
// is found there, and narrowed.
template <Part Int>
constexpr BasicFraction<Int> simplestWithin(BasicFraction<Int> x,
                                            BasicFraction<Int> t) noexcept {
  if (x.isNaN() || t.isNaN() || t.sign() < 0) return {0, 0};
  if (t.isInfinite()) {
    return x.isInfinite() ? BasicFraction<Int>(0, 0) : BasicFraction<Int>(0, 1);
  }
  if (x.isInfinite()) return {static_cast<Int>(x.sign()), 0};
  const auto bottom = product(x.denominator, t.denominator);
  // The values' signs, with the denominator's moved to the numerators.
  const auto valueOf = [&bottom](auto top) {
    return decltype(top){
        top.magnitude, top.magnitude != 0U && top.negative != bottom.negative};
  };
  const auto low = valueOf(
      crossDifference(x.numerator, x.denominator, t.numerator, t.denominator));
  const auto high =
      valueOf(crossSum(x.numerator, x.denominator, t.numerator, t.denominator));
  return simplestOf<Int>(low, bottom.magnitude, high, bottom.magnitude);
}

// The bits of the exact ends about doubles, x - t and x + t as whole numbers
// over 2^1074. A finite double is m 2^e with m below 2^digits and e from
// min_exponent - digits, the least subnormal's, up to max_exponent - digits;
// over the least one's unit each is below 2^(max_exponent - min_exponent +
// digits), and the sum needs one bit more.
inline constexpr std::size_t kDoubleEndBits =
    static_cast<std::size_t>(std::numeric_limits<double>::max_exponent -
                             std::numeric_limits<double>::min_exponent +
                             std::numeric_limits<double>::digits) +
    1;
using DoubleEnd = BoundedUnsigned<(kDoubleEndBits + 63) / 64>;

// simplestIn() for 0 < a/b <= c/d of parts of any size End holds, with the
// answer's parts within `bound`, the magnitudes a part holds, or
// std::nullopt where they pass it. The same steps of Euclid on both ends,
// but the convergents h/k stay in 64 bits: the walk stops as soon as one
// would pass the bound, since every later convergent and the answer are at
// least as large in both parts. So does a term past the bound, since the
// answer is z h + h', z k + k' for a z no less than the term; the near end's
// quotients need no more than 64 bits, then, and the far end's, only
// compared with them, saturate.
template <typename End>
constexpr std::optional<SimplestPair<std::uint64_t>> simplestInBounded(
    End a, End b, End c, End d, std::uint64_t bound) noexcept {
  std::uint64_t prevH = 0;
  std::uint64_t prevK = 1;
  std::uint64_t h = 1;
  std::uint64_t k = 0;
  const auto fits = [&](std::uint64_t z) {
    return z <= stepsWithin(prevH, h, bound) &&
           z <= stepsWithin(prevK, k, bound);
  };
  for (;;) {
    const std::uint64_t t = a.takeQuotient(b);  // a is now a mod b
    if (t > bound) return std::nullopt;
    const bool nearIsWhole = a.isZero();
    const std::uint64_t z = nearIsWhole ? t : t + 1;
    if (nearIsWhole || z <= c.takeQuotient(d)) {
      if (!fits(z)) return std::nullopt;
      return SimplestPair<std::uint64_t>{z * h + prevH, z * k + prevK};
    }
    if (!fits(t)) return std::nullopt;
    const std::uint64_t nextH = t * h + prevH;
    const std::uint64_t nextK = t * k + prevK;
    prevH = h;
    prevK = k;
    h = nextH;
    k = nextK;
    // c is now c mod d; the next ends are d / (c mod d) and b / (a mod b).
    std::swap(a, d);
    std::swap(b, c);
  }
}

template <Part Int>
constexpr BasicFraction<Int> simplestWithinDouble(double x,
                                                  double tolerance) noexcept {
  const BinaryValue center = binaryValue(x);
  const BinaryValue radius = binaryValue(tolerance);
  if (center.kind == DoubleKind::kNaN || radius.kind == DoubleKind::kNaN ||
      tolerance < 0) {
    return {0, 0};
  }
  if (radius.kind == DoubleKind::kInfinite) {
    return center.kind == DoubleKind::kInfinite ? BasicFraction<Int>(0, 0)
                                                : BasicFraction<Int>(0, 1);
  }
  if (center.kind == DoubleKind::kInfinite) {
    return {center.negative ? -1 : 1, 0};
  }
  // |x| and t as whole numbers over 2^-low, for low the least exponent and
  // at most 0; the interval about x is the mirror of that about |x|.
  int low =
      center.exponent < radius.exponent ? center.exponent : radius.exponent;
  if (low > 0) low = 0;
  const auto scaled = [low](const BinaryValue& v) {
    return DoubleEnd(v.mantissa)
        .shiftedLeft(static_cast<std::size_t>(v.exponent - low));
  };
  const DoubleEnd xTop = scaled(center);
  const DoubleEnd tTop = scaled(radius);
  // An interval holding zero gives 0/1, a zero x's included.
  if (xTop <= tTop) return {0, 1};
  DoubleEnd lowTop = xTop;
  lowTop -= tTop;
  DoubleEnd highTop = xTop;
  highTop += tTop;
  const DoubleEnd bottom =
      DoubleEnd(1).shiftedLeft(static_cast<std::size_t>(-low));
  constexpr std::uint64_t kBound{magnitude(std::numeric_limits<Int>::min())};
  const std::optional<SimplestPair<std::uint64_t>> pair =
      simplestInBounded(lowTop, bottom, highTop, bottom, kBound);
  if (!pair) return {0, 0};
  return simplestForm<Int>(*pair, center.negative);
}

}  // namespace fraction::detail

namespace fraction {

template <std::bidirectional_iterator It>
requires detail::FractionType<std::iter_value_t<It>>
constexpr std::iter_value_t<It> fromContinuedFraction(It first, It last) {
  using F = std::iter_value_t<It>;
  if (first == last) return std::numeric_limits<F>::quiet_NaN();
  F value = *--last;
  while (last != first) value = *--last + F(1) / value;
  return value;
}

}  // namespace fraction

#endif  // FRACTION_DETAIL_CONTINUED_HPP_
