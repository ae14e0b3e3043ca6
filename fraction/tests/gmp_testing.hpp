// The one bridge between fractions and GMP's exact integers and rationals,
// for the tests and the fuzzer's model. Integers cross as their bytes
// (mpz_import and mpz_export), never through long, which holds 32 bits on
// some platforms where the parts of Fraction64 have 64.

#ifndef FRACTION_TESTS_GMP_TESTING_HPP_
#define FRACTION_TESTS_GMP_TESTING_HPP_

#include <gmpxx.h>

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fraction/fraction.hpp"

namespace fraction_testing {

// Sets `to` to the integer `value` without allocating once `to` has room.
template <std::integral I>
void assignExact(mpz_class& to, I value) {
  // The magnitude in unsigned arithmetic, where -MIN has a value.
  auto magnitude = static_cast<std::uint64_t>(value);
  bool negative = false;
  if constexpr (std::signed_integral<I>) {
    negative = value < 0;
    if (negative) magnitude = 0 - magnitude;
  }
  mpz_import(to.get_mpz_t(), 1, -1, sizeof magnitude, 0, 0, &magnitude);
  if (negative) mpz_neg(to.get_mpz_t(), to.get_mpz_t());
}

// The exact integer of `value`.
template <std::integral I>
mpz_class toExact(I value) {
  mpz_class exact;
  assignExact(exact, value);
  return exact;
}

// Whether v is a value of the integer type I: a part of either width, or an
// integer of 64 bits of either signedness.
template <std::integral I>
bool fitsPart(const mpz_class& v) {
  static const mpz_class kLow = toExact(std::numeric_limits<I>::min());
  static const mpz_class kHigh = toExact(std::numeric_limits<I>::max());
  return cmp(v, kLow) >= 0 && cmp(v, kHigh) <= 0;
}

// The integer of type I that v is; v must fit.
template <std::integral I>
I fromExact(const mpz_class& v) {
  if (!fitsPart<I>(v)) {
    std::fprintf(stderr, "%s does not fit the integer type asked for\n",
                 v.get_str().c_str());
    std::abort();
  }
  std::uint64_t magnitude = 0;
  mpz_export(&magnitude, nullptr, -1, sizeof magnitude, 0, 0, v.get_mpz_t());
  // Modulo 2^64, then to I, both of which keep every value that fits.
  return static_cast<I>(sgn(v) < 0 ? 0 - magnitude : magnitude);
}

// The exact value of f, which has a non-zero denominator.
template <fraction::detail::Part Int>
mpq_class exactValue(fraction::BasicFraction<Int> f) {
  mpq_class value(toExact(f.numerator), toExact(f.denominator));
  value.canonicalize();
  return value;
}

// The pair p/q if both parts fit, else -p/-q if those do, else 0/0: the
// library's narrowing rule, for a formula already in lowest terms.
template <fraction::detail::Part Int>
fraction::BasicFraction<Int> pairOf(const mpz_class& p, const mpz_class& q) {
  if (fitsPart<Int>(p) && fitsPart<Int>(q)) {
    return {fromExact<Int>(p), fromExact<Int>(q)};
  }
  const mpz_class np = -p;
  const mpz_class nq = -q;
  if (fitsPart<Int>(np) && fitsPart<Int>(nq)) {
    return {fromExact<Int>(np), fromExact<Int>(nq)};
  }
  return {0, 0};
}

// The form of an exact value that the narrowing rule gives: lowest terms
// with a positive denominator, else both signs flipped, else 0/0.
template <fraction::detail::Part Int>
fraction::BasicFraction<Int> canonical(const mpq_class& v) {
  return pairOf<Int>(v.get_num(), v.get_den());
}

// The largest integer not above v.
inline mpz_class floorOf(const mpq_class& v) {
  mpz_class result;
  mpz_fdiv_q(result.get_mpz_t(), v.get_num_mpz_t(), v.get_den_mpz_t());
  return result;
}

// 10^k.
inline mpz_class powerOfTen(unsigned k) {
  mpz_class result;
  mpz_ui_pow_ui(result.get_mpz_t(), 10, k);
  return result;
}

// The exact decimals that to_chars must write, from GMP's rationals, for
// every fraction type: round(v * 10^k) half to even for v >= 0, then the
// fixed and scientific decimals at `precision`, as printf writes them.
inline mpz_class roundedTimesPowerOfTen(const mpq_class& v, int k) {
  const mpz_class power = powerOfTen(static_cast<unsigned>(k < 0 ? -k : k));
  const mpq_class scaled = k < 0 ? mpq_class(v / power) : mpq_class(v * power);
  mpz_class whole = floorOf(scaled);
  const mpq_class rest = scaled - whole;
  const mpq_class half(1, 2);
  if (rest > half || (rest == half && mpz_odd_p(whole.get_mpz_t()) != 0)) {
    ++whole;
  }
  return whole;
}

inline std::string modelFixed(const mpq_class& value, int precision) {
  std::string digits = roundedTimesPowerOfTen(abs(value), precision).get_str();
  const auto places = static_cast<std::size_t>(precision);
  if (digits.size() <= places) {
    digits = std::string(places + 1 - digits.size(), '0').append(digits);
  }
  // Built by appending only: GCC 12 at -O3 warns in error of an overlap in
  // std::string's insert and in a C string + std::string.
  std::string text = value < 0 ? "-" : "";
  text.append(digits, 0, digits.size() - places);
  if (places > 0) text.append(".").append(digits, digits.size() - places);
  return text;
}

inline std::string modelScientific(const mpq_class& value, int precision) {
  const mpq_class magnitude = abs(value);
  int exponent = 0;
  if (magnitude != 0) {
    mpq_class power = 1;
    while (power * 10 <= magnitude) {
      power *= 10;
      ++exponent;
    }
    while (power > magnitude) {
      power /= 10;
      --exponent;
    }
  }
  mpz_class digits = roundedTimesPowerOfTen(magnitude, precision - exponent);
  std::string text =
      magnitude == 0 ? std::string(static_cast<std::size_t>(precision) + 1, '0')
                     : digits.get_str();
  if (text.size() > static_cast<std::size_t>(precision) + 1) {
    text.pop_back();  // a carry to 10^(precision + 1): the last digit is 0
    ++exponent;
  }
  const int shown = exponent < 0 ? -exponent : exponent;
  std::string result = value < 0 ? "-" : "";
  result.append(text, 0, 1);
  if (precision > 0) result.append(".").append(text, 1);
  return result.append(exponent < 0 ? "e-" : "e+")
      .append(shown < 10 ? "0" : "")
      .append(std::to_string(shown));
}

// The value of a decimal as printf writes one, [-] digits [. digits]
// [e sign digits], read exactly.
inline mpq_class decimalValue(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  const std::size_t mark = std::min(text.find('e'), text.size());
  std::string digits(text.substr(0, mark));
  const std::size_t point = std::min(digits.find('.'), digits.size());
  int power = 0;
  if (point < digits.size()) {
    power = -static_cast<int>(digits.size() - point - 1);
    digits.erase(point, 1);
  }
  if (mark < text.size())
    power += std::stoi(std::string(text.substr(mark + 1)));
  const mpz_class scale =
      powerOfTen(static_cast<unsigned>(power < 0 ? -power : power));
  mpq_class value = power < 0 ? mpq_class(mpz_class(digits, 10), scale)
                              : mpq_class(mpz_class(digits, 10) * scale);
  value.canonicalize();
  return negative ? mpq_class(-value) : value;
}

// The simplest rational in [low, high] as the mathematics finds it, with no
// care for sizes: the least whole number in the interval if it holds one,
// else t + 1/z for t the floor of both ends and z the simplest between the
// reciprocals of their fractional parts, the terms t kept until one ends it.
inline mpq_class exactSimplest(mpq_class low, mpq_class high) {
  if (low <= 0 && high >= 0) return 0;
  const bool negative = high < 0;
  if (negative) {
    std::swap(low, high);
    low = -low;
    high = -high;
  }
  std::vector<mpq_class> terms;
  mpq_class value;
  for (;;) {
    const mpq_class t(floorOf(low));
    if (t == low || t + 1 <= high) {
      value = t == low ? t : mpq_class(t + 1);
      break;
    }
    terms.push_back(t);
    const mpq_class nextLow = 1 / (high - t);
    high = 1 / (low - t);
    low = nextLow;
  }
  std::reverse(terms.begin(), terms.end());
  for (const mpq_class& term : terms) value = term + 1 / value;
  return negative ? mpq_class(-value) : value;
}

// exactSimplest() of [x - t, x + t] for finite doubles x and t >= 0, whose
// values GMP takes exactly.
inline mpq_class exactSimplestWithin(double x, double t) {
  const mpq_class center(x);
  const mpq_class radius(t);
  return exactSimplest(center - radius, center + radius);
}

// The gcd and lcm of two rationals' lowest terms p/q and r/s: gcd(p, r) /
// lcm(q, s) and lcm(p, r) / gcd(q, s), canonical.
inline mpq_class exactGcd(const mpq_class& x, const mpq_class& y) {
  mpz_class top;
  mpz_class bottom;
  mpz_gcd(top.get_mpz_t(), x.get_num_mpz_t(), y.get_num_mpz_t());
  mpz_lcm(bottom.get_mpz_t(), x.get_den_mpz_t(), y.get_den_mpz_t());
  mpq_class value(top, bottom);
  value.canonicalize();  // 0/lcm(q, s) for gcd(0, 0)
  return value;
}
inline mpq_class exactLcm(const mpq_class& x, const mpq_class& y) {
  mpz_class top;
  mpz_class bottom;
  mpz_lcm(top.get_mpz_t(), x.get_num_mpz_t(), y.get_num_mpz_t());
  mpz_gcd(bottom.get_mpz_t(), x.get_den_mpz_t(), y.get_den_mpz_t());
  mpq_class value(top, bottom);
  value.canonicalize();
  return value;
}

}  // namespace fraction_testing

#endif  // FRACTION_TESTS_GMP_TESTING_HPP_
