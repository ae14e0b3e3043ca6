// The values that BigFraction's tests run over, beside GMP's exact answers:
// the edge grid at the inline boundary and around it, and seeded random
// fractions of 1 to 4096 bits.

#ifndef FRACTION_TESTS_BIG_TESTING_HPP_
#define FRACTION_TESTS_BIG_TESTING_HPP_

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "fraction/big.hpp"

namespace fraction_testing {

// 2^k.
inline mpz_class powerOfTwo(unsigned k) {
  mpz_class z;
  mpz_ui_pow_ui(z.get_mpz_t(), 2, k);
  return z;
}

inline mpq_class mpqOf(const fraction::BigFraction& f) {
  mpq_class q;
  EXPECT_TRUE(f.toMpq(q.get_mpq_t()));
  return q;
}
inline fraction::BigFraction bigOf(const mpq_class& q) {
  return fraction::BigFraction(q.get_mpq_t());
}

// Whether fraction::BigFraction's result is the exact value, in lowest terms.
inline ::testing::AssertionResult same(const fraction::BigFraction& got,
                                       const mpq_class& want) {
  if (!got.isFinite()) {
    return ::testing::AssertionFailure()
           << "a kind where " << want.get_str() << " was due";
  }
  const mpq_class value = mpqOf(got);
  if (mpq_equal(value.get_mpq_t(), want.get_mpq_t()) == 0) {
    return ::testing::AssertionFailure()
           << value.get_str() << " where " << want.get_str() << " was due";
  }
  return ::testing::AssertionSuccess();
}

// The values of the edge grid: zero, small values, both sides of each
// boundary where an inline part ends (2^63) and where the 128-bit products
// of the inline path end, and products of large primes, which leave large
// common factors for the reductions to find.
inline std::vector<mpz_class> edgeIntegers() {
  const mpz_class primeA("18446744073709551557");  // 2^64 - 59
  const mpz_class primeB("2305843009213693951");   // 2^61 - 1
  const mpz_class primeC = powerOfTwo(89) - 1;
  std::vector<mpz_class> values = {
      mpz_class(0),        mpz_class(1),           mpz_class(2),
      mpz_class(3),        mpz_class(6),           powerOfTwo(62),
      powerOfTwo(62) + 1,  powerOfTwo(63) - 1,     powerOfTwo(63),
      powerOfTwo(63) + 1,  powerOfTwo(64) - 1,     powerOfTwo(64),
      powerOfTwo(127),     powerOfTwo(128) - 1,    powerOfTwo(128),
      powerOfTwo(128) + 1, primeA * primeB,        primeB * primeB,
      primeA * primeC,     mpz_class("3037000493")};
  const std::size_t count = values.size();
  for (std::size_t i = 1; i < count; ++i) values.emplace_back(-values[i]);
  return values;
}

// Fractions n/d of the edge values, d positive, in GMP's canonical form.
inline std::vector<mpq_class> edgeFractions() {
  std::vector<mpq_class> fractions;
  for (const mpz_class& n : edgeIntegers()) {
    for (const mpz_class& d : edgeIntegers()) {
      if (sgn(d) <= 0) continue;
      mpq_class q(n, d);
      q.canonicalize();
      fractions.push_back(q);
    }
  }
  return fractions;
}

// Seeded random fractions of 1 to 4096 bits a part, the widths log-uniform
// so that most pairs are small enough to be held inline or to return there,
// and a fifth of them near the inline boundary, 60 to 68 bits.
class RandomBigFractions {
 public:
  explicit RandomBigFractions(unsigned long seed) : engine_(seed) {
    gmp_randinit_mt(state_);
    gmp_randseed_ui(state_, seed);
  }
  RandomBigFractions(const RandomBigFractions&) = delete;
  RandomBigFractions& operator=(const RandomBigFractions&) = delete;
  RandomBigFractions(RandomBigFractions&&) = delete;
  RandomBigFractions& operator=(RandomBigFractions&&) = delete;
  ~RandomBigFractions() { gmp_randclear(state_); }

  mpq_class next() {
    mpq_class q(part(), part() + 1);
    if (std::uniform_int_distribution<int>(0, 1)(engine_) != 0) {
      q.get_num() = -q.get_num();
    }
    q.canonicalize();
    return q;
  }

 private:
  mpz_class part() {
    unsigned bits = 0;
    if (std::uniform_int_distribution<int>(0, 4)(engine_) == 0) {
      bits = std::uniform_int_distribution<unsigned>(60, 68)(engine_);
    } else {
      const double exponent =
          std::uniform_real_distribution<double>(0, 12)(engine_);
      bits = static_cast<unsigned>(std::exp2(exponent));
    }
    mpz_class z;
    mpz_urandomb(z.get_mpz_t(), state_, bits);
    return z;
  }

  std::mt19937_64 engine_;
  gmp_randstate_t state_;
};

}  // namespace fraction_testing

#endif  // FRACTION_TESTS_BIG_TESTING_HPP_
