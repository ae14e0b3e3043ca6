// The text form of fractions of every width and its one grammar, both ways:
// "numerator / denominator" written by <<, print(), to_chars and to_string,
// in any base by to_chars, and read back by parse(), >> and from_chars.

#include "fraction/detail/text.hpp"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>

#include "fraction/fraction.hpp"
#include "stream.hpp"

namespace fraction {

namespace {

using detail::copyOut;
using detail::kSeparator;

// The fixed widths' accumulation as a type of this file alone, which gives
// the reader built on it internal linkage: the compiler then optimizes its
// members with every call in view, and GCC reads text faster than through
// the header's own instantiation.
template <detail::Part Int>
struct Accumulation : detail::PartAccumulation<Int> {
  using detail::PartAccumulation<Int>::PartAccumulation;
};
template <detail::Part Int>
using Reader = detail::TextReader<Accumulation<Int>>;

// The longest text of one part of either width, "-9223372036854775808".
constexpr std::size_t kPartLength = 20;

// The longest text form, of two parts of 20 characters.
constexpr std::size_t kTextFormLength =
    kPartLength + kSeparator.size() + kPartLength;

// The longest text of one part in any base: a sign and 64 binary digits, and
// the longest text form of two.
constexpr std::size_t kBasePartLength = 65;
constexpr std::size_t kBaseTextFormLength =
    kBasePartLength + kSeparator.size() + kBasePartLength;

// Writes the text form "numerator / denominator" at `first`, which has room
// for kTextFormLength characters, and returns its end. std::to_chars writes
// the parts, so that the digits never take a locale's grouping. Each part is
// given a field that it always fits, so no write passes the room.
template <detail::Part Int>
[[gnu::flatten]] char* putTextForm(char* first, BasicFraction<Int> f) noexcept {
  char* next = std::to_chars(first, first + kPartLength, f.numerator).ptr;
  for (const char c : kSeparator) *next++ = c;
  return std::to_chars(next, next + kPartLength, f.denominator).ptr;
}

// The same in any base, with room for kBaseTextFormLength characters. Kept
// apart from the form in base ten, whose std::to_chars is flattened into it
// so that it writes its decimal digits inline: GCC keeps the call to the
// general path, a switch on the base, once a base known only at run time
// calls it too.
template <detail::Part Int>
char* putTextForm(char* first, BasicFraction<Int> f, int base) noexcept {
  char* next =
      std::to_chars(first, first + kBasePartLength, f.numerator, base).ptr;
  for (const char c : kSeparator) *next++ = c;
  return std::to_chars(next, next + kBasePartLength, f.denominator, base).ptr;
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

}  // namespace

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
                              int base) noexcept {
  if (base < detail::kMinBase || base > detail::kMaxBase) {
    return {last, std::errc::value_too_large};
  }
  if (static_cast<std::size_t>(last - first) >= kBaseTextFormLength) {
    return {putTextForm(first, f, base), std::errc{}};
  }
  std::array<char, kBaseTextFormLength> text{};
  const char* const end = putTextForm(text.data(), f, base);
  return copyOut({text.data(), static_cast<std::size_t>(end - text.data())},
                 first, last);
}

namespace detail {

template <Part Int>
std::from_chars_result fromCharsAtRunTime(const char* first, const char* last,
                                          BasicFraction<Int>& f) noexcept {
  return readLongest<Reader<Int>>(first, last, f);
}

template <Part Int>
std::from_chars_result fromCharsAtRunTime(const char* first, const char* last,
                                          BasicFraction<Int>& f,
                                          int base) noexcept {
  return readLongest(first, last, f, Reader<Int>(base));
}

template <Part Int>
std::optional<BasicFraction<Int>> parseAtRunTime(
    std::string_view text) noexcept {
  return readWhole<Reader<Int>>(text);
}

}  // namespace detail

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
std::istream& operator>>(std::istream& in, BasicFraction<Int>& fraction) {
  return detail::readFromStream<Reader<Int>>(
      in, [&fraction](BasicFraction<Int> read) { fraction = read; });
}

// Both widths, built once here. A member is named through the template, as
// an explicit instantiation may not name its class by an alias.
template std::ostream& operator<<(std::ostream&, Fraction);
template std::ostream& operator<<(std::ostream&, Fraction64);
template void BasicFraction<std::int32_t>::print() const;
template void BasicFraction<std::int64_t>::print() const;
template std::optional<Fraction> detail::parseAtRunTime(
    std::string_view) noexcept;
template std::optional<Fraction64> detail::parseAtRunTime(
    std::string_view) noexcept;
template std::istream& operator>>(std::istream&, Fraction&);
template std::istream& operator>>(std::istream&, Fraction64&);
template std::to_chars_result to_chars(char*, char*, Fraction) noexcept;
template std::to_chars_result to_chars(char*, char*, Fraction64) noexcept;
template std::to_chars_result to_chars(char*, char*, Fraction, int) noexcept;
template std::to_chars_result to_chars(char*, char*, Fraction64, int) noexcept;
template std::from_chars_result detail::fromCharsAtRunTime(const char*,
                                                           const char*,
                                                           Fraction&) noexcept;
template std::from_chars_result detail::fromCharsAtRunTime(
    const char*, const char*, Fraction64&) noexcept;
template std::from_chars_result detail::fromCharsAtRunTime(const char*,
                                                           const char*,
                                                           Fraction&,
                                                           int) noexcept;
template std::from_chars_result detail::fromCharsAtRunTime(const char*,
                                                           const char*,
                                                           Fraction64&,
                                                           int) noexcept;
template std::string to_string(Fraction);
template std::string to_string(Fraction64);

// parse and from_chars are inline, constexpr templates now; programs built
// against an earlier libfraction.so.2 call them here, so they stay exported.
template std::optional<Fraction> BasicFraction<std::int32_t>::parse(
    std::string_view) noexcept;
template std::optional<Fraction64> BasicFraction<std::int64_t>::parse(
    std::string_view) noexcept;
template std::from_chars_result from_chars(const char*, const char*,
                                           Fraction&) noexcept;
template std::from_chars_result from_chars(const char*, const char*,
                                           Fraction64&) noexcept;

}  // namespace fraction
