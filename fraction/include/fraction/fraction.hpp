// Fraction: a fraction held as two signed 32-bit integers, numerator and
// denominator, stored exactly as given. Every operation is exact and free of
// undefined behaviour on every input, the ends of the 32-bit range and zero
// denominators included.

#ifndef FRACTION_FRACTION_HPP_
#define FRACTION_FRACTION_HPP_

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>

// A plain value: `numerator` over `denominator`, 8 bytes, trivially copyable.
//
// Construction stores both parts unchanged: it does not reduce, does not move a
// sign, and accepts a zero denominator.
//
// simplify() divides both parts by the greatest common divisor of their
// magnitudes and leaves each part its own sign: -6/-4 becomes -3/-2, 36/-80
// becomes 9/-20 and 0/80 becomes 0/1. A fraction with a zero denominator is
// left unchanged.
//
// add() gives the exact sum a/b + c/d as (a*d + c*b) / (b*d) in lowest terms,
// signs where that formula puts them. If that pair does not fit in 32-bit parts
// but the pair with both signs flipped does, the flipped pair is the result
// (2147483647/1 + 1/1 gives -2147483648/-1); if no pair of 32-bit parts can
// hold the sum, the result is 0/0, the fraction that stands for no value. With
// a zero denominator the formula is kept unreduced (1/0 + 1/2 gives 2/0), and
// a numerator that does not fit gives 0/0.
//
// compare() is a total order. Fractions with non-zero denominators are ordered
// by value (1/2, 2/4 and -1/-2 are equal). n/0 with n > 0 is above all of them,
// n/0 with n < 0 below all of them, each equal to any other of its kind, and
// 0/0 is below everything else and equal only to 0/0.
//
// The operators follow: a + b is a.add(b), a == b holds when compare() gives
// 0, and a <=> b is a weak ordering, since equal values may be stored
// differently (1/2 and 2/4 are equivalent, not identical).
//
// Example:
//   Fraction f(36, 80);
//   f.simplify();                    // now 9/20
//   f.add(Fraction(10, 5)).print();  // writes "49 / 20" and a newline
struct Fraction {
  std::int32_t numerator = 0;
  std::int32_t denominator = 1;

  // Makes 0/1.
  constexpr Fraction() noexcept = default;

  // Stores both parts exactly as given.
  constexpr Fraction(std::int32_t num, std::int32_t den) noexcept
      : numerator(num), denominator(den) {}

  // Refuses floating-point parts, which would otherwise be truncated in
  // silence: Fraction(0.5, 1) does not compile.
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

  // Returns the exact sum in lowest terms, or 0/0 when no 32-bit pair holds it.
  [[nodiscard]] constexpr Fraction add(Fraction other) const noexcept;

  // Returns whether this fraction is an integer: the denominator is non-zero
  // and divides the numerator. 0/5 and -2147483648/-1 are whole; 5/0 is not.
  [[nodiscard]] constexpr bool isWhole() const noexcept;

  [[nodiscard]] friend constexpr Fraction operator+(Fraction a,
                                                    Fraction b) noexcept {
    return a.add(b);
  }

  constexpr Fraction& operator+=(Fraction other) noexcept {
    return *this = add(other);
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

// ---------------------------------------------------------------------------
// Implementation
// ---------------------------------------------------------------------------

namespace fraction_detail {

// The magnitude of a 32-bit value. That of -2147483648 needs the unsigned type.
constexpr std::uint32_t magnitude(std::int32_t value) noexcept {
  const auto bits = static_cast<std::uint32_t>(value);
  return value < 0 ? 0U - bits : bits;
}

// Whether the signed value with this magnitude and sign has a 32-bit form.
constexpr bool fits32(std::uint64_t magnitude, bool negative) noexcept {
  return magnitude <= (negative ? 0x8000'0000U : 0x7FFF'FFFFU);
}

// The 32-bit value with this magnitude and sign; the caller ensures it fits.
constexpr std::int32_t withSign(std::uint64_t magnitude,
                                bool negative) noexcept {
  const auto bits = static_cast<std::uint32_t>(magnitude);
  return static_cast<std::int32_t>(negative ? 0U - bits : bits);
}

// The greatest common divisor of two magnitudes, with gcd(0, b) == b. Binary
// (Stein) method: both values are kept odd, so each step is a subtraction, a
// minimum and a shift, and no step divides. The zeros are counted on b - a,
// which has as many as |b - a|, so the count need not wait for the absolute
// value.
constexpr std::uint32_t gcd(std::uint32_t a, std::uint32_t b) noexcept {
  if (a == 0) return b;
  if (b == 0) return a;
  const int aZeros = std::countr_zero(a);
  const int bZeros = std::countr_zero(b);
  const int shift = aZeros < bZeros ? aZeros : bZeros;
  a >>= aZeros;
  b >>= bZeros;
  for (;;) {
    const std::uint32_t difference = b - a;  // wraps when b < a
    const int zeros = std::countr_zero(difference);
    if (difference == 0) return a << shift;
    const std::uint32_t smaller = b < a ? b : a;
    b = b < a ? a - b : difference;
    a = smaller;
    b >>= zeros;
  }
}

// Divides two magnitudes, not both zero, by their greatest common divisor.
constexpr void reduce(std::uint32_t& top, std::uint32_t& bottom) noexcept {
  const std::uint32_t divisor = gcd(top, bottom);
  if (divisor == 1) return;
  top /= divisor;
  bottom /= divisor;
}

// Where a fraction stands in the order of compare() among the kinds that have
// a zero denominator: 0/0, then n/0 with n < 0, then every fraction with a
// non-zero denominator, then n/0 with n > 0.
constexpr int kindRank(Fraction f) noexcept {
  if (f.denominator != 0) return 2;
  if (f.numerator > 0) return 3;
  return f.numerator < 0 ? 1 : 0;
}

}  // namespace fraction_detail

constexpr void Fraction::simplify() noexcept {
  if (denominator == 0) return;
  std::uint32_t top = fraction_detail::magnitude(numerator);
  std::uint32_t bottom = fraction_detail::magnitude(denominator);
  fraction_detail::reduce(top, bottom);
  // Dividing a magnitude by a divisor above 1 brings it under 2^31, and with
  // divisor 1 nothing changes, so each signed part fits again.
  numerator = fraction_detail::withSign(top, numerator < 0);
  denominator = fraction_detail::withSign(bottom, denominator < 0);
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
  const int mine = fraction_detail::kindRank(*this);
  const int theirs = fraction_detail::kindRank(other);
  return (mine > theirs) - (mine < theirs);
}

constexpr Fraction Fraction::add(Fraction other) const noexcept {
  using fraction_detail::fits32;
  using fraction_detail::gcd;
  using fraction_detail::magnitude;
  using fraction_detail::withSign;

  // Each cross product lies in (-2^62, 2^62], so their sum lies in
  // (-2^63, 2^63]: the top end is one past int64. Add in wrapping unsigned
  // arithmetic instead; the sum is negative exactly when a term is negative
  // and the top bit is set.
  const std::int64_t left = std::int64_t{numerator} * other.denominator;
  const std::int64_t right = std::int64_t{other.numerator} * denominator;
  const std::uint64_t sum =
      static_cast<std::uint64_t>(left) + static_cast<std::uint64_t>(right);
  const bool topNegative = (left < 0 || right < 0) && (sum >> 63U) != 0;
  std::uint64_t top = topNegative ? 0U - sum : sum;

  const bool bottomNegative = (denominator < 0) != (other.denominator < 0);
  const std::uint32_t mine = magnitude(denominator);
  const std::uint32_t theirs = magnitude(other.denominator);
  if (mine == 0 || theirs == 0) {
    // Flipping signs would change the value of n/0: only n/0 itself will do.
    return fits32(top, topNegative) ? Fraction(withSign(top, topNegative), 0)
                                    : Fraction(0, 0);
  }
  // Reduce by the gcd of the exact sum and b*d, without assuming that the
  // operands are in lowest terms (construction does not make them so). That
  // gcd is g1 * g2 with g1 = gcd(top, b) and g2 = gcd(top / g1, d), because
  // top / g1 and b / g1 have no common factor left. Two gcds of 32-bit values
  // take about half the time of one gcd of these 64-bit values.
  const std::uint32_t g1 = gcd(static_cast<std::uint32_t>(top % mine), mine);
  top /= g1;
  const std::uint32_t g2 =
      gcd(static_cast<std::uint32_t>(top % theirs), theirs);
  top /= g2;
  const std::uint64_t bottom = std::uint64_t{mine / g1} * (theirs / g2);
  if (fits32(top, topNegative) && fits32(bottom, bottomNegative)) {
    return {withSign(top, topNegative), withSign(bottom, bottomNegative)};
  }
  if (fits32(top, !topNegative) && fits32(bottom, !bottomNegative)) {
    return {withSign(top, !topNegative), withSign(bottom, !bottomNegative)};
  }
  return {0, 0};
}

constexpr bool Fraction::isWhole() const noexcept {
  // Magnitudes, because -2147483648 % -1 is undefined behaviour.
  const std::uint32_t divisor = fraction_detail::magnitude(denominator);
  return divisor != 0 && fraction_detail::magnitude(numerator) % divisor == 0;
}

#endif  // FRACTION_FRACTION_HPP_
