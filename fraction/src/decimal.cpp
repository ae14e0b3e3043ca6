// The exact decimal writer: the one layout of %f, %e and %g with ties to
// even, which reads any digit source, and the fixed widths' digit source,
// the long division of their parts.

#include "fraction/detail/decimal.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>

#include "fraction/detail/text.hpp"
#include "fraction/fraction.hpp"

namespace fraction {

namespace detail {

namespace {

// A text built in room that its callers size to what they put, which the
// checks in put() make sure of. The room is not cleared first: only what is
// put is read, and clearing it would cost more than writing a short decimal.
class DecimalText {
 public:
  explicit DecimalText(std::span<char> room) noexcept : room_(room) {}

  void put(char c) noexcept {
    if (size_ == room_.size()) std::terminate();
    room_[size_++] = c;
  }
  void put(std::string_view text) noexcept {
    for (const char c : text) put(c);
  }
  void putZeros(std::size_t count) noexcept {
    for (; count > 0; --count) put('0');
  }
  [[nodiscard]] std::string_view text() const noexcept {
    return {room_.data(), size_};
  }

 private:
  std::span<char> room_;
  std::size_t size_ = 0;
};

// The digits of a value taken from its digit source and rounded half to even
// at the last, kept with room for a '1' carried in before them.
class RoundedDigits {
 public:
  explicit RoundedDigits(std::span<char> room) noexcept : room_(room) {}

  // Takes the digits of the integer part from `source`, and returns them.
  template <typename Source>
  std::string_view takeWhole(Source& source) noexcept {
    const std::span<char> free = room_.subspan(1 + size_);
    const WrittenDigits whole = source.whole(free);
    if (whole.count == 0 || whole.count > free.size()) std::terminate();
    size_ += whole.count;
    last_ = whole.last;
    return {free.data(), whole.count};
  }

  // Keeps the first `count` of the digits taken, at least one, rounding at
  // the last by those dropped and `rest`, what the digits after the point
  // are worth. Returns whether a digit was carried in before them.
  bool keep(std::size_t count, Rest rest) noexcept {
    if (count == 0 || count > size_) std::terminate();
    const std::string_view below(room_.data() + 1 + count, size_ - count);
    size_ = count;
    last_ = room_[count];
    if (below.empty()) return roundUp(rest);
    // The first digit dropped against half a unit, then the digits after it.
    if (below.front() != '5') {
      return roundUp(below.front() > '5' ? Rest::kAboveHalf : Rest::kBelowHalf);
    }
    const bool beyond =
        rest != Rest::kZero ||
        below.find_first_not_of('0', 1) != std::string_view::npos;
    return roundUp(beyond ? Rest::kAboveHalf : Rest::kHalf);
  }

  // Takes the next `count` digits after the point from `source`, rounding at
  // the last digit taken, of those or before them. Returns whether a digit
  // was carried in before them.
  template <typename Source>
  bool takeNext(std::size_t count, Source& source) noexcept {
    if (count > 0) {
      if (1 + size_ + count > room_.size()) std::terminate();
      last_ = source.next(room_.subspan(1 + size_, count));
      size_ += count;
    }
    return roundUp(source.rest());
  }

  // Drops every digit taken: the integer part's "0" of a value below one.
  void clear() noexcept { size_ = 0; }

  [[nodiscard]] std::string_view text() const noexcept {
    return carried_ ? std::string_view(room_.data(), size_ + 1)
                    : std::string_view(room_.data() + 1, size_);
  }

  // Drops the last digit, a zero after a carry.
  void dropLast() noexcept { --size_; }

 private:
  // Rounds the digits taken half to even, by what follows them; returns
  // whether a '1' was carried in before them, every digit then a '0'. The
  // last digit is kept as it is taken, so that no digit is read back before
  // the carry, when each has been written.
  bool roundUp(Rest rest) noexcept {
    const bool odd = ((last_ - '0') & 1) != 0;
    if (rest != Rest::kAboveHalf && (rest != Rest::kHalf || !odd)) {
      return false;
    }
    for (std::size_t i = size_; i > 0; --i) {
      char& digit = room_[i];
      if (digit != '9') {
        ++digit;
        return false;
      }
      digit = '0';
    }
    room_[0] = '1';
    carried_ = true;
    return true;
  }

  std::span<char> room_;
  std::size_t size_ = 0;  // digits taken, after room_[0]
  char last_ = '0';       // the last of them
  bool carried_ = false;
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
                   const DecimalStyle& style, bool trim) noexcept {
  const Point point = style.alternate ? Point::kAlways : Point::kWhenNeeded;
  const std::string_view after = digits.substr(1);
  putFixed(out, digits.substr(0, 1), trim ? withoutTrailingZeros(after) : after,
           point);
  out.put(style.upper ? 'E' : 'e');
  out.put(exponent < 0 ? '-' : '+');
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 10) out.put('0');
  std::array<char, std::numeric_limits<int>::digits10 + 1> text{};
  out.put(std::string_view(
      text.data(),
      static_cast<std::size_t>(
          std::to_chars(text.data(), text.data() + text.size(), magnitude).ptr -
          text.data())));
}

template <typename Source>
void putFixedValue(DecimalText& out, Source& source, const DecimalStyle& style,
                   std::span<char> room) noexcept {
  // '%' rounds at two places further, and moves the point by two.
  const auto precision = static_cast<std::size_t>(style.precision);
  RoundedDigits digits(room);
  digits.takeWhole(source);
  digits.takeNext(precision + (style.percent ? 2 : 0), source);
  std::string_view text = digits.text();
  // A percentage's digits start with the zeros of the whole part below 1%;
  // keep one before the point.
  while (text.size() > precision + 1 && text.front() == '0') {
    text.remove_prefix(1);
  }
  putFixed(out, text.substr(0, text.size() - precision),
           text.substr(text.size() - precision),
           style.alternate ? Point::kAlways : Point::kWhenNeeded);
  if (style.percent) out.put('%');
}

template <typename Source>
void putSignificant(DecimalText& out, Source& source, const DecimalStyle& style,
                    std::span<char> room) noexcept {
  const bool general = style.format == std::chars_format::general;
  // %g keeps `precision` significant digits, at least one; %e one more.
  const int figures =
      general ? std::max(style.precision, 1) : style.precision + 1;
  const auto count = static_cast<std::size_t>(figures);
  RoundedDigits digits(room);
  const std::string_view whole = digits.takeWhole(source);
  bool carried = false;
  int exponent = 0;
  if (whole != "0" || source.rest() == Rest::kZero) {
    // The first digit is the integer part's, or the value is zero.
    exponent = static_cast<int>(whole.size()) - 1;
    carried = count <= whole.size()
                  ? digits.keep(count, source.rest())
                  : digits.takeNext(count - whole.size(), source);
  } else {
    digits.clear();
    exponent = -1 - source.skipZeros();
    carried = digits.takeNext(count, source);
  }
  if (carried) {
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

// The style with its precision resolved, if to_chars takes it.
std::optional<DecimalStyle> checked(DecimalStyle style) noexcept {
  const bool known = style.format == std::chars_format::fixed ||
                     style.format == std::chars_format::scientific ||
                     style.format == std::chars_format::general;
  if (style.precision < 0) style.precision = 6;
  if (!known || style.precision > kMaxPrecision) return std::nullopt;
  return style;
}

// The digits of a non-negative value whole + rest / bottom with parts of type
// Int, rest below bottom. The digits after the point come from long
// division, exact at any precision.
template <Part Int>
class PartDigits final : public DigitSource {
 public:
  using Unsigned = Magnitude<Int>;

  PartDigits(Unsigned top, Unsigned bottom) noexcept
      : whole_(top / bottom), rest_(top % bottom), bottom_(bottom) {}

  // The most digits of the integer part.
  static constexpr std::size_t kWholeDigits =
      std::numeric_limits<Unsigned>::digits10 + 1;

  WrittenDigits whole(std::span<char> out) noexcept override {
    char* const first = out.data();
    const char* const end =
        std::to_chars(first, first + out.size(), whole_).ptr;
    return {.count = static_cast<std::size_t>(end - first),
            .last = static_cast<char>('0' + whole_ % 10)};
  }

  int skipZeros() noexcept override {
    // rest * 10 < bottom while the digit is zero, so nothing overflows; a
    // part below 2^63 makes this at most 19 steps, and a zero digit leaves
    // the whole of rest * 10 to the next.
    int zeros = 0;
    for (; rest_ != 0 && rest_ <= (bottom_ - 1) / 10; rest_ *= 10) ++zeros;
    return zeros;
  }

  // Each step divides rest * 10^k by the denominator at once.
  char next(std::span<char> out) noexcept override {
    char* digits = out.data();
    std::uint64_t last = 0;
    for (std::size_t count = out.size(); count > 0;) {
      const std::size_t k = std::min(count, kChunk);
      std::uint64_t power = 1;
      for (std::size_t i = 0; i < k; ++i) power *= 10;
      const Wider scaled = Wider(rest_) * Wider(power);
      auto chunk = static_cast<std::uint64_t>(scaled / Wider(bottom_));
      rest_ = static_cast<Unsigned>(scaled % Wider(bottom_));
      last = chunk % 10;
      for (char* digit = digits + k; digit-- != digits; chunk /= 10) {
        *digit = static_cast<char>('0' + chunk % 10);
      }
      digits += k;
      count -= k;
    }
    return static_cast<char>('0' + last);
  }

  [[nodiscard]] Rest rest() const noexcept override {
    if (rest_ == 0) return Rest::kZero;
    // rest < bottom <= 2^63, so twice rest fits.
    const Unsigned twice = rest_ * 2U;
    if (twice == bottom_) return Rest::kHalf;
    return twice > bottom_ ? Rest::kAboveHalf : Rest::kBelowHalf;
  }

 private:
  using Wider = WideMagnitude<Int>;

  // The most digits one division gives: rest < 2^B, so rest * 10^k fits the
  // wider type for 10^k < 2^B, 9 digits with 32-bit parts and 19 with
  // 64-bit ones.
  static constexpr std::size_t kChunk =
      std::same_as<Int, std::int32_t> ? 9 : 19;

  Unsigned whole_;
  Unsigned rest_;
  Unsigned bottom_;
};

// The layout of writeDecimal for a digit source of type Source: DigitSource
// itself, or a final type whose calls need no indirection.
template <typename Source>
std::to_chars_result laidOut(char* first, char* last, bool negative,
                             Source& digits, DecimalStyle style,
                             std::span<char> work) noexcept {
  const std::optional<DecimalStyle> known = checked(style);
  if (!known) return {last, std::errc::value_too_large};
  // The first half for the digits, the second for the text made of them.
  const std::size_t half = work.size() / 2;
  DecimalText out(work.subspan(half));
  if (negative) out.put('-');
  if (known->format == std::chars_format::fixed) {
    putFixedValue(out, digits, *known, work.first(half));
  } else {
    putSignificant(out, digits, *known, work.first(half));
  }
  return copyOut(out.text(), first, last);
}

// The decimal of a fixed width's fraction. The style comes by reference: a
// style packed into registers for a call and read back from the stack as a
// whole, as to_chars's would be, stalls its load on the stores of its parts.
template <Part Int>
std::to_chars_result decimalOf(char* first, char* last, BasicFraction<Int> f,
                               const DecimalStyle& style) noexcept {
  if (f.denominator == 0) {
    return writeNotFinite(
        first, last, f.sign() < 0,
        f.numerator == 0 ? NotFinite::kNoValue : NotFinite::kInfinity, style);
  }
  PartDigits<Int> digits(magnitude(f.numerator), magnitude(f.denominator));
  // NOLINTNEXTLINE(*-member-init): only what is written is read
  std::array<char, decimalWorkSize(PartDigits<Int>::kWholeDigits)> work;
  return laidOut(first, last, f.sign() < 0, digits, style, work);
}

}  // namespace

std::to_chars_result writeDecimal(char* first, char* last, bool negative,
                                  DigitSource& digits, DecimalStyle style,
                                  std::span<char> work) noexcept {
  return laidOut(first, last, negative, digits, style, work);
}

std::to_chars_result writeNotFinite(char* first, char* last, bool negative,
                                    NotFinite value,
                                    DecimalStyle style) noexcept {
  const std::optional<DecimalStyle> known = checked(style);
  if (!known) return {last, std::errc::value_too_large};
  std::array<char, 8> room{};  // "-inf%" at most
  DecimalText out(room);
  if (negative) out.put('-');
  if (value == NotFinite::kNoValue) {
    out.put(style.upper ? "NAN" : "nan");
  } else {
    out.put(style.upper ? "INF" : "inf");
  }
  if (style.percent) out.put('%');
  return copyOut(out.text(), first, last);
}

template <Part Int>
std::to_chars_result toDecimal(char* first, char* last, BasicFraction<Int> f,
                               DecimalStyle style) noexcept {
  return decimalOf(first, last, f, style);
}

}  // namespace detail

template <detail::Part Int>
std::to_chars_result to_chars(char* first, char* last, BasicFraction<Int> f,
                              std::chars_format format,
                              int precision) noexcept {
  return detail::decimalOf(first, last, f,
                           {.format = format, .precision = precision});
}

// Both widths, built once here.
template std::to_chars_result to_chars(char*, char*, Fraction,
                                       std::chars_format, int) noexcept;
template std::to_chars_result to_chars(char*, char*, Fraction64,
                                       std::chars_format, int) noexcept;
template std::to_chars_result detail::toDecimal(char*, char*, Fraction,
                                                detail::DecimalStyle) noexcept;
template std::to_chars_result detail::toDecimal(char*, char*, Fraction64,
                                                detail::DecimalStyle) noexcept;

}  // namespace fraction
