// Tests of the text form: <<, print(), parse() and >>.

#include <gtest/gtest.h>

#include <iomanip>
#include <iostream>
#include <locale>
#include <sstream>
#include <streambuf>
#include <string>

#include "fraction/fraction.hpp"
#include "fraction_testing.hpp"

namespace {

using fraction::Fraction;

using fraction_testing::kMin;

// A stream buffer that keeps what is written and, at each flush, what had
// arrived by then.
class RecordingBuffer : public std::streambuf {
 public:
  std::string text;
  std::string textAtLastFlush;

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      text += traits_type::to_char_type(c);
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    text.append(s, static_cast<std::size_t>(n));
    return n;
  }
  int sync() override {
    textAtLastFlush = text;
    return 0;
  }
};

// Points std::cout at a RecordingBuffer for the length of a test.
class FractionPrint : public ::testing::Test {
 protected:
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
  const Case cases[] = {
      {{9, 20}, "9 / 20\n"}, {{-1, 2}, "-1 / 2\n"},
      {{0, 80}, "0 / 80\n"}, {{10, 5}, "10 / 5\n"},
      {{5, 0}, "5 / 0\n"},   {{kMin, kMin}, "-2147483648 / -2147483648\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    buffer_.text.clear();
    c.f.print();
    EXPECT_EQ(buffer_.text, c.line);
    EXPECT_EQ(buffer_.textAtLastFlush, c.line) << "not flushed";
  }
}

TEST(FractionStream, WritesOneTextWithoutNewline) {
  std::ostringstream out;
  out << Fraction(-36, 80);
  EXPECT_EQ(out.str(), "-36 / 80");
}

TEST(FractionStream, WidthPadsTheWholeText) {
  std::ostringstream out;
  out << std::setw(9) << Fraction(1, 2) << '|';
  EXPECT_EQ(out.str(), "    1 / 2|");
}

// A locale that groups digits in threes, as many national locales do.
struct GroupingPunct : std::numpunct<char> {
  char do_thousands_sep() const override { return ','; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(FractionStream, DigitsIgnoreTheStreamLocale) {
  std::ostringstream out;
  out.imbue(std::locale(out.getloc(), new GroupingPunct));
  out << Fraction(1234567, -1000);
  EXPECT_EQ(out.str(), "1234567 / -1000");
}

}  // namespace
