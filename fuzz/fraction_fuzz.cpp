// libFuzzer harness. Reads three fractions from the input bytes, runs every
// operation and operator on them, and checks each result against an exact
// model in 128-bit integers that shares no code with the library: Euclid's
// gcd in place of the binary one, and no fitting tricks. It also checks that
// compare() is reflexive, antisymmetric and transitive.

#include <algorithm>
#include <compare>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "fraction/fraction.hpp"

namespace {

using fraction::Fraction;

__extension__ using Wide = __int128;

Wide wideGcd(Wide a, Wide b) {
  a = a < 0 ? -a : a;
  b = b < 0 ? -b : b;
  while (b != 0) {
    const Wide rest = a % b;
    a = b;
    b = rest;
  }
  return a;
}

bool fits(Wide v) { return v >= INT32_MIN && v <= INT32_MAX; }

Fraction narrow(Wide n, Wide d) {
  return {static_cast<std::int32_t>(n), static_cast<std::int32_t>(d)};
}

Fraction modelSimplify(Fraction f) {
  if (f.denominator == 0) return f;
  const Wide g = wideGcd(f.numerator, f.denominator);
  return narrow(f.numerator / g, f.denominator / g);  // truncation keeps signs
}

Fraction modelAdd(Fraction x, Fraction y) {
  const Wide n =
      Wide{x.numerator} * y.denominator + Wide{y.numerator} * x.denominator;
  const Wide d = Wide{x.denominator} * y.denominator;
  if (d == 0) return fits(n) ? narrow(n, 0) : Fraction(0, 0);
  const Wide g = wideGcd(n, d);
  if (fits(n / g) && fits(d / g)) return narrow(n / g, d / g);
  if (fits(-n / g) && fits(-d / g)) return narrow(-n / g, -d / g);
  return {0, 0};
}

int modelCompare(Fraction x, Fraction y) {
  if (x.denominator != 0 && y.denominator != 0) {
    // With both denominators made positive the cross products keep the order.
    const Wide xSign = x.denominator < 0 ? -1 : 1;
    const Wide ySign = y.denominator < 0 ? -1 : 1;
    const Wide left = xSign * x.numerator * (ySign * y.denominator);
    const Wide right = ySign * y.numerator * (xSign * x.denominator);
    return (left > right) - (left < right);
  }
  const auto rank = [](Fraction f) {
    if (f.denominator != 0) return 2;
    return f.numerator > 0 ? 3 : (f.numerator < 0 ? 1 : 0);
  };
  return (rank(x) > rank(y)) - (rank(x) < rank(y));
}

bool modelWhole(Fraction f) {
  return f.denominator != 0 && Wide{f.numerator} % f.denominator == 0;
}

std::string modelText(Fraction f) {
  return std::to_string(f.numerator) + " / " + std::to_string(f.denominator);
}

bool same(Fraction a, Fraction b) {
  return a.numerator == b.numerator && a.denominator == b.denominator;
}

void expect(bool ok, const char* what, Fraction a, Fraction b = {}) {
  if (ok) return;
  std::fprintf(stderr, "%s failed for %d/%d and %d/%d\n", what, a.numerator,
               a.denominator, b.numerator, b.denominator);
  std::abort();
}

// Where print() writes during fuzzing. Global, since libFuzzer's entry points
// take no state of their own.
std::stringbuf
    printed;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  std::cout.rdbuf(&printed);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  std::int32_t parts[6] = {};
  std::memcpy(parts, data, std::min(size, sizeof parts));
  const Fraction f[3] = {
      {parts[0], parts[1]}, {parts[2], parts[3]}, {parts[4], parts[5]}};

  for (const Fraction x : f) {
    Fraction s = x;
    s.simplify();
    expect(same(s, modelSimplify(x)), "simplify", x);
    expect(x.isWhole() == modelWhole(x), "isWhole", x);
    expect(x.compare(x) == 0 && x == x, "reflexivity", x);

    std::ostringstream text;
    text << x;
    expect(text.str() == modelText(x), "operator<<", x);
    printed.str("");
    x.print();
    expect(printed.str() == modelText(x) + "\n", "print", x);
  }

  for (const Fraction x : f) {
    for (const Fraction y : f) {
      const Fraction sum = modelAdd(x, y);
      expect(same(x.add(y), sum), "add", x, y);
      expect(same(x + y, sum), "operator+", x, y);
      Fraction z = x;
      z += y;
      expect(same(z, sum), "operator+=", x, y);

      const int order = x.compare(y);
      expect(order == modelCompare(x, y), "compare", x, y);
      expect(y.compare(x) == -order, "antisymmetry", x, y);
      expect((x == y) == (order == 0), "operator==", x, y);
      expect((x <=> y) == (order <=> 0), "operator<=>", x, y);
    }
  }

  for (const Fraction x : f) {
    for (const Fraction y : f) {
      for (const Fraction z : f) {
        expect(!(x <= y && y <= z) || x <= z, "transitivity", x, z);
      }
    }
  }
  return 0;
}
