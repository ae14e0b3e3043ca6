// fraction::BasicFraction: a fraction held as two signed integers of one
// width, numerator and denominator, stored exactly as given; Fraction has
// 32-bit parts and Fraction64 64-bit ones. Every operation is exact and free
// of undefined behaviour on every input, the ends of the range and zero
// denominators included; none throws or allocates, but to_string(), which
// gives a std::string.

#ifndef FRACTION_FRACTION_HPP_
#define FRACTION_FRACTION_HPP_

// A build with an older standard gets this one message instead of the errors
// from deep inside that it would meet. MSVC gives its standard in _MSVC_LANG.
#if (defined(_MSVC_LANG) ? _MSVC_LANG : __cplusplus) < 202002L
#error "fraction needs C++20"
#else

#include <charconv>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "fraction/detail/integer.hpp"

namespace fraction {

template <detail::Part Int>
struct BasicFraction;

// The directions of rounding, as <cfenv> names them: toward -infinity
// (kDown), toward +infinity (kUp), toward zero, and to nearest with ties to
// even, as IEEE-754's default rounds.
enum class Rounding { kDown, kUp, kTowardZero, kNearestEven };

namespace detail {

// The operations behind rounding, powers, remainders, quotients and
// continued fractions, declared here so that the class's friends can name
// them; defined in detail/rounding.hpp, detail/power.hpp, detail/division.hpp
// and detail/continued.hpp.
enum class Division { kTruncated, kFloored };
template <Part Int>
constexpr BasicFraction<Int> roundedWhole(BasicFraction<Int> f,
                                          Rounding rounding) noexcept;
template <Part Int>
constexpr BasicFraction<Int> roundedDigits(BasicFraction<Int> f,
                                           int digits) noexcept;
template <Part Int>
constexpr BasicFraction<Int> power(BasicFraction<Int> f, int k) noexcept;
template <Part Int>
constexpr BasicFraction<Int> remainder(BasicFraction<Int> a,
                                       BasicFraction<Int> b,
                                       Division division) noexcept;
template <Part Int>
constexpr BasicFraction<Int> flooredQuotient(BasicFraction<Int> a,
                                             BasicFraction<Int> b) noexcept;
template <Part Int>
constexpr BasicFraction<Int> fractionGcd(BasicFraction<Int> a,
                                         BasicFraction<Int> b) noexcept;
template <Part Int>
constexpr BasicFraction<Int> fractionLcm(BasicFraction<Int> a,
                                         BasicFraction<Int> b) noexcept;
template <Part Int, typename Visit>
constexpr void forEachTerm(BasicFraction<Int> f, Visit visit);
template <Part Int>
constexpr BasicFraction<Int> simplestBetween(BasicFraction<Int> a,
                                             BasicFraction<Int> b) noexcept;
template <Part Int>
constexpr BasicFraction<Int> simplestWithin(BasicFraction<Int> x,
                                            BasicFraction<Int> t) noexcept;
template <Part Int>
constexpr BasicFraction<Int> simplestWithinDouble(double x,
                                                  double tolerance) noexcept;

}  // namespace detail

// What divmod() gives: the floored quotient and the remainder, each a
// fraction of the operands' type.
template <typename F>
struct DivMod {
  F quotient;
  F remainder;
};

// A plain value: `numerator` over `denominator`, each of the signed type Int
// (std::int32_t or std::int64_t), trivially copyable. Below, "the range" is
// that of Int, from its least value MIN (-2^31 or -2^63) to its greatest MAX.
//
// Construction stores both parts unchanged: it does not reduce, does not move a
// sign, and accepts a zero denominator. One integer n makes n/1.
//
// simplify() divides both parts by the greatest common divisor of their
// magnitudes and leaves each part its own sign: -6/-4 becomes -3/-2, 36/-80
// becomes 9/-20 and 0/80 becomes 0/1. A fraction with a zero denominator is
// left unchanged.
//
// A zero denominator makes an infinity or no value: n/0 is +infinity for
// n > 0 and -infinity for n < 0, and 0/0 is no value, as NaN is for a double.
//
// Arithmetic (add, subtract, multiply, divide and their operators) follows one
// rule. A finite result has the exact value, in lowest terms, with the signs
// where the textbook formula puts them: a/b + c/d is (a*d + c*b) / (b*d), so
// 1/-2 + 1/3 gives 1/-6. If that pair does not fit the range but the pair with
// both signs flipped does, the flipped pair is the result (MAX/1 + 1/1 gives
// MIN/-1); if no pair of parts can hold the value, the result is 0/0. When an
// operand is n/0 or 0/0, or a divisor is zero, the result is of the kind
// IEEE-754 arithmetic gives on the operands' values, every zero read as +0:
// infinity plus or times a finite non-zero value is an infinity, infinity
// minus infinity, infinity times zero, infinity over infinity and zero over
// zero are 0/0, a non-zero value over zero is an infinity of the dividend's
// sign, a finite value over infinity is zero, and 0/0 with anything is 0/0.
// An infinite result is the formula's numerator over 0 when that numerator is
// non-zero, fits and has the result's sign (1/0 + 1/2 gives 2/0), else 1/0 or
// -1/0 (1/0 + 1/-2 gives 1/0).
//
// Integers take part only where they convert exactly. A part, and so an
// integer operand of arithmetic, is of a type whose every value fits Int:
// for Fraction int, short, signed char, unsigned short or unsigned char, for
// Fraction64 also long long and unsigned int. Wider and unsigned integers of
// Int's width, bool, the character types and floating point do not compile as
// parts: use fromInteger() for a wider integer and approximate() for a
// double. == and <=> compare a fraction with an integer of any type exactly,
// whatever its width.
//
// Between the widths, Fraction converts to Fraction64 implicitly, keeping its
// parts, and Fraction64 to Fraction only explicitly (see that constructor).
// Arithmetic and comparison that mix them give Fraction64.
//
// compare() is a total order. Fractions with non-zero denominators are ordered
// by value (1/2, 2/4 and -1/-2 are equal). n/0 with n > 0 is above all of them,
// n/0 with n < 0 below all of them, each equal to any other of its kind, and
// 0/0 is below everything else and equal only to 0/0. a == b holds when
// compare() gives 0, and a <=> b is a weak ordering, since equal values may be
// stored differently (1/2 and 2/4 are equivalent, not identical). std::hash
// agrees with ==, across the widths too.
//
// Example:
//   fraction::Fraction f(36, 80);
//   f.simplify();                    // now 9/20
//   f.add(Fraction(10, 5)).print();  // writes "49 / 20" and a newline
template <detail::Part Int>
struct BasicFraction {
  Int numerator = 0;
  Int denominator = 1;

  // Makes 0/1.
  constexpr BasicFraction() noexcept = default;

  // Makes whole/1. Implicit, so that f + 1 and f == 2 read as they should.
  constexpr BasicFraction(Int whole) noexcept  // NOLINT(*-explicit-*)
      : numerator(whole) {}

  // Stores both parts exactly as given.
  constexpr BasicFraction(Int num, Int den) noexcept
      : numerator(num), denominator(den) {}

  // Refuse parts that would be truncated or misread in silence: floating
  // point, bool, characters, and integers with values beyond the range.
  // Fraction(0.5), Fraction(5'000'000'000LL), Fraction(1, 2U) and
  // Fraction('a') do not compile.
  template <detail::RefusedAs<Int> Whole>
  BasicFraction(Whole) = delete;  // Use fromInteger or approximate.
  template <typename Num, typename Den>
  requires(detail::RefusedAs<Num, Int> || detail::RefusedAs<Den, Int>)
      BasicFraction(Num, Den)
  = delete;  // Use fromInteger or approximate.

  // Widens a fraction of narrower parts, keeping them as they are.
  template <detail::Part Narrower>
  requires(sizeof(Narrower) <
           sizeof(Int)) constexpr BasicFraction(  // NOLINT(*-explicit-*)
      BasicFraction<Narrower> f) noexcept
      : numerator(f.numerator), denominator(f.denominator) {}

  // Narrows a fraction of wider parts: its parts when they fit; else its
  // value's lowest terms with the stored signs, as simplify() keeps them;
  // else that pair with both signs flipped; else 0/0. n/0 keeps its kind, as
  // n/0 when n fits and else as 1/0 or -1/0.
  template <detail::Part Wider>
  requires(sizeof(Wider) > sizeof(Int)) constexpr explicit BasicFraction(
      BasicFraction<Wider> f) noexcept;

  // Returns the integer `value` of any width as value/1 when it fits, as the
  // flipped pair MIN/-1 when it is -MIN, and as 0/0 beyond that, by the rule
  // of arithmetic above.
  template <detail::Integer I>
  [[nodiscard]] static constexpr BasicFraction fromInteger(I value) noexcept;

  // Brings this fraction to lowest terms, keeping the sign of each part.
  constexpr void simplify() noexcept;

  // Writes "numerator / denominator" and a newline to standard output, then
  // flushes it. Prints the parts as stored; stream errors are not reported.
  void print() const;

  // Returns -1, 0 or 1 as this fraction is below, equal to or above `other` in
  // the total order described above. An integer of any width stands in that
  // order where its value does, compared exactly.
  [[nodiscard]] constexpr int compare(BasicFraction other) const noexcept;
  template <detail::Integer I>
  [[nodiscard]] constexpr int compare(I other) const noexcept;

  // Return this fraction plus, minus, times or divided by `other`, by the rule
  // of arithmetic above.
  [[nodiscard]] constexpr BasicFraction add(BasicFraction other) const noexcept;
  [[nodiscard]] constexpr BasicFraction subtract(
      BasicFraction other) const noexcept;
  [[nodiscard]] constexpr BasicFraction multiply(
      BasicFraction other) const noexcept;
  [[nodiscard]] constexpr BasicFraction divide(
      BasicFraction other) const noexcept;

  // Returns whether this fraction is an integer: the denominator is non-zero
  // and divides the numerator. 0/5 and MIN/-1 are whole; 5/0 is not.
  [[nodiscard]] constexpr bool isWhole() const noexcept;

  // What kind of number this is: finite (a non-zero denominator), an
  // infinity (n/0 with n non-zero), or no value (0/0). Ask before trusting a
  // result: 0/0 sorts below everything, so an overflowed x still has x < 0.
  [[nodiscard]] constexpr bool isFinite() const noexcept {
    return denominator != 0;
  }
  [[nodiscard]] constexpr bool isInfinite() const noexcept {
    return denominator == 0 && numerator != 0;
  }
  [[nodiscard]] constexpr bool isNaN() const noexcept {
    return denominator == 0 && numerator == 0;
  }

  // Returns -1, 0 or 1 by the sign of the value; n/0 by the sign of n, and 0
  // for 0/0.
  [[nodiscard]] constexpr int sign() const noexcept;

  // Returns the same value in lowest terms with a positive denominator:
  // -4/-2 gives 2/1, 1/-6 gives -1/6, 0/-5 gives 0/1, 7/0 gives 1/0 and 0/0
  // stays 0/0. Two kinds of value have no such form and keep the one they
  // have: -MIN/k for odd k comes back as MIN/-k, and k/-MIN for odd k keeps
  // the denominator MIN.
  [[nodiscard]] constexpr BasicFraction normalized() const noexcept;

  // The rest of a number type: rounding to an integer, integer powers,
  // remainders, the reciprocal and exact conversions, each by the rule of
  // arithmetic above: the exact value, or 0/0 where no pair of parts holds
  // it. Limits are in std::numeric_limits below. The free functions are
  // friends, found by argument-dependent lookup; mixing the widths gives
  // Fraction64, as arithmetic does.

  // Return the integer below, above and toward zero, and the nearest integer
  // with ties to even, as Python's round and IEEE-754's default do
  // (round(5/2) is 2, round(-5/2) is -2, round(7/2) is 4). The result is k/1,
  // or MIN/-1 for -MIN, whose only form that is. No finite input gives 0/0:
  // a whole value comes back as itself, of magnitude at most -MIN, and any
  // other has a denominator of at least 2 in magnitude, so its value is at
  // most -MIN/2 and one step further from zero still has a form. n/0 and 0/0
  // come back unchanged, as std::floor returns infinities and NaN. Generic code
  // that writes `using std::floor; floor(x)` agrees with double for floor,
  // ceil and trunc, and for round except on ties, which std::round takes away
  // from zero.
  [[nodiscard]] friend constexpr BasicFraction floor(BasicFraction f) noexcept {
    return detail::roundedWhole(f, Rounding::kDown);
  }
  [[nodiscard]] friend constexpr BasicFraction ceil(BasicFraction f) noexcept {
    return detail::roundedWhole(f, Rounding::kUp);
  }
  [[nodiscard]] friend constexpr BasicFraction trunc(BasicFraction f) noexcept {
    return detail::roundedWhole(f, Rounding::kTowardZero);
  }
  [[nodiscard]] friend constexpr BasicFraction round(BasicFraction f) noexcept {
    return detail::roundedWhole(f, Rounding::kNearestEven);
  }

  // Returns the multiple of 10^-digits nearest f, ties to even, as Python's
  // round(x, n): round(1/3, 2) is 33/100, round(1234/1, -2) is 1200/1. Any
  // digits is allowed: once 10^digits passes 2^127 no other value of the
  // range lies within half a step of f, so the result is f itself or 0/0.
  // 0/0 when the result has no form; n/0 and 0/0 come back unchanged. A
  // number of digits of a type that does not convert to int without loss
  // (long long, unsigned, bool, char) does not compile.
  [[nodiscard]] friend constexpr BasicFraction round(BasicFraction f,
                                                     int digits) noexcept {
    return detail::roundedDigits(f, digits);
  }
  template <detail::RefusedAs<int> Digits>
  friend BasicFraction round(BasicFraction, Digits) = delete;

  // Returns f to the power k: (n^k)/(d^k) for k > 0 and (d^-k)/(n^-k) for
  // k < 0, with the formula's signs, in lowest terms or 0/0. pow(f, 0) is
  // 1/1 for every f, n/0 and 0/0 included, as std::pow(NaN, 0) is 1. Zero to
  // a negative power is +infinity, stored by the rule for infinite results
  // (pow(0/5, -2) is 25/0). An infinity to a positive power is the infinity
  // of the value's sign, stored by that rule too (pow(-3/0, 2) is 9/0); to a
  // negative power it is zero, over the sign of n^-k as the formula puts it
  // (pow(-5/0, -3) is 0/-1). An exponent of a type that does not convert to
  // int without loss (long long, unsigned, bool, char) does not compile.
  [[nodiscard]] friend constexpr BasicFraction pow(BasicFraction f,
                                                   int k) noexcept {
    return detail::power(f, k);
  }
  template <detail::RefusedAs<int> Exponent>
  friend BasicFraction pow(BasicFraction, Exponent) = delete;

  // Return the remainder of truncated division, a - b * trunc(a / b), with
  // the dividend's sign, as % on integers and std::fmod do (7/2 % 2/3 is 1/6,
  // -7/2 % 2/3 is -1/6), and of floored division, with the divisor's sign, as
  // Python's % does (mod(-7/2, 2/3) is 1/2). Exact, from the cross products
  // alone, never from a/b itself, in lowest terms with a positive denominator
  // (the flipped pair where that is the value's only form). A zero divisor
  // gives 0/0. With an operand n/0 or 0/0, % follows std::fmod on the values
  // (x % infinity is x, infinity % y is 0/0) and mod gives 0/0.
  [[nodiscard]] friend constexpr BasicFraction operator%(
      BasicFraction a, BasicFraction b) noexcept {
    return detail::remainder(a, b, detail::Division::kTruncated);
  }
  constexpr BasicFraction& operator%=(BasicFraction other) noexcept {
    return *this = *this % other;
  }
  [[nodiscard]] friend constexpr BasicFraction mod(BasicFraction a,
                                                   BasicFraction b) noexcept {
    return detail::remainder(a, b, detail::Division::kFloored);
  }

  // Returns floor(a / b), Python's a // b, as k/1 (MIN/-1 for -MIN), exact
  // from the cross products where a / b itself has no form:
  // floorDiv(65537/65536, 65539/65538) is 1/1. 0/0 when the quotient has no
  // form (MAX over 1/MAX). A zero divisor, or an operand n/0 or 0/0, gives
  // 0/0, as mod does; Python's 5 // inf is 0 and -5 // inf is -1, which no
  // remainder here would match.
  [[nodiscard]] friend constexpr BasicFraction floorDiv(
      BasicFraction a, BasicFraction b) noexcept {
    return detail::flooredQuotient(a, b);
  }

  // Returns {floorDiv(a, b), mod(a, b)}, so that a == b * quotient +
  // remainder wherever both have a form, as Python's divmod. Each half
  // follows the narrowing rule on its own: for Fraction, 65537/65536 over
  // 65539/65538 gives the quotient 1/1 and the remainder 0/0, since
  // 1/2147549184 has no form, and MAX over 1/MAX the quotient 0/0 and the
  // remainder 0/1.
  [[nodiscard]] friend constexpr DivMod<BasicFraction> divmod(
      BasicFraction a, BasicFraction b) noexcept {
    return {detail::flooredQuotient(a, b),
            detail::remainder(a, b, detail::Division::kFloored)};
  }

  // Return the greatest common divisor and the least common multiple of two
  // fractions, as Boost.Rational and Julia define them, of the operands'
  // lowest terms p/q and r/s with positive denominators: gcd is gcd(p, r) /
  // lcm(q, s) and lcm is lcm(p, r) / gcd(q, s), both in lowest terms and not
  // negative, so that a and b are whole multiples of gcd(a, b) and lcm(a, b)
  // of both: gcd(2/4, 1/3) is 1/6, not the 1/12 of the stored parts, and
  // lcm(2/4, 1/3) is 1/1. gcd(0, b) is |b| and lcm(0, b) is 0, as for
  // integers. 0/0 when the result has no form (gcd(1/65536, 1/65537) for
  // Fraction), and for an operand n/0 or 0/0.
  [[nodiscard]] friend constexpr BasicFraction gcd(BasicFraction a,
                                                   BasicFraction b) noexcept {
    return detail::fractionGcd(a, b);
  }
  [[nodiscard]] friend constexpr BasicFraction lcm(BasicFraction a,
                                                   BasicFraction b) noexcept {
    return detail::fractionLcm(a, b);
  }

  // Writes the terms of the finite continued fraction of f, [a0; a1, ...,
  // an], to `out`, and returns the iterator past the last: a0 = floor(f),
  // every other term positive and the last above 1 unless it is the only
  // one, so that the list is the one canonical list of f's value
  // (-7/4 gives -2, 4; 0/5 gives 0). A term is a whole fraction of f's type
  // (k/1, or MIN/-1 for -MIN), the one type that holds every term of
  // either width: 1/-MIN, held as -1/MIN, has the terms 0 and -MIN. n/0 and
  // 0/0 have no finite expansion and write nothing. Throws only what writing
  // through `out` throws.
  template <std::output_iterator<BasicFraction> Out>
  friend constexpr Out continuedFraction(BasicFraction f, Out out) {
    detail::forEachTerm(f, [&out](BasicFraction term, BasicFraction) {
      *out = term;
      ++out;
    });
    return out;
  }

  // Writes the convergents of f, [a0], [a0; a1], ..., [a0; ...; an] = f, to
  // `out` in that order, each in lowest terms with a positive denominator
  // (the flipped pair where that is its only form), one a term of
  // continuedFraction(f), and returns the iterator past the last: -7/4 gives
  // -2/1, -7/4. Every convergent has a form in f's width. n/0 and 0/0 write
  // nothing. Throws only what writing through `out` throws.
  template <std::output_iterator<BasicFraction> Out>
  friend constexpr Out convergents(BasicFraction f, Out out) {
    detail::forEachTerm(f, [&out](BasicFraction, BasicFraction convergent) {
      *out = convergent;
      ++out;
    });
    return out;
  }

  // Returns the simplest fraction in the closed interval between a and b,
  // given in either order: the one of least denominator, and of those the
  // one of least magnitude, as FLINT's fmpq_simplest_between, in lowest
  // terms with a positive denominator (the flipped pair where that is its
  // only form): simplestBetween(3/10, 1/3) is 1/3, simplestBetween(-1/2,
  // 1/2) is 0/1. An end may be an infinity: between 1 and 1/0 it is 1/1,
  // between -1/0 and 1/0 0/1, and between 1/0 and 1/0, where no finite value
  // lies, 1/0. An end 0/0 gives 0/0. For ends of a fixed width the result
  // always has a form, since it is no more complex than either end.
  [[nodiscard]] friend constexpr BasicFraction simplestBetween(
      BasicFraction a, BasicFraction b) noexcept {
    return detail::simplestBetween(a, b);
  }

  // Returns the simplest fraction in [x - tolerance, x + tolerance], as
  // simplestBetween gives it, with both ends exact, though neither may have
  // a form: Haskell's approxRational and Julia's rationalize(x; tol), whose
  // tolerance is the interval's half-width, as here. The result always has a
  // form, since x lies in the interval. A negative tolerance, an empty
  // interval, gives 0/0; a zero one gives x in lowest terms. An infinite x
  // gives its infinity, an infinite tolerance 0/1 about a finite x and 0/0
  // about an infinite one, as infinity minus infinity is; a 0/0 operand
  // gives 0/0.
  [[nodiscard]] friend constexpr BasicFraction simplestWithin(
      BasicFraction x, BasicFraction tolerance) noexcept {
    return detail::simplestWithin(x, tolerance);
  }
  // The same for the exact values of two doubles, whose ends may need
  // thousands of bits (1e300 within 1e-300). Unlike a fraction, x may have
  // no form in the width, nor may the answer, which is then 0/0:
  // Fraction::simplestWithin(0.333, 0.001) is 1/3,
  // Fraction::simplestWithin(0.1, 0) 0/0 and
  // Fraction64::simplestWithin(0.1, 0) 3602879701896397/36028797018963968.
  // Infinities and NaN give what their fractions give; -0.0 is zero. A static
  // member, since doubles bring no fraction type by which a friend is found.
  // Refuses what fromDouble() refuses.
  [[nodiscard]] static constexpr BasicFraction simplestWithin(
      double x, double tolerance) noexcept {
    return detail::simplestWithinDouble<Int>(x, tolerance);
  }
  template <typename X, typename T>
  requires(detail::RefusedAs<X, double> ||
           detail::RefusedAs<T, double>) static BasicFraction
      simplestWithin(X, T) = delete;

  // Returns 1 / this, by the rule of division: (2/4).reciprocal() is 2/1,
  // every zero gives +infinity (0/5 gives 5/0, 0/-5 gives 1/0), n/0 gives
  // zero with the sign of n below (3/0 gives 0/1, -3/0 gives 0/-1) and 0/0
  // gives 0/0. Its kind is always that of 1.0 / toDouble(), since toDouble()
  // reads every zero as +0.0; its toDouble() is the exact reciprocal rounded
  // once, which 1.0 / toDouble(), rounding twice, may miss by one unit in the
  // last place.
  [[nodiscard]] constexpr BasicFraction reciprocal() const noexcept {
    return BasicFraction(1).divide(*this);
  }

  // Returns the value when this is a whole number (MIN/-1 gives -MIN), else
  // std::nullopt; for Fraction64, -MIN has no int64_t form and gives
  // std::nullopt.
  [[nodiscard]] constexpr std::optional<std::int64_t> toInteger()
      const noexcept;

  // Returns the exact value of `x` in lowest terms with a positive
  // denominator, or the flipped pair where that is the value's only form
  // (0.5 gives 1/2, -0.0 gives 0/1, 2^-31 gives -1/MIN for Fraction), or
  // std::nullopt when no pair of parts holds it (0.1, 1e10, 2^-40 for
  // Fraction). Infinities give 1/0 and -1/0, NaN gives 0/0: since 0/0
  // already stands for NaN, a value out of reach needs std::nullopt, where
  // fromInteger can give 0/0. Refuses what approximate() refuses: a long
  // double, an integer beyond 32 bits.
  [[nodiscard]] static constexpr std::optional<BasicFraction> fromDouble(
      double x) noexcept;
  template <detail::RefusedAs<double> X>
  static std::optional<BasicFraction> fromDouble(X) = delete;

  // Returns -1, 0 or 1 as this fraction is below, equal to or above the
  // exact value of `x`, neither rounded, in the total order above with NaN
  // where 0/0 stands. Only float and double: a long double may not convert
  // exactly. f < 0.5 and the other operators stay refused, as arithmetic with
  // a double is.
  template <std::floating_point F>
  requires(!detail::RefusedAs<F, double>)
      [[nodiscard]] constexpr int compare(F x) const noexcept;

  // Returns the nearest value of the range whose lowest-terms denominator
  // lies in 1...maxDenominator, decided exactly, in lowest terms with a
  // positive denominator (the flipped pair where that is the only form, so
  // -MIN comes back as MIN/-1); of two equally near, the smaller
  // denominator, and of two equally near whole numbers the even one, as for
  // a double (3/2 with maxDenominator 1 gives 2/1). A fraction already within
  // the bound comes back as its lowest terms. n/0 gives 1/0 or -1/0, 0/0
  // gives 0/0, and a bound below 1 gives 0/0. Unlike approximate of a double,
  // whose range ends at MAX, this reaches the values only the flipped pair
  // holds: -MIN and 1/-MIN.
  [[nodiscard]] static constexpr BasicFraction approximate(
      BasicFraction f,
      Int maxDenominator = std::numeric_limits<Int>::max()) noexcept;

  // Returns the value correctly rounded to double: n/0 is +infinity or
  // -infinity by the sign of n, 0/0 is NaN, and zero is +0.0. With a
  // direction, rounds once that way, so that toDouble(Rounding::kDown) <= f
  // <= toDouble(Rounding::kUp) for every f but 0/0, NaN in every direction,
  // as an interval's ends need (CGAL's to_interval); a value that is exact
  // in a double, zero included, is that double in every direction.
  [[nodiscard]] constexpr double toDouble(
      Rounding rounding = Rounding::kNearestEven) const noexcept;

  // The same for float, rounded once from the exact value: the double first
  // would round twice, and float(Fraction(1090519104,
  // 1090519039).toDouble()) is 1.0f where this is 1.00000012f. No fraction's
  // value is beyond the range of a float, or below its normal values.
  [[nodiscard]] constexpr float toFloat(
      Rounding rounding = Rounding::kNearestEven) const noexcept;

  // Returns the fraction nearest to the exact value of `x` whose denominator
  // lies in 1...maxDenominator and whose numerator fits the range, in lowest
  // terms with a positive denominator; of two equally near, the one with the
  // smaller denominator, and of two equally near whole numbers the even one
  // (0.5 with maxDenominator 1 gives 0/1; for Fraction, 2147483646.5 gives
  // 2147483646/1). Near the ends of the range the numerator's limit allows
  // only small denominators: for Fraction, 1e9 + 1/3 gives 2000000001/2.
  // With 64-bit parts most doubles of moderate size give their exact value:
  // Fraction64::approximate(0.1) is 3602879701896397/36028797018963968. NaN
  // gives 0/0, +infinity 1/0 and -infinity -1/0; a value beyond the range
  // gives the nearer end, MAX/1 or MIN/1; -0.0 gives 0/1. maxDenominator
  // below 1 gives 0/0 whatever x is, infinities included.
  [[nodiscard]] static BasicFraction approximate(
      double x, Int maxDenominator = std::numeric_limits<Int>::max()) noexcept;
  // Refuses arguments that would be rounded in silence: a long double or an
  // integer beyond 32 bits for x, a bound that may not fit the range.
  template <typename X, typename Bound = Int>
  requires(detail::RefusedAs<X, double> ||
           detail::RefusedAs<Bound, Int>) static BasicFraction
      approximate(X, Bound = {}) = delete;

  // Reads a whole text as a fraction, or gives std::nullopt. Accepted: an
  // integer ("7", "-7", "+7") as n/1; the text form that << writes, with any
  // number of ' ' around the slash ("3 / 4", "3/4", "9 / -20"), stored as
  // written and not reduced; a decimal with an optional exponent ("1.25",
  // "-0.5", ".5", "1.5e3", "2E-2") as its exact value in lowest terms with a
  // positive denominator, or as the pair with both signs flipped when only
  // that pair holds it, as fromInteger() gives it ("2147483648" is
  // -2147483648/-1 for Fraction). White space (' ', '\t', '\n', '\v', '\f',
  // '\r') before and after the whole text is allowed, so that a line read
  // with its line end parses. Refused: empty text, stray characters, a
  // missing part, and any value whose parts do not fit the range; the parts
  // of the text form must fit as written. Parsing the text that << writes
  // gives the same parts back. from_chars() is the strict reader. constexpr,
  // so that a constant reads at compile time; the literals below are built
  // on it.
  [[nodiscard]] static constexpr std::optional<BasicFraction> parse(
      std::string_view text) noexcept;

  [[nodiscard]] friend constexpr BasicFraction operator+(
      BasicFraction a, BasicFraction b) noexcept {
    return a.add(b);
  }
  [[nodiscard]] friend constexpr BasicFraction operator-(
      BasicFraction a, BasicFraction b) noexcept {
    return a.subtract(b);
  }
  [[nodiscard]] friend constexpr BasicFraction operator*(
      BasicFraction a, BasicFraction b) noexcept {
    return a.multiply(b);
  }
  [[nodiscard]] friend constexpr BasicFraction operator/(
      BasicFraction a, BasicFraction b) noexcept {
    return a.divide(b);
  }
  constexpr BasicFraction& operator+=(BasicFraction other) noexcept {
    return *this = add(other);
  }
  constexpr BasicFraction& operator-=(BasicFraction other) noexcept {
    return *this = subtract(other);
  }
  constexpr BasicFraction& operator*=(BasicFraction other) noexcept {
    return *this = multiply(other);
  }
  constexpr BasicFraction& operator/=(BasicFraction other) noexcept {
    return *this = divide(other);
  }

  // Gives (-n)/d, not reduced. When n is MIN, whose negation has no form in
  // the range, gives n/(-d) instead; MIN/MIN gives -1/1 and MIN/0 gives 1/0.
  [[nodiscard]] constexpr BasicFraction operator-() const noexcept;
  [[nodiscard]] constexpr BasicFraction operator+() const noexcept {
    return *this;
  }

  // Gives |n|/|d|. Where a magnitude is -MIN, which has no form in the range,
  // gives the fraction itself when its value is not negative and its negation
  // when it is: abs(MIN/1) is MIN/-1, and abs(MIN/0) is 1/0.
  [[nodiscard]] friend constexpr BasicFraction abs(BasicFraction f) noexcept {
    constexpr Int kMin = std::numeric_limits<Int>::min();
    if (f.numerator != kMin && f.denominator != kMin) {
      return {f.numerator < 0 ? -f.numerator : f.numerator,
              f.denominator < 0 ? -f.denominator : f.denominator};
    }
    return f.sign() < 0 ? -f : f;
  }

  [[nodiscard]] friend constexpr bool operator==(BasicFraction a,
                                                 BasicFraction b) noexcept {
    return a.compare(b) == 0;
  }
  [[nodiscard]] friend constexpr std::weak_ordering operator<=>(
      BasicFraction a, BasicFraction b) noexcept {
    return a.compare(b) <=> 0;
  }
  template <detail::Integer I>
  [[nodiscard]] friend constexpr bool operator==(BasicFraction a,
                                                 I b) noexcept {
    return a.compare(b) == 0;
  }
  template <detail::Integer I>
  [[nodiscard]] friend constexpr std::weak_ordering operator<=>(BasicFraction a,
                                                                I b) noexcept {
    return a.compare(b) <=> 0;
  }
};

using Fraction = BasicFraction<std::int32_t>;
using Fraction64 = BasicFraction<std::int64_t>;

// The parts of a fraction, as generic code reaches them for every fraction
// type: the fields here, and BigIntegers for a BigFraction (big.hpp), whose
// parts are not fields.
template <detail::Part Int>
[[nodiscard]] constexpr Int numerator(BasicFraction<Int> f) noexcept {
  return f.numerator;
}
template <detail::Part Int>
[[nodiscard]] constexpr Int denominator(BasicFraction<Int> f) noexcept {
  return f.denominator;
}

namespace detail {

// A fraction type of the library: its parts reached through numerator() and
// denominator(), with the arithmetic and the limits of a number.
template <typename F>
concept FractionType = std::numeric_limits<F>::is_specialized &&
    requires(const F& f) {
  numerator(f);
  denominator(f);
  { f + f } -> std::same_as<F>;
  { f / f } -> std::same_as<F>;
};

}  // namespace detail

// Returns the value of the continued fraction [a0; a1, ..., an] whose terms
// are [first, last), a0 + 1 / (a1 + 1 / (... + 1 / an)), by the rule of
// arithmetic: exact, or 0/0 where that has no form. The terms that
// continuedFraction() writes give its input back in lowest terms; any
// fractions may be terms, a zero one among them (x + 1/0 is an infinity,
// and y + 1/infinity is y). No terms give 0/0, no value. Throws only what
// reading through the iterators throws.
template <std::bidirectional_iterator It>
requires detail::FractionType<std::iter_value_t<It> >
constexpr std::iter_value_t<It> fromContinuedFraction(It first, It last);

// Writes "numerator / denominator" with no newline; print() is this, a
// newline and a flush. Of the stream's state it honours the field width, fill
// and adjustment, which apply to the text as a whole, and showpos, as the
// integer inserters do: a '+' before a non-negative numerator, as "{:+}"
// writes and >> reads back. It ignores the locale, so that the digits are
// never grouped, and the base flags, showbase and uppercase: the text is
// always decimal, so that >>, parse() and from_chars() read back what it
// writes.
template <detail::Part Int>
std::ostream& operator<<(std::ostream& out, BasicFraction<Int> fraction);

// Skips leading white space unless skipws is off, then reads one of the forms
// parse() accepts, taking characters while they can continue a form and
// leaving the first that cannot: "3/4," reads 3/4 and leaves ",". Spaces
// after an integer are taken to see whether a slash follows, so "3 x" reads
// 3/1 and leaves "x"; a slash commits to the text form, so "3 / x" fails, as
// "1e" does. On bad input, or parts that do not fit the range, sets failbit
// and leaves `fraction` unchanged; at the end of input sets eofbit. Like
// <<, it ignores the locale and the base flags: with ',' as a locale's
// decimal point, "1,5" reads 1/1 and leaves ",5".
template <detail::Part Int>
std::istream& operator>>(std::istream& in, BasicFraction<Int>& fraction);

// The <charconv> pair for fractions and a std::string of the text form, found
// by argument-dependent lookup. to_chars and from_chars neither allocate nor
// throw nor look at a locale; to_string allocates, and so may throw
// std::bad_alloc.

// The greatest precision that to_chars takes for a decimal. It is exact to
// the last digit at every precision up to this one.
inline constexpr int kMaxPrecision = 1000;

// Writes the text form that << writes, "9 / 20", into [first, last). With too
// little room gives std::errc::value_too_large with ptr == last and writes
// nothing.
template <detail::Part Int>
std::to_chars_result to_chars(char* first, char* last,
                              BasicFraction<Int> f) noexcept;

// Writes the text form with both parts in `base`, 2 to 36, as std::to_chars
// writes an integer, in lower-case letters: 255/-16 in base 16 is "ff /
// -10". Too little room, and a base outside 2 to 36, give
// std::errc::value_too_large with ptr == last, as a format does above, and
// write nothing.
template <detail::Part Int>
std::to_chars_result to_chars(char* first, char* last, BasicFraction<Int> f,
                              int base) noexcept;

// Writes the exact value as a decimal, correctly rounded with ties to even,
// as printf writes a double: `fixed` as %f with `precision` digits after the
// point (5/8 at 2 is "0.62"), `scientific` as %e (1/3 at 3 is "3.333e-01"),
// `general` as %g (trailing zeros dropped, precision 0 read as 1). A
// negative value keeps its sign when it rounds to zero: -1/2 at 0 is "-0".
// n/0 writes "inf" or "-inf" and 0/0 "nan". A negative precision means 6.
// std::chars_format::hex (or any format but these three), a precision above
// kMaxPrecision and too little room give std::errc::value_too_large with
// ptr == last, and write nothing.
template <detail::Part Int>
std::to_chars_result to_chars(char* first, char* last, BasicFraction<Int> f,
                              std::chars_format format, int precision) noexcept;

// Reads the longest form that parse() accepts starting at `first`, and stops
// after it, as std::from_chars does: "1e" reads 1 and leaves "e", "3 x" and
// "3 / x" read 3 and leave what follows the 3. No white space is skipped. On
// error leaves `f` unchanged and gives std::errc::invalid_argument with
// ptr == first when no form starts at `first`, or
// std::errc::result_out_of_range with ptr after the form when its parts do
// not fit the range.
template <detail::Part Int>
constexpr std::from_chars_result from_chars(const char* first, const char* last,
                                            BasicFraction<Int>& f) noexcept;

// Reads the longest integer or text form with its parts in `base`, 2 to 36,
// as std::from_chars reads an integer, with letters of either case, and
// stops after it: "FF / -10" in base 16 is 255/-16, "1z" in base 16 reads 1
// and leaves "z". Base ten reads every form of from_chars above; other bases
// have no decimals, whose point and exponent would be read in base ten ('e'
// is a digit from base 15 on). The errors are those above, and a base
// outside 2 to 36 gives std::errc::invalid_argument with ptr == first.
template <detail::Part Int>
constexpr std::from_chars_result from_chars(const char* first, const char* last,
                                            BasicFraction<Int>& f,
                                            int base) noexcept;

// Returns the text form that << writes, as a std::string: the one function
// here that allocates.
template <detail::Part Int>
std::string to_string(BasicFraction<Int> f);

// Fractions written as constants, read at compile time by parse(): with
// `using namespace fraction::literals;`, "1.25"_fr is Fraction(5, 4) and
// "3/4"_fr64 is Fraction64(3, 4). consteval, so that a literal that parse()
// refuses, malformed or with no form in the width ("1/"_fr,
// "4294967296"_fr), does not compile.
namespace literals {
consteval Fraction operator""_fr(const char* text, std::size_t size);
consteval Fraction64 operator""_fr64(const char* text, std::size_t size);
}  // namespace literals

}  // namespace fraction

// Hashes by value, so that fractions that are == hash equal: 1/2, 2/4 and
// -1/-2 alike, every n/0 with n > 0 alike, and every n/0 with n < 0 alike,
// and a Fraction like the Fraction64 with its parts.
template <fraction::detail::Part Int>
struct std::hash<fraction::BasicFraction<Int> > {
  [[nodiscard]] constexpr std::size_t operator()(
      fraction::BasicFraction<Int> f) const noexcept;
};

// The limits of the values fractions of one width hold, derived from the
// pairs of parts, the flipped ones included: the greatest finite value is
// -MIN, held as MIN/-1; the least positive one is 1/-MIN, held as -1/MIN; and
// the value next above 1 is -MIN/MAX, so epsilon() is 1/MAX. A fraction is
// exact, has infinities and a quiet NaN (0/0), and neither wraps, traps nor
// rounds: the members about floating-point exponents, denormals, signalling
// NaNs and rounding have the values <limits> gives a type without them
// (round_style is round_toward_zero, as for the integers, and
// signaling_NaN(), denorm_min() and round_error() are 0/1), and digits and
// digits10 are those of a part.
template <fraction::detail::Part Int>
class std::numeric_limits<fraction::BasicFraction<Int> > {
  using Fraction = fraction::BasicFraction<Int>;
  static constexpr Int kMin = std::numeric_limits<Int>::min();
  static constexpr Int kMax = std::numeric_limits<Int>::max();

 public:
  static constexpr bool is_specialized = true;
  static constexpr bool is_signed = true;
  static constexpr bool is_integer = false;
  static constexpr bool is_exact = true;
  static constexpr bool has_infinity = true;
  static constexpr bool has_quiet_NaN = true;
  static constexpr bool has_signaling_NaN = false;
  static constexpr std::float_denorm_style has_denorm = std::denorm_absent;
  static constexpr bool has_denorm_loss = false;
  static constexpr std::float_round_style round_style = std::round_toward_zero;
  static constexpr bool is_iec559 = false;
  static constexpr bool is_bounded = true;
  static constexpr bool is_modulo = false;
  static constexpr int digits = std::numeric_limits<Int>::digits;
  static constexpr int digits10 = std::numeric_limits<Int>::digits10;
  static constexpr int max_digits10 = 0;
  static constexpr int radix = 2;
  static constexpr int min_exponent = 0;
  static constexpr int min_exponent10 = 0;
  static constexpr int max_exponent = 0;
  static constexpr int max_exponent10 = 0;
  static constexpr bool traps = false;
  static constexpr bool tinyness_before = false;

  [[nodiscard]] static constexpr Fraction min() noexcept { return {-1, kMin}; }
  [[nodiscard]] static constexpr Fraction lowest() noexcept {
    return {kMin, 1};
  }
  [[nodiscard]] static constexpr Fraction max() noexcept { return {kMin, -1}; }
  [[nodiscard]] static constexpr Fraction epsilon() noexcept {
    return {1, kMax};
  }
  // No operation rounds, so the largest rounding error is zero.
  [[nodiscard]] static constexpr Fraction round_error() noexcept {
    return {0, 1};
  }
  [[nodiscard]] static constexpr Fraction infinity() noexcept { return {1, 0}; }
  [[nodiscard]] static constexpr Fraction quiet_NaN() noexcept {
    return {0, 0};
  }
  // What <limits> gives a type without signalling NaNs or denormals: the
  // value-initialized 0/1.
  [[nodiscard]] static constexpr Fraction signaling_NaN() noexcept {
    return {};
  }
  [[nodiscard]] static constexpr Fraction denorm_min() noexcept { return {}; }
};

// ---------------------------------------------------------------------------
// Implementation: the definitions of the declarations above, one header a
// concern, each in the order of the declarations
// ---------------------------------------------------------------------------

#include "fraction/detail/arithmetic.hpp"
#include "fraction/detail/continued.hpp"
#include "fraction/detail/conversion.hpp"
#include "fraction/detail/division.hpp"
#include "fraction/detail/order.hpp"
#include "fraction/detail/power.hpp"
#include "fraction/detail/rounding.hpp"
#include "fraction/detail/text.hpp"

#endif  // C++20
#endif  // FRACTION_FRACTION_HPP_
