// Tests of the text form of both widths: <<, print(), parse() and >>.
// parse() is checked against tables of accepted and refused texts, against
// GMP's exact value of random decimals, and on everything << writes; >> is
// checked on the same texts, and on how far it reads into a stream.

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <ios>
#include <iostream>
#include <iterator>
#include <limits>
#include <locale>
#include <optional>
#include <random>
#include <span>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fraction/fraction.hpp"
#include "fraction_testing.hpp"
#include "gmp_testing.hpp"

namespace {

using fraction::Fraction;
using fraction::Fraction64;

using fraction_testing::canonical;
using fraction_testing::edgeGrid;
using fraction_testing::identical;
using fraction_testing::kBits;
using fraction_testing::kMax;
using fraction_testing::kMax64;
using fraction_testing::kMaxOf;
using fraction_testing::kMin;
using fraction_testing::kMin64;
using fraction_testing::kMinOf;
using fraction_testing::PartOf;
using fraction_testing::powerOfTen;
using fraction_testing::RandomFractions;
using fraction_testing::toExact;

// parse() reports a refused text through an empty optional, and these lines hold both widths to
// the promise that it throws nothing. Dropping noexcept from either stops the build.
static_assert(noexcept(Fraction::parse("")));
static_assert(noexcept(Fraction64::parse("")));

// A stream buffer that keeps what is written and, at each flush, what had
// arrived by then.
class RecordingBuffer : public std::streambuf {
 public:
  std::string text;
  std::string textAtLastFlush;

 protected:
  // No put area is ever set, so each character written singly arrives here. not_eof() returns
  // something other than the end mark, which tells the stream that the write worked.
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      text += traits_type::to_char_type(c);
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    text.append(s, static_cast<std::size_t>(n));
    // Returning n reports that all characters were taken; a smaller count would make the stream
    // set an error flag.
    return n;
  }
  // A flush of the stream ends up here, and 0 reports success. The copy lets a test tell text that
  // was flushed from text that was only written.
  int sync() override {
    textAtLastFlush = text;
    return 0;
  }
};

// Points std::cout at a RecordingBuffer for the length of a test.
class FractionPrint : public ::testing::Test {
 protected:
  // rdbuf() installs the new buffer and returns the old one, which is kept for TearDown().
  // std::cout outlives the fixture, so leaving buffer_ installed would leave it pointing at a
  // destroyed object.
  void SetUp() override { saved_ = std::cout.rdbuf(&buffer_); }
  void TearDown() override { std::cout.rdbuf(saved_); }

  RecordingBuffer buffer_;

 private:
  std::streambuf* saved_ = nullptr;
};

TEST_F(FractionPrint, WritesTheLineAndFlushesIt) {
  struct Case {
    Fraction f;
    const char* line;
  };
  // The parts are printed as stored: 10/5 and 0/80 are not reduced, and a zero denominator prints
  // like any other.
  const Case cases[] = {
      {{9, 20}, "9 / 20\n"}, {{-1, 2}, "-1 / 2\n"},
      {{0, 80}, "0 / 80\n"}, {{10, 5}, "10 / 5\n"},
      {{5, 0}, "5 / 0\n"},   {{kMin, kMin}, "-2147483648 / -2147483648\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Only the text is cleared. textAtLastFlush still holds the line before, and neighbouring rows
    // have different lines, so a print() that did not flush fails the second check.
    buffer_.text.clear();
    c.f.print();
    EXPECT_EQ(buffer_.text, c.line);
    EXPECT_EQ(buffer_.textAtLastFlush, c.line) << "not flushed";
  }
}

TEST(FractionStream, WritesOneTextWithoutNewline) {
  std::ostringstream out;
  out << Fraction(-36, 80);
  // The parts are written as stored, so -36/80 does not become -9/20, and no line end is added as
  // print() does.
  EXPECT_EQ(out.str(), "-36 / 80");
}

TEST(FractionStream, WidthPadsTheWholeText) {
  std::ostringstream out;
  // "1 / 2" has five characters, so a width of nine puts four spaces before it. Applied to the
  // numerator alone, the padding would come out longer. The '|' shows that the width is used up by
  // one output.
  out << std::setw(9) << Fraction(1, 2) << '|';
  EXPECT_EQ(out.str(), "    1 / 2|");
}

TEST(FractionStream, HonoursShowposAndIgnoresTheBase) {
  struct Case {
    std::ios::fmtflags flags;
    Fraction f;
    const char* expected;
    const char* why;
  };
  // The '+' goes by the sign of the numerator and not of the value: 1/-2 is negative and is still
  // written "+1 / -2". The denominator gets no '+'.
  const Case cases[] = {
      {std::ios::showpos,
       {1, -2},
       "+1 / -2",
       "showpos ignored, or not as {:+}"},
      {std::ios::showpos, {-1, 2}, "-1 / 2", "a '+' before a minus sign"},
      {std::ios::showpos, {0, 5}, "+0 / 5", "no '+' before a zero numerator"},
      {std::ios::hex, {255, 16}, "255 / 16", "the text written in hexadecimal"},
      {std::ios::oct | std::ios::showbase,
       {8, 9},
       "8 / 9",
       "the text written in octal"},
      {std::ios::hex | std::ios::showbase | std::ios::uppercase,
       {255, -1},
       "255 / -1",
       "a base prefix written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::ostringstream out;
    out.setf(c.flags);
    out << c.f;
    EXPECT_EQ(out.str(), c.expected);
  }
  // The sign is part of the text that a width pads.
  std::ostringstream padded;
  padded << std::showpos << std::setw(8) << Fraction(1, 2);
  // The '+' counts as one of the six characters, so a width of eight leaves two spaces, both
  // before the sign.
  EXPECT_EQ(padded.str(), "  +1 / 2");
  // What showpos writes reads back, and the base flags do not change >>.
  std::istringstream in("+1 / -2 10/20");
  Fraction plus;
  Fraction decimal;
  in >> std::hex >> plus >> decimal;
  EXPECT_PRED2(identical, plus, Fraction(1, -2));
  // In base 16 the text "10/20" would give 16/32, which the comparison by parts tells from 10/20
  // although both are a half.
  EXPECT_PRED2(identical, decimal, Fraction(10, 20)) << "read in hexadecimal";
}

// A locale that groups digits in threes, as many national locales do.
struct GroupingPunct : std::numpunct<char> {
  char do_thousands_sep() const override { return ','; }
  // The characters of a grouping string are read as numbers, so "\3" means groups of three digits,
  // not the digit '3'.
  std::string do_grouping() const override { return "\3"; }
};

TEST(FractionStream, DigitsIgnoreTheStreamLocale) {
  std::ostringstream out;
  // The locale takes over the facet and deletes it with its last copy, so the plain new has no
  // delete. Under this locale an ordinary integer 1234567 would be written as 1,234,567.
  out.imbue(std::locale(out.getloc(), new GroupingPunct));
  out << Fraction(1234567, -1000);
  EXPECT_EQ(out.str(), "1234567 / -1000");
}

// Texts that parse() accepts, with the parts each must give. The >> tests read
// every one of them as well.
template <typename F>
struct AcceptedAs {
  // Want and F can differ in width: expectAccepts() widens the expected parts to the type that
  // reads the text.
  const char* text;
  F expected;
  const char* why;
};
using Accepted = AcceptedAs<Fraction>;
// Each reason names the mistake that a failing row would show. The text form keeps its parts, and
// a decimal is reduced: "2147483648e-1" is 2^31 over 10, which becomes 1073741824/5. "429496729.6"
// is 2^31 over 5, whose numerator has no positive form, so both signs flip and it is MIN/-5.
constexpr Accepted kAccepted[] = {
    // Integers.
    {"7", {7, 1}, "an integer read with a denominator other than 1"},
    {"-7", {-7, 1}, "a minus sign dropped"},
    {"+7", {7, 1}, "a plus sign refused or kept as a digit"},
    {"0", {0, 1}, "zero refused or not made 0/1"},
    {"-0", {0, 1}, "minus zero refused or kept apart from 0/1"},
    {"2147483647", {kMax, 1}, "the 32-bit limit refused by a bound off by one"},
    {"-2147483648",
     {kMin, 1},
     "INT_MIN refused because its magnitude is past INT_MAX"},
    {"0000000000000000000000000000000000042",
     {42, 1},
     "leading zeros counted against a limit of digits"},
    {"-000000000000000000000000000002147483648",
     {kMin, 1},
     "leading zeros before INT_MIN counted against its digits"},
    // The text form, stored as written.
    {"3 / 4", {3, 4}, "the form << writes refused"},
    {"3/4", {3, 4}, "a slash without spaces refused"},
    {"3   /    4", {3, 4}, "only one space taken on each side"},
    {"3 /4", {3, 4}, "spaces required after the slash as well"},
    {"3/ 4", {3, 4}, "spaces required before the slash as well"},
    {"9 / -20", {9, -20}, "a sign in the denominator moved or dropped"},
    {"-9 / 20", {-9, 20}, "a sign in the numerator dropped or moved"},
    {"-6 / -4", {-6, -4}, "a sign moved or the parts reduced"},
    {"+3 / +4", {3, 4}, "a plus sign refused on either part"},
    {"36 / 80", {36, 80}, "reduced when it must be stored as written"},
    {"0 / 0", {0, 0}, "0/0 refused although << writes it"},
    {"5 / 0", {5, 0}, "a zero denominator refused"},
    {"-5 / 0", {-5, 0}, "a negative over zero refused or its sign moved"},
    {"0 / -5", {0, -5}, "zero over a negative made 0/1"},
    {"-0 / 5", {0, 5}, "minus zero refused as a numerator"},
    {"4 / -0", {4, 0}, "minus zero refused as a denominator"},
    {"-2147483648 / -2147483648",
     {kMin, kMin},
     "INT_MIN refused in both parts"},
    {"2147483647 / 2147483647", {kMax, kMax}, "INT_MAX refused in both parts"},
    {"1 / -2147483648", {1, kMin}, "INT_MIN refused as the denominator"},
    {"-2147483648 / 1",
     {kMin, 1},
     "INT_MIN refused as the numerator of the form"},
    {"007 / 0003", {7, 3}, "leading zeros refused or read as octal"},
    {"000000000000000000000000000001 / 00000000000000000000000002147483647",
     {1, kMax},
     "leading zeros past 64 bits overflowing either part"},
    // Decimals, exact and in lowest terms with a positive denominator.
    {"1.25", {5, 4}, "a decimal left unreduced"},
    {"-0.5", {-1, 2}, "a decimal's sign put on the denominator"},
    {".5", {1, 2}, "a decimal with no digits before the point refused"},
    {"-.5", {-1, 2}, "a sign before a lone point refused or dropped"},
    {"5.", {5, 1}, "a decimal with no digits after the point refused"},
    {"1.5e3",
     {1500, 1},
     "a whole number from an exponent left over a denominator"},
    {"2E-2", {1, 50}, "a capital E or a negative exponent refused"},
    {"1e3", {1000, 1}, "an exponent refused without a point"},
    {"1e+3", {1000, 1}, "a plus sign in the exponent refused"},
    {"5.e3", {5000, 1}, "a point followed at once by the exponent refused"},
    {"-.5e1", {-5, 1}, "sign, lone point and exponent refused together"},
    {"12.5e-1", {5, 4}, "the point or the exponent not applied"},
    {"0.1", {1, 10}, "a factor of 10 cancelled when 2 and 5 both remain"},
    {"0.0625", {1, 16}, "a power of 2 in the denominator not fully reduced"},
    {"0.0016", {1, 625}, "a power of 5 in the denominator not fully reduced"},
    {"1e0", {1, 1}, "a zero exponent refused or misapplied"},
    {"1e-0", {1, 1}, "minus zero refused as the exponent"},
    {"1e000000000000000000000000000003",
     {1000, 1},
     "leading zeros in the exponent counted against its digits"},
    {"-0.0", {0, 1}, "negative zero kept apart from 0/1"},
    {"0.000", {0, 1}, "zero with zeros after the point not made 0/1"},
    {"0.5000000000000000000000000",
     {1, 2},
     "trailing zeros past 64 bits overflowing the significand"},
    {"100000000000000000000e-20",
     {1, 1},
     "a significand past 64 bits refused before the exponent brings it back"},
    {"0.0000000000000000000000000000000000000000000000000000000000001e61",
     {1, 1},
     "leading zeros after the point counted as significant digits"},
    {"10000000000000000000000000000000000000000e-40",
     {1, 1},
     "trailing zeros counted as significant digits"},
    {"0e999999999999", {0, 1}, "zero refused for a huge exponent"},
    {"0.000e-99999999999999999999999",
     {0, 1},
     "zero refused for a huge negative exponent"},
    {"0e18446744073709551617",
     {0, 1},
     "zero refused for an exponent past 64 bits"},
    {"2147483647.000", {kMax, 1}, "INT_MAX written as a decimal refused"},
    {"-2147483648.0", {kMin, 1}, "INT_MIN written as a decimal refused"},
    {"21474836.47e2",
     {kMax, 1},
     "INT_MAX refused where point and exponent meet"},
    {"-2.147483648e9",
     {kMin, 1},
     "2^31 refused before the minus sign makes it fit"},
    {"-214748364800000000000000000000e-20",
     {kMin, 1},
     "INT_MIN refused from a significand past 64 bits"},
    {"2e9", {2000000000, 1}, "a numerator just under the limit refused"},
    {"2147483648e-1",
     {1073741824, 5},
     "a significand past 2^31 refused before it is reduced"},
    {"5e-10",
     {1, 2000000000},
     "a denominator of 2 * 10^9, just under 2^31, refused"},
    {"0.000000000931322574615478515625",
     {1, 1073741824},
     "1/2^30 refused: its significand 5^30 is past 64 bits"},
    {"1.999999999068677425384521484375",
     {kMax, 1073741824},
     "INT_MAX/2^30 refused: its 31 significant digits are the most that fit"},
    {"-1.7592186044416",
     {kMin, 1220703125},
     "INT_MIN over 5^13 refused or its sign moved"},
    {"0.0000000004656612873077392578125e1",
     {5, 1073741824},
     "2^-31 times 10 refused before it reduces to fit"},
    // Values held only as the pair with both signs flipped, as fromInteger()
    // and the arithmetic give them.
    {"2147483648", {kMin, -1}, "2^31 refused, though MIN/-1 holds it"},
    {"2147483648e0", {kMin, -1}, "2^31 with an exponent refused"},
    {"214748364.8e1", {kMin, -1}, "2^31 from point and exponent refused"},
    {"4.656612873077392578125e-10",
     {-1, kMin},
     "2^-31 refused, though -1/MIN holds it"},
    {"0.0000000004656612873077392578125",
     {-1, kMin},
     "a denominator of 2^31 from a decimal refused"},
    {"-0.0000000004656612873077392578125",
     {1, kMin},
     "-2^-31 refused or its numerator's sign kept"},
    {"429496729.6", {kMin, -5}, "2^31/5 refused, though MIN/-5 holds it"},
};

// Texts that parse() accepts only for the white space around them, which
// from_chars does not skip.
constexpr Accepted kAcceptedInWhiteSpace[] = {
    {" 3", {3, 1}, "a space before the whole refused"},
    {"3 ", {3, 1}, "a space after an integer refused"},
    {"3/4 ", {3, 4}, "a space after the text form refused"},
    {" 1.5", {3, 2}, "a space before a decimal refused"},
    {"3\n", {3, 1}, "the line end of a line refused"},
    {"3 / 4\r\n", {3, 4}, "a line ending in CRLF refused"},
    {"1e3 ", {1000, 1}, "a space after the exponent refused"},
    {"\t\v\f-7\r\n ", {-7, 1}, "a tab, \\v or \\f refused"},
};

// Texts whose values Fraction64 holds and Fraction does not, and the 64-bit
// edges. Fraction64 reads every text of kAccepted as well.
constexpr AcceptedAs<Fraction64> kAccepted64[] = {
    {"9223372036854775807", {kMax64, 1}, "the 64-bit limit itself"},
    {"-9223372036854775808",
     {kMin64, 1},
     "INT64_MIN, whose magnitude is past INT64_MAX"},
    {"2147483648", {2147483648, 1}, "2^31, past Fraction's range"},
    {"-9223372036854775808 / -9223372036854775808",
     {kMin64, kMin64},
     "INT64_MIN in both parts"},
    {"9223372036854775807 / 9223372036854775807",
     {kMax64, kMax64},
     "INT64_MAX in both parts"},
    {"1 / -9223372036854775808", {1, kMin64}, "INT64_MIN as the denominator"},
    {"-9223372036854775807 / 9223372036854775806",
     {kMin64 + 1, kMax64 - 1},
     "neighbours of the ends, not reduced"},
    {"00000000000000000000000000009223372036854775807 / "
     "000000000000000000000000000000009223372036854775807",
     {kMax64, kMax64},
     "leading zeros past 64 bits before INT64_MAX in both parts"},
    {"9223372036854775807.000", {kMax64, 1}, "INT64_MAX written as a decimal"},
    {"-9.223372036854775808e18",
     {kMin64, 1},
     "only the minus sign lets 2^63 fit"},
    {"-922337203685477580800000000000000000000e-20",
     {kMin64, 1},
     "INT64_MIN from a significand past 128 bits"},
    {"9223372036854775807e-1",
     {kMax64, 10},
     "a significand of 19 digits over ten"},
    {"1e18", {1'000'000'000'000'000'000, 1}, "10^18, the largest power of ten"},
    {"1e-18", {1, 1'000'000'000'000'000'000}, "a denominator of 10^18"},
    {"0.1", {1, 10}, "both 2 and 5 left in the denominator"},
    {"0.00000000000000000021684043449710088680149056017398834228515625",
     {1, std::int64_t{1} << 62},
     "1/2^62: the significand 5^62 is past 128 bits"},
    {"1.99999999999999999978315956550289911319850943982601165771484375",
     {kMax64, std::int64_t{1} << 62},
     "INT64_MAX/2^62: 63 significant digits, the most that can fit"},
    {"3.9999999999999999995663191310057982263970188796520233154296875",
     {kMax64, std::int64_t{1} << 61},
     "INT64_MAX/2^61"},
    {"-1.237940039285380274899124224",
     {kMin64, 7'450'580'596'923'828'125},
     "INT64_MIN over 5^27, the largest power of 5 that fits"},
    {"0.000000000000000000108420217248550443400745280086994171142578125e1",
     {5, std::int64_t{1} << 62},
     "2^-63 times 10 reduces to fit"},
    {"9223372036854775808", {kMin64, -1}, "2^63, held as MIN/-1"},
    {"9223372036854775808e0", {kMin64, -1}, "2^63 with an exponent"},
    {"922337203685477580.8e1", {kMin64, -1}, "2^63 from point and exponent"},
    {"0.000000000000000000108420217248550443400745280086994171142578125",
     {-1, kMin64},
     "2^-63, held as -1/MIN"},
    {"-0.000000000000000000108420217248550443400745280086994171142578125",
     {1, kMin64},
     "-2^-63, held as 1/MIN"},
};

// Texts that parse() refuses, of either width: they are not a form.
struct Refused {
  // A C string, so a row cannot hold a NUL; the tests of views and of stray bytes cover that
  // character.
  const char* text;
  const char* why;
};
// These fail by their shape, whatever the width, so both types are run over them. Texts of the
// right shape with values out of range stand in a separate table for each width.
constexpr Refused kNotAForm[] = {
    {"", "empty text accepted"},
    {"3/", "a missing denominator accepted"},
    {"3 /", "a missing denominator after a space accepted"},
    {"3 / ", "a missing denominator after spaces accepted"},
    {"/4", "a missing numerator accepted"},
    {".", "a point alone accepted"},
    {"-.", "a sign and a point alone accepted"},
    {"e3", "an exponent with no significand accepted"},
    {".e3", "a point and an exponent with no digit accepted"},
    {"1e", "an exponent mark with no digits accepted"},
    {"1e+", "an exponent sign with no digits accepted"},
    {"1e-", "a negative exponent sign with no digits accepted"},
    {"-", "a minus sign alone accepted"},
    {"+", "a plus sign alone accepted"},
    {"- 3", "a space after the sign accepted"},
    {"3 / - 4", "a space after the denominator's sign accepted"},
    {"--3", "two signs accepted"},
    {"+-3", "two different signs accepted"},
    {"3 / --4", "two signs on the denominator accepted"},
    {"1e--3", "two signs on the exponent accepted"},
    {"1.2.3", "two points accepted"},
    {"1e2e3", "two exponents accepted"},
    {"1e2.5", "a point in the exponent accepted"},
    {"3/4/5", "two slashes accepted"},
    {"1.5/2", "a decimal numerator in the text form accepted"},
    {"3/2.5", "a decimal denominator accepted"},
    {"3/4e1", "an exponent on the denominator accepted"},
    {"1e3/4", "an exponent on the numerator accepted"},
    {"3 4", "two integers accepted"},
    {"3\t/4", "a tab taken for a space of the form"},
    {"3/\t4", "a tab after the slash accepted"},
    {"0x10", "a hexadecimal prefix accepted"},
    {"1,5", "a comma as the decimal point accepted"},
    {"1'000", "a digit separator accepted"},
    {"1 000", "a space inside the digits accepted"},
    {"inf", "infinity accepted"},
    {"nan", "not-a-number accepted"},
    {"1d3", "a letter in place of the exponent mark accepted"},
    {"\xEF\xBC\x93", "the bytes of a full-width digit accepted"},
};

// Forms whose parts do not fit 32 bits.
constexpr Refused kBeyondFraction[] = {
    {"-2147483649", "INT_MIN - 1 accepted"},
    {"4294967297", "2^32 + 1 wrapped to 1 in 32 bits"},
    {"18446744073709551617", "2^64 + 1 wrapped to 1 in 64 bits"},
    {"99999999999999999999999999999999999999999", "far past 64 bits accepted"},
    {"2147483648/1", "a numerator of 2^31 in the text form accepted"},
    {"-2147483649/1", "a numerator below INT_MIN in the text form accepted"},
    {"1/2147483648", "a denominator of 2^31 accepted"},
    {"1/-2147483649", "a denominator below INT_MIN accepted"},
    {"1/-21474836480",
     "digits that stop counting at 2^31 read ten times 2^31 as INT_MIN"},
    {"1/4294967297", "a denominator wrapped to 1 in 32 bits"},
    {"1/18446744073709551617", "a denominator wrapped to 1 in 64 bits"},
    {"1e10", "10^10 accepted"},
    {"-2.147483649e9", "INT_MIN - 1 with an exponent accepted"},
    {"10000000000000000000000000000000000000000e-30",
     "10^10 from a significand past 64 bits accepted"},
    {"5e9", "5 * 10^9 accepted"},
    {"0.1e-10", "10^-11 accepted"},
    {"1e-10", "a denominator of 10^10 accepted"},
    {"2147483647.5", "a numerator 2^32 - 1 over 2 accepted"},
    {"2147483647.000000000931322574615478515625",
     "a 40-digit significand that cannot reduce to fit accepted"},
    {"1.0000000000000000000000000000001", "32 significant digits accepted"},
    {"1.0000000000000000000000000000001e31",
     "10^31 + 1 accepted: the 32nd significant digit dropped would leave 1"},
    {"184467440737095516160000000000000001",
     "2^64 * 10^16 + 1 accepted: digits wrapped in 64 bits would leave 1"},
    {"1844674407370955.16160095367431640625",
     "digits miscounted over short runs of zeros, wrapping "
     "(2^64 * 10^16 + 5^20) / 10^20 to 1/2^20"},
    {"1e99999999999999999999", "an exponent past 64 bits accepted"},
    {"1e-99999999999999999999", "a negative exponent past 64 bits accepted"},
    {"1e18446744073709551616", "an exponent of 2^64 wrapped to 0"},
    {"1e-18446744073709551616", "an exponent of -2^64 wrapped to 0"},
    {"1e9223372036854775808", "an exponent of 2^63 wrapped to -2^63"},
    {"1e4294967296", "an exponent of 2^32 wrapped to 0 in 32 bits"},
    {"10e-4294967296", "an exponent wrapped to 0 in 32 bits"},
};

// Forms whose parts do not fit 64 bits.
constexpr Refused kBeyondFraction64[] = {
    {"-9223372036854775809", "INT64_MIN - 1"},
    {"18446744073709551617", "2^64 + 1, which wraps to 1 in 64 bits"},
    {"9223372036854775808/1", "a numerator of 2^63 in the text form"},
    {"1/9223372036854775808", "a denominator of 2^63"},
    {"1/-9223372036854775809", "a denominator below INT64_MIN"},
    {"1/-92233720368547758080",
     "ten times 2^63: digits stop counting at 2^63 and it reads as INT64_MIN"},
    {"1/18446744073709551617", "a denominator that wraps to 1 in 64 bits"},
    {"1/18446744073709551616", "a denominator that wraps to 0 in 64 bits"},
    {"1e19", "10^19"},
    {"1e-19", "a denominator of 10^19"},
    {"9223372036854775807.5", "a numerator 2^64 - 1 over 2"},
    {"0.00000000000000000004336808689942017736029811203479766845703125",
     "1/(5 * 2^62): a denominator that wraps to 2^62 in 64 bits"},
    {"1.000000000000000000000000000000000000000000000000000000000000001",
     "64 significant digits"},
    {"1.000000000000000000000000000000000000000000000000000000000000001e63",
     "10^63 + 1: the 64th significant digit dropped would leave 1"},
    {"340282366920938463463374607431768211457",
     "2^128 + 1, which wraps to 1 in 128 bits"},
    {"1e99999999999999999999", "an exponent past 64 bits"},
    {"1e9223372036854775808", "an exponent of 2^63, which wraps to -2^63"},
};

// The type that parses and the type that holds the expected parts are separate parameters, so one
// table can serve both widths. The callers name them because neither can be deduced from the array
// they pass.
template <typename F, typename Want>
void expectAccepts(std::span<const AcceptedAs<Want>> cases) {
  for (const AcceptedAs<Want>& c : cases) {
    SCOPED_TRACE(c.why);
    SCOPED_TRACE(c.text);
    const std::optional<F> actual = F::parse(c.text);
    // An assertion that ends the function keeps an empty optional from being dereferenced below.
    // It also leaves the rest of the span unread, so the first refused row hides the later ones.
    ASSERT_TRUE(actual.has_value());
    EXPECT_PRED2(identical, *actual, F(c.expected));
  }
}

TEST(FractionParse, AcceptsEachForm) {
  expectAccepts<Fraction, Fraction>(kAccepted);
  expectAccepts<Fraction, Fraction>(kAcceptedInWhiteSpace);
  expectAccepts<Fraction64, Fraction>(kAcceptedInWhiteSpace);
  expectAccepts<Fraction64, Fraction64>(kAccepted64);
  // What fits 32-bit parts is read alike with 64-bit ones, but for the
  // flipped pairs that Fraction64 holds as they stand.
  for (const Accepted& c : kAccepted) {
    // The text "2147483648" is MIN/-1 for Fraction and simply 2147483648/1 for Fraction64, so rows
    // with MIN in either part are left out. That drops a few rows that both widths would read
    // alike, such as "-2147483648", whose 64-bit counterparts stand in the other table.
    if (c.expected.numerator == kMin || c.expected.denominator == kMin)
      continue;
    // A span of one row lets the filter choose row by row and still use the shared check.
    expectAccepts<Fraction64, Fraction>(std::span(&c, 1));
  }
}

template <typename F>
void expectRefuses(std::span<const Refused> cases) {
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.why);
    SCOPED_TRACE(c.text);
    // A failure here does not end the loop, so one run reports every text that is wrongly
    // accepted.
    EXPECT_EQ(F::parse(c.text), std::nullopt);
  }
}

TEST(FractionParse, RefusesEverythingElse) {
  // "2147483648/1" is out of range for 32-bit parts and an ordinary fraction for 64-bit ones,
  // which is why the two range tables are not run on both types.
  expectRefuses<Fraction>(kNotAForm);
  expectRefuses<Fraction>(kBeyondFraction);
  expectRefuses<Fraction64>(kNotAForm);
  expectRefuses<Fraction64>(kBeyondFraction64);
}

// The characters that the forms are made of.
bool inGrammar(char c) {
  // The view made from the literal leaves out its terminating NUL, so a NUL counts as outside the
  // grammar and gets inserted like any other stray byte.
  return std::string_view("0123456789+-./eE ").find(c) !=
         std::string_view::npos;
}

// The white space that parse() allows around the text.
bool isWhiteSpace(char c) {
  // The six characters are listed here, so the answer depends neither on the locale nor on whether
  // char is signed.
  return std::string_view(" \t\n\v\f\r").find(c) != std::string_view::npos;
}

template <typename F>
void expectRefusesStrayBytes(std::span<const AcceptedAs<F>> cases) {
  for (const AcceptedAs<F>& c : cases) {
    const std::string text = c.text;
    // The position runs up to and including the size, so the byte is also put after the last
    // character.
    for (std::size_t at = 0; at <= text.size(); ++at) {
      for (int byte = 0; byte < 256; ++byte) {
        // Values above 127 become negative where char is signed, which is what a table indexed by
        // plain char would trip over.
        const auto stray = static_cast<char>(byte);
        // A character of the grammar can make another valid text, as a '1' put into "7" gives
        // "17", so these say nothing about refusal.
        if (inGrammar(stray)) continue;
        // White space is allowed around the whole.
        if ((at == 0 || at == text.size()) && isWhiteSpace(stray)) continue;
        // A fresh copy is taken for every byte, so exactly one character is foreign each time.
        std::string spoilt = text;
        spoilt.insert(at, 1, stray);
        if (F::parse(spoilt).has_value()) {
          ADD_FAILURE() << "accepted byte " << byte << " at " << at << " in "
                        << text;
        }
      }
    }
  }
}

TEST(FractionParse, RefusesAnyOtherByteAnywhere) {
  // Every byte outside the grammar, NUL and bytes above 127 included, put
  // before, inside or after each accepted text, white space only inside.
  // Catches white space other than ' ' taken for a space, locale-dependent
  // digits, and signed-char bytes used as an index.
  expectRefusesStrayBytes<Fraction>(kAccepted);
  expectRefusesStrayBytes<Fraction64>(kAccepted64);
}

TEST(FractionParse, ReadsOnlyTheView) {
  struct Case {
    std::string_view text;
    std::optional<Fraction> expected;
    const char* why;
  };
  // The lengths are given so that each view ends before its literal does, or holds a NUL that a
  // length found by searching would stop at. The first row shows only "3/4" of "3/45", so a reader
  // that looked one character too far would return 3/45.
  const Case cases[] = {
      {std::string_view("3/45", 3), Fraction(3, 4),
       "a digit past the end of the view read"},
      {std::string_view("12", 1), Fraction(1, 1),
       "an integer read on past its view"},
      {std::string_view("1.5e3", 4), std::nullopt,
       "a view that ends at an exponent mark accepted"},
      {std::string_view("3 / 4", 4), std::nullopt,
       "a view that ends at the slash accepted"},
      {std::string_view("7\0", 2), std::nullopt,
       "a NUL inside the view taken for its end"},
      {std::string_view("\0"
                        "7",
                        2),
       std::nullopt, "a NUL first skipped"},
      {std::string_view(), std::nullopt, "a null view read or accepted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::optional<Fraction> actual = Fraction::parse(c.text);
    // Presence is compared first, so by the time both optionals are dereferenced both hold a
    // value.
    ASSERT_EQ(actual.has_value(), c.expected.has_value());
    if (actual) {
      EXPECT_PRED2(identical, *actual, *c.expected);
    }
  }
}

// Whether parse() gives back f, field for field, from the text << writes.
template <typename F>
::testing::AssertionResult readsBack(F f) {
  std::ostringstream out;
  out << f;
  const std::optional<F> actual = F::parse(out.str());
  // The comparison is by parts, so 36/80 that came back as 9/20 would fail even though the values
  // are equal.
  if (actual && identical(*actual, f)) return ::testing::AssertionSuccess();
  // The message needs the stream's own str(), and it gets it because inserting into a temporary
  // stream returns that same stream type and not a plain std::ostream.
  return ::testing::AssertionFailure()
         << "\"" << out.str() << "\" gives "
         << (actual ? (std::ostringstream() << *actual).str() : "nothing");
}

TEST(FractionParse, ReadsBackWhatIsWritten) {
  // The grids include fractions that a reader might be tempted to tidy, and the text form has to
  // bring each one back with the parts it had.
  for (const Fraction f : edgeGrid()) EXPECT_TRUE(readsBack(f));
  for (const Fraction64 f : edgeGrid<std::int64_t>()) EXPECT_TRUE(readsBack(f));
  // Parts of every length of digits, and parts from the whole range.
  RandomFractions random(20261222);
  RandomFractions<std::int64_t> random64(20261224);
  // Four checks in each pass make 80000 texts, half of them for each width.
  for (int i = 0; i < 20000; ++i) {
    EXPECT_TRUE(readsBack(random.next()));
    EXPECT_TRUE(readsBack(random.nextAnywhere()));
    EXPECT_TRUE(readsBack(random64.next()));
    EXPECT_TRUE(readsBack(random64.nextAnywhere()));
  }
}

// A decimal text and its exact value, which GMP computes from the same
// digits.
struct Decimal {
  std::string text;
  // Built from the same digits as the text but by GMP alone, so a mistake in the parser cannot
  // show up in both.
  mpq_class value;
};

// Writes sign, digits with a point at `point` (none when it is past the
// end), and exponent e.
Decimal decimal(bool negative, const std::string& digits, std::size_t point,
                int e, std::mt19937_64& engine) {
  // The text and the value are built side by side: every step that changes what the text means
  // also changes the shift that the value gets.
  Decimal d;
  if (negative) {
    d.text += '-';
  } else if (engine() % 4 == 0) {
    // About a quarter of the texts that are not negative carry an explicit '+', which leaves the
    // value alone.
    d.text += '+';
  }
  int shift = e;
  // A point at 0 gives a text like ".5" and a point at the size one like "5.", so both lone forms
  // turn up. One place further means that no point is written.
  if (point <= digits.size()) {
    d.text += digits.substr(0, point) + '.' + digits.substr(point);
    // Every digit after the point divides by ten. "125" with the point at 1 and no exponent is
    // written "1.25" and gives a shift of -2, so the value is 125 / 10^2.
    shift -= static_cast<int>(digits.size() - point);
  } else {
    d.text += digits;
  }
  // An exponent other than zero has to be written, or the text would mean another number. A zero
  // one is written about half the time, so forms like "e0" and "E+0" occur.
  if (e != 0 || engine() % 2 == 0) {
    d.text += engine() % 2 == 0 ? 'e' : 'E';
    if (e >= 0 && engine() % 2 == 0) d.text += '+';
    d.text += std::to_string(e);
  }
  const mpz_class power = powerOfTen(static_cast<unsigned>(std::abs(shift)));
  // The base is given because GMP otherwise chooses it from the prefix, and digits with a leading
  // zero would be read as octal.
  d.value = mpz_class(digits, 10);
  if (shift >= 0) {
    d.value *= power;
  } else {
    d.value /= power;
  }
  // The sign comes last, and for digits that are all zero it changes nothing: "-0.0" has the value
  // 0.
  if (negative) d.value = -d.value;
  return d;
}

// The least y with 5^y past kMaxOf<F>: 14 or 28.
template <typename F>
constexpr int firstFivePast() {
  int y = 0;
  for (std::uint64_t power = 1; power <= std::uint64_t{kMaxOf<F>}; power *= 5) {
    ++y;
  }
  return y;
}

// A random decimal that often lies at the edge of what fits: a part over
// 2^a * 5^b written out exactly, with zeros around it, the point anywhere
// and an exponent that keeps the value, then sometimes nudged by a digit or
// a power of ten.
template <typename F>
Decimal nearlyFitting(std::mt19937_64& engine) {
  using Int = PartOf<F>;
  std::uniform_int_distribution<Int> anyPart(kMinOf<F>, kMaxOf<F>);
  // The largest exponent makes a denominator of 2^31 or 2^63, one past the largest positive part,
  // which fits only when both signs are flipped.
  std::uniform_int_distribution<int> twos(0, kBits<F>);
  std::uniform_int_distribution<int> fives(0, firstFivePast<F>());
  std::uniform_int_distribution<int> few(0, 3);
  Int top = anyPart(engine);
  // A quarter of the draws take one of the two ends of the range, which an even draw over all
  // values would hardly ever hit.
  if (engine() % 4 == 0) top = engine() % 2 == 0 ? kMinOf<F> : kMaxOf<F>;
  const int a = twos(engine);
  const int b = fives(engine);
  // The larger exponent is the number of decimal places needed, because 2^a * 5^b divides 10^j
  // only when j is at least both of them.
  const int j = a > b ? a : b;
  // The magnitude is taken by GMP, where that of the most negative part is an ordinary number; in
  // the part's own type it would overflow.
  mpz_class scaled = abs(toExact(top));
  mpz_class factor;
  // The factors missing from the denominator go into the numerator: 2^(j - a) here and 5^(j - b)
  // next. For 3 over 2^3 * 5 j is 3, the factors are 1 and 25, and 75 / 10^3 is 0.075, which is
  // 3/40.
  mpz_ui_pow_ui(factor.get_mpz_t(), 2, static_cast<unsigned>(j - a));
  scaled *= factor;
  mpz_ui_pow_ui(factor.get_mpz_t(), 5, static_cast<unsigned>(j - b));
  scaled *= factor;
  // top / (2^a * 5^b) is scaled / 10^j.
  std::string digits = scaled.get_str();
  // One draw in eight gets forty zeros, more digits than 64 bits hold, and the others up to three.
  // Zeros in front change nothing, and those behind are paid for in the exponent below.
  const int leading = engine() % 8 == 0 ? 40 : few(engine);
  const int trailing = engine() % 8 == 0 ? 40 : few(engine);
  digits = std::string(static_cast<std::size_t>(leading), '0') + digits +
           std::string(static_cast<std::size_t>(trailing), '0');
  // The upper end is one past the size, the place that decimal() takes to mean no point.
  std::uniform_int_distribution<std::size_t> pointAt(0, digits.size() + 1);
  const std::size_t point = pointAt(engine);
  const std::size_t after = point <= digits.size() ? digits.size() - point : 0;
  // The exponent cancels what the point and the added zeros did to the value. With 75, j of 3 and
  // one added zero, "7.50" has two digits after the point, and 2 - 3 - 1 gives -2: 7.50e-2 is
  // 0.075 again.
  int e = static_cast<int>(after) - j - trailing;
  // Four draws in six stay exact. One moves the value by a power of ten and one redraws the last
  // digit, so a value that just fitted often no longer does. decimal() works out the value from
  // the changed digits and exponent, so it stays right.
  switch (engine() % 6) {
    case 0:
      e += engine() % 2 == 0 ? 1 : -1;
      break;
    case 1:
      digits.back() = static_cast<char>('0' + engine() % 10);
      break;
    default:
      break;
  }
  return decimal(top < 0, digits, point, e, engine);
}

// A random decimal of up to kBits<F> + 9 digits (40 or 72), many of them
// zeros, with the point anywhere and an exponent as large either way, or now
// and then far beyond.
template <typename F>
Decimal anyDecimal(std::mt19937_64& engine) {
  constexpr int kLongest = kBits<F> + 9;
  std::uniform_int_distribution<std::size_t> length(1, kLongest);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> exponent(-kLongest, kLongest);
  std::uniform_int_distribution<int> farExponent(-3000, 3000);
  std::string digits(length(engine), '0');
  for (char& c : digits) {
    // About a third of the digits stay '0' before the draw adds more, which gives the runs of
    // zeros inside a number that a reader has to count correctly.
    if (engine() % 3 != 0) c = static_cast<char>('0' + digit(engine));
  }
  std::uniform_int_distribution<std::size_t> pointAt(0, digits.size() + 1);
  const std::size_t point = pointAt(engine);
  // One exponent in sixteen may reach 3000 either way, which puts most such values far outside
  // either width, while digits that are all zero must still be accepted.
  const int e = engine() % 16 == 0 ? farExponent(engine) : exponent(engine);
  return decimal(engine() % 2 == 0, digits, point, e, engine);
}

// Accepted exactly when the exact value in lowest terms has parts of F's
// width, or has them with both signs flipped, and then equal to that pair,
// part for part. Both outcomes must be common, or the check would say
// little.
template <typename F>
void expectExactDecimals(std::uint64_t seed) {
  std::mt19937_64 engine(seed);
  int accepted = 0;
  int refused = 0;
  for (int i = 0; i < 40000; ++i) {
    // The two kinds take turns, because values near the edge test the bounds while free ones test
    // the grammar and large exponents.
    const Decimal d =
        i % 2 == 0 ? nearlyFitting<F>(engine) : anyDecimal<F>(engine);
    SCOPED_TRACE(d.text);
    // 0/0 where neither arrangement of the signs fits.
    const F expected = canonical<PartOf<F>>(d.value);
    const std::optional<F> actual = F::parse(d.text);
    // Whether the text is accepted is checked before the value, so both kinds of error show: a
    // value that fits but is refused, and one that does not fit but is let through. The first
    // mismatch ends the run.
    ASSERT_EQ(actual.has_value(), !expected.isNaN());
    if (!actual) {
      ++refused;
      continue;
    }
    ++accepted;
    ASSERT_PRED2(identical, *actual, expected);
  }
  // Each in more than a fifth of the draws.
  EXPECT_GT(accepted, 8000);
  EXPECT_GT(refused, 8000);
}

TEST(FractionParse, GivesTheExactValueOfADecimal) {
  expectExactDecimals<Fraction>(122026);
  expectExactDecimals<Fraction64>(122027);
}

// What is left in a stream after reading.
std::string rest(std::istream& in) {
  // This wipes the flags and empties the stream, so a caller has to look at fail() and eof()
  // before asking what is left.
  in.clear();
  return {std::istreambuf_iterator<char>(in), {}};
}

template <typename F>
void expectReads(std::span<const AcceptedAs<F>> cases) {
  for (const AcceptedAs<F>& c : cases) {
    SCOPED_TRACE(c.why);
    SCOPED_TRACE(c.text);
    // The parts -5/7 are expected by no row, so a read that left the target alone cannot pass for
    // one that worked.
    F actual(-5, 7);
    std::istringstream alone(c.text);
    alone >> actual;
    EXPECT_FALSE(alone.fail());
    // To know that a form is over the reader has to look past its last character, so reading a
    // text that stands alone runs into the end and sets eofbit, though not failbit.
    EXPECT_TRUE(alone.eof()) << "the whole text is one form";
    EXPECT_PRED2(identical, actual, c.expected);

    // The target is set back, or the result of the first read could satisfy the check on the
    // second.
    actual = F(-5, 7);
    // The ';' can continue no form, so it ends every text in the table and must still be in the
    // stream afterwards: it is looked at, not taken.
    std::istringstream framed(std::string(" \n\t") + c.text + ";");
    framed >> actual;
    EXPECT_FALSE(framed.fail());
    EXPECT_PRED2(identical, actual, c.expected);
    EXPECT_EQ(rest(framed), ";");
  }
}

TEST(FractionRead, ReadsEachFormParseAccepts) {
  // Alone, then with white space before and a stop character after: >>
  // reads the same grammar as parse() and stops where the form does.
  expectReads<Fraction>(kAccepted);
  expectReads<Fraction64>(kAccepted64);
}

TEST(FractionRead, ReadsFormsInTurnAndLeavesWhatEndsThem) {
  struct Case {
    const char* input;
    // The values that successive reads from the one stream must give, in order.
    std::vector<Fraction> reads;
    const char* rest;
    bool eof;
    const char* why;
  };
  // After an integer the reader takes spaces, since a slash may follow them, and they are not put
  // back: "3 x" leaves "x". After a decimal or a denominator no slash can follow, so "1.25 " keeps
  // its space. A newline is not a space of the form, so "3\n/4" is 3 with the rest untouched.
  const Case cases[] = {
      {"3 / 4 5/6",
       {{3, 4}, {5, 6}},
       "",
       true,
       "a space after a denominator taken as part of the form"},
      {"7 8",
       {{7, 1}, {8, 1}},
       "",
       true,
       "an integer's spaces with no slash failing the read"},
      {"3/4,", {{3, 4}}, ",", false, "the character after the form taken"},
      {"3 x",
       {{3, 1}},
       "x",
       false,
       "the spaces that looked for a slash put back, or the x taken"},
      {"3    x",
       {{3, 1}},
       "x",
       false,
       "only one of several spaces taken while looking for a slash"},
      {"3 ",
       {{3, 1}},
       "",
       true,
       "the end of input after an integer's spaces failing the read"},
      {"1.25 ", {{5, 4}}, " ", false, "a space after a decimal taken"},
      {"9 / -20\n",
       {{9, -20}},
       "\n",
       false,
       "a newline taken as a space of the form"},
      {"3\n/4",
       {{3, 1}},
       "\n/4",
       false,
       "a wait for a slash on the next line after an integer"},
      {"1e3x",
       {{1000, 1}},
       "x",
       false,
       "a letter after the exponent taken or failing the read"},
      {"5.x",
       {{5, 1}},
       "x",
       false,
       "a letter after the point taken or failing the read"},
      {"1e+3+", {{1000, 1}}, "+", false, "a sign after the exponent taken"},
      {"3 /4/5", {{3, 4}}, "/5", false, "a second slash taken"},
      {"1.5.5", {{3, 2}}, ".5", false, "a second point taken"},
      {"-2147483648 / -2147483648",
       {{kMin, kMin}},
       "",
       true,
       "INT_MIN refused in both parts from a stream"},
      {"1/2 -3/4 .5 6 +7e-1",
       {{1, 2}, {-3, 4}, {1, 2}, {6, 1}, {7, 10}},
       "",
       true,
       "one form's end spoiling the next read"},
      {"  1/2\n\n  3\t",
       {{1, 2}, {3, 1}},
       "\t",
       false,
       "white space not skipped before a form, or skipped after the last"},
      {"0.5000000000000000000000000000000000000000e0;",
       {{1, 2}},
       ";",
       false,
       "a long decimal cut short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    SCOPED_TRACE(c.input);
    std::istringstream in(c.input);
    for (const Fraction expected : c.reads) {
      Fraction actual(-5, 7);
      in >> actual;
      // Ends the test at the first failed read, since every later read of a failed stream would
      // fail as well.
      ASSERT_FALSE(in.fail());
      EXPECT_PRED2(identical, actual, expected);
    }
    // Asked before rest(), which clears the flag.
    EXPECT_EQ(in.eof(), c.eof);
    EXPECT_EQ(rest(in), c.rest);
  }
}

// Input on which >> fails, what it leaves in the stream, and whether it
// reached the end.
struct Failing {
  const char* input;
  // What the reader has not yet taken when it fails. Characters already taken are not put back, so
  // this is often shorter than the input.
  const char* rest;
  bool eof;
  const char* why;
};

template <typename F>
void expectFails(std::span<const Failing> cases) {
  for (const Failing& c : cases) {
    SCOPED_TRACE(c.why);
    SCOPED_TRACE(c.input);
    std::istringstream in(c.input);
    // The same parts are expected after the read: a failure must leave the target as it was,
    // unlike the standard reads of numbers, which store a value even then.
    F f(-5, 7);
    in >> f;
    EXPECT_TRUE(in.fail());
    // Bad input sets failbit and not badbit, which is left for a stream buffer that breaks.
    EXPECT_FALSE(in.bad());
    EXPECT_PRED2(identical, f, F(-5, 7));
    EXPECT_EQ(in.eof(), c.eof);
    EXPECT_EQ(rest(in), c.rest);
  }
}

TEST(FractionRead, FailsOnBadInputAndLeavesTheFraction) {
  // How much is taken shows how far the form was settled. "x" and "/4" start no form and stay
  // whole; in "3 / x" the slash commits to a denominator, so only "x" is left. "2147483649 5" has
  // the right shape, so its digits and the space are taken and the range makes it fail.
  const Failing cases[] = {
      {"", "", true, "an empty stream read as a fraction"},
      {"  \n ", "", true, "white space alone read as a fraction"},
      {"x", "x", false, "a character taken that starts no form"},
      {"/4", "/4", false, "a missing numerator accepted or its slash taken"},
      {"3 / x", "x", false, "a slash not committing to the text form"},
      {"3/ ;", ";", false,
       "a missing denominator after a slash and a space accepted"},
      {"3/", "", true, "the end of input after the slash accepted"},
      {"3 /", "", true, "the end of input after spaces and a slash accepted"},
      {"-x", "x", false, "a sign not committing to a form"},
      {"- 3", " 3", false, "a space after the sign accepted"},
      {"+", "", true, "a sign at the end of input accepted"},
      {"1e", "", true,
       "an exponent mark with no digits accepted, unlike for double"},
      {"1ex", "x", false, "a letter after the exponent mark accepted"},
      {"1e+x", "x", false, "a letter after the exponent sign accepted"},
      {".x", "x", false, "a lone point accepted"},
      {"2147483649 5", "5", false,
       "out of range accepted, or the digits and the spaces that looked for a "
       "slash put back"},
      {"-2147483649", "", true, "below INT_MIN at the end of input accepted"},
      {"1/2147483648", "", true, "a denominator of 2^31 accepted"},
      {"1/-21474836480", "", true,
       "digits that stop counting at 2^31 read ten times 2^31 as INT_MIN"},
      {"1e10;", ";", false, "10^10 accepted"},
      {"1e99999999999999999999999", "", true,
       "an exponent past 64 bits accepted"},
      {"1.0000000000000000000000000000001", "", true,
       "32 significant digits accepted"},
  };
  expectFails<Fraction>(cases);
  // The same outcomes at the edge of 64 bits, where a reader that kept its digits in a 64-bit
  // integer would wrap.
  const Failing cases64[] = {
      {"9223372036854775809 5", "5", false,
       "out of range: the digits and the spaces that looked for a slash are "
       "taken, then it fails"},
      {"-9223372036854775809", "", true, "below INT64_MIN at the end of input"},
      {"1/9223372036854775808", "", true, "a denominator of 2^63"},
      {"1/-92233720368547758080", "", true,
       "ten times 2^63: digits stop counting at 2^63 and it reads as "
       "INT64_MIN"},
      {"1e19;", ";", false, "10^19"},
      {"1.000000000000000000000000000000000000000000000000000000000000001", "",
       true, "64 significant digits"},
  };
  expectFails<Fraction64>(cases64);
}

TEST(FractionRead, ReadsNothingOnceFailed) {
  // The sentry refuses a stream already failed: no character is taken.
  std::istringstream in("1/2");
  in.setstate(std::ios::failbit);
  Fraction f(-5, 7);
  in >> f;
  EXPECT_PRED2(identical, f, Fraction(-5, 7));
  // rest() clears the flag set above, and the full text is still there.
  EXPECT_EQ(rest(in), "1/2");
}

TEST(FractionRead, HonoursSkipwsOff) {
  std::istringstream leading(" 3");
  Fraction f(-5, 7);
  // With skipping off, the space is the first character the form sees. It starts no form, so the
  // read fails and leaves the space where it was.
  leading >> std::noskipws >> f;
  EXPECT_TRUE(leading.fail()) << "white space is not skipped";
  EXPECT_PRED2(identical, f, Fraction(-5, 7));
  EXPECT_EQ(rest(leading), " 3");

  // The spaces after an integer are taken while looking for a slash, so the
  // next form follows at once; a newline is not.
  std::istringstream pair("3 4\n5");
  pair >> std::noskipws;
  Fraction first;
  Fraction second;
  Fraction third(-5, 7);
  // The first read takes "3" and the space while looking for a slash and stops at '4', so the
  // second read succeeds although nothing skips white space.
  pair >> first >> second;
  ASSERT_FALSE(pair.fail());
  EXPECT_PRED2(identical, first, Fraction(3, 1));
  EXPECT_PRED2(identical, second, Fraction(4, 1));
  // The second read stopped at the newline without taking it, so this one meets it first and
  // fails.
  pair >> third;
  EXPECT_TRUE(pair.fail()) << "the newline is not skipped";
  EXPECT_PRED2(identical, third, Fraction(-5, 7));
}

// A locale whose numbers group digits with ',' and use ',' as the decimal
// point.
struct CommaPunct : std::numpunct<char> {
  // Under this locale the standard number reading would take "1,5" as one and a half and "1.234"
  // as 1234, the opposite of what the forms mean.
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(FractionRead, FormsIgnoreTheStreamLocale) {
  std::istringstream in("1,5 1.5 1.234");
  in.imbue(std::locale(in.getloc(), new CommaPunct));
  Fraction comma;
  Fraction point;
  Fraction grouped;
  in >> comma;
  // The form ends at the comma, so the first read gives the integer 1 and not 3/2.
  EXPECT_PRED2(identical, comma, Fraction(1, 1)) << "',' is not a point";
  // Takes the comma out by hand, so the next read starts at the '5' behind it.
  EXPECT_EQ(in.get(), ',');
  in >> point >> point >> grouped;
  // point was read twice: first the 5 left over from "1,5", then 1.5, which replaced it.
  EXPECT_PRED2(identical, point, Fraction(3, 2)) << "'.' is the point";
  // 1.234 is 1234/1000, which reduces to 617/500; a point taken for a group mark would have given
  // 1234/1.
  EXPECT_PRED2(identical, grouped, Fraction(617, 500)) << "not a group mark";
}

template <typename F>
void expectReadsBackInOneStream(const std::vector<F>& grid) {
  std::stringstream text;
  // The space keeps one fraction's denominator apart from the next numerator. Without it "1 / 2"
  // and "3 / 4" would run together as "1 / 23 / 4".
  for (const F f : grid) text << f << ' ';
  for (const F expected : grid) {
    F actual(-5, 7);
    // The first thing this read meets is the space left by the one before, which it skips as
    // leading white space.
    text >> actual;
    ASSERT_FALSE(text.fail());
    EXPECT_PRED2(identical, actual, expected);
  }
  // One space is left: the last form ends with its denominator, and nothing after that is taken.
  EXPECT_EQ(rest(text), " ");
}

TEST(FractionRead, ReadsBackWhatIsWrittenInOneStream) {
  // Every fraction written with <<, one after another with a space between,
  // read back in turn: each read stops where its text does.
  expectReadsBackInOneStream(edgeGrid());
  expectReadsBackInOneStream(edgeGrid<std::int64_t>());
}

// A stream buffer that serves some text, then throws as a broken device
// might.
class ThrowingBuffer : public std::streambuf {
 public:
  explicit ThrowingBuffer(std::string text) : text_(std::move(text)) {
    // The whole text becomes the get area, so its characters are served without a virtual call.
    // The pointers go into text_, which must therefore not change or move while the buffer is in
    // use.
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  // Called once the get area is used up and the reader asks for one more character. It throws
  // where an ordinary buffer would report the end.
  int_type underflow() override { throw std::runtime_error("device lost"); }

 private:
  std::string text_;
};

TEST(FractionRead, SetsBadbitWhenTheBufferThrows) {
  // The text stops just after the slash, so the exception comes in the middle of a form, when a
  // numerator has been read but no fraction is complete.
  ThrowingBuffer buffer("3/");
  std::istream in(&buffer);
  Fraction f(-5, 7);
  in >> f;
  // A stream's exception mask is empty by default, so the error is recorded as badbit and does not
  // leave the operator.
  EXPECT_TRUE(in.bad()) << "the exception is kept from the caller";
  EXPECT_PRED2(identical, f, Fraction(-5, 7));

  // The first buffer has served all of its text, so the second half needs a new one to reach the
  // same point.
  ThrowingBuffer again("3/");
  std::istream asking(&again);
  // With badbit in the mask, the stream asks for the exception to be passed on instead of only
  // recorded.
  asking.exceptions(std::ios::badbit);
  EXPECT_THROW(asking >> f, std::runtime_error)
      << "the buffer's own exception, when the stream asks for it";
  // The flag is set as well, although the exception went through, and the fraction still has the
  // parts it had before either read.
  EXPECT_TRUE(asking.bad());
  EXPECT_PRED2(identical, f, Fraction(-5, 7));
}

}  // namespace
