// Tests that a fraction type of another make moves into the text layer by
// supplying only its accumulation of digits and its digit source: a numerator
// of any number of decimal digits over a small denominator reads with the
// library's reader, writes its decimals through the library's layout and
// formats through the formatters' writer, a thousand digits as surely as
// 9 / 20. Also that the fixed widths' reader runs at compile time.

#include <gtest/gtest.h>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "format_testing.hpp"
#include "fraction/detail/decimal.hpp"
#include "fraction/detail/text.hpp"
#include "fraction/format.hpp"
#include "fraction/fraction.hpp"

namespace digits {

// A sign, a numerator of decimal digits with no leading zero, and a
// denominator that fits 32 bits, kept as read: not reduced, never zero.
struct LongFraction {
  // The flag can be set while the numerator is "0", since ratio() keeps the sign of "-0 / 5", so
  // the writers ask isNegative() instead of reading it.
  bool negative = false;
  std::string numerator = "0";
  std::uint64_t denominator = 1;
};

// The digits of a form as LongFraction keeps them: every significant digit
// of the numerator, and the denominator while it fits 32 bits.
class LongAccumulation {
 public:
  using Value = std::optional<LongFraction>;

  void addDigit(int digit) {
    // Leading zeros are dropped while nothing is stored, so "0012" is kept as "12" and an empty
    // string stands for zero.
    if (digits_.empty() && digit == 0) return;
    digits_ += static_cast<char>('0' + digit);
  }

  void addDenominatorDigit(int digit) {
    // Once the value is past the limit it stops growing. It can reach at most 42949672959, far
    // from overflowing 64 bits, and it stays above the limit, so ratio() refuses it however many
    // digits follow.
    if (bottom_ <= kMaxBottom) {
      bottom_ = bottom_ * 10 + static_cast<std::uint64_t>(digit);
    }
  }

  // The value is the stored digits times 10^power. "1.25" arrives as 125 with power -2 and gives
  // 125 / 100, left unreduced; "-.5e1" arrives as 5 with power 0 and gives -5 / 1.
  [[nodiscard]] Value decimal(std::int64_t power, bool negative) const {
    // Zero is settled before the power is looked at, so no exponent can make it fail, and its sign
    // is dropped.
    if (digits_.empty()) return LongFraction{};
    LongFraction f{.negative = negative, .numerator = digits_};
    if (power >= 0) {
      // Far more zeros than a test writes, so that no text asks for a
      // numerator that fills the memory.
      if (power > kMaxZeros) return std::nullopt;
      f.numerator.append(static_cast<std::size_t>(power), '0');
      return f;
    }
    for (std::int64_t i = 0; i < -power; ++i) {
      // Checking before the multiplication keeps the denominator within 32 bits. 10^9 is the
      // largest that passes, so a tenth pass returns, which also ends the loop early for a huge
      // negative power.
      if (f.denominator > kMaxBottom / 10) return std::nullopt;
      f.denominator *= 10;
    }
    return f;
  }

  [[nodiscard]] Value ratio(bool negative, bool bottomNegative) const {
    // A zero denominator is refused here, so LongDigits can divide without a check of its own.
    if (bottom_ == 0 || bottom_ > kMaxBottom) return std::nullopt;
    // Two different signs make the value negative and two equal ones cancel, so "3/-4" becomes -3
    // / 4 and the denominator is left without a sign.
    return LongFraction{.negative = negative != bottomNegative,
                        .numerator = digits_.empty() ? "0" : digits_,
                        .denominator = bottom_};
  }

 private:
  // A denominator of at most 32 bits also leaves LongDigits room to multiply a remainder by ten in
  // 64 bits.
  static constexpr std::uint64_t kMaxBottom =
      std::numeric_limits<std::uint32_t>::max();
  static constexpr std::int64_t kMaxZeros = 100'000;

  // Holds no leading zero; empty means zero, or that no digit has come yet.
  std::string digits_;
  std::uint64_t bottom_ = 0;
};

std::optional<LongFraction> parse(std::string_view text) {
  // Characters go in one at a time, and a refused one ends the reading at once. A text such as
  // "1e" passes take() to its end and is refused by value(), because the form is still incomplete.
  fraction::detail::TextReader<LongAccumulation> reader;
  for (const char c : text) {
    if (!reader.take(c)) return std::nullopt;
  }
  return reader.value();
}

// The long division of a LongFraction's numerator by its denominator.
class LongDigits final : public fraction::detail::DigitSource {
 public:
  // The whole integer part is worked out here, one digit of the numerator at a time, and what
  // remains starts the digits after the point. 999999 / 1000 leaves "999" and a rest of 999; 9 /
  // 20 leaves "0" and a rest of 9.
  explicit LongDigits(const LongFraction& f) : bottom_(f.denominator) {
    for (const char c : f.numerator) {
      rest_ = rest_ * 10 + static_cast<std::uint64_t>(c - '0');
      // The rest was below the denominator b, so ten times it plus a digit is at most 10b - 1, and
      // the quotient is a single digit.
      const auto digit = static_cast<char>('0' + rest_ / bottom_);
      rest_ %= bottom_;
      // Leading zeros of the quotient are skipped. When every digit was such a zero, the line
      // after the loop stores a single '0', so whole_ is never empty and back() is valid.
      if (!whole_.empty() || digit != '0') whole_ += digit;
    }
    if (whole_.empty()) whole_.push_back('0');
  }

  // The digits of the integer part, as many as whole() writes.
  [[nodiscard]] std::size_t wholeDigits() const noexcept {
    return whole_.size();
  }

  fraction::detail::WrittenDigits whole(std::span<char> out) noexcept override {
    // copy() writes no more than out can hold and returns how many characters it wrote, while last
    // is the final digit of the integer part even when out is shorter.
    return {.count = whole_.copy(out.data(), out.size()),
            .last = whole_.back()};
  }

  // Counts the zeros between the point and the first significant digit, and moves past them so
  // that next() starts on that digit. For 1 / 2000 the rest goes 1, 10, 100, 1000 and the result
  // is 3, as in 0.0005. The rest must not be zero, since the loop would then have nothing to stop
  // it.
  int skipZeros() noexcept override {
    int zeros = 0;
    for (; rest_ * 10 < bottom_; rest_ *= 10) ++zeros;
    return zeros;
  }

  // Each call goes on from the rest that the last one left, so the digits can be fetched in
  // pieces. An empty span changes nothing and returns '0'.
  char next(std::span<char> out) noexcept override {
    char last = '0';
    for (char& digit : out) {
      rest_ *= 10;
      last = static_cast<char>('0' + rest_ / bottom_);
      rest_ %= bottom_;
      digit = last;
    }
    return last;
  }

  // Tells the writer which way to round what has not been written. 5 / 8 after two places has a
  // rest of 4 out of 8, exactly a half, so the digit before it decides: 0.62 stays. 3 / 8 stops at
  // 0.37 with the same rest and goes up to 0.38.
  [[nodiscard]] fraction::detail::Rest rest() const noexcept override {
    using fraction::detail::Rest;
    if (rest_ == 0) return Rest::kZero;
    if (rest_ * 2 == bottom_) return Rest::kHalf;
    return rest_ * 2 > bottom_ ? Rest::kAboveHalf : Rest::kBelowHalf;
  }

 private:
  std::string whole_;
  // Stays below bottom_ between calls, which is what makes every next digit a single one.
  std::uint64_t rest_ = 0;
  std::uint64_t bottom_;
};

bool isNegative(const LongFraction& f) {
  // Zero has no sign here, so "-0 / 5" is written as "0 / 5".
  return f.negative && f.numerator != "0";
}

// The text form, as Fraction's to_chars writes it.
std::to_chars_result to_chars(char* first, char* last, const LongFraction& f) {
  const std::string text = (isNegative(f) ? "-" : "") + f.numerator +
                           std::string(fraction::detail::kSeparator) +
                           std::to_string(f.denominator);
  return fraction::detail::copyOut(text, first, last);
}

std::to_chars_result toDecimal(char* first, char* last, const LongFraction& f,
                               fraction::detail::DecimalStyle style) {
  // Writing uses the source up, so each call builds a fresh one.
  LongDigits digits(f);
  // The work space grows with the integer part, and it has to live until writeDecimal() returns.
  std::string work(fraction::detail::decimalWorkSize(digits.wholeDigits()),
                   '\0');
  return fraction::detail::writeDecimal(first, last, isNegative(f), digits,
                                        style, work);
}

}  // namespace digits

#if FRACTION_STD_FORMAT
// Both specialisations derive from the same Formatter template and differ only in the library
// named as its second argument, so either can be left out of a build without touching the other.
template <>
struct std::formatter<digits::LongFraction, char>
    : fraction::detail::Formatter<digits::LongFraction,
                                  fraction::detail::StdFormat> {};
#endif
#if FRACTION_FMT
template <>
struct fmt::formatter<digits::LongFraction, char>
    : fraction::detail::Formatter<digits::LongFraction,
                                  fraction::detail::FmtFormat> {};
#endif

namespace {

using digits::LongFraction;
using fraction::Fraction;
using fraction_testing::formatted;
using fraction_testing::libraries;
using fraction_testing::Library;
using fraction_testing::nameOf;

// The fixed widths' reader, run at compile time.
constexpr std::optional<Fraction> readAtCompileTime(std::string_view text) {
  // In a constant expression undefined behaviour is an error, so an overflow of signed integers or
  // a read outside an array on these inputs would stop the build.
  fraction::detail::PartReader<std::int32_t> reader;
  for (const char c : text) {
    if (!reader.take(c)) return std::nullopt;
  }
  return reader.value();
}

constexpr bool readsAs(std::string_view text, std::int32_t numerator,
                       std::int32_t denominator) {
  const std::optional<Fraction> f = readAtCompileTime(text);
  // Compares the stored parts, so -3 / 6 has to come back as -3 and 6 and not as -1 and 2. A
  // refused text gives false.
  return f && f->numerator == numerator && f->denominator == denominator;
}

static_assert(readsAs("1.25", 5, 4), "a decimal, in lowest terms");
static_assert(readsAs("-3 / 6", -3, 6), "the text form, as written");
// 2^31 has no positive 32-bit numerator, so it is held as MIN over -1. 2^32 has no such way out,
// as the refusal below asserts.
static_assert(readsAs("2147483648", std::numeric_limits<std::int32_t>::min(),
                      -1),
              "past MAX, flipped");
static_assert(!readAtCompileTime("4294967296"), "past every pair");
static_assert(!readAtCompileTime("1e"), "not a whole form");

std::string textOf(const std::optional<LongFraction>& f) {
  if (!f) return "none";
  // The 32 extra characters cover a sign, the separator and the digits of any denominator; the
  // string is then cut to where to_chars() stopped.
  std::string text(f->numerator.size() + 32, '\0');
  const std::to_chars_result result =
      digits::to_chars(text.data(), text.data() + text.size(), *f);
  text.resize(static_cast<std::size_t>(result.ptr - text.data()));
  return text;
}

TEST(TextSeams, AnotherAccumulationReadsTheSameForms) {
  struct Case {
    const char* text;
    const char* expected;
    const char* why;
  };
  // The texts stop on purpose at different stages: "1.5/2" holds a character that cannot follow,
  // "1e" ends too soon, and "3/0" is a whole form that LongAccumulation turns down itself.
  const Case cases[] = {
      {"1.25", "125 / 100", "a decimal's digits and its point"},
      {"-.5e1", "-5 / 1", "a lone point, a sign and an exponent"},
      {"7.e-2", "7 / 100", "a point with no digit after it"},
      {"3/-4", "-3 / 4", "the text form's denominator and its sign"},
      {"+12  /  5", "12 / 5", "spaces about the slash"},
      {"0012", "12 / 1", "leading zeros"},
      {"1e30", "1000000000000000000000000000000 / 1",
       "past every fixed width: only the accumulation bounds a value"},
      {"-0", "0 / 1", "negative zero"},
      {"1e", "none", "an exponent with no digits"},
      {"3 / x", "none", "a slash commits to the text form"},
      {"1.5/2", "none", "no decimal before a slash"},
      {"3/0", "none", "what this type cannot hold, its own rule"},
      {"", "none", "no form"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(textOf(digits::parse(c.text)), c.expected);
  }
}

LongFraction longOf(std::int64_t numerator, std::uint32_t denominator) {
  // The magnitude is taken in unsigned arithmetic, where 0 - x wraps as wanted even for the most
  // negative value, which has no positive counterpart in its own type.
  const std::uint64_t m = numerator < 0
                              ? 0U - static_cast<std::uint64_t>(numerator)
                              : static_cast<std::uint64_t>(numerator);
  return {.negative = numerator < 0,
          .numerator = std::to_string(m),
          .denominator = denominator};
}

TEST(TextSeams, AnotherDigitSourceWritesWhatFractionWrites) {
  struct Value {
    std::int32_t numerator;
    std::int32_t denominator;
    const char* why;
  };
  // The expected text comes from formatting the same value as a Fraction, so a row holds no text
  // of its own. Each denominator is positive, as the cast to unsigned below needs.
  const Value values[] = {
      {9, 20, "the demo's value"},
      {1, 3, "digits that never end"},
      {5, 8, "a tie at two places, to even: down"},
      {3, 8, "a tie at two places, to even: up"},
      {999'999, 1000, "a carry through every digit"},
      {1, 2000, "zeros after the point before the first digit"},
      {123'456'789, 1, "%e rounds inside the integer part"},
      {125, 1, "a tie inside the integer part, to even"},
      {135, 1, "a tie inside the integer part, odd"},
      {-7, 2, "a sign"},
      {-1, 3000, "a sign on a value that rounds to zero"},
      {0, 5, "zero"},
      {std::numeric_limits<std::int32_t>::max(), 7, "the largest numerator"},
  };
  const char* const formatTexts[] = {
      "{}",      "{:.3f}",     "{:.0f}",    "{:e}",    "{:.1e}", "{:.0e}",
      "{:g}",    "{:.3g}",     "{:#.3g}",   "{:.10g}", "{:%}",   "{:.1%}",
      "{:.30f}", "{:+012.2f}", "{:^15.1e}", "{:>20}",  "{:E}",   "{:#.0f}",
  };
  for (const Library library : libraries()) {
    SCOPED_TRACE(nameOf(library));
    for (const Value& v : values) {
      SCOPED_TRACE(v.why);
      const Fraction f(v.numerator, v.denominator);
      const LongFraction other =
          longOf(v.numerator, static_cast<std::uint32_t>(v.denominator));
      // Every format is tried on every value, so a value chosen for one format, such as 999.999
      // for the carry under {:.0f}, is also seen under widths, signs and percentages.
      for (const char* formatText : formatTexts) {
        SCOPED_TRACE(formatText);
        EXPECT_EQ(formatted(library, formatText, other),
                  formatted(library, formatText, f));
      }
    }
  }
}

// The pieces one after the other, built by appending only: GCC 12 at -O3
// warns in error of an overlap in a std::string + std::string.
std::string joined(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (const std::string_view piece : pieces) text.append(piece);
  return text;
}

TEST(TextSeams, AThousandDigitNumeratorFormatsInFull) {
  // 10^999 has a thousand digits. Divided by 8 it is exactly 125 followed by 996 zeros, 999 digits
  // in all, and divided by 3 it is 999 threes before the point with more threes after it.
  const std::string one = joined({"1", std::string(999, '0')});  // 10^999
  const std::string twoThousand = joined({"1", std::string(1999, '0')});
  const std::string eighth = joined({"125", std::string(996, '0')});
  const std::string third(999, '3');  // 10^999 / 3, truncated
  struct Case {
    const char* formatText;
    LongFraction value;
    std::string expected;
    const char* why;
  };
  const LongFraction oneEighth{.numerator = one, .denominator = 8};
  const LongFraction oneThird{.numerator = one, .denominator = 3};
  const LongFraction longEighth{.numerator = twoThousand, .denominator = 8};
  const LongFraction minusEighth{
      .negative = true, .numerator = one, .denominator = 8};
  std::vector<Case> cases;
  cases.push_back({"{}", oneEighth, joined({one, " / 8"}),
                   "the text form in the room on the stack"});
  cases.push_back({"{}", longEighth, joined({twoThousand, " / 8"}),
                   "a text form longer than the room on the stack"});
  cases.push_back({"{:.2f}", oneEighth, joined({eighth, ".00"}),
                   "a thousand digits before the point"});
  cases.push_back({"{:.1000f}", oneEighth,
                   joined({eighth, ".", std::string(1000, '0')}),
                   "a decimal longer than the room on the stack"});
  cases.push_back({"{:.5f}", oneThird, joined({third, ".33333"}),
                   "long division through every digit"});
  cases.push_back(
      {"{:.3e}", minusEighth, "-1.250e+998", "an exponent of three digits"});
  cases.push_back(
      {"{:.4g}", oneThird, "3.333e+998", "%g chooses the exponent"});
  // The text is 1000 digits and the four characters " / 8", so a width of 1010 leaves six places
  // to fill.
  cases.push_back({"{:*>1010}", oneEighth,
                   joined({std::string(6, '*'), one, " / 8"}),
                   "a width past a thousand"});
  // A percentage is the value times 100, which puts two more zeros after the 999 digits.
  cases.push_back(
      {"{:+.0%}", oneEighth, joined({"+", eighth, "00%"}), "a percentage"});
  for (const Library library : libraries()) {
    SCOPED_TRACE(nameOf(library));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.why);
      SCOPED_TRACE(c.formatText);
      EXPECT_EQ(formatted(library, c.formatText, c.value), c.expected);
    }
  }
}

}  // namespace
