// Tests that BigFraction formats through the formatters' writer as the
// fixed widths do, and writes a value of a hundred thousand digits in full.

#include "fraction/big_format.hpp"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <string>

#include "format_testing.hpp"
#include "fraction/big.hpp"
#include "fraction/fraction.hpp"

namespace {

using fraction::BigFraction;
using fraction::Fraction64;
using fraction_testing::formatted;
using fraction_testing::libraries;
using fraction_testing::Library;
using fraction_testing::nameOf;

// Both sides of each check come from the same library and format text, so the test holds no
// expected strings: what Fraction64 writes is the standard. A change to the shared format shows up
// here only if the two types drift apart.
TEST(BigFractionFormat, WritesWhatFraction64Writes) {
  const Fraction64 values[] = {{9, 20}, {-1, 3}, {5, 8},
                               {1, 0},  {0, 0},  {-999'999, 1000}};
  const char* const formatTexts[] = {"{}",      "{:.3f}",   "{:e}",   "{:.3g}",
                                     "{:%}",    "{:+}",     "{:>12}", "{:E}",
                                     "{:#.0f}", "{:010.2f}"};
  for (const Library library : libraries()) {
    SCOPED_TRACE(nameOf(library));
    for (const Fraction64 f : values) {
      for (const char* formatText : formatTexts) {
        SCOPED_TRACE(formatText);
        EXPECT_EQ(formatted(library, formatText, BigFraction(f)),
                  formatted(library, formatText, f));
      }
    }
  }
}

TEST(BigFractionFormat, AHundredThousandDigitsFormatInFull) {
  mpz_class big;
  mpz_ui_pow_ui(big.get_mpz_t(), 10, 100'000);
  // The mpq_class constructor does not reduce, but 10^100000 + 1 is odd and so shares no factor
  // with 8; f and the canonical q therefore have the same parts.
  const BigFraction f(mpq_class(big + 1, 8).get_mpq_t());
  mpq_class q(big + 1, 8);
  q.canonicalize();
  const std::string whole = mpz_class(q.get_num() / q.get_den()).get_str();
  for (const Library library : libraries()) {
    SCOPED_TRACE(nameOf(library));
    EXPECT_EQ(formatted(library, "{}", f),
              q.get_num().get_str() + " / " + q.get_den().get_str());
    // (10^100000 + 1) / 8 = ...0.125 exactly: a tie at two places, to even.
    EXPECT_EQ(formatted(library, "{:.2f}", f), whole + ".12");
    // The value is 1.25 * 10^99999 plus 1/8. The eighth lies far below the third place, so the
    // mantissa is 1.250 and the exponent is one less than the 100000 of the power, as dividing by
    // 8 takes away a digit.
    EXPECT_EQ(formatted(library, "{:.3e}", f), "1.250e+99999");
  }
}

}  // namespace
