// libFuzzer harness. Reads three fractions of each width from the input
// bytes (the first 24 bytes as three Fraction, the first 48 as three
// Fraction64), runs every operation and operator on them, and checks each
// result against an exact model that shares no code with the library:
// Euclid's gcd in place of the binary one, no fitting tricks, and the kinds
// of results with infinities taken from the processor's own double
// arithmetic. The model computes in 128-bit integers for 32-bit parts and in
// GMP's integers for 64-bit ones, whose products of products pass 128 bits.
// It also compares the fractions with 64-bit integers made from the same
// bytes, converts them to the other width and back, and checks that compare()
// is reflexive, antisymmetric and transitive, that == values hash equal
// across the widths, that parse() reads back the text that << writes, and
// that parse() takes the input bytes themselves as text without fault,
// reading back the text of whatever it accepts. fuzz/replay.cpp runs the same
// checks without libFuzzer.

#include <gmpxx.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "fraction/fraction.hpp"

namespace {

using fraction::Fraction;
using fraction::Fraction64;

__extension__ using Wide = __int128;

// The exact integers of the model of F: 128 bits hold every product and cross
// sum of 32-bit parts, and the distances of the toDouble check; 64-bit parts
// need more, and GMP's integers have no bound.
template <typename F>
using ModelInt = std::conditional_t<std::same_as<F, Fraction>, Wide, mpz_class>;

template <typename F>
using PartOf = decltype(F::numerator);

template <typename M>
M wideAbs(const M& v) {
  return v < 0 ? M(-v) : v;
}

template <typename M>
M wideGcd(M a, M b) {
  a = wideAbs(a);
  b = wideAbs(b);
  while (b != 0) {
    M rest = a % b;
    a = b;
    b = rest;
  }
  return a;
}

template <typename Int, typename M>
bool fits(const M& v) {
  return v >= std::numeric_limits<Int>::min() &&
         v <= std::numeric_limits<Int>::max();
}

// The part that v, which fits, is.
template <typename Int>
Int toPart(Wide v) {
  return static_cast<Int>(v);
}
template <typename Int>
Int toPart(const mpz_class& v) {
  return static_cast<Int>(v.get_si());
}

template <typename F, typename M>
F narrow(const M& n, const M& d) {
  return {toPart<PartOf<F>>(n), toPart<PartOf<F>>(d)};
}

template <typename F>
bool same(F a, F b) {
  return a.numerator == b.numerator && a.denominator == b.denominator;
}

// The rule of every finite arithmetic result, from the exact numerator n and
// non-zero denominator d of its formula: lowest terms with the formula's signs
// (truncating division keeps them), the pair with both signs flipped, or 0/0.
// The conversion of a Fraction64 to Fraction follows it on the stored parts.
template <typename F, typename M>
F modelRule(const M& n, const M& d) {
  using Int = PartOf<F>;
  const M g = wideGcd(n, d);
  const M top = n / g;
  const M bottom = d / g;
  if (fits<Int>(top) && fits<Int>(bottom)) return narrow<F>(top, bottom);
  if (fits<Int>(M(-top)) && fits<Int>(M(-bottom))) {
    return narrow<F>(M(-top), M(-bottom));
  }
  return {0, 0};
}

template <typename F>
F modelSimplify(F f) {
  using M = ModelInt<F>;
  if (f.denominator == 0) return f;
  const M g = wideGcd(M(f.numerator), M(f.denominator));
  return narrow<F>(M(f.numerator / g), M(f.denominator / g));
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
  if (n != 0 && (n > 0) == (sign > 0) && fits<PartOf<F>>(n)) {
    return narrow<F>(n, M(0));
  }
  return {sign, 0};
}

template <typename F>
bool anyZeroDenominator(F x, F y) {
  return x.denominator == 0 || y.denominator == 0;
}

template <typename F>
F modelAdd(F x, F y) {
  using M = ModelInt<F>;
  return modelResult<F>(
      M(M(x.numerator) * y.denominator + M(y.numerator) * x.denominator),
      M(M(x.denominator) * y.denominator), anyZeroDenominator(x, y),
      representative(x) + representative(y));
}

template <typename F>
F modelSubtract(F x, F y) {
  using M = ModelInt<F>;
  return modelResult<F>(
      M(M(x.numerator) * y.denominator - M(y.numerator) * x.denominator),
      M(M(x.denominator) * y.denominator), anyZeroDenominator(x, y),
      representative(x) - representative(y));
}

template <typename F>
F modelMultiply(F x, F y) {
  using M = ModelInt<F>;
  return modelResult<F>(
      M(M(x.numerator) * y.numerator), M(M(x.denominator) * y.denominator),
      anyZeroDenominator(x, y), representative(x) * representative(y));
}

template <typename F>
F modelDivide(F x, F y) {
  using M = ModelInt<F>;
  return modelResult<F>(M(M(x.numerator) * y.denominator),
                        M(M(x.denominator) * y.numerator),
                        anyZeroDenominator(x, y) || y.numerator == 0,
                        representative(x) / representative(y));
}

// Negation keeps the denominator and negates the numerator; where that has no
// form in the range, it negates the denominator instead; where neither has
// one, the value's only form is left: -1/1 for MIN over itself, 1/0 for MIN
// over zero.
template <typename F>
F modelNegate(F f) {
  using M = ModelInt<F>;
  using Int = PartOf<F>;
  const M n = f.numerator;
  const M d = f.denominator;
  if (fits<Int>(M(-n))) return narrow<F>(M(-n), d);
  if (d == 0) return {1, 0};
  if (fits<Int>(M(-d))) return narrow<F>(n, M(-d));
  return {-1, 1};
}

// Both magnitudes where both fit, else the fraction or its negation, whichever
// is not negative.
template <typename F>
F modelAbs(F f) {
  using M = ModelInt<F>;
  using Int = PartOf<F>;
  const M n = wideAbs(M(f.numerator));
  const M d = wideAbs(M(f.denominator));
  if (fits<Int>(n) && fits<Int>(d)) return narrow<F>(n, d);
  const bool negative = f.denominator == 0 ? f.numerator < 0 : sign(f) < 0;
  return negative ? modelNegate(f) : f;
}

template <typename F>
int modelCompare(F x, F y) {
  using M = ModelInt<F>;
  if (x.denominator != 0 && y.denominator != 0) {
    // With both denominators made positive the cross products keep the order.
    const int xSign = x.denominator < 0 ? -1 : 1;
    const int ySign = y.denominator < 0 ? -1 : 1;
    const M left = M(M(x.numerator) * xSign) * M(M(y.denominator) * ySign);
    const M right = M(M(y.numerator) * ySign) * M(M(x.denominator) * xSign);
    return (left > right) - (left < right);
  }
  const auto rank = [](F f) {
    if (f.denominator != 0) return 2;
    return f.numerator > 0 ? 3 : (f.numerator < 0 ? 1 : 0);
  };
  return (rank(x) > rank(y)) - (rank(x) < rank(y));
}

// The order of f and the integer v: n/d against v by n*s against v*d*s, s the
// sign of d, so that the products keep the order; infinities and 0/0 as
// compare() ranks them.
template <typename F>
int modelCompare(F f, std::int64_t v) {
  using M = ModelInt<F>;
  if (f.denominator == 0) return f.numerator > 0 ? 1 : -1;
  const int s = f.denominator < 0 ? -1 : 1;
  const M left = M(M(f.numerator) * s);
  const M right = M(M(M(v) * f.denominator) * s);
  return (left > right) - (left < right);
}

// v/1 where v fits, the flipped pair for -MIN, else no value.
template <typename F>
F modelFromInteger(std::int64_t v) {
  using M = ModelInt<F>;
  using Int = PartOf<F>;
  if (fits<Int>(M(v))) return narrow<F>(M(v), M(1));
  if (M(v) == M(-M(std::numeric_limits<Int>::min()))) {
    return {std::numeric_limits<Int>::min(), -1};
  }
  return {0, 0};
}

template <typename F>
bool modelWhole(F f) {
  using M = ModelInt<F>;
  return f.denominator != 0 && M(M(f.numerator) % f.denominator) == 0;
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
  const M toX = wideAbs(M(scaled - M(bx.m * d) * powerOfTwo<M>(bx.e - low)));
  const M toY = wideAbs(M(scaled - M(by.m * d) * powerOfTwo<M>(by.e - low)));
  return toX <= toY;
}

// Whether the last bit of the normal double x's significand is 0.
bool hasEvenSignificand(double x) {
  int exponent = 0;
  return std::fmod(std::ldexp(std::frexp(x, &exponent), 53), 2.0) == 0.0;
}

// toDouble gives the double nearest the exact value: neither neighbour is
// nearer, and of two as near, the one with the even significand. A midpoint
// needs 54 significant bits, so quotients of 32-bit parts never lie on one,
// but quotients of 64-bit parts can: (2^53 + 1)/1.
template <typename F>
bool modelToDouble(F f, double x) {
  using M = ModelInt<F>;
  if (f.denominator == 0) {
    if (f.numerator == 0) return std::isnan(x);
    return x == (f.numerator > 0 ? HUGE_VAL : -HUGE_VAL);
  }
  if (f.numerator == 0) return x == 0.0 && !std::signbit(x);
  if (!std::isfinite(x) || x == 0.0) return false;
  const M n = f.numerator;
  const M d = f.denominator;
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
  using M = ModelInt<F>;
  if (f.denominator == 0) {
    return {(f.numerator > 0) - (f.numerator < 0), 0};
  }
  const M g = wideGcd(M(f.numerator), M(f.denominator));
  const int s = f.denominator < 0 ? -1 : 1;
  return modelRule<F>(M(M(M(f.numerator) * s) / g),
                      M(M(M(f.denominator) * s) / g));
}

// A Fraction64 as Fraction: its parts when they fit, else the rule on them;
// n/0 keeps its kind, as n/0 when n fits and else as 1/0 or -1/0.
Fraction modelNarrowing(Fraction64 f) {
  const mpz_class n = f.numerator;
  const mpz_class d = f.denominator;
  if (f.denominator == 0) {
    if (f.numerator == 0) return {0, 0};
    if (fits<std::int32_t>(n)) return narrow<Fraction>(n, d);
    return {f.numerator > 0 ? 1 : -1, 0};
  }
  if (fits<std::int32_t>(n) && fits<std::int32_t>(d)) {
    return narrow<Fraction>(n, d);
  }
  return modelRule<Fraction>(n, d);
}

template <typename F>
std::string modelText(F f) {
  return std::to_string(f.numerator) + " / " + std::to_string(f.denominator);
}

template <typename F>
void expect(bool ok, const char* what, F a, F b = {}) {
  if (ok) return;
  std::fprintf(stderr, "%s failed for %s and %s\n", what, modelText(a).c_str(),
               modelText(b).c_str());
  std::abort();
}

// Where print() writes during fuzzing. Global, since libFuzzer's entry points
// take no state of their own.
std::stringbuf
    printed;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

// The conversions between the widths: a Fraction widens keeping its parts
// and comes back unchanged; a Fraction64 narrows as modelNarrowing() says.
// Either way a result == to the original hashes alike.
void checkWidths(Fraction x) {
  const Fraction64 wide = x;
  expect(same(wide, {x.numerator, x.denominator}), "widening", x);
  expect(same(Fraction(wide), x), "narrowing of a widened fraction", x);
  expect(std::hash<Fraction>{}(x) == std::hash<Fraction64>{}(wide),
         "hash across the widths", x);
}
void checkWidths(Fraction64 x) {
  const Fraction narrowed(x);
  expect(same(narrowed, modelNarrowing(x)), "narrowing", x,
         Fraction64(narrowed));
  expect(narrowed.isNaN() || Fraction64(narrowed) == x,
         "the value kept by narrowing, widened back", x, Fraction64(narrowed));
  expect(Fraction64(narrowed) != x ||
             std::hash<Fraction>{}(narrowed) == std::hash<Fraction64>{}(x),
         "hash across the widths", x, Fraction64(narrowed));
}

template <typename F>
void checkOne(F x) {
  const std::hash<F> hash;
  F s = x;
  s.simplify();
  expect(same(s, modelSimplify(x)), "simplify", x);
  expect(x.isWhole() == modelWhole(x), "isWhole", x);
  expect(x.compare(x) == 0 && x == x, "reflexivity", x);
  expect(same(-x, modelNegate(x)), "unary -", x);
  expect(same(+x, x), "unary +", x);
  expect(same(abs(x), modelAbs(x)), "abs", x);
  expect(modelToDouble(x, x.toDouble()), "toDouble", x);
  expect(hash(x) == hash(canonical(x)), "hash of the value's own form", x,
         canonical(x));
  expect(same(x.normalized(), canonical(x)), "normalized", x, canonical(x));
  const double kind = representative(x);
  expect(x.isFinite() == std::isfinite(kind) &&
             x.isInfinite() == std::isinf(kind) &&
             x.isNaN() == std::isnan(kind),
         "isFinite, isInfinite and isNaN", x);
  expect(x.sign() == (kind > 0) - (kind < 0), "sign", x);
  checkWidths(x);

  const F whole(x.numerator);
  expect(same(whole, {x.numerator, 1}), "construction from a part", x);
  expect((x == x.numerator) == (modelCompare(x, whole) == 0), "== n", x);
  expect(same(x + 1, modelAdd(x, {1, 1})), "+ 1", x);

  std::ostringstream text;
  text << x;
  expect(text.str() == modelText(x), "operator<<", x);
  printed.str("");
  x.print();
  expect(printed.str() == modelText(x) + "\n", "print", x);

  const std::optional<F> back = F::parse(text.str());
  expect(back.has_value() && same(*back, x), "parse of << text", x);
}

// Whatever text parse() accepts, it must accept again as written by <<, with
// the same parts: the text form is read as stored, not reduced.
template <typename F>
void checkText(const std::string& text) {
  const std::optional<F> read = F::parse(text);
  if (!read) return;
  const std::optional<F> again = F::parse(modelText(*read));
  expect(again.has_value() && same(*again, *read), "parse of its own text",
         *read);
}

template <typename F>
void checkPair(F x, F y) {
  const F sum = modelAdd(x, y);
  expect(same(x.add(y), sum), "add", x, y);
  expect(same(x + y, sum), "operator+", x, y);
  F z = x;
  z += y;
  expect(same(z, sum), "operator+=", x, y);

  const F difference = modelSubtract(x, y);
  expect(same(x.subtract(y), difference), "subtract", x, y);
  expect(same(x - y, difference), "operator-", x, y);
  z = x;
  z -= y;
  expect(same(z, difference), "operator-=", x, y);

  const F product = modelMultiply(x, y);
  expect(same(x.multiply(y), product), "multiply", x, y);
  expect(same(x * y, product), "operator*", x, y);
  z = x;
  z *= y;
  expect(same(z, product), "operator*=", x, y);

  const F quotient = modelDivide(x, y);
  expect(same(x.divide(y), quotient), "divide", x, y);
  expect(same(x / y, quotient), "operator/", x, y);
  z = x;
  z /= y;
  expect(same(z, quotient), "operator/=", x, y);

  const int order = x.compare(y);
  expect(order == modelCompare(x, y), "compare", x, y);
  expect(y.compare(x) == -order, "antisymmetry", x, y);
  expect((x == y) == (order == 0), "operator==", x, y);
  expect((x != y) == (order != 0), "operator!=", x, y);
  expect((x < y) == (order < 0), "operator<", x, y);
  expect((x <= y) == (order <= 0), "operator<=", x, y);
  expect((x > y) == (order > 0), "operator>", x, y);
  expect((x >= y) == (order >= 0), "operator>=", x, y);
  expect((x <=> y) == (order <=> 0), "operator<=>", x, y);
  const std::hash<F> hash;
  expect(order != 0 || hash(x) == hash(y), "hash of == values", x, y);
}

// Every check on three fractions of one width and the integers made from the
// same bytes.
template <typename F>
void checkThree(const std::array<F, 3>& f,
                const std::array<std::int64_t, 3>& integers) {
  for (const F x : f) checkOne(x);
  for (const std::int64_t v : integers) {
    expect(same(F::fromInteger(v), modelFromInteger<F>(v)), "fromInteger",
           F::fromInteger(v), modelFromInteger<F>(v));
    for (const F x : f) {
      const int order = modelCompare(x, v);
      expect(x.compare(v) == order && (x == v) == (order == 0) &&
                 (x < v) == (order < 0) && (v < x) == (order > 0),
             "compare with an integer", x);
    }
  }
  for (const F x : f) {
    for (const F y : f) checkPair(x, y);
  }
  for (const F x : f) {
    for (const F y : f) {
      for (const F z : f) {
        expect(!(x <= y && y <= z) || x <= z, "transitivity", x, z);
      }
    }
  }
}

// The rest of a number type, each function against a model in the style of
// those above, for 32-bit parts: the roundings, round to digits, pow, the
// remainders, the reciprocal, the exact conversions and approximate() of a
// fraction. `small` picks digits, exponents and bounds in ranges the 128-bit
// model can hold exactly.

const Fraction kNoValue(0, 0);

// The nearest integer to a/b, for b > 0, ties to even.
Wide modelNearestEven(Wide a, Wide b) {
  Wide q = a / b;
  Wide r = a % b;
  if (r < 0) {
    q -= 1;
    r += b;
  }
  if (2 * r > b || (2 * r == b && q % 2 != 0)) q += 1;
  return q;
}

// The exact value n/d in lowest terms with a positive denominator (else
// flipped, else 0/0).
Fraction modelValue(Wide n, Wide d) {
  return d < 0 ? modelRule<Fraction>(-n, -d) : modelRule<Fraction>(n, d);
}

// |m|^k, or 2^32 once it passes 2^31, where no part can hold it.
Wide modelPower(Wide m, unsigned k) {
  m = wideAbs(m);
  if (m <= 1) return k == 0 ? 1 : m;
  Wide result = 1;
  for (unsigned i = 0; i < k; ++i) {
    result *= m;
    if (result > (Wide{1} << 31)) return Wide{1} << 32;
  }
  return result;
}

Fraction modelPow(Fraction f, int k) {
  if (k == 0) return {1, 1};
  if (f.isNaN()) return kNoValue;
  const auto e = static_cast<unsigned>(k < 0 ? -k : k);
  const bool odd = e % 2 != 0;
  const auto infinity = [](Wide top, bool negative) {
    const Wide n = negative ? -top : top;
    const int sign = negative ? -1 : 1;
    if (top != 0 && fits<std::int32_t>(n)) return narrow<Fraction>(n, Wide{0});
    return Fraction(sign, 0);
  };
  if (f.denominator == 0) {
    const bool negative = f.numerator < 0 && odd;
    if (k < 0) return {0, negative ? -1 : 1};
    return infinity(modelPower(f.numerator, e), negative);
  }
  if (f.numerator == 0 && k < 0) {
    // +infinity: the formula's numerator d^-k counts only if positive.
    if (f.denominator < 0 && odd) return {1, 0};
    return infinity(modelPower(f.denominator, e), false);
  }
  const Wide g = wideGcd(Wide{f.numerator}, Wide{f.denominator});
  Wide top = modelPower(f.numerator / g, e);
  Wide bottom = modelPower(f.denominator / g, e);
  if (f.numerator < 0 && odd) top = -top;
  if (f.denominator < 0 && odd) bottom = -bottom;
  if (k < 0) std::swap(top, bottom);
  if (wideAbs(top) > (Wide{1} << 31) || wideAbs(bottom) > (Wide{1} << 31)) {
    return kNoValue;
  }
  return modelRule<Fraction>(top, bottom);
}

Fraction modelRoundDigits(Fraction f, int digits) {
  if (f.denominator == 0) return f;
  Wide step = 1;
  for (int i = 0; i < std::abs(digits); ++i) step *= 10;
  const Wide s = f.denominator < 0 ? -1 : 1;
  const Wide n = s * f.numerator;
  const Wide d = s * f.denominator;
  if (digits >= 0) return modelValue(modelNearestEven(n * step, d), step);
  return modelValue(modelNearestEven(n, d * step) * step, 1);
}

Fraction modelRemainder(Fraction a, Fraction b, bool floored) {
  // A zero divisor, 0/0 among them, or a dividend n/0 or 0/0.
  if (a.denominator == 0 || b.numerator == 0) return kNoValue;
  if (b.denominator == 0) return floored ? kNoValue : canonical(a);
  // Over the common denominator d1 * d2: a is n1 d2, b is n2 d1.
  const Wide left = Wide{a.numerator} * b.denominator;
  const Wide right = Wide{b.numerator} * a.denominator;
  Wide rest = left - left / right * right;
  const Wide bottom = Wide{a.denominator} * b.denominator;
  const bool restNegative = (rest < 0) != (bottom < 0);
  if (floored && rest != 0 && restNegative != (sign(b) < 0)) rest += right;
  return modelValue(rest, bottom);
}

// The nearest fraction with denominator at most `bound` and numerator at
// most 2^31 in magnitude, by trying every denominator.
Fraction modelApproximate(Fraction f, int bound) {
  const Wide s = f.denominator < 0 ? -1 : 1;
  const Wide n = wideAbs(Wide{f.numerator});
  const Wide d = wideAbs(Wide{f.denominator});
  Wide bestP = 0;
  Wide bestQ = 1;
  Wide bestError = n;  // |n/d - p/q| * d * q
  for (Wide q = 1; q <= bound; ++q) {
    const Wide below = n * q / d;
    for (const Wide p : {below, below + 1}) {
      if (p > (Wide{1} << 31)) continue;
      const Wide error = wideAbs(n * q - p * d);
      // error / (d q) against bestError / (d bestQ).
      const Wide mine = error * bestQ;
      const Wide theirs = bestError * q;
      if (mine < theirs ||
          (mine == theirs && q == 1 && bestQ == 1 && p % 2 == 0)) {
        bestP = p;
        bestQ = q;
        bestError = error;
      }
    }
  }
  const bool negative = (f.numerator < 0) != (s < 0);
  return modelValue(negative ? -bestP : bestP, bestQ);
}

// The exact value of a double, or no value where it has no 32-bit form.
std::optional<Fraction> modelFromDouble(double x) {
  if (std::isnan(x)) return kNoValue;
  if (std::isinf(x)) return Fraction(x > 0 ? 1 : -1, 0);
  if (x == 0) return Fraction(0, 1);
  const Binary<Wide> b = binary<Wide>(x);
  // m has 53 bits: from 2^0 on the value passes 2^31, and past 2^-100 the
  // denominator does.
  if (b.e >= 0 || b.e < -100) return std::nullopt;
  const Fraction value = modelValue(b.m, powerOfTwo<Wide>(-b.e));
  if (value.isNaN()) return std::nullopt;
  return value;
}

int modelCompareDouble(Fraction f, double x) {
  const auto rank = [](Fraction g) {
    if (g.denominator != 0) return 2;
    return g.numerator > 0 ? 3 : (g.numerator < 0 ? 1 : 0);
  };
  const int theirs = std::isnan(x) ? 0 : (std::isinf(x) ? (x > 0 ? 3 : 1) : 2);
  if (rank(f) != 2 || theirs != 2) {
    return (rank(f) > theirs) - (rank(f) < theirs);
  }
  const int mine = sign(f);
  if (x == 0) return mine;
  const Binary<Wide> b = binary<Wide>(x);
  // |x| >= 2^52 passes every fraction, |x| < 2^-43 is below every non-zero
  // one; between them the scaled terms stay below 2^127.
  if (b.e >= 0) return x > 0 ? -1 : 1;
  if (b.e < -95) return mine != 0 ? mine : (x > 0 ? -1 : 1);
  const Wide s = f.denominator < 0 ? -1 : 1;
  const Wide left = s * f.numerator * powerOfTwo<Wide>(-b.e);
  const Wide right = b.m * s * f.denominator;
  return (left > right) - (left < right);
}

void checkNumber(const Fraction (&f)[3], std::uint32_t small) {
  const int digits = static_cast<int>(small % 25) - 12;
  const int k = static_cast<int>((small >> 5U) % 81) - 40;
  const int bound = static_cast<int>((small >> 12U) % 16) + 1;
  for (const Fraction x : f) {
    Wide q = 0;
    if (x.denominator != 0) {
      const Wide s = x.denominator < 0 ? -1 : 1;
      const Wide n = s * x.numerator;
      const Wide d = s * x.denominator;
      q = n / d - (n % d < 0 ? 1 : 0);  // the floor
      const Wide whole = n % d == 0 ? q : q + 1;
      expect(same(floor(x), modelRule<Fraction>(Wide(q), Wide{1})), "floor", x);
      expect(same(ceil(x), modelRule<Fraction>(Wide(whole), Wide{1})), "ceil",
             x);
      expect(same(trunc(x), modelRule<Fraction>(Wide(n / d), Wide{1})), "trunc",
             x);
      expect(same(round(x),
                  modelRule<Fraction>(Wide(modelNearestEven(n, d)), Wide{1})),
             "round", x);
    } else {
      expect(same(floor(x), x) && same(ceil(x), x) && same(trunc(x), x) &&
                 same(round(x), x),
             "rounding an infinity or 0/0", x);
    }
    expect(same(round(x, digits), modelRoundDigits(x, digits)),
           "round to digits", x, {digits, 1});
    expect(same(pow(x, k), modelPow(x, k)), "pow", x, {k, 1});
    expect(same(x.reciprocal(), modelDivide({1, 1}, x)), "reciprocal", x);
    const std::optional<std::int64_t> integer = x.toInteger();
    expect(integer.has_value() == modelWhole(x) &&
               (!integer || Wide{*integer} * x.denominator == x.numerator),
           "toInteger", x);
    for (const double y : {x.toDouble(), std::nextafter(x.toDouble(), 0.0)}) {
      const std::optional<Fraction> got = Fraction::fromDouble(y);
      const std::optional<Fraction> want = modelFromDouble(y);
      expect(got.has_value() == want.has_value() && (!got || same(*got, *want)),
             "fromDouble", x);
      for (const Fraction z : f) {
        expect(z.compare(y) == modelCompareDouble(z, y), "compare with double",
               z, x);
      }
    }
    expect(same(Fraction::approximate(x, bound),
                x.isFinite() ? modelApproximate(x, bound) : canonical(x)),
           "approximate of a fraction", x, {bound, 1});
    for (const Fraction y : f) {
      expect(same(x % y, modelRemainder(x, y, false)), "operator%", x, y);
      expect(same(mod(x, y), modelRemainder(x, y, true)), "mod", x, y);
    }
  }
}
// Checks what reads and writes decimal text: >> over the raw bytes and
// from_chars over them read what parse() reads of the characters they take;
// to_chars and to_string write the text form and from_chars reads it back;
// approximate() of a double made of the bytes gives a fraction within its
// bound; and the fixed and scientific text of x, read exactly as digits over
// a power of ten, lies within half a unit of its last digit of x's value,
// with an even last digit on a tie and a '-' exactly when x is negative.
void checkDecimalText(const std::string& bytes, Fraction x,
                      std::uint32_t choice) {
  std::istringstream in(bytes);
  Fraction streamed(-5, 7);
  in >> streamed;
  if (!in.fail()) {
    in.clear(in.rdstate() & ~std::ios::eofbit);
    const auto taken = static_cast<std::size_t>(in.tellg());
    const std::optional<Fraction> again =
        Fraction::parse(std::string_view(bytes).substr(0, taken));
    expect(again.has_value() && same(*again, streamed),
           ">> against parse() of what it took", streamed);
  }
  Fraction read(-5, 7);
  const char* const first = bytes.data();
  const auto [ptr, ec] = from_chars(first, first + bytes.size(), read);
  if (ec == std::errc{}) {
    const std::optional<Fraction> again = Fraction::parse(
        std::string_view(first, static_cast<std::size_t>(ptr - first)));
    expect(again.has_value() && same(*again, read),
           "from_chars against parse() of what it took", read);
  } else {
    expect(same(read, {-5, 7}), "from_chars changed its result on error", read);
  }

  double value = 0;
  std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof value));
  const auto bound = static_cast<std::int32_t>(choice);
  const Fraction near = Fraction::approximate(value, bound);
  if (bound < 1) {
    expect(same(near, kNoValue), "approximate with a bound below 1", near);
  } else if (std::isnan(value)) {
    expect(same(near, kNoValue), "approximate of NaN", near);
  } else if (std::isfinite(value)) {
    expect(near.denominator >= 1 && near.denominator <= bound,
           "approximate's denominator within its bound", near);
  }

  std::array<char, 64> form{};
  char* const end = to_chars(form.data(), form.data() + form.size(), x).ptr;
  const std::string_view formText(form.data(),
                                  static_cast<std::size_t>(end - form.data()));
  expect(formText == modelText(x) && to_string(x) == modelText(x),
         "to_chars and to_string of the text form", x);
  Fraction back(-5, 7);
  expect(from_chars(form.data(), end, back).ptr == end && same(back, x),
         "from_chars of the text form", x);

  if (!x.isFinite()) return;
  // Few enough digits that every product below fits 128 bits.
  const bool fixed = (choice & 1U) != 0;
  const int precision = static_cast<int>((choice >> 1U) % (fixed ? 20 : 10));
  std::array<char, 64> chars{};
  const auto written =
      to_chars(chars.data(), chars.data() + chars.size(), x,
               fixed ? std::chars_format::fixed : std::chars_format::scientific,
               precision);
  expect(written.ec == std::errc{}, "to_chars of a decimal", x);
  const std::string_view text(
      chars.data(), static_cast<std::size_t>(written.ptr - chars.data()));
  // The text as sign * digits * 10^power.
  const bool negative = text.front() == '-';
  Wide digits = 0;
  int decimals = 0;  // digits after the point
  bool afterPoint = false;
  std::size_t at = negative ? 1 : 0;
  for (; at < text.size() && text[at] != 'e'; ++at) {
    if (text[at] == '.') {
      afterPoint = true;
      continue;
    }
    digits = digits * 10 + (text[at] - '0');
    if (afterPoint) ++decimals;
  }
  expect(decimals == precision, "the digits after the point", x);
  int exponent = 0;
  if (at + 2 < text.size()) {
    std::from_chars(text.data() + at + 2, text.data() + text.size(), exponent);
    if (text[at + 1] == '-') exponent = -exponent;
  }
  const int power = exponent - decimals;
  const Wide top = Wide{x.numerator} * (x.denominator < 0 ? -1 : 1);
  const Wide bottom = wideAbs(Wide{x.denominator});
  expect(negative == (top < 0), "the sign of a decimal", x);
  // |digits * 10^power - |x|| <= 10^power / 2, scaled to integers.
  Wide scale = 1;
  for (int i = 0; i < (power < 0 ? -power : power); ++i) scale *= 10;
  const Wide shown = power < 0 ? digits * bottom : digits * scale * bottom;
  const Wide exact = power < 0 ? wideAbs(top) * scale : wideAbs(top);
  const Wide half = power < 0 ? bottom : scale * bottom;
  const Wide gap = wideAbs(shown - exact) * 2;
  expect(gap <= half, "a decimal within half a unit of its last digit", x);
  expect(gap != half || digits % 2 == 0, "a tie rounded to even", x);
  if (!fixed && top != 0) {
    Wide least = 1;
    for (int i = 0; i < precision; ++i) least *= 10;
    expect(digits >= least && digits < least * 10,
           "a scientific decimal's leading digit", x);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  std::cout.rdbuf(&printed);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  std::int32_t parts[6] = {};
  std::memcpy(parts, data, std::min(size, sizeof parts));
  std::int64_t wideParts[6] = {};
  std::memcpy(wideParts, data, std::min(size, sizeof wideParts));

  checkText<Fraction>(std::string(data, data + size));
  checkText<Fraction64>(std::string(data, data + size));
  const Fraction f[3] = {
      {parts[0], parts[1]}, {parts[2], parts[3]}, {parts[4], parts[5]}};
  checkNumber(f, static_cast<std::uint32_t>(parts[0]) ^
                     static_cast<std::uint32_t>(parts[5]));
  checkDecimalText(std::string(data, data + size), f[0],
                   static_cast<std::uint32_t>(parts[2]));
  // Integers from the same bytes, beyond 32 bits as often as not, and the
  // ends of that range.
  const std::array<std::int64_t, 3> integers = {
      static_cast<std::int64_t>(
          (static_cast<std::uint64_t>(static_cast<std::uint32_t>(parts[0]))
           << 32U) |
          static_cast<std::uint32_t>(parts[1])),
      std::int64_t{parts[2]} + parts[3], std::int64_t{parts[4]} - parts[5]};
  checkThree<Fraction>(
      {{{parts[0], parts[1]}, {parts[2], parts[3]}, {parts[4], parts[5]}}},
      integers);
  checkThree<Fraction64>({{{wideParts[0], wideParts[1]},
                           {wideParts[2], wideParts[3]},
                           {wideParts[4], wideParts[5]}}},
                         integers);
  return 0;
}
