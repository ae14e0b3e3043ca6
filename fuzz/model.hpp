// The fuzzer's exact model of the library: what each operation must give,
// computed in exact integers by code that shares nothing with the library:
// Euclid's gcd in place of the binary one, no fitting tricks, and the kinds
// of results with infinities taken from the processor's own double
// arithmetic. The checks in check_*.cpp hold the library to it.

#ifndef FRACTION_FUZZ_MODEL_HPP_
#define FRACTION_FUZZ_MODEL_HPP_

#include <gmpxx.h>

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "fraction/fraction.hpp"
#include "fraction_testing.hpp"
#include "gmp_testing.hpp"

namespace fraction_fuzz {

using fraction::Fraction;
using fraction::Fraction64;
using fraction_testing::kNoValue;
using fraction_testing::PartOf;

// The model's exact integer for 32-bit parts: 128 bits hold every product
// and cross sum of them, and the distances of the toDouble check. Where the
// compiler has no 128-bit integer, GMP's integers serve, as they do for
// 64-bit parts, whose products of products pass 128 bits.
#if FRACTION_HAS_INT128
__extension__ using Exact = __int128;
#else
using Exact = mpz_class;
#endif

// The exact integers of the model of F.
template <typename F>
using ExactOf = std::conditional_t<std::same_as<F, Fraction>, Exact, mpz_class>;

// v as the model's integer M.
template <typename M, std::integral I>
M exact(I v) {
  if constexpr (std::same_as<M, mpz_class>) {
    return fraction_testing::toExact(v);
  } else {
    return static_cast<M>(v);
  }
}

// Whether v is a value of the part type Int.
template <typename Int, typename M>
bool fitsPart(const M& v) {
  if constexpr (std::same_as<M, mpz_class>) {
    return fraction_testing::fitsPart<Int>(v);
  } else {
    return v >= std::numeric_limits<Int>::min() &&
           v <= std::numeric_limits<Int>::max();
  }
}

// The part that v, which fits, is.
template <typename Int, typename M>
Int toPart(const M& v) {
  if constexpr (std::same_as<M, mpz_class>) {
    return fraction_testing::fromExact<Int>(v);
  } else {
    return static_cast<Int>(v);
  }
}

// The fraction n/d of F, whose parts fit.
template <typename F, typename M>
F fractionOf(const M& n, const M& d) {
  return {toPart<PartOf<F>>(n), toPart<PartOf<F>>(d)};
}

template <typename M>
M exactAbs(const M& v) {
  return v < 0 ? M(-v) : v;
}

template <typename M>
M exactGcd(M a, M b) {
  a = exactAbs(a);
  b = exactAbs(b);
  while (b != 0) {
    M rest = a % b;
    a = b;
    b = rest;
  }
  return a;
}

// The rule of every finite arithmetic result, from the exact numerator n and
// non-zero denominator d of its formula: lowest terms with the formula's signs
// (truncating division keeps them), the pair with both signs flipped, or 0/0.
// The conversion of a Fraction64 to Fraction follows it on the stored parts.
template <typename F, typename M>
F modelRule(const M& n, const M& d) {
  using Int = PartOf<F>;
  const M g = exactGcd(n, d);
  const M top = n / g;
  const M bottom = d / g;
  if (fitsPart<Int>(top) && fitsPart<Int>(bottom)) {
    return fractionOf<F>(top, bottom);
  }
  const M negatedTop = -top;
  const M negatedBottom = -bottom;
  if (fitsPart<Int>(negatedTop) && fitsPart<Int>(negatedBottom)) {
    return fractionOf<F>(negatedTop, negatedBottom);
  }
  return {0, 0};
}

template <typename F>
F modelSimplify(F f) {
  using M = ExactOf<F>;
  if (f.denominator == 0) return f;
  const M n = exact<M>(f.numerator);
  const M d = exact<M>(f.denominator);
  const M g = exactGcd(n, d);
  return fractionOf<F>(M(n / g), M(d / g));
}

// The sign of the value: -1, 0 or 1, for a non-zero denominator.
template <typename F>
int sign(F f) {
  return ((f.numerator > 0) - (f.numerator < 0)) *
         ((f.denominator > 0) - (f.denominator < 0));
}

// A double of the same kind and sign as f: NaN for 0/0, an infinity for n/0,
// and -1, +0 or 1 for a finite value, which is all that decides the kind of
// a result with a non-finite operand.
template <typename F>
double representative(F f) {
  if (f.denominator == 0) {
    if (f.numerator == 0) return std::nan("");
    return f.numerator > 0 ? HUGE_VAL : -HUGE_VAL;
  }
  return sign(f);
}

// The result of an operation whose formula has numerator n and denominator
// d, where `special` says an operand is not finite or a divisor is zero, and
// `kind` is what double arithmetic gives on the operands' representatives.
template <typename F, typename M>
F modelResult(const M& n, const M& d, bool special, double kind) {
  if (!special || std::isfinite(kind)) return modelRule<F>(n, d);
  if (std::isnan(kind)) return {0, 0};
  const int sign = kind > 0 ? 1 : -1;
  if (n != 0 && (n > 0) == (sign > 0) && fitsPart<PartOf<F>>(n)) {
    return fractionOf<F>(n, M(0));
  }
  return {sign, 0};
}

template <typename F>
bool anyZeroDenominator(F x, F y) {
  return x.denominator == 0 || y.denominator == 0;
}

// The parts of x and y in the model's integers, for the formulas.
template <typename F>
struct ExactParts {
  using M = ExactOf<F>;
  ExactParts(F x, F y)
      : a(exact<M>(x.numerator)),
        b(exact<M>(x.denominator)),
        c(exact<M>(y.numerator)),
        d(exact<M>(y.denominator)) {}
  M a, b, c, d;  // x = a/b, y = c/d
};

template <typename F>
F modelAdd(F x, F y) {
  using M = ExactOf<F>;
  const ExactParts<F> p(x, y);
  return modelResult<F>(M(p.a * p.d + p.c * p.b), M(p.b * p.d),
                        anyZeroDenominator(x, y),
                        representative(x) + representative(y));
}

template <typename F>
F modelSubtract(F x, F y) {
  using M = ExactOf<F>;
  const ExactParts<F> p(x, y);
  return modelResult<F>(M(p.a * p.d - p.c * p.b), M(p.b * p.d),
                        anyZeroDenominator(x, y),
                        representative(x) - representative(y));
}

template <typename F>
F modelMultiply(F x, F y) {
  using M = ExactOf<F>;
  const ExactParts<F> p(x, y);
  return modelResult<F>(M(p.a * p.c), M(p.b * p.d), anyZeroDenominator(x, y),
                        representative(x) * representative(y));
}

template <typename F>
F modelDivide(F x, F y) {
  using M = ExactOf<F>;
  const ExactParts<F> p(x, y);
  return modelResult<F>(M(p.a * p.d), M(p.b * p.c),
                        anyZeroDenominator(x, y) || y.numerator == 0,
                        representative(x) / representative(y));
}

// Negation keeps the denominator and negates the numerator; where that has no
// form in the range, it negates the denominator instead; where neither has
// one, the value's only form is left: -1/1 for MIN over itself, 1/0 for MIN
// over zero.
template <typename F>
F modelNegate(F f) {
  using M = ExactOf<F>;
  using Int = PartOf<F>;
  const M n = exact<M>(f.numerator);
  const M d = exact<M>(f.denominator);
  const M negatedN = -n;
  const M negatedD = -d;
  if (fitsPart<Int>(negatedN)) return fractionOf<F>(negatedN, d);
  if (d == 0) return {1, 0};
  if (fitsPart<Int>(negatedD)) return fractionOf<F>(n, negatedD);
  return {-1, 1};
}

// Both magnitudes where both fit, else the fraction or its negation, whichever
// is not negative.
template <typename F>
F modelAbs(F f) {
  using M = ExactOf<F>;
  using Int = PartOf<F>;
  const M n = exactAbs(exact<M>(f.numerator));
  const M d = exactAbs(exact<M>(f.denominator));
  if (fitsPart<Int>(n) && fitsPart<Int>(d)) return fractionOf<F>(n, d);
  const bool negative = f.denominator == 0 ? f.numerator < 0 : sign(f) < 0;
  return negative ? modelNegate(f) : f;
}

// The rank of a fraction's kind in compare()'s order: 0/0 below -infinity,
// below every value, below +infinity.
template <typename F>
int rankOf(F f) {
  if (f.denominator != 0) return 2;
  return f.numerator > 0 ? 3 : (f.numerator < 0 ? 1 : 0);
}

template <typename F>
int modelCompare(F x, F y) {
  using M = ExactOf<F>;
  if (x.denominator != 0 && y.denominator != 0) {
    // With both denominators made positive the cross products keep the order.
    const ExactParts<F> p(x, y);
    const int xSign = x.denominator < 0 ? -1 : 1;
    const int ySign = y.denominator < 0 ? -1 : 1;
    const M left = M(p.a * xSign) * M(p.d * ySign);
    const M right = M(p.c * ySign) * M(p.b * xSign);
    return (left > right) - (left < right);
  }
  return (rankOf(x) > rankOf(y)) - (rankOf(x) < rankOf(y));
}

// The order of f and the integer v: n/d against v by n*s against v*d*s, s the
// sign of d, so that the products keep the order; infinities and 0/0 as
// compare() ranks them.
template <typename F>
int modelCompare(F f, std::int64_t v) {
  using M = ExactOf<F>;
  if (f.denominator == 0) return f.numerator > 0 ? 1 : -1;
  const int s = f.denominator < 0 ? -1 : 1;
  const M left = M(exact<M>(f.numerator) * s);
  const M right = M(M(exact<M>(v) * exact<M>(f.denominator)) * s);
  return (left > right) - (left < right);
}

// v/1 where v fits, the flipped pair for -MIN, else no value.
template <typename F>
F modelFromInteger(std::int64_t v) {
  using M = ExactOf<F>;
  using Int = PartOf<F>;
  const M value = exact<M>(v);
  if (fitsPart<Int>(value)) return fractionOf<F>(value, M(1));
  if (value == M(-exact<M>(std::numeric_limits<Int>::min()))) {
    return {std::numeric_limits<Int>::min(), -1};
  }
  return {0, 0};
}

template <typename F>
bool modelWhole(F f) {
  using M = ExactOf<F>;
  return f.denominator != 0 &&
         M(exact<M>(f.numerator) % exact<M>(f.denominator)) == 0;
}

// A finite double as m * 2^e with an integer m of at most 53 bits.
template <typename M>
struct Binary {
  M m;
  int e;
};

template <typename M>
Binary<M> binary(double x) {
  int exponent = 0;
  const double fraction = std::frexp(x, &exponent);
  return {M(std::ldexp(fraction, 53)), exponent - 53};
}

template <typename M>
M powerOfTwo(int k) {
  return M(M(1) << static_cast<unsigned>(k));
}

// Whether n/d is no farther from x than from y, compared exactly. Both
// distances are |n - v*d| / |d|, so only the numerators are compared, scaled
// by 2^-e to integers: for parts of 32 bits and doubles near their quotient,
// e lies in [-86, 0] and every term stays below 2^120; 64-bit parts take e
// up to 11 and their terms need GMP.
template <typename M>
bool noFarther(const M& n, const M& d, double x, double y) {
  const Binary<M> bx = binary<M>(x);
  const Binary<M> by = binary<M>(y);
  // 0 too, since the exponents of doubles near quotients of 64-bit parts
  // reach above 0.
  const int low = std::min({bx.e, by.e, 0});
  const M scaled = M(n * powerOfTwo<M>(-low));
  const M toX = exactAbs(M(scaled - M(bx.m * d) * powerOfTwo<M>(bx.e - low)));
  const M toY = exactAbs(M(scaled - M(by.m * d) * powerOfTwo<M>(by.e - low)));
  return toX <= toY;
}

// Whether the last bit of the normal double x's significand is 0.
inline bool hasEvenSignificand(double x) {
  int exponent = 0;
  return std::fmod(std::ldexp(std::frexp(x, &exponent), 53), 2.0) == 0.0;
}

// toDouble gives the double nearest the exact value: neither neighbour is
// nearer, and of two as near, the one with the even significand. A midpoint
// needs 54 significant bits, so quotients of 32-bit parts never lie on one,
// but quotients of 64-bit parts can: (2^53 + 1)/1.
template <typename F>
bool modelToDouble(F f, double x) {
  using M = ExactOf<F>;
  if (f.denominator == 0) {
    if (f.numerator == 0) return std::isnan(x);
    return x == (f.numerator > 0 ? HUGE_VAL : -HUGE_VAL);
  }
  if (f.numerator == 0) return x == 0.0 && !std::signbit(x);
  if (!std::isfinite(x) || x == 0.0) return false;
  const M n = exact<M>(f.numerator);
  const M d = exact<M>(f.denominator);
  const auto nearest = [&](double neighbour) {
    return noFarther(n, d, x, neighbour) &&
           (!noFarther(n, d, neighbour, x) || hasEvenSignificand(x));
  };
  return nearest(std::nextafter(x, HUGE_VAL)) &&
         nearest(std::nextafter(x, -HUGE_VAL));
}

// The value's own form, which equal fractions share: lowest terms with a
// positive denominator where that fits (else flipped), 1/0, -1/0 or 0/0.
template <typename F>
F canonical(F f) {
  using M = ExactOf<F>;
  if (f.denominator == 0) {
    return {(f.numerator > 0) - (f.numerator < 0), 0};
  }
  const int s = f.denominator < 0 ? -1 : 1;
  const M n = M(exact<M>(f.numerator) * s);
  const M d = M(exact<M>(f.denominator) * s);
  const M g = exactGcd(n, d);
  return modelRule<F>(M(n / g), M(d / g));
}

// A Fraction64 as Fraction: its parts when they fit, else the rule on them;
// n/0 keeps its kind, as n/0 when n fits and else as 1/0 or -1/0.
inline Fraction modelNarrowing(Fraction64 f) {
  const mpz_class n = fraction_testing::toExact(f.numerator);
  const mpz_class d = fraction_testing::toExact(f.denominator);
  if (f.denominator == 0) {
    if (f.numerator == 0) return {0, 0};
    if (fitsPart<std::int32_t>(n)) return fractionOf<Fraction>(n, d);
    return {f.numerator > 0 ? 1 : -1, 0};
  }
  if (fitsPart<std::int32_t>(n) && fitsPart<std::int32_t>(d)) {
    return fractionOf<Fraction>(n, d);
  }
  return modelRule<Fraction>(n, d);
}

// The text form: the stored parts, as written.
template <typename F>
std::string modelText(F f) {
  return std::to_string(f.numerator) + " / " + std::to_string(f.denominator);
}

// ---------------------------------------------------------------------------
// The rest of a number type, for 32-bit parts
// ---------------------------------------------------------------------------

// The nearest integer to a/b, for b > 0, ties to even.
inline Exact modelNearestEven(const Exact& a, const Exact& b) {
  Exact q = a / b;
  Exact r = a % b;
  if (r < 0) {
    q -= 1;
    r += b;
  }
  if (2 * r > b || (2 * r == b && q % 2 != 0)) q += 1;
  return q;
}

// The exact value n/d in lowest terms with a positive denominator (else
// flipped, else 0/0).
inline Fraction modelValue(const Exact& n, const Exact& d) {
  if (d < 0) return modelRule<Fraction>(Exact(-n), Exact(-d));
  return modelRule<Fraction>(n, d);
}

// 2^31 and 2^32, the magnitude of MIN and the first past every part's.
inline Exact twoTo31() { return powerOfTwo<Exact>(31); }
inline Exact twoTo32() { return powerOfTwo<Exact>(32); }

// |m|^k, or 2^32 once it passes 2^31, where no part can hold it.
inline Exact modelPower(const Exact& base, unsigned k) {
  const Exact m = exactAbs(base);
  if (m <= 1) return k == 0 ? Exact(1) : m;
  Exact result = 1;
  for (unsigned i = 0; i < k; ++i) {
    result *= m;
    if (result > twoTo31()) return twoTo32();
  }
  return result;
}

inline Fraction modelPow(Fraction f, int k) {
  if (k == 0) return {1, 1};
  if (f.isNaN()) return kNoValue;
  const auto e = static_cast<unsigned>(k < 0 ? -k : k);
  const bool odd = e % 2 != 0;
  const auto infinity = [](const Exact& top, bool negative) {
    const Exact n = negative ? Exact(-top) : top;
    const int sign = negative ? -1 : 1;
    if (top != 0 && fitsPart<std::int32_t>(n)) {
      return fractionOf<Fraction>(n, Exact(0));
    }
    return Fraction(sign, 0);
  };
  const auto n = exact<Exact>(f.numerator);
  const auto d = exact<Exact>(f.denominator);
  if (f.denominator == 0) {
    const bool negative = f.numerator < 0 && odd;
    if (k < 0) return {0, negative ? -1 : 1};
    return infinity(modelPower(n, e), negative);
  }
  if (f.numerator == 0 && k < 0) {
    // +infinity: the formula's numerator d^-k counts only if positive.
    if (f.denominator < 0 && odd) return {1, 0};
    return infinity(modelPower(d, e), false);
  }
  const Exact g = exactGcd(n, d);
  Exact top = modelPower(Exact(n / g), e);
  Exact bottom = modelPower(Exact(d / g), e);
  if (f.numerator < 0 && odd) top = -top;
  if (f.denominator < 0 && odd) bottom = -bottom;
  if (k < 0) std::swap(top, bottom);
  if (exactAbs(top) > twoTo31() || exactAbs(bottom) > twoTo31()) {
    return kNoValue;
  }
  return modelRule<Fraction>(top, bottom);
}

inline Fraction modelRoundDigits(Fraction f, int digits) {
  if (f.denominator == 0) return f;
  Exact step = 1;
  for (int i = 0; i < std::abs(digits); ++i) step *= 10;
  const int s = f.denominator < 0 ? -1 : 1;
  const Exact n = exact<Exact>(f.numerator) * s;
  const Exact d = exact<Exact>(f.denominator) * s;
  if (digits >= 0) {
    return modelValue(modelNearestEven(Exact(n * step), d), step);
  }
  return modelValue(Exact(modelNearestEven(n, Exact(d * step)) * step), 1);
}

// How a remainder's quotient is rounded: toward zero for %, down for mod.
enum class Quotient { kTruncated, kFloored };

inline Fraction modelRemainder(Fraction a, Fraction b, Quotient quotient) {
  const bool floored = quotient == Quotient::kFloored;
  // A zero divisor, 0/0 among them, or a dividend n/0 or 0/0.
  if (a.denominator == 0 || b.numerator == 0) return kNoValue;
  if (b.denominator == 0) return floored ? kNoValue : canonical(a);
  // Over the common denominator d1 * d2: a is n1 d2, b is n2 d1.
  const ExactParts<Fraction> p(a, b);
  const Exact left = p.a * p.d;
  const Exact right = p.c * p.b;
  Exact rest = left - left / right * right;
  const Exact bottom = p.b * p.d;
  const bool restNegative = (rest < 0) != (bottom < 0);
  if (floored && rest != 0 && restNegative != (sign(b) < 0)) rest += right;
  return modelValue(rest, bottom);
}

// The nearest fraction with denominator at most `bound` and numerator at
// most 2^31 in magnitude, by trying every denominator.
inline Fraction modelApproximate(Fraction f, int bound) {
  const int s = f.denominator < 0 ? -1 : 1;
  const Exact n = exactAbs(exact<Exact>(f.numerator));
  const Exact d = exactAbs(exact<Exact>(f.denominator));
  Exact bestP = 0;
  Exact bestQ = 1;
  Exact bestError = n;  // |n/d - p/q| * d * q
  for (int q = 1; q <= bound; ++q) {
    const Exact below = n * q / d;
    for (const Exact& p : {below, Exact(below + 1)}) {
      if (p > twoTo31()) continue;
      const Exact error = exactAbs(Exact(n * q - p * d));
      // error / (d q) against bestError / (d bestQ).
      const Exact candidate = error * bestQ;
      const Exact best = bestError * q;
      if (candidate < best ||
          (candidate == best && q == 1 && bestQ == 1 && p % 2 == 0)) {
        bestP = p;
        bestQ = q;
        bestError = error;
      }
    }
  }
  const bool negative = (f.numerator < 0) != (s < 0);
  return modelValue(negative ? Exact(-bestP) : bestP, bestQ);
}

// floor(a / b) from the cross products, or 0/0 for a zero divisor and an
// operand n/0 or 0/0.
inline Fraction modelFloorDiv(Fraction a, Fraction b) {
  if (a.denominator == 0 || b.denominator == 0 || b.numerator == 0) {
    return kNoValue;
  }
  Exact n = exact<Exact>(a.numerator) * b.denominator;
  Exact d = exact<Exact>(a.denominator) * b.numerator;
  if (d < 0) {
    n = -n;
    d = -d;
  }
  Exact q = n / d;
  if (n % d != 0 && n < 0) q -= 1;
  return modelValue(q, 1);
}

// The lowest terms of a finite f with a positive denominator, as magnitudes.
inline std::pair<Exact, Exact> modelLowestMagnitudes(Fraction f) {
  const Exact n = exactAbs(exact<Exact>(f.numerator));
  const Exact d = exactAbs(exact<Exact>(f.denominator));
  const Exact g = exactGcd(n, d);
  return {n / g, d / g};
}

enum class Divisor { kGreatest, kLeastMultiple };

// gcd of the numerators over lcm of the denominators, or the reverse, of
// the operands' lowest terms.
inline Fraction modelGcdOrLcm(Fraction a, Fraction b, Divisor which) {
  if (a.denominator == 0 || b.denominator == 0) return kNoValue;
  const auto [p, q] = modelLowestMagnitudes(a);
  const auto [r, s] = modelLowestMagnitudes(b);
  const auto lcm = [](const Exact& x, const Exact& y) {
    return x == 0 || y == 0 ? Exact(0) : Exact(x / exactGcd(x, y) * y);
  };
  if (which == Divisor::kGreatest) return modelValue(exactGcd(p, r), lcm(q, s));
  return modelValue(lcm(p, r), exactGcd(q, s));
}

// The terms and the convergents of a finite f, by Euclid with floored
// quotients on its parts as stored.
struct ModelExpansion {
  std::vector<Fraction> terms;
  std::vector<Fraction> convergents;
};

inline ModelExpansion modelExpansion(Fraction f) {
  ModelExpansion expansion;
  if (f.denominator == 0) return expansion;
  auto n = exact<Exact>(f.numerator);
  auto d = exact<Exact>(f.denominator);
  if (d < 0) {
    n = -n;
    d = -d;
  }
  Exact h = 1;
  Exact k = 0;
  Exact prevH = 0;
  Exact prevK = 1;
  while (d != 0) {
    Exact a = n / d;
    if (n % d != 0 && n < 0) a -= 1;
    const Exact rest = n - a * d;
    const Exact nextH = a * h + prevH;
    const Exact nextK = a * k + prevK;
    prevH = h;
    prevK = k;
    h = nextH;
    k = nextK;
    expansion.terms.push_back(modelValue(a, 1));
    expansion.convergents.push_back(modelValue(h, k));
    n = d;
    d = rest;
  }
  return expansion;
}

// The simplest fraction in [ln/ld, hn/hd], for 0 < ln/ld <= hn/hd with
// positive denominators, as numerator and denominator: the terms t that both
// ends share, each followed by the reciprocals of their fractional parts,
// until an interval holds a whole number, then composed back.
template <typename M>
std::pair<M, M> modelSimplestPositive(M ln, M ld, M hn, M hd) {
  std::vector<M> terms;
  M p = 0;
  for (;;) {
    const M t = ln / ld;
    if (ln % ld == 0 || (t + 1) * hd <= hn) {
      p = ln % ld == 0 ? t : M(t + 1);
      break;
    }
    terms.push_back(t);
    const M nextLn = hd;
    const M nextLd = hn - t * hd;
    hn = ld;
    hd = ln - t * ld;
    ln = nextLn;
    ld = nextLd;
  }
  M q = 1;
  std::reverse(terms.begin(), terms.end());
  for (const M& t : terms) {
    const M next = t * p + q;
    q = p;
    p = next;
  }
  return {p, q};
}

// The simplest fraction between the exact values ln/ld and hn/hd, with
// positive denominators, ln/ld <= hn/hd.
template <typename M>
Fraction modelSimplest(const M& ln, const M& ld, const M& hn, const M& hd) {
  if (ln <= 0 && hn >= 0) return {0, 1};
  if (hn < 0) {
    const auto [p, q] = modelSimplestPositive(M(-hn), hd, M(-ln), ld);
    return modelRule<Fraction>(M(-p), q);
  }
  const auto [p, q] = modelSimplestPositive(ln, ld, hn, hd);
  return modelRule<Fraction>(p, q);
}

// simplestBetween of two finite fractions.
inline Fraction modelSimplestBetween(Fraction a, Fraction b) {
  const auto valueOf = [](Fraction f) {
    const int s = f.denominator < 0 ? -1 : 1;
    return std::pair<Exact, Exact>{exact<Exact>(f.numerator) * s,
                                   exact<Exact>(f.denominator) * s};
  };
  auto [an, ad] = valueOf(a);
  auto [bn, bd] = valueOf(b);
  if (an * bd > bn * ad) {
    std::swap(an, bn);
    std::swap(ad, bd);
  }
  return modelSimplest(an, ad, bn, bd);
}

// simplestWithin of a finite x and a finite tolerance t >= 0: the ends
// x -+ t over the common denominator, which need not fit.
inline Fraction modelSimplestWithin(Fraction x, Fraction t) {
  const int s = x.denominator < 0 ? -1 : 1;
  const int u = t.denominator < 0 ? -1 : 1;
  const Exact xn = exact<Exact>(x.numerator) * s;
  const Exact xd = exact<Exact>(x.denominator) * s;
  const Exact tn = exact<Exact>(t.numerator) * u;
  const Exact td = exact<Exact>(t.denominator) * u;
  const Exact d = xd * td;
  return modelSimplest(Exact(xn * td - tn * xd), d, Exact(xn * td + tn * xd),
                       d);
}

// simplestWithin of two doubles: the exact ends x -+ t over 2^-low, which
// pass two thousand bits, in GMP's integers; where x or t is no finite
// value, the kinds of x - t and x + t in double arithmetic.
inline Fraction modelSimplestWithinDouble(double x, double t) {
  if (std::isnan(x) || std::isnan(t) || t < 0) return kNoValue;
  if (std::isinf(x) || std::isinf(t)) {
    const double low = x - t;
    const double high = x + t;
    if (std::isnan(low) || std::isnan(high)) return kNoValue;
    if (low <= 0 && high >= 0) return {0, 1};
    return {low > 0 ? 1 : -1, 0};
  }
  const auto bx = binary<mpz_class>(x);
  const auto bt = binary<mpz_class>(t);
  const int low = std::min({bx.e, bt.e, 0});
  const mpz_class xs = bx.m * powerOfTwo<mpz_class>(bx.e - low);
  const mpz_class ts = bt.m * powerOfTwo<mpz_class>(bt.e - low);
  const auto d = powerOfTwo<mpz_class>(-low);
  return modelSimplest(mpz_class(xs - ts), d, mpz_class(xs + ts), d);
}

// The exact value of a double, or no value where it has no 32-bit form.
inline std::optional<Fraction> modelFromDouble(double x) {
  if (std::isnan(x)) return kNoValue;
  if (std::isinf(x)) return Fraction(x > 0 ? 1 : -1, 0);
  if (x == 0) return Fraction(0, 1);
  const Binary<Exact> b = binary<Exact>(x);
  // m has 53 bits: from 2^0 on the value passes 2^31, and past 2^-100 the
  // denominator does.
  if (b.e >= 0 || b.e < -100) return std::nullopt;
  const Fraction value = modelValue(b.m, powerOfTwo<Exact>(-b.e));
  if (value.isNaN()) return std::nullopt;
  return value;
}

inline int modelCompareDouble(Fraction f, double x) {
  const int doubleRank =
      std::isnan(x) ? 0 : (std::isinf(x) ? (x > 0 ? 3 : 1) : 2);
  if (rankOf(f) != 2 || doubleRank != 2) {
    return (rankOf(f) > doubleRank) - (rankOf(f) < doubleRank);
  }
  const int fractionSign = sign(f);
  if (x == 0) return fractionSign;
  const Binary<Exact> b = binary<Exact>(x);
  // |x| >= 2^52 passes every fraction, |x| < 2^-43 is below every non-zero
  // one; between them the scaled terms stay below 2^127.
  if (b.e >= 0) return x > 0 ? -1 : 1;
  if (b.e < -95) return fractionSign != 0 ? fractionSign : (x > 0 ? -1 : 1);
  const int s = f.denominator < 0 ? -1 : 1;
  const Exact left = exact<Exact>(f.numerator) * s * powerOfTwo<Exact>(-b.e);
  const Exact right = b.m * s * exact<Exact>(f.denominator);
  return (left > right) - (left < right);
}

}  // namespace fraction_fuzz

#endif  // FRACTION_FUZZ_MODEL_HPP_
