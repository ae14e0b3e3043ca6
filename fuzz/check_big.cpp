// The fuzzer's checks of BigFraction, against GMP's mpq_t as the exact model:
// the four operations, the order, the roundings, toDouble and toFloat in
// every direction, the narrowing to Fraction64, the hashes, floorDiv,
// divmod, gcd and lcm, the continued fraction and the simplest fraction, on
// fractions of the fixed widths' parts and on large ones made of the input
// bytes themselves, so that results move between the inline form and limbs
// both ways; check_big_text.cpp checks the text of the same values.

#include <gmpxx.h>

#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <string_view>
#include <vector>

#include "checks.hpp"
#include "fraction/big.hpp"
#include "gmp_testing.hpp"
#include "model.hpp"

namespace fraction_fuzz {

namespace {

using fraction::BigFraction;

[[noreturn]] void fail(const char* what, const mpq_class& a,
                       const mpq_class& b) {
  std::fprintf(stderr, "BigFraction: %s failed for %s and %s\n", what,
               a.get_str().c_str(), b.get_str().c_str());
  std::abort();
}

mpz_class quotient(const mpq_class& v,
                   void (*divide)(mpz_ptr, mpz_srcptr, mpz_srcptr)) {
  mpz_class q;
  divide(q.get_mpz_t(), v.get_num_mpz_t(), v.get_den_mpz_t());
  return q;
}

void checkPair(const mpq_class& x, const mpq_class& y) {
  const BigFraction a(x.get_mpq_t());
  const BigFraction b(y.get_mpq_t());
  if (!holds(a, x)) fail("construction from mpq_t", x, y);
  if (!holds(a + b, x + y)) fail("+", x, y);
  if (!holds(a - b, x - y)) fail("-", x, y);
  if (!holds(a * b, x * y)) fail("*", x, y);
  if (sgn(y) != 0 && !holds(a / b, x / y)) fail("/", x, y);
  const int order = cmp(x, y);
  if (a.compare(b) != (order > 0) - (order < 0)) fail("compare", x, y);
  if (x == y && std::hash<BigFraction>()(a) != std::hash<BigFraction>()(b)) {
    fail("hash", x, y);
  }
  if (!holds(floor(a), mpq_class(quotient(x, mpz_fdiv_q))) ||
      !holds(ceil(a), mpq_class(quotient(x, mpz_cdiv_q))) ||
      !holds(trunc(a), mpq_class(quotient(x, mpz_tdiv_q)))) {
    fail("rounding", x, y);
  }
  // The double nearest x: no neighbour is nearer.
  const double d = a.toDouble();
  if (std::isfinite(d)) {
    const mpq_class distance = abs(x - mpq_class(d));
    for (const double toward : {-HUGE_VAL, HUGE_VAL}) {
      const double next = std::nextafter(d, toward);
      if (std::isfinite(next) && abs(x - mpq_class(next)) < distance) {
        fail("toDouble", x, y);
      }
    }
  }
  // Narrowing gives the canonical pair, flipped or 0/0 as the rule says,
  // and a value it holds hashes as that pair does.
  const auto narrow = static_cast<Fraction64>(a);
  if (!fraction_testing::identical(
          narrow, fraction_testing::canonical<std::int64_t>(x))) {
    fail("narrowing to Fraction64", x, y);
  }
  if (!narrow.isNaN() &&
      std::hash<BigFraction>()(a) != std::hash<Fraction64>()(narrow)) {
    fail("hash of a narrowed value", x, y);
  }
}

// Whether below <= x <= above, each the nearest of its format on its side:
// the next value beyond each lies past x, or is an infinity.
template <std::floating_point Float>
bool encloses(Float below, Float above, const mpq_class& x) {
  constexpr Float infinity = std::numeric_limits<Float>::infinity();
  const auto atMost = [&x](Float y) {
    return y == -infinity || (y != infinity && mpq_class(y) <= x);
  };
  const auto atLeast = [&x](Float y) {
    return y == infinity || (y != -infinity && mpq_class(y) >= x);
  };
  const Float pastBelow = std::nextafter(below, infinity);
  const Float pastAbove = std::nextafter(above, -infinity);
  return atMost(below) && atLeast(above) &&
         (std::isinf(pastBelow) || !atMost(pastBelow)) &&
         (std::isinf(pastAbove) || !atLeast(pastAbove));
}

// floorDiv, divmod, gcd and lcm against GMP's floored quotient, gcd and lcm.
void checkDivision(const mpq_class& x, const mpq_class& y) {
  const BigFraction a(x.get_mpq_t());
  const BigFraction b(y.get_mpq_t());
  if (sgn(y) != 0) {
    const mpq_class q(quotient(mpq_class(x / y), mpz_fdiv_q));
    const fraction::DivMod<BigFraction> both = divmod(a, b);
    if (!holds(floorDiv(a, b), q) || !holds(both.quotient, q) ||
        !holds(both.remainder, x - y * q)) {
      fail("floorDiv or divmod", x, y);
    }
  } else if (!floorDiv(a, b).isNaN() || !divmod(a, b).remainder.isNaN()) {
    fail("floorDiv by zero", x, y);
  }
  if (!holds(gcd(a, b), fraction_testing::exactGcd(x, y))) fail("gcd", x, y);
  if (!holds(lcm(a, b), fraction_testing::exactLcm(x, y))) fail("lcm", x, y);
}

// The directed roundings and the continued fraction of one value, which the
// exact model gives.
void checkContinued(const mpq_class& x) {
  const BigFraction a(x.get_mpq_t());
  using fraction::Rounding;
  if (!encloses(a.toDouble(Rounding::kDown), a.toDouble(Rounding::kUp), x) ||
      !encloses(a.toFloat(Rounding::kDown), a.toFloat(Rounding::kUp), x)) {
    fail("directed toDouble or toFloat", x, x);
  }
  std::vector<BigFraction> terms;
  continuedFraction(a, std::back_inserter(terms));
  for (std::size_t i = 1; i < terms.size(); ++i) {
    const bool last = i + 1 == terms.size();
    if (!terms[i].isWhole() || terms[i] < (last ? 2 : 1)) {
      fail("a term of continuedFraction", x, x);
    }
  }
  if (!holds(fraction::fromContinuedFraction(terms.begin(), terms.end()), x)) {
    fail("fromContinuedFraction of continuedFraction", x, x);
  }
}

void checkSimplest(const mpq_class& x, const mpq_class& y) {
  const mpq_class simplest = x < y ? fraction_testing::exactSimplest(x, y)
                                   : fraction_testing::exactSimplest(y, x);
  if (!holds(simplestBetween(BigFraction(x.get_mpq_t()),
                             BigFraction(y.get_mpq_t())),
             simplest)) {
    fail("simplestBetween", x, y);
  }
}

// A natural number from up to `count` bytes, lowest first.
mpz_class naturalOf(std::string_view bytes) {
  mpz_class z;
  mpz_import(z.get_mpz_t(), bytes.size(), -1, 1, 0, 0, bytes.data());
  return z;
}

}  // namespace

// mpq_equal compares the parts.
bool holds(const BigFraction& f, const mpq_class& v) {
  mpq_class got;
  return f.toMpq(got.get_mpq_t()) &&
         mpq_equal(got.get_mpq_t(), v.get_mpq_t()) != 0;
}

void checkBig(std::string_view bytes, const std::array<Fraction64, 3>& f64,
              std::uint32_t choice) {
  std::array<mpq_class, 4> values;
  for (std::size_t i = 0; i < 3; ++i) {
    if (f64[i].denominator == 0) continue;
    values[i] = fraction_testing::exactValue(f64[i]);
  }
  // The bytes as one large fraction: the first half over the second plus
  // one, negative when the first byte is odd.
  const std::string_view top = bytes.substr(0, bytes.size() / 2);
  values[3] =
      mpq_class(naturalOf(top), naturalOf(bytes.substr(bytes.size() / 2)) + 1);
  values[3].canonicalize();
  if (!bytes.empty() && (bytes[0] & 1) != 0) values[3] = -values[3];
  for (std::size_t i = 0; i < values.size(); ++i) {
    const mpq_class& x = values[i];
    checkContinued(x);
    // Each value with the next alone, as the simplest fraction walks the
    // expansions of both ends.
    checkSimplest(x, values[(i + 1) % values.size()]);
    for (const mpq_class& y : values) {
      checkPair(x, y);
      checkDivision(x, y);
    }
  }
  checkBigText(bytes, values, f64, choice);
}

}  // namespace fraction_fuzz
