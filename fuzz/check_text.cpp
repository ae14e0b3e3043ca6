// The fuzzer's checks of the text: the text form that <<, print(), to_chars
// and to_string write and parse() and from_chars read back, in any base too;
// parse(), >> and from_chars on the input bytes themselves; approximate() of a
// double made of them; and the fixed and scientific decimals of a fraction,
// read back exactly as digits over a power of ten.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "checks.hpp"
#include "model.hpp"

namespace fraction_fuzz {
namespace {

using fraction_testing::identical;

// What << and print() write is the text form, and parse() reads it back.
template <typename F>
void checkTextForm(F x) {
  std::ostringstream text;
  text << x;
  expect(text.str() == modelText(x), "operator<<", x);
  printedText().str("");
  x.print();
  expect(printedText().str() == modelText(x) + "\n", "print", x);

  const std::optional<F> back = F::parse(text.str());
  expect(back.has_value() && identical(*back, x), "parse of << text", x);
}

// Whatever text parse() accepts, it must accept again as written by <<, with
// the same parts: the text form is read as stored, not reduced.
template <typename F>
void checkParse(std::string_view text) {
  const std::optional<F> read = F::parse(text);
  if (!read) return;
  const std::optional<F> again = F::parse(modelText(*read));
  expect(again.has_value() && identical(*again, *read), "parse of its own text",
         *read);
}

// >> over the raw bytes and from_chars over them read what parse() reads of
// the characters they take.
void checkReaders(std::string_view bytes) {
  Fraction streamed(-5, 7);
  if (const std::optional<std::size_t> taken = readByStream(bytes, streamed)) {
    const std::optional<Fraction> again =
        Fraction::parse(bytes.substr(0, *taken));
    expect(again.has_value() && identical(*again, streamed),
           ">> against parse() of what it took", streamed);
  }
  Fraction read(-5, 7);
  const char* const first = bytes.data();
  const auto [ptr, ec] = from_chars(first, first + bytes.size(), read);
  if (ec == std::errc{}) {
    const std::optional<Fraction> again = Fraction::parse(
        std::string_view(first, static_cast<std::size_t>(ptr - first)));
    expect(again.has_value() && identical(*again, read),
           "from_chars against parse() of what it took", read);
  } else {
    expect(identical(read, Fraction(-5, 7)),
           "from_chars changed its result on error", read);
  }
}

// approximate() of a double made of the bytes gives a fraction within its
// bound.
void checkApproximateOfBytes(std::string_view bytes, std::uint32_t choice) {
  double value = 0;
  std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof value));
  const auto bound = static_cast<std::int32_t>(choice);
  const Fraction near = Fraction::approximate(value, bound);
  if (bound < 1) {
    expect(identical(near, kNoValue), "approximate with a bound below 1", near);
  } else if (std::isnan(value)) {
    expect(identical(near, kNoValue), "approximate of NaN", near);
  } else if (std::isfinite(value)) {
    expect(near.denominator >= 1 && near.denominator <= bound,
           "approximate's denominator within its bound", near);
  }
}

// to_chars and to_string write the text form and from_chars reads it back;
// the fixed and scientific text of x, read exactly as digits over a power of
// ten, lies within half a unit of its last digit of x's value, with an even
// last digit on a tie and a '-' exactly when x is negative.
void checkDecimals(Fraction x, std::uint32_t choice) {
  std::array<char, 64> form{};
  char* const end = to_chars(form.data(), form.data() + form.size(), x).ptr;
  const std::string_view formText(form.data(),
                                  static_cast<std::size_t>(end - form.data()));
  expect(formText == modelText(x) && to_string(x) == modelText(x),
         "to_chars and to_string of the text form", x);
  Fraction back(-5, 7);
  expect(from_chars(form.data(), end, back).ptr == end && identical(back, x),
         "from_chars of the text form", x);

  if (!x.isFinite()) return;
  // Few enough digits that every product below fits 128 bits.
  const bool fixed = (choice & 1U) != 0;
  const int precision = static_cast<int>((choice >> 1U) % (fixed ? 20 : 10));
  std::array<char, 64> chars{};
  const auto written =
      to_chars(chars.data(), chars.data() + chars.size(), x,
               fixed ? std::chars_format::fixed : std::chars_format::scientific,
               precision);
  expect(written.ec == std::errc{}, "to_chars of a decimal", x);
  const std::string_view text(
      chars.data(), static_cast<std::size_t>(written.ptr - chars.data()));
  // The text as sign * digits * 10^power.
  const bool negative = text.front() == '-';
  Exact digits = 0;
  int decimals = 0;  // digits after the point
  bool afterPoint = false;
  std::size_t at = negative ? 1 : 0;
  for (; at < text.size() && text[at] != 'e'; ++at) {
    if (text[at] == '.') {
      afterPoint = true;
      continue;
    }
    digits = digits * 10 + (text[at] - '0');
    if (afterPoint) ++decimals;
  }
  expect(decimals == precision, "the digits after the point", x);
  int exponent = 0;
  if (at + 2 < text.size()) {
    std::from_chars(text.data() + at + 2, text.data() + text.size(), exponent);
    if (text[at + 1] == '-') exponent = -exponent;
  }
  const int power = exponent - decimals;
  const Exact top = exact<Exact>(x.numerator) * (x.denominator < 0 ? -1 : 1);
  const Exact bottom = exactAbs(exact<Exact>(x.denominator));
  expect(negative == (top < 0), "the sign of a decimal", x);
  // |digits * 10^power - |x|| <= 10^power / 2, scaled to integers.
  Exact scale = 1;
  for (int i = 0; i < (power < 0 ? -power : power); ++i) scale *= 10;
  const Exact shown =
      power < 0 ? Exact(digits * bottom) : Exact(digits * scale * bottom);
  const Exact exactValue =
      power < 0 ? Exact(exactAbs(top) * scale) : exactAbs(top);
  const Exact half = power < 0 ? bottom : Exact(scale * bottom);
  const Exact gap = exactAbs(Exact(shown - exactValue)) * 2;
  expect(gap <= half, "a decimal within half a unit of its last digit", x);
  expect(gap != half || digits % 2 == 0, "a tie rounded to even", x);
  if (!fixed && top != 0) {
    Exact least = 1;
    for (int i = 0; i < precision; ++i) least *= 10;
    expect(digits >= least && digits < least * 10,
           "a scientific decimal's leading digit", x);
  }
}

}  // namespace

// The text form in a base other than ten: to_chars writes each part as
// std::to_chars writes it in that base and from_chars reads the parts back;
// from_chars of the input bytes in that base reads what the integer reader
// std::from_chars reads of a whole integer there.
template <typename F>
void checkBase(std::string_view bytes, F x, int base) {
  using Int = PartOf<F>;
  std::array<char, 160> text{};
  char* const end =
      to_chars(text.data(), text.data() + text.size(), x, base).ptr;
  std::array<char, 70> part{};
  std::string expected(
      part.data(),
      std::to_chars(part.data(), part.data() + part.size(), x.numerator, base)
          .ptr);
  expected += " / ";
  expected.append(
      part.data(),
      std::to_chars(part.data(), part.data() + part.size(), x.denominator, base)
          .ptr);
  expect(std::string_view(text.data(), static_cast<std::size_t>(
                                           end - text.data())) == expected,
         "to_chars in a base", x, F(base, 1));
  F back(-5, 7);
  expect(
      from_chars(text.data(), end, back, base).ptr == end && identical(back, x),
      "from_chars in a base of its text", x, F(base, 1));

  Int integer = 0;
  const char* const first = bytes.data();
  const char* const last = first + bytes.size();
  const auto whole = std::from_chars(first, last, integer, base);
  F read(-5, 7);
  const auto ours = from_chars(first, last, read, base);
  // '+' and a slash are ours alone: compare where std::from_chars read an
  // integer that is all there is.
  if (whole.ec == std::errc{} && whole.ptr == last) {
    expect(ours.ptr == last && identical(read, F(integer, 1)),
           "from_chars in a base of an integer", read, F(base, 1));
  }
}

void checkText(std::string_view bytes, const std::array<Fraction, 3>& f,
               const std::array<Fraction64, 3>& f64, std::uint32_t choice) {
  checkParse<Fraction>(bytes);
  checkParse<Fraction64>(bytes);
  for (const Fraction x : f) checkTextForm(x);
  for (const Fraction64 x : f64) checkTextForm(x);
  checkReaders(bytes);
  checkApproximateOfBytes(bytes, choice);
  checkDecimals(f[0], choice);
  const int base = static_cast<int>(choice % 35) + 2;
  checkBase(bytes, f[1], base);
  checkBase(bytes, f64[1], base);
}

}  // namespace fraction_fuzz
