// The fuzzer's checks of the arithmetic and the order: each operation,
// operator and comparison against the exact model, the laws of compare(),
// the hashes of equal values, and the conversions between the widths.

#include <array>
#include <compare>
#include <cstdint>
#include <functional>

#include "checks.hpp"
#include "model.hpp"

namespace fraction_fuzz {
namespace {

using fraction_testing::identical;

// The conversions between the widths: a Fraction widens keeping its parts
// and comes back unchanged; a Fraction64 narrows as modelNarrowing() says.
// Either way a result == to the original hashes alike.
void checkWidths(Fraction x) {
  // Copy-initialised on purpose of the check: this compiles only while the widening is an implicit
  // conversion, whereas the narrowing below is spelled out as a construction.
  const Fraction64 widened = x;
  expect(identical(widened, Fraction64(x.numerator, x.denominator)), "widening",
         x);
  expect(identical(Fraction(widened), x), "narrowing of a widened fraction", x);
  expect(std::hash<Fraction>{}(x) == std::hash<Fraction64>{}(widened),
         "hash across the widths", x);
}
void checkWidths(Fraction64 x) {
  const Fraction narrowed(x);
  expect(identical(narrowed, modelNarrowing(x)), "narrowing", x,
         Fraction64(narrowed));
  // NaN is the one loss accepted here. A narrowed result that is a nearby value instead of x
  // itself fails.
  expect(narrowed.isNaN() || Fraction64(narrowed) == x,
         "the value kept by narrowing, widened back", x, Fraction64(narrowed));
  // Reads as "if equal, then same hash": where narrowing gave NaN for a number, the first operand
  // is true and the hashes may differ.
  expect(Fraction64(narrowed) != x ||
             std::hash<Fraction>{}(narrowed) == std::hash<Fraction64>{}(x),
         "hash across the widths", x, Fraction64(narrowed));
}

template <typename F>
void checkOne(F x) {
  const std::hash<F> hash;
  // simplify() works in place, so it runs on a copy and the checks below still see x with the
  // parts it came with.
  F s = x;
  s.simplify();
  expect(identical(s, modelSimplify(x)), "simplify", x);
  expect(x.isWhole() == modelWhole(x), "isWhole", x);
  // This holds for NaN too, which, unlike a double's, has to equal itself.
  expect(x.compare(x) == 0 && x == x, "reflexivity", x);
  expect(identical(-x, modelNegate(x)), "unary -", x);
  expect(identical(+x, x), "unary +", x);
  expect(identical(abs(x), modelAbs(x)), "abs", x);
  expect(modelToDouble(x, x.toDouble()), "toDouble", x);
  // Equal values may differ in their parts, so 2/4 has to hash as the pair canonical() gives for
  // it.
  expect(hash(x) == hash(canonical(x)), "hash of the value's own form", x,
         canonical(x));
  expect(identical(x.normalized(), canonical(x)), "normalized", x,
         canonical(x));
  const double kind = representative(x);
  expect(x.isFinite() == std::isfinite(kind) &&
             x.isInfinite() == std::isinf(kind) &&
             x.isNaN() == std::isnan(kind),
         "isFinite, isInfinite and isNaN", x);
  // For a NaN both comparisons are false, so the expected sign is 0 - 0 = 0; for an infinity it is
  // 1 or -1.
  expect(x.sign() == (kind > 0) - (kind < 0), "sign", x);
  checkWidths(x);

  // Taking x's own numerator as the integer makes equality reachable: 3/1 == 3 and 0/5 == 0 hold,
  // while 3/2 == 3 does not.
  const F whole(x.numerator);
  expect(identical(whole, F(x.numerator, 1)), "construction from a part", x);
  expect((x == x.numerator) == (modelCompare(x, whole) == 0), "== n", x);
  expect(identical(x + 1, modelAdd(x, F(1, 1))), "+ 1", x);
}

template <typename F>
void checkPair(F x, F y) {
  const F sum = modelAdd(x, y);
  expect(identical(x.add(y), sum), "add", x, y);
  expect(identical(x + y, sum), "operator+", x, y);
  F z = x;
  z += y;
  expect(identical(z, sum), "operator+=", x, y);

  const F difference = modelSubtract(x, y);
  expect(identical(x.subtract(y), difference), "subtract", x, y);
  expect(identical(x - y, difference), "operator-", x, y);
  // z holds the sum by now, so it is set back to x before each further compound operator.
  z = x;
  z -= y;
  expect(identical(z, difference), "operator-=", x, y);

  const F product = modelMultiply(x, y);
  expect(identical(x.multiply(y), product), "multiply", x, y);
  expect(identical(x * y, product), "operator*", x, y);
  z = x;
  z *= y;
  expect(identical(z, product), "operator*=", x, y);

  // A zero y is not skipped: the quotient then has to be the one the model gives.
  const F quotient = modelDivide(x, y);
  expect(identical(x.divide(y), quotient), "divide", x, y);
  expect(identical(x / y, quotient), "operator/", x, y);
  z = x;
  z /= y;
  expect(identical(z, quotient), "operator/=", x, y);

  // The operators below are held to this one result, so they cannot disagree with compare()
  // unnoticed.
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
  // One direction only, as unequal values may share a hash.
  expect(order != 0 || hash(x) == hash(y), "hash of == values", x, y);
}

template <typename F>
void checkThree(const std::array<F, 3>& f,
                const std::array<std::int64_t, 3>& integers) {
  for (const F x : f) checkOne(x);
  for (const std::int64_t v : integers) {
    // v has 64 bits for both widths, so for Fraction it can lie outside the parts' range; F is
    // named because v's type does not tell the model which width to answer for.
    expect(identical(F::fromInteger(v), modelFromInteger<F>(v)), "fromInteger",
           F::fromInteger(v), modelFromInteger<F>(v));
    for (const F x : f) {
      const int order = modelCompare(x, v);
      // The last term has the integer on the left, so its sign turns: for x = 5/2 and v = 2 the
      // order is positive and v < x must hold.
      expect(x.compare(v) == order && (x == v) == (order == 0) &&
                 (x < v) == (order < 0) && (v < x) == (order > 0),
             "compare with an integer", x);
    }
  }
  for (const F x : f) {
    // All nine ordered pairs, each value with itself included, since x - y and x / y depend on
    // which operand comes first.
    for (const F y : f) checkPair(x, y);
  }
  for (const F x : f) {
    for (const F y : f) {
      for (const F z : f) {
        // An implication: a triple that is not already in order passes, and the 27 triples include
        // each order of the three values.
        expect(!(x <= y && y <= z) || x <= z, "transitivity", x, z);
      }
    }
  }
}

}  // namespace

// checkThree() is local to this source, so these two overloads are its entry points, each
// instantiating the checks for one width.
void checkArithmetic(const std::array<Fraction, 3>& f,
                     const std::array<std::int64_t, 3>& integers) {
  checkThree(f, integers);
}

void checkArithmetic(const std::array<Fraction64, 3>& f,
                     const std::array<std::int64_t, 3>& integers) {
  checkThree(f, integers);
}

}  // namespace fraction_fuzz
