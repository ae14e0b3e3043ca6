// fraction::BigFraction: an exact rational of unbounded size, which never
// leaves its range, held inline in 16 bytes while its parts fit 64 bits and
// in limbs computed by GMP beyond that; and fraction::BigInteger, the type of
// its parts. Needs GMP (Debian: libgmp-dev); the fixed widths of fraction.hpp
// do not.

#ifndef FRACTION_BIG_HPP_
#define FRACTION_BIG_HPP_

#include <gmp.h>

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <iterator>
#include <limits>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "fraction/detail/decimal.hpp"
#include "fraction/fraction.hpp"

namespace fraction {

// The most bits a part of a BigFraction or a BigInteger may have. An
// operation throws std::length_error, leaving its operands unchanged, when it
// cannot bound the parts it forms before reducing (products, sums, powers)
// within this limit. GMP's own limit is about 2^37 bits, past which it ends
// the process; 2^32 bits, half a gigabyte a part, is far below that.
inline constexpr std::uint64_t kBigFractionMaxBits = std::uint64_t{1} << 32U;

class BigFraction;

namespace detail {
// What src/big.cpp reads and makes of the two types' representations.
class BigAccess;
}  // namespace detail

// An integer of unbounded size: held inline while it fits std::int64_t, and
// as GMP limbs (magnitude and sign, as mpz_t keeps them) beyond. It is the
// part type of BigFraction, what numerator() and denominator() give, and a
// way to take those parts on into GMP. Every operation on inline values is
// constexpr; moves never allocate, and copies allocate only for values held
// in limbs.
//
// Example:
//   fraction::BigInteger n = numerator(fraction::BigFraction(6, -4));  // -3
//   std::optional<int> small = n.to<int>();                           // -3
//   n.toMpz(z);                                // z is now -3, for GMP
class BigInteger {
 public:
  constexpr BigInteger() noexcept = default;

  // Makes the integer `value` of any integer type, 128-bit ones included;
  // allocates only for values beyond std::int64_t.
  template <detail::Integer I>
  constexpr BigInteger(I value);  // NOLINT(*-explicit-*)

  // Copies GMP's integer.
  explicit BigInteger(mpz_srcptr z);

  constexpr BigInteger(const BigInteger& other);
  constexpr BigInteger(BigInteger&& other) noexcept;
  constexpr BigInteger& operator=(const BigInteger& other);
  constexpr BigInteger& operator=(BigInteger&& other) noexcept;
  constexpr ~BigInteger();

  // Returns -1, 0 or 1 by the sign of the value.
  [[nodiscard]] constexpr int sign() const noexcept;

  // Returns -1, 0 or 1 as this is below, equal to or above `other`, or the
  // integer of any type, compared exactly.
  [[nodiscard]] constexpr int compare(const BigInteger& other) const noexcept;

  // Returns the value as an I when it has an I form, else std::nullopt.
  template <detail::Integer I>
  [[nodiscard]] constexpr std::optional<I> to() const noexcept;

  // Sets GMP's integer `z`, already initialised, to this value.
  void toMpz(mpz_ptr z) const;

  [[nodiscard]] friend constexpr bool operator==(const BigInteger& a,
                                                 const BigInteger& b) noexcept {
    return a.compare(b) == 0;
  }
  [[nodiscard]] friend constexpr std::strong_ordering operator<=>(
      const BigInteger& a, const BigInteger& b) noexcept {
    return a.compare(b) <=> 0;
  }

 private:
  friend class BigFraction;
  friend class detail::BigAccess;
  friend struct std::hash<BigInteger>;

  // Inline: size_ is 0 and word_ is the value. In limbs: size_ is the number
  // of limbs with the value's sign, as mpz_t's, and word_ holds the address
  // of exactly that many limbs, the highest non-zero; the value is then
  // beyond std::int64_t, so that each value has one form.
  std::int64_t word_ = 0;
  std::int64_t size_ = 0;

  [[nodiscard]] constexpr bool isInline() const noexcept { return size_ == 0; }
  [[nodiscard]] const mp_limb_t* limbs() const noexcept;
  void release() noexcept;
  void copyFrom(const BigInteger& other);
  [[nodiscard]] int compareHeld(const BigInteger& other) const noexcept;
  // Takes the magnitude in `count` limbs with this sign, in either form.
  void assign(bool negative, const mp_limb_t* magnitude, std::size_t count);
  static BigInteger fromWide(bool negative, detail::Uint128 magnitude);
};

// An exact rational number of unbounded size. Construction reduces: a
// BigFraction is always in lowest terms with a positive denominator, as GMP
// and Python keep theirs, so that simplify() has nothing to do and
// normalized() is the value itself, and equality of parts is equality of
// values. The fixed widths store parts as given; between the types `==`
// compares values, and 1/-2 + 1/3 through BigFraction comes back as -1/6.
//
// No result is ever out of range: every finite result is the exact value.
// The kinds of the fixed widths stay, with IEEE-754's rules for them: 1/0 is
// +infinity, -1/0 -infinity and 0/0 no value; infinity minus infinity,
// infinity times zero, infinity over infinity and zero over zero are 0/0, a
// non-zero value over zero is the infinity of its sign, a finite value over
// an infinity is zero, and 0/0 with anything is 0/0. compare() is the fixed
// widths' total order (0/0 lowest, then -infinity, the finite values, and
// +infinity), and <=> a std::weak_ordering, as theirs.
//
// Representation: 16 bytes. Every value whose parts fit std::int64_t (the
// numerator) and 1...INT64_MAX (the denominator), which is every value a
// Fraction64 holds with a positive denominator, is held inline and never
// allocates; a result that comes back into that range is held inline again.
// Beyond it the parts live in one block of GMP limbs that the type allocates
// itself with operator new, and the denominator's sign bit, never set in a
// canonical denominator, tags that form. Moves never allocate; copies
// allocate only for values held in limbs, and a value in limbs assigned a
// copy or a result (=, +=, -=, *=, /=) keeps its block where that has room.
// Every operation on inline values is constexpr, and a constant expression
// whose result would need limbs does not compile.
//
// Memory: an operation bounds the parts it will form before it calls GMP
// and throws std::length_error, with the operands unchanged, where a bound
// passes kBigFractionMaxBits; a result too large for memory is
// std::bad_alloc from operator new, again before GMP runs: an operation's
// intermediate values live on the stack up to a fixed size, and beyond it in
// one piece from operator new. Only a failure of GMP's own scratch space ends
// the process, as GMP documents. Classification, sign(), the hash and moves
// never throw; neither do comparisons of inline values, nor of values in
// limbs whose parts have at most 32768 bits each, whose cross products fit
// the stack; beyond that a comparison takes them from operator new.
//
// The fixed widths' operations have their names here, with results that
// never narrow, and so has their text, with no cap on digits but memory and
// kBigFractionMaxBits (the text functions below say how). add, subtract,
// multiply and divide are the operators' named forms. Fraction and
// Fraction64 convert to BigFraction implicitly and exactly (n/0 and 0/0 to
// the kinds), and mixed arithmetic and comparison give BigFraction.
//
// Example:
//   fraction::BigFraction h;                     // the harmonic number H(47)
//   for (int k = 1; k <= 47; ++k) h += fraction::BigFraction(1, k);
//   fraction::Fraction64(h).isNaN();             // true: no 64-bit form
class BigFraction {
 public:
  // Makes 0/1.
  constexpr BigFraction() noexcept = default;

  // Makes whole/1, from an integer of any type, 128-bit ones included.
  template <detail::Integer I>
  constexpr BigFraction(I whole);  // NOLINT(*-explicit-*)

  // Makes num/den in lowest terms with a positive denominator, from integers
  // of any types; a zero denominator gives the kind of num: 1/0, -1/0 or 0/0.
  template <detail::Integer N, detail::Integer D>
  constexpr BigFraction(N num, D den);
  constexpr BigFraction(const BigInteger& num, const BigInteger& den);

  // Converts a fixed-width fraction exactly, to its value in lowest terms:
  // Fraction64(INT64_MIN, -1) gives 2^63, held in limbs.
  template <detail::Part Int>
  constexpr BigFraction(BasicFraction<Int> f);  // NOLINT(*-explicit-*)

  // Copies GMP's rational, reducing it if it is not canonical; a zero
  // denominator gives the kind, as construction does.
  explicit BigFraction(mpq_srcptr q);

  constexpr BigFraction(const BigFraction& other);
  constexpr BigFraction(BigFraction&& other) noexcept;
  constexpr BigFraction& operator=(const BigFraction& other);
  constexpr BigFraction& operator=(BigFraction&& other) noexcept;
  constexpr ~BigFraction();

  // Narrows by the fixed widths' rule: the lowest terms when they fit, else
  // the pair with both signs flipped (2^63 gives INT64_MIN/-1), else 0/0;
  // the kinds keep their kind.
  template <detail::Part Int>
  constexpr explicit operator BasicFraction<Int>() const;

  // Sets GMP's rational `q`, already initialised, to this value and returns
  // true; for the kinds, which GMP cannot hold, returns false and leaves `q`
  // unchanged.
  bool toMpq(mpq_ptr q) const;

  // A documented no-op: the value is always in lowest terms.
  constexpr void simplify() noexcept {}
  // Returns the value itself, which is already in lowest terms.
  [[nodiscard]] constexpr BigFraction normalized() const { return *this; }

  [[nodiscard]] constexpr bool isFinite() const noexcept { return den_ != 0; }
  [[nodiscard]] constexpr bool isInfinite() const noexcept {
    return den_ == 0 && num_ != 0;
  }
  [[nodiscard]] constexpr bool isNaN() const noexcept {
    return den_ == 0 && num_ == 0;
  }
  // Returns -1, 0 or 1 by the sign of the value; 0 for 0/0.
  [[nodiscard]] constexpr int sign() const noexcept;
  // Returns whether the value is an integer: finite with denominator 1.
  [[nodiscard]] constexpr bool isWhole() const noexcept;

  // Returns -1, 0 or 1 as this is below, equal to or above `other` in the
  // total order above; an integer of any type stands where its value does.
  [[nodiscard]] constexpr int compare(const BigFraction& other) const;
  template <detail::Integer I>
  [[nodiscard]] constexpr int compare(I other) const;
  // Compares with the exact value of `x`, with NaN where 0/0 stands. == and
  // <=> with a floating-point value stay refused, as the fixed widths refuse
  // them.
  template <std::floating_point F>
  requires(!detail::RefusedAs<F, double>)
      [[nodiscard]] constexpr int compare(F x) const;

  [[nodiscard]] constexpr BigFraction add(const BigFraction& other) const;
  [[nodiscard]] constexpr BigFraction subtract(const BigFraction& other) const;
  [[nodiscard]] constexpr BigFraction multiply(const BigFraction& other) const;
  [[nodiscard]] constexpr BigFraction divide(const BigFraction& other) const;

  // Returns 1 / this: zero gives +infinity, an infinity zero, 0/0 stays.
  [[nodiscard]] constexpr BigFraction reciprocal() const;

  // Returns the value when it is an integer, else std::nullopt.
  [[nodiscard]] constexpr std::optional<BigInteger> toInteger() const;

  // Returns the value correctly rounded to double, ties to even (unlike
  // mpq_get_d, which truncates): beyond the doubles' range an infinity, and
  // below it a zero of the value's sign; 1/0 and -1/0 give the infinities,
  // 0/0 NaN and zero +0.0. With a direction, rounds once that way, as the
  // fixed widths do, so that toDouble(Rounding::kDown) <= f <=
  // toDouble(Rounding::kUp) for every f but 0/0: beyond the range, toward
  // zero gives the greatest finite double rather than an infinity, and a
  // non-zero value below the least double rounds away from zero to it.
  [[nodiscard]] constexpr double toDouble(
      Rounding rounding = Rounding::kNearestEven) const;
  // The same for float, rounded once from the exact value; unlike the fixed
  // widths' values, a BigFraction may lie beyond a float's range or below
  // its least value, which the rules above cover.
  [[nodiscard]] constexpr float toFloat(
      Rounding rounding = Rounding::kNearestEven) const;

  // Returns the exact value of x, which every finite double has; the
  // infinities give 1/0 and -1/0, NaN 0/0, and -0.0 gives 0/1.
  [[nodiscard]] static constexpr BigFraction fromDouble(double x);
  template <detail::RefusedAs<double> X>
  static BigFraction fromDouble(X) = delete;

  // Returns the nearest value to f whose denominator lies in
  // 1...maxDenominator, decided exactly; of two equally near, the smaller
  // denominator, and of two equally near whole numbers the even one, as the
  // fixed widths' approximate() decides. f itself when its denominator is
  // within the bound; the kinds come back unchanged, and a bound below 1
  // gives 0/0. Of a double, the same for its exact value.
  [[nodiscard]] static BigFraction approximate(
      const BigFraction& f, const BigInteger& maxDenominator);
  [[nodiscard]] static BigFraction approximate(
      double x, const BigInteger& maxDenominator);
  template <detail::RefusedAs<double> X>
  static BigFraction approximate(X, const BigInteger&) = delete;

  // Returns simplestWithin() of the exact values of x and tolerance, which
  // always has its answer: BigFraction::simplestWithin(1e300, 1e-300) is
  // 1e300's exact value. Infinities and NaN give what their fractions give.
  // Refuses what fromDouble() refuses.
  [[nodiscard]] static constexpr BigFraction simplestWithin(double x,
                                                            double tolerance);
  template <typename X, typename T>
  requires(detail::RefusedAs<X, double> ||
           detail::RefusedAs<T, double>) static BigFraction
      simplestWithin(X, T) = delete;

  // Reads one of the forms the fixed widths' parse() reads, with white space
  // around it, to its exact value in lowest terms: never out of range, so
  // std::nullopt only for text that is no form. "3/0" is 1/0 and "0/0" 0/0.
  // Throws std::length_error when a part would pass kBigFractionMaxBits
  // ("1e100000000000"), before anything is allocated for it.
  [[nodiscard]] static std::optional<BigFraction> parse(std::string_view text);

  // The integer below, above, toward zero and nearest with ties to even;
  // the kinds come back unchanged.
  [[nodiscard]] friend constexpr BigFraction floor(const BigFraction& f) {
    return f.rounded(Rounding::kDown);
  }
  [[nodiscard]] friend constexpr BigFraction ceil(const BigFraction& f) {
    return f.rounded(Rounding::kUp);
  }
  [[nodiscard]] friend constexpr BigFraction trunc(const BigFraction& f) {
    return f.rounded(Rounding::kTowardZero);
  }
  [[nodiscard]] friend constexpr BigFraction round(const BigFraction& f) {
    return f.rounded(Rounding::kNearestEven);
  }
  // The multiple of 10^-digits nearest f, ties to even, as Python's
  // round(x, n); the kinds come back unchanged.
  [[nodiscard]] friend constexpr BigFraction round(const BigFraction& f,
                                                   int digits) {
    return f.roundedDigits(digits);
  }
  template <detail::RefusedAs<int> Digits>
  friend BigFraction round(const BigFraction&, Digits) = delete;

  // f to the power k, exact; pow(f, 0) is 1 for every f. Zero to a negative
  // power is +infinity; an infinity to a positive power is the infinity of
  // the value's sign, and to a negative power zero. Throws std::length_error
  // at once when the result's parts would pass kBigFractionMaxBits
  // (pow(5/2, INT_MAX)).
  [[nodiscard]] friend constexpr BigFraction pow(const BigFraction& f, int k) {
    return f.power(k);
  }
  template <detail::RefusedAs<int> Exponent>
  friend BigFraction pow(const BigFraction&, Exponent) = delete;

  // The remainders of truncated division (a % b, with the dividend's sign,
  // as std::fmod) and of floored division (mod, with the divisor's sign, as
  // Python's %). A zero divisor gives 0/0; with an infinity or 0/0, %
  // follows std::fmod (x % infinity is x) and mod gives 0/0.
  [[nodiscard]] friend constexpr BigFraction operator%(const BigFraction& a,
                                                       const BigFraction& b) {
    return a.remainder(b, detail::Division::kTruncated);
  }
  constexpr BigFraction& operator%=(const BigFraction& other) {
    return *this = *this % other;
  }
  [[nodiscard]] friend constexpr BigFraction mod(const BigFraction& a,
                                                 const BigFraction& b) {
    return a.remainder(b, detail::Division::kFloored);
  }

  // Returns floor(a / b), Python's a // b, as a whole value, and divmod the
  // pair {floorDiv(a, b), mod(a, b)}, so that a == b * quotient + remainder;
  // both exact, never 0/0 for finite operands and a non-zero divisor. A zero
  // divisor, or an operand n/0 or 0/0, gives 0/0 for both, as the fixed
  // widths give.
  [[nodiscard]] friend constexpr BigFraction floorDiv(const BigFraction& a,
                                                      const BigFraction& b) {
    return a.flooredQuotient(b);
  }
  [[nodiscard]] friend constexpr DivMod<BigFraction> divmod(
      const BigFraction& a, const BigFraction& b) {
    return {a.flooredQuotient(b), a.remainder(b, detail::Division::kFloored)};
  }

  // Return the greatest common divisor and the least common multiple of the
  // fixed widths: of the lowest terms p/q and r/s, gcd(p, r) / lcm(q, s) and
  // lcm(p, r) / gcd(q, s), not negative and exact; gcd(0, b) is |b| and
  // lcm(0, b) 0. An operand n/0 or 0/0 gives 0/0. Not constexpr: the parts'
  // gcd is GMP's.
  [[nodiscard]] friend BigFraction gcd(const BigFraction& a,
                                       const BigFraction& b) {
    return commonMeasure(a, b, Measure::kGcd);
  }
  [[nodiscard]] friend BigFraction lcm(const BigFraction& a,
                                       const BigFraction& b) {
    return commonMeasure(a, b, Measure::kLcm);
  }

  // The parts of the value in lowest terms, the denominator positive; the
  // kinds give 1/0, -1/0 and 0/0.
  [[nodiscard]] friend constexpr BigInteger numerator(const BigFraction& f) {
    return f.part(Part::kNumerator);
  }
  [[nodiscard]] friend constexpr BigInteger denominator(const BigFraction& f) {
    return f.part(Part::kDenominator);
  }

  [[nodiscard]] friend constexpr BigFraction operator+(const BigFraction& a,
                                                       const BigFraction& b) {
    return a.add(b);
  }
  [[nodiscard]] friend constexpr BigFraction operator-(const BigFraction& a,
                                                       const BigFraction& b) {
    return a.subtract(b);
  }
  [[nodiscard]] friend constexpr BigFraction operator*(const BigFraction& a,
                                                       const BigFraction& b) {
    return a.multiply(b);
  }
  [[nodiscard]] friend constexpr BigFraction operator/(const BigFraction& a,
                                                       const BigFraction& b) {
    return a.divide(b);
  }
  // A value held in limbs takes the result in its own block where that
  // has room, as mpq_add(r, r, b) does.
  constexpr BigFraction& operator+=(const BigFraction& other) {
    return assignSum(other, Sum::kAdd);
  }
  constexpr BigFraction& operator-=(const BigFraction& other) {
    return assignSum(other, Sum::kSubtract);
  }
  constexpr BigFraction& operator*=(const BigFraction& other) {
    return assignProduct(other, Product::kMultiply);
  }
  constexpr BigFraction& operator/=(const BigFraction& other) {
    return assignProduct(other, Product::kDivide);
  }
  [[nodiscard]] constexpr BigFraction operator-() const;
  [[nodiscard]] constexpr BigFraction operator+() const { return *this; }
  [[nodiscard]] friend constexpr BigFraction abs(const BigFraction& f) {
    return f.sign() < 0 ? -f : f;
  }

  [[nodiscard]] friend constexpr bool operator==(const BigFraction& a,
                                                 const BigFraction& b) {
    return a.compare(b) == 0;
  }
  [[nodiscard]] friend constexpr std::weak_ordering operator<=>(
      const BigFraction& a, const BigFraction& b) {
    return a.compare(b) <=> 0;
  }
  template <detail::Integer I>
  [[nodiscard]] friend constexpr bool operator==(const BigFraction& a, I b) {
    return a.compare(b) == 0;
  }
  template <detail::Integer I>
  [[nodiscard]] friend constexpr std::weak_ordering operator<=>(
      const BigFraction& a, I b) {
    return a.compare(b) <=> 0;
  }

 private:
  friend struct std::hash<BigFraction>;
  friend class detail::BigAccess;
  enum class Part { kNumerator, kDenominator };
  enum class Sum { kAdd, kSubtract };
  enum class Product { kMultiply, kDivide };
  enum class Measure { kGcd, kLcm };

  // Inline: num_ and den_ are the parts, den_ at least 1, or 0 for the
  // kinds with num_ 1, -1 or 0. In limbs: den_ is negative and num_ holds
  // the address of the block, whose first three limbs are the numerator's
  // size with the value's sign (as mpz_t's), the denominator's size and the
  // number of limbs the block has room for, followed by the numerator's
  // limbs and the denominator's.
  std::int64_t num_ = 0;
  std::int64_t den_ = 1;

  struct InlineTag {};
  constexpr BigFraction(InlineTag /*tag*/, std::int64_t num,
                        std::int64_t den) noexcept
      : num_(num), den_(den) {}
  static constexpr BigFraction kind(int sign) noexcept {
    return {InlineTag{}, sign, 0};
  }

  [[nodiscard]] constexpr bool isInline() const noexcept { return den_ >= 0; }
  [[nodiscard]] constexpr bool isInlineFinite() const noexcept {
    return den_ > 0;
  }
  [[nodiscard]] constexpr Fraction64 asFraction64() const noexcept {
    return {num_, den_};
  }
  [[nodiscard]] const mp_limb_t* block() const noexcept;

  // The value of a magnitude and sign in lowest terms: inline where it fits,
  // in limbs beyond. fromWide() takes parts already in lowest terms.
  static constexpr BigFraction fromWide(bool negative, detail::Uint128 num,
                                        detail::Uint128 den);
  static constexpr BigFraction fromParts(bool negative, detail::Uint128 num,
                                         detail::Uint128 den);
  static constexpr BigFraction sumOfInline(std::int64_t a, std::uint64_t b,
                                           std::int64_t c, std::uint64_t d,
                                           Sum sum);
  static constexpr BigFraction productOfInline(bool negative, std::uint64_t p,
                                               std::uint64_t q, std::uint64_t r,
                                               std::uint64_t s);
  [[nodiscard]] static constexpr BigFraction nonFiniteSum(const BigFraction& a,
                                                          const BigFraction& b,
                                                          int bSign) noexcept;
  [[nodiscard]] constexpr BigFraction rounded(Rounding rounding) const;
  [[nodiscard]] constexpr BigFraction roundedDigits(int digits) const;
  [[nodiscard]] constexpr BigFraction power(int k) const;
  [[nodiscard]] constexpr BigFraction remainder(
      const BigFraction& b, detail::Division division) const;
  [[nodiscard]] constexpr BigFraction flooredQuotient(
      const BigFraction& b) const;
  [[nodiscard]] constexpr BigInteger part(Part which) const;
  constexpr BigFraction& assignSum(const BigFraction& other, Sum sum);
  constexpr BigFraction& assignProduct(const BigFraction& other,
                                       Product product);
  // compare() where an operand is a kind or in limbs: a function of its own,
  // so that compare() stays small enough to be inlined at every call.
  [[nodiscard]] constexpr int compareBeyondInline(
      const BigFraction& other) const;

  // What is done in limbs, through GMP: src/big.cpp.
  void release() noexcept;
  void copyFrom(const BigFraction& other);
  // Copies `other`, held in limbs as this is, into this value's block where
  // that has room.
  void assignHeld(const BigFraction& other);
  static BigFraction promote(bool negative, detail::Uint128 num,
                             detail::Uint128 den);
  // The sum or product of finite a and b, not both inline (and for the
  // product, neither zero): as a new value, or set in `r`, which may be a or
  // b, in r's block where that has room.
  static BigFraction heapSum(const BigFraction& a, const BigFraction& b,
                             Sum sum);
  static BigFraction heapProduct(const BigFraction& a, const BigFraction& b,
                                 Product product);
  static void heapSumInto(BigFraction& r, const BigFraction& a,
                          const BigFraction& b, Sum sum);
  static void heapProductInto(BigFraction& r, const BigFraction& a,
                              const BigFraction& b, Product product);
  static BigFraction heapParts(const BigInteger& num, const BigInteger& den);
  static constexpr BigFraction partsOf(const BigInteger& num,
                                       const BigInteger& den);
  static BigFraction heapPowerOfTwo(bool negative, std::uint64_t mantissa,
                                    int exponent);
  [[nodiscard]] int heapCompare(const BigFraction& other) const;
  [[nodiscard]] int heapSign() const noexcept;
  [[nodiscard]] bool heapIsWhole() const noexcept;
  [[nodiscard]] BigFraction heapNegated() const;
  [[nodiscard]] BigFraction heapRounded(Rounding rounding) const;
  [[nodiscard]] BigFraction heapPower(unsigned exponent) const;
  [[nodiscard]] double heapToDouble(Rounding rounding) const;
  [[nodiscard]] float heapToFloat(Rounding rounding) const;
  static BigFraction commonMeasure(const BigFraction& a, const BigFraction& b,
                                   Measure measure);
  [[nodiscard]] BigInteger heapPart(Part which) const;
  [[nodiscard]] BasicFraction<std::int64_t> heapNarrowed() const;
  [[nodiscard]] std::size_t heapHash() const noexcept;
};

// The parts of a fixed-width fraction are its fields, which generic code
// reaches through numerator() and denominator() of fraction.hpp; those of a
// BigFraction are BigIntegers.

// Writes the terms of the finite continued fraction of f to `out`, and
// returns the iterator past the last, as continuedFraction() of the fixed
// widths: a0 = floor(f), every other term positive and the last above 1
// unless it is the only one. A term is a whole BigFraction, as the fixed
// widths' terms are whole fractions of their type, so that
// fromContinuedFraction() of fraction.hpp takes the terms back to f. n/0
// and 0/0 write nothing.
template <std::output_iterator<BigFraction> Out>
constexpr Out continuedFraction(const BigFraction& f, Out out);

// Writes the convergents of f, [a0], [a0; a1], ..., [a0; ...; an] = f, to
// `out` in that order, each in lowest terms, and returns the iterator past
// the last. n/0 and 0/0 write nothing.
template <std::output_iterator<BigFraction> Out>
constexpr Out convergents(const BigFraction& f, Out out);

// Return the simplest fraction in the closed interval between a and b, and
// in [x - tolerance, x + tolerance], by the fixed widths' rules for their
// ends, the infinities and 0/0; exact, so that a finite interval always has
// its answer.
[[nodiscard]] constexpr BigFraction simplestBetween(const BigFraction& a,
                                                    const BigFraction& b);
[[nodiscard]] constexpr BigFraction simplestWithin(
    const BigFraction& x, const BigFraction& tolerance);

// Returns the exact sum of the fractions (of any of the three types, or
// integers) in `range`, and the exact sum of the products of the pairs of
// `a` and `b` taken in step, as many pairs as the shorter has: exact where
// the fixed widths' products or partial sums would leave their range, so
// that Fraction(dot(a, b)) narrows once, at the end.
template <std::ranges::input_range R>
requires std::convertible_to<std::ranges::range_reference_t<R>, BigFraction>
[[nodiscard]] BigFraction sum(R&& range);
template <std::ranges::input_range A, std::ranges::input_range B>
requires std::convertible_to<std::ranges::range_reference_t<A>, BigFraction> &&
    std::convertible_to<std::ranges::range_reference_t<B>, BigFraction>
[[nodiscard]] BigFraction dot(A&& a, B&& b);

// The text of BigFraction and BigInteger, as the fixed widths write and read
// theirs (fraction.hpp), through the same grammar, decimal layout and
// formatter; formats are in <fraction/big_format.hpp>. A BigFraction is
// written as stored, always canonical: "-3 / 4", "1 / 0", "0 / 0"; a
// BigInteger as an integer. Text of any length is read and written in GMP's
// sub-quadratic conversions. These allocate, so unlike the fixed widths'
// they may throw std::bad_alloc, and reading throws std::length_error where
// a part would pass kBigFractionMaxBits.

// Writes the text form, with showpos and the field width as the fixed
// widths' << honours them.
std::ostream& operator<<(std::ostream& out, const BigFraction& f);
std::ostream& operator<<(std::ostream& out, const BigInteger& n);

// Reads as the fixed widths' >> reads; on bad input sets failbit and leaves
// `f` unchanged. Never out of range.
std::istream& operator>>(std::istream& in, BigFraction& f);
// Reads an integer, [sign] digits, as the integer readers do.
std::istream& operator>>(std::istream& in, BigInteger& n);

// Writes the text form (in `base`, 2 to 36, as the fixed widths' to_chars
// does), or the exact decimal in `format` and `precision`, as the fixed
// widths' to_chars writes them; too little room gives value_too_large with
// ptr == last and writes nothing.
std::to_chars_result to_chars(char* first, char* last, const BigFraction& f);
std::to_chars_result to_chars(char* first, char* last, const BigFraction& f,
                              int base);
std::to_chars_result to_chars(char* first, char* last, const BigFraction& f,
                              std::chars_format format, int precision);
std::to_chars_result to_chars(char* first, char* last, const BigInteger& n,
                              int base = 10);

// Reads the longest form from `first`, as the fixed widths' from_chars does;
// invalid_argument with ptr == first when none starts there. Never
// result_out_of_range: every form has its value.
std::from_chars_result from_chars(const char* first, const char* last,
                                  BigFraction& f);
std::from_chars_result from_chars(const char* first, const char* last,
                                  BigFraction& f, int base);
// Reads the longest integer, [sign] digits in `base`, as std::from_chars
// reads one, but with a '+' allowed as the fractions' forms allow it.
std::from_chars_result from_chars(const char* first, const char* last,
                                  BigInteger& n, int base = 10);

// Returns the text form that << writes.
std::string to_string(const BigFraction& f);
std::string to_string(const BigInteger& n);

// A BigFraction written as a constant: with `using namespace
// fraction::literals;`, "22/7"_frbig is BigFraction(22, 7). It reads what
// "22/7"_fr64 reads, to its value in lowest terms, and is consteval, so that
// a literal that does not compile as _fr64, or whose value would need limbs
// ("9223372036854775808"_frbig), does not compile.
namespace literals {
consteval BigFraction operator""_frbig(const char* text, std::size_t size);
}  // namespace literals

namespace detail {
// Writes the decimal in the given style, as the formatters ask for it.
std::to_chars_result toDecimal(char* first, char* last, const BigFraction& f,
                               DecimalStyle style);
}  // namespace detail

}  // namespace fraction

// Hashes by value: equal values of BigFraction, Fraction and Fraction64 hash
// alike, and a BigInteger like the BigFraction of its value.
template <>
struct std::hash<fraction::BigFraction> {
  [[nodiscard]] std::size_t operator()(
      const fraction::BigFraction& f) const noexcept;
};
template <>
struct std::hash<fraction::BigInteger> {
  [[nodiscard]] std::size_t operator()(
      const fraction::BigInteger& n) const noexcept;
};

// Mixed arithmetic of a fixed width and BigFraction gives BigFraction.
template <fraction::detail::Part Int>
struct std::common_type<fraction::BigFraction, fraction::BasicFraction<Int>> {
  using type = fraction::BigFraction;
};
template <fraction::detail::Part Int>
struct std::common_type<fraction::BasicFraction<Int>, fraction::BigFraction> {
  using type = fraction::BigFraction;
};

// The fixed widths' limits, but for what bounds give: is_bounded is false,
// digits and digits10 are 0, and min(), max(), lowest() and epsilon(),
// which only a bounded type has, give 0/1, as <limits> gives for a type it
// knows nothing of; infinity() is 1/0 and quiet_NaN() 0/0.
template <>
class std::numeric_limits<fraction::BigFraction>
    : public std::numeric_limits<fraction::Fraction64> {
  using BigFraction = fraction::BigFraction;

 public:
  static constexpr bool is_bounded = false;
  static constexpr int digits = 0;
  static constexpr int digits10 = 0;

  [[nodiscard]] static constexpr BigFraction min() noexcept { return {}; }
  [[nodiscard]] static constexpr BigFraction lowest() noexcept { return {}; }
  [[nodiscard]] static constexpr BigFraction max() noexcept { return {}; }
  [[nodiscard]] static constexpr BigFraction epsilon() noexcept { return {}; }
  [[nodiscard]] static constexpr BigFraction round_error() noexcept {
    return {};
  }
  [[nodiscard]] static constexpr BigFraction infinity() noexcept {
    return {1, 0};
  }
  [[nodiscard]] static constexpr BigFraction quiet_NaN() noexcept {
    return {0, 0};
  }
  [[nodiscard]] static constexpr BigFraction signaling_NaN() noexcept {
    return {};
  }
  [[nodiscard]] static constexpr BigFraction denorm_min() noexcept {
    return {};
  }
};

#include "fraction/detail/big.hpp"

#endif  // FRACTION_BIG_HPP_
