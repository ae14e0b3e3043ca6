// Tests of format.hpp with each formatting library the build has: std::format
// where the standard library has it, and fmt where it was found. Every table
// runs through each library, so that both give the same characters. The
// decimal rows give what Python 3.12's format(Fraction(n, d), ".3f") and
// the like give.
// This program needs no library but GoogleTest, so that it can be built with
// a second standard library.

#include "fraction/format.hpp"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "format_testing.hpp"
#include "fraction/fraction.hpp"

// The header's own reading of the standard library, which a user's program
// gets with no option set, must find std::format exactly where it compiles
// (libc++ 16 has it with no __cpp_lib_format).
static_assert(FRACTION_STD_FORMAT == FRACTION_EXPECT_STD_FORMAT,
              "format.hpp misjudges whether std::format is there");

namespace {

using fraction::Fraction;
using fraction::Fraction64;
using fraction_testing::formatted;
using fraction_testing::libraries;
using fraction_testing::Library;
using fraction_testing::nameOf;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();

// Whether formatting throws the library's own format_error.
template <typename... Args>
bool refuses(Library library, std::string_view text, const Args&... args) {
  // std::format_error and fmt::format_error both derive from std::runtime_error, so one handler
  // receives either and then asks which it is. An exception of another kind is not caught and
  // fails the test that called this.
  try {
    (void)formatted(library, text, args...);
  } catch (const std::runtime_error& error) {
#if FRACTION_STD_FORMAT
    if (library == Library::kStd) {
      // The cast of a pointer gives null for another type, so an error thrown by the wrong
      // library, or a plain runtime_error, does not count as a refusal.
      return dynamic_cast<const std::format_error*>(&error) != nullptr;
    }
#endif
#if FRACTION_FMT
    if (library == Library::kFmt) {
      return dynamic_cast<const fmt::format_error*>(&error) != nullptr;
    }
#endif
  }
  // This is reached when formatting succeeded, and also when the library asked for is not part of
  // the build.
  return false;
}

// In many rows why names the fault that a failing row would point to and not the behaviour wanted:
// "left alignment ignored" stands beside the correctly aligned text.
template <typename F>
struct Case {
  const char* text;
  F value;
  const char* expected;
  const char* why;
};

// The format text is a run-time string here, so one table can serve each library. The traces add
// the library, the reason and the format text to a failure, which would otherwise show only the
// two strings.
template <typename F>
void expectFormats(const std::vector<Case<F>>& cases) {
  for (const Library library : libraries()) {
    SCOPED_TRACE(nameOf(library));
    for (const Case<F>& c : cases) {
      SCOPED_TRACE(c.why);
      SCOPED_TRACE(c.text);
      EXPECT_EQ(formatted(library, c.text, c.value), c.expected);
    }
  }
}

// With no type the stored parts are written as they are: 36/-80 is not reduced and 1/0 is not inf.
// Sign options look at the numerator alone, so 1/-2 becomes "+1 / -2" although its value is
// negative. The width covers the whole text, aligned right by default, and a fill counts as one
// character however many bytes it has: "1 / 2" in a width of 9 takes two fills on each side.
TEST(FractionFormat, TextFormWithNoType) {
  expectFormats<Fraction>({
      {"{}", {9, 20}, "9 / 20", "not the text form of <<"},
      {"{}", {36, -80}, "36 / -80", "reduced or a sign moved"},
      {"{:>10}", {9, 20}, "    9 / 20", "the width given to a part alone"},
      {"{:10}", {9, 20}, "    9 / 20", "left-aligned by default, as text"},
      {"{:<10}", {9, 20}, "9 / 20    ", "left alignment ignored"},
      {"{:*^10}", {9, 20}, "**9 / 20**", "a fill or centring ignored"},
      {"{:é^9}", {1, 2}, "éé1 / 2éé", "a fill of two UTF-8 bytes"},
      {"{:→>8}", {9, 20}, "→→9 / 20", "a three-byte fill read as two bytes"},
      {"{:😀<7}", {1, 2}, "1 / 2😀😀", "a fill of four UTF-8 bytes"},
      {"{:3}", {9, 20}, "9 / 20", "a narrow width cutting the text"},
      {"{:+}", {1, -2}, "+1 / -2", "the sign put on the denominator or value"},
      {"{:+}", {-1, 2}, "-1 / 2", "a second sign before a negative part"},
      {"{:+}", {0, 0}, "+0 / 0", "no sign before a zero numerator"},
      {"{: }", {3, 4}, " 3 / 4", "the space sign ignored"},
      {"{:-}", {3, 4}, "3 / 4", "the minus sign option writing '+'"},
      {"{}", {kMin, kMin}, "-2147483648 / -2147483648", "MIN cut short"},
      {"{}", {1, 0}, "1 / 0", "n/0 written as inf with no type"},
  });
  // The text of kMin64/1 has 24 characters, 20 for the numerator with its sign and 4 for the rest,
  // so a width of 30 adds six blanks.
  expectFormats<Fraction64>({
      {"{}",
       {kMin64, kMax64},
       "-9223372036854775808 / 9223372036854775807",
       "64-bit ends cut short"},
      {"{:>30}",
       {kMin64, 1},
       "      -9223372036854775808 / 1",
       "the width of a 64-bit text"},
  });
}

// The exact decimal of every presentation, each row as Python 3.12 writes
// it.
TEST(FractionFormat, DecimalAsPythonWritesIt) {
  // Ties are judged on the exact value and go to the even digit: 1/8 is 0.125 and gives 0.12, 3/8
  // is 0.375 and gives 0.38. A negative value keeps its sign when it rounds to zero, but 0/-5 is
  // not negative. For g the rounding comes before the choice of form: 999.5 at three figures
  // becomes 1000, whose exponent 3 is not below the precision, so it is written 1e+03. An explicit
  // alignment cancels the '0' option.
  expectFormats<Fraction>({
      // f: rounded half to even at the precision.
      {"{:.2f}", {1, 8}, "0.12", "a tie rounded up, not to even"},
      {"{:.2f}", {5, 8}, "0.62", "a tie rounded away from zero"},
      {"{:.2f}", {3, 8}, "0.38", "a tie with an odd digit rounded down"},
      {"{:.5f}", {1, 3}, "0.33333", "digits of a repeating decimal wrong"},
      {"{:.0f}", {-1, 2}, "-0", "negative zero lost its sign"},
      {"{:.0f}", {1, 2}, "0", "a tie at the units rounded up from 0"},
      {"{:.0f}", {3, 2}, "2", "a tie at the units rounded down from 1"},
      {"{:.0f}", {5, 2}, "2", "2.5 rounded away from zero"},
      {"{:.0f}", {-5, 2}, "-2", "-2.5 rounded away from zero"},
      {"{:.0f}", {2, 3}, "1", "truncated rather than rounded"},
      {"{:.2f}", {-1, 1000}, "-0.00", "a negative value rounding to zero"},
      {"{:.2f}", {0, -5}, "0.00", "zero over a negative taken as negative"},
      {"{:.2f}", {-1, -8}, "0.12", "the signs of both parts not cancelled"},
      {"{:.2f}", {1, -8}, "-0.12", "the denominator's sign lost"},
      {"{:f}", {1, 3}, "0.333333", "the default precision not 6"},
      {"{:.2f}", {9995, 1000}, "10.00", "a carry into a new integer digit"},
      {"{:#.0f}", {1, 1}, "1.", "'#' not keeping the point"},
      {"{:.1f}", {kMin, 1}, "-2147483648.0", "the magnitude of MIN"},
      {"{:.40f}",
       {1, 7},
       "0.1428571428571428571428571428571428571429",
       "digits past a double's precision inexact"},
      // e and E.
      {"{:.3e}", {1, 3}, "3.333e-01", "the exponent written as %e does not"},
      {"{:+.3e}", {-1, 3}, "-3.333e-01", "'+' added to a negative value"},
      {"{:E}", {1, 3}, "3.333333E-01", "E not upper-case"},
      {"{:e}", {0, 1}, "0.000000e+00", "zero's exponent not +00"},
      {"{:.0e}", {25, 1}, "2e+01", "a tie in e rounded up, not to even"},
      {"{:.0e}", {35, 1}, "4e+01", "a tie in e with an odd digit"},
      {"{:#.0e}", {1, 1}, "1.e+00", "'#' not keeping the point in e"},
      {"{:#e}", {1, 8}, "1.250000e-01", "'#' changing e's digits"},
      {"{:.1e}", {9999, 1000}, "1.0e+01", "a carry not raising the exponent"},
      {"{:.3e}", {kMax, kMin}, "-1.000e+00", "a value just above -1"},
      {"{:.2e}", {1, kMin}, "-4.66e-10", "the least magnitude, 2^-31"},
      // g and G: %e's or %f's form by the exponent, trailing zeros dropped.
      {"{:g}", {1, 3}, "0.333333", "g's precision not counting figures"},
      {"{:g}", {1, 10000}, "0.0001", "the exponent -4 written in e"},
      {"{:g}", {1, 100000}, "1e-05", "the exponent -5 written in f"},
      {"{:g}", {123456, 1}, "123456", "an exponent below the precision in e"},
      {"{:g}", {1234567, 1}, "1.23457e+06", "an exponent at the precision"},
      {"{:.0g}", {1, 3}, "0.3", "precision 0 not read as 1"},
      {"{:.3g}", {100, 1}, "100", "trailing zeros of the integer dropped"},
      {"{:.3g}", {1000, 1}, "1e+03", "g's choice ignoring the exponent"},
      {"{:.3g}", {9995, 10}, "1e+03", "g's choice made before rounding"},
      {"{:.1g}", {95, 1000}, "0.1", "a carry across g's forms"},
      {"{:.1g}", {-1, 20}, "-0.05", "a tie in g rounded up, not to even"},
      {"{:.2g}", {-99999, 1000000}, "-0.1", "a carry in g's fixed form"},
      {"{:.4g}", {1, 10000}, "0.0001", "zeros before the figures dropped"},
      {"{:#g}", {1, 2}, "0.500000", "'#' not keeping g's zeros"},
      {"{:#.3g}", {1, 1}, "1.00", "'#' not keeping the zeros of a whole"},
      {"{:#.0g}", {5, 1}, "5.", "'#' not keeping g's point"},
      {"{:G}", {1, 100000}, "1E-05", "G not upper-case"},
      {"{:g}", {0, 5}, "0", "zero not written as 0"},
      {"{:g}", {kMin, 1}, "-2.14748e+09", "MIN in g"},
      {"{:.10g}", {kMax, 1}, "2147483647", "MAX with all its figures"},
      {"{:.3g}", {1, kMax}, "4.66e-10", "the least positive magnitude"},
      // %: a hundred times the value, fixed.
      {"{:.1%}", {1, 3}, "33.3%", "% not multiplying by 100"},
      {"{:%}", {1, 8}, "12.500000%", "% not of precision 6"},
      {"{:.0%}", {1, 200}, "0%", "a tie in % rounded up from 0"},
      {"{:.0%}", {3, 200}, "2%", "a tie in % rounded down from 1"},
      {"{:#.0%}", {1, 3}, "33.%", "'#' not keeping %'s point"},
      {"{:.3%}", {-1, 3}, "-33.333%", "a negative percentage"},
      // Sign, fill, alignment and zeros.
      {"{: .2f}", {1, 8}, " 0.12", "the space sign ignored"},
      {"{:+.2f}", {1, 8}, "+0.12", "the plus sign ignored"},
      {"{:>8.2f}", {1, 8}, "    0.12", "right alignment ignored"},
      {"{:8.2f}", {1, 8}, "    0.12", "not right-aligned by default"},
      {"{:<8.2f}", {1, 8}, "0.12    ", "left alignment ignored"},
      {"{:^8.2f}", {1, 8}, "  0.12  ", "centring ignored"},
      {"{:*^9.2f}", {1, 8}, "**0.12***", "the odd fill put before the text"},
      {"{:^+10.1f}", {1, 4}, "   +0.2   ", "the sign outside the centring"},
      {"{:08.3f}", {22, 7}, "0003.143", "'0' not padding with zeros"},
      {"{:+08.2f}", {-1, 8}, "-0000.12", "zeros put before the sign"},
      {"{:<08.2f}", {1, 2}, "0.50    ", "'0' kept beside an alignment"},
      {"{:*<08.2f}", {1, 2}, "0.50****", "'0' in place of the fill given"},
      {"{:015.3e}", {-1, 3}, "-000003.333e-01", "zeros in e misplaced"},
  });
  // kMax64/3 leaves a remainder of 1, so its decimals are threes without end. Asking for 25 of
  // them needs far more figures than 64-bit arithmetic or a double can carry.
  expectFormats<Fraction64>({
      {"{:e}", {kMin64, 1}, "-9.223372e+18", "the magnitude of MIN"},
      {"{:.20f}", {1, kMin64}, "-0.00000000000000000011", "2^-63 in f"},
      {"{:.12g}", {kMax64, 1}, "9.22337203685e+18", "MAX in g"},
      {"{:.25f}",
       {kMax64, 3},
       "3074457345618258602.3333333333333333333333333",
       "a long division past 64 bits"},
  });
}

// What no Python fraction can be: n/0 and 0/0 are written as std::format
// writes a double's infinities and NaN, and a width or a sign is applied as
// for a double.
TEST(FractionFormat, InfinityAndNoValueAsForADouble) {
  // A type turns n/0 into an infinity with the numerator's sign, where the form with no type keeps
  // "1 / 0". The '0' option pads with blanks here, since zeros before inf would make no number,
  // while the width, a plus sign and the closing % still apply.
  expectFormats<Fraction>({
      {"{:f}", {1, 0}, "inf", "n/0 not infinity"},
      {"{:e}", {-7, 0}, "-inf", "the sign of -n/0 lost"},
      {"{:g}", {0, 0}, "nan", "0/0 not NaN"},
      {"{:F}", {-1, 0}, "-INF", "F not upper-case for infinity"},
      {"{:E}", {0, 0}, "NAN", "E not upper-case for NaN"},
      {"{:G}", {3, 0}, "INF", "G not upper-case for infinity"},
      {"{:%}", {1, 0}, "inf%", "% dropped for infinity"},
      {"{:+f}", {0, 0}, "+nan", "the plus sign dropped for NaN"},
      {"{:08f}", {1, 0}, "     inf", "infinity padded with zeros"},
      {"{:<6e}", {1, 0}, "inf   ", "alignment ignored for infinity"},
  });
}

TEST(FractionFormat, DynamicWidthAndPrecision) {
  for (const Library library : libraries()) {
    SCOPED_TRACE(nameOf(library));
    // With automatic numbering the nested fields take the arguments after the value in order: 9 is
    // the width and 3 the precision, so "0.667" gets four blanks before it.
    EXPECT_EQ(formatted(library, "{:{}.{}f}", Fraction(2, 3), 9, 3),
              "    0.667");
    EXPECT_EQ(formatted(library, "{:{}}", Fraction(9, 20), 8), "  9 / 20");
    // Explicit indices may come in any order. The width is argument 2, which is 10, and the
    // precision is argument 1, which is 2, so the eight characters of "3.33e-01" get two blanks.
    EXPECT_EQ(formatted(library, "{0:{2}.{1}e}", Fraction(1, 3), 2, 10),
              "  3.33e-01");
    // The limit itself is accepted, here as an unsigned argument: "0." and 1000 decimals make 1002
    // characters.
    EXPECT_EQ(formatted(library, "{:.{}f}", Fraction(1, 7), 1000U).size(),
              1002U);
    // A nested precision is not known while the format text is parsed, so the limit has to be
    // enforced once more when the argument is read. The same holds for the negative width and the
    // arguments of a wrong type below.
    EXPECT_TRUE(refuses(library, "{:.{}f}", Fraction(1, 7), 1001))
        << "a precision above the limit";
    EXPECT_TRUE(refuses(library, "{:{}}", Fraction(1, 7), -1))
        << "a negative width";
    EXPECT_TRUE(refuses(library, "{:.{}f}", Fraction(1, 7), 1.5))
        << "a precision that is not an integer";
    EXPECT_TRUE(refuses(library, "{:{}}", Fraction(1, 7), "8"))
        << "a width that is a string";
  }
}

// '#', '0' and a precision describe a decimal, so they are refused when no type asks for one.
// Locale forms are refused with a type and without one. Both libraries must reject the same
// strings, each with its own error type.
TEST(FractionFormat, RefusesInvalidOptions) {
  struct Refused {
    const char* text;
    const char* why;
  };
  const Refused cases[] = {
      {"{:#}", "'#' with no type"},
      {"{:0}", "'0' with no type"},
      {"{:010}", "'0' and a width with no type"},
      {"{:.2}", "a precision with no type"},
      {"{:L}", "L with no type"},
      {"{:Lf}", "L with a type"},
      {"{:.2Lf}", "L after a precision"},
      {"{:d}", "an integer's type"},
      {"{:x}", "a hexadecimal type"},
      {"{:s}", "a string's type"},
      {"{:ff}", "two types"},
      {"{:.f}", "a point with no precision"},
      {"{:.1001f}", "a precision above kMaxPrecision"},
      {"{:{<5}", "'{' as the fill"},
      {"{:+-f}", "two signs"},
  };
  for (const Library library : libraries()) {
    SCOPED_TRACE(nameOf(library));
    for (const Refused& c : cases) {
      SCOPED_TRACE(c.why);
      // The value 1/2 is an ordinary one, so an error can come only from the format text.
      EXPECT_TRUE(refuses(library, c.text, Fraction(1, 2))) << c.text;
    }
    // With the row of 1001 above, this fixes the limit from both sides. It also shows that
    // refuses() can answer false, so the checks in the loop are not satisfied by a function that
    // reports each string as refused.
    EXPECT_FALSE(refuses(library, "{:.1000f}", Fraction(1, 2)))
        << "kMaxPrecision itself refused";
  }
}

// Literal format strings, checked when they compile.
TEST(FractionFormat, LiteralStrings) {
#if FRACTION_STD_FORMAT
  // A literal is parsed during compilation, so this line builds only if the formatter's parse()
  // can run in a constant expression. The tables above reach it at run time.
  EXPECT_EQ(std::format("{:.3f}", Fraction(22, 7)), "3.143");
  // One call mixes both widths, each with its own options. -1/8 is -1.25e-01, a tie at one decimal
  // that goes to the even 2, and '+' adds nothing to a negative value.
  EXPECT_EQ(std::format("{} and {:+.1e}", Fraction(1, 2), Fraction64(-1, 8)),
            "1 / 2 and -1.2e-01");
#endif
#if FRACTION_FMT
  EXPECT_EQ(fmt::format("{:.3f}", Fraction(22, 7)), "3.143");
  // The same literal and the same expected text as for std::format, so a build with both libraries
  // holds them to one result.
  EXPECT_EQ(fmt::format("{} and {:+.1e}", Fraction(1, 2), Fraction64(-1, 8)),
            "1 / 2 and -1.2e-01");
#endif
}

// The formatters write what to_chars writes.
TEST(FractionFormat, AgreesWithToChars) {
  // The values cover a repeating decimal, a negative value, MIN as a numerator, a magnitude near
  // 2^-31 and zero. None is infinite or 0/0.
  const Fraction values[] = {{1, 3}, {-22, 7}, {kMin, 3}, {1, kMax}, {0, 1}};
  // Each format text is paired with the chars_format that must give the same characters. The
  // precision is a nested field, so one text serves all the precisions of the loop below.
  const std::pair<const char*, std::chars_format> types[] = {
      {"{:.{}f}", std::chars_format::fixed},
      {"{:.{}e}", std::chars_format::scientific},
      {"{:.{}g}", std::chars_format::general},
  };
  for (const Library library : libraries()) {
    SCOPED_TRACE(nameOf(library));
    for (const Fraction f : values) {
      for (const auto& [text, format] : types) {
        // 0 leaves out the decimal point in fixed and scientific form, while 60 asks for many more
        // figures than a double holds, so both sides have to work from the exact fraction.
        for (const int precision : {0, 1, 5, 17, 60}) {
          // 128 characters are enough for the longest text here: kMin/3 in fixed form with 60
          // decimals takes 71, made up of a sign, nine digits, the point and the decimals. A
          // longer precision or a larger value would need this size checked again.
          std::array<char, 128> chars{};
          const auto result = fraction::to_chars(
              chars.data(), chars.data() + chars.size(), f, format, precision);
          // result.ptr marks the end of the text only when to_chars succeeded, so a failure must
          // stop the test before the next statement uses it.
          ASSERT_EQ(result.ec, std::errc{});
          // to_chars writes no terminating zero, so the text is taken as the range from the start
          // of the buffer to result.ptr.
          EXPECT_EQ(formatted(library, text, f, precision),
                    std::string_view(
                        chars.data(),
                        static_cast<std::size_t>(result.ptr - chars.data())));
        }
      }
    }
  }
}

}  // namespace
