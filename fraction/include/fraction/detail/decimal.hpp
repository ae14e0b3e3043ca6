// The exact decimal text of fractions of every type, as to_chars and the
// formatters write it. A type supplies a digit source, the exact digits of
// its magnitude; one layout in the library turns them into the text of %f, %e
// or %g, rounded half to even, whatever the size of the parts.

#ifndef FRACTION_DETAIL_DECIMAL_HPP_
#define FRACTION_DETAIL_DECIMAL_HPP_

#include <charconv>
#include <cstddef>
#include <span>
#include <string_view>

#include "fraction/fraction.hpp"

namespace fraction::detail {

// A decimal presentation in full, as std::format's types ask for it; to_chars
// with a format and precision is the case of no flag set.
struct DecimalStyle {
  std::chars_format format = std::chars_format::general;
  int precision = 6;
  bool percent = false;    // '%': a hundred times the value, fixed, and '%'
  bool alternate = false;  // '#': a point always; for general, every zero
  bool upper = false;      // 'E', 'F' and 'G': "E", "INF" and "NAN"
};

// Writes the decimal as to_chars does, in the given style.
template <Part Int>
std::to_chars_result toDecimal(char* first, char* last, BasicFraction<Int> f,
                               DecimalStyle style) noexcept;

// What the digits of a value not yet read are worth against half a unit of
// the last digit read: all the layout needs to round half to even.
enum class Rest { kZero, kBelowHalf, kHalf, kAboveHalf };

// What a digit source has written: how many digits, and the last of them, so
// that the layout rounds by it without reading back what was written.
struct WrittenDigits {
  std::size_t count;
  char last;
};

// The exact decimal digits of a non-negative value, read once, from the
// first: the leading digits, those of the integer part, then the next digits
// after the point, as many as the layout asks for.
class DigitSource {
 public:
  DigitSource() = default;
  DigitSource(const DigitSource&) = default;
  DigitSource(DigitSource&&) = default;
  DigitSource& operator=(const DigitSource&) = default;
  DigitSource& operator=(DigitSource&&) = default;
  virtual ~DigitSource() = default;

  // Writes the digits of the integer part to `out`, with no leading zero and
  // "0" when it is zero. `out` has room for the count of digits that sized
  // the work of writeDecimal.
  virtual WrittenDigits whole(std::span<char> out) noexcept = 0;
  // Reads the zeros after the point before the first digit that is not one,
  // and returns how many there were; asked only of a value in (0, 1).
  virtual int skipZeros() noexcept = 0;
  // Writes the next out.size() digits after the point to `out`, at least
  // one, and returns the last.
  virtual char next(std::span<char> out) noexcept = 0;
  // What the digits after those read are worth, counting every digit after
  // the point when none has been read.
  [[nodiscard]] virtual Rest rest() const noexcept = 0;
};

// The room writeDecimal works in for a value whose integer part has
// `wholeDigits` digits, at any precision up to kMaxPrecision: the digits,
// and the text made of them.
constexpr std::size_t decimalWorkSize(std::size_t wholeDigits) noexcept {
  // A sign, two digits that '%' moves before the point and one carried into
  // them, a point, the digits after it, and an exponent of an int's digits.
  constexpr std::size_t kAround = 16;
  return 2 * (wholeDigits + static_cast<std::size_t>(kMaxPrecision) + kAround);
}

// Writes the decimal of the finite value whose magnitude `digits` gives, with
// a '-' if `negative`, as to_chars with a format and precision does, using
// `work` of at least decimalWorkSize(n) characters, where the integer part
// has at most n digits.
std::to_chars_result writeDecimal(char* first, char* last, bool negative,
                                  DigitSource& digits, DecimalStyle style,
                                  std::span<char> work) noexcept;

// What stands in a decimal's place for a value that is not finite.
enum class NotFinite { kInfinity, kNoValue };

// Writes "inf", with a '-' if `negative`, or "nan", in the given style, as
// to_chars with a format and precision does.
std::to_chars_result writeNotFinite(char* first, char* last, bool negative,
                                    NotFinite value,
                                    DecimalStyle style) noexcept;

}  // namespace fraction::detail

#endif  // FRACTION_DETAIL_DECIMAL_HPP_
