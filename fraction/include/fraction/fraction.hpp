// fraction::Fraction: a fraction held as two signed 32-bit integers, numerator
// and denominator, stored exactly as given. Every operation is exact and free
// of undefined behaviour on every input, the ends of the 32-bit range and zero
// denominators included; none throws or allocates.

#ifndef FRACTION_FRACTION_HPP_
#define FRACTION_FRACTION_HPP_

// A build with an older standard gets this one message instead of the errors
// from deep inside that it would meet. MSVC gives its standard in _MSVC_LANG.
#if (defined(_MSVC_LANG) ? _MSVC_LANG : __cplusplus) < 202002L
#error "fraction needs C++20"
#else

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <limits>
#include <optional>
#include <string_view>

#include "fraction/detail/gcd.hpp"
#include "fraction/detail/integer.hpp"

namespace fraction {

// A plain value: `numerator` over `denominator`, 8 bytes, trivially copyable.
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
// 1/-2 + 1/3 gives 1/-6. If that pair does not fit in 32-bit parts but the
// pair with both signs flipped does, the flipped pair is the result
// (2147483647/1 + 1/1 gives -2147483648/-1); if no pair of 32-bit parts can
// hold the value, the result is 0/0. When an operand is n/0 or 0/0, or a
// divisor is zero, the result is of the kind IEEE-754 arithmetic gives on the
// operands' values, every zero read as +0: infinity plus or times a finite
// non-zero value is an infinity, infinity minus infinity, infinity times zero,
// infinity over infinity and zero over zero are 0/0, a non-zero value over
// zero is an infinity of the dividend's sign, a finite value over infinity is
// zero, and 0/0 with anything is 0/0. An infinite result is the formula's
// numerator over 0 when that numerator is non-zero, fits and has the result's
// sign (1/0 + 1/2 gives 2/0), else 1/0 or -1/0 (1/0 + 1/-2 gives 1/0).
//
// Integers take part only where they convert exactly. A part, and so an
// integer operand of arithmetic, is of a type whose every value fits 32 bits
// signed: int, short, signed char, unsigned short or unsigned char. Wider and
// unsigned 32-bit integers, bool, the character types and floating point do
// not compile as parts: use fromInteger() for a wider integer and
// approximate() for a double. == and <=> compare a fraction with an integer
// of any type exactly, whatever its width.
//
// compare() is a total order. Fractions with non-zero denominators are ordered
// by value (1/2, 2/4 and -1/-2 are equal). n/0 with n > 0 is above all of them,
// n/0 with n < 0 below all of them, each equal to any other of its kind, and
// 0/0 is below everything else and equal only to 0/0. a == b holds when
// compare() gives 0, and a <=> b is a weak ordering, since equal values may be
// stored differently (1/2 and 2/4 are equivalent, not identical). std::hash
// agrees with ==.
//
// Example:
//   fraction::Fraction f(36, 80);
//   f.simplify();                    // now 9/20
//   f.add(Fraction(10, 5)).print();  // writes "49 / 20" and a newline
struct Fraction {
  std::int32_t numerator = 0;
  std::int32_t denominator = 1;

  // Makes 0/1.
  constexpr Fraction() noexcept = default;

  // Makes whole/1. Implicit, so that f + 1 and f == 2 read as they should.
  constexpr Fraction(std::int32_t whole) noexcept  // NOLINT(*-explicit-*)
      : numerator(whole) {}

  // Stores both parts exactly as given.
  constexpr Fraction(std::int32_t num, std::int32_t den) noexcept
      : numerator(num), denominator(den) {}

  // Refuse parts that would be truncated or misread in silence: floating
  // point, bool, characters, and integers with values beyond 32 bits signed.
  // Fraction(0.5), Fraction(5'000'000'000LL), Fraction(1, 2U) and
  // Fraction('a') do not compile.
  template <detail::RefusedAs<std::int32_t> Whole>
  Fraction(Whole) = delete;  // Use Fraction::fromInteger or approximate.
  template <typename Num, typename Den>
  requires(detail::RefusedAs<Num, std::int32_t> ||
           detail::RefusedAs<Den, std::int32_t>) Fraction(Num, Den)
  = delete;  // Use Fraction::fromInteger or approximate.

  // Returns the integer `value` of any width as value/1 when it fits, as the
  // flipped pair -2147483648/-1 when it is 2^31, and as 0/0 beyond that, by
  // the rule of arithmetic above.
  template <detail::Integer I>
  [[nodiscard]] static constexpr Fraction fromInteger(I value) noexcept;

  // Brings this fraction to lowest terms, keeping the sign of each part.
  constexpr void simplify() noexcept;

  // Writes "numerator / denominator" and a newline to standard output, then
  // flushes it. Prints the parts as stored; stream errors are not reported.
  void print() const;

  // Returns -1, 0 or 1 as this fraction is below, equal to or above `other` in
  // the total order described above. An integer of any width stands in that
  // order where its value does, compared exactly.
  [[nodiscard]] constexpr int compare(Fraction other) const noexcept;
  template <detail::Integer I>
  [[nodiscard]] constexpr int compare(I other) const noexcept;

  // Return this fraction plus, minus, times or divided by `other`, by the rule
  // of arithmetic above.
  [[nodiscard]] constexpr Fraction add(Fraction other) const noexcept;
  [[nodiscard]] constexpr Fraction subtract(Fraction other) const noexcept;
  [[nodiscard]] constexpr Fraction multiply(Fraction other) const noexcept;
  [[nodiscard]] constexpr Fraction divide(Fraction other) const noexcept;

  // Returns whether this fraction is an integer: the denominator is non-zero
  // and divides the numerator. 0/5 and -2147483648/-1 are whole; 5/0 is not.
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
  // have: 2^31/k for odd k comes back as -2147483648/-k, and k/2^31 for odd k
  // keeps the denominator -2147483648.
  [[nodiscard]] constexpr Fraction normalized() const noexcept;

  // Returns the value correctly rounded to double: n/0 is +infinity or
  // -infinity by the sign of n, 0/0 is NaN, and zero is +0.0.
  [[nodiscard]] constexpr double toDouble() const noexcept;

  // Returns the fraction nearest to the exact value of `x` whose denominator
  // lies in 1...maxDenominator and whose numerator fits 32 bits, in lowest
  // terms with a positive denominator; of two equally near, the one with the
  // smaller denominator, and of two equally near whole numbers the even one
  // (0.5 with maxDenominator 1 gives 0/1, 2147483646.5 gives 2147483646/1).
  // Near the ends of the range the numerator's limit allows only small
  // denominators: 1e9 + 1/3 gives 2000000001/2. NaN gives 0/0, +infinity 1/0
  // and -infinity -1/0; a value beyond the 32-bit range gives the nearer end,
  // 2147483647/1 or -2147483648/1; -0.0 gives 0/1. maxDenominator below 1
  // gives 0/0 whatever x is, infinities included.
  [[nodiscard]] static Fraction approximate(
      double x, std::int32_t maxDenominator =
                    std::numeric_limits<std::int32_t>::max()) noexcept;
  // Refuses arguments that would be rounded in silence: a long double or an
  // integer beyond 32 bits for x, a bound that may not fit 32 bits signed.
  template <typename X, typename Bound = std::int32_t>
  requires(detail::RefusedAs<X, double> ||
           detail::RefusedAs<Bound, std::int32_t>) static Fraction
      approximate(X, Bound = {}) = delete;

  // Reads a whole text as a fraction, or gives std::nullopt. Accepted: an
  // integer ("7", "-7", "+7") as n/1; the text form that << writes, with any
  // number of ' ' around the slash ("3 / 4", "3/4", "9 / -20"), stored as
  // written and not reduced; a decimal with an optional exponent ("1.25",
  // "-0.5", ".5", "1.5e3", "2E-2") as its exact value in lowest terms with a
  // positive denominator. Refused: empty text, spaces around the whole, stray
  // characters, a missing part, and any value whose parts do not fit 32 bits.
  // Parsing the text that << writes gives the same parts back.
  [[nodiscard]] static std::optional<Fraction> parse(
      std::string_view text) noexcept;

  [[nodiscard]] friend constexpr Fraction operator+(Fraction a,
                                                    Fraction b) noexcept {
    return a.add(b);
  }
  [[nodiscard]] friend constexpr Fraction operator-(Fraction a,
                                                    Fraction b) noexcept {
    return a.subtract(b);
  }
  [[nodiscard]] friend constexpr Fraction operator*(Fraction a,
                                                    Fraction b) noexcept {
    return a.multiply(b);
  }
  [[nodiscard]] friend constexpr Fraction operator/(Fraction a,
                                                    Fraction b) noexcept {
    return a.divide(b);
  }
  constexpr Fraction& operator+=(Fraction other) noexcept {
    return *this = add(other);
  }
  constexpr Fraction& operator-=(Fraction other) noexcept {
    return *this = subtract(other);
  }
  constexpr Fraction& operator*=(Fraction other) noexcept {
    return *this = multiply(other);
  }
  constexpr Fraction& operator/=(Fraction other) noexcept {
    return *this = divide(other);
  }

  // Gives (-n)/d, not reduced. When n is -2147483648, whose negation has no
  // 32-bit form, gives n/(-d) instead; -2147483648/-2147483648 gives -1/1 and
  // -2147483648/0 gives 1/0.
  [[nodiscard]] constexpr Fraction operator-() const noexcept;
  [[nodiscard]] constexpr Fraction operator+() const noexcept { return *this; }

  // Gives |n|/|d|. Where a magnitude is 2147483648, which has no 32-bit form,
  // gives the fraction itself when its value is not negative and its negation
  // when it is: abs(-2147483648/1) is -2147483648/-1, and
  // abs(-2147483648/0) is 1/0.
  [[nodiscard]] friend constexpr Fraction abs(Fraction f) noexcept {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    if (f.numerator != kMin && f.denominator != kMin) {
      return {f.numerator < 0 ? -f.numerator : f.numerator,
              f.denominator < 0 ? -f.denominator : f.denominator};
    }
    return f.sign() < 0 ? -f : f;
  }

  [[nodiscard]] friend constexpr bool operator==(Fraction a,
                                                 Fraction b) noexcept {
    return a.compare(b) == 0;
  }
  [[nodiscard]] friend constexpr std::weak_ordering operator<=>(
      Fraction a, Fraction b) noexcept {
    return a.compare(b) <=> 0;
  }
  template <detail::Integer I>
  [[nodiscard]] friend constexpr bool operator==(Fraction a, I b) noexcept {
    return a.compare(b) == 0;
  }
  template <detail::Integer I>
  [[nodiscard]] friend constexpr std::weak_ordering operator<=>(Fraction a,
                                                                I b) noexcept {
    return a.compare(b) <=> 0;
  }
};

// Writes "numerator / denominator" with no newline, in the same form in every
// locale; print() is this, a newline and a flush. A field width applies to the
// text as a whole.
std::ostream& operator<<(std::ostream& out, Fraction fraction);

// Skips leading white space unless skipws is off, then reads one of the forms
// parse() accepts, taking characters while they can continue a form and
// leaving the first that cannot: "3/4," reads 3/4 and leaves ",". Spaces
// after an integer are taken to see whether a slash follows, so "3 x" reads
// 3/1 and leaves "x"; a slash commits to the text form, so "3 / x" fails, as
// "1e" does. On bad input, or parts that do not fit 32 bits, sets failbit and
// leaves `fraction` unchanged; at the end of input sets eofbit.
std::istream& operator>>(std::istream& in, Fraction& fraction);

// ---------------------------------------------------------------------------
// Implementation
// ---------------------------------------------------------------------------

namespace detail {

// The narrowing rule of every finite result, given its exact numerator and
// non-zero denominator: lowest terms with the formula's signs if that pair
// fits, else the pair with both signs flipped, else 0/0.
constexpr Fraction narrow(Wide top, Wide bottom) noexcept {
  // Neither pair fits when the larger magnitude over the gcd passes 2^31,
  // so a gcd below `floor` gives 0/0, and the gcd loop may stop as soon as
  // it sees one: most exact results of large parts have no 32-bit form. The
  // gcd of a non-zero bottom is not 0, so 0 says that it was below `floor`.
  const std::uint64_t larger =
      top.magnitude > bottom.magnitude ? top.magnitude : bottom.magnitude;
  const std::uint64_t floor = ((larger - 1) >> 31U) + 1;
  const auto divisor =
      gcd<BelowFloor::kZero>(top.magnitude, bottom.magnitude, floor);
  if (divisor == 0) return {0, 0};
  top.magnitude /= divisor;
  bottom.magnitude /= divisor;
  if (fits32(top.magnitude, top.negative) &&
      fits32(bottom.magnitude, bottom.negative)) {
    return {withSign(top.magnitude, top.negative),
            withSign(bottom.magnitude, bottom.negative)};
  }
  // Zero is never negative, so 0/d never lands here with a sign to flip.
  if (fits32(top.magnitude, !top.negative) &&
      fits32(bottom.magnitude, !bottom.negative)) {
    return {withSign(top.magnitude, !top.negative),
            withSign(bottom.magnitude, !bottom.negative)};
  }
  return {0, 0};
}

// An infinite result of this sign, given the exact numerator of its formula:
// that numerator over 0 when it is non-zero, fits and has the result's sign,
// else 1/0 or -1/0.
constexpr Fraction infinity(int sign, Wide top) noexcept {
  const bool negative = sign < 0;
  if (top.magnitude != 0 && top.negative == negative &&
      fits32(top.magnitude, negative)) {
    return {withSign(top.magnitude, negative), 0};
  }
  return {sign, 0};
}

// x + y, where x or y is n/0 or 0/0, with `ySign` the sign of what is added
// (that of y for a sum, its opposite for a difference) and `top` the exact
// numerator of the formula.
constexpr Fraction nonFiniteSum(Fraction x, Fraction y, int ySign,
                                Wide top) noexcept {
  if (x.isNaN() || y.isNaN()) return {0, 0};
  if (x.isInfinite() && y.isInfinite() && x.sign() != ySign) return {0, 0};
  return infinity(x.isInfinite() ? x.sign() : ySign, top);
}

// x * y, where x or y is n/0 or 0/0: infinity times zero, like 0/0 itself,
// has the sign 0 and no value.
constexpr Fraction nonFiniteProduct(Fraction x, Fraction y, Wide top) noexcept {
  const int sign = x.sign() * y.sign();
  return sign == 0 ? Fraction(0, 0) : infinity(sign, top);
}

// x / y, where x or y is n/0 or 0/0 or y is zero, given the exact numerator
// `top` and denominator `bottom` of the formula. A zero divisor counts as +0.
constexpr Fraction nonFiniteQuotient(Fraction x, Fraction y, Wide top,
                                     Wide bottom) noexcept {
  if (x.isNaN() || y.isNaN()) return {0, 0};
  if (x.isInfinite()) {
    if (y.isInfinite()) return {0, 0};
    return infinity(y.sign() < 0 ? -x.sign() : x.sign(), top);
  }
  // A finite value over an infinity is zero, and b*c is not.
  if (y.isInfinite()) return narrow(top, bottom);
  return x.sign() == 0 ? Fraction(0, 0) : infinity(x.sign(), top);
}

}  // namespace detail

template <detail::Integer I>
constexpr Fraction Fraction::fromInteger(I value) noexcept {
  constexpr std::int64_t kTop = std::int64_t{1} << 31U;
  if (detail::compareWhole(-kTop, value) <= 0 &&
      detail::compareWhole(kTop - 1, value) >= 0) {
    return Fraction(static_cast<std::int32_t>(value));
  }
  if (detail::compareWhole(kTop, value) == 0) {
    return {std::numeric_limits<std::int32_t>::min(), -1};
  }
  return {0, 0};
}

constexpr void Fraction::simplify() noexcept {
  if (denominator == 0) return;
  std::uint32_t top = detail::magnitude(numerator);
  std::uint32_t bottom = detail::magnitude(denominator);
  detail::reduce(top, bottom);
  // Dividing a magnitude by a divisor above 1 brings it under 2^31, and with
  // divisor 1 nothing changes, so each signed part fits again.
  numerator = detail::withSign(top, numerator < 0);
  denominator = detail::withSign(bottom, denominator < 0);
}

constexpr int Fraction::compare(Fraction other) const noexcept {
  if (denominator != 0 && other.denominator != 0) {
    // a/b against c/d is a*d against c*b, reversed when b*d < 0. The products
    // of two 32-bit values fit in 64 bits.
    const std::int64_t left = std::int64_t{numerator} * other.denominator;
    const std::int64_t right = std::int64_t{other.numerator} * denominator;
    const int order = (left > right) - (left < right);
    return (denominator < 0) != (other.denominator < 0) ? -order : order;
  }
  const int mine = detail::kindRank(numerator, denominator);
  const int theirs = detail::kindRank(other.numerator, other.denominator);
  return (mine > theirs) - (mine < theirs);
}

template <detail::Integer I>
constexpr int Fraction::compare(I other) const noexcept {
  // +infinity is above every integer; -infinity and 0/0 are below.
  if (denominator == 0) return numerator > 0 ? 1 : -1;
  // Against the floor of this value, whose fractional part, if any, breaks a
  // tie upward. Both parts fit in 64 bits with their signs moved.
  std::int64_t top = numerator;
  std::int64_t bottom = denominator;
  if (bottom < 0) {
    top = -top;
    bottom = -bottom;
  }
  std::int64_t whole = top / bottom;
  const std::int64_t rest = top % bottom;
  if (rest < 0) --whole;
  const int order = detail::compareWhole(whole, other);
  return order != 0 ? order : static_cast<int>(rest != 0);
}

constexpr Fraction Fraction::add(Fraction other) const noexcept {
  const detail::Wide top = detail::crossSum(numerator, denominator,
                                            other.numerator, other.denominator);
  if (denominator == 0 || other.denominator == 0) {
    return detail::nonFiniteSum(*this, other, other.sign(), top);
  }
  return detail::narrow(top, detail::product(denominator, other.denominator));
}

constexpr Fraction Fraction::subtract(Fraction other) const noexcept {
  const detail::Wide top = detail::crossDifference(
      numerator, denominator, other.numerator, other.denominator);
  if (denominator == 0 || other.denominator == 0) {
    return detail::nonFiniteSum(*this, other, -other.sign(), top);
  }
  return detail::narrow(top, detail::product(denominator, other.denominator));
}

constexpr Fraction Fraction::multiply(Fraction other) const noexcept {
  const detail::Wide top = detail::product(numerator, other.numerator);
  if (denominator == 0 || other.denominator == 0) {
    return detail::nonFiniteProduct(*this, other, top);
  }
  return detail::narrow(top, detail::product(denominator, other.denominator));
}

constexpr Fraction Fraction::divide(Fraction other) const noexcept {
  const detail::Wide top = detail::product(numerator, other.denominator);
  const detail::Wide bottom = detail::product(denominator, other.numerator);
  if (bottom.magnitude == 0 || other.denominator == 0) {
    return detail::nonFiniteQuotient(*this, other, top, bottom);
  }
  return detail::narrow(top, bottom);
}

constexpr bool Fraction::isWhole() const noexcept {
  // Magnitudes, because -2147483648 % -1 is undefined behaviour.
  const std::uint32_t divisor = detail::magnitude(denominator);
  return divisor != 0 && detail::magnitude(numerator) % divisor == 0;
}

constexpr double Fraction::toDouble() const noexcept {
  // Every 32-bit integer is exact in a double, so the one division rounds
  // correctly. A zero denominator is handled first: dividing by zero is not
  // allowed in a constant expression.
  if (denominator == 0) {
    if (numerator == 0) return std::numeric_limits<double>::quiet_NaN();
    return numerator > 0 ? std::numeric_limits<double>::infinity()
                         : -std::numeric_limits<double>::infinity();
  }
  if (numerator == 0) return 0.0;
  return static_cast<double>(numerator) / static_cast<double>(denominator);
}

constexpr int Fraction::sign() const noexcept {
  const int top = (numerator > 0) - (numerator < 0);
  if (denominator == 0) return top;
  return denominator < 0 ? -top : top;
}

constexpr Fraction Fraction::normalized() const noexcept {
  if (denominator == 0) return {sign(), 0};
  // The narrowing rule on the value's own signs: the numerator's sign and a
  // positive denominator, flipped only where 2^31 leaves no other form.
  return detail::narrow({detail::magnitude(numerator), sign() < 0},
                        {detail::magnitude(denominator), false});
}

constexpr Fraction Fraction::operator-() const noexcept {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  if (numerator != kMin) return {-numerator, denominator};
  if (denominator == kMin) return {-1, 1};
  // -(-infinity) is +infinity, stored by the rule for infinite results.
  if (denominator == 0) return {1, 0};
  return {numerator, -denominator};
}

}  // namespace fraction

// Hashes by value, so that fractions that are == hash equal: 1/2, 2/4 and
// -1/-2 alike, every n/0 with n > 0 alike, and every n/0 with n < 0 alike.
template <>
struct std::hash<fraction::Fraction> {
  [[nodiscard]] constexpr std::size_t operator()(
      fraction::Fraction f) const noexcept {
    using fraction::detail::magnitude;
    // The value's canonical form: lowest terms, the sign on its own, and the
    // zero-denominator kinds as 1/0, -1/0 and 0/0.
    std::uint32_t top = magnitude(f.numerator);
    std::uint32_t bottom = magnitude(f.denominator);
    if (bottom == 0) {
      top = top == 0 ? 0 : 1;
    } else {
      fraction::detail::reduce(top, bottom);
    }
    const bool negative = (f.numerator < 0) != (f.denominator < 0) && top != 0;
    std::uint64_t key = (std::uint64_t{top} << 32U) | bottom;
    key ^= negative ? 0x9E37'79B9'7F4A'7C15U : 0U;
    // The finalizer of SplitMix64, so that nearby values spread over the table.
    key = (key ^ (key >> 30U)) * 0xBF58'476D'1CE4'E5B9U;
    key = (key ^ (key >> 27U)) * 0x94D0'49BB'1331'11EBU;
    return static_cast<std::size_t>(key ^ (key >> 31U));
  }
};

#endif  // C++20
#endif  // FRACTION_FRACTION_HPP_
