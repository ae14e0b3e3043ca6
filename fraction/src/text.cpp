// The text of fractions of every width, both ways: the text form
// "numerator / denominator" written by <<, print(), to_chars and to_string and
// read back by parse(), >> and from_chars, and the exact decimals that
// to_chars and the formatters write.

#include <algorithm>
#include <array>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <istream>
#include <limits>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>

#include "fraction/fraction.hpp"

namespace fraction {

namespace {

// The longest text of one part of either width, "-9223372036854775808".
constexpr std::size_t kPartLength = 20;
constexpr std::string_view kSeparator = " / ";

// The most significant digits a decimal whose value has parts of type Int
// can have, counted from its first non-zero digit to its last: B, the bits of
// MAX (31 or 63). Such a value is n / (2^x * 5^y) in lowest terms with
// |n| <= 2^B and a denominator within 2^B (held as MIN in the flipped pair),
// so x <= B and 5^y < 2^B, and n is odd when x = B. Its significand with no
// trailing zero is n * 5^(x-y) < 10^B when x >= y, and n * 2^(y-x) <=
// 2^B * 5^y < 4^B otherwise: below 10^B either way.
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

// The value of magnitudes top / bottom in lowest terms and of this sign, with
// the sign on the numerator, or else as the pair with both signs flipped,
// if either fits Int: the rule of arithmetic, so that "2147483648" reads as
// fromInteger() gives it.
template <detail::Part Int>
std::optional<BasicFraction<Int>> flippedIfNeeded(std::uint64_t top,
                                                  std::uint64_t bottom,
                                                  bool negative) noexcept {
  if (detail::fitsPart<Int>(top, negative) &&
      detail::fitsPart<Int>(bottom, false)) {
    return BasicFraction<Int>(detail::withSign<Int>(top, negative),
                              detail::withSign<Int>(bottom, false));
  }
  if (detail::fitsPart<Int>(top, !negative) &&
      detail::fitsPart<Int>(bottom, true)) {
    return BasicFraction<Int>(detail::withSign<Int>(top, !negative),
                              detail::withSign<Int>(bottom, true));
  }
  return std::nullopt;
}

// The exact value sign * significand * 10^power in lowest terms with a
// positive denominator, or flipped, if one of the two fits Int.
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
    if (!complete()) return std::nullopt;
    if (state_ != State::kDenominator) return decimal();
    // The numerator is an integer here, so decimal() gives it over 1 when it
    // fits as written, and over -1 when only flipped.
    const std::optional<BasicFraction<Int>> top = decimal();
    if (!top || top->denominator != 1 ||
        !detail::fitsPart<Int>(bottom_, bottomNegative_)) {
      return std::nullopt;
    }
    return BasicFraction<Int>(top->numerator,
                              detail::withSign<Int>(bottom_, bottomNegative_));
  }

  // Whether the characters taken are a whole form, whose parts may still
  // not fit.
  [[nodiscard]] bool complete() const noexcept {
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

// The longest text form, of two parts of 20 characters.
constexpr std::size_t kTextFormLength =
    kPartLength + kSeparator.size() + kPartLength;

// Writes the text form "numerator / denominator" at `first`, which has room
// for kTextFormLength characters, and returns its end. std::to_chars writes
// the parts, so that the digits never take a locale's grouping. Each part is
// given a field that it always fits, so no write passes the room.
template <detail::Part Int>
char* putTextForm(char* first, BasicFraction<Int> f) noexcept {
  char* next = std::to_chars(first, first + kPartLength, f.numerator).ptr;
  for (const char c : kSeparator) *next++ = c;
  return std::to_chars(next, next + kPartLength, f.denominator).ptr;
}

// The text form in a buffer of its own, with the first character kept for a
// '+'.
class TextForm {
 public:
  template <detail::Part Int>
  explicit TextForm(BasicFraction<Int> f) noexcept : plus_(f.numerator >= 0) {
    char* const first = chars_.data() + 1;
    size_ = static_cast<std::size_t>(putTextForm(first, f) - first);
    chars_[0] = '+';
  }

  [[nodiscard]] std::string_view text() const noexcept {
    return {chars_.data() + 1, size_};
  }

  // The text with a '+' before a numerator that has no '-'.
  [[nodiscard]] std::string_view signedText() const noexcept {
    return plus_ ? std::string_view(chars_.data(), size_ + 1) : text();
  }

 private:
  std::array<char, 1 + kTextFormLength> chars_{};
  std::size_t size_ = 0;
  bool plus_ = false;
};

// Copies `text` to [first, last) if it fits, as the to_chars functions
// answer: value_too_large with ptr == last, and nothing written, if not.
std::to_chars_result copyOut(std::string_view text, char* first,
                             char* last) noexcept {
  if (static_cast<std::size_t>(last - first) < text.size()) {
    return {last, std::errc::value_too_large};
  }
  return {first + text.copy(first, text.size()), std::errc{}};
}

// The longest text of a decimal: a sign, the integer part of a hundred times
// the largest magnitude and a digit carried into it, a point, kMaxPrecision
// digits, and an exponent or a '%'; or, for general, "0.0000" before
// kMaxPrecision significant digits.
constexpr std::size_t kDecimalLength = kMaxPrecision + 32;

// A text built in a local buffer of kDecimalLength characters, which the
// callers never pass. The buffer is not cleared first: only what is put is
// read, and clearing it would cost more than writing a short decimal.
class DecimalText {
 public:
  void put(char c) noexcept { chars_.at(size_++) = c; }
  void put(std::string_view text) noexcept {
    for (const char c : text) put(c);
  }
  void putZeros(std::size_t count) noexcept {
    for (; count > 0; --count) put('0');
  }
  [[nodiscard]] std::string_view text() const noexcept {
    return {chars_.data(), size_};
  }

 private:
  std::array<char, kDecimalLength> chars_;
  std::size_t size_ = 0;
};

// The digits of a non-negative value whole + rest / bottom, with rest below
// bottom, rounded half to even at a chosen position: position i counts 10^i,
// so the integer part's last digit is at 0 and the first after the point at
// -1. The digits after the point come from long division, exact at any
// precision.
template <detail::Part Int>
class Digits {
 public:
  using Unsigned = detail::Magnitude<Int>;

  Digits(Unsigned top, Unsigned bottom) noexcept
      : whole_(top / bottom), rest_(top % bottom), bottom_(bottom) {
    char* const first = wholeText_.data();
    wholeLength_ = static_cast<int>(
        std::to_chars(first, first + wholeText_.size(), whole_).ptr - first);
  }

  // The position of the first digit that is not zero; 0 for zero.
  [[nodiscard]] int leading() const noexcept {
    if (whole_ != 0 || rest_ == 0) return wholeLength_ - 1;
    // rest * 10 < bottom while the digit is zero, so nothing overflows; a
    // part below 2^63 makes this at most 19 steps.
    int position = -1;
    for (Unsigned rest = rest_; rest <= (bottom_ - 1) / 10; rest *= 10) {
      --position;
    }
    return position;
  }

  // Writes the digits at positions high down to low, high >= low and high at
  // or above leading(), rounded half to even at low, to `out`; returns
  // whether the rounding carried out of position high, when every digit
  // written is then '0' and a '1' belongs before them.
  bool write(char* out, int high, int low) const noexcept {
    char* last = out;
    for (int i = high; i >= 0 && i >= low; --i) {
      *last++ =
          i < wholeLength_
              ? wholeText_.at(static_cast<std::size_t>(wholeLength_ - 1 - i))
              : '0';
    }
    Unsigned rest = rest_;
    if (low < 0) {
      // The zeros after the point above position high are skipped.
      const int first = std::min(high, -1);
      rest = after(rest, -1 - first, nullptr);
      rest = after(rest, first - low + 1, last);
      last += first - low + 1;
    }
    const bool odd = ((last[-1] - '0') & 1) != 0;
    if (!roundsUp(low, rest, odd)) return false;
    for (char* digit = last; digit-- != out;) {
      if (*digit != '9') {
        ++*digit;
        return false;
      }
      *digit = '0';
    }
    return true;
  }

 private:
  using Wider = detail::WideMagnitude<Int>;

  // The most digits one division gives: rest < 2^B, so rest * 10^k fits the
  // wider type for 10^k < 2^B, 9 digits with 32-bit parts and 19 with
  // 64-bit ones.
  static constexpr int kChunk = std::same_as<Int, std::int32_t> ? 9 : 19;

  // The next `count` digits after the point, given what remains `rest` of
  // the long division, written to `out` unless it is null; returns what then
  // remains. Each step divides rest * 10^k by the denominator at once.
  [[nodiscard]] Unsigned after(Unsigned rest, int count,
                               char* out) const noexcept {
    while (count > 0) {
      const int k = std::min(count, kChunk);
      std::uint64_t power = 1;
      for (int i = 0; i < k; ++i) power *= 10;
      const Wider scaled = Wider(rest) * Wider(power);
      auto chunk = static_cast<std::uint64_t>(scaled / Wider(bottom_));
      rest = static_cast<Unsigned>(scaled % Wider(bottom_));
      if (out != nullptr) {
        for (char* digit = out + k; digit-- != out; chunk /= 10) {
          *digit = static_cast<char>('0' + chunk % 10);
        }
        out += k;
      }
      count -= k;
    }
    return rest;
  }

  // Whether what lies below position low, with `rest` what remains of the
  // long division when low <= 0, is more than half a unit of low, or exactly
  // half with an odd last digit.
  [[nodiscard]] bool roundsUp(int low, Unsigned rest, bool odd) const noexcept {
    if (low <= 0) {
      // rest < bottom <= 2^63, so twice rest fits.
      const Unsigned twice = rest * 2U;
      return twice > bottom_ || (twice == bottom_ && odd);
    }
    // Only a position below the leading digit rounds, and a magnitude below
    // 2^64 leads at 10^19 at most, so the unit fits.
    std::uint64_t unit = 1;
    for (int i = 0; i < low; ++i) unit *= 10;
    const std::uint64_t below = std::uint64_t{whole_} % unit;
    const std::uint64_t half = unit / 2;
    return below > half || (below == half && (rest_ != 0 || odd));
  }

  Unsigned whole_;
  Unsigned rest_;
  Unsigned bottom_;
  std::array<char, kPartLength> wholeText_{};
  int wholeLength_ = 0;
};

// The characters of a decimal's digits, kept with room for a carried '1'
// before them; not cleared first, as DecimalText is not.
class DigitString {
 public:
  // Fills with the digits at positions high down to low; returns whether a
  // digit was carried in before them.
  template <detail::Part Int>
  bool fill(const Digits<Int>& digits, int high, int low) noexcept {
    const bool carried = digits.write(chars_.data() + 1, high, low);
    chars_[0] = '1';
    first_ = carried ? 0 : 1;
    size_ = static_cast<std::size_t>(high - low + 1) + (carried ? 1 : 0);
    return carried;
  }

  [[nodiscard]] std::string_view text() const noexcept {
    return {chars_.data() + first_, size_};
  }

  // Drops the last digit, a zero after a carry.
  void dropLast() noexcept { --size_; }

 private:
  std::array<char, kDecimalLength> chars_;
  std::size_t first_ = 1;
  std::size_t size_ = 0;
};

// The integer part, the point and the digits after it: `integer` and
// `fraction` as given, the point shown when digits follow it or `point`
// asks for it.
enum class Point { kWhenNeeded, kAlways };

void putFixed(DecimalText& out, std::string_view integer,
              std::string_view fraction, Point point) noexcept {
  out.put(integer);
  if (!fraction.empty() || point == Point::kAlways) out.put('.');
  out.put(fraction);
}

// `digits` with its trailing zeros dropped.
std::string_view withoutTrailingZeros(std::string_view digits) noexcept {
  const std::size_t last = digits.find_last_not_of('0');
  return digits.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

// d.ddd followed by e+XX: at least two digits of exponent, as printf writes.
void putScientific(DecimalText& out, std::string_view digits, int exponent,
                   const detail::DecimalStyle& style, bool trim) noexcept {
  const Point point = style.alternate ? Point::kAlways : Point::kWhenNeeded;
  const std::string_view after = digits.substr(1);
  putFixed(out, digits.substr(0, 1), trim ? withoutTrailingZeros(after) : after,
           point);
  out.put(style.upper ? 'E' : 'e');
  out.put(exponent < 0 ? '-' : '+');
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 10) out.put('0');
  std::array<char, 8> text{};
  out.put(std::string_view(
      text.data(),
      static_cast<std::size_t>(
          std::to_chars(text.data(), text.data() + text.size(), magnitude).ptr -
          text.data())));
}

template <detail::Part Int>
void putFixedValue(DecimalText& out, const Digits<Int>& value,
                   const detail::DecimalStyle& style) noexcept {
  // '%' rounds at two places further, and moves the point by two.
  const int places = style.precision + (style.percent ? 2 : 0);
  DigitString digits;
  digits.fill(value, std::max(value.leading(), 0), -places);
  std::string_view text = digits.text();
  // A percentage's digits start with the zeros of the whole part below 1%;
  // keep one before the point.
  const auto precision = static_cast<std::size_t>(style.precision);
  while (text.size() > precision + 1 && text.front() == '0') {
    text.remove_prefix(1);
  }
  putFixed(out, text.substr(0, text.size() - precision),
           text.substr(text.size() - precision),
           style.alternate ? Point::kAlways : Point::kWhenNeeded);
  if (style.percent) out.put('%');
}

template <detail::Part Int>
void putSignificant(DecimalText& out, const Digits<Int>& value,
                    const detail::DecimalStyle& style) noexcept {
  const bool general = style.format == std::chars_format::general;
  // %g keeps `precision` significant digits, at least one; %e one more.
  const int figures =
      general ? std::max(style.precision, 1) : style.precision + 1;
  int exponent = value.leading();
  DigitString digits;
  if (digits.fill(value, exponent, exponent - figures + 1)) {
    digits.dropLast();
    ++exponent;
  }
  const std::string_view text = digits.text();
  const bool trim = general && !style.alternate;
  if (!general || exponent < -4 || exponent >= figures) {
    putScientific(out, text, exponent, style, trim);
    return;
  }
  // %g's fixed notation, with figures - 1 - exponent digits after the point.
  const Point point = style.alternate ? Point::kAlways : Point::kWhenNeeded;
  if (exponent >= 0) {
    const auto integer = static_cast<std::size_t>(exponent) + 1;
    const std::string_view after = text.substr(integer);
    putFixed(out, text.substr(0, integer),
             trim ? withoutTrailingZeros(after) : after, point);
    return;
  }
  out.put("0.");
  out.putZeros(static_cast<std::size_t>(-exponent - 1));
  out.put(trim ? withoutTrailingZeros(text) : text);
}

}  // namespace

namespace detail {

template <Part Int>
std::to_chars_result toDecimal(char* first, char* last, BasicFraction<Int> f,
                               DecimalStyle style) noexcept {
  const bool known = style.format == std::chars_format::fixed ||
                     style.format == std::chars_format::scientific ||
                     style.format == std::chars_format::general;
  if (style.precision < 0) style.precision = 6;
  if (!known || style.precision > kMaxPrecision) {
    return {last, std::errc::value_too_large};
  }
  DecimalText out;
  if (f.sign() < 0) out.put('-');
  if (f.denominator == 0) {
    if (f.numerator == 0) {
      out.put(style.upper ? "NAN" : "nan");
    } else {
      out.put(style.upper ? "INF" : "inf");
    }
    if (style.percent) out.put('%');
    return copyOut(out.text(), first, last);
  }
  const Digits<Int> value(magnitude(f.numerator), magnitude(f.denominator));
  if (style.format == std::chars_format::fixed) {
    putFixedValue(out, value, style);
  } else {
    putSignificant(out, value, style);
  }
  return copyOut(out.text(), first, last);
}

}  // namespace detail

template <detail::Part Int>
std::to_chars_result to_chars(char* first, char* last,
                              BasicFraction<Int> f) noexcept {
  // Room for the longest text: written in place, without a copy.
  if (static_cast<std::size_t>(last - first) >= kTextFormLength) {
    return {putTextForm(first, f), std::errc{}};
  }
  return copyOut(TextForm(f).text(), first, last);
}

template <detail::Part Int>
std::to_chars_result to_chars(char* first, char* last, BasicFraction<Int> f,
                              std::chars_format format,
                              int precision) noexcept {
  return detail::toDecimal(first, last, f,
                           {.format = format, .precision = precision});
}

template <detail::Part Int>
std::from_chars_result from_chars(const char* first, const char* last,
                                  BasicFraction<Int>& f) noexcept {
  Reader<Int> reader;
  const char* end = first;  // after the longest whole form so far
  const char* next = first;
  for (; next != last && reader.take(*next); ++next) {
    if (reader.complete()) end = next + 1;
  }
  if (end == first) return {first, std::errc::invalid_argument};
  std::optional<BasicFraction<Int>> read = reader.value();
  if (end != next) {
    // The reader went on past the form's end into one it could not finish,
    // as in "1e" or "3 / x": read the form alone again.
    Reader<Int> form;
    for (const char* c = first; c != end; ++c) form.take(*c);
    read = form.value();
  }
  if (!read) return {end, std::errc::result_out_of_range};
  f = *read;
  return {end, std::errc{}};
}

template <detail::Part Int>
std::string to_string(BasicFraction<Int> f) {
  return std::string(TextForm(f).text());
}

template <detail::Part Int>
std::ostream& operator<<(std::ostream& out, BasicFraction<Int> fraction) {
  // One text, so that a field width set on the stream pads the whole of it
  // rather than the numerator alone.
  const TextForm form(fraction);
  return out << ((out.flags() & std::ios::showpos) != 0 ? form.signedText()
                                                        : form.text());
}

template <detail::Part Int>
void BasicFraction<Int>::print() const {
  std::cout << *this << std::endl;
}

template <detail::Part Int>
std::optional<BasicFraction<Int>> BasicFraction<Int>::parse(
    std::string_view text) noexcept {
  // The white space that Python's Fraction(str) allows around the text.
  constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
  const std::size_t begin = text.find_first_not_of(kWhiteSpace);
  if (begin == std::string_view::npos) return std::nullopt;
  text = text.substr(begin, text.find_last_not_of(kWhiteSpace) + 1 - begin);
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
template std::to_chars_result to_chars(char*, char*, Fraction) noexcept;
template std::to_chars_result to_chars(char*, char*, Fraction64) noexcept;
template std::to_chars_result to_chars(char*, char*, Fraction,
                                       std::chars_format, int) noexcept;
template std::to_chars_result to_chars(char*, char*, Fraction64,
                                       std::chars_format, int) noexcept;
template std::from_chars_result from_chars(const char*, const char*,
                                           Fraction&) noexcept;
template std::from_chars_result from_chars(const char*, const char*,
                                           Fraction64&) noexcept;
template std::string to_string(Fraction);
template std::string to_string(Fraction64);
template std::to_chars_result detail::toDecimal(char*, char*, Fraction,
                                                detail::DecimalStyle) noexcept;
template std::to_chars_result detail::toDecimal(char*, char*, Fraction64,
                                                detail::DecimalStyle) noexcept;

}  // namespace fraction
