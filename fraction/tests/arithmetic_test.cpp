// Table-driven tests of construction and the arithmetic: fromInteger,
// simplify, add, subtract, multiply, divide, negation, abs, normalized, the
// kinds and signs of values, isWhole and toDouble, and the properties that tie
// them together. Every row names the fault it would catch:
// a sign in the denominator, 0/n, a zero denominator, the ends of the 32-bit
// or 64-bit range in either part, or a product that leaves 32, 64 or 128
// bits.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "fraction/fraction.hpp"
#include "fraction_testing.hpp"

namespace {

using fraction::Fraction;
using fraction::Fraction64;
using fraction_testing::identical;
using fraction_testing::kMax;
using fraction_testing::kMax64;
using fraction_testing::kMin;
using fraction_testing::kMin64;
using fraction_testing::kNoValue;

// The checks written once for both widths run as typed tests over these.
template <typename F>
class FractionProperties : public ::testing::Test {};
using Widths = ::testing::Types<Fraction, Fraction64>;
// Each TYPED_TEST below is compiled and run once with TypeParam as Fraction and once as
// Fraction64. gtest needs this line before the first TYPED_TEST of the suite.
TYPED_TEST_SUITE(FractionProperties, Widths);

// The parts are compared one by one as plain integers, so a constructor that reduced 10/5 to 2/1
// or turned 1/-2 into -1/2 would fail even though the value is unchanged. The later tables rely on
// this: their rows are built from such raw pairs.
TEST(FractionConstruct, StoresPartsAsGiven) {
  struct Case {
    Fraction made;
    std::int32_t numerator;
    std::int32_t denominator;
    // Passed to SCOPED_TRACE in the loop. All rows share the same EXPECT lines, so without this
    // text a failure would not show which row it came from.
    const char* why;
  };
  const Case cases[] = {
      {Fraction(10, 5), 10, 5, "not reduced"},
      {Fraction(-6, -4), -6, -4, "both signs kept, not reduced"},
      {Fraction(1, -2), 1, -2, "sign not moved to the numerator"},
      {Fraction(kMin, -1), kMin, -1, "INT_MIN kept, sign not moved"},
      {Fraction(5, 0), 5, 0, "zero denominator accepted"},
      {Fraction(7), 7, 1, "one integer is n/1"},
      {Fraction(kMin), kMin, 1, "one integer at the limit"},
      {Fraction(), 0, 1, "default is 0/1"},
  };
  for (const Case& c : cases) {
    // The trace lasts until the end of this iteration, so it is attached to the failures of this
    // row alone. The checks are EXPECT and not ASSERT, so one bad row does not hide the rows after
    // it.
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.made.numerator, c.numerator);
    EXPECT_EQ(c.made.denominator, c.denominator);
  }
}

// A value n becomes n/1 if n fits in 32 bits. Exactly one value past that range still has a form:
// 2^31, stored as -2^31/-1. For 2^31 + 1 the flipped numerator would be -2^31 - 1, below INT_MIN,
// so the result is 0/0.
TEST(FractionFromInteger, GivesTheValueOrNoValue) {
  struct Case {
    Fraction made;
    Fraction expected;
    const char* why;
  };
  // INT64_MIN has no positive counterpart in int64_t, so a range check that first negated its
  // argument would overflow on this row.
  constexpr auto kWidest = std::numeric_limits<std::int64_t>::min();
  // The arguments differ in width and signedness because a conversion to 32 bits before the range
  // check gives plausible wrong answers: 5'000'000'000 would become 705032704, 2^32 would become 0
  // and 2^64 - 1 would become -1.
  const Case cases[] = {
      {Fraction::fromInteger(kMax), {kMax, 1}, "INT_MAX fits"},
      {Fraction::fromInteger(std::int64_t{kMin}), {kMin, 1}, "INT_MIN fits"},
      {Fraction::fromInteger(2147483648LL), {kMin, -1}, "2^31 only flipped"},
      {Fraction::fromInteger(2147483648U), {kMin, -1}, "2^31 as unsigned"},
      {Fraction::fromInteger(2147483649LL), {0, 0}, "2^31 + 1 has no form"},
      {Fraction::fromInteger(-2147483649LL), {0, 0}, "INT_MIN - 1"},
      {Fraction::fromInteger(5'000'000'000LL), {0, 0}, "not truncated"},
      {Fraction::fromInteger(4294967296ULL), {0, 0}, "2^32 is not 0"},
      {Fraction::fromInteger(~0ULL), {0, 0}, "2^64 - 1 is not -1"},
      {Fraction::fromInteger(kWidest), {0, 0}, "INT64_MIN"},
      {Fraction::fromInteger(std::uint16_t{65535}), {65535, 1}, "a short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The expected pairs rely on identical looking at the stored parts, since -2^31/-1 and other
    // pairs of equal value must be told apart, and on it accepting 0/0 against 0/0. EXPECT_PRED2
    // prints both fractions when it fails.
    EXPECT_PRED2(identical, c.made, c.expected);
  }
#if FRACTION_HAS_INT128
  using fraction::detail::BuiltinInt128;
  // The 1 is widened before the shift, so the shifts by 31 and 64 are done in 128 bits. The low 64
  // bits of 2^64 are all zero, so passing it through a 64-bit type would yield 0/1 instead of no
  // value.
  EXPECT_PRED2(identical, Fraction::fromInteger(BuiltinInt128{1} << 31),
               Fraction(kMin, -1));
  EXPECT_PRED2(identical, Fraction::fromInteger(BuiltinInt128{1} << 64),
               kNoValue)
      << "2^64 is not 0";
  EXPECT_PRED2(identical, Fraction::fromInteger(-BuiltinInt128{7}),
               Fraction(-7, 1));
#endif
}

// Both parts are divided by the gcd of their magnitudes and each keeps its own sign: 36/-80 has
// gcd 4 and becomes 9/-20. A zero numerator makes the gcd the other part, so 0/-80 becomes 0/-1.
TEST(FractionSimplify, BringsToLowestTermsKeepingEachSign) {
  struct Case {
    Fraction in;
    Fraction out;
    const char* why;
  };
  // The INT_MIN rows need magnitudes wider than int32: the gcd of INT_MIN and INT_MIN is 2^31,
  // which int32 cannot hold, yet the quotients -1/-1 fit. Rows with a zero denominator must come
  // back untouched; dividing 5/0 by its gcd 5 would give 1/0.
  const Case cases[] = {
      {{36, 80}, {9, 20}, "2 divides out twice"},
      {{8, 12}, {2, 3}, "gcd 4"},
      {{12, 18}, {2, 3}, "gcd 6 is not prime"},
      {{2, 4}, {1, 2}, "smallest common factor"},
      {{7, 7}, {1, 1}, "equal parts"},
      {{10, 5}, {2, 1}, "denominator divides numerator"},
      {{1, 1}, {1, 1}, "nothing to divide"},
      {{5, 1}, {5, 1}, "denominator 1"},
      {{9, 20}, {9, 20}, "already in lowest terms"},
      {{-36, 80}, {-9, 20}, "negative numerator"},
      {{36, -80}, {9, -20}, "sign stays in the denominator"},
      {{-6, -4}, {-3, -2}, "both negative: no sign moved"},
      {{0, 80}, {0, 1}, "zero numerator"},
      {{0, -80}, {0, -1}, "zero over a negative"},
      {{kMin, kMin}, {-1, -1}, "gcd 2^31 has no int32 form"},
      {{0, kMin}, {0, -1}, "gcd 2^31 of zero over INT_MIN"},
      {{kMin, 2}, {-1073741824, 1}, "magnitude 2^31 divided"},
      {{65536, kMin}, {1, -32768}, "INT_MIN in the denominator"},
      {{kMin, -1}, {kMin, -1}, "moving the sign would overflow"},
      {{kMin, kMax}, {kMin, kMax}, "coprime ends of the range"},
      {{kMax, kMax}, {1, 1}, "the largest prime part"},
      {{kMax, kMax - 1}, {kMax, kMax - 1}, "coprime at the limit"},
      {{5, 0}, {5, 0}, "zero denominator is left alone"},
      {{0, 0}, {0, 0}, "no value"},
      {{kMin, 0}, {kMin, 0}, "INT_MIN over zero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // simplify works in place and the table is const, so each row is run on a copy.
    Fraction f = c.in;
    f.simplify();
    EXPECT_PRED2(identical, f, c.out);
  }
}

// A row of a table of binary operations: a op b gives `result`.
struct BinaryCase {
  // The left operand. The order matters for the subtract and divide tables, where a is the minuend
  // or the dividend.
  Fraction a;
  Fraction b;
  // The exact stored pair, with signs where the operation leaves them. {0, 0} stands both for a
  // result without a 32-bit form and for an undefined one such as infinity minus infinity.
  Fraction result;
  const char* why;
};

// The expected pairs follow (a.n * b.d + b.n * a.d) / (a.d * b.d), computed exactly and then
// reduced. For 9/20 + 10/5 that is (45 + 200) / 100 = 245/100, and the gcd 5 leaves 49/20. Range
// is checked after reducing, so INT_MAX/2 + 1/2 = 2^32/4 becomes 2^30/1. If a reduced part still
// does not fit, both signs are flipped, and if that fails too the result is 0/0.
TEST(FractionAdd, GivesTheExactSumInLowestTerms) {
  // With an infinite operand the formula's numerator is kept unreduced if it fits and has the
  // infinity's sign: 3/0 + 5/7 gives 21/0. Otherwise the result is 1/0 or -1/0. For 1/0 + 1/-2 the
  // formula gives -2, which would be minus infinity, so 1/0 is expected.
  const BinaryCase cases[] = {
      {{9, 20}, {10, 5}, {49, 20}, "the demonstration: 245/100 reduced"},
      {{1, 2}, {1, 2}, {1, 1}, "4/4 reduced"},
      {{1, 3}, {2, 3}, {1, 1}, "whole sum"},
      {{1, 2}, {1, 3}, {5, 6}, "already in lowest terms"},
      {{-1, 2}, {1, 4}, {-1, 4}, "negative sum"},
      {{1, -2}, {1, 3}, {1, -6}, "denominator keeps the product's sign"},
      {{-1, -2}, {-1, -2}, {1, 1}, "signs where the formula puts them"},
      {{1, 65536}, {1, 65536}, {1, 32768}, "denominator 2^32 wraps in 32 bits"},
      {{kMax, 2},
       {1, 2},
       {1073741824, 1},
       "wide intermediates, fitting result"},
      {{kMin, kMin}, {kMin, kMin}, {2, 1}, "numerator 2^63 is past int64"},
      {{kMin, 1}, {0, -1}, {kMin, 1}, "2^31/-1 fits only flipped"},
      {{kMax, 1}, {1, 1}, {kMin, -1}, "2^31 as -2^31/-1"},
      {{kMax, 1}, {kMax, 1}, {0, 0}, "2^32 - 2 has no 32-bit form"},
      {{kMin, 1}, {kMin, 1}, {0, 0}, "-2^32 has no 32-bit form"},
      {{1, kMax}, {1, kMax - 1}, {0, 0}, "denominator too large"},
      {{1, kMin}, {1, kMin}, {-1, 1073741824}, "INT_MIN in both denominators"},
      {{kMax, kMin}, {1, kMin}, {-1, 1}, "2^62 over 2^62 reduced"},
      {{1, kMin}, {-1, kMin}, {0, 1}, "zero over 2^62"},
      {{1, 0}, {1, 2}, {2, 0}, "zero denominator: formula kept"},
      {{3, 0}, {5, 7}, {21, 0}, "zero denominator: not reduced"},
      {{1, 0}, {-1, 0}, {0, 0}, "opposite infinities"},
      {{0, 0}, {1, 2}, {0, 0}, "no value stays no value"},
      {{1, 0}, {1, -2}, {1, 0}, "formula numerator -2 would turn +infinity"},
      {{-1, -1}, {1, 0}, {1, 0}, "the finite operand's signs turn nothing"},
      {{1, 0}, {1, 0}, {1, 0}, "infinities of one sign, formula numerator 0"},
      {{kMax, 0}, {1, 3}, {1, 0}, "formula numerator 3 * INT_MAX too wide"},
      {{kMin, 0}, {1, -1}, {-1, 0}, "formula numerator 2^31 has +'s sign"},
  };
  for (const BinaryCase& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_PRED2(identical, c.a.add(c.b), c.result);
    // Swapping the operands changes neither the sum of the cross products nor the product of the
    // denominators, so the same stored pair is expected, not just an equal value. The subtract and
    // divide tests have no such line because their order matters.
    EXPECT_PRED2(identical, c.b.add(c.a), c.result) << "commutativity";
  }
}

// The numerator is a.n * b.d - b.n * a.d over the same denominator as in a sum. A zero difference
// keeps the sign of that denominator: 1/2 - -1/-2 is (-2 + 2) / -4, which reduces to 0/-1.
TEST(FractionSubtract, GivesTheExactDifferenceInLowestTerms) {
  // The row 0/1 - INT_MIN/1 shows why the right operand cannot simply be negated in 32 bits first:
  // the exact numerator is 2^31, which is stored as INT_MIN/-1. Two infinities make both cross
  // products 0, so the result has to come from their signs: equal ones give 0/0, and 1/0 - -1/0
  // gives 1/0.
  const BinaryCase cases[] = {
      {{1, 2}, {1, 3}, {1, 6}, "positive difference"},
      {{1, 3}, {1, 2}, {-1, 6}, "negative difference"},
      {{1, -2}, {1, 3}, {5, -6}, "denominator keeps the product's sign"},
      {{5, 7}, {5, 7}, {0, 1}, "zero difference reduces to 0/1"},
      {{1, 2}, {-1, -2}, {0, -1}, "zero over a negative product"},
      {{kMin, 1}, {1, 1}, {0, 0}, "one below INT_MIN"},
      {{kMin, 1}, {kMin, 1}, {0, 1}, "INT_MIN minus itself"},
      {{0, 1}, {kMin, 1}, {kMin, -1}, "negating INT_MIN fits only flipped"},
      {{kMax, 1}, {-1, 1}, {kMin, -1}, "one above INT_MAX"},
      {{kMax, 2}, {1, 2}, {1073741823, 1}, "wide intermediates, fitting"},
      {{1, kMin}, {0, 1}, {1, kMin}, "INT_MIN denominator kept"},
      {{kMin, kMin}, {kMin, kMin}, {0, 1}, "2^62 minus 2^62"},
      {{kMin, kMin}, {kMin, kMax}, {0, 0}, "difference near -2^63"},
      {{kMin, kMax}, {kMax, kMin}, {0, 0}, "2^32 - 1 over 2^31 * INT_MAX"},
      {{1, 0}, {1, 2}, {2, 0}, "zero denominator: formula kept"},
      {{1, 2}, {1, 0}, {-2, 0}, "minus infinity"},
      {{1, 0}, {1, 0}, {0, 0}, "infinity minus infinity"},
      {{1, 0}, {-1, 0}, {1, 0}, "infinity minus -infinity is not 0/0"},
      {{-1, 0}, {1, -2}, {-1, 0}, "formula numerator 2 would turn -infinity"},
      {{1, 2}, {kMin, 0}, {1, 0}, "formula numerator 2^32 too wide"},
      {{0, 0}, {0, 0}, {0, 0}, "no value stays no value"},
  };
  for (const BinaryCase& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_PRED2(identical, c.a.subtract(c.b), c.result);
  }
}

// Numerators and denominators are multiplied exactly, then reduced, so a factor shared across the
// operands cancels before the range check. INT_MIN/3 * 3/2 is -3 * 2^31 over 6 and fits as
// -2^30/1.
TEST(FractionMultiply, GivesTheExactProductInLowestTerms) {
  // The squares mark the boundary: 46340^2 = 2147395600 fits, while 46341^2 = 2147488281 exceeds
  // INT_MAX. For infinities a negative denominator in the finite operand counts towards the sign,
  // although its product with 0 loses it: 1/0 * 1/-2 has formula numerator 1 but must be -1/0.
  const BinaryCase cases[] = {
      {{2, 3}, {3, 4}, {1, 2}, "6/12 reduced"},
      {{-2, 3}, {3, -4}, {-1, -2}, "signs where the formula puts them"},
      {{kMin, 3}, {3, 2}, {-1073741824, 1}, "gcd across the operands"},
      {{0, 5}, {7, 3}, {0, 1}, "zero product"},
      {{0, -5}, {7, 3}, {0, -1}, "zero over a negative product"},
      {{65536, 1}, {65536, 1}, {0, 0}, "2^32 leaves 32 bits"},
      {{1, 65536}, {1, 65536}, {0, 0}, "denominator 2^32"},
      {{46340, 1}, {46340, 1}, {2147395600, 1}, "the largest fitting square"},
      {{46341, 1}, {46341, 1}, {0, 0}, "the smallest square past INT_MAX"},
      {{kMin, 1}, {-1, 1}, {kMin, -1}, "2^31 fits only flipped"},
      {{kMin, 1}, {1, 1}, {kMin, 1}, "INT_MIN times one"},
      {{kMax, 1}, {1, 1}, {kMax, 1}, "INT_MAX times one"},
      {{kMin, 1}, {kMin, 1}, {0, 0}, "2^62 leaves 32 bits"},
      {{1, kMin}, {1, kMin}, {0, 0}, "denominator 2^62"},
      {{kMin, kMax}, {kMax, kMin}, {-1, -1}, "INT_MIN cancels, signs kept"},
      {{1, 0}, {2, 3}, {2, 0}, "zero denominator: formula kept"},
      {{1, 0}, {-1, 2}, {-1, 0}, "sign of an infinity"},
      {{1, 0}, {0, 1}, {0, 0}, "infinity times zero"},
      {{1, 0}, {1, -2}, {-1, 0}, "a negative denominator turns the sign"},
      {{-1, 0}, {-3, 0}, {3, 0}, "-infinity squared"},
      {{kMin, 0}, {-1, 1}, {1, 0}, "formula numerator 2^31 too wide"},
      {{65536, 0}, {65536, 1}, {1, 0}, "formula numerator 2^32 too wide"},
      {{0, 0}, {1, 1}, {0, 0}, "no value stays no value"},
  };
  for (const BinaryCase& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_PRED2(identical, c.a.multiply(c.b), c.result);
    EXPECT_PRED2(identical, c.b.multiply(c.a), c.result) << "commutativity";
  }
}

// Division crosses the parts: (a.n * b.d) / (a.d * b.n). The divisor's numerator lands in the
// denominator and takes its sign along, so 1/2 / -1/4 is 4/-2, reduced to 2/-1.
TEST(FractionDivide, GivesTheExactQuotientInLowestTerms) {
  // A zero divisor gives an infinity with the sign of the dividend, whatever sign its denominator
  // has: 3/4 / 0/-1 has formula numerator -3, so it is replaced by 1/0, while 6/4 / 0/2 keeps
  // 12/0. An infinite divisor gives numerator 0 over a product that still has a sign, hence 0/-1
  // for 1/-2 / 5/0.
  const BinaryCase cases[] = {
      {{1, 2}, {1, 4}, {2, 1}, "4/2 reduced"},
      {{1, 2}, {-1, 4}, {2, -1}, "divisor's sign goes to the denominator"},
      {{kMax, kMin}, {kMax, kMin}, {-1, -1}, "signs where the formula puts"},
      {{1, 1}, {kMin, 1}, {1, kMin}, "INT_MIN moves to the denominator"},
      {{1, 1}, {1, kMin}, {kMin, 1}, "INT_MIN moves to the numerator"},
      {{-1, 1}, {kMin, 1}, {-1, kMin}, "both parts negative"},
      {{-1, 1}, {1, kMin}, {kMin, -1}, "2^31 fits only flipped"},
      {{kMin, 1}, {-1, 1}, {kMin, -1}, "INT_MIN divided by -1"},
      {{1, 2}, {kMin, 1}, {0, 0}, "denominator -2^32"},
      {{kMax, 1}, {1, 2}, {0, 0}, "numerator 2^32 - 2"},
      {{1, kMax}, {1, kMax}, {1, 1}, "INT_MAX in both denominators"},
      {{1, kMax}, {kMax, 1}, {0, 0}, "denominator INT_MAX squared"},
      {{kMax, kMax - 1}, {kMax - 1, kMax}, {0, 0}, "numerator near 2^62"},
      {{1, 2}, {0, 1}, {1, 0}, "division by zero"},
      {{-1, 2}, {0, 1}, {-1, 0}, "negative over zero"},
      {{3, 4}, {0, -1}, {1, 0}, "a zero divisor is +0 whatever its signs"},
      {{6, 4}, {0, 2}, {12, 0}, "infinity's numerator not reduced"},
      {{0, 1}, {0, 1}, {0, 0}, "zero over zero"},
      {{1, 2}, {5, 0}, {0, 1}, "divided by infinity"},
      {{1, -2}, {5, 0}, {0, -1}, "divided by infinity, negative product"},
      {{5, 0}, {1, 0}, {0, 0}, "infinity over infinity"},
      {{1, 0}, {0, 5}, {5, 0}, "infinity over zero"},
      {{-1, 0}, {0, -5}, {-1, 0}, "a zero divisor does not turn -infinity"},
      {{5, 0}, {1, -2}, {-10, 0}, "infinity over a negative value"},
      {{kMin, 0}, {-1, 1}, {1, 0}, "formula numerator -2^31 has -'s sign"},
      {{kMin, 0}, {1, -1}, {1, 0}, "formula numerator 2^31 too wide"},
      {{0, 0}, {1, 1}, {0, 0}, "no value stays no value"},
  };
  for (const BinaryCase& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_PRED2(identical, c.a.divide(c.b), c.result);
  }
}

// A row of a table of unary operations: op f gives `result`.
struct UnaryCase {
  Fraction f;
  Fraction result;
  const char* why;
};

// Negation does not reduce, so 2/4 becomes -2/4. If the numerator is INT_MIN the denominator is
// negated instead. INT_MIN/INT_MIN allows neither and becomes -1/1, and INT_MIN/0 becomes 1/0
// because negating a zero denominator would change nothing.
TEST(FractionNegate, NegatesTheNumeratorUnlessItIsIntMin) {
  const UnaryCase cases[] = {
      {{2, 4}, {-2, 4}, "not reduced"},
      {{1, -2}, {-1, -2}, "denominator's sign kept"},
      {{0, 5}, {0, 5}, "zero stays zero"},
      {{kMax, 1}, {kMin + 1, 1}, "the top of the range"},
      {{kMin + 1, 1}, {kMax, 1}, "the bottom's neighbour"},
      {{kMin, 3}, {kMin, -3}, "-INT_MIN has no 32-bit form"},
      {{kMin, 1}, {kMin, -1}, "2^31 only flipped"},
      {{kMin, -1}, {kMin, 1}, "the flipped pair back"},
      {{kMin, kMin}, {-1, 1}, "INT_MIN over itself"},
      {{1, kMin}, {-1, kMin}, "INT_MIN denominator kept"},
      {{5, 0}, {-5, 0}, "infinity turns"},
      {{kMin, 0}, {1, 0}, "-(-infinity) is +infinity, not 0/0"},
      {{0, 0}, {0, 0}, "no value stays no value"},
  };
  for (const UnaryCase& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_PRED2(identical, -c.f, c.result);
    EXPECT_PRED2(identical, +c.f, c.f) << "unary plus";
  }
}

// Both parts become positive unless one has magnitude 2^31. Then both are made negative, which has
// the same positive value: INT_MAX/INT_MIN becomes -INT_MAX/INT_MIN. That way out fails over a
// zero denominator, where a negative numerator means minus infinity, so INT_MIN/0 becomes 1/0.
TEST(FractionAbs, GivesTheMagnitudesUnlessOneIs2To31) {
  const UnaryCase cases[] = {
      {{-1, 2}, {1, 2}, "negative numerator"},
      {{1, -2}, {1, 2}, "negative denominator"},
      {{-1, -2}, {1, 2}, "both negative"},
      {{2, 4}, {2, 4}, "not reduced"},
      {{0, -3}, {0, 3}, "zero over a negative"},
      {{kMin + 1, 1}, {kMax, 1}, "the bottom's neighbour"},
      {{kMin, 1}, {kMin, -1}, "2^31 only flipped"},
      {{kMin, -1}, {kMin, -1}, "already positive with INT_MIN"},
      {{kMin, kMin}, {kMin, kMin}, "INT_MIN over itself is 1"},
      {{1, kMin}, {-1, kMin}, "INT_MIN denominator"},
      {{kMax, kMin}, {kMin + 1, kMin}, "both ends of the range"},
      {{kMin, 3}, {kMin, -3}, "INT_MIN over a positive"},
      {{-5, 0}, {5, 0}, "negative infinity"},
      {{kMin, 0}, {1, 0}, "abs(-infinity) is +infinity, not 0/0"},
      {{0, 0}, {0, 0}, "no value stays no value"},
  };
  for (const UnaryCase& c : cases) {
    SCOPED_TRACE(c.why);
    // The unqualified call finds the fraction overload through its argument, as no
    // using-declaration brings abs into this file.
    EXPECT_PRED2(identical, abs(c.f), c.result);
  }
}

// Unlike simplify, this moves the sign to the numerator and brings infinities to 1/0 or -1/0. The
// denominator stays negative only where a flip would need +2^31 in a part. Reduction has to come
// first: 2/INT_MIN cannot be flipped as it stands, but reduced to 1/-2^30 it becomes -1/2^30.
TEST(FractionNormalized, GivesLowestTermsWithAPositiveDenominator) {
  const UnaryCase cases[] = {
      {{-4, -2}, {2, 1}, "both signs negative"},
      {{1, -6}, {-1, 6}, "the sign moves to the numerator"},
      {{6, -4}, {-3, 2}, "reduced and the sign moved"},
      {{0, -5}, {0, 1}, "zero over a negative"},
      {{0, kMin}, {0, 1}, "zero over INT_MIN"},
      {{kMin, kMin}, {1, 1}, "INT_MIN over itself"},
      {{kMin, 2}, {-1073741824, 1}, "INT_MIN halved"},
      {{kMin, 1}, {kMin, 1}, "INT_MIN needs no flip"},
      {{kMin, -1}, {kMin, -1}, "2^31 has only the flipped pair"},
      {{kMin, -3}, {kMin, -3}, "2^31/3 has only the flipped pair"},
      {{kMin, 3}, {kMin, 3}, "-2^31/3 fits as it is"},
      {{-1, kMin}, {-1, kMin}, "1/2^31 keeps the denominator INT_MIN"},
      {{1, kMin}, {1, kMin}, "-1/2^31 keeps the denominator INT_MIN"},
      {{2, kMin}, {-1, 1073741824}, "reduced, then the sign moved"},
      {{7, 0}, {1, 0}, "+infinity"},
      {{kMin, 0}, {-1, 0}, "-infinity"},
      {{0, 0}, {0, 0}, "no value"},
  };
  for (const UnaryCase& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_PRED2(identical, c.f.normalized(), c.result);
  }
}

// The sign combines both parts, so -3/-4 is positive and 0/-4 has sign 0. Multiplying the parts of
// INT_MIN/INT_MIN in int32 to find it would overflow. Over a zero denominator the numerator alone
// decides.
TEST(FractionKind, NamesFiniteInfiniteAndNoValueAndTheSign) {
  struct Case {
    Fraction f;
    bool finite;
    bool infinite;
    int sign;
    const char* why;
  };
  const Case cases[] = {
      {{3, -4}, true, false, -1, "a sign in the denominator"},
      {{-3, -4}, true, false, 1, "both signs negative"},
      {{0, -4}, true, false, 0, "zero over a negative"},
      {{kMin, kMin}, true, false, 1, "INT_MIN over itself"},
      {{kMin, 0}, false, true, -1, "-infinity"},
      {{5, 0}, false, true, 1, "+infinity"},
      {{0, 0}, false, false, 0, "no value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.f.isFinite(), c.finite);
    EXPECT_EQ(c.f.isInfinite(), c.infinite);
    // The expectation is derived from the other two columns, so each row belongs to exactly one of
    // the three kinds.
    EXPECT_EQ(c.f.isNaN(), !c.finite && !c.infinite);
    EXPECT_EQ(c.f.sign(), c.sign);
  }
}

// The denominator must divide the numerator, whatever the signs and whether or not the pair is
// reduced. A zero denominator has to be answered before a remainder is taken, since a remainder by
// zero is undefined.
TEST(FractionWhole, IsTrueExactlyForIntegers) {
  struct Case {
    Fraction f;
    bool whole;
    const char* why;
  };
  const Case cases[] = {
      {{10, 5}, true, "reduces to 2/1"},
      {{6, 1}, true, "denominator 1"},
      {{-4, 1}, true, "negative integer"},
      {{0, 5}, true, "zero"},
      {{-10, 5}, true, "negative numerator"},
      {{6, -1}, true, "negative denominator"},
      {{kMin, -1}, true, "INT_MIN % -1 is undefined in int32"},
      {{kMin, kMin}, true, "INT_MIN over itself"},
      {{kMin, 2}, true, "INT_MIN halved"},
      {{9, 20}, false, "proper fraction"},
      {{kMax, kMin}, false, "ends of the range"},
      {{kMin, kMax}, false, "ends of the range, swapped"},
      {{5, 0}, false, "zero denominator"},
      {{0, 0}, false, "no value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.f.isWhole(), c.whole);
  }
}

// 32-bit parts are exact in a double's 53-bit significand, so a single division in double
// precision rounds once and gives the nearest double. That is why the expected values can be
// written as divisions such as 1.0 / 3.0.
TEST(FractionToDouble, RoundsTheExactValue) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  struct Case {
    Fraction f;
    double value;
    const char* why;
  };
  const Case cases[] = {
      {{1, 3}, 1.0 / 3.0, "a repeating binary fraction"},
      {{1, -2}, -0.5, "negative denominator"},
      {{-6, -4}, 1.5, "both negative"},
      {{16777217, 1}, 16777217.0, "past float's 24-bit mantissa"},
      {{kMin, 1}, -2147483648.0, "INT_MIN exact"},
      {{kMin, -1}, 2147483648.0, "2^31, above INT_MAX"},
      {{kMin, kMin}, 1.0, "INT_MIN over itself"},
      {{kMax, kMax - 1}, 2147483647.0 / 2147483646.0, "just above 1"},
      {{1, kMin}, -1.0 / 2147483648.0, "INT_MIN denominator"},
      {{1, 0}, kInfinity, "positive infinity"},
      {{-1, 0}, -kInfinity, "negative infinity"},
      {{kMin, 0}, -kInfinity, "INT_MIN over zero"},
      {{184005, -456165},
       -0.40337377922462264,
       "one unit off where a division rounds to a wider significand first "
       "(x87)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Exact equality is intended: a tolerance would hide the one-unit error the last row looks
    // for. It also works for the infinities.
    EXPECT_EQ(c.f.toDouble(), c.value);
  }
  // NaN compares unequal even to itself, so this case cannot be a row of the table.
  EXPECT_TRUE(std::isnan(kNoValue.toDouble())) << "0/0 is NaN";
  // -0.0 == 0.0 holds, so EXPECT_EQ alone would not notice a negative zero. Dividing 0.0 by -5.0
  // gives -0.0, hence the separate look at the sign bit.
  for (const Fraction zero : {Fraction(0, 5), Fraction(0, -5)}) {
    const double value = zero.toDouble();
    EXPECT_EQ(value, 0.0);
    EXPECT_FALSE(std::signbit(value)) << zero << " gave -0.0";
  }
}

// Where 64-bit parts differ from 32-bit ones: 2^63 has only the flipped
// pair, INT64_MIN stands in either part, and exact intermediates reach 128
// bits (products past 64 bits are common, past 128 impossible).
TEST(Fraction64Arithmetic, FollowsTheRuleAtTheEdgesOf64Bits) {
  // Lets one table mix the four operations. These rows go through the operators, whereas the
  // 32-bit tables call the named methods.
  enum class Op { kAdd, kSubtract, kMultiply, kDivide };
  struct Case {
    Fraction64 a;
    Op op;
    Fraction64 b;
    Fraction64 result;
    const char* why;
  };
  // The 1 is widened before the shift because 1 << 62 would overflow an int. 2^62 is the largest
  // power of two that int64_t holds as a positive value.
  constexpr std::int64_t kTwo62 = std::int64_t{1} << 62;
  // As int64_t copies, the primes are multiplied in 64 bits in the table. There (A * B)/C * C/A
  // has the common factor A * C in both products, and cancelling it leaves B/1.
  constexpr std::int64_t kPrimeA = fraction_testing::kPrimeA;
  constexpr std::int64_t kPrimeB = fraction_testing::kPrimeB;
  constexpr std::int64_t kPrimeC = fraction_testing::kPrimeC;
  // Doubling INT64_MIN/INT64_MIN adds 2^126 to 2^126. The numerator 2^127 is one more than a
  // signed 128-bit integer holds, yet over 2^126 it reduces to 2/1. In 1/2^62 - 1/-2^62 the exact
  // pair is -2^63 over -2^124, which reduces to -1/-2^61.
  const Case cases[] = {
      {{kMin64, 1},
       Op::kAdd,
       {0, -1},
       {kMin64, 1},
       "2^63/-1 fits only flipped"},
      {{kMax64, 1}, Op::kAdd, {1, 1}, {kMin64, -1}, "2^63 as -2^63/-1"},
      {{kMax64, 1}, Op::kAdd, {kMax64, 1}, {0, 0}, "2^64 - 2 does not fit"},
      {{kMin64, kMin64},
       Op::kAdd,
       {kMin64, kMin64},
       {2, 1},
       "numerator 2^127, past signed 128 bits"},
      {{1, kMin64},
       Op::kAdd,
       {1, kMin64},
       {-1, kTwo62},
       "INT64_MIN in both denominators"},
      {{1, kMax64}, Op::kAdd, {1, kMax64 - 1}, {0, 0}, "denominator too large"},
      {{kMax64, 0},
       Op::kAdd,
       {1, 3},
       {1, 0},
       "formula numerator 3 * INT64_MAX too wide"},
      {{kMin64, 0},
       Op::kAdd,
       {1, -1},
       {-1, 0},
       "formula numerator 2^63 has +'s sign"},
      {{kMin64, 1}, Op::kSubtract, {1, 1}, {0, 0}, "-2^63 - 1 does not fit"},
      {{1, kTwo62},
       Op::kSubtract,
       {1, -kTwo62},
       {-1, -(std::int64_t{1} << 61)},
       "both signs kept, reduced by 2^63"},
      {{kMin64, 1}, Op::kMultiply, {-1, 1}, {kMin64, -1}, "2^63 only flipped"},
      {{kMin64, 1}, Op::kMultiply, {kMin64, 1}, {0, 0}, "2^126 does not fit"},
      {{kMin64, kMax64},
       Op::kMultiply,
       {kMax64, kMin64},
       {-1, -1},
       "products past 64 bits that cancel"},
      {{kPrimeA * kPrimeB, kPrimeC},
       Op::kMultiply,
       {kPrimeC, kPrimeA},
       {kPrimeB, 1},
       "a gcd of 96 bits"},
      {{kMin64, 1}, Op::kDivide, {-1, 1}, {kMin64, -1}, "2^63 as MIN/-1"},
      {{kMax64, 1}, Op::kDivide, {1, kMax64}, {0, 0}, "INT64_MAX^2"},
      {{1, kMin64},
       Op::kDivide,
       {1, kMin64},
       {-1, -1},
       "formula signs of -2^63 over -2^63"},
      {{1, 2}, Op::kDivide, {0, kMin64}, {1, 0}, "zero with INT64_MIN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Sums and products are also run with the operands swapped and must give the same stored pair;
    // differences and quotients are run one way.
    switch (c.op) {
      case Op::kAdd:
        EXPECT_PRED2(identical, c.a + c.b, c.result);
        EXPECT_PRED2(identical, c.b + c.a, c.result) << "commutativity";
        break;
      case Op::kSubtract:
        EXPECT_PRED2(identical, c.a - c.b, c.result);
        break;
      case Op::kMultiply:
        EXPECT_PRED2(identical, c.a * c.b, c.result);
        EXPECT_PRED2(identical, c.b * c.a, c.result) << "commutativity";
        break;
      case Op::kDivide:
        EXPECT_PRED2(identical, c.a / c.b, c.result);
        break;
    }
  }
}

// 64-bit parts are not exact in a double, so one division would round twice;
// these rows need the quotient rounded once, ties to even.
TEST(Fraction64ToDouble, RoundsTheExactValueOnce) {
  // From 2^53 up to 2^54 neighbouring doubles are 2 apart, so 2^53 + 1 lies exactly between two of
  // them and tests the tie rule.
  constexpr std::int64_t kTwo53 = std::int64_t{1} << 53;
  struct Case {
    Fraction64 f;
    double value;
    const char* why;
  };
  // Just below 2^63 doubles are 1024 apart, so 2^63 - 512 is a tie and goes up to 2^63, while 2^63
  // - 513 goes down. The row (2^53 + 1) * 3 over 6 is exactly 2^52 + 1/2 and ties to 2^52;
  // converting the numerator to double first would round it up to 3 * 2^53 + 4, and the quotient
  // would come out as 2^52 + 1.
  const Case cases[] = {
      {{kMax64, 1}, 0x1p63, "INT64_MAX rounds up to 2^63"},
      {{kMin64, -1}, 0x1p63, "2^63 as the flipped pair"},
      {{1, kMin64}, -0x1p-63, "INT64_MIN denominator"},
      {{kTwo53 + 1, 1}, 0x1p53, "a tie goes down to the even neighbour"},
      {{kTwo53 + 3, 1}, 0x1p53 + 4, "a tie goes up to the even neighbour"},
      {{-(kTwo53 + 1), -1}, 0x1p53, "a tie with both signs negative"},
      {{kMax64 - 511, 1}, 0x1p63, "a tie up into the next binade"},
      {{kMax64 - 512, 1}, 0x1p63 - 1024, "just below that tie"},
      {{(kTwo53 + 1) * 3, 6}, 0x1p52, "a tie stored unreduced"},
      {{kMax64, kMax64 - 1}, 1.0, "just above 1, nearer 1 than its successor"},
      {{kMax64 / 3, kMax64}, 1.0 / 3.0, "near 1/3 with 63-bit parts"},
      {{184005, -456165},
       -0.40337377922462264,
       "small parts, one unit off where a division rounds to a wider "
       "significand first (x87)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.f.toDouble(), c.value);
  }
}

// a - b has the value of a + (-b), infinities included, and one is 0/0
// exactly when the other is; over the edge grid that includes every way a
// sign or MIN can be lost.
TYPED_TEST(FractionProperties, SubtractingIsAddingTheNegation) {
  using F = TypeParam;
  // decltype(F::numerator) is the integer type of the parts, so each width gets a grid built for
  // its own limits.
  const std::vector<F> grid =
      fraction_testing::edgeGrid<decltype(F::numerator)>();
  for (const F a : grid) {
    for (const F b : grid) {
      const F difference = a - b;
      const F sum = a + -b;
      // 0/0 is settled before any comparison of values. ASSERT ends the test at the first bad
      // pair, which the message names, instead of reporting a long run of related failures.
      ASSERT_EQ(difference.isNaN(), sum.isNaN()) << a << " - " << b;
      if (!sum.isNaN()) {
        // Compared by value, as the stored pairs may differ. For 1/1 minus MIN/MIN the difference
        // is 0/MIN, reduced to 0/-1, but the negation of MIN/MIN is -1/1 and the sum is 0/1.
        ASSERT_EQ(difference, sum) << a << " - " << b;
      }
    }
  }
}

// (a * b) / b is a again for finite a and finite non-zero b, whenever the
// product has a form in the range; then the quotient, a's value, has one as
// well.
TYPED_TEST(FractionProperties, DividingUndoesMultiplying) {
  using F = TypeParam;
  const std::vector<F> grid =
      fraction_testing::edgeGrid<decltype(F::numerator)>();
  for (const F a : grid) {
    if (a.denominator == 0) continue;
    for (const F b : grid) {
      // A zero b would turn the product into zero and the quotient into 0/0, and an infinite b
      // would end in infinity over infinity or 0/0. Neither can give a back.
      if (b.denominator == 0 || b.numerator == 0) continue;
      const F product = a * b;
      // Both operands are finite here, so 0/0 can only mean that the exact product has no form in
      // this width.
      if (product.isNaN()) continue;
      const F quotient = product / b;
      ASSERT_FALSE(quotient.isNaN()) << a << " * " << b;
      // Equality of value is what holds, not of parts: with a = 1/1 and b = -1/1 the product is
      // -1/1 and the quotient is -1/-1.
      ASSERT_EQ(quotient, a) << a << " * " << b << " / " << b;
    }
  }
}

}  // namespace
