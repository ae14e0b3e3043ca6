// The text form of fractions of every width, both ways: "numerator /
// denominator" written by << and print(), and read back by parse() and >>.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <istream>
#include <limits>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string_view>

#include "fraction/fraction.hpp"

namespace fraction {

namespace {

// The longest text of one part of either width, "-9223372036854775808".
constexpr std::size_t kPartLength = 20;
constexpr std::string_view kSeparator = " / ";

// The most significant digits a decimal whose value has parts of type Int
// can have, counted from its first non-zero digit to its last: B, the bits of
// MAX (31 or 63). Such a value is n / (2^x * 5^y) in lowest terms with
// |n| <= 2^B and a denominator within MAX, so x < B and 5^y < 2^B. Its
// significand with no trailing zero is n * 5^(x-y) <= 2^B * 5^(B-1), which is
// 2 * 10^(B-1), when x >= y, and n * 2^(y-x) <= 2^B * 5^y < 4^B otherwise:
// below 10^B either way.
template <detail::Part Int>
constexpr int kMaxDigits = std::numeric_limits<Int>::digits;

// The digits of a decimal's significand, from its first non-zero digit to its
// last, in limbs of 16 digits, the lowest first: two for 32-bit parts, four
// for 64-bit ones.
template <detail::Part Int>
class Significand {
 public:
  [[nodiscard]] bool isZero() const noexcept {
    return std::ranges::all_of(limbs_,
                               [](std::uint64_t limb) { return limb == 0; });
  }

  // Appends one digit; the caller keeps the count within kMaxDigits<Int>, so
  // the top limb stays below 10^16 and nothing is carried out of it.
  void push(std::uint64_t digit) noexcept {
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
  bool divideExactly(std::uint64_t divisor) noexcept {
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
  [[nodiscard]] std::optional<std::uint64_t> small() const noexcept {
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
template <detail::Part Int>
constexpr std::uint64_t kPartCap =
    std::uint64_t{std::numeric_limits<Int>::max()} + 2;

// Ten times m plus `digit`, or kPartCap<Int> once that would pass it: the
// magnitude of a part read digit by digit, which cannot overflow.
template <detail::Part Int>
constexpr std::uint64_t appendCapped(std::uint64_t m,
                                     std::uint64_t digit) noexcept {
  constexpr std::uint64_t kCap = kPartCap<Int>;
  return m <= (kCap - 1 - digit) / 10 ? m * 10 + digit : kCap;
}

// Where the counts of digits and the exponent stop, so that no length of text
// overflows them. Any text much shorter than this is still read exactly: once
// the exponent reaches it, no count of digits can bring a non-zero value back
// into range.
constexpr std::int64_t kCountCap = 1'000'000'000'000'000'000;

// The exact value sign * significand * 10^power in lowest terms with a
// positive denominator, if both parts fit Int.
template <detail::Part Int>
std::optional<BasicFraction<Int>> decimalValue(Significand<Int> significand,
                                               bool tooLong, std::int64_t power,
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
    if (!detail::fits<Int>(top, negative)) return std::nullopt;
    return Result(detail::withSign<Int>(top, negative), 1);
  }
  // 10^j, once the factors of 2 or 5 it shares with the significand are gone
  // (a significand with no trailing zero has only one of the two), is still
  // at least 2^j, so j of B or more never fits.
  const std::int64_t j = -power;
  if (j >= std::numeric_limits<Int>::digits) return std::nullopt;
  std::int64_t twos = j;
  std::int64_t fives = j;
  while (twos > 0 && significand.divideExactly(2)) --twos;
  while (fives > 0 && significand.divideExactly(5)) --fives;
  std::uint64_t bottom = std::uint64_t{1} << static_cast<unsigned>(twos);
  for (; fives > 0 && bottom < kPartCap<Int>; --fives) {
    bottom = bottom <= kPartCap<Int> / 5 ? bottom * 5 : kPartCap<Int>;
  }
  const std::optional<std::uint64_t> top = significand.small();
  if (!top || !detail::fits<Int>(*top, negative) ||
      !detail::fits<Int>(bottom, false)) {
    return std::nullopt;
  }
  return Result(detail::withSign<Int>(*top, negative),
                detail::withSign<Int>(bottom, false));
}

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
// characters '0' to '9' in every locale.
template <detail::Part Int>
class Reader {
 public:
  // Takes `c` if it continues a form; otherwise leaves the reader as it was
  // and returns false.
  bool take(char c) noexcept {
    const std::optional<State> entered = next(state_, c);
    if (!entered) return false;
    state_ = *entered;
    record(c);
    return true;
  }

  // The fraction that the characters taken spell, if they are a whole form
  // and its parts fit Int.
  [[nodiscard]] std::optional<BasicFraction<Int>> value() const noexcept {
    switch (state_) {
      case State::kWhole:
      case State::kPoint:
      case State::kFraction:
      case State::kExponent:
        return decimal();
      case State::kDenominator: {
        // The numerator is an integer here, so decimal() gives it over 1.
        const std::optional<BasicFraction<Int>> top = decimal();
        if (!top || !detail::fits<Int>(bottom_, bottomNegative_)) {
          return std::nullopt;
        }
        return BasicFraction<Int>(
            top->numerator, detail::withSign<Int>(bottom_, bottomNegative_));
      }
      default:
        return std::nullopt;
    }
  }

  // As value(), but spaces after an integer end it: a stream takes them only
  // to see whether a slash follows.
  [[nodiscard]] std::optional<BasicFraction<Int>> valueBeforeSpaces()
      const noexcept {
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

  // The grammar alone: the state that `c` leads to from `state`, if any.
  static std::optional<State> next(State state, char c) noexcept {
    const bool digit = c >= '0' && c <= '9';
    const bool sign = c == '+' || c == '-';
    const bool mark = c == 'e' || c == 'E';
    switch (state) {
      case State::kStart:
        if (sign) return State::kSign;
        [[fallthrough]];
      case State::kSign:
        if (digit) return State::kWhole;
        if (c == '.') return State::kLonePoint;
        return std::nullopt;
      case State::kWhole:
        if (digit) return State::kWhole;
        if (c == '.') return State::kPoint;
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
  void record(char c) noexcept {
    const int digit = c - '0';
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
        addDigit(digit);
        break;
      case State::kDenominator:
        bottom_ = appendCapped<Int>(bottom_, static_cast<std::uint64_t>(digit));
        break;
      case State::kExponent:
        exponent_ =
            exponent_ < kCountCap / 10 ? exponent_ * 10 + digit : kCountCap;
        break;
      default:
        break;
    }
  }

  // Adds a digit of the numerator or decimal. Zeros after the last non-zero
  // digit are only counted until another non-zero digit comes, so that
  // "100000000000000000000e-20" needs a significand of one digit.
  void addDigit(int digit) noexcept {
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

  [[nodiscard]] std::optional<BasicFraction<Int>> decimal() const noexcept {
    // Each count is at most kCountCap, so the sum cannot overflow.
    const std::int64_t power =
        scale_ + zeros_ + (exponentNegative_ ? -exponent_ : exponent_);
    return decimalValue(significand_, tooLong_, power, negative_);
  }

  State state_ = State::kStart;
  bool negative_ = false;
  Significand<Int> significand_;
  int digits_ = 0;          // in significand_
  bool tooLong_ = false;    // more than kMaxDigits<Int> digits
  std::int64_t zeros_ = 0;  // trailing zeros not yet in significand_
  std::int64_t scale_ = 0;  // minus the count of digits after the point
  bool exponentNegative_ = false;
  std::int64_t exponent_ = 0;  // its magnitude, up to kCountCap
  bool bottomNegative_ = false;
  std::uint64_t bottom_ =
      0;  // the denominator's magnitude, up to kPartCap<Int>
};

}  // namespace
template <detail::Part Int>
std::ostream& operator<<(std::ostream& out, BasicFraction<Int> fraction) {
  // Formatted into a local buffer with std::to_chars, so the digits never
  // take a locale's grouping, nothing is allocated, and a field width set on
  // the stream pads the whole text rather than the numerator alone. Each part
  // is given a field of its own that it always fits, so no write can pass
  // the end of the buffer.
  std::array<char, kPartLength + kSeparator.size() + kPartLength> text{};
  char* const first = text.data();
  char* next =
      std::to_chars(first, first + kPartLength, fraction.numerator).ptr;
  next += kSeparator.copy(next, kSeparator.size());
  next = std::to_chars(next, next + kPartLength, fraction.denominator).ptr;
  return out << std::string_view(first, static_cast<std::size_t>(next - first));
}

template <detail::Part Int>
void BasicFraction<Int>::print() const {
  std::cout << *this << std::endl;
}

template <detail::Part Int>
std::optional<BasicFraction<Int>> BasicFraction<Int>::parse(
    std::string_view text) noexcept {
  Reader<Int> reader;
  for (const char c : text) {
    if (!reader.take(c)) return std::nullopt;
  }
  return reader.value();
}

template <detail::Part Int>
std::istream& operator>>(std::istream& in, BasicFraction<Int>& fraction) {
  // The sentry skips leading white space unless skipws is off, and fails at
  // the end of input.
  const std::istream::sentry sentry(in);
  if (!sentry) return in;
  std::ios::iostate state = std::ios::goodbit;
  Reader<Int> reader;
  try {
    // Each character is looked at before it is taken, so the one that ends
    // the form stays in the stream, as it does for the standard number
    // readers.
    std::streambuf& buffer = *in.rdbuf();
    for (;;) {
      const std::streambuf::int_type c = buffer.sgetc();
      if (std::streambuf::traits_type::eq_int_type(
              c, std::streambuf::traits_type::eof())) {
        state |= std::ios::eofbit;
        break;
      }
      if (!reader.take(std::streambuf::traits_type::to_char_type(c))) break;
      buffer.sbumpc();
    }
  } catch (...) {
    // As the standard readers do: a buffer that throws sets badbit, and the
    // exception goes on only if the stream asks for exceptions on badbit.
    try {
      in.setstate(std::ios::badbit);
    } catch (const std::ios::failure&) {
      // The buffer's exception, rethrown below, is the one to report.
    }
    if ((in.exceptions() & std::ios::badbit) != 0) throw;
    return in;
  }
  if (const std::optional<BasicFraction<Int>> read =
          reader.valueBeforeSpaces()) {
    fraction = *read;
  } else {
    state |= std::ios::failbit;
  }
  in.setstate(state);
  return in;
}

// Both widths, built once here. A member is named through the template, as
// an explicit instantiation may not name its class by an alias.
template std::ostream& operator<<(std::ostream&, Fraction);
template std::ostream& operator<<(std::ostream&, Fraction64);
template void BasicFraction<std::int32_t>::print() const;
template void BasicFraction<std::int64_t>::print() const;
template std::optional<Fraction> BasicFraction<std::int32_t>::parse(
    std::string_view) noexcept;
template std::optional<Fraction64> BasicFraction<std::int64_t>::parse(
    std::string_view) noexcept;
template std::istream& operator>>(std::istream&, Fraction&);
template std::istream& operator>>(std::istream&, Fraction64&);

}  // namespace fraction
