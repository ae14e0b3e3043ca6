// The peers: the ways a user might do each operation without this project.
// bench/README.md says what each one does and why it is the one compared.
// Each takes two inputs, the second unused by one-operand operations, and
// returns one value that depends on all of its result. Each is a lambda
// or a function object, a type of its own, so that the harness's loop is
// compiled for it and inlines it, as it does this project's operations.

#ifndef FRACTION_BENCH_PEERS_HPP
#define FRACTION_BENCH_PEERS_HPP

#include <gmpxx.h>

#include <algorithm>
#include <array>
#include <bit>
#include <boost/rational.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <istream>
#include <memory>
#include <numeric>
#include <streambuf>
#include <string_view>
#include <system_error>
#include <utility>

#include "fraction/fraction.hpp"

namespace bench {

using fraction::Fraction;
using fraction::Fraction64;
using Boost32 = boost::rational<std::int32_t>;
using Boost64 = boost::rational<std::int64_t>;

// The parts of a fraction, folded into one value that depends on both.
inline std::int64_t fold(std::int64_t n, std::int64_t d) { return n ^ d; }
template <typename Int>
std::int64_t fold(fraction::BasicFraction<Int> f) {
  return fold(f.numerator, f.denominator);
}
inline std::int64_t fold(const mpq_class& q) {
  return fold(mpz_get_si(q.get_num_mpz_t()), mpz_get_si(q.get_den_mpz_t()));
}
template <typename Int>
std::int64_t fold(const boost::rational<Int>& r) {
  return fold(r.numerator(), r.denominator());
}

// simplify

inline constexpr auto gcdSimplify = [](Fraction f, Fraction /*unused*/) {
  const std::int32_t g = std::gcd(f.numerator, f.denominator);
  return fold(f.numerator / g, f.denominator / g);
};

// The magnitudes as std::gcd<std::uint64_t> takes them, then each part
// divided with its own sign, as Fraction64::simplify keeps them.
inline constexpr auto gcdSimplify64 = [](Fraction64 f, Fraction64 /*unused*/) {
  const auto magnitude = [](std::int64_t v) {
    const auto u = static_cast<std::uint64_t>(v);
    return v < 0 ? 0 - u : u;
  };
  const auto g = static_cast<std::int64_t>(std::gcd<std::uint64_t>(
      magnitude(f.numerator), magnitude(f.denominator)));
  return fold(f.numerator / g, f.denominator / g);
};

inline constexpr auto boostSimplify = [](Fraction f, Fraction /*unused*/) {
  return fold(Boost32(f.numerator, f.denominator));
};

inline constexpr auto boostSimplify64 = [](Fraction64 f,
                                           Fraction64 /*unused*/) {
  return fold(Boost64(f.numerator, f.denominator));
};

// Keeps one mpq_t, so that no allocation is timed after the first.
struct GmpSimplify {
  mpq_class q;
  std::int64_t operator()(Fraction f, Fraction /*unused*/) {
    mpz_set_si(q.get_num_mpz_t(), f.numerator);
    mpz_set_si(q.get_den_mpz_t(), f.denominator);
    mpq_canonicalize(q.get_mpq_t());
    return fold(q);
  }
};

// Divides out 2, 3, 4, ... while the divisor goes into both positive parts.
inline void trialDivisionSimplify(std::int32_t& n, std::int32_t& d) {
  for (std::int64_t divisor = 2; divisor <= std::min(n, d); ++divisor) {
    const auto k = static_cast<std::int32_t>(divisor);
    while (n % k == 0 && d % k == 0) {
      n /= k;
      d /= k;
    }
  }
}

inline constexpr auto trialDivision = [](Fraction f, Fraction /*unused*/) {
  trialDivisionSimplify(f.numerator, f.denominator);
  return fold(f);
};

// add, subtract, multiply, divide: `Op` applies one of them to either type,
// on fractions of either width.

template <typename Op>
struct BoostArithmetic {
  Op op;
  template <typename Int>
  std::int64_t operator()(fraction::BasicFraction<Int> a,
                          fraction::BasicFraction<Int> b) const {
    return fold(op(Boost64(a.numerator, a.denominator),
                   Boost64(b.numerator, b.denominator)));
  }
};

// One of mpq_add, mpq_sub, mpq_mul and mpq_div, into a kept result.
struct GmpArithmetic {
  void (*op)(mpq_ptr, mpq_srcptr, mpq_srcptr);
  mpq_class result;
  std::int64_t operator()(const mpq_class& a, const mpq_class& b) {
    op(result.get_mpq_t(), a.get_mpq_t(), b.get_mpq_t());
    return fold(result);
  }
};

// compare

// On Boost32 or Boost64.
inline constexpr auto boostLess = [](const auto& a, const auto& b) {
  return a < b ? 1 : 0;
};

inline constexpr auto floatCompare = [](Fraction a, Fraction b) {
  const float x =
      static_cast<float>(a.numerator) / static_cast<float>(a.denominator);
  const float y =
      static_cast<float>(b.numerator) / static_cast<float>(b.denominator);
  return x == y ? 0 : (x > y ? 1 : -1);
};

inline constexpr auto gmpCompare = [](const mpq_class& a, const mpq_class& b) {
  return mpq_cmp(a.get_mpq_t(), b.get_mpq_t());
};

// isWhole

inline constexpr auto boostIsWhole = [](Fraction f, Fraction /*unused*/) {
  const Boost32 r(f.numerator, f.denominator);
  return r.denominator() == 1 ? 1 : 0;
};

// parse

inline constexpr auto fromCharsTwice = [](std::string_view text,
                                          std::string_view /*unused*/) {
  const char* const end = text.data() + text.size();
  std::int32_t n = 0;
  std::int32_t d = 0;
  const auto [slash, error] = std::from_chars(text.data(), end, n);
  if (error != std::errc() || end - slash < 3 || slash[1] != '/')
    return std::int64_t{0};
  std::from_chars(slash + 3, end, d);
  return fold(n, d);
};

// to_chars: each writes into a local buffer and gives the length and the
// last character, which depend on every digit written.

inline constexpr std::size_t kTextRoom = 64;

inline std::int64_t written(const char* first, const char* last) {
  return (last - first) ^ last[-1];
}

inline constexpr auto toCharsTwice = [](Fraction f, Fraction /*unused*/) {
  std::array<char, kTextRoom> text;  // NOLINT(*-member-init): written first
  char* const first = text.data();
  char* next = std::to_chars(first, first + 20, f.numerator).ptr;
  next = std::to_chars(next, next + 20, f.denominator).ptr;
  return written(first, next);
};

inline constexpr auto snprintfFixed6 = [](Fraction f, Fraction /*unused*/) {
  std::array<char, kTextRoom> text;  // NOLINT(*-member-init): written first
  const int length =
      std::snprintf(text.data(), text.size(), "%.6f", f.toDouble());
  return written(text.data(), text.data() + length);
};

inline constexpr auto toCharsDoubleFixed6 = [](Fraction f,
                                               Fraction /*unused*/) {
  std::array<char, kTextRoom> text;  // NOLINT(*-member-init): written first
  const char* const last =
      std::to_chars(text.data(), text.data() + text.size(), f.toDouble(),
                    std::chars_format::fixed, 6)
          .ptr;
  return written(text.data(), last);
};

// A stream buffer over characters that are already in memory, so that a
// stream can be pointed at the next text without copying it.
class TextBuffer : public std::streambuf {
 public:
  void point(char* first, char* last) { setg(first, first, last); }
};

// One std::istream over a TextBuffer, reused for every text; shared, since
// a stream cannot be copied.
struct BoostRead {
  struct Stream {
    TextBuffer buffer;
    std::istream in{&buffer};
  };
  std::shared_ptr<Stream> stream = std::make_shared<Stream>();
  std::int64_t operator()(std::pair<char*, char*> text,
                          std::pair<char*, char*> /*unused*/) const {
    stream->buffer.point(text.first, text.second);
    stream->in.clear();
    Boost32 r;
    stream->in >> r;
    return fold(r);
  }
};

// approximate: the textbook continued-fraction loop in double, the
// convergents h/k of x until the next denominator would pass the bound.
inline std::int64_t continuedFraction(double x, double bound) {
  double hBefore = 1;
  double h = std::floor(x);
  double kBefore = 0;
  double k = 1;
  double rest = x - h;
  while (rest != 0) {
    const double inverse = 1 / rest;
    const double term = std::floor(inverse);
    const double kNext = term * k + kBefore;
    if (kNext > bound) break;
    const double hNext = term * h + hBefore;
    hBefore = std::exchange(h, hNext);
    kBefore = std::exchange(k, kNext);
    rest = inverse - term;
  }
  return static_cast<std::int64_t>(h) ^ static_cast<std::int64_t>(k);
}

// floor, round, pow, % and fromDouble: what a user writes without them.

// The floor in 64-bit integers: / truncates, so a negative quotient with a
// remainder steps down one.
inline constexpr auto integerFloor = [](Fraction f, Fraction /*unused*/) {
  const std::int64_t n = f.numerator;
  const std::int64_t d = f.denominator;
  const std::int64_t q = n / d;
  return n % d != 0 && (n < 0) != (d < 0) ? q - 1 : q;
};

// std::round of the quotient as a double: ties away from zero, and inexact
// for quotients a double does not hold.
inline constexpr auto doubleRound = [](Fraction f, Fraction /*unused*/) {
  return static_cast<std::int64_t>(std::round(
      static_cast<double>(f.numerator) / static_cast<double>(f.denominator)));
};

// k - 1 multiplications with this project's operator*.
template <int k>
inline constexpr auto repeatedProduct = [](Fraction f, Fraction /*unused*/) {
  Fraction r = f;
  for (int i = 1; i < k; ++i) r = r * f;
  return fold(r);
};

// std::pow of the quotient as a double.
template <int k>
inline constexpr auto doublePow = [](Fraction f, Fraction /*unused*/) {
  const double x =
      static_cast<double>(f.numerator) / static_cast<double>(f.denominator);
  return std::bit_cast<std::int64_t>(std::pow(x, k));
};

// std::fmod of the quotients as doubles.
inline constexpr auto doubleFmod = [](Fraction a, Fraction b) {
  return std::bit_cast<std::int64_t>(std::fmod(
      static_cast<double>(a.numerator) / static_cast<double>(a.denominator),
      static_cast<double>(b.numerator) / static_cast<double>(b.denominator)));
};

// The exact value of a double by doubling it and its denominator until it is
// whole, giving up past 2^31.
inline constexpr auto doublingLoop = [](double x, double /*unused*/) {
  constexpr double kLimit = 2147483648.0;
  double d = 1;
  while (x != std::floor(x) && d < kLimit) {
    x *= 2;
    d *= 2;
  }
  if (x != std::floor(x) || std::fabs(x) > kLimit) return std::int64_t{0};
  return fold(static_cast<std::int64_t>(x), static_cast<std::int64_t>(d));
};

}  // namespace bench

#endif  // FRACTION_BENCH_PEERS_HPP
