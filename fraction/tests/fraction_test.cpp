// Table-driven tests of each Fraction operation. Every row names the fault it
// would catch: a sign in the denominator, 0/n, a zero denominator, or the ends
// of the 32-bit range in either part.

#include "fraction/fraction.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>
#include <iostream>
#include <locale>
#include <sstream>
#include <streambuf>
#include <string>
#include <type_traits>
#include <utility>

#include "fraction_testing.hpp"

namespace {

using fraction::Fraction;

using fraction_testing::kMax;
using fraction_testing::kMin;

// The promises of a plain value type, checked by the compiler.
static_assert(sizeof(Fraction) == 8);
// With the size of 8 above, this leaves room for two 32-bit parts and nothing more, and makes a
// copy a plain copy of bytes.
static_assert(std::is_trivially_copyable_v<Fraction>);
static_assert(
    std::is_nothrow_constructible_v<Fraction, std::int32_t, std::int32_t>);
// noexcept evaluates nothing: it is true when no call in the expression may throw, so these lines
// cover the default constructor as well as the operation named.
static_assert(noexcept(Fraction().compare(Fraction())));
static_assert(noexcept(Fraction().add(Fraction())));
static_assert(noexcept(Fraction().isWhole()));

// The demonstration's values, computed at compile time.
constexpr Fraction kFirst = [] {
  // simplify() changes its object in place, so the lambda works on a local and returns it. The
  // constexpr initialiser makes the compiler run both steps, where a signed overflow would be a
  // compile error. The gcd of 36 and 80 is 4, which leaves 9/20.
  Fraction f(36, 80);
  f.simplify();
  return f;
}();
// Left as 10/5, so that the checks below also meet an operand that is not in lowest terms.
constexpr Fraction kSecond(10, 5);
static_assert(kFirst.numerator == 9 && kFirst.denominator == 20);
static_assert(kFirst.compare(kSecond) == -1);
// (9 * 5 + 10 * 20) / (20 * 5) is 245/100, and the common factor 5 leaves 49/20.
static_assert(kFirst.add(kSecond).numerator == 49 &&
              kFirst.add(kSecond).denominator == 20);
static_assert(kSecond.isWhole());

// The parts of a fraction as a pair, which GoogleTest prints on failure.
std::pair<std::int32_t, std::int32_t> parts(Fraction f) {
  // Copied without reducing, so 1/2 and 2/4 give different pairs. The tests rely on this to see
  // the stored form and not just the value.
  return {f.numerator, f.denominator};
}

TEST(FractionConstruct, StoresPartsAsGiven) {
  EXPECT_EQ(parts(Fraction(36, 80)), parts({36, 80})) << "not reduced";
  // The expected pair passes through no Fraction constructor, so a sign moved during construction
  // would show as -1 and 2.
  EXPECT_EQ(parts(Fraction(1, -2)), std::make_pair(1, -2)) << "sign not moved";
  EXPECT_EQ(parts(Fraction(5, 0)), std::make_pair(5, 0)) << "zero accepted";
  EXPECT_EQ(parts(Fraction()), std::make_pair(0, 1));
}

// Both parts are divided by their gcd and each keeps its own sign. For a zero numerator the gcd is
// the denominator's magnitude, so 0/-80 becomes 0/-1 and not 0/1.
TEST(FractionSimplify, BringsToLowestTermsKeepingEachSign) {
  struct Case {
    Fraction in;
    Fraction out;
    const char* why;
  };
  const Case cases[] = {
      {{36, 80}, {9, 20}, "2 divides out twice"},
      {{8, 12}, {2, 3}, "gcd 4"},
      {{12, 18}, {2, 3}, "gcd 6 is not prime"},
      {{2, 4}, {1, 2}, "smallest common factor"},
      {{7, 7}, {1, 1}, "equal parts"},
      {{10, 5}, {2, 1}, "denominator divides numerator"},
      {{1, 1}, {1, 1}, "nothing to divide"},
      {{5, 1}, {5, 1}, "denominator 1"},
      {{9, 20}, {9, 20}, "already in lowest terms"},
      {{-36, 80}, {-9, 20}, "negative numerator"},
      {{36, -80}, {9, -20}, "sign stays in the denominator"},
      {{-6, -4}, {-3, -2}, "both negative: no sign moved"},
      {{0, 80}, {0, 1}, "zero numerator"},
      {{0, -80}, {0, -1}, "zero over a negative"},
      {{kMin, kMin}, {-1, -1}, "gcd 2^31 has no int32 form"},
      {{kMin, 2}, {-1073741824, 1}, "magnitude 2^31 divided"},
      {{65536, kMin}, {1, -32768}, "INT_MIN in the denominator"},
      {{kMin, -1}, {kMin, -1}, "moving the sign would overflow"},
      {{kMin, kMax}, {kMin, kMax}, "coprime ends of the range"},
      {{kMax, kMax}, {1, 1}, "the largest prime part"},
      {{kMax, kMax - 1}, {kMax, kMax - 1}, "coprime at the limit"},
      {{5, 0}, {5, 0}, "zero denominator is left alone"},
      {{0, 0}, {0, 0}, "no value"},
      {{kMin, 0}, {kMin, 0}, "INT_MIN over zero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A copy, because simplify() works in place and the row is const.
    Fraction f = c.in;
    f.simplify();
    EXPECT_EQ(parts(f), parts(c.out));
  }
}

// The order under test is total: 0/0 lowest, then negative infinity, the finite values, and
// positive infinity. Results must be exactly -1, 0 or 1, since the loop negates them for the
// swapped call.
TEST(FractionCompare, OrdersByExactValue) {
  struct Case {
    Fraction a;
    Fraction b;
    int expected;
    const char* why;
  };
  const Case cases[] = {
      {{9, 20}, {10, 5}, -1, "the demonstration"},
      {{1, 2}, {2, 4}, 0, "equal values stored differently"},
      {{1, 3}, {1, 2}, -1, "same numerator"},
      {{3, 2}, {5, 4}, 1, "same sign, above"},
      {{2, 1}, {10, 5}, 0, "whole numbers"},
      {{100000001, 100000000}, {1, 1}, 1, "single precision calls these equal"},
      {{16777217, 1}, {16777216, 1}, 1, "past float's 24-bit mantissa"},
      {{1, -2}, {-1, 2}, 0, "sign in either part"},
      {{1, -2}, {1, 3}, -1, "negative denominator reverses the products"},
      {{-1, -2}, {1, 2}, 0, "both parts negative"},
      {{0, 1}, {0, -5}, 0, "zero whatever the denominator's sign"},
      {{kMin, 1}, {kMax, 1}, -1, "ends of the range"},
      {{kMin, -1}, {kMax, 1}, 1, "2^31 is above INT_MAX"},
      {{kMax, kMin}, {kMin, kMax}, 1, "cross products near 2^62"},
      {{1, kMax}, {1, kMax - 1}, -1, "neighbours at the limit"},
      {{kMin, kMin}, {1, 1}, 0, "INT_MIN over itself"},
      {{1, 0}, {kMax, 1}, 1, "n/0 with n > 0 is above every value"},
      {{-1, 0}, {kMin, 1}, -1, "n/0 with n < 0 is below every value"},
      {{5, 0}, {1, 0}, 0, "positive infinities are equal"},
      {{-5, 0}, {kMin, 0}, 0, "negative infinities are equal"},
      {{-1, 0}, {1, 0}, -1, "negative below positive infinity"},
      {{0, 0}, {-1, 0}, -1, "0/0 is below everything else"},
      {{0, 0}, {kMin, 1}, -1, "0/0 is below every value"},
      {{0, 0}, {0, 0}, 0, "0/0 equals only itself"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.a.compare(c.b), c.expected);
    EXPECT_EQ(c.b.compare(c.a), -c.expected) << "antisymmetry";
    // This holds for 0/0 too, unlike a floating-point NaN, which is not equal to itself.
    EXPECT_EQ(c.a.compare(c.a), 0) << "reflexivity";
  }
}

// The sum is a.num * b.den + b.num * a.den over a.den * b.den, then reduced. For 1/65536 twice
// that is 131072 / 2^32, and the gcd 2^17 leaves 1/32768.
TEST(FractionAdd, GivesTheExactSumInLowestTerms) {
  struct Case {
    Fraction a;
    Fraction b;
    Fraction sum;
    const char* why;
  };
  // A reduced pair that does not fit is tried with both signs flipped, as 2^31/1 becomes MIN/-1,
  // and gives 0/0 if that fails too. Over a zero denominator a flip would turn one infinity into
  // the other, so 2^31/0 goes straight to 0/0.
  const Case cases[] = {
      {{9, 20}, {10, 5}, {49, 20}, "the demonstration: 245/100 reduced"},
      {{1, 2}, {1, 2}, {1, 1}, "4/4 reduced"},
      {{1, 3}, {2, 3}, {1, 1}, "whole sum"},
      {{1, 2}, {1, 3}, {5, 6}, "already in lowest terms"},
      {{-1, 2}, {1, 4}, {-1, 4}, "negative sum"},
      {{1, -2}, {1, 3}, {1, -6}, "denominator keeps the product's sign"},
      {{-1, -2}, {-1, -2}, {1, 1}, "signs where the formula puts them"},
      {{1, 65536}, {1, 65536}, {1, 32768}, "denominator 2^32 wraps in 32 bits"},
      {{kMax, 2},
       {1, 2},
       {1073741824, 1},
       "wide intermediates, fitting result"},
      {{kMin, kMin}, {kMin, kMin}, {2, 1}, "numerator 2^63 is past int64"},
      {{kMin, 1}, {0, -1}, {kMin, 1}, "2^31/-1 fits only flipped"},
      {{kMax, 1}, {1, 1}, {kMin, -1}, "2^31 as -2^31/-1"},
      {{kMax, 1}, {kMax, 1}, {0, 0}, "2^32 - 2 has no 32-bit form"},
      {{kMin, 1}, {kMin, 1}, {0, 0}, "-2^32 has no 32-bit form"},
      {{1, kMax}, {1, kMax - 1}, {0, 0}, "denominator too large"},
      {{1, 0}, {1, 2}, {2, 0}, "zero denominator: formula kept"},
      {{3, 0}, {5, 7}, {21, 0}, "zero denominator: not reduced"},
      {{1, 0}, {-1, 0}, {0, 0}, "opposite infinities"},
      {{0, 0}, {1, 2}, {0, 0}, "no value stays no value"},
      {{kMin, 0}, {1, -1}, {0, 0}, "2^31/0 flipped would change its sign"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(parts(c.a.add(c.b)), parts(c.sum));
    EXPECT_EQ(parts(c.b.add(c.a)), parts(c.sum)) << "commutativity";
  }
}

// Whole means that a non-zero denominator divides the numerator, whatever form the fraction is
// stored in.
TEST(FractionWhole, IsTrueExactlyForIntegers) {
  struct Case {
    Fraction f;
    bool whole;
    const char* why;
  };
  const Case cases[] = {
      {{10, 5}, true, "reduces to 2/1"},
      {{6, 1}, true, "denominator 1"},
      {{-4, 1}, true, "negative integer"},
      {{0, 5}, true, "zero"},
      {{-10, 5}, true, "negative numerator"},
      {{6, -1}, true, "negative denominator"},
      {{kMin, -1}, true, "INT_MIN % -1 is undefined in int32"},
      {{kMin, kMin}, true, "INT_MIN over itself"},
      {{kMin, 2}, true, "INT_MIN halved"},
      {{9, 20}, false, "proper fraction"},
      {{kMax, kMin}, false, "ends of the range"},
      {{kMin, kMax}, false, "ends of the range, swapped"},
      {{5, 0}, false, "zero denominator"},
      {{0, 0}, false, "no value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Taken before the call, so that an answer found by reducing in place would show: 10/5 must
    // still be 10/5 afterwards.
    const Fraction before = c.f;
    EXPECT_EQ(c.f.isWhole(), c.whole);
    EXPECT_EQ(parts(c.f), parts(before));
  }
}

// A stream buffer that keeps what is written and, at each flush, what had
// arrived by then.
class RecordingBuffer : public std::streambuf {
 public:
  std::string text;
  // Keeps its old value until the next flush, so a print() that does not flush leaves the previous
  // row's line here and fails the comparison.
  std::string textAtLastFlush;

 protected:
  // No put area is ever set, so single characters arrive here one by one, while blocks go to
  // xsputn.
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      text += traits_type::to_char_type(c);
    }
    // Returning eof would report a failure to the stream, so an eof argument is mapped to another
    // value.
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    text.append(s, static_cast<std::size_t>(n));
    // A count below n would tell the stream that characters were lost and set its error state.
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
  // std::cout outlives the fixture, so it must let go of buffer_ before that member is destroyed.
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
    // Equality with the whole line shows that the flush came after the newline; an earlier one
    // would have recorded less.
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
  // A stream's width applies to one output and then resets. Written in pieces, the fraction would
  // have its padding on the numerator alone; as one text of 5 characters it gets 4 spaces.
  out << std::setw(9) << Fraction(1, 2) << '|';
  EXPECT_EQ(out.str(), "    1 / 2|");
}

// A locale that groups digits in threes, as many national locales do.
struct GroupingPunct : std::numpunct<char> {
  char do_thousands_sep() const override { return ','; }
  // The byte of value 3, not the digit '3', whose character code would be taken as the group size.
  std::string do_grouping() const override { return "\3"; }
};

TEST(FractionStream, DigitsIgnoreTheStreamLocale) {
  std::ostringstream out;
  // The locale takes ownership of the facet and deletes it with its last user, so it must come
  // from new and is not deleted here.
  out.imbue(std::locale(out.getloc(), new GroupingPunct));
  // With the grouping applied, the parts would read 1,234,567 and -1,000, so both are long enough
  // to show it.
  out << Fraction(1234567, -1000);
  EXPECT_EQ(out.str(), "1234567 / -1000");
}

}  // namespace
