// Tests of BigFraction's text against GMP: the text form and the decimals
// written over the edge grid and seeded random values of up to 4096 bits,
// read back exactly, agreeing with Fraction64 where it holds the value, and
// malformed or oversized text refused as the fixed widths refuse it.

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <charconv>
#include <cstddef>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "big_testing.hpp"
#include "fraction/big.hpp"
#include "fraction/fraction.hpp"
#include "gmp_testing.hpp"

namespace {

using fraction::BigFraction;
using fraction::BigInteger;
using fraction::Fraction64;
using fraction_testing::bigOf;
using fraction_testing::edgeFractions;
using fraction_testing::modelFixed;
using fraction_testing::powerOfTen;
using fraction_testing::RandomBigFractions;
using fraction_testing::roundedTimesPowerOfTen;
using fraction_testing::same;

// What to_chars writes with `args` after the range, in room for every
// value of these tests.
template <typename... Args>
std::string written(const Args&... args) {
  // The buffer must outsize the longest text asked for here. Base 2 needs the most room for one
  // integer, about 4096 digits and a sign, and two such parts in decimal take about 2500
  // characters, so 100,000 leaves a wide margin.
  std::string text(100'000, '\0');
  // The pack carries the value and then its options, either a base or a format with a precision,
  // so one helper serves each overload. The unqualified call finds to_chars through the namespace
  // of the value's type.
  const std::to_chars_result r =
      to_chars(text.data(), text.data() + text.size(), args...);
  EXPECT_EQ(r.ec, std::errc{});
  // r.ptr is one past the last character written and no terminator is counted on, so this cuts off
  // the zero filler that would make comparisons fail.
  text.resize(static_cast<std::size_t>(r.ptr - text.data()));
  return text;
}

// Takes q in canonical form, since both the expected text and same() compare against its parts as
// they stand.
void checkText(const mpq_class& q) {
  SCOPED_TRACE(q.get_str());
  const BigFraction f = bigOf(q);
  const std::string text = written(f);
  // Built from the two parts because GMP's own text for a fraction has no spaces and drops a
  // denominator of 1, where 5 has to appear as "5 / 1".
  EXPECT_EQ(text, q.get_num().get_str() + " / " + q.get_den().get_str());
  EXPECT_EQ(to_string(f), text);
  BigFraction back;
  const std::from_chars_result r =
      from_chars(text.data(), text.data() + text.size(), back);
  EXPECT_EQ(r.ec, std::errc{});
  // A bare numerator is itself a readable form, so success alone would not show that the
  // denominator was read too; the end pointer does.
  EXPECT_EQ(r.ptr, text.data() + text.size());
  EXPECT_TRUE(same(back, q));
  for (const int precision : {0, 3, 40}) {
    SCOPED_TRACE(precision);
    const std::string decimal = modelFixed(q, precision);
    EXPECT_EQ(written(f, std::chars_format::fixed, precision), decimal);
    // The decimal reads back as the rounded value it spells.
    mpq_class rounded(roundedTimesPowerOfTen(abs(q), precision),
                      powerOfTen(static_cast<unsigned>(precision)));
    // mpq_equal expects canonical operands. For 1/2 at precision 3 the value is built as 500/1000
    // and has to become 1/2 before same() sees it.
    rounded.canonicalize();
    // Rounding was done on the magnitude, so the sign goes back on here: -1/3 at precision 3
    // becomes -333/1000. A value that rounded to zero stays plain zero.
    if (sgn(q) < 0) rounded = -rounded;
    const std::optional<BigFraction> read = BigFraction::parse(decimal);
    // Guards the dereference below. A failure returns from this helper but not from the calling
    // test, whose loop goes on to the next value.
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(same(*read, rounded));
  }
}

TEST(BigFractionText, EdgeValuesWriteAndReadBackExactly) {
  // 39 numerators over 19 positive denominators give 741 fractions, some of them equal, such as
  // 1/1 and 2/2.
  for (const mpq_class& q : edgeFractions()) checkText(q);
}

TEST(BigFractionText, RandomValuesWriteAndReadBackExactly) {
  // The fixed seed repeats the same values on each run of a build, and the trace in checkText
  // names the one that fails.
  RandomBigFractions random(20270103);
  for (int i = 0; i < 300; ++i) checkText(random.next());
}

TEST(BigFractionText, AgreesWithFraction64WhereItHoldsTheValue) {
  const char* const formats[] = {
      "1.25", "-3/6", "9 / 20", "7e-3", "-9223372036854775808",
      "1/3",  "1/0",  "-5/0",   "0/0"};
  for (const char* text : formats) {
    SCOPED_TRACE(text);
    const std::optional<Fraction64> small = Fraction64::parse(text);
    const std::optional<BigFraction> big = BigFraction::parse(text);
    ASSERT_TRUE(small.has_value());
    ASSERT_TRUE(big.has_value());
    // BigFraction's text is in lowest terms, so the 64-bit value is normalized first: "-3/6" must
    // come out as -1 / 2 on both sides.
    EXPECT_EQ(to_string(*big), to_string(small->normalized()));
    for (const auto format :
         {std::chars_format::fixed, std::chars_format::scientific,
          std::chars_format::general}) {
      // The last three texts are infinities and no value, so these loops also compare how each
      // type writes those kinds under a format and precision.
      for (const int precision : {0, 1, 6, 25}) {
        EXPECT_EQ(written(*big, format, precision),
                  written(*small, format, precision));
      }
    }
  }
}

TEST(BigFractionText, ReadsCanonicalValuesPastEveryFixedWidth) {
  struct Case {
    const char* text;
    const char* expected;
    const char* why;
  };
  // Two of these traced: 2^64 over -2^65 reduces to -1/2, and 1.5e-25 is 15/10^26, which loses a
  // factor of 5 to become 3/(2 * 10^25).
  const Case cases[] = {
      {"-6 / -4", "3 / 2", "signs and common factors are reduced"},
      {"  1e30 ", "1000000000000000000000000000000 / 1",
       "past 64 bits, white space around"},
      {"18446744073709551616/-36893488147419103232", "-1 / 2",
       "parts in limbs reduce to an inline value"},
      {"1.5e-25", "3 / 20000000000000000000000000", "a negative exponent"},
      {"0e100000000000", "0 / 1", "zero at any power, before the limit"},
      {"3/0", "1 / 0", "n/0 is the infinity of its sign"},
      {"-3/0", "-1 / 0", "the negative infinity"},
      {"0/0", "0 / 0", "no value"},
      {"-0.000", "0 / 1", "negative zero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::optional<BigFraction> f = BigFraction::parse(c.text);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(to_string(*f), c.expected);
  }
}

TEST(BigFractionText, RefusesMalformedTextAsTheFixedWidthsDo) {
  // Some of these begin with a readable number. parse needs the whole text to be one form, so "3 /
  // x" is refused here although from_chars accepts its leading 3.
  const char* const texts[] = {"",   "1e",  "3 / x", "1.5/2", "+",   ".",
                               "1/", "--1", "1 2",   "0x10",  "inf", "nan"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Fraction64::parse(text).has_value());
    EXPECT_FALSE(BigFraction::parse(text).has_value());
  }
  // Starting from 7 rather than the default makes it visible if a failed read touches its output.
  BigFraction f(7);
  const std::string text = "x1";
  const std::from_chars_result r =
      from_chars(text.data(), text.data() + text.size(), f);
  EXPECT_EQ(r.ec, std::errc::invalid_argument);
  EXPECT_EQ(r.ptr, text.data());
  EXPECT_EQ(f, 7);
}

TEST(BigFractionText, FromCharsStopsAfterTheLongestForm) {
  const std::string text = "3 / x";
  BigFraction f;
  const std::from_chars_result r =
      from_chars(text.data(), text.data() + text.size(), f);
  EXPECT_EQ(r.ec, std::errc{});
  // With no digit after the slash, the space and the slash are given back too, and the end falls
  // right behind the "3".
  EXPECT_EQ(r.ptr, text.data() + 1);
  EXPECT_EQ(f, 3);
}

TEST(BigFractionText, ThrowsLengthErrorPastTheLimit) {
  // These are well formed, so the refusal is an exception and not an empty optional.
  // 10^100000000000 would take some 330 billion bits; a negative exponent puts that power in the
  // denominator, so it meets the limit as well.
  const char* const texts[] = {"1e100000000000", "1e-100000000000",
                               "5e9999999999"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    EXPECT_THROW((void)BigFraction::parse(text), std::length_error);
  }
}

TEST(BigFractionText, BasesReadAndWriteEveryDigit) {
  // Mixed case checks that both "Z" and "z" read as 35, giving -(35 * 36 + 35) = -1295 over 36^22.
  // The two share no factor, and GMP's base 36 text expects lower case back.
  const std::string text = "-Zz / 10000000000000000000000";
  BigFraction f;
  const std::from_chars_result r =
      from_chars(text.data(), text.data() + text.size(), f, 36);
  ASSERT_EQ(r.ec, std::errc{});
  mpz_class bottom;
  mpz_ui_pow_ui(bottom.get_mpz_t(), 36, 22);
  mpq_class want(-(35 * 36 + 35), bottom);
  want.canonicalize();
  EXPECT_TRUE(same(f, want));
  EXPECT_EQ(written(f, 36),
            want.get_num().get_str(36) + " / " + want.get_den().get_str(36));
}

TEST(BigFractionText, StreamsReadAndWriteTheTextForm) {
  const std::string ten40 = "1" + std::string(40, '0');
  std::istringstream in(ten40 + "/3, x");
  BigFraction f;
  in >> f;
  ASSERT_TRUE(in);
  std::ostringstream out;
  out << std::showpos << f << ' ' << BigInteger(-12);
  // showpos puts a plus on the numerator but not on the denominator, and leaves the negative
  // integer's sign alone.
  EXPECT_EQ(out.str(), "+" + ten40 + " / 3 -12");
  // Extraction must leave the character that ended the number in the stream; the next read then
  // skips the space and fails on "x".
  EXPECT_EQ(in.get(), ',');
  in >> f;
  EXPECT_TRUE(in.fail());
}

TEST(BigIntegerText, EdgeAndRandomIntegersRoundTripInEveryBase) {
  std::vector<mpz_class> values = fraction_testing::edgeIntegers();
  RandomBigFractions random(20270106);
  for (int i = 0; i < 100; ++i) values.push_back(random.next().get_num());
  for (const mpz_class& z : values) {
    SCOPED_TRACE(z.get_str());
    const BigInteger n(z.get_mpz_t());
    EXPECT_EQ(to_string(n), z.get_str());
    // 2 and 36 are the ends of the range of bases; 2 and 16 are powers of two, while 10 and 36 are
    // not.
    for (const int base : {2, 10, 16, 36}) {
      SCOPED_TRACE(base);
      const std::string text = written(n, base);
      EXPECT_EQ(text, z.get_str(base));
      BigInteger back;
      const std::from_chars_result r =
          from_chars(text.data(), text.data() + text.size(), back, base);
      EXPECT_EQ(r.ec, std::errc{});
      EXPECT_EQ(r.ptr, text.data() + text.size());
      EXPECT_EQ(back, n);
    }
  }
}

TEST(BigIntegerText, ReadsTheLongestIntegerAndRefusesTheRest) {
  struct Case {
    const char* text;
    // Counts the sign as well: the first case has 20 digits and a minus, hence 21. Where it is 0,
    // value is not looked at.
    std::size_t read;  // characters read, 0 for none
    const char* value;
    const char* why;
  };
  const Case cases[] = {
      {"-18446744073709551616/3", 21, "-18446744073709551616",
       "an integer past 64 bits ends at the slash"},
      {"+007", 4, "7", "a sign and leading zeros"},
      {"1.5", 1, "1", "no point in an integer"},
      {"-", 0, "", "a sign alone"},
      {"x", 0, "", "no digit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string text = c.text;
    // 99 is the value of none of the cases, so a failed read that wrote anything would show.
    BigInteger n(99);
    const std::from_chars_result r =
        from_chars(text.data(), text.data() + text.size(), n);
    if (c.read == 0) {
      EXPECT_EQ(r.ec, std::errc::invalid_argument);
      EXPECT_EQ(r.ptr, text.data());
      EXPECT_EQ(n, 99);
    } else {
      EXPECT_EQ(r.ec, std::errc{});
      EXPECT_EQ(r.ptr, text.data() + c.read);
      EXPECT_EQ(to_string(n), c.value);
    }
  }
  std::istringstream in(" 123456789012345678901234567890 x");
  BigInteger n;
  in >> n;
  EXPECT_EQ(to_string(n), "123456789012345678901234567890");
  in >> n;
  EXPECT_TRUE(in.fail());
}

TEST(BigFractionText, TooLittleRoomWritesNothing) {
  // The sum is (7 * 10^50 + 1)/7, which needs 55 characters as a fraction and 54 as a decimal with
  // two places, both well past the 10 on offer.
  const BigFraction big =
      BigFraction(1, 7) + BigFraction::parse("1e50").value();
  std::string room(10, '#');
  char* const last = room.data() + room.size();
  const std::to_chars_result text = to_chars(room.data(), last, big);
  EXPECT_EQ(text.ec, std::errc::value_too_large);
  EXPECT_EQ(text.ptr, last);
  const std::to_chars_result decimal =
      to_chars(room.data(), last, big, std::chars_format::fixed, 2);
  EXPECT_EQ(decimal.ec, std::errc::value_too_large);
  EXPECT_EQ(decimal.ptr, last);
  // Stricter than the standard's to_chars, which leaves the range unspecified on this error: here
  // the filler has to survive both calls intact.
  EXPECT_EQ(room, std::string(10, '#'));
}

}  // namespace
