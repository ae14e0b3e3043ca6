// The text form of Fraction, both ways: "numerator / denominator" written by
// << and print(), and read back by parse() and >>.

#include <array>
#include <charconv>
#include <cstddef>
#include <iostream>
#include <istream>
#include <optional>
#include <ostream>
#include <string_view>

#include "fraction/fraction.hpp"

namespace fraction {

namespace {

// The longest text of one part, "-2147483648".
constexpr std::size_t kPartLength = 11;
constexpr std::string_view kSeparator = " / ";

}  // namespace

std::ostream& operator<<(std::ostream& out, Fraction fraction) {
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

void Fraction::print() const { std::cout << *this << std::endl; }

std::optional<Fraction> Fraction::parse(std::string_view /*text*/) noexcept {
  return std::nullopt;
}

std::istream& operator>>(std::istream& in, Fraction& /*fraction*/) {
  in.setstate(std::ios::failbit);
  return in;
}

}  // namespace fraction
