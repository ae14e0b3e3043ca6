// Differential tests against GMP's exact rationals: every pair of fractions
// whose parts come from the edge grid, and seeded random pairs over the whole
// 32-bit range. Each result is checked against what exact arithmetic says it
// must be, not against a second copy of the algorithm.

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "fraction/fraction.hpp"
#include "fraction_testing.hpp"

namespace {

using fraction::Fraction;
using fraction_testing::identical;
using fraction_testing::kMax;
using fraction_testing::kMin;
using fraction_testing::kNoValue;

// Whether v has a 32-bit form, and whether -v has one.
bool fits32(const mpz_class& v) {
  return cmp(v, kMin) >= 0 && cmp(v, kMax) <= 0;
}
bool negationFits32(const mpz_class& v) {
  return cmp(v, -long{kMin}) <= 0 && cmp(v, -long{kMax}) >= 0;
}

std::int32_t narrow32(const mpz_class& v) {
  return static_cast<std::int32_t>(v.get_si());
}

// The checks, with exact arithmetic in GMP. The numbers are members so that
// their storage is kept from one check to the next: the checks run millions
// of times, and allocating for each would dominate their cost, the more so
// under the address sanitizer.
class Oracle {
 public:
  ::testing::AssertionResult pairIsExact(Fraction x, Fraction y) {
    set(x_, x);
    set(y_, y);
    mpz_class& a = a_;
    mpz_class& b = b_;
    mpz_class& c = c_;
    mpz_class& d = d_;
    a = x.numerator;
    b = x.denominator;
    c = y.numerator;
    d = y.denominator;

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

  ::testing::AssertionResult singleIsExact(Fraction f) {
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
    return hashFollowsTheValue(f);
  }

 private:
  // q = the exact value of f, which has a non-zero denominator; for n/0, q is
  // left 0.
  static void set(mpq_class& q, Fraction f) {
    if (f.denominator == 0) {
      q = 0;
      return;
    }
    q.get_num() = f.numerator;
    q.get_den() = f.denominator;
    q.canonicalize();
  }

  // The rule every finite arithmetic result follows, given the exact
  // numerator `top` and non-zero denominator `bottom` of its formula: the
  // value in lowest terms with the formula's signs; failing that, the pair
  // with both signs flipped; failing that, 0/0.
  Fraction narrowed(const mpz_class& top, const mpz_class& bottom) {
    mpz_gcd(g_.get_mpz_t(), top.get_mpz_t(), bottom.get_mpz_t());
    mpz_divexact(num_.get_mpz_t(), top.get_mpz_t(), g_.get_mpz_t());
    mpz_divexact(den_.get_mpz_t(), bottom.get_mpz_t(), g_.get_mpz_t());
    if (fits32(num_) && fits32(den_)) return {narrow32(num_), narrow32(den_)};
    if (negationFits32(num_) && negationFits32(den_)) {
      mpz_neg(num_.get_mpz_t(), num_.get_mpz_t());
      mpz_neg(den_.get_mpz_t(), den_.get_mpz_t());
      return {narrow32(num_), narrow32(den_)};
    }
    return kNoValue;
  }

  // An infinite result, positive or not, given the formula's numerator: that
  // numerator over 0 when it is non-zero, fits and has the result's sign.
  static Fraction infinity(bool positive, const mpz_class& top) {
    if (sgn(top) == (positive ? 1 : -1) && fits32(top)) {
      return {narrow32(top), 0};
    }
    return {positive ? 1 : -1, 0};
  }

  // Checks one arithmetic result `got` of x and y: its parts against the rule
  // applied to top_ and bottom_, the formula's numerator and denominator, and,
  // where x, y and the result have values, that value against GMP's own
  // arithmetic on x and y, so that a slip in the formulas here cannot hide a
  // fault there. Where an operand is n/0 or 0/0, or a divisor is zero, the
  // kind of the result is the one double arithmetic gives on the operands'
  // values: toDouble() is exact on those kinds and reads every zero as +0.
  template <typename Exactly>
  ::testing::AssertionResult followsTheRule(char op, Fraction x, Fraction y,
                                            Fraction got, Exactly exactly) {
    Fraction want;
    if (bottom_ != 0 && y.denominator != 0) {
      want = narrowed(top_, bottom_);
    } else {
      const double kind = exactly(x.toDouble(), y.toDouble());
      if (std::isnan(kind)) {
        want = kNoValue;
      } else if (std::isinf(kind)) {
        want = infinity(kind > 0, top_);
      } else {
        want = narrowed(top_, bottom_);  // a finite value over an infinity
      }
    }
    if (!identical(got, want)) {
      return ::testing::AssertionFailure()
             << x << ' ' << op << ' ' << y << " gave " << got << ", want "
             << want;
    }
    if (bottom_ == 0 || x.denominator == 0 || y.denominator == 0 ||
        identical(got, kNoValue)) {
      return ::testing::AssertionSuccess();
    }
    set(got_, got);
    value_ = exactly(x_, y_);
    if (got_ != value_) {
      return ::testing::AssertionFailure()
             << x << ' ' << op << ' ' << y << " gave " << got
             << ", which GMP does not agree with";
    }
    return ::testing::AssertionSuccess();
  }

  // The order of compare(): by value, with n/0 above (n > 0) or below (n < 0)
  // every value and 0/0 below all.
  [[nodiscard]] int expectedOrder(Fraction x, Fraction y) const {
    if (x.denominator != 0 && y.denominator != 0) {
      const int c = cmp(x_, y_);
      return (c > 0) - (c < 0);
    }
    const auto rank = [](Fraction f) {
      if (f.denominator != 0) return 2;
      return f.numerator > 0 ? 3 : f.numerator < 0 ? 1 : 0;
    };
    return (rank(x) > rank(y)) - (rank(x) < rank(y));
  }

  // Lowest terms with each part's sign kept is unique, so these properties fix
  // the result of simplify().
  ::testing::AssertionResult simplifyIsExact(Fraction f) {
    Fraction s = f;
    s.simplify();
    if (f.denominator == 0) {
      if (identical(s, f)) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << f << " changed to " << s;
    }
    set(got_, s);
    num_ = s.numerator;
    den_ = s.denominator;
    mpz_gcd(g_.get_mpz_t(), num_.get_mpz_t(), den_.get_mpz_t());
    const bool signsKept = (s.numerator < 0) == (f.numerator < 0) &&
                           (s.denominator < 0) == (f.denominator < 0);
    if (got_ == x_ && signsKept && g_ == 1) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << f << " simplified to " << s;
  }

  // Negation: (-n)/d where -n fits, else n/(-d) where -d fits, else the
  // value's one remaining form: -1/1 for INT_MIN over itself, and 1/0 for
  // INT_MIN over zero. Where there is a value, GMP must find it negated.
  ::testing::AssertionResult negationIsExact(Fraction f) {
    const Fraction got = -f;
    num_ = f.numerator;
    den_ = f.denominator;
    Fraction want(1, 0);  // -(-2147483648/0), +infinity
    if (negationFits32(num_)) {
      want = {-narrow32(num_), f.denominator};
    } else if (f.denominator != 0) {
      want = negationFits32(den_) ? Fraction(f.numerator, -narrow32(den_))
                                  : Fraction(-1, 1);
    }
    if (!identical(got, want)) {
      return ::testing::AssertionFailure()
             << "-(" << f << ") gave " << got << ", want " << want;
    }
    set(got_, got);
    if (f.denominator != 0 && got_ != -x_) {
      return ::testing::AssertionFailure()
             << "-(" << f << ") gave " << got << ", another value";
    }
    return ::testing::AssertionSuccess();
  }

  // abs: both magnitudes where both fit; otherwise the fraction itself when
  // its value is not negative, and its negation when it is.
  ::testing::AssertionResult absIsExact(Fraction f) {
    const Fraction got = abs(f);
    num_ = f.numerator;
    den_ = f.denominator;
    num_ = abs(num_);
    den_ = abs(den_);
    Fraction want;
    if (fits32(num_) && fits32(den_)) {
      want = {narrow32(num_), narrow32(den_)};
    } else {
      const bool negative = f.denominator == 0 ? f.numerator < 0 : sgn(x_) < 0;
      want = negative ? -f : f;
    }
    if (!identical(got, want)) {
      return ::testing::AssertionFailure()
             << "abs(" << f << ") gave " << got << ", want " << want;
    }
    set(got_, got);
    if (f.denominator != 0 && got_ != abs(x_)) {
      return ::testing::AssertionFailure()
             << "abs(" << f << ") gave " << got << ", another value";
    }
    return ::testing::AssertionSuccess();
  }

  // toDouble rounds to nearest: the double v it gives is no farther from the
  // exact value than either neighbour of v. Distances are taken in GMP, from
  // the exact value of each double (mpq_set_d is exact; mpq_get_d would
  // truncate). A tie cannot happen: a midpoint between doubles needs 54
  // significant bits, and a quotient of 32-bit parts that is dyadic at all
  // has at most 32, so the nearest double is unique.
  ::testing::AssertionResult toDoubleIsExact(Fraction f) {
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
    }
    return ::testing::AssertionSuccess();
  }

  // The kind and the sign: from GMP's sign of the value where there is one.
  ::testing::AssertionResult kindIsExact(Fraction f) {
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
  ::testing::AssertionResult normalizedIsExact(Fraction f) {
    const Fraction got = f.normalized();
    Fraction want(f.numerator > 0 ? 1 : -1, 0);
    if (f.isNaN()) {
      want = kNoValue;
    } else if (f.isFinite()) {
      num_ = x_.get_num();
      den_ = x_.get_den();
      if (!fits32(num_) || !fits32(den_)) {
        num_ = -num_;
        den_ = -den_;
      }
      if (!fits32(num_) || !fits32(den_)) {
        return ::testing::AssertionFailure() << f << " has no 32-bit form";
      }
      want = {narrow32(num_), narrow32(den_)};
    }
    if (identical(got, want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << f << ".normalized() gave " << got << ", want " << want;
  }

  // compare() with 64-bit integers, exactly: the integers around the
  // value's floor, where a fractional part breaks the tie, and the ends of
  // the 32-bit and 64-bit ranges.
  ::testing::AssertionResult integerOrderIsExact(Fraction f) {
    std::vector<std::int64_t> integers = {
        std::numeric_limits<std::int64_t>::min(),
        -(std::int64_t{1} << 31) - 1,
        std::int64_t{kMin},
        0,
        std::int64_t{kMax},
        std::int64_t{1} << 31,
        std::numeric_limits<std::int64_t>::max()};
    if (f.isFinite()) {
      mpz_fdiv_q(g_.get_mpz_t(), x_.get_num_mpz_t(), x_.get_den_mpz_t());
      for (const long step : {-1L, 0L, 1L}) {
        integers.push_back(g_.get_si() + step);
      }
    }
    for (const std::int64_t v : integers) {
      const int got = f.compare(v);
      int want = f.numerator > 0 ? 1 : -1;  // infinities and 0/0
      if (f.isFinite()) {
        const int c = cmp(x_, mpz_class(static_cast<long>(v)));
        want = (c > 0) - (c < 0);
      }
      if (got != want || (f == v) != (want == 0) || (f < v) != (want < 0)) {
        return ::testing::AssertionFailure()
               << f << " against the integer " << v << " gave " << got;
      }
    }
    constexpr std::uint64_t kTop = std::numeric_limits<std::uint64_t>::max();
    if (f.compare(kTop) != (f.numerator > 0 && !f.isFinite() ? 1 : -1)) {
      return ::testing::AssertionFailure() << f << " against 2^64 - 1";
    }
    return ::testing::AssertionSuccess();
  }

  // The hash of a fraction is that of its value's own form: lowest terms from
  // GMP (in whichever sign arrangement fits), or 1/0 and -1/0 for the two
  // infinities.
  ::testing::AssertionResult hashFollowsTheValue(Fraction f) {
    Fraction canonical = f;
    if (f.denominator == 0) {
      if (f.numerator != 0) canonical = {f.numerator > 0 ? 1 : -1, 0};
    } else {
      canonical = narrowed(x_.get_num(), x_.get_den());
    }
    const std::hash<Fraction> hash;
    if (hash(f) == hash(canonical)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << f << " hashes unlike " << canonical << ", its lowest terms";
  }

  mpz_class a_, b_, c_, d_, top_, bottom_, g_, num_, den_;
  mpq_class x_, y_, got_, value_, distance_;
};

TEST(FractionOracle, EveryPairOfEdgeValues) {
  const std::vector<Fraction> grid = fraction_testing::edgeGrid();
  Oracle oracle;
  for (const Fraction x : grid) {
    ASSERT_TRUE(oracle.singleIsExact(x));
    for (const Fraction y : grid) ASSERT_TRUE(oracle.pairIsExact(x, y));
  }
}

TEST(FractionOracle, SeededRandomPairs) {
  constexpr std::uint64_t kSeed = 20261222;
  fraction_testing::RandomFractions random(kSeed);
  Oracle oracle;
  for (int i = 0; i < 200000; ++i) {
    const Fraction x = random.next();
    const Fraction y = random.next();
    ASSERT_TRUE(oracle.singleIsExact(x)) << "seed " << kSeed << ", pair " << i;
    ASSERT_TRUE(oracle.pairIsExact(x, y)) << "seed " << kSeed << ", pair " << i;
  }
}

TEST(FractionOracle, SeededRandomPairsOverTheFullRange) {
  constexpr std::uint64_t kSeed = 7;
  fraction_testing::RandomFractions random(kSeed);
  Oracle oracle;
  for (int i = 0; i < 100000; ++i) {
    const Fraction x = random.nextAnywhere();
    const Fraction y = random.nextAnywhere();
    ASSERT_TRUE(oracle.singleIsExact(x)) << "seed " << kSeed << ", pair " << i;
    ASSERT_TRUE(oracle.pairIsExact(x, y)) << "seed " << kSeed << ", pair " << i;
  }
}

}  // namespace
