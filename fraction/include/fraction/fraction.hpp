// fraction::Fraction: a fraction held as two signed 32-bit integers, numerator
// and denominator, stored exactly as given. Every operation is exact and free
// of undefined behaviour on every input, the ends of the 32-bit range and zero
// denominators included; none throws or allocates.

#ifndef FRACTION_FRACTION_HPP_
#define FRACTION_FRACTION_HPP_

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
// Arithmetic (add, subtract, multiply, divide and their operators) follows one
// rule. With non-zero denominators the result has the exact value, in lowest
// terms, with the signs where the textbook formula puts them: a/b + c/d is
// (a*d + c*b) / (b*d), so 1/-2 + 1/3 gives 1/-6. If that pair does not fit in
// 32-bit parts but the pair with both signs flipped does, the flipped pair is
// the result (2147483647/1 + 1/1 gives -2147483648/-1); if no pair of 32-bit
// parts can hold the value, the result is 0/0, the fraction that stands for no
// value. A formula whose denominator is zero keeps its numerator unreduced
// (1/0 + 1/2 gives 2/0, 1/2 / 0/1 gives 1/0), or gives 0/0 when that
// numerator does not fit.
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

  // Refuse floating-point parts, which would otherwise be truncated in
  // silence: Fraction(0.5) and Fraction(0.5, 1) do not compile. Use
  // approximate() for a double.
  template <std::floating_point Whole>
  Fraction(Whole) = delete;
  template <typename Num, typename Den>
  Fraction(Num, Den) requires(std::floating_point<Num> ||
                              std::floating_point<Den>) = delete;

  // Brings this fraction to lowest terms, keeping the sign of each part.
  constexpr void simplify() noexcept;

  // Writes "numerator / denominator" and a newline to standard output, then
  // flushes it. Prints the parts as stored; stream errors are not reported.
  void print() const;

  // Returns -1, 0 or 1 as this fraction is below, equal to or above `other` in
  // the total order described above.
  [[nodiscard]] constexpr int compare(Fraction other) const noexcept;

  // Return this fraction plus, minus, times or divided by `other`, by the rule
  // of arithmetic above.
  [[nodiscard]] constexpr Fraction add(Fraction other) const noexcept;
  [[nodiscard]] constexpr Fraction subtract(Fraction other) const noexcept;
  [[nodiscard]] constexpr Fraction multiply(Fraction other) const noexcept;
  [[nodiscard]] constexpr Fraction divide(Fraction other) const noexcept;

  // Returns whether this fraction is an integer: the denominator is non-zero
  // and divides the numerator. 0/5 and -2147483648/-1 are whole; 5/0 is not.
  [[nodiscard]] constexpr bool isWhole() const noexcept;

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
  // -2147483648/0 gives 0/0.
  [[nodiscard]] constexpr Fraction operator-() const noexcept;
  [[nodiscard]] constexpr Fraction operator+() const noexcept { return *this; }

  // Gives |n|/|d|. Where a magnitude is 2147483648, which has no 32-bit form,
  // gives the fraction itself when its value is not negative and its negation
  // when it is: abs(-2147483648/1) is -2147483648/-1.
  [[nodiscard]] friend constexpr Fraction abs(Fraction f) noexcept {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    if (f.numerator != kMin && f.denominator != kMin) {
      return {f.numerator < 0 ? -f.numerator : f.numerator,
              f.denominator < 0 ? -f.denominator : f.denominator};
    }
    return f.compare(0) < 0 ? -f : f;
  }

  [[nodiscard]] friend constexpr bool operator==(Fraction a,
                                                 Fraction b) noexcept {
    return a.compare(b) == 0;
  }
  [[nodiscard]] friend constexpr std::weak_ordering operator<=>(
      Fraction a, Fraction b) noexcept {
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

// The narrowing rule of every arithmetic result, given its exact numerator
// and denominator: lowest terms with the formula's signs if that pair fits,
// else the pair with both signs flipped, else 0/0. A zero denominator keeps
// the numerator unreduced, or gives 0/0 when it does not fit; flipping its
// sign would change the value of n/0.
constexpr Fraction narrow(Wide top, Wide bottom) noexcept {
  if (bottom.magnitude == 0) {
    return fits32(top.magnitude, top.negative)
               ? Fraction(withSign(top.magnitude, top.negative), 0)
               : Fraction(0, 0);
  }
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

}  // namespace detail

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

constexpr Fraction Fraction::add(Fraction other) const noexcept {
  return detail::narrow(
      detail::crossSum(numerator, denominator, other.numerator,
                       other.denominator, false),
      detail::product(denominator, other.denominator));
}

constexpr Fraction Fraction::subtract(Fraction other) const noexcept {
  return detail::narrow(
      detail::crossSum(numerator, denominator, other.numerator,
                       other.denominator, true),
      detail::product(denominator, other.denominator));
}

constexpr Fraction Fraction::multiply(Fraction other) const noexcept {
  return detail::narrow(detail::product(numerator, other.numerator),
                        detail::product(denominator, other.denominator));
}

constexpr Fraction Fraction::divide(Fraction other) const noexcept {
  return detail::narrow(detail::product(numerator, other.denominator),
                        detail::product(denominator, other.numerator));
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

constexpr Fraction Fraction::operator-() const noexcept {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  if (numerator != kMin) return {-numerator, denominator};
  if (denominator == kMin) return {-1, 1};
  if (denominator == 0) return {0, 0};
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

#endif  // FRACTION_FRACTION_HPP_
