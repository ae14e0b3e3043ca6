// The continued fraction of an exact ratio of integers, one term at a time,
// and the nearest fraction with bounded parts found by walking it: what
// continuedFraction() and convergents() give, and approximate() for a double
// and for a fraction alike. Also the exact binary value of a double, which
// approximate(), fromDouble() and the comparison with a double start from.

#ifndef FRACTION_DETAIL_NEAREST_HPP_
#define FRACTION_DETAIL_NEAREST_HPP_

#include <bit>
#include <cstdint>
#include <limits>

#include "fraction/detail/uint128.hpp"

namespace fraction::detail {

// A double as its exact value: for a finite one, (-1)^negative * mantissa *
// 2^exponent with an odd mantissa, or mantissa 0 for either zero.
enum class DoubleKind { kFinite, kInfinite, kNaN };
struct BinaryValue {
  DoubleKind kind;
  bool negative;
  std::uint64_t mantissa;
  int exponent;
};

constexpr BinaryValue binaryValue(double x) noexcept {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const bool negative = (bits >> 63U) != 0;
  const auto biasedExponent = static_cast<int>((bits >> 52U) & 0x7FFU);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52U) - 1U);
  if (biasedExponent == 0x7FF) {
    return {mantissa != 0 ? DoubleKind::kNaN : DoubleKind::kInfinite, negative,
            0, 0};
  }
  if (biasedExponent == 0 && mantissa == 0) {
    return {DoubleKind::kFinite, negative, 0, 0};
  }
  int exponent = -1074;
  if (biasedExponent != 0) {
    mantissa |= std::uint64_t{1} << 52U;
    exponent = biasedExponent - 1075;
  }
  const int zeros = std::countr_zero(mantissa);
  return {DoubleKind::kFinite, negative,
          mantissa >> static_cast<unsigned>(zeros), exponent + zeros};
}

// The magnitudes of a fraction's parts.
struct NearestPair {
  std::uint64_t numerator;
  std::uint64_t denominator;
};

constexpr std::uint64_t kUnbounded = std::numeric_limits<std::uint64_t>::max();

// The largest t with prev + t * step <= bound, given prev <= bound; no limit
// when step is zero.
constexpr std::uint64_t stepsWithin(std::uint64_t prev, std::uint64_t step,
                                    std::uint64_t bound) noexcept {
  return step == 0 ? kUnbounded : (bound - prev) / step;
}

// The continued fraction [a0; a1, a2, ...] of x = P/Q, for P at least 0 and
// Q above 0, one term at a time: Euclid's remainders s(-2) = P, s(-1) = Q,
// s(n) = s(n-2) - a(n) * s(n-1), and the convergents h(n)/k(n) = (a(n)
// h(n-1) + h(n-2)) / (a(n) k(n-1) + k(n-2)), which start from h(-2)/k(-2) =
// 0/1 and h(-1)/k(-1) = 1/0. A new walk stands at n = 0, at h(0)/k(0) =
// a0/1. They satisfy
//   h(n) Q - k(n) P = (-1)^(n+1) s(n),
// so the error of h(n)/k(n) is exactly s(n) / (k(n) Q). Every s(n) with
// n >= -1 is at most Q, and taking every term keeps h(n) <= P and k(n) <= Q,
// so the convergents' parts never pass 64 bits while P does not.
struct ConvergentWalk {
  std::uint64_t prevP = 1;  // h(n-1)
  std::uint64_t prevQ = 0;  // k(n-1)
  std::uint64_t p;          // h(n)
  std::uint64_t q = 1;      // k(n)
  Uint128 prevS;            // s(n-1)
  Uint128 s;                // s(n)

  constexpr ConvergentWalk(std::uint64_t top, Uint128 bottom) noexcept
      : p(lowWord(Uint128{top} / bottom)),
        prevS(bottom),
        s(Uint128{top} % bottom) {}

  // Whether h(n)/k(n) is x itself, so that no term follows.
  [[nodiscard]] constexpr bool exact() const noexcept { return s == 0U; }

  // a(n+1); the walk must not be exact.
  [[nodiscard]] constexpr Uint128 nextTerm() const noexcept {
    return prevS / s;
  }

  // Steps to n + 1 by the term a(n+1), which the caller has checked keeps
  // h(n+1) and k(n+1) within 64 bits.
  constexpr void take(std::uint64_t term) noexcept {
    const std::uint64_t nextP = prevP + term * p;
    const std::uint64_t nextQ = prevQ + term * q;
    const Uint128 nextS = prevS - Uint128{term} * s;
    prevP = p;
    prevQ = q;
    prevS = s;
    p = nextP;
    q = nextQ;
    s = nextS;
  }
};

// The fraction nearest x = P/Q, for P and Q above 0, among those with
// numerator at most `numeratorBound` and denominator in 1...denominatorBound;
// of two equally near, the one with the smaller denominator, and of two
// equally near whole numbers the even one. The caller ensures that P/Q is
// below numeratorBound, that P * denominatorBound fits 128 bits, and that Q
// is at most 2^115.
//
// The method. By ConvergentWalk, the error of the semiconvergent
// (h(n-1) + t h(n)) / (k(n-1) + t k(n)), 0 <= t < a(n+1), is exactly
// (s(n-1) - t s(n)) / ((k(n-1) + t k(n)) Q), on the other side of x from
// h(n)/k(n).
//
// The allowed fractions are closed under taking Stern-Brocot parents, and any
// fraction strictly between two Farey neighbours a/b < c/d has numerator at
// least a + c and denominator at least b + d. So the walk along the
// convergents, taking whole partial quotients while both bounds allow, stops
// at h(n)/k(n) and the last allowed semiconvergent t: these two are the
// allowed fractions nearest x on either side, and the answer is the nearer,
// compared through the exact errors above. Both are in lowest terms, since
// neighbours' cross products differ by one. At n = 0 both bounds allow
// t >= 1, since a0 is below the numerator bound, so 1/0 is never a candidate.
//
// Why nothing overflows. Values below 1/denominatorBound are decided before
// the walk: only 0/1 and 1/denominatorBound can be nearest. The convergents'
// parts never pass their bounds, below
// 2^64, and the step t is chosen so that t * h(n) and t * k(n) stay within
// them; a(n+1) * s(n) and t * s(n) never pass s(n-1). The sizes of s and k
// alone would allow products of errors and denominators past 128 bits, but
// the remainders and denominators are bound together by
//   k(n+1) s(n) + k(n) s(n+1) = Q,
// true at n = -2 and kept by each step (expand k(n+2) and s(n+2)). With
// t < a(n+1) the semiconvergent's denominator is below k(n+1), so
// s(n) * semiQ < Q, and (s(n-1) - t s(n)) * k(n) <= s(n-1) k(n) <= Q: both
// products compared are at most Q.
constexpr NearestPair nearestWithin(std::uint64_t top, Uint128 bottom,
                                    std::uint64_t numeratorBound,
                                    std::uint64_t denominatorBound) noexcept {
  const Uint128 scaled = multiplyWide(top, denominatorBound);
  if (scaled < bottom) {
    // 0 < x < 1/denominatorBound: the nearest is one of the neighbours 0/1
    // and 1/denominatorBound. At their midpoint 0/1 wins: its denominator is
    // smaller, or with denominatorBound 1 its numerator is the even one.
    return scaled + scaled > bottom ? NearestPair{1, denominatorBound}
                                    : NearestPair{0, 1};
  }

  ConvergentWalk walk(top, bottom);
  for (;;) {
    if (walk.exact()) return {walk.p, walk.q};  // x is h(n)/k(n) itself
    const Uint128 a = walk.nextTerm();
    const std::uint64_t denominatorSteps =
        stepsWithin(walk.prevQ, walk.q, denominatorBound);
    const std::uint64_t numeratorSteps =
        stepsWithin(walk.prevP, walk.p, numeratorBound);
    const std::uint64_t t =
        numeratorSteps < denominatorSteps ? numeratorSteps : denominatorSteps;
    if (a <= Uint128{t}) {
      walk.take(lowWord(a));
      continue;
    }
    // The walk stops between h(n)/k(n) and the semiconvergent t < a(n+1).
    const std::uint64_t semiP = walk.prevP + t * walk.p;
    const std::uint64_t semiQ = walk.prevQ + t * walk.q;
    // Both errors times k(n) * semiQ * Q.
    const Uint128 convergentError = walk.s * Uint128{semiQ};
    const Uint128 semiError =
        (walk.prevS - Uint128{t} * walk.s) * Uint128{walk.q};
    bool semi = semiError < convergentError;
    if (semiError == convergentError) {
      // Equally near: the smaller denominator, and of two integers the even.
      semi = semiQ != walk.q ? semiQ < walk.q : semiP % 2 == 0;
    }
    return semi ? NearestPair{semiP, semiQ} : NearestPair{walk.p, walk.q};
  }
}

}  // namespace fraction::detail

#endif  // FRACTION_DETAIL_NEAREST_HPP_
