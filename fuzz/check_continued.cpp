// The fuzzer's checks of continued fractions, for 32-bit parts: the terms,
// the convergents and the value of the terms of each fraction, and the
// simplest fraction between two of them and within one of another, and
// within one double of another, each against the exact model.

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "checks.hpp"
#include "model.hpp"

namespace fraction_fuzz {

namespace {

using fraction_testing::identical;

bool allIdentical(const std::vector<Fraction>& a,
                  const std::vector<Fraction>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!identical(a[i], b[i])) return false;
  }
  return true;
}

}  // namespace

void checkContinued(const std::array<Fraction, 3>& f) {
  for (const Fraction x : f) {
    const ModelExpansion expected = modelExpansion(x);
    std::vector<Fraction> terms;
    continuedFraction(x, std::back_inserter(terms));
    std::vector<Fraction> all;
    convergents(x, std::back_inserter(all));
    expect(allIdentical(terms, expected.terms), "continuedFraction", x);
    expect(allIdentical(all, expected.convergents), "convergents", x);
    expect(identical(fromContinuedFraction(terms.begin(), terms.end()),
                     x.isFinite() ? canonical(x) : kNoValue),
           "fromContinuedFraction", x);
    for (const Fraction y : f) {
      if (!x.isFinite() || !y.isFinite()) continue;
      expect(identical(simplestBetween(x, y), modelSimplestBetween(x, y)),
             "simplestBetween", x, y);
      expect(
          identical(simplestWithin(x, abs(y)), modelSimplestWithin(x, abs(y))),
          "simplestWithin", x, y);
    }
  }
}

void checkSimplestOfDoubles(const std::array<double, 3>& d) {
  for (const double x : d) {
    for (const double t : d) {
      const double tolerance = std::fabs(t);
      if (!identical(Fraction::simplestWithin(x, tolerance),
                     modelSimplestWithinDouble(x, tolerance))) {
        std::fprintf(stderr, "simplestWithin of doubles failed for %a and %a\n",
                     x, tolerance);
        std::abort();
      }
    }
  }
}

}  // namespace fraction_fuzz
