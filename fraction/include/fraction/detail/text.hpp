// The text layer that fractions of every type share: the one grammar of
// parse(), >> and from_chars, read one character at a time by a reader that
// leaves the digits to an accumulation each type supplies, then the fixed
// widths' accumulation, with parse(), from_chars() and the literals built on
// them. Everything here can run at compile time; the streams stay in the
// library's sources.

#ifndef FRACTION_DETAIL_TEXT_HPP_
#define FRACTION_DETAIL_TEXT_HPP_

#include <algorithm>
#include <array>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "fraction/fraction.hpp"

namespace fraction::detail {

// What the text form puts between the parts, "9 / 20".
inline constexpr std::string_view kSeparator = " / ";

// Where the counts of digits and the exponent stop, so that no length of text
// overflows them. Any text much shorter than this is still read exactly: once
// the exponent reaches it, no count of digits can bring a non-zero value back
// into range. Three such counts add without overflow.
inline constexpr std::int64_t kCountCap = 1'000'000'000'000'000'000;

// The bases of the text form, as <charconv> takes them for integers.
inline constexpr int kMinBase = 2;
inline constexpr int kMaxBase = 36;

// The value of `c` as a digit of a base up to 36: '0' to '9', then 'a' to
// 'z' or 'A' to 'Z' for 10 to 35; kMaxBase for any other character, a digit
// of no base.
constexpr int digitOf(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return kMaxBase;
}

// Copies `text` to [first, last) if it fits, as the to_chars functions
// answer: value_too_large with ptr == last, and nothing written, if not.
constexpr std::to_chars_result copyOut(std::string_view text, char* first,
                                       char* last) noexcept {
  if (static_cast<std::size_t>(last - first) < text.size()) {
    return {last, std::errc::value_too_large};
  }
  return {first + text.copy(first, text.size()), std::errc{}};
}

// What a type keeps of the digits of a form, and the value they make, where
// Value is a std::optional of the type, empty when no value of the type is
// what the text spells:
//
//   addDigit(d)             a digit of an integer, a numerator or a decimal,
//                           before or after its point
//   addDenominatorDigit(d)  a digit of the text form's denominator
//   decimal(power, neg)     the value (-1 if neg) * (the digits added) *
//                           10^power; |power| is at most twice kCountCap
//   ratio(neg, bottomNeg)   the text form's value: the digits added, with the
//                           sign of neg, over the denominator's digits, with
//                           the sign of bottomNeg
template <typename A>
concept DigitAccumulation = std::default_initializable<A> &&
    requires(A a, const A& c, int digit, std::int64_t power, bool negative) {
  typename A::Value;
  a.addDigit(digit);
  a.addDenominatorDigit(digit);
  { c.decimal(power, negative) } -> std::same_as<typename A::Value>;
  { c.ratio(negative, negative) } -> std::same_as<typename A::Value>;
};

// The one grammar of parse() and >>, read one character at a time, so that a
// string and a stream buffer are read alike and a stream is read no further
// than the character that ends a form. The forms:
//
//   integer    [sign] digits
//   text form  [sign] digits spaces "/" spaces [sign] digits
//   decimal    [sign] (digits ["." [digits]] | "." digits) [exponent]
//   exponent   ("e" | "E") [sign] digits
//
// where spaces are zero or more ' ', a sign is '+' or '-', and digits are the
// characters '0' to '9' in every locale. The reader keeps the signs, the
// point's place and the exponent; Accumulation keeps the digits.
//
// In another base, for an Accumulation constructed from it, the forms are the
// integer and the text form alone, whose digits are those of the base, '0'
// to '9' and then letters of either case, as std::from_chars reads them: a
// point or an exponent would be read in base ten, and 'e' is a digit from
// base 15 on.
template <DigitAccumulation Accumulation>
class TextReader {
 public:
  using Value = typename Accumulation::Value;

  constexpr TextReader() = default;

  // Reads in `base`, from kMinBase to kMaxBase.
  constexpr explicit TextReader(
      int base) noexcept requires std::constructible_from<Accumulation, int>
      : digits_(base), base_(base) {}

  // Takes `c` if it continues a form; otherwise leaves the reader as it was
  // and returns false.
  constexpr bool take(char c) noexcept {
    const std::optional<State> entered = next(state_, c, base_);
    if (!entered) return false;
    state_ = *entered;
    record(c);
    return true;
  }

  // The value that the characters taken spell, if they are a whole form and
  // the type holds it.
  [[nodiscard]] constexpr Value value() const noexcept {
    if (!complete()) return Value();
    if (state_ != State::kDenominator) return decimal();
    return digits_.ratio(negative_, bottomNegative_);
  }

  // Whether the characters taken are a whole form, whose value the type may
  // still not hold.
  [[nodiscard]] constexpr bool complete() const noexcept {
    switch (state_) {
      case State::kWhole:
      case State::kPoint:
      case State::kFraction:
      case State::kExponent:
      case State::kDenominator:
        return true;
      default:
        return false;
    }
  }

  // As value(), but spaces after an integer end it: a stream takes them only
  // to see whether a slash follows.
  [[nodiscard]] constexpr Value valueBeforeSpaces() const noexcept {
    return state_ == State::kSpaces ? decimal() : value();
  }

 private:
  enum class State {
    kStart,
    kSign,
    kWhole,   // digits with no point yet: an integer so far
    kSpaces,  // an integer and spaces: only a slash may follow
    kSlash,   // and any spaces after it
    kDenominatorSign,
    kDenominator,
    kLonePoint,  // a point with no digit before it
    kPoint,      // digits and a point: "5." is a whole decimal
    kFraction,   // digits after the point
    kExponentMark,
    kExponentSign,
    kExponent,
  };

  // The grammar alone: the state that `c` leads to from `state` in `base`,
  // if any. Without a point, no state of a decimal is reached.
  static constexpr std::optional<State> next(State state, char c,
                                             int base) noexcept {
    const bool digit = digitOf(c) < base;
    const bool sign = c == '+' || c == '-';
    const bool decimal = base == 10;
    const bool mark = decimal && (c == 'e' || c == 'E');
    const bool point = decimal && c == '.';
    switch (state) {
      case State::kStart:
        if (sign) return State::kSign;
        [[fallthrough]];
      case State::kSign:
        if (digit) return State::kWhole;
        if (point) return State::kLonePoint;
        return std::nullopt;
      case State::kWhole:
        if (digit) return State::kWhole;
        if (point) return State::kPoint;
        if (mark) return State::kExponentMark;
        [[fallthrough]];
      case State::kSpaces:
        if (c == ' ') return State::kSpaces;
        if (c == '/') return State::kSlash;
        return std::nullopt;
      case State::kSlash:
        if (c == ' ') return State::kSlash;
        if (sign) return State::kDenominatorSign;
        [[fallthrough]];
      case State::kDenominatorSign:
      case State::kDenominator:
        if (digit) return State::kDenominator;
        return std::nullopt;
      case State::kLonePoint:
        if (digit) return State::kFraction;
        return std::nullopt;
      case State::kPoint:
      case State::kFraction:
        if (digit) return State::kFraction;
        if (mark) return State::kExponentMark;
        return std::nullopt;
      case State::kExponentMark:
        if (sign) return State::kExponentSign;
        [[fallthrough]];
      case State::kExponentSign:
      case State::kExponent:
        if (digit) return State::kExponent;
        return std::nullopt;
    }
    return std::nullopt;
  }

  // What `c`, which has just led to state_, adds to the value. Each state is
  // entered by one kind of character only, so the state says what `c` is.
  constexpr void record(char c) noexcept {
    const int digit = digitOf(c);
    switch (state_) {
      case State::kSign:
        negative_ = c == '-';
        break;
      case State::kDenominatorSign:
        bottomNegative_ = c == '-';
        break;
      case State::kExponentSign:
        exponentNegative_ = c == '-';
        break;
      case State::kFraction:
        // Each digit after the point divides by ten.
        if (scale_ > -kCountCap) --scale_;
        [[fallthrough]];
      case State::kWhole:
        digits_.addDigit(digit);
        break;
      case State::kDenominator:
        digits_.addDenominatorDigit(digit);
        break;
      case State::kExponent:
        exponent_ =
            exponent_ < kCountCap / 10 ? exponent_ * 10 + digit : kCountCap;
        break;
      default:
        break;
    }
  }

  [[nodiscard]] constexpr Value decimal() const noexcept {
    return digits_.decimal(
        scale_ + (exponentNegative_ ? -exponent_ : exponent_), negative_);
  }

  State state_ = State::kStart;
  bool negative_ = false;
  Accumulation digits_;
  std::int64_t scale_ = 0;  // minus the count of digits after the point
  bool exponentNegative_ = false;
  std::int64_t exponent_ = 0;  // its magnitude, up to kCountCap
  bool bottomNegative_ = false;
  int base_ = 10;
};

// The white space that Python's Fraction(str) allows around the text.
inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

// What parse() reads: the whole text as one form, white space around it
// allowed.
template <typename Reader>
constexpr typename Reader::Value readWhole(std::string_view text) noexcept {
  const std::size_t begin = text.find_first_not_of(kWhiteSpace);
  if (begin == std::string_view::npos) return {};
  text = text.substr(begin, text.find_last_not_of(kWhiteSpace) + 1 - begin);
  Reader reader;
  for (const char c : text) {
    if (!reader.take(c)) return {};
  }
  return reader.value();
}

// What from_chars() reads: the longest whole form from `first`, into `f`
// only when the type holds its value, read by copies of `fresh`, a reader
// that has taken nothing.
template <typename Reader, typename F>
constexpr std::from_chars_result readLongest(
    const char* first, const char* last, F& f,
    const Reader& fresh = Reader()) noexcept {
  Reader reader = fresh;
  const char* end = first;  // after the longest whole form so far
  const char* next = first;
  for (; next != last && reader.take(*next); ++next) {
    if (reader.complete()) end = next + 1;
  }
  if (end == first) return {first, std::errc::invalid_argument};
  typename Reader::Value read = reader.value();
  if (end != next) {
    // The reader went on past the form's end into one it could not finish,
    // as in "1e" or "3 / x": read the form alone again.
    Reader form = fresh;
    for (const char* c = first; c != end; ++c) form.take(*c);
    read = form.value();
  }
  if (!read) return {end, std::errc::result_out_of_range};
  f = *read;
  return {end, std::errc{}};
}

// ---------------------------------------------------------------------------
// The fixed widths' accumulation
// ---------------------------------------------------------------------------

// The most significant digits a decimal whose value has parts of type Int
// can have, counted from its first non-zero digit to its last: B, the bits of
// MAX (31 or 63). Such a value is n / (2^x * 5^y) in lowest terms with
// |n| <= 2^B and a denominator within 2^B (held as MIN in the flipped pair),
// so x <= B and 5^y < 2^B, and n is odd when x = B. Its significand with no
// trailing zero is n * 5^(x-y) < 10^B when x >= y, and n * 2^(y-x) <=
// 2^B * 5^y < 4^B otherwise: below 10^B either way.
template <Part Int>
inline constexpr int kMaxDigits = std::numeric_limits<Int>::digits;

// The digits of a decimal's significand, from its first non-zero digit to its
// last, in limbs of 16 digits, the lowest first: two for 32-bit parts, four
// for 64-bit ones.
template <Part Int>
class Significand {
 public:
  [[nodiscard]] constexpr bool isZero() const noexcept {
    return std::ranges::all_of(limbs_,
                               [](std::uint64_t limb) { return limb == 0; });
  }

  // Appends one digit; the caller keeps the count within kMaxDigits<Int>, so
  // the top limb stays below 10^16 and nothing is carried out of it.
  constexpr void push(std::uint64_t digit) noexcept {
    std::uint64_t carry = digit;
    for (std::size_t i = 0; i + 1 < kLimbs; ++i) {
      const std::uint64_t limb = limbs_[i] * 10 + carry;
      carry = limb / kLimb;
      limbs_[i] = limb % kLimb;
    }
    limbs_.back() = limbs_.back() * 10 + carry;
  }

  // Divides by `divisor` (2 or 5) when it divides exactly; returns whether it
  // did.
  constexpr bool divideExactly(std::uint64_t divisor) noexcept {
    std::array<std::uint64_t, kLimbs> quotient{};
    std::uint64_t rest = 0;
    for (std::size_t i = kLimbs; i-- > 0;) {
      // Below divisor * 10^16, so it fits 64 bits.
      const std::uint64_t part = rest * kLimb + limbs_[i];
      quotient[i] = part / divisor;
      rest = part % divisor;
    }
    if (rest != 0) return false;
    limbs_ = quotient;
    return true;
  }

  // The value, when it is below 10^19, which every magnitude of a part is.
  [[nodiscard]] constexpr std::optional<std::uint64_t> small() const noexcept {
    for (std::size_t i = 2; i < kLimbs; ++i) {
      if (limbs_[i] != 0) return std::nullopt;
    }
    if (limbs_[1] >= 1000) return std::nullopt;
    return limbs_[1] * kLimb + limbs_[0];
  }

 private:
  static constexpr std::uint64_t kLimb = 10'000'000'000'000'000;
  static constexpr std::size_t kLimbs = (kMaxDigits<Int> + 15) / 16;

  std::array<std::uint64_t, kLimbs> limbs_{};
};

// The magnitude past which a part can never fit Int, 2^B + 1, where the
// digits of a denominator stop counting.
template <Part Int>
inline constexpr std::uint64_t kPartCap =
    std::uint64_t{std::numeric_limits<Int>::max()} + 2;

// `base` times m plus `digit`, or kPartCap<Int> once that would pass it: the
// magnitude of a part read digit by digit, which cannot overflow.
template <Part Int>
constexpr std::uint64_t appendCapped(std::uint64_t m, std::uint64_t digit,
                                     std::uint64_t base = 10) noexcept {
  constexpr std::uint64_t kCap = kPartCap<Int>;
  return m <= (kCap - 1 - digit) / base ? m * base + digit : kCap;
}

// The value of magnitudes top / bottom in lowest terms and of this sign, with
// the sign on the numerator, or else as the pair with both signs flipped,
// if either fits Int: the rule of arithmetic, so that "2147483648" reads as
// fromInteger() gives it.
template <Part Int>
constexpr std::optional<BasicFraction<Int>> flippedIfNeeded(
    std::uint64_t top, std::uint64_t bottom, bool negative) noexcept {
  if (fitsPart<Int>(top, negative) && fitsPart<Int>(bottom, false)) {
    return BasicFraction<Int>(withSign<Int>(top, negative),
                              withSign<Int>(bottom, false));
  }
  if (fitsPart<Int>(top, !negative) && fitsPart<Int>(bottom, true)) {
    return BasicFraction<Int>(withSign<Int>(top, !negative),
                              withSign<Int>(bottom, true));
  }
  return std::nullopt;
}

// The exact value sign * significand * 10^power in lowest terms with a
// positive denominator, or flipped, if one of the two fits Int.
template <Part Int>
constexpr std::optional<BasicFraction<Int>> decimalValue(
    Significand<Int> significand, bool tooLong, std::int64_t power,
    bool negative) noexcept {
  using Result = BasicFraction<Int>;
  if (significand.isZero()) return Result(0, 1);  // -0.0 too
  if (tooLong) return std::nullopt;
  if (power >= 0) {
    // The significand is at least 1, so a few steps take it to kPartCap and
    // end the loop, however large the power.
    std::uint64_t top = significand.small().value_or(kPartCap<Int>);
    for (std::int64_t i = 0; i < power && top < kPartCap<Int>; ++i) {
      top = appendCapped<Int>(top, 0);
    }
    return flippedIfNeeded<Int>(top, 1, negative);
  }
  // 10^j, once the factors of 2 or 5 it shares with the significand are gone
  // (a significand with no trailing zero has only one of the two), is still
  // at least 2^j, so j above B never fits, and j = B only as MIN.
  const std::int64_t j = -power;
  if (j > std::numeric_limits<Int>::digits) return std::nullopt;
  std::int64_t twos = j;
  std::int64_t fives = j;
  while (twos > 0 && significand.divideExactly(2)) --twos;
  while (fives > 0 && significand.divideExactly(5)) --fives;
  std::uint64_t bottom = std::uint64_t{1} << static_cast<unsigned>(twos);
  for (; fives > 0 && bottom < kPartCap<Int>; --fives) {
    bottom = bottom <= kPartCap<Int> / 5 ? bottom * 5 : kPartCap<Int>;
  }
  const std::optional<std::uint64_t> top = significand.small();
  if (!top) return std::nullopt;
  return flippedIfNeeded<Int>(*top, bottom, negative);
}

// The digits of a form, kept for parts of type Int: the significand's within
// kMaxDigits<Int>, and the denominator's magnitude up to kPartCap<Int>; in
// another base, where a form has no point, the numerator's magnitude as the
// denominator's.
template <Part Int>
class PartAccumulation {
 public:
  using Value = std::optional<BasicFraction<Int>>;

  constexpr PartAccumulation() = default;
  constexpr explicit PartAccumulation(int base) noexcept
      : base_(static_cast<std::uint64_t>(base)) {}

  // Zeros after the last non-zero digit are only counted until another
  // non-zero digit comes, so that "100000000000000000000e-20" needs a
  // significand of one digit.
  constexpr void addDigit(int digit) noexcept {
    if (base_ != 10) {
      top_ = appendCapped<Int>(top_, static_cast<std::uint64_t>(digit), base_);
      return;
    }
    if (digit == 0) {
      if (!significand_.isZero() && zeros_ < kCountCap) ++zeros_;
      return;
    }
    if (tooLong_ || zeros_ >= kMaxDigits<Int> - digits_) {
      tooLong_ = true;
    } else {
      digits_ += static_cast<int>(zeros_) + 1;
      for (; zeros_ > 0; --zeros_) significand_.push(0);
      significand_.push(static_cast<std::uint64_t>(digit));
    }
    zeros_ = 0;
  }

  constexpr void addDenominatorDigit(int digit) noexcept {
    bottom_ =
        appendCapped<Int>(bottom_, static_cast<std::uint64_t>(digit), base_);
  }

  [[nodiscard]] constexpr Value decimal(std::int64_t power,
                                        bool negative) const noexcept {
    // Another base has integers alone, so power is 0 there.
    if (base_ != 10) return flippedIfNeeded<Int>(top_, 1, negative);
    return decimalValue(significand_, tooLong_, power + zeros_, negative);
  }

  [[nodiscard]] constexpr Value ratio(bool negative,
                                      bool bottomNegative) const noexcept {
    // The numerator is an integer here, so decimal() gives it over 1 when it
    // fits as written, and over -1 when only flipped.
    const Value top = decimal(0, negative);
    if (!top || top->denominator != 1 ||
        !fitsPart<Int>(bottom_, bottomNegative)) {
      return std::nullopt;
    }
    return BasicFraction<Int>(top->numerator,
                              withSign<Int>(bottom_, bottomNegative));
  }

 private:
  Significand<Int> significand_;
  int digits_ = 0;            // in significand_
  bool tooLong_ = false;      // more than kMaxDigits<Int> digits
  std::int64_t zeros_ = 0;    // trailing zeros not yet in significand_
  std::uint64_t bottom_ = 0;  // the denominator's magnitude, up to kPartCap
  std::uint64_t top_ = 0;     // in another base, the numerator's as bottom_
  std::uint64_t base_ = 10;
};

// The reader of the text of fractions with parts of type Int.
template <Part Int>
using PartReader = TextReader<PartAccumulation<Int>>;

// parse() and from_chars() at run time, in the library's sources, where a
// reader of their own reads faster (text.cpp says why).
template <Part Int>
std::optional<BasicFraction<Int>> parseAtRunTime(
    std::string_view text) noexcept;
template <Part Int>
std::from_chars_result fromCharsAtRunTime(const char* first, const char* last,
                                          BasicFraction<Int>& f) noexcept;
template <Part Int>
std::from_chars_result fromCharsAtRunTime(const char* first, const char* last,
                                          BasicFraction<Int>& f,
                                          int base) noexcept;

// Not constexpr, so that a literal that reaches it does not compile: the
// compiler names this function in its message.
void literalIsNotAFractionOfItsType() noexcept;

template <typename F>
consteval F literalValue(std::string_view text) {
  const std::optional<F> f = F::parse(text);
  if (!f) literalIsNotAFractionOfItsType();
  return *f;
}

}  // namespace fraction::detail

namespace fraction {

template <detail::Part Int>
constexpr std::optional<BasicFraction<Int>> BasicFraction<Int>::parse(
    std::string_view text) noexcept {
  if (std::is_constant_evaluated()) {
    return detail::readWhole<detail::PartReader<Int>>(text);
  }
  return detail::parseAtRunTime<Int>(text);
}

template <detail::Part Int>
constexpr std::from_chars_result from_chars(const char* first, const char* last,
                                            BasicFraction<Int>& f) noexcept {
  if (std::is_constant_evaluated()) {
    return detail::readLongest<detail::PartReader<Int>>(first, last, f);
  }
  return detail::fromCharsAtRunTime(first, last, f);
}

template <detail::Part Int>
constexpr std::from_chars_result from_chars(const char* first, const char* last,
                                            BasicFraction<Int>& f,
                                            int base) noexcept {
  if (base < detail::kMinBase || base > detail::kMaxBase) {
    return {first, std::errc::invalid_argument};
  }
  if (std::is_constant_evaluated()) {
    return detail::readLongest(first, last, f, detail::PartReader<Int>(base));
  }
  return detail::fromCharsAtRunTime(first, last, f, base);
}

namespace literals {

consteval Fraction operator""_fr(const char* text, std::size_t size) {
  return detail::literalValue<Fraction>({text, size});
}
consteval Fraction64 operator""_fr64(const char* text, std::size_t size) {
  return detail::literalValue<Fraction64>({text, size});
}

}  // namespace literals

}  // namespace fraction

#endif  // FRACTION_DETAIL_TEXT_HPP_
