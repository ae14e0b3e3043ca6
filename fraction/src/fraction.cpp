// Text output of Fraction: the only part of the type that is not constexpr.

#include "fraction/fraction.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <iostream>
#include <ostream>
#include <string_view>

std::ostream& operator<<(std::ostream& out, Fraction fraction) {
  // Formatted into a local buffer with std::to_chars, so the digits never
  // take a locale's grouping, nothing is allocated, and a field width set on
  // the stream pads the whole text rather than the numerator alone.
  // The longest text, "-2147483648 / -2147483648", has 25 characters.
  constexpr std::string_view separator = " / ";
  std::array<char, 32> text{};
  char* const first = text.data();
  char* const last = first + text.size();
  char* next = std::to_chars(first, last, fraction.numerator).ptr;
  next = std::copy(separator.begin(), separator.end(), next);
  next = std::to_chars(next, last, fraction.denominator).ptr;
  return out << std::string_view(first, static_cast<std::size_t>(next - first));
}

void Fraction::print() const { std::cout << *this << std::endl; }
