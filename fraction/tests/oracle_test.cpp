// Differential tests against GMP's exact rationals, for both widths: every
// pair of fractions whose parts come from the edge grid, seeded random pairs
// of each size class, and the conversions between the widths. Each result is
// checked against what exact arithmetic says it must be, not against a second
// copy of the algorithm.

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <type_traits>
#include <vector>

#include "fraction/fraction.hpp"
#include "fraction_testing.hpp"
#include "gmp_testing.hpp"

namespace {

using fraction::Fraction;
using fraction::Fraction64;
using fraction_testing::assignExact;
using fraction_testing::fitsPart;
using fraction_testing::fromExact;
using fraction_testing::identical;
using fraction_testing::toExact;

// Whether -v has a form in Int: v in -MAX...MAX + 1.
template <typename Int>
bool negationFits(const mpz_class& v) {
  static const mpz_class kLow = -toExact(std::numeric_limits<Int>::max());
  static const mpz_class kHigh =
      toExact(static_cast<std::uint64_t>(std::numeric_limits<Int>::max()) + 1U);
  return cmp(v, kLow) >= 0 && cmp(v, kHigh) <= 0;
}

// The checks for fractions of type F, with exact arithmetic in GMP. The
// numbers are members so that their storage is kept from one check to the
// next: the checks run millions of times, and allocating for each would
// dominate their cost, the more so under the address sanitizer.
template <typename F>
class Oracle {
  using Int = decltype(F::numerator);

 public:
  ::testing::AssertionResult pairIsExact(F x, F y) {
    set(x_, x);
    set(y_, y);
    mpz_class& a = a_;
    mpz_class& b = b_;
    mpz_class& c = c_;
    mpz_class& d = d_;
    assignExact(a, x.numerator);
    assignExact(b, x.denominator);
    assignExact(c, y.numerator);
    assignExact(d, y.denominator);

    mpz_mul(top_.get_mpz_t(), a.get_mpz_t(), d.get_mpz_t());
    mpz_addmul(top_.get_mpz_t(), c.get_mpz_t(), b.get_mpz_t());
    bottom_ = b * d;
    if (auto r = followsTheRule('+', x, y, x.add(y), std::plus<>()); !r) {
      return r;
    }
    mpz_mul(top_.get_mpz_t(), a.get_mpz_t(), d.get_mpz_t());
    mpz_submul(top_.get_mpz_t(), c.get_mpz_t(), b.get_mpz_t());
    if (auto r = followsTheRule('-', x, y, x.subtract(y), std::minus<>()); !r) {
      return r;
    }
    top_ = a * c;
    if (auto r = followsTheRule('*', x, y, x.multiply(y), std::multiplies<>());
        !r) {
      return r;
    }
    top_ = a * d;
    bottom_ = b * c;
    if (auto r = followsTheRule('/', x, y, x.divide(y), std::divides<>()); !r) {
      return r;
    }

    const int order = x.compare(y);
    if (order != expectedOrder(x, y)) {
      return ::testing::AssertionFailure()
             << x << " against " << y << " gave " << order;
    }
    return ::testing::AssertionSuccess();
  }

  ::testing::AssertionResult singleIsExact(F f) {
    set(x_, f);
    const bool whole = f.denominator != 0 && cmp(x_.get_den(), 1) == 0;
    if (f.isWhole() != whole) {
      return ::testing::AssertionFailure() << "isWhole of " << f;
    }
    if (auto r = simplifyIsExact(f); !r) return r;
    if (auto r = negationIsExact(f); !r) return r;
    if (auto r = absIsExact(f); !r) return r;
    if (auto r = toDoubleIsExact(f); !r) return r;
    if (auto r = kindIsExact(f); !r) return r;
    if (auto r = normalizedIsExact(f); !r) return r;
    if (auto r = integerOrderIsExact(f); !r) return r;
    if (auto r = hashFollowsTheValue(f); !r) return r;
    return widthConversionIsExact(f);
  }

 private:
  // q = the exact value of f, which has a non-zero denominator; for n/0, q is
  // left 0.
  static void set(mpq_class& q, F f) {
    if (f.denominator == 0) {
      q = 0;
      return;
    }
    assignExact(q.get_num(), f.numerator);
    assignExact(q.get_den(), f.denominator);
    q.canonicalize();
  }

  // The rule every finite arithmetic result follows, given the exact
  // numerator `top` and non-zero denominator `bottom` of its formula: the
  // value in lowest terms with the formula's signs; failing that, the pair
  // with both signs flipped; failing that, 0/0. The width conversion to a
  // narrower G follows it too, with the stored parts as the formula.
  template <typename G = F>
  G narrowed(const mpz_class& top, const mpz_class& bottom) {
    using Narrow = decltype(G::numerator);
    mpz_gcd(g_.get_mpz_t(), top.get_mpz_t(), bottom.get_mpz_t());
    mpz_divexact(num_.get_mpz_t(), top.get_mpz_t(), g_.get_mpz_t());
    mpz_divexact(den_.get_mpz_t(), bottom.get_mpz_t(), g_.get_mpz_t());
    if (fitsPart<Narrow>(num_) && fitsPart<Narrow>(den_)) {
      return {fromExact<Narrow>(num_), fromExact<Narrow>(den_)};
    }
    if (negationFits<Narrow>(num_) && negationFits<Narrow>(den_)) {
      mpz_neg(num_.get_mpz_t(), num_.get_mpz_t());
      mpz_neg(den_.get_mpz_t(), den_.get_mpz_t());
      return {fromExact<Narrow>(num_), fromExact<Narrow>(den_)};
    }
    return G(0, 0);
  }

  // An infinite result, positive or not, given the formula's numerator: that
  // numerator over 0 when it is non-zero, fits and has the result's sign.
  template <typename G = F>
  static G infinity(bool positive, const mpz_class& top) {
    using Narrow = decltype(G::numerator);
    if (sgn(top) == (positive ? 1 : -1) && fitsPart<Narrow>(top)) {
      return {fromExact<Narrow>(top), 0};
    }
    return {positive ? 1 : -1, 0};
  }

  // Checks one arithmetic result `actual` of x and y: its parts against the
  // rule applied to top_ and bottom_, the formula's numerator and denominator,
  // and, where x, y and the result have values, that value against GMP's own
  // arithmetic on x and y, so that a slip in the formulas here cannot hide a
  // fault there. Where an operand is n/0 or 0/0, or a divisor is zero, the
  // kind of the result is the one double arithmetic gives on the operands'
  // values: toDouble() is exact on those kinds and reads every zero as +0.
  template <typename Exactly>
  ::testing::AssertionResult followsTheRule(char op, F x, F y, F actual,
                                            Exactly exactly) {
    F expected;
    if (bottom_ != 0 && y.denominator != 0) {
      expected = narrowed(top_, bottom_);
    } else {
      const double kind = exactly(x.toDouble(), y.toDouble());
      if (std::isnan(kind)) {
        expected = F(0, 0);
      } else if (std::isinf(kind)) {
        expected = infinity(kind > 0, top_);
      } else {
        expected = narrowed(top_, bottom_);  // a finite value over an infinity
      }
    }
    if (!identical(actual, expected)) {
      return ::testing::AssertionFailure()
             << x << ' ' << op << ' ' << y << " gave " << actual << ", want "
             << expected;
    }
    if (bottom_ == 0 || x.denominator == 0 || y.denominator == 0 ||
        identical(actual, F(0, 0))) {
      return ::testing::AssertionSuccess();
    }
    set(got_, actual);
    value_ = exactly(x_, y_);
    if (got_ != value_) {
      return ::testing::AssertionFailure()
             << x << ' ' << op << ' ' << y << " gave " << actual
             << ", which GMP does not agree with";
    }
    return ::testing::AssertionSuccess();
  }

  // The order of compare(): by value, with n/0 above (n > 0) or below (n < 0)
  // every value and 0/0 below all.
  [[nodiscard]] int expectedOrder(F x, F y) const {
    if (x.denominator != 0 && y.denominator != 0) {
      const int c = cmp(x_, y_);
      return (c > 0) - (c < 0);
    }
    const auto rank = [](F f) {
      if (f.denominator != 0) return 2;
      return f.numerator > 0 ? 3 : f.numerator < 0 ? 1 : 0;
    };
    return (rank(x) > rank(y)) - (rank(x) < rank(y));
  }

  // Lowest terms with each part's sign kept is unique, so these properties fix
  // the result of simplify().
  ::testing::AssertionResult simplifyIsExact(F f) {
    F s = f;
    s.simplify();
    if (f.denominator == 0) {
      if (identical(s, f)) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << f << " changed to " << s;
    }
    set(got_, s);
    assignExact(num_, s.numerator);
    assignExact(den_, s.denominator);
    mpz_gcd(g_.get_mpz_t(), num_.get_mpz_t(), den_.get_mpz_t());
    const bool signsKept = (s.numerator < 0) == (f.numerator < 0) &&
                           (s.denominator < 0) == (f.denominator < 0);
    if (got_ == x_ && signsKept && g_ == 1) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << f << " simplified to " << s;
  }

  // Negation: (-n)/d where -n fits, else n/(-d) where -d fits, else the
  // value's one remaining form: -1/1 for MIN over itself, and 1/0 for MIN
  // over zero. Where there is a value, GMP must find it negated.
  ::testing::AssertionResult negationIsExact(F f) {
    const F actual = -f;
    assignExact(num_, f.numerator);
    assignExact(den_, f.denominator);
    F expected(1, 0);  // -(MIN/0), +infinity
    if (negationFits<Int>(num_)) {
      expected = {-fromExact<Int>(num_), f.denominator};
    } else if (f.denominator != 0) {
      expected = negationFits<Int>(den_) ? F(f.numerator, -fromExact<Int>(den_))
                                         : F(-1, 1);
    }
    if (!identical(actual, expected)) {
      return ::testing::AssertionFailure()
             << "-(" << f << ") gave " << actual << ", want " << expected;
    }
    set(got_, actual);
    if (f.denominator != 0 && got_ != -x_) {
      return ::testing::AssertionFailure()
             << "-(" << f << ") gave " << actual << ", another value";
    }
    return ::testing::AssertionSuccess();
  }

  // abs: both magnitudes where both fit; otherwise the fraction itself when
  // its value is not negative, and its negation when it is.
  ::testing::AssertionResult absIsExact(F f) {
    const F actual = abs(f);
    assignExact(num_, f.numerator);
    assignExact(den_, f.denominator);
    num_ = abs(num_);
    den_ = abs(den_);
    F expected;
    if (fitsPart<Int>(num_) && fitsPart<Int>(den_)) {
      expected = {fromExact<Int>(num_), fromExact<Int>(den_)};
    } else {
      const bool negative = f.denominator == 0 ? f.numerator < 0 : sgn(x_) < 0;
      expected = negative ? -f : f;
    }
    if (!identical(actual, expected)) {
      return ::testing::AssertionFailure()
             << "abs(" << f << ") gave " << actual << ", want " << expected;
    }
    set(got_, actual);
    if (f.denominator != 0 && got_ != abs(x_)) {
      return ::testing::AssertionFailure()
             << "abs(" << f << ") gave " << actual << ", another value";
    }
    return ::testing::AssertionSuccess();
  }

  // toDouble rounds to nearest: the double v it gives is no farther from the
  // exact value than either neighbour of v, and where it is as far as one,
  // the value lies midway and v must be the even one. Distances are taken in
  // GMP, from the exact value of each double (mpq_set_d is exact; mpq_get_d
  // would truncate). A midpoint between doubles needs 54 significant bits, so
  // a quotient of 32-bit parts never lies on one, but one of 64-bit parts
  // can: (2^53 + 1)/1.
  ::testing::AssertionResult toDoubleIsExact(F f) {
    const double v = f.toDouble();
    if (f.denominator == 0) {
      const bool right = f.numerator == 0  ? std::isnan(v)
                         : f.numerator > 0 ? v == HUGE_VAL
                                           : v == -HUGE_VAL;
      if (right) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << f << " gave " << v;
    }
    if (!std::isfinite(v) || (v == 0.0 && std::signbit(v))) {
      return ::testing::AssertionFailure() << f << " gave " << v;
    }
    mpq_set_d(got_.get_mpq_t(), v);
    distance_ = abs(x_ - got_);
    for (const double toward : {HUGE_VAL, -HUGE_VAL}) {
      const double neighbour = std::nextafter(v, toward);
      mpq_set_d(got_.get_mpq_t(), neighbour);
      value_ = abs(x_ - got_);
      if (value_ < distance_) {
        return ::testing::AssertionFailure()
               << f << " gave " << v << ", but " << neighbour << " is nearer";
      }
      if (value_ == distance_ && !hasEvenSignificand(v)) {
        return ::testing::AssertionFailure()
               << f << " lies midway between " << v << " and " << neighbour
               << ", and gave the odd one";
      }
    }
    return ::testing::AssertionSuccess();
  }

  // Whether the last bit of the normal double v's 53-bit significand is 0.
  static bool hasEvenSignificand(double v) {
    int exponent = 0;
    const double significand = std::ldexp(std::frexp(v, &exponent), 53);
    return std::fmod(significand, 2.0) == 0.0;
  }

  // The kind and the sign: from GMP's sign of the value where there is one.
  ::testing::AssertionResult kindIsExact(F f) {
    const bool finite = f.denominator != 0;
    const int sign = finite ? sgn(x_) : (f.numerator > 0) - (f.numerator < 0);
    if (f.isFinite() == finite && f.isInfinite() == (!finite && sign != 0) &&
        f.isNaN() == (!finite && sign == 0) && f.sign() == sign) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "kind or sign of " << f;
  }

  // normalized(): GMP's lowest terms, whose denominator is positive, where
  // they fit; otherwise the same pair with both signs flipped, which then
  // must fit: a finite value always has one of the two.
  ::testing::AssertionResult normalizedIsExact(F f) {
    const F actual = f.normalized();
    F expected(f.numerator > 0 ? 1 : -1, 0);
    if (f.isNaN()) {
      expected = F(0, 0);
    } else if (f.isFinite()) {
      num_ = x_.get_num();
      den_ = x_.get_den();
      if (!fitsPart<Int>(num_) || !fitsPart<Int>(den_)) {
        num_ = -num_;
        den_ = -den_;
      }
      if (!fitsPart<Int>(num_) || !fitsPart<Int>(den_)) {
        return ::testing::AssertionFailure()
               << f << " has no form in the range";
      }
      expected = {fromExact<Int>(num_), fromExact<Int>(den_)};
    }
    if (identical(actual, expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << f << ".normalized() gave " << actual << ", want " << expected;
  }

  // compare() with integers of 64 bits, signed and unsigned, exactly: the
  // integers around the value's floor, where a fractional part breaks the
  // tie, and the ends of the 32-bit and 64-bit ranges. Each is checked as an
  // int64_t where it is one, and as a uint64_t where it is one.
  ::testing::AssertionResult integerOrderIsExact(F f) {
    constexpr auto kTop = std::numeric_limits<std::uint64_t>::max();
    assignExact(integers_[0], std::numeric_limits<std::int64_t>::min());
    assignExact(integers_[1], -(std::int64_t{1} << 31) - 1);
    assignExact(integers_[2], std::numeric_limits<std::int32_t>::min());
    assignExact(integers_[3], 0);
    assignExact(integers_[4], std::numeric_limits<std::int32_t>::max());
    assignExact(integers_[5], std::int64_t{1} << 31);
    assignExact(integers_[6], std::numeric_limits<std::int64_t>::max());
    assignExact(integers_[7], std::uint64_t{1} << 63);
    assignExact(integers_[8], kTop);
    std::size_t count = 9;
    if (f.isFinite()) {
      mpz_fdiv_q(g_.get_mpz_t(), x_.get_num_mpz_t(), x_.get_den_mpz_t());
      for (const int step : {-1, 0, 1}) integers_[count++] = g_ + step;
    }
    for (std::size_t i = 0; i < count; ++i) {
      const mpz_class& v = integers_[i];
      int expected = f.numerator > 0 ? 1 : -1;  // infinities and 0/0
      if (f.isFinite()) {
        const int c = cmp(x_, v);
        expected = (c > 0) - (c < 0);
      }
      if (fitsPart<std::int64_t>(v) &&
          !ordersAs(f, fromExact<std::int64_t>(v), expected)) {
        return ::testing::AssertionFailure()
               << f << " against the integer " << v.get_str();
      }
      if (fitsPart<std::uint64_t>(v) &&
          !ordersAs(f, fromExact<std::uint64_t>(v), expected)) {
        return ::testing::AssertionFailure()
               << f << " against the unsigned integer " << v.get_str();
      }
    }
    return ::testing::AssertionSuccess();
  }

  template <typename I>
  static bool ordersAs(F f, I v, int expected) {
    return f.compare(v) == expected && (f == v) == (expected == 0) &&
           (f < v) == (expected < 0) && (v < f) == (expected > 0);
  }

  // The hash of a fraction is that of its value's own form: lowest terms from
  // GMP (in whichever sign arrangement fits), or 1/0 and -1/0 for the two
  // infinities.
  ::testing::AssertionResult hashFollowsTheValue(F f) {
    F canonical = f;
    if (f.denominator == 0) {
      if (f.numerator != 0) canonical = {f.numerator > 0 ? 1 : -1, 0};
    } else {
      canonical = narrowed(x_.get_num(), x_.get_den());
    }
    const std::hash<F> hash;
    if (hash(f) == hash(canonical)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << f << " hashes unlike " << canonical << ", its lowest terms";
  }

  // Between the widths. A Fraction widens to the Fraction64 of its parts and
  // comes back unchanged from it, hashing alike. A Fraction64 narrows to its
  // parts where both fit, else by the rule of arithmetic on its stored parts;
  // n/0 keeps its kind, as n/0 when n fits and else as 1/0 or -1/0. Where
  // the narrowed fraction is == f, it hashes as f does.
  ::testing::AssertionResult widthConversionIsExact(F f) {
    if constexpr (std::same_as<F, Fraction>) {
      const Fraction64 widened = f;
      if (widened.numerator != f.numerator ||
          widened.denominator != f.denominator ||
          !identical(Fraction(widened), f)) {
        return ::testing::AssertionFailure()
               << f << " widened to " << widened << " and back to "
               << Fraction(widened);
      }
      if (std::hash<Fraction>{}(f) != std::hash<Fraction64>{}(widened)) {
        return ::testing::AssertionFailure()
               << f << " hashes unlike the Fraction64 " << widened;
      }
    } else {
      const Fraction actual(f);
      assignExact(num_, f.numerator);
      assignExact(den_, f.denominator);
      Fraction expected;
      if (f.denominator == 0) {
        expected = f.numerator == 0 ? Fraction(0, 0)
                                    : infinity<Fraction>(f.numerator > 0, num_);
      } else if (fitsPart<std::int32_t>(num_) && fitsPart<std::int32_t>(den_)) {
        expected = {fromExact<std::int32_t>(num_),
                    fromExact<std::int32_t>(den_)};
      } else {
        expected = narrowed<Fraction>(num_, den_);
      }
      if (!identical(actual, expected)) {
        return ::testing::AssertionFailure() << "Fraction(" << f << ") gave "
                                             << actual << ", want " << expected;
      }
      if (Fraction64(actual) == f &&
          std::hash<Fraction>{}(actual) != std::hash<Fraction64>{}(f)) {
        return ::testing::AssertionFailure()
               << f << " hashes unlike the Fraction " << actual;
      }
    }
    return ::testing::AssertionSuccess();
  }

  mpz_class a_, b_, c_, d_, top_, bottom_, g_, num_, den_;
  mpq_class x_, y_, got_, value_, distance_;
  std::array<mpz_class, 12> integers_;
};

// Every single check on each fraction and every pair check on each pair of
// `grid`.
template <typename F>
void checkEveryPair(const std::vector<F>& grid) {
  Oracle<F> oracle;
  for (const F x : grid) {
    ASSERT_TRUE(oracle.singleIsExact(x));
    for (const F y : grid) ASSERT_TRUE(oracle.pairIsExact(x, y));
  }
}

// Every check on `count` seeded random pairs that `draw` gives.
template <typename F, typename Draw>
void checkRandomPairs(std::uint64_t seed, int count, Draw draw) {
  fraction_testing::RandomFractions<decltype(F::numerator)> random(seed);
  Oracle<F> oracle;
  for (int i = 0; i < count; ++i) {
    const F x = draw(random);
    const F y = draw(random);
    ASSERT_TRUE(oracle.singleIsExact(x)) << "seed " << seed << ", pair " << i;
    ASSERT_TRUE(oracle.pairIsExact(x, y)) << "seed " << seed << ", pair " << i;
  }
}

constexpr auto kOfRandomWidths = [](auto& random) { return random.next(); };
constexpr auto kAnywhere = [](auto& random) { return random.nextAnywhere(); };
constexpr auto kSmall = [](auto& random) { return random.nextSmall(); };

TEST(FractionOracle, AgreesOnEveryPairOfEdgeValues) {
  checkEveryPair(fraction_testing::edgeGrid());
}

TEST(FractionOracle, AgreesOnSeededRandomPairsOfRandomWidths) {
  checkRandomPairs<Fraction>(20261222, 200000, kOfRandomWidths);
}

TEST(FractionOracle, AgreesOnSeededRandomPairsOverTheFullRange) {
  checkRandomPairs<Fraction>(7, 100000, kAnywhere);
}

TEST(Fraction64Oracle, AgreesOnEveryPairOfEdgeValues) {
  checkEveryPair(fraction_testing::edgeGrid<std::int64_t>());
}

TEST(Fraction64Oracle, AgreesOnSeededRandomPairsOfRandomWidths) {
  checkRandomPairs<Fraction64>(20261224, 200000, kOfRandomWidths);
}

TEST(Fraction64Oracle, AgreesOnSeededRandomPairsOverTheFullRange) {
  checkRandomPairs<Fraction64>(63, 100000, kAnywhere);
}

TEST(Fraction64Oracle, AgreesOnSeededRandomPairsOfSmallParts) {
  checkRandomPairs<Fraction64>(1000, 100000, kSmall);
}

// Values midway between two doubles, which 64-bit parts can hold and a
// rounding that breaks ties the wrong way gets wrong: 2^53 + 1 and 2^53 + 3
// (down and up to the even neighbour), 2^63 - 2^9 (up into the next binade),
// stored reduced and not, over denominators that keep them dyadic.
TEST(Fraction64Oracle, MidpointsBetweenDoublesRoundToEven) {
  constexpr std::int64_t kTwo53 = std::int64_t{1} << 53;
  const std::vector<std::int64_t> numerators = {
      kTwo53 + 1,        kTwo53 + 3,
      -(kTwo53 + 1),     3 * (kTwo53 + 1),
      (kTwo53 + 1) << 9, std::numeric_limits<std::int64_t>::max() - 511};
  const std::vector<std::int64_t> denominators = {
      1,
      -1,
      2,
      3,
      std::int64_t{1} << 62,
      std::numeric_limits<std::int64_t>::min()};
  Oracle<Fraction64> oracle;
  for (const std::int64_t n : numerators) {
    for (const std::int64_t d : denominators) {
      ASSERT_TRUE(oracle.singleIsExact(Fraction64(n, d)));
    }
  }
}

// Arithmetic and comparison that mix the widths give the Fraction64 that the
// widened operand gives, which the oracle checks.
TEST(FractionWidthsOracle, MixedArithmeticIsThatOfTheWiderType) {
  const std::vector<Fraction> grid = fraction_testing::edgeGrid();
  const std::vector<Fraction64> grid64 =
      fraction_testing::edgeGrid<std::int64_t>();
  Oracle<Fraction64> oracle;
  for (const Fraction x : grid) {
    const Fraction64 widened = x;
    for (const Fraction64 y : grid64) {
      ASSERT_TRUE(oracle.pairIsExact(widened, y));
      ASSERT_PRED2(identical, x + y, widened + y);
      ASSERT_PRED2(identical, y - x, y - widened);
      ASSERT_PRED2(identical, x * y, widened * y);
      ASSERT_PRED2(identical, y / x, y / widened);
      ASSERT_EQ(x <=> y, widened <=> y);
      ASSERT_EQ(y == x, y == widened);
    }
  }
}

}  // namespace
