// The promises of BigFraction and BigInteger that the oracle does not reach:
// the kinds and their IEEE-754 rules, construction from every integer type
// and from the fixed widths, GMP's values in and out, the hashes shared with
// the fixed widths, exact comparison with doubles and integers, correct
// rounding at ties and at the ends of the doubles' range, the size limit,
// the exact reductions, and what holds at compile time.

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "fraction/big.hpp"
#include "fraction/fraction.hpp"
#include "fraction_testing.hpp"

namespace {

using fraction::BigFraction;
using fraction::BigInteger;
using fraction::Fraction;
using fraction::Fraction64;
using fraction::Rounding;

constexpr double kInfinityDouble = std::numeric_limits<double>::infinity();
constexpr double kNaNDouble = std::numeric_limits<double>::quiet_NaN();

using fraction_testing::kMax64;
using fraction_testing::kMin64;
constexpr std::uint64_t kMaxU64 = std::numeric_limits<std::uint64_t>::max();

// A zero denominator makes a kind, and the numerator's sign picks which: positive is +infinity,
// negative -infinity, zero is 0/0. Many tests below use these three as both operands and expected
// results.
const BigFraction kInfinity(1, 0);
const BigFraction kMinusInfinity(-1, 0);
const BigFraction kNoValue(0, 0);

// 2^k as a BigFraction, built by doubling so that it does not rest on the
// constructors under test.
BigFraction powerOfTwo(int k) {
  BigFraction r(1);
  // Each pass adds r to itself, so k = 3 goes 1, 2, 4, 8, and k = 0 leaves 1. The expected values
  // in this file lean on this sum, so a fault in += would show in many tests at once.
  for (int i = 0; i < k; ++i) r += r;
  return r;
}

// Whether two values are the same kind or the same finite value.
::testing::AssertionResult sameValue(const BigFraction& got,
                                     const BigFraction& want) {
  // Two 0/0 values pass before compare is asked, so this helper does not depend on how compare
  // places 0/0 against itself.
  if (got.isNaN() && want.isNaN()) return ::testing::AssertionSuccess();
  // A compare result of 0 is not enough alone: the flags must agree too, so that a 0/0 wrongly
  // ranked equal to a number still fails.
  if (got.compare(want) == 0 && got.isNaN() == want.isNaN()) {
    return ::testing::AssertionSuccess();
  }
  // The message shows both values rounded to doubles. Large values that differ by little, such as
  // 2^100 and 2^100 + 1, print alike there, so the trace set by the caller is what tells the cases
  // apart.
  return ::testing::AssertionFailure()
         << got.toDouble() << " where " << want.toDouble() << " was due";
}

// ---------------------------------------------------------------------------
// What holds at compile time
// ---------------------------------------------------------------------------

static_assert(sizeof(BigFraction) == 16);
static_assert(sizeof(BigInteger) == 16);
// A growing std::vector moves its elements only if the move cannot throw, and otherwise copies
// them. For a value held in limbs a copy allocates, so losing noexcept here would cost memory
// without breaking a build elsewhere.
static_assert(std::is_nothrow_move_constructible_v<BigFraction>);
static_assert(std::is_nothrow_move_assignable_v<BigFraction>);
static_assert(std::is_nothrow_move_constructible_v<BigInteger>);
static_assert(std::is_nothrow_move_assignable_v<BigInteger>);
// The common type is checked with BigFraction on the left and, below, on the right, since generic
// code may name the two in either order.
static_assert(
    std::is_same_v<std::common_type_t<BigFraction, Fraction>, BigFraction>);
static_assert(
    std::is_same_v<std::common_type_t<Fraction64, BigFraction>, BigFraction>);
static_assert(
    std::is_same_v<std::common_type_t<BigFraction, int>, BigFraction>);
static_assert(
    std::is_same_v<decltype(Fraction64(1, 2) + BigFraction(1)), BigFraction>);
// Fixed widths convert to BigFraction implicitly, back only explicitly;
// doubles neither convert nor compare with == and <=>, and an exponent that
// would be narrowed is refused.
template <typename T>
concept EqualityComparableWithBig = requires(const BigFraction& f, T x) {
  f == x;
};
// The call is unqualified, so pow is found through BigFraction's namespace. An overload that is
// deleted or constrained away makes the concept false instead of stopping the build, which lets
// the refusals below be asserted.
template <typename T>
concept PowerWith = requires(const BigFraction& f, T k) {
  pow(f, k);
};
static_assert(std::is_convertible_v<Fraction64, BigFraction>);
static_assert(std::is_convertible_v<Fraction, BigFraction>);
// The way back can lose the value, since a pair of 64-bit parts may not hold it, so it has to be
// written as a cast. The next assertion shows that the cast itself is there.
static_assert(!std::is_convertible_v<BigFraction, Fraction64>);
static_assert(std::is_constructible_v<Fraction64, BigFraction>);
static_assert(!std::is_constructible_v<BigFraction, double>);
static_assert(!std::is_constructible_v<BigFraction, bool>);
static_assert(EqualityComparableWithBig<Fraction> &&
              EqualityComparableWithBig<unsigned long long>);
// Doubles are compared through the named member compare, as ComparesWithDoublesExactly does, so an
// expression such as f == 0.1 does not compile.
static_assert(!EqualityComparableWithBig<double>);
static_assert(PowerWith<int> && !PowerWith<long long> && !PowerWith<bool>);
// The double form of simplestWithin takes what fromDouble takes, and no
// integer that a double would round.
template <typename T>
concept SimplestWithinOf = requires(T x) {
  BigFraction::simplestWithin(x, 0.5);
};
// A 64-bit integer can lose its low bits on the way to a double: 2^53 + 1 becomes 2^53. An int of
// 32 bits fits a double's 53 exactly, so it is let in.
static_assert(SimplestWithinOf<double> && SimplestWithinOf<int> &&
              !SimplestWithinOf<long double> && !SimplestWithinOf<long long>);
static_assert(!std::numeric_limits<BigFraction>::is_bounded);
static_assert(std::numeric_limits<BigFraction>::is_exact);
static_assert(std::numeric_limits<BigFraction>::has_infinity);
static_assert(std::numeric_limits<BigFraction>::infinity() ==
              BigFraction(1, 0));
static_assert(std::numeric_limits<BigFraction>::quiet_NaN().isNaN());
// With is_bounded false there is no greatest finite value to give, and max() is zero. Generic code
// must test is_bounded before it takes max() as a starting point for a search.
static_assert(std::numeric_limits<BigFraction>::max() == 0);

// Construction reduces and puts the sign in the numerator; the fixed widths'
// 1/-2 + 1/3 comes back as -1/6.
static_assert(numerator(BigFraction(6, -4)) == -3);
static_assert(denominator(BigFraction(6, -4)) == 2);
// Over the common denominator 6 this is -3/6 + 2/6 = -1/6, with the sign of the first operand's
// denominator already moved up.
static_assert(numerator(BigFraction(1, -2) + BigFraction(1, 3)) == -1);
static_assert(denominator(BigFraction(1, -2) + BigFraction(1, 3)) == 6);
// The sum's second gcd, where the denominators share a factor: 1/6 + 1/10.
static_assert(BigFraction(1, 6) + BigFraction(1, 10) == BigFraction(4, 15));
static_assert(BigFraction(3, 4) * BigFraction(2, 9) == BigFraction(1, 6));
static_assert(BigFraction(3, 4) / BigFraction(-9, 2) == BigFraction(-1, 6));
// The quotient 21/4 is cut to 5, and 7/2 - 5 * 2/3 = 1/6.
static_assert(BigFraction(7, 2) % BigFraction(2, 3) == BigFraction(1, 6));
// Here the quotient -21/4 is floored to -6, and -7/2 + 6 * 2/3 = 1/2, which has the divisor's
// sign. The truncating % would cut to -5 and leave -1/6, so a negative operand is what separates
// the two functions.
static_assert(mod(BigFraction(-7, 2), BigFraction(2, 3)) == BigFraction(1, 2));
// Both are ties, and they go to the even neighbour: 2.5 down to 2, 3.5 up to 4. One of them alone
// would not tell this rule from always rounding down or always up.
static_assert(round(BigFraction(5, 2)) == 2 && round(BigFraction(7, 2)) == 4);
// The negative exponent turns -2/3 into -3/2, whose cube is -27/8; the sign must end in the
// numerator although it comes from what becomes the denominator.
static_assert(pow(BigFraction(-2, 3), -3) == BigFraction(-27, 8));
static_assert(BigFraction(1, 3).toDouble() == 1.0 / 3.0);
static_assert(BigFraction::fromDouble(0.375) == BigFraction(3, 8));
// The inline range's ends, and results that return to it.
static_assert(BigFraction(kMax64) - 1 == kMax64 - 1);
static_assert(BigFraction(kMin64) + 1 == kMin64 + 1);
// kMax64 is not a multiple of 3, so the first value keeps both parts. Multiplying the numerators
// before cancelling would give 3 * kMax64, which is past 64 bits, although the result fits.
static_assert(BigFraction(kMax64, 3) * 3 == kMax64);
// The value is -2^63 / (2^63 - 1), below -1 by about 2^-63, so a comparison through doubles would
// see equality.
static_assert(BigFraction(kMin64, kMax64) < -1);
static_assert(BigFraction(1, 0) > BigFraction(kMax64) &&
              BigFraction(0, 0) < BigFraction(-1, 0));
static_assert(BigFraction(BigInteger(-6), BigInteger(4)) == BigFraction(-3, 2));
// One step past the least int8_t, -128, gives no value, whereas kMax64 fits the unsigned type of
// the same width and comes back whole.
static_assert(BigInteger(kMin64) < BigInteger(kMax64) &&
              BigInteger(-129).to<std::int8_t>() == std::nullopt &&
              BigInteger(kMax64).to<std::uint64_t>() ==
                  static_cast<std::uint64_t>(kMax64));
// The fixed widths reach their parts through the same free functions.
static_assert(numerator(Fraction(1, -2)) == 1 &&
              denominator(Fraction(1, -2)) == -2);
static_assert(numerator(Fraction64(kMin64, 3)) == kMin64);

// ---------------------------------------------------------------------------
// Kinds
// ---------------------------------------------------------------------------

TEST(BigFractionKinds, ArithmeticFollowsIeee) {
  // 2^100 has no inline form, so the kinds meet an operand held in limbs, while half and zero
  // bring them together with inline ones.
  const BigFraction big = powerOfTwo(100);
  const BigFraction half(1, 2);
  const BigFraction zero;
  struct Case {
    BigFraction got;
    BigFraction want;
    const char* why;
  };
  // The operations run while this array is built, before the loop sets any trace. Some rows mark
  // where neighbours differ: x % infinity is x but mod gives 0/0, and lcm(0, b) is 0 unless the
  // other operand is an infinity, when it is 0/0. BigFraction(2, 0) checks that n/0 acts as 1/0.
  const Case cases[] = {
      {kInfinity + big, kInfinity, "infinity plus a value in limbs"},
      {-big + kMinusInfinity, kMinusInfinity, "a value plus -infinity"},
      {kInfinity - BigFraction(2, 0), kNoValue, "infinity minus infinity"},
      {kInfinity + kMinusInfinity, kNoValue, "infinity plus -infinity"},
      {kInfinity - kMinusInfinity, kInfinity, "infinity minus -infinity"},
      {kInfinity * zero, kNoValue, "infinity times zero"},
      {kMinusInfinity * -big, kInfinity, "the signs of a product"},
      {kInfinity / BigFraction(3, 0), kNoValue, "infinity over infinity"},
      {kMinusInfinity / zero, kMinusInfinity, "a zero divisor counts as +0"},
      {kInfinity / -half, kMinusInfinity, "infinity over a negative value"},
      {big / kMinusInfinity, zero, "a finite value over an infinity"},
      {-big / zero, kMinusInfinity, "a value over zero: its sign"},
      {zero / BigFraction(), kNoValue, "zero over zero"},
      {kNoValue + zero, kNoValue, "0/0 with anything"},
      {kNoValue * big, kNoValue, "0/0 times a value in limbs"},
      {zero.reciprocal(), kInfinity, "the reciprocal of zero"},
      {kMinusInfinity.reciprocal(), zero, "the reciprocal of -infinity"},
      {big % kInfinity, big, "x % infinity is x"},
      {mod(big, kInfinity), kNoValue, "mod with an infinity"},
      {kInfinity % half, kNoValue, "infinity % y"},
      {big % zero, kNoValue, "a zero divisor of %"},
      {pow(kNoValue, 0), BigFraction(1), "anything to the power 0"},
      {pow(zero, -2), kInfinity, "zero to a negative power"},
      {pow(kMinusInfinity, 3), kMinusInfinity, "an odd power of -infinity"},
      {pow(kMinusInfinity, -3), zero, "an infinity to a negative power"},
      {floor(kMinusInfinity), kMinusInfinity, "rounding keeps a kind"},
      {round(kNoValue, 3), kNoValue, "rounding to digits keeps a kind"},
      {floorDiv(big, zero), kNoValue, "a zero divisor of floorDiv"},
      {floorDiv(big, kInfinity), kNoValue,
       "floorDiv with an infinity, unlike Python's 0"},
      {floorDiv(kNoValue, half), kNoValue, "floorDiv of 0/0"},
      {divmod(kMinusInfinity, half).quotient, kNoValue,
       "divmod's quotient of an infinity"},
      {divmod(big, zero).remainder, kNoValue, "divmod's remainder of zero"},
      {gcd(kInfinity, half), kNoValue, "gcd of an infinity"},
      {gcd(half, kNoValue), kNoValue, "gcd of 0/0"},
      {lcm(kMinusInfinity, zero), kNoValue, "lcm of an infinity and zero"},
      {gcd(zero, -big), big, "gcd(0, b) is |b|"},
      {gcd(zero, zero), zero, "gcd(0, 0) is 0"},
      {lcm(zero, big), zero, "lcm(0, b) is 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_TRUE(sameValue(c.got, c.want));
    // The flags are checked apart from sameValue because compare gives only a place in the order;
    // isInfinite could be wrong for a value that still ranks correctly.
    EXPECT_EQ(c.got.isNaN(), c.want.isNaN());
    EXPECT_EQ(c.got.isInfinite(), c.want.isInfinite());
  }
}

TEST(BigFractionKinds, OrderIsTheFixedWidthsTotalOrder) {
  // Ascending: 0/0, -infinity, finite values, +infinity.
  const std::vector<BigFraction> ascending = {kNoValue,
                                              kMinusInfinity,
                                              -powerOfTwo(200),
                                              BigFraction(kMin64),
                                              BigFraction(-1, 3),
                                              BigFraction(),
                                              BigFraction(1, kMax64),
                                              powerOfTwo(63),
                                              powerOfTwo(200),
                                              kInfinity};
  // The ten values are met in all 100 ordered pairs, each with itself and both ways round, so
  // antisymmetry is covered as well as order. A new value must be inserted at its place, for the
  // indices are the expected ranks.
  for (std::size_t i = 0; i < ascending.size(); ++i) {
    for (std::size_t j = 0; j < ascending.size(); ++j) {
      SCOPED_TRACE(::testing::Message() << i << " against " << j);
      // The difference of the two conditions is 1, 0 or -1: for i = 2 and j = 5 it is 0 - 1 = -1.
      // compare must return exactly these numbers, not just the right sign.
      EXPECT_EQ(ascending[i].compare(ascending[j]), (i > j) - (i < j));
      // With i == j == 0 this asks that 0/0 equal itself. That departs from a floating-point NaN,
      // and it is what makes the order total.
      EXPECT_EQ(ascending[i] == ascending[j], i == j);
    }
  }
}

// ---------------------------------------------------------------------------
// Construction and conversions
// ---------------------------------------------------------------------------

TEST(BigFractionConstruct, EveryIntegerTypeGivesItsExactValue) {
  struct Case {
    BigFraction got;
    BigFraction want;
    const char* why;
  };
  // The expected values come from doublings rather than from wide literals. Among the edges,
  // kMin64 over -1 is 2^63, which an int64_t cannot hold, so the sign must not be flipped in 64
  // bits. 2^64 - 1 and 2^64 - 2 are neighbours and share no factor, while 2^128 - 1 is a multiple
  // of 3, so that row must reduce to a whole number.
  const Case cases[] = {
    {BigFraction(kMaxU64), powerOfTwo(64) - 1, "the greatest uint64_t"},
    {BigFraction(std::uint64_t{1} << 63U), powerOfTwo(63),
     "2^63, one past the inline numerators"},
    {BigFraction(kMin64, -1), powerOfTwo(63), "-INT64_MIN as a quotient"},
    {BigFraction(1, kMin64), BigFraction(-1) / powerOfTwo(63),
     "a denominator of -2^63"},
    {BigFraction(kMin64, kMin64), BigFraction(1), "-2^63 over itself"},
    {BigFraction(kMaxU64, kMaxU64 - 1),
     (powerOfTwo(64) - 1) / (powerOfTwo(64) - 2),
     "unsigned parts beyond int64_t"},
    {BigFraction(-6, 0), kMinusInfinity, "a zero denominator: the kind"},
    {BigFraction(0U, 0), kNoValue, "0/0"},
    {BigFraction(0, -7), BigFraction(), "zero over a negative value"},
#if FRACTION_HAS_INT128
    {BigFraction(static_cast<fraction::detail::BuiltinInt128>(
         fraction::detail::BuiltinUint128{1} << 127U)),
     -powerOfTwo(127), "the least 128-bit value"},
    {BigFraction(~fraction::detail::BuiltinUint128{0},
                 fraction::detail::BuiltinUint128{3}),
     (powerOfTwo(128) - 1) / 3, "128-bit parts, reduced by 3"},
#endif
    {BigFraction(Fraction64(kMin64, -1)), powerOfTwo(63),
     "the flipped pair of Fraction64"},
    {BigFraction(Fraction(3, 0)), kInfinity, "Fraction's n/0"},
    {BigFraction(Fraction(-2, -4)), BigFraction(1, 2), "Fraction's signs"},
    {BigFraction(BigInteger(kMaxU64), BigInteger(-3)),
     -(powerOfTwo(64) - 1) / 3, "BigIntegers, reduced"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_TRUE(sameValue(c.got, c.want));
  }
}

TEST(BigFractionConvert, NarrowsByTheFixedWidthsRule) {
  struct Case {
    BigFraction value;
    Fraction64 want;
    Fraction wantNarrow;
    const char* why;
  };
  // A flipped pair has both parts negative: 2^63 is past the int64_t maximum, but kMin64 / -1 has
  // the same value and fits. Fraction does the same at 2^31 with INT32_MIN / -1. Where neither
  // form fits, the result is 0/0, as for 2^64.
  const Case cases[] = {
      {BigFraction(-3, 6), {-1, 2}, {-1, 2}, "lowest terms, the sign above"},
      {powerOfTwo(63), {kMin64, -1}, {0, 0}, "only the flipped pair fits"},
      {BigFraction(1) / powerOfTwo(63),
       {-1, kMin64},
       {0, 0},
       "a flipped denominator"},
      {powerOfTwo(31),
       {std::int64_t{1} << 31, 1},
       {INT32_MIN, -1},
       "2^31 flipped in Fraction"},
      {powerOfTwo(64), {0, 0}, {0, 0}, "no pair holds 2^64"},
      {kMinusInfinity, {-1, 0}, {-1, 0}, "-infinity"},
      {kNoValue, {0, 0}, {0, 0}, "no value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const auto got = static_cast<Fraction64>(c.value);
    const auto gotNarrow = static_cast<Fraction>(c.value);
    // The parts are checked one by one because several pairs share a value: 1/-2 equals -1/2, yet
    // the narrowing must give the second, with the flipped form kept for values that have no
    // other.
    EXPECT_EQ(got.numerator, c.want.numerator);
    EXPECT_EQ(got.denominator, c.want.denominator);
    EXPECT_EQ(gotNarrow.numerator, c.wantNarrow.numerator);
    EXPECT_EQ(gotNarrow.denominator, c.wantNarrow.denominator);
  }
}

TEST(BigFractionConvert, GmpValuesGoInAndOut) {
  // A rational that is not canonical comes in reduced, its sign moved up.
  mpq_class q;
  // Writing the parts directly skips canonicalize, so q holds 6/-4 as it stands. GMP's own
  // arithmetic expects canonical operands, hence q is only read by the constructor here.
  mpz_set_ui(mpq_numref(q.get_mpq_t()), 6);
  mpz_set_si(mpq_denref(q.get_mpq_t()), -4);
  EXPECT_TRUE(sameValue(BigFraction(q.get_mpq_t()), BigFraction(-3, 2)));
  // The numerator is still 6, so this is 6/0, which must become +infinity by the rule for integer
  // parts and not reach a division.
  mpz_set_ui(mpq_denref(q.get_mpq_t()), 0);
  EXPECT_TRUE(sameValue(BigFraction(q.get_mpq_t()), kInfinity));

  // The kinds have no mpq_t form: false, and the target unchanged.
  mpq_class target(5, 7);
  // The target starts at 5/7 and is compared after each call, so a conversion that wrote one part
  // before it noticed the kind would be caught.
  for (const BigFraction& kind : {kInfinity, kMinusInfinity, kNoValue}) {
    EXPECT_FALSE(kind.toMpq(target.get_mpq_t()));
    EXPECT_EQ(target, mpq_class(5, 7));
  }
  const BigFraction big = -powerOfTwo(100) / 3;
  // A failed conversion would leave 5/7 in the target, so the test stops here rather than go on to
  // compare a stale value.
  ASSERT_TRUE(big.toMpq(target.get_mpq_t()));
  mpz_class want;
  mpz_ui_pow_ui(want.get_mpz_t(), 2, 100);
  EXPECT_EQ(target, mpq_class(-want, 3));

  // The numerator alone goes out to an mpz_t and comes back. No power of two is a multiple of 3,
  // so the reduced numerator is still the whole -2^100.
  mpz_class z;
  numerator(big).toMpz(z.get_mpz_t());
  EXPECT_EQ(z, -want);
  EXPECT_EQ(BigInteger(z.get_mpz_t()), numerator(big));
}

TEST(BigIntegerConvert, GivesAnIntegerOnlyWhereItHasAForm) {
  const BigInteger twoTo63 = numerator(powerOfTwo(63));
  const BigInteger minusTwoTo63 = numerator(-powerOfTwo(63));
  // The two values of magnitude 2^63 are mirror images: the positive one fits uint64_t but not
  // int64_t, the negative one int64_t but not uint64_t. A check that looked at the number of bits
  // alone would get one of each pair wrong.
  EXPECT_EQ(twoTo63.to<std::int64_t>(), std::nullopt);
  EXPECT_EQ(twoTo63.to<std::uint64_t>(), std::uint64_t{1} << 63U);
  EXPECT_EQ(minusTwoTo63.to<std::int64_t>(), kMin64);
  EXPECT_EQ(minusTwoTo63.to<std::uint64_t>(), std::nullopt);
  EXPECT_EQ(BigInteger(-1).to<unsigned>(), std::nullopt);
  EXPECT_EQ(BigInteger(128).to<std::int8_t>(), std::nullopt);
  EXPECT_EQ(BigInteger(-128).to<std::int8_t>(), std::int8_t{-128});
  EXPECT_EQ(numerator(powerOfTwo(64)).to<std::uint64_t>(), std::nullopt);
#if FRACTION_HAS_INT128
  using fraction::detail::BuiltinUint128;
  EXPECT_TRUE(numerator(powerOfTwo(64)).to<BuiltinUint128>() ==
              BuiltinUint128{1} << 64U);
  // 2^128 needs 129 bits, one more than the target has, while 2^64 above is past one 64-bit word
  // and must still be given.
  EXPECT_FALSE(numerator(powerOfTwo(128)).to<BuiltinUint128>().has_value());
#endif
  // These three put -2^63 and 2^63 beside their nearest 64-bit neighbours and a larger negative
  // value, so the order has to hold across the change from inline to limbs.
  EXPECT_LT(minusTwoTo63, BigInteger(kMin64 + 1));
  EXPECT_GT(twoTo63, BigInteger(kMax64));
  EXPECT_LT(numerator(-powerOfTwo(64)), minusTwoTo63);
}

TEST(BigFractionConvert, ToIntegerGivesWholeValuesOnly) {
  EXPECT_EQ(BigFraction(7, 2).toInteger(), std::nullopt);
  EXPECT_EQ(kInfinity.toInteger(), std::nullopt);
  // -8/2 reduces to -4/1 on construction, so it counts as whole; 2^70 / 3 keeps its denominator
  // and gives nothing, though its numerator is a large integer.
  EXPECT_EQ(BigFraction(-8, 2).toInteger(), BigInteger(-4));
  EXPECT_EQ(powerOfTwo(70).toInteger(), numerator(powerOfTwo(70)));
  EXPECT_EQ((powerOfTwo(70) / 3).toInteger(), std::nullopt);
}

// ---------------------------------------------------------------------------
// Hashes and comparisons across types
// ---------------------------------------------------------------------------

TEST(BigFractionHash, EqualValuesOfEveryTypeHashAlike) {
  const std::hash<BigFraction> big;
  const std::hash<Fraction64> wide;
  const std::hash<Fraction> narrow;
  // Values that compare equal across the types must hash alike, or a lookup that mixes them would
  // miss. kMin64 / -1 and 2^63 are stored quite differently, so the hash has to follow the value
  // and not the stored parts.
  EXPECT_EQ(big(powerOfTwo(63)), wide(Fraction64(kMin64, -1)))
      << "a value in limbs and a flipped pair";
  EXPECT_EQ(big(BigFraction(1) / powerOfTwo(63)), wide(Fraction64(-1, kMin64)));
  // The fixed-width operands are left unreduced, 2/-4 and -2/4, so their hashes must reduce and
  // settle the sign before mixing.
  EXPECT_EQ(big(BigFraction(-1, 2)), narrow(Fraction(2, -4)));
  EXPECT_EQ(big(BigFraction(-1, 2)), wide(Fraction64(-2, 4)));
  EXPECT_EQ(big(kInfinity), narrow(Fraction(7, 0)));
  EXPECT_EQ(big(kMinusInfinity), wide(Fraction64(-7, 0)));
  EXPECT_EQ(big(kNoValue), narrow(Fraction(0, 0)));
  // Unequal values may share a hash in general. This check and the last one pin that the sign
  // enters the hash, so that a value and its negative do not collide here.
  EXPECT_NE(big(kInfinity), big(kMinusInfinity));
  EXPECT_EQ(std::hash<BigInteger>()(numerator(powerOfTwo(200))),
            big(powerOfTwo(200)));
  EXPECT_NE(big(powerOfTwo(200)), big(-powerOfTwo(200)));
}

// Inline values are ordered by their whole 128-bit cross products; the kinds
// and values in limbs by their place in the order.
TEST(BigFractionCompare, OrdersInlineValuesByTheirWholeCrossProducts) {
  struct Case {
    BigFraction a;
    BigFraction b;
    int want;
    const char* why;
  };
  // Against 2^62 / 5 the cross products are 5 * 2^62 and 2^62. Their low 64 bits are both 2^62, so
  // code that dropped the high words would call the values equal.
  constexpr std::int64_t kTwoTo62 = std::int64_t{1} << 62U;
  const Case cases[] = {
      {kTwoTo62, BigFraction(kTwoTo62, 5), 1,
       "cross products that differ by 2^64, in their high words alone"},
      {-kTwoTo62, BigFraction(-kTwoTo62, 5), -1, "and by -2^64"},
      {BigFraction(kMax64, kMax64 - 1), BigFraction(kMax64 - 1, kMax64 - 2), -1,
       "cross products that differ in their lowest bit alone"},
      {kMin64, BigFraction(kMin64 + 1, kMax64), -1,
       "the least numerator, INT64_MIN, below -1"},
      {BigFraction(kMin64, kMax64), BigFraction(kMin64, kMax64), 0,
       "equal values of the widest parts"},
      {kMin64, kMinusInfinity, 1, "-infinity below every inline value"},
      {kMinusInfinity, kNoValue, 1, "0/0 below -infinity"},
      {kMax64, powerOfTwo(63), -1, "a value in limbs beyond every inline one"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.a.compare(c.b), c.want);
    // The swapped call must give the opposite sign, so each row also checks the other operand
    // order, such as a value in limbs on the left of an inline one.
    EXPECT_EQ(c.b.compare(c.a), -c.want) << "antisymmetry";
  }
}

TEST(BigFractionCompare, ComparesWithDoublesExactly) {
  struct Case {
    BigFraction value;
    double x;
    int want;
    const char* why;
  };
  // Doubles near 2^64 lie thousands apart, so 2^64 + 1 and 2^64 - 1 both round to this double.
  // Telling them from it shows that the fraction is not rounded before the comparison.
  const double twoTo64 = std::ldexp(1.0, 64);
  const Case cases[] = {
      {powerOfTwo(64) + 1, twoTo64, 1, "one above 2^64, in limbs"},
      {powerOfTwo(64), twoTo64, 0, "2^64 itself"},
      {powerOfTwo(64) - 1, twoTo64, -1, "one below, inline as uint64"},
      {BigFraction(1, 3), 1.0 / 3.0, 1, "1/3 above its nearest double"},
      {BigFraction(1) / powerOfTwo(1074), std::ldexp(1.0, -1074), 0,
       "the least subnormal"},
      {powerOfTwo(2000), kInfinityDouble, -1, "beyond every double"},
      {kNoValue, kNaNDouble, 0, "0/0 stands where NaN does"},
      {kMinusInfinity, kNaNDouble, 1, "NaN is lowest"},
      {-powerOfTwo(1100), -kInfinityDouble, 1, "above -infinity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.value.compare(c.x), c.want);
    // A float must act as the double it widens to. Narrowing can change x, for instance 2^-1074 to
    // zero, so the expected result is computed from the narrowed value and not taken from want.
    EXPECT_EQ(c.value.compare(static_cast<float>(c.x)),
              c.value.compare(static_cast<double>(static_cast<float>(c.x))));
  }
}

TEST(BigFractionCompare, ComparesWithIntegersOfAnyType) {
  EXPECT_GT(powerOfTwo(64), kMaxU64);
  EXPECT_EQ(powerOfTwo(64) - 1, kMaxU64);
  // The values lie half a unit on either side of -2^63, so a comparison that dropped the
  // fractional part of either would report equality.
  EXPECT_LT(-powerOfTwo(63) - BigFraction(1, 2), kMin64);
  EXPECT_GT(BigFraction(kMin64) + BigFraction(1, 2), kMin64);
  EXPECT_EQ(BigFraction(7, 1), 7U);
  // The kinds keep their place against plain integers: -infinity and 0/0 are both below even the
  // least int64_t.
  EXPECT_LT(kMinusInfinity, kMin64);
  EXPECT_LT(kNoValue, kMin64);
#if FRACTION_HAS_INT128
  EXPECT_TRUE(powerOfTwo(100) == fraction::detail::BuiltinInt128{1} << 100U);
#endif
}

TEST(BigFractionMixed, FixedWidthsConvertExactlyInMixedArithmetic) {
  // Each product has no Fraction form, the sum does.
  EXPECT_EQ(Fraction(65536) * Fraction(65536), Fraction(0, 0));
  // Each product is 2^32, past Fraction's 32-bit parts, as the line above shows. One BigFraction
  // operand in each product makes the whole product exact, and the difference is then truly zero.
  const BigFraction sum = Fraction(65536) * BigFraction(65536) -
                          Fraction(65536) * BigFraction(65536);
  EXPECT_EQ(sum, 0);
  EXPECT_EQ(Fraction64(kMax64) + BigFraction(1), powerOfTwo(63));
  // The fixed-width sides are unreduced or have their sign below, so equality must hold by value
  // and not by matching parts.
  EXPECT_TRUE(BigFraction(1, 2) == Fraction(2, 4));
  EXPECT_TRUE(Fraction64(3, -6) == BigFraction(-1, 2));
}

// ---------------------------------------------------------------------------
// toDouble at ties and at the ends of the range
// ---------------------------------------------------------------------------

TEST(BigFractionToDouble, RoundsOnceToNearestEven) {
  const BigFraction twoTo64 = powerOfTwo(64);
  // A double has 53 significant bits, so from 2^64 up to 2^65 neighbours are 2^(64 - 52) = 2^12
  // apart, and 2^64 + 2^11 is a tie.
  const BigFraction step = powerOfTwo(12);  // the doubles' step above 2^64
  const double at64 = std::ldexp(1.0, 64);
  const double nextUp = std::nextafter(at64, kInfinityDouble);
  // The greatest double is (2^53 - 1) * 2^971, which is 2^1024 - 2^971. Half its last step, 2^970,
  // added to it gives the tie with 2^1024, where the result turns to infinity.
  const BigFraction maxDouble = powerOfTwo(1024) - powerOfTwo(971);
  const BigFraction halfStepTop = powerOfTwo(970);
  const BigFraction least = BigFraction(1) / powerOfTwo(1074);
  struct Case {
    BigFraction value;
    double want;
    const char* why;
  };
  // Rows come in groups about a tie: on it, just past it and just short of it. The small offsets,
  // 1/3 or 2^-200, lie far below the last bit kept, so they matter only if the remainder is not
  // thrown away. Among subnormals, 3/2 of the least goes up to 2 units and 5/2 goes down to 2.
  const Case cases[] = {
      {twoTo64 + step / 2, at64, "a tie goes to the even neighbour below"},
      {twoTo64 + step * 3 / 2, std::nextafter(nextUp, kInfinityDouble),
       "a tie goes to the even neighbour above"},
      {twoTo64 + step / 2 + BigFraction(1, 3), nextUp,
       "just past a tie, by less than a unit"},
      {twoTo64 + step / 2 - BigFraction(1) / powerOfTwo(200), at64,
       "just short of a tie, far below"},
      {maxDouble + halfStepTop - 1, std::numeric_limits<double>::max(),
       "just short of the overflow"},
      {maxDouble + halfStepTop, kInfinityDouble,
       "the overflow's tie goes to infinity"},
      {least / 2, 0.0, "half the least subnormal ties to zero"},
      {least / 2 + BigFraction(1) / powerOfTwo(1200), std::ldexp(1.0, -1074),
       "just past half the least subnormal"},
      {least * 3 / 2, std::ldexp(2.0, -1074),
       "a subnormal tie to the even neighbour"},
      {-(least * 5 / 2), -std::ldexp(2.0, -1074), "a negative subnormal tie"},
      {-BigFraction(1) / powerOfTwo(1100), -0.0, "a negative value below all"},
      {BigFraction(1) / (powerOfTwo(1022) * 3), std::ldexp(1.0, -1022) / 3,
       "a subnormal quotient"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const double got = c.value.toDouble();
    EXPECT_EQ(got, c.want);
    // 0.0 == -0.0 is true, so the line above cannot see a lost sign; signbit can, for the tiny
    // negative value that rounds to -0.0.
    EXPECT_EQ(std::signbit(got), std::signbit(c.want));
  }
}

TEST(BigFractionToDouble, DirectedRoundingsEncloseTheValue) {
  const BigFraction maxDouble = powerOfTwo(1024) - powerOfTwo(971);
  const BigFraction least = BigFraction(1) / powerOfTwo(1074);
  const double maxD = std::numeric_limits<double>::max();
  const double leastD = std::numeric_limits<double>::denorm_min();
  // A float has 24 significant bits, so its greatest value is (2^24 - 1) * 2^104.
  const BigFraction maxFloat = powerOfTwo(128) - powerOfTwo(104);
  const float maxF = std::numeric_limits<float>::max();
  const float leastF = std::numeric_limits<float>::denorm_min();
  const float kInfinityFloat = std::numeric_limits<float>::infinity();
  // Each row gives the ends of the enclosing interval in both widths. The two agree for an exactly
  // representable value, and otherwise are neighbouring numbers, infinity counting as the
  // neighbour of the greatest.
  struct Case {
    BigFraction value;
    double down;
    double up;
    float downFloat;
    float upFloat;
    const char* why;
  };
  // The widths can part ways: 2^-1074 is exact as a double but lies between 0 and the least float.
  // For 2^70 + 1/3 the next double is 2^18 higher and the next float 2^47 higher, and a third must
  // be enough to reach either when rounding up.
  const Case cases[] = {
      {maxDouble + 1, maxD, kInfinityDouble, maxF, kInfinityFloat,
       "just past the greatest double: down stays finite"},
      {-(maxDouble + 1), -kInfinityDouble, -maxD, -kInfinityFloat, -maxF,
       "the same below the least, by the sign"},
      {powerOfTwo(5000), maxD, kInfinityDouble, maxF, kInfinityFloat,
       "far beyond the range, decided by the sizes"},
      {maxDouble, maxD, maxD, maxF, kInfinityFloat,
       "the greatest double is exact in double, beyond a float"},
      {maxFloat, static_cast<double>(maxF), static_cast<double>(maxF), maxF,
       maxF, "the greatest float is exact in both"},
      {least / 3, 0.0, leastD, 0.0F, leastF,
       "below the least double: up is the least"},
      {-(least / 3), -leastD, -0.0, -leastF, -0.0F,
       "below the least in magnitude, negative"},
      {BigFraction(1) / powerOfTwo(9000), 0.0, leastD, 0.0F, leastF,
       "far below the range, decided by the sizes"},
      {least, leastD, leastD, 0.0F, leastF,
       "the least double is exact, below every float"},
      {BigFraction(1) / 3 + powerOfTwo(70), std::ldexp(1.0, 70),
       std::nextafter(std::ldexp(1.0, 70), kInfinityDouble),
       std::ldexp(1.0F, 70),
       std::nextafter(std::ldexp(1.0F, 70), kInfinityFloat),
       "a third past 2^70, in limbs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.value.toDouble(Rounding::kDown), c.down);
    EXPECT_EQ(c.value.toDouble(Rounding::kUp), c.up);
    EXPECT_EQ(c.value.toFloat(Rounding::kDown), c.downFloat);
    EXPECT_EQ(c.value.toFloat(Rounding::kUp), c.upFloat);
    const bool negative = c.value.sign() < 0;
    // Toward zero is down for a positive value and up for a negative one, so the expectation is
    // taken from the columns already there. This also means a positive value past the range gives
    // the greatest finite number and not infinity.
    EXPECT_EQ(c.value.toDouble(Rounding::kTowardZero),
              negative ? c.up : c.down);
    EXPECT_EQ(c.value.toFloat(Rounding::kTowardZero),
              negative ? c.upFloat : c.downFloat);
  }
  // The rounding has nothing to act on in a kind, so each mode must give the same NaN or infinity.
  for (const Rounding rounding :
       {Rounding::kDown, Rounding::kUp, Rounding::kTowardZero,
        Rounding::kNearestEven}) {
    EXPECT_TRUE(std::isnan(kNoValue.toDouble(rounding)));
    EXPECT_TRUE(std::isnan(kNoValue.toFloat(rounding)));
    EXPECT_EQ(kMinusInfinity.toFloat(rounding), -kInfinityFloat);
  }
}

TEST(BigFractionContinued, TermsAreCanonicalAndComeBack) {
  struct Case {
    BigFraction value;
    std::vector<BigFraction> terms;
    const char* why;
  };
  const BigFraction twoTo64 = powerOfTwo(64);
  // The first term is the floor, so the rest stay positive: -7/4 is -2 + 1/4, hence -2, 4. For
  // -1/2^63 the floor is -1, leaving (2^63 - 1) / 2^63, whose reciprocal is 1 + 1/(2^63 - 1),
  // hence 1 and then 2^63 - 1.
  const Case cases[] = {
      {BigFraction(-7, 4), {-2, 4}, "a negative value: the floor first"},
      {BigFraction(), {0}, "zero is one term"},
      {BigFraction(Fraction64(kMin64, -1)),
       {powerOfTwo(63)},
       "2^63, one term that no 64-bit part holds"},
      {BigFraction(1) / -powerOfTwo(63),
       {-1, 1, powerOfTwo(63) - 1},
       "-1/2^63, the flipped pair's value: -1, then 1 and 2^63 - 1"},
      {twoTo64 + BigFraction(1, 2), {twoTo64, 2}, "a first term in limbs"},
      {BigFraction(1) / (twoTo64 + 1),
       {0, twoTo64 + 1},
       "a last term in limbs"},
      {kInfinity, {}, "an infinity writes nothing"},
      {kNoValue, {}, "0/0 writes nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<BigFraction> terms;
    continuedFraction(c.value, std::back_inserter(terms));
    // Comparing the whole list fixes the one accepted spelling: 4 as the last term could also be
    // written 3, 1, which has the same value but is not canonical.
    EXPECT_EQ(terms, c.terms);
    std::vector<BigFraction> steps;
    convergents(c.value, std::back_inserter(steps));
    // There is one convergent for each term, and the last one is the value itself, which checks
    // the terms by folding them back.
    EXPECT_EQ(steps.size(), c.terms.size());
    // The kinds write no steps, and calling back() on an empty vector is undefined.
    if (!steps.empty()) {
      EXPECT_EQ(steps.back(), c.value);
    }
  }
  EXPECT_TRUE(
      fraction::fromContinuedFraction(std::vector<BigFraction>{}.begin(),
                                      std::vector<BigFraction>{}.end())
          .isNaN());
}

TEST(BigFractionSimplest, FollowsTheFixedWidthsRulesAtTheEnds) {
  const BigFraction big = powerOfTwo(100);
  struct Case {
    BigFraction got;
    BigFraction want;
    const char* why;
  };
  // The ends belong to the interval: 2^100 + 1/3 with tolerance 1/6 reaches exactly 2^100 + 1/2,
  // which wins with denominator 2. For 1e300 and 1e-300 the ends would round back to 1e300 in
  // double arithmetic, and likewise 1 with tolerance -1e-300 would look like a single point
  // instead of an empty interval, so exact ends matter.
  const Case cases[] = {
      {simplestBetween(BigFraction(1, 3), BigFraction(3, 10)),
       {1, 3},
       "the ends in either order"},
      {simplestBetween(BigFraction(-1, 2), BigFraction(1, 2)),
       {},
       "an interval holding zero"},
      {simplestBetween(-big - BigFraction(1, 3), -big - BigFraction(1, 4)),
       -big - BigFraction(1, 3), "a negative interval, in limbs"},
      {simplestBetween(big + BigFraction(1, 3), kInfinity), big + 1,
       "up to +infinity: the least whole number"},
      {simplestBetween(kMinusInfinity, -big - BigFraction(1, 3)), -big - 1,
       "down from -infinity: the mirror's"},
      {simplestBetween(kInfinity, kInfinity), kInfinity,
       "no finite value between two +infinities"},
      {simplestBetween(kMinusInfinity, kInfinity),
       {},
       "the whole line holds zero"},
      {simplestBetween(kNoValue, big), kNoValue, "an end 0/0"},
      {simplestWithin(big + BigFraction(1, 3), BigFraction(1, 6)),
       big + BigFraction(1, 2), "a tolerance about a value in limbs"},
      {simplestWithin(BigFraction(1, 3), BigFraction(-1, 6)), kNoValue,
       "a negative tolerance: an empty interval"},
      {simplestWithin(BigFraction(2, 6), BigFraction()),
       {1, 3},
       "a zero tolerance: x itself"},
      {simplestWithin(big, kInfinity), {}, "an infinite tolerance"},
      {simplestWithin(kMinusInfinity, kInfinity), kNoValue,
       "an infinite tolerance about an infinity"},
      {simplestWithin(kMinusInfinity, big), kMinusInfinity,
       "an infinite x stays"},
      {simplestWithin(big, kNoValue), kNoValue, "a tolerance 0/0"},
      {BigFraction::simplestWithin(1e300, 1e-300),
       BigFraction::fromDouble(1e300), "about a double, with exact ends"},
      {BigFraction::simplestWithin(0.1, -0.0), BigFraction::fromDouble(0.1),
       "a zero tolerance -0.0: the double exactly"},
      {BigFraction::simplestWithin(1, -1e-300), kNoValue,
       "a negative double tolerance"},
      {BigFraction::simplestWithin(-kInfinityDouble, 0), kMinusInfinity,
       "an infinite double"},
      {BigFraction::simplestWithin(kNaNDouble, 1), kNoValue, "a NaN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_TRUE(sameValue(c.got, c.want));
    EXPECT_EQ(c.got.isNaN(), c.want.isNaN());
    EXPECT_EQ(c.got.isInfinite(), c.want.isInfinite());
  }
}

TEST(BigFractionFromDouble, GivesEveryDoubleExactly) {
  // These reach the ends of the range as well as its middle: the least subnormal has a denominator
  // of 2^1074, and the greatest double a numerator of 1024 bits.
  const double values[] = {0.1,
                           -0.0,
                           std::ldexp(1.0, 64),
                           std::ldexp(1.0, -1074),
                           std::numeric_limits<double>::max(),
                           -std::ldexp(3.0, 100),
                           1e-300};
  for (const double x : values) {
    SCOPED_TRACE(x);
    const BigFraction f = BigFraction::fromDouble(x);
    // compare proves the fraction exact and the line below that it rounds back to the same double.
    // For -0.0 both hold because a fraction's zero has no sign and 0.0 == -0.0.
    EXPECT_EQ(f.compare(x), 0);
    EXPECT_EQ(f.toDouble(), x);
  }
  EXPECT_TRUE(BigFraction::fromDouble(kNaNDouble).isNaN());
  EXPECT_TRUE(
      sameValue(BigFraction::fromDouble(-kInfinityDouble), kMinusInfinity));
}

TEST(BigFractionApproximate, ApproximatesDoublesByTheirExactValue) {
  // The double nearest 0.1 is not 1/10 but a fraction over 2^55; with denominators up to 10, the
  // closest to that exact value is 1/10.
  EXPECT_EQ(BigFraction::approximate(0.1, 10), BigFraction(1, 10));
  EXPECT_EQ(BigFraction::approximate(3.141592653589793, 1000),
            BigFraction(355, 113));
  EXPECT_EQ(BigFraction::approximate(1e300, 1), BigFraction::fromDouble(1e300))
      << "a whole double beyond every fixed width is itself";
  // With denominators held to 1, 2.5 is equally far from 2 and 3, and the even one is taken.
  EXPECT_EQ(BigFraction::approximate(2.5, 1), 2) << "ties to even";
  EXPECT_TRUE(BigFraction::approximate(0.5, 0).isNaN()) << "a bound below 1";
  EXPECT_TRUE(
      sameValue(BigFraction::approximate(-kInfinityDouble, 5), kMinusInfinity));
  // A bound in limbs: every double's denominator is within 2^1074.
  const BigInteger huge = numerator(powerOfTwo(1074));
  // The bound exceeds the 2^55 that 0.1 needs, so nothing is approximated and the exact fraction
  // comes back.
  EXPECT_EQ(BigFraction::approximate(0.1, huge), BigFraction::fromDouble(0.1));
}

// ---------------------------------------------------------------------------
// The size limit
// ---------------------------------------------------------------------------

TEST(BigFractionLimit, ThrowsBeforeAPartPassesTheLimit) {
  const BigFraction base(5, 2);
  // 5^(2^31 - 1) would have about 4.99 * 10^9 bits, more than the limit of 2^32. The negative
  // exponent below swaps the parts, so there the denominator is the one too large; INT_MIN also
  // has no positive counterpart in int, so its magnitude needs a wider type.
  EXPECT_THROW((void)pow(base, INT_MAX), std::length_error);
  EXPECT_THROW((void)pow(base, INT_MIN), std::length_error);
  EXPECT_EQ(base, BigFraction(5, 2)) << "the operand is unchanged";
  // 2^(2^16) to the power 2^16 has 2^32 + 1 bits, one past the limit.
  const BigFraction large = pow(BigFraction(2), 1 << 16);
  EXPECT_THROW((void)pow(large, 1 << 16), std::length_error);
  // A power far below the limit is computed.
  EXPECT_EQ(pow(base, 1000) * pow(base, -1000), 1);
}

// ---------------------------------------------------------------------------
// Exact reductions
// ---------------------------------------------------------------------------

TEST(BigFractionReduce, SumAndDotAreExactWhereTermsOverflow) {
  // The products are 2^32 and -2^32. Neither fits a Fraction, yet their sum is 0, so an
  // accumulator of the element type would give 0/0 where the exact one gives the answer.
  const std::vector<Fraction> a = {Fraction(65536), Fraction(-65536)};
  const std::vector<Fraction> b = {Fraction(65536), Fraction(65536)};
  EXPECT_EQ(fraction::dot(a, b), 0);
  // The cast back works because the final value is small, whatever the sizes on the way; zero must
  // arrive as 0/1.
  const Fraction64 fits = Fraction64(fraction::dot(a, b));
  EXPECT_TRUE(fits.numerator == 0 && fits.denominator == 1);

  // H(47), whose denominator passes 64 bits, less its terms again.
  std::vector<BigFraction> terms;
  for (int k = 1; k <= 47; ++k) terms.emplace_back(1, k);
  const BigFraction h = fraction::sum(terms);
  // Narrowing reports failure as 0/0 and not by an exception, so isNaN is the test for a sum that
  // has no 64-bit form.
  EXPECT_TRUE(Fraction64(h).isNaN()) << "no 64-bit pair holds H(47)";
  BigFraction rest = h;
  // Taking the same terms away again must end at exactly zero, which checks the sum without
  // writing out its large parts; a rounding anywhere would leave a remainder.
  for (const BigFraction& t : terms) rest -= t;
  EXPECT_EQ(rest, 0);

  // Mixed types, and pairs only as long as the shorter range.
  const std::vector<Fraction64> wide = {Fraction64(kMax64), Fraction64(kMax64),
                                        Fraction64(5)};
  // Two entries against three: the trailing 5 has no partner and is left out, so the result is 2 *
  // kMax64 + 2 * kMax64 = 4 * kMax64, which itself is past 64 bits.
  const std::vector<int> two = {2, 2};
  EXPECT_EQ(fraction::dot(wide, two), BigFraction(kMax64) * 4);
  // An empty range has the neutral value of addition, zero, and not 0/0.
  EXPECT_EQ(fraction::sum(std::vector<int>{}), 0);
}

}  // namespace
