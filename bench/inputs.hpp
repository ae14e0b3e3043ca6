// The inputs every contender runs over: three seeded sets of distinct
// fractions for each width, doubles to approximate, and the same sets as GMP
// and Boost values and as text, all made once before any timing starts.

#ifndef FRACTION_BENCH_INPUTS_HPP
#define FRACTION_BENCH_INPUTS_HPP

#include <gmpxx.h>

#include <boost/rational.hpp>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fraction/fraction.hpp"

namespace bench {

// The number of distinct inputs in every set, a power of two so that an index
// wraps with a mask. Far more than the branch predictor can remember for one
// branch per input, once the harness walks the set in a new order each pass.
inline constexpr std::size_t kSetSize = 16384;

using Fractions = std::vector<fraction::Fraction>;
using Fractions64 = std::vector<fraction::Fraction64>;

// A set shared by the benchmarks of both modes that read it.
template <typename Value>
using Shared = std::shared_ptr<const std::vector<Value>>;

template <typename Value>
Shared<Value> share(std::vector<Value> values) {
  return std::make_shared<const std::vector<Value>>(std::move(values));
}

// Uniform positive 31-bit pairs; every other one shares a random common
// factor, so that reduction has work to do.
Fractions uniform31();

// Positive parts up to 1000.
Fractions small();

// Parts of every size from 1 to 31 bits alike (log-uniform) and of either
// sign. Never zero, so that every peer can divide by any input, and never
// -2147483648, which std::gcd and Boost cannot take.
Fractions mix();

// Uniform positive 63-bit pairs; every other one shares a random common
// factor, as in uniform31().
Fractions64 uniform63();

// The pairs of small(), widened.
Fractions64 small64();

// Parts of every size from 1 to 63 bits alike (log-uniform) and of either
// sign. Never zero and never -2^63, for the same reasons as mix().
Fractions64 mix63();

// Uniform doubles in (-1, 1), where every best approximation with a 32-bit
// denominator has a 32-bit numerator too.
std::vector<double> doubles();

// The inputs as canonical GMP rationals.
template <typename Fraction>
Shared<mpq_class> gmpSet(const std::vector<Fraction>& set) {
  std::vector<mpq_class> out(set.size());
  for (std::size_t i = 0; i < set.size(); ++i) {
    mpz_set_si(out[i].get_num_mpz_t(), set[i].numerator);
    mpz_set_si(out[i].get_den_mpz_t(), set[i].denominator);
    out[i].canonicalize();
  }
  return share(std::move(out));
}

// The inputs as normalized Boost rationals.
template <typename Int, typename Fraction>
Shared<boost::rational<Int>> boostSet(const std::vector<Fraction>& set) {
  std::vector<boost::rational<Int>> out;
  out.reserve(set.size());
  for (const Fraction f : set) out.emplace_back(f.numerator, f.denominator);
  return share(std::move(out));
}

// Every input's text, one after the other in `characters`, as "n / d" (the
// form << writes) in `spaced` and as "n/d" (the form Boost reads) in `tight`.
struct Texts {
  std::string characters;
  std::vector<std::string_view> spaced;
  std::vector<std::pair<char*, char*>> tight;
};

std::shared_ptr<Texts> textsOf(const Fractions& set);

}  // namespace bench

#endif  // FRACTION_BENCH_INPUTS_HPP
