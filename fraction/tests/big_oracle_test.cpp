// Differential tests of BigFraction against GMP's mpq_t: every operation and
// conversion over fractions made of the values at the inline boundary and
// around it (2^62, 2^63, 2^64, 2^127, 2^128 and their neighbours, products of
// large primes) and over seeded random fractions of 1 to 4096 bits, so that
// every promotion to limbs and every return to inline is crossed. GMP's
// canonical result is the expectation; BigFraction's result is read back
// through toMpq(), whose copy of the parts mpq_equal compares exactly, so a
// result not in lowest terms fails too. Integers cross to GMP through the
// shared bridge, never through long.

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <ios>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "big_testing.hpp"
#include "fraction/big.hpp"
#include "fraction/fraction.hpp"
#include "fraction_testing.hpp"
#include "gmp_testing.hpp"

namespace {

using fraction::BigFraction;
using fraction::BigInteger;
using fraction::Fraction;
using fraction::Fraction64;
using fraction::Rounding;
using fraction_testing::canonical;
using fraction_testing::exactSimplest;
using fraction_testing::exactSimplestWithin;
using fraction_testing::fitsPart;
using fraction_testing::floorOf;
using fraction_testing::fromExact;
using fraction_testing::kEdgeDoubles;
using fraction_testing::RandomDoubles;

constexpr double kInfinityDouble = std::numeric_limits<double>::infinity();

using fraction_testing::bigOf;
using fraction_testing::edgeFractions;
using fraction_testing::powerOfTwo;
using fraction_testing::RandomBigFractions;
using fraction_testing::same;

mpz_class ceilOf(const mpq_class& v) {
  mpz_class r;
  mpz_cdiv_q(r.get_mpz_t(), v.get_num_mpz_t(), v.get_den_mpz_t());
  return r;
}
mpz_class truncOf(const mpq_class& v) {
  mpz_class r;
  mpz_tdiv_q(r.get_mpz_t(), v.get_num_mpz_t(), v.get_den_mpz_t());
  return r;
}
mpz_class nearestEven(const mpq_class& v) {
  const mpq_class half(1, 2);
  mpz_class r = floorOf(v + half);
  if (mpq_class(r) - v == half && r % 2 != 0) r -= 1;
  return r;
}
mpq_class powerOf(const mpq_class& v, int k) {
  mpq_class r(1);
  for (int i = 0; i < (k < 0 ? -k : k); ++i) r *= v;
  return k < 0 ? mpq_class(1) / r : r;
}

// Whether x is the double nearest to v, ties to even: no neighbour of x is
// nearer, an infinity only beyond the greatest double by half a step, and a
// zero only within half the least one.
::testing::AssertionResult nearestDouble(double x, const mpq_class& v) {
  if (std::isinf(x)) {
    // 2^1024 - 2^970: the greatest double and half its last step.
    const mpq_class edge = mpq_class(powerOfTwo(1024) - powerOfTwo(970));
    if ((x > 0 && v >= edge) || (x < 0 && v <= -edge)) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "an infinity for " << v.get_str();
  }
  const mpq_class here(x);
  const mpq_class distance = abs(v - here);
  for (const double toward : {-kInfinityDouble, kInfinityDouble}) {
    const double neighbour = std::nextafter(x, toward);
    if (std::isinf(neighbour)) continue;
    const mpq_class other = abs(v - mpq_class(neighbour));
    const bool even = (std::bit_cast<std::uint64_t>(x) & 1U) == 0;
    if (other < distance || (other == distance && !even)) {
      return ::testing::AssertionFailure()
             << x << " is not the nearest double to " << v.get_str();
    }
  }
  return ::testing::AssertionSuccess();
}

// Whether x is the Float of v rounded by `rounding`: toward -infinity the
// greatest Float not above v (-infinity below the least finite one), toward
// +infinity the least not below it, toward zero the one of those nearer zero.
template <std::floating_point Float>
::testing::AssertionResult directed(Float x, const mpq_class& v,
                                    Rounding rounding) {
  if (rounding == Rounding::kTowardZero) {
    rounding = sgn(v) < 0 ? Rounding::kUp : Rounding::kDown;
  }
  const bool down = rounding == Rounding::kDown;
  const Float beyond = std::numeric_limits<Float>::infinity();
  // The far side of x: it must lie past v, or be an infinity.
  const Float far = std::nextafter(x, down ? beyond : -beyond);
  const bool onItsSide = std::isinf(x)
                             ? (x > 0) != down
                             : (down ? mpq_class(x) <= v : mpq_class(x) >= v);
  const bool nearest =
      std::isinf(far) || (down ? mpq_class(far) > v : mpq_class(far) < v);
  if (onItsSide && nearest) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << x << " is not " << v.get_str()
                                       << " rounded " << (down ? "down" : "up");
}

// Whether x is the float nearest to v, ties to even: the nearer of the two
// directed values, the even one of a tie. An infinity stands at 2^128, where
// the next step would be, so that it is the rounding only beyond the
// greatest float by half a step.
::testing::AssertionResult nearestFloat(float x, const mpq_class& v) {
  const BigFraction f = BigFraction(v.get_mpq_t());
  const float below = f.toFloat(Rounding::kDown);
  const float above = f.toFloat(Rounding::kUp);
  const auto valueOf = [](float y) {
    if (std::isinf(y))
      return mpq_class(y > 0 ? powerOfTwo(128) : -powerOfTwo(128));
    return mpq_class(y);
  };
  const mpq_class toBelow = v - valueOf(below);
  const mpq_class toAbove = valueOf(above) - v;
  const bool belowEven = (std::bit_cast<std::uint32_t>(below) & 1U) == 0;
  const bool choose = toBelow < toAbove || (toBelow == toAbove && belowEven);
  const float want = choose ? below : above;
  if (x == want) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << x << " is not the nearest float to " << v.get_str();
}

// Every check of one value alone.
void checkOne(const mpq_class& v) {
  const BigFraction f = bigOf(v);
  ASSERT_TRUE(same(f, v));
  EXPECT_EQ(f.sign(), sgn(v));
  EXPECT_EQ(f.isWhole(), v.get_den() == 1);
  EXPECT_TRUE(same(-f, -v));
  EXPECT_TRUE(same(abs(f), abs(v)));
  EXPECT_TRUE(same(floor(f), mpq_class(floorOf(v))));
  EXPECT_TRUE(same(ceil(f), mpq_class(ceilOf(v))));
  EXPECT_TRUE(same(trunc(f), mpq_class(truncOf(v))));
  EXPECT_TRUE(same(round(f), mpq_class(nearestEven(v))));
  for (const int digits : {-20, -2, 0, 1, 3, 25}) {
    SCOPED_TRACE(digits);
    const mpq_class scale =
        digits >= 0 ? powerOf(mpq_class(10), digits)
                    : mpq_class(1) / powerOf(mpq_class(10), -digits);
    EXPECT_TRUE(
        same(round(f, digits), mpq_class(nearestEven(v * scale)) / scale));
  }
  for (const int k : {-3, -1, 1, 2, 5}) {
    SCOPED_TRACE(k);
    if (sgn(v) == 0 && k < 0) continue;
    EXPECT_TRUE(same(pow(f, k), powerOf(v, k)));
  }
  if (sgn(v) != 0) {
    EXPECT_TRUE(same(f.reciprocal(), mpq_class(1) / v));
  }
  const double x = f.toDouble();
  EXPECT_TRUE(nearestDouble(x, v));
  for (const Rounding rounding :
       {Rounding::kDown, Rounding::kUp, Rounding::kTowardZero}) {
    SCOPED_TRACE(static_cast<int>(rounding));
    EXPECT_TRUE(directed(f.toDouble(rounding), v, rounding));
    EXPECT_TRUE(directed(f.toFloat(rounding), v, rounding));
  }
  EXPECT_TRUE(nearestFloat(f.toFloat(), v));
  // The double and its neighbours, exactly: in and compared.
  for (const double y : {x, std::nextafter(x, -kInfinityDouble),
                         std::nextafter(x, kInfinityDouble)}) {
    if (std::isinf(y)) continue;
    const mpq_class exact(y);
    EXPECT_TRUE(same(BigFraction::fromDouble(y), exact));
    const int order = cmp(v, exact);
    EXPECT_EQ(f.compare(y), (order > 0) - (order < 0)) << y;
  }

  mpz_class part;
  numerator(f).toMpz(part.get_mpz_t());
  EXPECT_EQ(part, v.get_num());
  denominator(f).toMpz(part.get_mpz_t());
  EXPECT_EQ(part, v.get_den());
  EXPECT_TRUE(same(BigFraction(numerator(f), denominator(f)), v));
  const std::optional<BigInteger> whole = f.toInteger();
  EXPECT_EQ(whole.has_value(), v.get_den() == 1);
  if (whole) {
    whole->toMpz(part.get_mpz_t());
    EXPECT_EQ(part, v.get_num());
    const mpz_class& n = v.get_num();
    EXPECT_EQ(whole->to<std::int64_t>(),
              fitsPart<std::int64_t>(n)
                  ? std::optional<std::int64_t>(fromExact<std::int64_t>(n))
                  : std::nullopt);
  }

  const Fraction64 wide = canonical<std::int64_t>(v);
  const Fraction narrow = canonical<std::int32_t>(v);
  const Fraction64 gotWide(f);
  const Fraction gotNarrow(f);
  EXPECT_TRUE(gotWide.numerator == wide.numerator &&
              gotWide.denominator == wide.denominator)
      << gotWide << " for " << v.get_str();
  EXPECT_TRUE(gotNarrow.numerator == narrow.numerator &&
              gotNarrow.denominator == narrow.denominator)
      << gotNarrow << " for " << v.get_str();
  // Equal values of every type hash alike, a flipped pair included.
  if (!wide.isNaN()) {
    EXPECT_EQ(std::hash<BigFraction>()(f), std::hash<Fraction64>()(wide));
    EXPECT_EQ(f, wide);
    EXPECT_TRUE(same(BigFraction(wide), v));
  }
}

// Every check of a pair.
void checkPair(const mpq_class& x, const mpq_class& y) {
  const BigFraction a = bigOf(x);
  const BigFraction b = bigOf(y);
  EXPECT_TRUE(same(a + b, x + y));
  EXPECT_TRUE(same(a - b, x - y));
  EXPECT_TRUE(same(a * b, x * y));
  const int order = cmp(x, y);
  EXPECT_EQ(a.compare(b), (order > 0) - (order < 0));
  EXPECT_EQ(a == b, x == y);
  if (x == y) {
    EXPECT_EQ(std::hash<BigFraction>()(a), std::hash<BigFraction>()(b));
  }
  if (sgn(y) != 0) {
    EXPECT_TRUE(same(a / b, x / y));
    // a - b trunc(a / b), and a - b floor(a / b).
    const mpq_class quotient = x / y;
    EXPECT_TRUE(same(a % b, x - y * mpq_class(truncOf(quotient))));
    EXPECT_TRUE(same(mod(a, b), x - y * mpq_class(floorOf(quotient))));
    const mpq_class floored(floorOf(quotient));
    EXPECT_TRUE(same(floorDiv(a, b), floored));
    const fraction::DivMod<BigFraction> both = divmod(a, b);
    EXPECT_TRUE(same(both.quotient, floored));
    EXPECT_TRUE(same(both.remainder, x - y * floored));
  }
  EXPECT_TRUE(same(gcd(a, b), fraction_testing::exactGcd(x, y)));
  EXPECT_TRUE(same(lcm(a, b), fraction_testing::exactLcm(x, y)));
  BigFraction c = a;
  c += b;
  EXPECT_TRUE(same(c, x + y));
  c -= b;
  EXPECT_TRUE(same(c, x));
  c *= b;
  EXPECT_TRUE(same(c, x * y));
}

// The nearest p/q to v with q in 1...bound, found by trying every q: of
// two equally near, the first, of the smaller denominator, and of two whole
// numbers the even one.
mpq_class nearestWithin(const mpq_class& v, unsigned bound) {
  mpq_class best;
  mpq_class bestDistance(-1);
  for (unsigned q = 1; q <= bound; ++q) {
    const mpz_class below = floorOf(v * q);
    for (const mpz_class& p : {below, mpz_class(below + 1)}) {
      mpq_class candidate(p, q);
      candidate.canonicalize();
      const mpq_class distance = abs(v - candidate);
      const bool evenTie = q == 1 && distance == bestDistance && p % 2 == 0;
      if (sgn(bestDistance) < 0 || distance < bestDistance || evenTie) {
        best = candidate;
        bestDistance = distance;
      }
    }
  }
  return best;
}

// The terms of v's continued fraction by Euclid's floored division in GMP,
// and the convergents they give by the recurrence, with their values.
struct Expansion {
  std::vector<mpq_class> terms;
  std::vector<mpq_class> convergents;
};
Expansion expansionOf(const mpq_class& v) {
  Expansion e;
  mpz_class top = v.get_num();
  mpz_class bottom = v.get_den();
  mpz_class prevH = 1;
  mpz_class prevK = 0;
  mpz_class h = 0;
  mpz_class k = 1;
  while (sgn(bottom) != 0) {
    mpz_class term;
    mpz_class rest;
    mpz_fdiv_qr(term.get_mpz_t(), rest.get_mpz_t(), top.get_mpz_t(),
                bottom.get_mpz_t());
    e.terms.emplace_back(term);
    const mpz_class nextH = term * prevH + h;
    const mpz_class nextK = term * prevK + k;
    h = prevH;
    k = prevK;
    prevH = nextH;
    prevK = nextK;
    mpq_class convergent(prevH, prevK);
    convergent.canonicalize();
    e.convergents.push_back(convergent);
    top = bottom;
    bottom = rest;
  }
  return e;
}

void checkExpansion(const mpq_class& v) {
  const BigFraction f = bigOf(v);
  const Expansion want = expansionOf(v);
  std::vector<BigFraction> terms;
  continuedFraction(f, std::back_inserter(terms));
  std::vector<BigFraction> steps;
  convergents(f, std::back_inserter(steps));
  ASSERT_EQ(terms.size(), want.terms.size());
  ASSERT_EQ(steps.size(), want.convergents.size());
  for (std::size_t i = 0; i < terms.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(same(terms[i], want.terms[i]));
    EXPECT_TRUE(same(steps[i], want.convergents[i]));
  }
  EXPECT_TRUE(
      same(fraction::fromContinuedFraction(terms.begin(), terms.end()), v));
}

TEST(BigOracle, ContinuedFractionsAreEuclidsInGmp) {
  for (const mpq_class& v : edgeFractions()) {
    SCOPED_TRACE(v.get_str());
    checkExpansion(v);
  }
  RandomBigFractions random(20270106);
  for (int i = 0; i < 300; ++i) {
    const mpq_class v = random.next();
    SCOPED_TRACE(v.get_str());
    checkExpansion(v);
  }
}

void checkSimplest(const mpq_class& x, const mpq_class& y) {
  const BigFraction a = bigOf(x);
  const BigFraction b = bigOf(y);
  EXPECT_TRUE(same(simplestBetween(a, b),
                   x < y ? exactSimplest(x, y) : exactSimplest(y, x)));
  const mpq_class t = abs(y);
  EXPECT_TRUE(same(simplestWithin(a, abs(b)), exactSimplest(x - t, x + t)));
}

TEST(BigOracle, SimplestIsTheExactSimplest) {
  const std::vector<mpq_class> fractions = edgeFractions();
  for (std::size_t i = 0; i < fractions.size(); i += 13) {
    for (std::size_t j = 0; j < fractions.size(); j += 3) {
      SCOPED_TRACE(fractions[i].get_str() + " and " + fractions[j].get_str());
      checkSimplest(fractions[i], fractions[j]);
    }
  }
  RandomBigFractions random(20270107);
  for (int i = 0; i < 300; ++i) {
    const mpq_class x = random.next();
    const mpq_class y = random.next();
    SCOPED_TRACE(x.get_str() + " and " + y.get_str());
    checkSimplest(x, y);
    // Ends close together, whose expansions agree for long.
    checkSimplest(x, x + mpq_class(1, 3) / (y.get_den() * y.get_den()));
  }
}

TEST(BigOracle, SimplestWithinDoublesIsTheExactSimplest) {
  const auto check = [](double x, double t) {
    if (!std::isfinite(x) || !std::isfinite(t) || t < 0) return;
    SCOPED_TRACE(testing::Message() << std::hexfloat << x << " within " << t);
    EXPECT_TRUE(
        same(BigFraction::simplestWithin(x, t), exactSimplestWithin(x, t)));
  };
  for (const double x : kEdgeDoubles) {
    for (const double t : kEdgeDoubles) check(x, t);
  }
  RandomDoubles random(20270108);
  for (int i = 0; i < 2000; ++i) {
    const double x = random.next();
    check(x, random.nextTolerance(x));
  }
}

TEST(BigOracle, ApproximateIsTheNearestWithinTheBound) {
  RandomBigFractions random(20270104);
  std::vector<mpq_class> values = {mpq_class(5, 2), mpq_class(-7, 2),
                                   mpq_class(3, 4), mpq_class(1, 3)};
  for (int i = 0; i < 150; ++i) values.push_back(random.next());
  for (const mpq_class& v : values) {
    for (const unsigned bound : {1U, 2U, 7U, 300U}) {
      SCOPED_TRACE(v.get_str() + " within " + std::to_string(bound));
      EXPECT_TRUE(same(BigFraction::approximate(bigOf(v), bound),
                       nearestWithin(v, bound)));
    }
  }
}

TEST(BigOracle, ApproximateAgreesWithFraction64) {
  // Fraction64's approximate is exact, so for values it holds the two
  // must give the same value.
  for (const std::int64_t n : fraction_testing::kEdgeValues64) {
    for (const std::int64_t d : fraction_testing::kEdgeValues64) {
      if (d == 0) continue;
      const Fraction64 f(n, d);
      for (const std::int64_t bound :
           {std::int64_t{1}, std::int64_t{3}, std::int64_t{1} << 31,
            fraction_testing::kMax64}) {
        SCOPED_TRACE(::testing::Message() << f << " within " << bound);
        EXPECT_EQ(BigFraction::approximate(BigFraction(f), bound),
                  BigFraction(Fraction64::approximate(f, bound)));
      }
    }
  }
}

TEST(BigOracle, SumAndDotAreExact) {
  RandomBigFractions random(20270105);
  for (int round = 0; round < 20; ++round) {
    std::vector<BigFraction> a;
    std::vector<BigFraction> b;
    mpq_class total;
    mpq_class products;
    for (int i = 0; i < 30; ++i) {
      const mpq_class x = random.next();
      const mpq_class y = random.next();
      a.push_back(bigOf(x));
      b.push_back(bigOf(y));
      total += x;
      products += x * y;
    }
    EXPECT_TRUE(same(fraction::sum(a), total));
    EXPECT_TRUE(same(fraction::dot(a, b), products));
  }
}

// r op= y and r op= r, with r's block left by an earlier value: large
// enough for the result, which is then written in place, or too small.
TEST(BigOracle, AssignmentsIntoHeldValuesAreExact) {
  const mpq_class big = mpq_class(powerOfTwo(4000) + 1) / 3;
  const mpq_class x =
      mpq_class(powerOfTwo(300) - 1) / mpq_class(powerOfTwo(200) + 3);
  const mpq_class y =
      mpq_class(powerOfTwo(250) + 7) / mpq_class(powerOfTwo(190) - 1);
  struct Case {
    mpq_class before;  // the value whose block r keeps
    mpq_class x;       // r's value before the operation
    mpq_class y;
    const char* why;
  };
  const Case cases[] = {
      {big, x, y, "a block with room for every result"},
      {mpq_class(powerOfTwo(64) + 1) / 3, x, y,
       "a block too small for every result"},
      {big, x, mpq_class(1, 7), "an inline operand, in place"},
      {big, x, mpq_class(-5), "an inline whole operand, in place"},
      {big, x, -x + mpq_class(1, 2), "a sum back in range, inline again"},
      {big, x, x, "an operand equal to r but another value in limbs"},
      {big, mpq_class(powerOfTwo(70)), mpq_class(1, 3),
       "a whole value in limbs, in place"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const BigFraction before = bigOf(c.before);
    const BigFraction b = bigOf(c.y);
    const auto held = [&] {
      BigFraction r = before;
      r = bigOf(c.x);  // a copy into r's block where it has room
      EXPECT_TRUE(same(r, c.x));
      return r;
    };
    BigFraction r = before;
    const BigFraction value = bigOf(c.x);
    r = value;
    EXPECT_TRUE(same(r, c.x)) << "copied into a held value";
    r = held();
    r += b;
    EXPECT_TRUE(same(r, c.x + c.y));
    r = held();
    r -= b;
    EXPECT_TRUE(same(r, c.x - c.y));
    r = held();
    r *= b;
    EXPECT_TRUE(same(r, c.x * c.y));
    r = held();
    r /= b;
    EXPECT_TRUE(same(r, c.x / c.y));
  }
}

// An operation whose operand is the value it assigns reads every part of
// the operand before it writes any of the result.
TEST(BigOracle, AssignmentsOfAValueToItselfAreExact) {
  const mpq_class values[] = {
      mpq_class(powerOfTwo(300) - 1) / mpq_class(powerOfTwo(200) + 3),
      -mpq_class(powerOfTwo(3000) + 1) / mpq_class(powerOfTwo(64) * 3 + 1),
      mpq_class(powerOfTwo(64)),
  };
  for (const mpq_class& v : values) {
    SCOPED_TRACE(v.get_str());
    const BigFraction a = bigOf(v);
    BigFraction r = a;
    // The operand by a second name, as generic code passes it.
    const BigFraction& self = r;
    r += self;
    EXPECT_TRUE(same(r, v + v));
    r = a;
    r -= self;
    EXPECT_TRUE(same(r, mpq_class(0)));
    r = a;
    r *= self;
    EXPECT_TRUE(same(r, v * v));
    r = a;
    r /= self;
    EXPECT_TRUE(same(r, mpq_class(1)));
    r = a;
    r = self * self;
    EXPECT_TRUE(same(r, v * v));
    r = a;
    r = self + self;
    EXPECT_TRUE(same(r, v + v));
    r = a;
    r = self;
    EXPECT_TRUE(same(r, v));
  }
}

// Sums of inline values whose parts land at either side of the inline
// range's ends, where an inline sum must hand over to limbs or may stay.
TEST(BigOracle, SumsAtTheEndsOfTheInlineRangeAreExact) {
  struct Case {
    const char* x;
    const char* y;
    const char* why;
  };
  const Case cases[] = {
      {"1/49", "1/188232082384791343", "a denominator of INT64_MAX, inline"},
      {"1/27", "1/341606371735362067", "a denominator of 2^63 + 1, in limbs"},
      {"9223372036854775806", "1", "a numerator of INT64_MAX, inline"},
      {"9223372036854775807", "1", "a numerator of 2^63, in limbs"},
      {"-9223372036854775807", "-1", "a numerator of INT64_MIN, inline"},
      {"-9223372036854775808", "-1", "a numerator below INT64_MIN, in limbs"},
      {"5", "-5", "a zero sum of coprime denominators, which are both 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const mpq_class x(c.x);
    const mpq_class y(c.y);
    // Both operands inline: their parts fit the inline form.
    ASSERT_TRUE(fitsPart<std::int64_t>(x.get_num()) &&
                fitsPart<std::int64_t>(x.get_den()) &&
                fitsPart<std::int64_t>(y.get_num()) &&
                fitsPart<std::int64_t>(y.get_den()));
    checkPair(x, y);
  }
}

TEST(BigOracle, EveryOperationOfOneEdgeValueIsExact) {
  for (const mpq_class& v : edgeFractions()) {
    SCOPED_TRACE(v.get_str());
    checkOne(v);
  }
}

TEST(BigOracle, EveryOperationOfTwoEdgeValuesIsExact) {
  const std::vector<mpq_class> fractions = edgeFractions();
  // Every pair of a sample of the grid with every value of it: the whole
  // square is more than the sanitizers' builds can run in time.
  for (std::size_t i = 0; i < fractions.size(); i += 7) {
    for (const mpq_class& y : fractions) {
      SCOPED_TRACE(fractions[i].get_str() + " and " + y.get_str());
      checkPair(fractions[i], y);
    }
  }
}

TEST(BigOracle, EveryOperationOfRandomValuesIsExact) {
  RandomBigFractions random(20270103);
  for (int i = 0; i < 3000; ++i) {
    const mpq_class x = random.next();
    const mpq_class y = random.next();
    SCOPED_TRACE(x.get_str() + " and " + y.get_str());
    checkOne(x);
    checkPair(x, y);
  }
}

}  // namespace
