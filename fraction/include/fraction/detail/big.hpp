// The inline definitions of big.hpp: everything that values held inline
// need, in constexpr code over 64-bit parts and their exact 128-bit products,
// and the calls into src/big.cpp for values held in limbs. Included by
// big.hpp alone.

#ifndef FRACTION_DETAIL_BIG_HPP_
#define FRACTION_DETAIL_BIG_HPP_

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <ranges>
#include <utility>

#include "fraction/big.hpp"
#include "fraction/detail/gcd.hpp"
#include "fraction/detail/integer.hpp"
#include "fraction/detail/nearest.hpp"
#include "fraction/detail/uint128.hpp"

namespace fraction {

namespace detail {

template <Integer I>
constexpr bool isNegative(I value) noexcept {
  if constexpr (kIsSigned<I>) {
    return value < 0;
  } else {
    return false;
  }
}

// The magnitude of an integer of any type, 128-bit ones included.
template <Integer I>
constexpr Uint128 wideMagnitude(I value) noexcept {
  if constexpr (sizeof(I) <= sizeof(std::uint64_t)) {
    const auto bits = static_cast<std::uint64_t>(value);
    return Uint128(isNegative(value) ? 0U - bits : bits);
  } else {
#if FRACTION_HAS_INT128
    const auto bits = static_cast<BuiltinUint128>(value);
    return isNegative(value) ? 0U - bits : bits;
#endif
  }
}

// Whether the value of magnitude `m` and this sign fits std::int64_t.
constexpr bool fitsInt64(Uint128 m, bool negative) noexcept {
  constexpr std::uint64_t kLeast = std::uint64_t{1} << 63U;  // -INT64_MIN
  return m <= Uint128(negative ? kLeast : kLeast - 1);
}

// The I form of the value of magnitude `m` and this sign, if it has one.
template <Integer I>
constexpr std::optional<I> integerOf(Uint128 m, bool negative) noexcept {
  constexpr unsigned kBits = sizeof(I) * 8;
  constexpr Uint128 kOne = 1U;
  // The greatest magnitudes of I's values of each sign.
  constexpr Uint128 kAbove = kIsSigned<I>   ? (kOne << (kBits - 1)) - 1U
                             : kBits == 128 ? Uint128(0U) - 1U
                                            : (kOne << (kBits % 128U)) - 1U;
  constexpr Uint128 kBelow = kIsSigned<I> ? kOne << (kBits - 1) : Uint128(0U);
  if (m > (negative ? kBelow : kAbove)) return std::nullopt;
  // Conversion to an integer type is modulo 2^bits, so 0 - m gives the
  // negative value.
  const Uint128 bits = negative ? Uint128(0U) - m : m;
  if constexpr (sizeof(I) <= sizeof(std::uint64_t)) {
    return static_cast<I>(lowWord(bits));
  } else {
#if FRACTION_HAS_INT128
    return static_cast<I>(bits);
#endif
  }
}

// The number of GMP's limbs that hold a 128-bit magnitude: 2 of 64 bits, or
// 4 of 32.
inline constexpr std::size_t kWideLimbs = 128 / GMP_NUMB_BITS;

// The magnitude of the `count` limbs at `limbs`, lowest first, for a count
// of at most kWideLimbs.
constexpr Uint128 wideOfLimbs(const mp_limb_t* limbs,
                              std::size_t count) noexcept {
  Uint128 m = 0U;
  for (std::size_t i = count; i-- > 0;) {
    m = (m << unsigned{GMP_NUMB_BITS}) | Uint128(limbs[i]);
  }
  return m;
}

}  // namespace detail

// ---------------------------------------------------------------------------
// BigInteger
// ---------------------------------------------------------------------------

template <detail::Integer I>
constexpr BigInteger::BigInteger(I value) {
  const bool negative = detail::isNegative(value);
  const detail::Uint128 m = detail::wideMagnitude(value);
  if (detail::fitsInt64(m, negative)) {
    word_ = detail::withSign<std::int64_t>(detail::lowWord(m), negative);
  } else {
    *this = fromWide(negative, m);
  }
}

constexpr BigInteger::BigInteger(const BigInteger& other)
    : word_(other.word_), size_(other.size_) {
  if (!isInline()) copyFrom(other);
}

constexpr BigInteger::BigInteger(BigInteger&& other) noexcept
    : word_(std::exchange(other.word_, 0)),
      size_(std::exchange(other.size_, 0)) {}

constexpr BigInteger& BigInteger::operator=(const BigInteger& other) {
  if (this != &other) *this = BigInteger(other);
  return *this;
}

constexpr BigInteger& BigInteger::operator=(BigInteger&& other) noexcept {
  if (this != &other) {
    if (!isInline()) release();
    word_ = std::exchange(other.word_, 0);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

constexpr BigInteger::~BigInteger() {
  if (!isInline()) release();
}

constexpr int BigInteger::sign() const noexcept {
  if (isInline()) return (word_ > 0) - (word_ < 0);
  return size_ > 0 ? 1 : -1;
}

constexpr int BigInteger::compare(const BigInteger& other) const noexcept {
  if (isInline() && other.isInline()) {
    return (word_ > other.word_) - (word_ < other.word_);
  }
  // A value in limbs lies beyond every inline one, on the side of its sign.
  if (isInline()) return -other.sign();
  if (other.isInline()) return sign();
  return compareHeld(other);
}

template <detail::Integer I>
constexpr std::optional<I> BigInteger::to() const noexcept {
  if (isInline()) {
    return detail::integerOf<I>(detail::magnitude(word_), word_ < 0);
  }
  const auto count = static_cast<std::size_t>(size_ < 0 ? -size_ : size_);
  if (count > detail::kWideLimbs) return std::nullopt;
  return detail::integerOf<I>(detail::wideOfLimbs(limbs(), count), size_ < 0);
}

// ---------------------------------------------------------------------------
// BigFraction: construction, copies and conversions
// ---------------------------------------------------------------------------

template <detail::Integer I>
constexpr BigFraction::BigFraction(I whole) {
  // Every value of a type within int64_t's range is inline as it is, with no
  // detour through its magnitude and sign, which Clang does not see through.
  if constexpr (sizeof(I) < sizeof(std::int64_t) ||
                (sizeof(I) == sizeof(std::int64_t) && detail::kIsSigned<I>)) {
    num_ = static_cast<std::int64_t>(whole);
  } else {
    *this =
        fromWide(detail::isNegative(whole), detail::wideMagnitude(whole), 1U);
  }
}

template <detail::Integer N, detail::Integer D>
constexpr BigFraction::BigFraction(N num, D den)
    : BigFraction(fromParts(detail::isNegative(num) != detail::isNegative(den),
                            detail::wideMagnitude(num),
                            detail::wideMagnitude(den))) {}

constexpr BigFraction::BigFraction(const BigInteger& num, const BigInteger& den)
    : BigFraction(partsOf(num, den)) {}

constexpr BigFraction BigFraction::partsOf(const BigInteger& num,
                                           const BigInteger& den) {
  if (!num.isInline() || !den.isInline()) return heapParts(num, den);
  return {num.word_, den.word_};
}

template <detail::Part Int>
constexpr BigFraction::BigFraction(BasicFraction<Int> f)
    : BigFraction(f.numerator, f.denominator) {}

constexpr BigFraction::BigFraction(const BigFraction& other)
    : num_(other.num_), den_(other.den_) {
  if (!isInline()) copyFrom(other);
}

constexpr BigFraction::BigFraction(BigFraction&& other) noexcept
    : num_(std::exchange(other.num_, 0)), den_(std::exchange(other.den_, 1)) {}

constexpr BigFraction& BigFraction::operator=(const BigFraction& other) {
  if (this == &other) return *this;
  if (!isInline() && !other.isInline()) {
    assignHeld(other);
  } else {
    *this = BigFraction(other);
  }
  return *this;
}

constexpr BigFraction& BigFraction::operator=(BigFraction&& other) noexcept {
  if (this != &other) {
    if (!isInline()) release();
    num_ = std::exchange(other.num_, 0);
    den_ = std::exchange(other.den_, 1);
  }
  return *this;
}

constexpr BigFraction::~BigFraction() {
  if (!isInline()) release();
}

constexpr BigFraction BigFraction::fromWide(bool negative, detail::Uint128 num,
                                            detail::Uint128 den) {
  constexpr auto kMax =
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (detail::fitsInt64(num, negative) && den <= detail::Uint128(kMax)) {
    return {InlineTag{},
            detail::withSign<std::int64_t>(detail::lowWord(num), negative),
            static_cast<std::int64_t>(detail::lowWord(den))};
  }
  return promote(negative, num, den);
}

constexpr BigFraction BigFraction::fromParts(bool negative, detail::Uint128 num,
                                             detail::Uint128 den) {
  if (den == 0U) return kind(num == 0U ? 0 : (negative ? -1 : 1));
  if (num == 0U) return {};
  if (detail::highWord(num) == 0 && detail::highWord(den) == 0) {
    std::uint64_t top = detail::lowWord(num);
    std::uint64_t bottom = detail::lowWord(den);
    detail::reduce(top, bottom);
    return fromWide(negative, top, bottom);
  }
  const detail::Uint128 divisor = detail::gcd(num, den);
  return fromWide(negative, num / divisor, den / divisor);
}

template <detail::Part Int>
constexpr BigFraction::operator BasicFraction<Int>() const {
  const Fraction64 wide = isInline() ? asFraction64() : heapNarrowed();
  if constexpr (std::same_as<Int, std::int64_t>) {
    return wide;
  } else {
    return BasicFraction<Int>(wide);
  }
}

// ---------------------------------------------------------------------------
// BigFraction: classification and order
// ---------------------------------------------------------------------------

constexpr int BigFraction::sign() const noexcept {
  if (isInline()) return (num_ > 0) - (num_ < 0);
  return heapSign();
}

constexpr bool BigFraction::isWhole() const noexcept {
  if (isInline()) return den_ == 1;
  return heapIsWhole();
}

constexpr int BigFraction::compare(const BigFraction& other) const {
  // Inline finite values, the common case, are one test of the lesser
  // denominator and no call; their denominators are positive, so the cross
  // products alone order them, with no sign to correct.
  if (std::min(den_, other.den_) > 0) {
    return detail::crossOrder(num_, den_, other.num_, other.den_);
  }
  return compareBeyondInline(other);
}

constexpr int BigFraction::compareBeyondInline(const BigFraction& other) const {
  // Values in limbs are finite, and kindRank() ranks them so.
  const int mine = detail::kindRank(num_, den_);
  const int theirs = detail::kindRank(other.num_, other.den_);
  if (mine != 2 || theirs != 2) return (mine > theirs) - (mine < theirs);
  const int mySign = sign();
  const int theirSign = other.sign();
  if (mySign != theirSign) return mySign < theirSign ? -1 : 1;
  return heapCompare(other);
}

template <detail::Integer I>
constexpr int BigFraction::compare(I other) const {
  if (isInline()) return asFraction64().compare(other);
  return compare(BigFraction(other));
}

template <std::floating_point F>
requires(!detail::RefusedAs<F, double>) constexpr int BigFraction::compare(
    F x) const {
  if (isInline()) return asFraction64().compare(x);
  return compare(fromDouble(static_cast<double>(x)));
}

// ---------------------------------------------------------------------------
// BigFraction: arithmetic
// ---------------------------------------------------------------------------

// a/b + c/d or a/b - c/d for inline parts, by the gcd splitting of Knuth's
// Seminumerical Algorithms, 4.5.1. With g = gcd(b, d), b = g b' and
// d = g d', the numerator t = a d' + c b' has no factor in common with b' or
// d', so the sum's lowest terms are (t / g2) / (b' (d / g2)) with
// g2 = gcd(t, g); where g = 1, as for most pairs, neither the divisions by g
// nor the second gcd is needed. Every product fits 128 bits: magnitudes
// below 2^63 times 2^63.
constexpr BigFraction BigFraction::sumOfInline(std::int64_t a, std::uint64_t b,
                                               std::int64_t c, std::uint64_t d,
                                               Sum sum) {
  using detail::Uint128;
  using detail::Wide;
  // The numerator a y + c x or a y - c x, for x and y below 2^63, as one
  // signed cross sum with no branch on the signs.
  const auto crossNumerator = [a, c, sum](std::uint64_t x, std::uint64_t y) {
    const auto signedX = static_cast<std::int64_t>(x);
    const auto signedY = static_cast<std::int64_t>(y);
    return sum == Sum::kAdd ? detail::crossSum(a, signedX, c, signedY)
                            : detail::crossDifference(a, signedX, c, signedY);
  };
  const std::uint64_t g = detail::gcd(b, d);
  if (g == 1) {
#if FRACTION_HAS_INT128
    // A result that stays inline, as most do, comes straight from the signed
    // cross sum, with no detour through its magnitude and sign. A zero sum of
    // coprime denominators has b = d = 1, so that 0/1 is its form too.
    using detail::BuiltinInt128;
    const BuiltinInt128 ad = BuiltinInt128{a} * static_cast<std::int64_t>(d);
    const BuiltinInt128 cb = BuiltinInt128{c} * static_cast<std::int64_t>(b);
    const BuiltinInt128 top = sum == Sum::kAdd ? ad + cb : ad - cb;
    const Uint128 bottom = detail::multiplyWide(b, d);
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    const auto low = static_cast<std::int64_t>(top);
    if (top == low && bottom <= Uint128(kMax)) {
      return {InlineTag{}, low, static_cast<std::int64_t>(bottom)};
    }
#endif
    const Wide<Uint128> t = crossNumerator(b, d);
    if (t.magnitude == 0U) return {};
    return fromWide(t.negative, t.magnitude, detail::multiplyWide(b, d));
  }
  const std::uint64_t bPrime = b / g;
  const Wide<Uint128> t = crossNumerator(bPrime, d / g);
  if (t.magnitude == 0U) return {};
  const std::uint64_t g2 =
      detail::gcd(detail::wideRemainder(t.magnitude, g), g);
  // Mostly 1 again, and then the 128-bit division, a call, is not needed.
  if (g2 == 1) {
    return fromWide(t.negative, t.magnitude, detail::multiplyWide(bPrime, d));
  }
  return fromWide(t.negative, t.magnitude / Uint128(g2),
                  detail::multiplyWide(bPrime, d / g2));
}

// (p/q) (r/s) for non-zero magnitudes in lowest terms: with g1 = gcd(p, s)
// and g2 = gcd(r, q) taken out before the products, the products are in
// lowest terms.
constexpr BigFraction BigFraction::productOfInline(bool negative,
                                                   std::uint64_t p,
                                                   std::uint64_t q,
                                                   std::uint64_t r,
                                                   std::uint64_t s) {
  const std::uint64_t g1 = detail::gcd(p, s);
  const std::uint64_t g2 = detail::gcd(r, q);
  return fromWide(negative, detail::multiplyWide(p / g1, r / g2),
                  detail::multiplyWide(q / g2, s / g1));
}

constexpr BigFraction BigFraction::nonFiniteSum(const BigFraction& a,
                                                const BigFraction& b,
                                                int bSign) noexcept {
  if (a.isNaN() || b.isNaN()) return kind(0);
  if (a.isInfinite() && b.isInfinite() && a.sign() != bSign) return kind(0);
  return kind(a.isInfinite() ? a.sign() : bSign);
}

constexpr BigFraction BigFraction::add(const BigFraction& other) const {
  if (isInlineFinite() && other.isInlineFinite()) {
    return sumOfInline(num_, static_cast<std::uint64_t>(den_), other.num_,
                       static_cast<std::uint64_t>(other.den_), Sum::kAdd);
  }
  if (!isFinite() || !other.isFinite()) {
    return nonFiniteSum(*this, other, other.sign());
  }
  return heapSum(*this, other, Sum::kAdd);
}

constexpr BigFraction BigFraction::subtract(const BigFraction& other) const {
  if (isInlineFinite() && other.isInlineFinite()) {
    return sumOfInline(num_, static_cast<std::uint64_t>(den_), other.num_,
                       static_cast<std::uint64_t>(other.den_), Sum::kSubtract);
  }
  if (!isFinite() || !other.isFinite()) {
    return nonFiniteSum(*this, other, -other.sign());
  }
  return heapSum(*this, other, Sum::kSubtract);
}

constexpr BigFraction BigFraction::multiply(const BigFraction& other) const {
  if (isInlineFinite() && other.isInlineFinite()) {
    if (num_ == 0 || other.num_ == 0) return {};
    return productOfInline(
        (num_ < 0) != (other.num_ < 0), detail::magnitude(num_),
        static_cast<std::uint64_t>(den_), detail::magnitude(other.num_),
        static_cast<std::uint64_t>(other.den_));
  }
  // Infinity times zero, like 0/0 itself, has the sign 0 and no value.
  if (!isFinite() || !other.isFinite()) return kind(sign() * other.sign());
  if (sign() == 0 || other.sign() == 0) return {};
  return heapProduct(*this, other, Product::kMultiply);
}

constexpr BigFraction BigFraction::divide(const BigFraction& other) const {
  if (isInlineFinite() && other.isInlineFinite() && other.num_ != 0) {
    if (num_ == 0) return {};
    // a/b over c/d is (|a|/b) (d/|c|), with the sign of the pair.
    return productOfInline(
        (num_ < 0) != (other.num_ < 0), detail::magnitude(num_),
        static_cast<std::uint64_t>(den_),
        static_cast<std::uint64_t>(other.den_), detail::magnitude(other.num_));
  }
  if (isNaN() || other.isNaN()) return kind(0);
  if (isInfinite()) {
    // A zero divisor counts as +0.
    if (other.isInfinite()) return kind(0);
    return kind(other.sign() < 0 ? -sign() : sign());
  }
  if (other.isInfinite()) return {};
  // A non-zero value over zero is the infinity of its sign; 0 / 0 is 0/0.
  if (other.sign() == 0) return kind(sign());
  if (sign() == 0) return {};
  return heapProduct(*this, other, Product::kDivide);
}

// A finite operand with this value in limbs takes the sum's path in limbs,
// or the product's if neither is zero; every other case needs no block.
constexpr BigFraction& BigFraction::assignSum(const BigFraction& other,
                                              Sum sum) {
  if (!isInline() && other.isFinite()) {
    heapSumInto(*this, *this, other, sum);
    return *this;
  }
  return *this = sum == Sum::kAdd ? add(other) : subtract(other);
}

constexpr BigFraction& BigFraction::assignProduct(const BigFraction& other,
                                                  Product product) {
  if (!isInline() && other.isFinite() && other.sign() != 0) {
    heapProductInto(*this, *this, other, product);
    return *this;
  }
  return *this =
             product == Product::kMultiply ? multiply(other) : divide(other);
}

constexpr BigFraction BigFraction::operator-() const {
  if (!isInline()) return heapNegated();
  // -INT64_MIN is 2^63, which needs limbs.
  if (num_ == std::numeric_limits<std::int64_t>::min()) {
    return promote(false, detail::magnitude(num_),
                   static_cast<std::uint64_t>(den_));
  }
  return {InlineTag{}, -num_, den_};
}

constexpr BigFraction BigFraction::reciprocal() const {
  return BigFraction(1).divide(*this);
}

// ---------------------------------------------------------------------------
// BigFraction: number functions
// ---------------------------------------------------------------------------

constexpr BigFraction BigFraction::rounded(Rounding rounding) const {
  // An inline value lies within the range of int64_t, whose ends are whole,
  // so its rounding does too: always inline.
  if (isInline()) return detail::roundedWhole(asFraction64(), rounding);
  return heapRounded(rounding);
}

constexpr BigFraction BigFraction::roundedDigits(int digits) const {
  if (!isFinite()) return *this;
  // Fraction64 gives the exact result where it has a form, and 0/0 where it
  // has none, which then needs limbs.
  if (isInline()) {
    const Fraction64 result = detail::roundedDigits(asFraction64(), digits);
    if (!result.isNaN()) return result;
  }
  // Every value is below 2^kBigFractionMaxBits in magnitude, less than half
  // of 10^k once k passes a third of that: the nearest multiple is zero.
  if (digits < 0 && 0U - static_cast<std::uint64_t>(std::int64_t{digits}) >
                        kBigFractionMaxBits / 3U + 1U) {
    return {};
  }
  const BigFraction scale = pow(BigFraction(10), digits);
  return round(multiply(scale)).divide(scale);
}

constexpr BigFraction BigFraction::power(int k) const {
  if (k == 0) return 1;
  if (isNaN()) return kind(0);
  const unsigned exponent =
      k < 0 ? 0U - static_cast<unsigned>(k) : static_cast<unsigned>(k);
  const bool odd = (exponent & 1U) != 0;
  if (isInfinite())
    return k < 0 ? BigFraction() : kind(sign() < 0 && odd ? -1 : 1);
  if (num_ == 0 && isInline()) return k < 0 ? kind(1) : BigFraction();
  // Fraction64 gives the exact power where it has a form, and 0/0 where it
  // has none, which then needs limbs.
  if (isInline()) {
    const Fraction64 result = detail::power(asFraction64(), k);
    if (!result.isNaN()) return result;
  }
  return k < 0 ? reciprocal().heapPower(exponent) : heapPower(exponent);
}

constexpr BigFraction BigFraction::remainder(const BigFraction& b,
                                             detail::Division division) const {
  if (isInline() && b.isInline()) {
    // Fraction64's remainder is exact where it has a form; its 0/0 is the
    // result itself where an operand is not finite or b is zero, and says
    // that the result needs limbs otherwise.
    const Fraction64 result =
        detail::remainder(asFraction64(), b.asFraction64(), division);
    if (!result.isNaN() || !isFinite() || !b.isFinite() || b.num_ == 0) {
      return result;
    }
  }
  if (!isFinite() || b.isNaN() || b.sign() == 0) return kind(0);
  if (b.isInfinite()) {
    return division == detail::Division::kTruncated ? *this : kind(0);
  }
  const BigFraction quotient = divide(b);
  const BigFraction whole = division == detail::Division::kTruncated
                                ? trunc(quotient)
                                : floor(quotient);
  return subtract(b.multiply(whole));
}

constexpr BigInteger BigFraction::part(Part which) const {
  if (!isInline()) return heapPart(which);
  return which == Part::kNumerator ? num_ : den_;
}

// The quotient is exact, so its floor is too; only the kinds and a zero
// divisor need the rule of mod.
constexpr BigFraction BigFraction::flooredQuotient(const BigFraction& b) const {
  if (!isFinite() || !b.isFinite() || b.sign() == 0) return kind(0);
  return divide(b).rounded(Rounding::kDown);
}

constexpr std::optional<BigInteger> BigFraction::toInteger() const {
  if (!isWhole()) return std::nullopt;
  return numerator(*this);
}

constexpr double BigFraction::toDouble(Rounding rounding) const {
  if (isInline()) return asFraction64().toDouble(rounding);
  return heapToDouble(rounding);
}

constexpr float BigFraction::toFloat(Rounding rounding) const {
  if (isInline()) return asFraction64().toFloat(rounding);
  return heapToFloat(rounding);
}

constexpr BigFraction BigFraction::fromDouble(double x) {
  const detail::BinaryValue value = detail::binaryValue(x);
  if (value.kind == detail::DoubleKind::kNaN) return kind(0);
  if (value.kind == detail::DoubleKind::kInfinite) {
    return kind(value.negative ? -1 : 1);
  }
  if (value.mantissa == 0) return {};
  // An odd mantissa over a power of two is in lowest terms already.
  const detail::Uint128 mantissa = value.mantissa;
  if (value.exponent >= 0 &&
      static_cast<int>(std::bit_width(value.mantissa)) + value.exponent <=
          127) {
    return fromWide(value.negative,
                    mantissa << static_cast<unsigned>(value.exponent), 1U);
  }
  if (value.exponent < 0 && value.exponent >= -127) {
    return fromWide(value.negative, mantissa,
                    detail::Uint128(1U)
                        << static_cast<unsigned>(-value.exponent));
  }
  return heapPowerOfTwo(value.negative, value.mantissa, value.exponent);
}

// ---------------------------------------------------------------------------
// Continued fractions
// ---------------------------------------------------------------------------

namespace detail {

// The continued fraction of a finite x = P/Q, one term at a time, as
// ConvergentWalk of the fixed widths walks it: Euclid's remainders s(-2) =
// P, s(-1) = Q, s(n) = s(n-2) - a(n) s(n-1) with a(n) = floor(s(n-2) /
// s(n-1)), and the convergents h(n)/k(n) = (a(n) h(n-1) + h(n-2)) / (a(n)
// k(n-1) + k(n-2)) from 0/1 and 1/0. Every value is a whole BigFraction, so
// no part leaves its range; a negative P needs nothing more, as its a0 is
// the floor and s(0) is then in [0, Q). A new walk stands at n = 0.
struct BigConvergentWalk {
  explicit constexpr BigConvergentWalk(const BigFraction& x)
      : p(floor(x)), prevS(denominator(x), 1), s((x - p) * prevS) {}

  BigFraction prevP = 1;  // h(n-1)
  BigFraction prevQ = 0;  // k(n-1)
  BigFraction p;          // h(n)
  BigFraction q = 1;      // k(n)
  BigFraction prevS;      // s(n-1)
  BigFraction s;          // s(n)

  // Whether h(n)/k(n) is x itself, so that no term follows.
  [[nodiscard]] constexpr bool exact() const noexcept { return s.sign() == 0; }

  // a(n+1); the walk must not be exact.
  [[nodiscard]] constexpr BigFraction nextTerm() const {
    return floorDiv(prevS, s);
  }

  // Steps to n + 1 by the term a(n+1).
  constexpr void take(const BigFraction& term) {
    BigFraction nextP = prevP + term * p;
    BigFraction nextQ = prevQ + term * q;
    BigFraction nextS = prevS - term * s;
    prevP = std::exchange(p, std::move(nextP));
    prevQ = std::exchange(q, std::move(nextQ));
    prevS = std::exchange(s, std::move(nextS));
  }

  // h(n)/k(n), in lowest terms, as neighbouring convergents' cross products
  // differ by one.
  [[nodiscard]] constexpr BigFraction convergent() const { return p / q; }
};

// Calls visit(term, walk) for each term of the continued fraction of f,
// with the walk standing at the convergent that the term ends.
template <typename Visit>
constexpr void forEachBigTerm(const BigFraction& f, Visit visit) {
  if (!f.isFinite()) return;
  BigConvergentWalk walk(f);
  visit(walk.p, walk);
  while (!walk.exact()) {
    const BigFraction term = walk.nextTerm();
    walk.take(term);
    visit(term, walk);
  }
}

}  // namespace detail

template <std::output_iterator<BigFraction> Out>
constexpr Out continuedFraction(const BigFraction& f, Out out) {
  detail::forEachBigTerm(
      f, [&out](const BigFraction& term, const detail::BigConvergentWalk&) {
        *out = term;
        ++out;
      });
  return out;
}

template <std::output_iterator<BigFraction> Out>
constexpr Out convergents(const BigFraction& f, Out out) {
  detail::forEachBigTerm(
      f, [&out](const BigFraction&, const detail::BigConvergentWalk& walk) {
        *out = walk.convergent();
        ++out;
      });
  return out;
}

// The fixed widths' simplestIn() over whole values, with the cases of
// simplestOf(): an interval holding zero gives 0, a negative one the
// negation of its mirror's, and one up to +infinity its least whole number.
constexpr BigFraction simplestBetween(const BigFraction& a,
                                      const BigFraction& b) {
  if (a.isNaN() || b.isNaN()) return {0, 0};
  const BigFraction& low = b < a ? b : a;
  const BigFraction& high = b < a ? a : b;
  if (low.sign() <= 0 && high.sign() >= 0) return {};
  const bool negative = high.sign() < 0;
  const BigFraction nearEnd = negative ? -high : low;
  const BigFraction farEnd = negative ? -low : high;
  // Both ends the same infinity: that infinity.
  if (!nearEnd.isFinite()) return negative ? -nearEnd : nearEnd;
  BigFraction simplest;
  if (!farEnd.isFinite()) {
    simplest = ceil(nearEnd);
  } else {
    const auto whole = [](const BigInteger& n) { return BigFraction(n, 1); };
    const detail::SimplestPair<BigFraction> pair = detail::simplestIn(
        whole(numerator(nearEnd)), whole(denominator(nearEnd)),
        whole(numerator(farEnd)), whole(denominator(farEnd)));
    simplest = pair.numerator / pair.denominator;
  }
  return negative ? -simplest : simplest;
}

constexpr BigFraction simplestWithin(const BigFraction& x,
                                     const BigFraction& tolerance) {
  if (x.isNaN() || tolerance.isNaN() || tolerance.sign() < 0) return {0, 0};
  if (tolerance.isInfinite()) {
    return x.isInfinite() ? BigFraction(0, 0) : BigFraction();
  }
  if (x.isInfinite()) return x;
  return simplestBetween(x - tolerance, x + tolerance);
}

constexpr BigFraction BigFraction::simplestWithin(double x, double tolerance) {
  return fraction::simplestWithin(fromDouble(x), fromDouble(tolerance));
}

// ---------------------------------------------------------------------------
// Exact reductions
// ---------------------------------------------------------------------------

template <std::ranges::input_range R>
requires std::convertible_to<std::ranges::range_reference_t<R>, BigFraction>
    BigFraction sum(R&& range) {
  BigFraction total;
  for (auto&& term : range) total += term;
  return total;
}

template <std::ranges::input_range A, std::ranges::input_range B>
requires std::convertible_to<std::ranges::range_reference_t<A>, BigFraction> &&
    std::convertible_to<std::ranges::range_reference_t<B>, BigFraction>
        BigFraction dot(A&& a, B&& b) {
  BigFraction total;
  auto x = std::ranges::begin(a);
  auto y = std::ranges::begin(b);
  for (; x != std::ranges::end(a) && y != std::ranges::end(b); ++x, ++y) {
    // A BigFraction binds as it is; other types convert to a temporary.
    const BigFraction& left = *x;
    const BigFraction& right = *y;
    total += left * right;
  }
  return total;
}

namespace literals {

consteval BigFraction operator""_frbig(const char* text, std::size_t size) {
  return detail::literalValue<Fraction64>({text, size});
}

}  // namespace literals

}  // namespace fraction

#endif  // FRACTION_DETAIL_BIG_HPP_
