// Tests of the <charconv> pair and to_string for both widths: tables of the
// text form and of each decimal presentation, the decimals of random values
// against GMP's exact rounding at every precision up to kMaxPrecision, what
// to_chars does without room, how far from_chars reads, and both in every
// base against GMP's text of the parts.

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "fraction/fraction.hpp"
#include "fraction_testing.hpp"
#include "gmp_testing.hpp"

namespace {

using fraction::Fraction;
using fraction::Fraction64;
using fraction::kMaxPrecision;

using fraction_testing::edgeGrid;
using fraction_testing::exactValue;
using fraction_testing::kMax;
using fraction_testing::kMax64;
using fraction_testing::kMin;
using fraction_testing::kMin64;
using fraction_testing::modelFixed;
using fraction_testing::modelScientific;
using fraction_testing::RandomFractions;

// The operand of noexcept is never evaluated, so the null pointers only help choose an overload
// and nothing is written through them. The unqualified names are found through the namespace of
// the fraction argument.
static_assert(noexcept(to_chars(nullptr, nullptr, Fraction())));
static_assert(noexcept(to_chars(nullptr, nullptr, Fraction64(),
                                std::chars_format::fixed, 2)));
// from_chars stores its result in the last argument, so the check needs an lvalue. declval
// supplies one without building an object, which is allowed because the expression is never run.
static_assert(noexcept(from_chars(nullptr, nullptr,
                                  std::declval<Fraction&>())));
static_assert(noexcept(to_chars(nullptr, nullptr, Fraction(), 16)));
static_assert(noexcept(from_chars(nullptr, nullptr, std::declval<Fraction64&>(),
                                  16)));
// The string it returns may have to allocate, and an allocation can throw. Marking it noexcept
// would turn std::bad_alloc into a call of std::terminate.
static_assert(!noexcept(to_string(Fraction())), "to_string allocates");

// What to_chars writes into a buffer larger than any text, or its error.
template <typename F>
std::string written(F f) {
  // The longest text form has 43 characters: -9223372036854775808 takes 20, twice, and " / " takes
  // 3. Running out of room is therefore no valid outcome here.
  std::array<char, 64> chars{};
  const auto [ptr, ec] = to_chars(chars.data(), chars.data() + chars.size(), f);
  if (ec != std::errc{}) return "error";
  // to_chars writes no terminating zero, so the string is built from the two pointers, and a wrong
  // ptr shows up as missing or extra characters.
  return {chars.data(), ptr};
}

template <typename F>
std::string written(F f, std::chars_format format, int precision) {
  // The text before and after the requested digits is short: a sign, at most 19 digits of a whole
  // part and a point, or a sign, a digit, a point and an exponent. The 64 spare characters cover
  // either, so a refusal seen through this helper is not for lack of room.
  std::vector<char> chars(kMaxPrecision + 64);
  const auto [ptr, ec] =
      to_chars(chars.data(), chars.data() + chars.size(), f, format, precision);
  // Both halves of the refusal are required: the error code and ptr equal to last. A refusal that
  // leaves ptr elsewhere falls through to "error" and fails the rows that expect "too large".
  if (ec == std::errc::value_too_large && ptr == chars.data() + chars.size()) {
    return "too large";
  }
  if (ec != std::errc{}) return "error";
  return {chars.data(), ptr};
}

// The fields of a fraction for a failure message.
template <typename F>
std::string partsOf(F f) {
  // Writes the stored fields, not the value, so 2/4 and 1/2 give different strings. The tests
  // below also compare these strings where the representation matters.
  return std::to_string(f.numerator) + "/" + std::to_string(f.denominator);
}

TEST(FractionToChars, WritesTheTextForm) {
  struct Case {
    Fraction64 f;
    const char* expected;
    // Names the fault that a failing row points to; SCOPED_TRACE prints it with the failure.
    const char* why;
  };
  // The text form shows the parts as stored: -36/80 is not reduced to -9/20, 1/-2 keeps its sign
  // in the denominator, and 0/0 is written like any other pair.
  const Case cases[] = {
      {{9, 20}, "9 / 20", "not the text form of <<"},
      {{-36, 80}, "-36 / 80", "reduced, or the sign lost"},
      {{1, -2}, "1 / -2", "a sign moved to the numerator"},
      {{0, 0}, "0 / 0", "0/0 not written as stored"},
      {{kMin64, kMin64},
       "-9223372036854775808 / -9223372036854775808",
       "the longest text cut short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(written(c.f), c.expected);
    EXPECT_EQ(to_string(c.f), c.expected);
  }
  // The narrow width at both ends of its range, through the same two functions as the table.
  EXPECT_EQ(written(Fraction(kMin, kMax)), "-2147483648 / 2147483647");
  EXPECT_EQ(to_string(Fraction(kMin, kMax)), "-2147483648 / 2147483647");
}

struct DecimalCase {
  // Rows hold the wider type so that one table serves both widths; expectDecimals narrows a row
  // where its parts allow it.
  Fraction64 f;
  std::chars_format format;
  int precision;
  const char* expected;
  const char* why;
};

void expectDecimals(std::span<const DecimalCase> cases) {
  for (const DecimalCase& c : cases) {
    SCOPED_TRACE(c.why);
    // Two traces are active at once, so a failure shows the reason together with the parts and the
    // precision.
    SCOPED_TRACE(partsOf(c.f) + " at " + std::to_string(c.precision));
    EXPECT_EQ(written(c.f, c.format, c.precision), c.expected);
    // Fraction writes what Fraction64 writes for the same parts.
    const bool fitsFraction = c.f.numerator >= kMin && c.f.numerator <= kMax &&
                              c.f.denominator >= kMin &&
                              c.f.denominator <= kMax;
    // A row such as {kMin64, 1} is skipped for the narrow width, because converting it would
    // change its parts or lose the value, and the expected text would no longer apply. {kMin, 1}
    // passes and is checked twice.
    if (fitsFraction) {
      EXPECT_EQ(written(Fraction(c.f), c.format, c.precision), c.expected);
    }
  }
}

constexpr auto kFixed = std::chars_format::fixed;
constexpr auto kScientific = std::chars_format::scientific;
constexpr auto kGeneral = std::chars_format::general;

TEST(FractionToChars, WritesFixedDecimalsRoundedToEven) {
  // Ties go to the even digit: 1/8 is 0.125, midway between 0.12 and 0.13, and gives 0.12, while
  // 3/8 is 0.375 and gives 0.38. A carry may lengthen the text: 9995/1000 is 9.995 and becomes
  // 10.00. MAX/MIN is about -1 + 4.66e-10, nearer to -1 than half a unit of the ninth decimal. A
  // value that rounds to zero keeps its sign, as -1/2 does, but a zero numerator has none, even
  // over -3.
  const DecimalCase cases[] = {
      {{1, 8}, kFixed, 2, "0.12", "a tie rounded up rather than to even"},
      {{5, 8}, kFixed, 2, "0.62", "a tie rounded away from zero"},
      {{3, 8}, kFixed, 2, "0.38", "a tie with an odd digit rounded down"},
      {{1, 3}, kFixed, 5, "0.33333", "a repeating decimal's digits wrong"},
      {{-1, 2}, kFixed, 0, "-0", "negative zero lost its sign"},
      {{2, 3}, kFixed, 0, "1", "truncated rather than rounded"},
      {{5, 2}, kFixed, 0, "2", "2.5 rounded away from zero"},
      {{7, 2}, kFixed, 0, "4", "3.5 rounded down"},
      {{0, -3}, kFixed, 1, "0.0", "zero over a negative written as -0"},
      {{-1, -8}, kFixed, 2, "0.12", "the signs of both parts not cancelled"},
      {{1, -8}, kFixed, 2, "-0.12", "the denominator's sign lost"},
      {{999, 1000}, kFixed, 2, "1.00", "a carry into the units lost"},
      {{9995, 1000}, kFixed, 2, "10.00", "a carry into a new digit lost"},
      {{1, 3}, kFixed, -1, "0.333333", "a negative precision not 6"},
      {{1, 3}, kFixed, -7, "0.333333", "a precision below -1 not 6"},
      {{1, 7},
       kFixed,
       40,
       "0.1428571428571428571428571428571428571429",
       "digits past a double's precision inexact"},
      {{kMin, 1}, kFixed, 1, "-2147483648.0", "MIN's magnitude"},
      {{kMax, kMin}, kFixed, 9, "-1.000000000", "MAX/MIN's carry"},
      {{kMin64, 1}, kFixed, 0, "-9223372036854775808", "MIN64's magnitude"},
      {{kMax64, 3},
       kFixed,
       25,
       "3074457345618258602.3333333333333333333333333",
       "a long division whose steps pass 64 bits"},
      {{1, kMin64},
       kFixed,
       20,
       "-0.00000000000000000011",
       "the least magnitude 2^-63"},
      {{1, 0}, kFixed, 2, "inf", "n/0 not infinity"},
      {{-3, 0}, kFixed, 2, "-inf", "the sign of -n/0 lost"},
      {{0, 0}, kFixed, 2, "nan", "0/0 not NaN"},
  };
  expectDecimals(cases);
}

TEST(FractionToChars, WritesScientificDecimalsRoundedToEven) {
  // The exponent belongs to the rounded figures: 9.999 with one decimal becomes 10.0, which is
  // written 1.0e+01 rather than 10.0e+00. With precision 0 the point goes too, and 25 is a tie
  // between 2e+01 and 3e+01 that takes the even 2.
  const DecimalCase cases[] = {
      {{1, 3}, kScientific, 3, "3.333e-01", "not as %e writes it"},
      {{-1, 3}, kScientific, 3, "-3.333e-01", "the sign lost"},
      {{0, 1}, kScientific, 2, "0.00e+00", "zero's exponent not +00"},
      {{0, 1}, kScientific, 0, "0e+00", "a point with no digits after it"},
      {{25, 1}, kScientific, 0, "2e+01", "a tie rounded up, not to even"},
      {{35, 1}, kScientific, 0, "4e+01", "a tie with an odd digit"},
      {{9999, 1000}, kScientific, 1, "1.0e+01", "a carry not in the exponent"},
      {{1, 1000}, kScientific, 1, "1.0e-03", "a negative exponent"},
      {{kMin64, 1}, kScientific, 6, "-9.223372e+18", "MIN64 in e"},
      {{kMin64, 3},
       kScientific,
       30,
       "-3.074457345618258602666666666667e+18",
       "figures past 64 bits"},
      {{1, kMin}, kScientific, 2, "-4.66e-10", "the least 32-bit magnitude"},
      {{1, kMax64},
       kScientific,
       2,
       "1.08e-19",
       "the least positive 64-bit value"},
      {{10, 1}, kScientific, -1, "1.000000e+01", "a negative precision"},
      {{-1, 0}, kScientific, 2, "-inf", "-n/0 not -infinity"},
      {{0, 0}, kScientific, 2, "nan", "0/0 not NaN"},
  };
  expectDecimals(cases);
}

TEST(FractionToChars, WritesGeneralDecimalsInTheFormPrintfChooses) {
  // With precision P and the exponent X of the rounded value, the fixed form is used for X from -4
  // to P - 1 and the scientific form otherwise; trailing zeros are dropped. 9995/10 is 999.5,
  // which at 3 figures rounds to 1.00e+03, so X is 3, not below P, and the text is 1e+03. 95/1000
  // at one figure ties up to 1e-01 and is written 0.1.
  const DecimalCase cases[] = {
      {{1, 3}, kGeneral, 6, "0.333333", "precision not counting figures"},
      {{1, 10000}, kGeneral, 6, "0.0001", "the exponent -4 written in e"},
      {{1, 100000}, kGeneral, 6, "1e-05", "the exponent -5 written in f"},
      {{123456, 1}, kGeneral, 6, "123456", "below the precision in e"},
      {{1234567, 1}, kGeneral, 6, "1.23457e+06", "at the precision in f"},
      {{1, 3}, kGeneral, 0, "0.3", "precision 0 not read as 1"},
      {{100, 1}, kGeneral, 3, "100", "the zeros of a whole dropped"},
      {{9995, 10}, kGeneral, 3, "1e+03", "the form chosen before rounding"},
      {{95, 1000}, kGeneral, 1, "0.1", "a carry across the forms"},
      {{1, 2}, kGeneral, 6, "0.5", "trailing zeros kept"},
      {{0, 7}, kGeneral, 6, "0", "zero not 0"},
      {{kMax, 1}, kGeneral, 10, "2147483647", "MAX with all its figures"},
      {{1, kMin64},
       kGeneral,
       20,
       "-1.084202172485504434e-19",
       "a trailing zero of 2^-63's figures kept"},
      {{1, 0}, kGeneral, 6, "inf", "n/0 not infinity"},
      {{0, 0}, kGeneral, 6, "nan", "0/0 not NaN"},
  };
  expectDecimals(cases);
}

TEST(FractionToChars, RefusesWhatItCannotWrite) {
  // written() offers more room than these texts would need: 1/3 at kMaxPrecision + 1 would take
  // kMaxPrecision + 3 characters. The refusal must therefore come from the check of format and
  // precision. The largest int is included because adding even 1 to it overflows.
  const DecimalCase cases[] = {
      {{1, 3}, std::chars_format::hex, 2, "too large", "hex accepted"},
      {{1, 3},
       std::chars_format::hex | kFixed,
       2,
       "too large",
       "hex with fixed accepted"},
      {{1, 3}, std::chars_format{}, 2, "too large", "no format accepted"},
      {{1, 3},
       kFixed,
       kMaxPrecision + 1,
       "too large",
       "a precision past the limit accepted"},
      {{1, 3},
       kGeneral,
       std::numeric_limits<int>::max(),
       "too large",
       "the largest precision accepted"},
  };
  expectDecimals(cases);
}

TEST(FractionToChars, IsExactAtThePrecisionLimit) {
  const std::string fixed = written(Fraction(1, 7), kFixed, kMaxPrecision);
  // The text is "0." and the digits. The size is asserted first so that a wrong length ends the
  // test before two very long strings are compared and printed.
  ASSERT_EQ(fixed.size(), std::size_t{kMaxPrecision} + 2);
  std::string expected = "0.";
  // 1/7 repeats 142857. The adjustment after this loop holds while kMaxPrecision leaves 4 on
  // division by 6: the last digit is then 8, the next ones are 57, and 8 becomes 9 without a
  // carry. Another limit may need another ending here.
  for (int i = 0; i < kMaxPrecision; ++i) expected += "142857"[i % 6];
  // The digit after the last is 5, then 7: rounded up.
  expected.back() = static_cast<char>(expected.back() + 1);
  EXPECT_EQ(fixed, expected);
  // The 7 characters besides the decimals are the sign, the leading digit, the point and "e+18".
  EXPECT_EQ(written(Fraction64(kMin64, 1), kScientific, kMaxPrecision).size(),
            std::size_t{kMaxPrecision} + 7);
  // 2^-63 ends after 45 significant figures. The precision asks for more, and the general form
  // drops the zeros that would fill it up.
  EXPECT_EQ(written(Fraction64(1, kMin64), kGeneral, kMaxPrecision),
            "-1.08420217248550443400745280086994171142578125e-19")
      << "2^-63 with all its digits and not one more";
}

template <typename F>
void expectLikeTheModel(F f, int precision) {
  // The model works on an exact rational, which has no value for a zero denominator, so callers
  // replace or skip those fractions.
  const mpq_class v = exactValue(f);
  EXPECT_EQ(written(f, kFixed, precision), modelFixed(v, precision))
      << partsOf(f) << " at " << precision;
  EXPECT_EQ(written(f, kScientific, precision), modelScientific(v, precision))
      << partsOf(f) << " at " << precision;
}

TEST(FractionToChars, AgreesWithGmpAtEveryPrecision) {
  // Fixed seeds give the generators the same sequence on each run, so a failure can be repeated.
  std::mt19937_64 engine(20261224);
  std::uniform_int_distribution<int> small(0, 40);
  std::uniform_int_distribution<int> any(0, kMaxPrecision);
  std::uniform_int_distribution<std::int64_t> part64(kMin64, kMax64);
  // Shifting a random 64-bit part right by 0 to 62 varies its length. The shift keeps the sign:
  // after 62 places MIN64 has become -2 and MAX64 has become 1.
  std::uniform_int_distribution<int> shift(0, 62);
  RandomFractions random(20261223);
  for (int i = 0; i < 3000; ++i) {
    // One round in fifty, 60 of the 3000, draws from the full range of precisions, where long
    // division costs most. The others stay within 0 to 40.
    const int precision = i % 50 == 0 ? any(engine) : small(engine);
    Fraction f = random.next();
    // The fields are public, so a zero denominator can be replaced directly. The 64-bit case below
    // uses -1 instead and so also brings in a negative denominator.
    if (f.denominator == 0) f.denominator = 1;
    expectLikeTheModel(f, precision);
    // Numerators and denominators of every length of 64-bit digits.
    Fraction64 g(part64(engine) >> shift(engine),
                 part64(engine) >> shift(engine));
    if (g.denominator == 0) g.denominator = -1;
    expectLikeTheModel(g, precision);
  }
  // The grid holds the awkward pairs that random draws would rarely hit; one moderate precision is
  // enough to pass through both decimal forms.
  for (const Fraction f : edgeGrid()) {
    if (f.denominator != 0) expectLikeTheModel(f, 12);
  }
}

TEST(FractionToChars, WritesNothingWithoutRoom) {
  struct Case {
    Fraction64 f;
    std::chars_format format;
    int precision;  // -2 for the text form
    const char* why;
  };
  // 9995/1000 is the row where counting before rounding goes wrong: 9.99 takes 4 characters, but
  // the rounded 10.00 takes 5.
  const Case cases[] = {
      {{-36, 80}, kFixed, -2, "the text form written in part"},
      {{kMin64, kMin64}, kFixed, -2, "the longest text form written in part"},
      {{1, 3}, kFixed, 6, "a fixed decimal written in part"},
      {{-1, 3}, kScientific, 4, "a scientific decimal written in part"},
      {{9995, 1000}, kFixed, 2, "the digit carried in not counted"},
      {{1, 0}, kGeneral, 2, "infinity written in part"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Hides the choice of overload, so the measuring call and both limited calls below are sure to
    // ask for the same text.
    const auto write = [&](char* first, char* last) {
      return c.precision == -2
                 ? to_chars(first, last, c.f)
                 : to_chars(first, last, c.f, c.format, c.precision);
    };
    std::array<char, 64> room{};
    const auto whole = write(room.data(), room.data() + room.size());
    // The length found here sets the bounds of the two calls that follow, so the test stops if the
    // text could not be written at all.
    ASSERT_EQ(whole.ec, std::errc{});
    const auto size = static_cast<std::size_t>(whole.ptr - room.data());
    // Exactly enough room, then one character less.
    std::array<char, 64> exact{};
    // None of the expected texts contains '#', so a character that was written, even a zero, can
    // be told from one left alone.
    exact.fill('#');
    auto result = write(exact.data(), exact.data() + size);
    EXPECT_EQ(result.ec, std::errc{});
    EXPECT_EQ(result.ptr, exact.data() + size);
    // The longest text here has 43 characters, so this index lies inside the array of 64.
    EXPECT_EQ(exact[size], '#') << "written past the end";
    exact.fill('#');
    result = write(exact.data(), exact.data() + size - 1);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, exact.data() + size - 1) << "ptr not last";
    // Looks at one character more than the call was given, so a partial text and a write past last
    // would both be seen.
    EXPECT_EQ(std::string_view(exact.data(), size), std::string(size, '#'))
        << "written without room";
  }
}

TEST(FractionFromChars, ReadsTheLongestFormAndStops) {
  struct Case {
    std::string_view text;
    std::errc ec;
    std::size_t read;   // the characters taken
    Fraction expected;  // or -5/7, unchanged, on error
    const char* why;
  };
  // No text in the table spells -5/7, so a result that is still -5/7 was not assigned.
  const Fraction kUnchanged(-5, 7);
  // Where a longer form breaks off, the longest complete one counts: "3 / x" is read as 3, and ptr
  // stays before the space. A number that is well formed but too large is consumed and then
  // reported, so ptr stands after it. 2^31 alone is accepted as -2^31 / -1, but the numerator of
  // "2147483648/1" must fit as written and does not.
  const Case cases[] = {
      {"3 / 4", std::errc{}, 5, {3, 4}, "the text form not read whole"},
      {"-6/-4", std::errc{}, 5, {-6, -4}, "the text form reduced"},
      {"1.25e1", std::errc{}, 6, {25, 2}, "a decimal not read exactly"},
      {"3 x", std::errc{}, 1, {3, 1}, "the spaces that followed 3 taken"},
      {"3 / x", std::errc{}, 1, {3, 1}, "a slash with no denominator a fault"},
      {"3 /", std::errc{}, 1, {3, 1}, "the end after a slash a fault"},
      {"1e", std::errc{}, 1, {1, 1}, "an exponent mark with no digits taken"},
      {"1e+x", std::errc{}, 1, {1, 1}, "an exponent sign with no digits"},
      {"1.5e3x", std::errc{}, 5, {1500, 1}, "a letter after the form taken"},
      {"1e5e", std::errc{}, 3, {100000, 1}, "a second exponent mark taken"},
      {"3/4,5", std::errc{}, 3, {3, 4}, "a comma after the form taken"},
      {"5.", std::errc{}, 2, {5, 1}, "a trailing point refused"},
      {".5.", std::errc{}, 2, {1, 2}, "a second point taken"},
      {"1,5", std::errc{}, 1, {1, 1}, "a comma read as a decimal point"},
      {"2147483648", std::errc{}, 10, {kMin, -1}, "the flipped pair refused"},
      {"", std::errc::invalid_argument, 0, kUnchanged, "empty text read"},
      {" 3", std::errc::invalid_argument, 0, kUnchanged, "white space skipped"},
      {"x", std::errc::invalid_argument, 0, kUnchanged, "a letter read"},
      {"-", std::errc::invalid_argument, 0, kUnchanged, "a sign alone read"},
      {".e1", std::errc::invalid_argument, 0, kUnchanged, "a lone point read"},
      {"/4", std::errc::invalid_argument, 0, kUnchanged,
       "a missing numerator read"},
      {"2147483649", std::errc::result_out_of_range, 10, kUnchanged,
       "2^31 + 1 accepted, or ptr not after its digits"},
      {"2147483648/1 ", std::errc::result_out_of_range, 12, kUnchanged,
       "the text form's parts not required to fit as written"},
      {"1 / 99999999999x", std::errc::result_out_of_range, 15, kUnchanged,
       "a denominator past the range accepted, or ptr not after it"},
      {"1e-10;", std::errc::result_out_of_range, 5, kUnchanged,
       "a denominator of 10^10 accepted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    SCOPED_TRACE(c.text);
    Fraction f = kUnchanged;
    const char* const first = c.text.data();
    const auto [ptr, ec] = from_chars(first, first + c.text.size(), f);
    EXPECT_EQ(ec, c.ec);
    EXPECT_EQ(ptr, first + c.read);
    // Compares the stored parts. Comparing values would let -6/-4 pass if it came back as 3/2.
    EXPECT_EQ(partsOf(f), partsOf(c.expected));
  }
  Fraction64 read64;
  const std::string_view text = "9223372036854775808 / 3";
  // last is set after the 19 digits although " / 3" follows in memory. Reading on would find a
  // text form whose numerator does not fit, so success with 2^63 as the flipped pair proves that
  // the bound was kept.
  const auto [ptr, ec] = from_chars(text.data(), text.data() + 19, read64);
  EXPECT_EQ(ec, std::errc{});
  EXPECT_EQ(ptr, text.data() + 19) << "read past `last`";
  EXPECT_EQ(partsOf(read64), partsOf(Fraction64(kMin64, -1)));
}

template <typename F>
::testing::AssertionResult readsBackFromChars(F f) {
  std::array<char, 64> chars{};
  const auto text = to_chars(chars.data(), chars.data() + chars.size(), f);
  // Starts from a value the caller's fraction is unlikely to equal, so a from_chars that reported
  // success without storing would be noticed.
  F back(-5, 7);
  const auto read = from_chars(chars.data(), text.ptr, back);
  // Requires that the whole text was taken and that both fields match; equality by value would
  // accept a reduced pair.
  if (read.ec == std::errc{} && read.ptr == text.ptr &&
      back.numerator == f.numerator && back.denominator == f.denominator) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << partsOf(f) << " read back as " << partsOf(back);
}

TEST(FractionFromChars, ReadsBackWhatToCharsWrites) {
  for (const Fraction f : edgeGrid()) EXPECT_TRUE(readsBackFromChars(f));
  // Seven end values give 49 pairs, among them zero denominators and pairs that no sign change can
  // fit.
  const std::int64_t ends[] = {kMin64, kMin64 + 1, -1,    0,
                               1,      kMax64 - 1, kMax64};
  for (const std::int64_t n : ends) {
    for (const std::int64_t d : ends) {
      EXPECT_TRUE(readsBackFromChars(Fraction64(n, d)));
    }
  }
  RandomFractions random(20261225);
  std::mt19937_64 engine(20261226);
  std::uniform_int_distribution<std::int64_t> part64(kMin64, kMax64);
  for (int i = 0; i < 10000; ++i) {
    EXPECT_TRUE(readsBackFromChars(random.nextAnywhere()));
    // The shift runs through 0 to 63. At 63 only 0 or -1 is left, so numerators of every bit
    // length meet full-length denominators.
    EXPECT_TRUE(readsBackFromChars(
        Fraction64(part64(engine) >> (i % 64), part64(engine))));
  }
}

// What to_chars writes in `base` into a buffer larger than any text, or its
// error.
template <typename F>
std::string writtenIn(F f, int base) {
  // Base 2 gives the longest text: MIN64 takes a sign and 64 digits, so two of them with " / "
  // come to 133 characters.
  std::array<char, 160> chars{};
  const auto [ptr, ec] =
      to_chars(chars.data(), chars.data() + chars.size(), f, base);
  if (ec == std::errc::value_too_large && ptr == chars.data() + chars.size()) {
    return "too large";
  }
  if (ec != std::errc{}) return "error";
  return {chars.data(), ptr};
}

TEST(FractionToChars, WritesThePartsInAnyBase) {
  struct Case {
    Fraction64 f;
    int base;
    std::string_view expected;
    const char* why;
  };
  // Digits past 9 are lower-case letters, so 35 in base 36 is z and 36 is 10. Bases outside 2 to
  // 36 are refused in the same way as missing room.
  const Case cases[] = {
      {{255, -16}, 16, "ff / -10", "lower-case letters, the signs as stored"},
      {{5, 3}, 2, "101 / 11", "base 2"},
      {{35, 36}, 36, "z / 10", "base 36, its last digit"},
      {{6, 4}, 10, "6 / 4", "base ten is the text form, not reduced"},
      {{kMin64, kMax64},
       2,
       "-1000000000000000000000000000000000000000000000000000000000000000 / "
       "111111111111111111111111111111111111111111111111111111111111111",
       "the longest parts, in base 2"},
      {{1, 0}, 16, "1 / 0", "n/0 as its parts"},
      {{1, 2}, 1, "too large", "base 1 refused"},
      {{1, 2}, 37, "too large", "base 37 refused"},
      {{1, 2}, 0, "too large", "base 0 refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(writtenIn(c.f, c.base), c.expected);
  }
  EXPECT_EQ(writtenIn(Fraction(kMin, kMin), 2),
            "-10000000000000000000000000000000 / "
            "-10000000000000000000000000000000");
  // 255/-16 in base 2 is "11111111 / -10000", 17 characters. The numerator alone would fill these
  // 8 exactly, so an implementation that wrote part by part would leave ones behind.
  std::array<char, 8> small{};
  const auto [ptr, ec] = to_chars(small.data(), small.data() + small.size(),
                                  Fraction(255, -16), 2);
  EXPECT_EQ(ec, std::errc::value_too_large);
  EXPECT_EQ(ptr, small.data() + small.size());
  // The length is given because the literal starts with a zero character, at which a string_view
  // built from the pointer alone would end.
  EXPECT_EQ(std::string_view(small.data(), small.size()),
            std::string_view("\0\0\0\0\0\0\0\0", 8))
      << "written without room";
}

TEST(FractionFromChars, ReadsThePartsInAnyBase) {
  struct Case {
    std::string_view text;
    int base;
    std::errc ec;
    std::size_t read;   // the characters taken
    Fraction expected;  // or -5/7, unchanged, on error
    const char* why;
  };
  const Fraction kUnchanged(-5, 7);
  // Base ten alone reads decimals and exponents. Elsewhere 'e' is a digit if the base has one for
  // 14, so "1e3" is 483 in base 16, 1000 in base ten, and just 1 in base 12. "zz" is 35 * 36 + 35
  // = 1295. A base outside the range is an invalid argument here, whereas to_chars reports
  // value_too_large.
  const Case cases[] = {
      {"ff / -10", 16, std::errc{}, 8, {255, -16}, "lower case"},
      {"FF/-10", 16, std::errc{}, 6, {255, -16}, "upper case, no spaces"},
      {"1z", 16, std::errc{}, 1, {1, 1}, "a letter past the base ends it"},
      {"102", 2, std::errc{}, 2, {2, 1}, "a digit past the base ends it"},
      {"1.5", 8, std::errc{}, 1, {1, 1}, "no point in another base"},
      {"1e3", 16, std::errc{}, 3, {0x1e3, 1}, "'e' is a digit in base 16"},
      {"1e3", 10, std::errc{}, 3, {1000, 1}, "and an exponent in base ten"},
      {"1e3", 12, std::errc{}, 1, {1, 1}, "and no exponent in base 12"},
      {"1.5", 10, std::errc{}, 3, {3, 2}, "base ten reads decimals"},
      {"-80000000", 16, std::errc{}, 9, {kMin, 1}, "MIN"},
      {"80000000", 16, std::errc{}, 8, {kMin, -1}, "2^31, flipped"},
      {"zz / 1", 36, std::errc{}, 6, {1295, 1}, "base 36"},
      {"80000001", 16, std::errc::result_out_of_range, 8, kUnchanged,
       "past the range"},
      {"1 / 100000000", 16, std::errc::result_out_of_range, 13, kUnchanged,
       "a denominator past the range"},
      {"g", 16, std::errc::invalid_argument, 0, kUnchanged, "no digit"},
      {"1", 1, std::errc::invalid_argument, 0, kUnchanged, "base 1"},
      {"1", 37, std::errc::invalid_argument, 0, kUnchanged, "base 37"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    SCOPED_TRACE(c.text);
    Fraction f = kUnchanged;
    const char* const first = c.text.data();
    const auto [ptr, ec] = from_chars(first, first + c.text.size(), f, c.base);
    EXPECT_EQ(ec, c.ec);
    EXPECT_EQ(ptr, first + c.read);
    EXPECT_EQ(partsOf(f), partsOf(c.expected));
  }
  // Running the lambda as a constant expression makes the compiler reject undefined behaviour on
  // this path, such as a read outside the text, besides checking the result.
  constexpr bool kReadsAtCompileTime = [] {
    constexpr std::string_view kText = "-ff / 10";
    Fraction f;
    from_chars(kText.data(), kText.data() + kText.size(), f, 16);
    return f.numerator == -255 && f.denominator == 16;
  }();
  static_assert(kReadsAtCompileTime);
}

// to_chars in every base against GMP's text of each part, and from_chars
// reading it back, over the edge grid and random fractions.
template <typename Int>
void expectBasesMatchGmp(std::uint64_t seed) {
  // The tested set is the edge grid for this width and 500 random fractions, each of which passes
  // through all 35 bases below.
  std::vector<fraction::BasicFraction<Int>> all =
      fraction_testing::edgeGridAndRandom<Int>(seed, 500);
  for (const auto f : all) {
    for (int base = 2; base <= 36; ++base) {
      SCOPED_TRACE(::testing::Message() << f << " in base " << base);
      // For these bases GMP writes lower-case digits with the sign in front, the same conventions
      // as to_chars, so the expected text needs no conversion.
      const std::string expected =
          fraction_testing::toExact(f.numerator).get_str(base) + " / " +
          fraction_testing::toExact(f.denominator).get_str(base);
      const std::string text = writtenIn(f, base);
      // ASSERT leaves the function at the first mismatch; otherwise one fault could repeat for
      // thousands of pairs of fraction and base.
      ASSERT_EQ(text, expected);
      fraction::BasicFraction<Int> back(-5, 7);
      const auto read =
          from_chars(text.data(), text.data() + text.size(), back, base);
      ASSERT_EQ(read.ec, std::errc{});
      ASSERT_EQ(read.ptr, text.data() + text.size());
      ASSERT_EQ(partsOf(back), partsOf(f));
    }
  }
}

TEST(FractionFromChars, ReadsBackEveryBaseAsGmpWritesIt) {
  expectBasesMatchGmp<std::int32_t>(2661);
  expectBasesMatchGmp<std::int64_t>(2662);
}

}  // namespace
