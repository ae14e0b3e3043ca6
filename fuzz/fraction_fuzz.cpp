// libFuzzer harness. Reads three fractions from the input bytes, runs every
// operation and operator on them, and checks each result against an exact
// model in 128-bit integers that shares no code with the library: Euclid's
// gcd in place of the binary one, no fitting tricks, and the kinds of results
// with infinities taken from the processor's own double arithmetic. It also
// compares the fractions with 64-bit integers made from the same bytes. It
// also checks that
// compare() is reflexive, antisymmetric and transitive, that == values hash
// equal, that parse() reads back the text that << writes, and that parse()
// takes the input bytes themselves as text without fault, reading back the
// text of whatever it accepts. fuzz/replay.cpp runs the same checks without
// libFuzzer.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <compare>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "fraction/fraction.hpp"

namespace {

using fraction::Fraction;

__extension__ using Wide = __int128;

Wide wideAbs(Wide v) { return v < 0 ? -v : v; }

Wide wideGcd(Wide a, Wide b) {
  a = wideAbs(a);
  b = wideAbs(b);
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

bool same(Fraction a, Fraction b) {
  return a.numerator == b.numerator && a.denominator == b.denominator;
}

const Fraction kNoValue(0, 0);

// The rule of every finite arithmetic result, from the exact numerator n and
// non-zero denominator d of its formula: lowest terms with the formula's signs
// (truncating division keeps them), the pair with both signs flipped, or 0/0.
Fraction modelRule(Wide n, Wide d) {
  const Wide g = wideGcd(n, d);
  if (fits(n / g) && fits(d / g)) return narrow(n / g, d / g);
  if (fits(-n / g) && fits(-d / g)) return narrow(-n / g, -d / g);
  return kNoValue;
}

Fraction modelSimplify(Fraction f) {
  if (f.denominator == 0) return f;
  const Wide g = wideGcd(f.numerator, f.denominator);
  return narrow(f.numerator / g, f.denominator / g);
}

// A double of the same kind and sign as f: NaN for 0/0, an infinity for n/0,
// and -1, +0 or 1 for a finite value, which is all that decides the kind of
// a result with a non-finite operand.
double representative(Fraction f) {
  if (f.denominator == 0) {
    if (f.numerator == 0) return std::nan("");
    return f.numerator > 0 ? HUGE_VAL : -HUGE_VAL;
  }
  const Wide v = Wide{f.numerator} * f.denominator;
  return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0);
}

// The result of an operation whose formula has numerator n and denominator
// d, where `special` says an operand is not finite or a divisor is zero, and
// `kind` is what double arithmetic gives on the operands' representatives.
Fraction modelResult(Wide n, Wide d, bool special, double kind) {
  if (!special || std::isfinite(kind)) return modelRule(n, d);
  if (std::isnan(kind)) return kNoValue;
  const int sign = kind > 0 ? 1 : -1;
  if (n != 0 && (n > 0) == (sign > 0) && fits(n)) return narrow(n, 0);
  return {sign, 0};
}

bool anyZeroDenominator(Fraction x, Fraction y) {
  return x.denominator == 0 || y.denominator == 0;
}

Fraction modelAdd(Fraction x, Fraction y) {
  return modelResult(
      Wide{x.numerator} * y.denominator + Wide{y.numerator} * x.denominator,
      Wide{x.denominator} * y.denominator, anyZeroDenominator(x, y),
      representative(x) + representative(y));
}

Fraction modelSubtract(Fraction x, Fraction y) {
  return modelResult(
      Wide{x.numerator} * y.denominator - Wide{y.numerator} * x.denominator,
      Wide{x.denominator} * y.denominator, anyZeroDenominator(x, y),
      representative(x) - representative(y));
}

Fraction modelMultiply(Fraction x, Fraction y) {
  return modelResult(
      Wide{x.numerator} * y.numerator, Wide{x.denominator} * y.denominator,
      anyZeroDenominator(x, y), representative(x) * representative(y));
}

Fraction modelDivide(Fraction x, Fraction y) {
  return modelResult(Wide{x.numerator} * y.denominator,
                     Wide{x.denominator} * y.numerator,
                     anyZeroDenominator(x, y) || y.numerator == 0,
                     representative(x) / representative(y));
}

// The sign of the value: -1, 0 or 1, for a non-zero denominator.
int sign(Fraction f) {
  const Wide v = Wide{f.numerator} * f.denominator;
  return (v > 0) - (v < 0);
}

// Negation keeps the denominator and negates the numerator; where that has no
// 32-bit form, it negates the denominator instead; where neither has one, the
// value's only form is left: -1/1 for INT_MIN over itself, 1/0 for INT_MIN
// over zero.
Fraction modelNegate(Fraction f) {
  const Wide n = f.numerator;
  const Wide d = f.denominator;
  if (fits(-n)) return narrow(-n, d);
  if (d == 0) return {1, 0};
  if (fits(-d)) return narrow(n, -d);
  return {-1, 1};
}

// Both magnitudes where both fit, else the fraction or its negation, whichever
// is not negative.
Fraction modelAbs(Fraction f) {
  const Wide n = wideAbs(f.numerator);
  const Wide d = wideAbs(f.denominator);
  if (fits(n) && fits(d)) return narrow(n, d);
  const bool negative = f.denominator == 0 ? f.numerator < 0 : sign(f) < 0;
  return negative ? modelNegate(f) : f;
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

// The order of f and the integer v: n/d against v by n*s against v*d*s, s the
// sign of d, so that the products keep the order; infinities and 0/0 as
// compare() ranks them.
int modelCompare(Fraction f, std::int64_t v) {
  if (f.denominator == 0) return f.numerator > 0 ? 1 : -1;
  const Wide s = f.denominator < 0 ? -1 : 1;
  const Wide left = s * f.numerator;
  const Wide right = s * Wide{v} * f.denominator;
  return (left > right) - (left < right);
}

// v/1 where v fits, the flipped pair for 2^31, else no value.
Fraction modelFromInteger(std::int64_t v) {
  if (fits(v)) return narrow(v, 1);
  if (v == Wide{1} << 31) return {INT32_MIN, -1};
  return kNoValue;
}

bool modelWhole(Fraction f) {
  return f.denominator != 0 && Wide{f.numerator} % f.denominator == 0;
}

// A finite double as m * 2^e with an integer m of at most 53 bits.
struct Binary {
  Wide m;
  int e;
};

Binary binary(double x) {
  int exponent = 0;
  const double fraction = std::frexp(x, &exponent);
  return {static_cast<Wide>(std::ldexp(fraction, 53)), exponent - 53};
}

Wide powerOfTwo(int k) { return Wide{1} << k; }

// Whether n/d is no farther from x than from y, compared exactly. Both
// distances are |n - v*d| / |d|, so only the numerators are compared, scaled
// by 2^-e to integers: for parts of 32 bits and doubles near their quotient,
// e lies in [-86, 0] and every term stays below 2^120.
bool noFarther(Wide n, Wide d, double x, double y) {
  const Binary bx = binary(x);
  const Binary by = binary(y);
  const int low = std::min(bx.e, by.e);
  const Wide scaled = n * powerOfTwo(-low);
  const Wide toX = wideAbs(scaled - bx.m * d * powerOfTwo(bx.e - low));
  const Wide toY = wideAbs(scaled - by.m * d * powerOfTwo(by.e - low));
  return toX <= toY;
}

// toDouble gives the double nearest the exact value: neither neighbour is
// nearer. No tie can occur, since a midpoint needs 54 significant bits and a
// quotient of 32-bit parts that is dyadic has at most 32.
bool modelToDouble(Fraction f, double x) {
  if (f.denominator == 0) {
    if (f.numerator == 0) return std::isnan(x);
    return x == (f.numerator > 0 ? HUGE_VAL : -HUGE_VAL);
  }
  if (f.numerator == 0) return x == 0.0 && !std::signbit(x);
  if (!std::isfinite(x) || x == 0.0) return false;
  return noFarther(f.numerator, f.denominator, x,
                   std::nextafter(x, HUGE_VAL)) &&
         noFarther(f.numerator, f.denominator, x, std::nextafter(x, -HUGE_VAL));
}

// The value's own form, which equal fractions share: lowest terms with a
// positive denominator where that fits (else flipped), 1/0, -1/0 or 0/0.
Fraction canonical(Fraction f) {
  if (f.denominator == 0) {
    return {(f.numerator > 0) - (f.numerator < 0), 0};
  }
  const Wide g = wideGcd(f.numerator, f.denominator);
  const Wide s = f.denominator < 0 ? -1 : 1;
  return modelRule(s * f.numerator / g, s * f.denominator / g);
}

std::string modelText(Fraction f) {
  return std::to_string(f.numerator) + " / " + std::to_string(f.denominator);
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

void checkOne(Fraction x) {
  const std::hash<Fraction> hash;
  Fraction s = x;
  s.simplify();
  expect(same(s, modelSimplify(x)), "simplify", x);
  expect(x.isWhole() == modelWhole(x), "isWhole", x);
  expect(x.compare(x) == 0 && x == x, "reflexivity", x);
  expect(same(-x, modelNegate(x)), "unary -", x);
  expect(same(+x, x), "unary +", x);
  expect(same(abs(x), modelAbs(x)), "abs", x);
  expect(modelToDouble(x, x.toDouble()), "toDouble", x);
  expect(hash(x) == hash(canonical(x)), "hash of the value's own form", x,
         canonical(x));
  expect(same(x.normalized(), canonical(x)), "normalized", x, canonical(x));
  const double kind = representative(x);
  expect(x.isFinite() == std::isfinite(kind) &&
             x.isInfinite() == std::isinf(kind) &&
             x.isNaN() == std::isnan(kind),
         "isFinite, isInfinite and isNaN", x);
  expect(x.sign() == (kind > 0) - (kind < 0), "sign", x);

  const Fraction whole(x.numerator);
  expect(same(whole, {x.numerator, 1}), "Fraction(n)", x);
  expect((x == x.numerator) == (modelCompare(x, whole) == 0), "== n", x);
  expect(same(x + 1, modelAdd(x, {1, 1})), "+ 1", x);

  std::ostringstream text;
  text << x;
  expect(text.str() == modelText(x), "operator<<", x);
  printed.str("");
  x.print();
  expect(printed.str() == modelText(x) + "\n", "print", x);

  const std::optional<Fraction> back = Fraction::parse(text.str());
  expect(back.has_value() && same(*back, x), "parse of << text", x);
}

// Whatever text parse() accepts, it must accept again as written by <<, with
// the same parts: the text form is read as stored, not reduced.
void checkText(const std::string& text) {
  const std::optional<Fraction> read = Fraction::parse(text);
  if (!read) return;
  const std::optional<Fraction> again = Fraction::parse(modelText(*read));
  expect(again.has_value() && same(*again, *read), "parse of its own text",
         *read);
}

void checkPair(Fraction x, Fraction y) {
  const Fraction sum = modelAdd(x, y);
  expect(same(x.add(y), sum), "add", x, y);
  expect(same(x + y, sum), "operator+", x, y);
  Fraction z = x;
  z += y;
  expect(same(z, sum), "operator+=", x, y);

  const Fraction difference = modelSubtract(x, y);
  expect(same(x.subtract(y), difference), "subtract", x, y);
  expect(same(x - y, difference), "operator-", x, y);
  z = x;
  z -= y;
  expect(same(z, difference), "operator-=", x, y);

  const Fraction product = modelMultiply(x, y);
  expect(same(x.multiply(y), product), "multiply", x, y);
  expect(same(x * y, product), "operator*", x, y);
  z = x;
  z *= y;
  expect(same(z, product), "operator*=", x, y);

  const Fraction quotient = modelDivide(x, y);
  expect(same(x.divide(y), quotient), "divide", x, y);
  expect(same(x / y, quotient), "operator/", x, y);
  z = x;
  z /= y;
  expect(same(z, quotient), "operator/=", x, y);

  const int order = x.compare(y);
  expect(order == modelCompare(x, y), "compare", x, y);
  expect(y.compare(x) == -order, "antisymmetry", x, y);
  expect((x == y) == (order == 0), "operator==", x, y);
  expect((x != y) == (order != 0), "operator!=", x, y);
  expect((x < y) == (order < 0), "operator<", x, y);
  expect((x <= y) == (order <= 0), "operator<=", x, y);
  expect((x > y) == (order > 0), "operator>", x, y);
  expect((x >= y) == (order >= 0), "operator>=", x, y);
  expect((x <=> y) == (order <=> 0), "operator<=>", x, y);
  const std::hash<Fraction> hash;
  expect(order != 0 || hash(x) == hash(y), "hash of == values", x, y);
}

// Checks what reads and writes decimal text: >> over the raw bytes and
// from_chars over them read what parse() reads of the characters they take;
// to_chars and to_string write the text form and from_chars reads it back;
// approximate() of a double made of the bytes gives a fraction within its
// bound; and the fixed and scientific text of x, read exactly as digits over
// a power of ten, lies within half a unit of its last digit of x's value,
// with an even last digit on a tie and a '-' exactly when x is negative.
void checkDecimalText(const std::string& bytes, Fraction x,
                      std::uint32_t choice) {
  std::istringstream in(bytes);
  Fraction streamed(-5, 7);
  in >> streamed;
  if (!in.fail()) {
    in.clear(in.rdstate() & ~std::ios::eofbit);
    const auto taken = static_cast<std::size_t>(in.tellg());
    const std::optional<Fraction> again =
        Fraction::parse(std::string_view(bytes).substr(0, taken));
    expect(again.has_value() && same(*again, streamed),
           ">> against parse() of what it took", streamed);
  }
  Fraction read(-5, 7);
  const char* const first = bytes.data();
  const auto [ptr, ec] = from_chars(first, first + bytes.size(), read);
  if (ec == std::errc{}) {
    const std::optional<Fraction> again = Fraction::parse(
        std::string_view(first, static_cast<std::size_t>(ptr - first)));
    expect(again.has_value() && same(*again, read),
           "from_chars against parse() of what it took", read);
  } else {
    expect(same(read, {-5, 7}), "from_chars changed its result on error", read);
  }

  double value = 0;
  std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof value));
  const auto bound = static_cast<std::int32_t>(choice);
  const Fraction near = Fraction::approximate(value, bound);
  if (bound < 1) {
    expect(same(near, kNoValue), "approximate with a bound below 1", near);
  } else if (std::isnan(value)) {
    expect(same(near, kNoValue), "approximate of NaN", near);
  } else if (std::isfinite(value)) {
    expect(near.denominator >= 1 && near.denominator <= bound,
           "approximate's denominator within its bound", near);
  }

  std::array<char, 64> form{};
  char* const end = to_chars(form.data(), form.data() + form.size(), x).ptr;
  const std::string_view formText(form.data(),
                                  static_cast<std::size_t>(end - form.data()));
  expect(formText == modelText(x) && to_string(x) == modelText(x),
         "to_chars and to_string of the text form", x);
  Fraction back(-5, 7);
  expect(from_chars(form.data(), end, back).ptr == end && same(back, x),
         "from_chars of the text form", x);

  if (!x.isFinite()) return;
  // Few enough digits that every product below fits 128 bits.
  const bool fixed = (choice & 1U) != 0;
  const int precision = static_cast<int>((choice >> 1U) % (fixed ? 20 : 10));
  std::array<char, 64> chars{};
  const auto written =
      to_chars(chars.data(), chars.data() + chars.size(), x,
               fixed ? std::chars_format::fixed : std::chars_format::scientific,
               precision);
  expect(written.ec == std::errc{}, "to_chars of a decimal", x);
  const std::string_view text(
      chars.data(), static_cast<std::size_t>(written.ptr - chars.data()));
  // The text as sign * digits * 10^power.
  const bool negative = text.front() == '-';
  Wide digits = 0;
  int decimals = 0;  // digits after the point
  bool afterPoint = false;
  std::size_t at = negative ? 1 : 0;
  for (; at < text.size() && text[at] != 'e'; ++at) {
    if (text[at] == '.') {
      afterPoint = true;
      continue;
    }
    digits = digits * 10 + (text[at] - '0');
    if (afterPoint) ++decimals;
  }
  expect(decimals == precision, "the digits after the point", x);
  int exponent = 0;
  if (at + 2 < text.size()) {
    std::from_chars(text.data() + at + 2, text.data() + text.size(), exponent);
    if (text[at + 1] == '-') exponent = -exponent;
  }
  const int power = exponent - decimals;
  const Wide top = Wide{x.numerator} * (x.denominator < 0 ? -1 : 1);
  const Wide bottom = wideAbs(x.denominator);
  expect(negative == (top < 0), "the sign of a decimal", x);
  // |digits * 10^power - |x|| <= 10^power / 2, scaled to integers.
  Wide scale = 1;
  for (int i = 0; i < (power < 0 ? -power : power); ++i) scale *= 10;
  const Wide shown = power < 0 ? digits * bottom : digits * scale * bottom;
  const Wide exact = power < 0 ? wideAbs(top) * scale : wideAbs(top);
  const Wide half = power < 0 ? bottom : scale * bottom;
  const Wide gap = wideAbs(shown - exact) * 2;
  expect(gap <= half, "a decimal within half a unit of its last digit", x);
  expect(gap != half || digits % 2 == 0, "a tie rounded to even", x);
  if (!fixed && top != 0) {
    Wide least = 1;
    for (int i = 0; i < precision; ++i) least *= 10;
    expect(digits >= least && digits < least * 10,
           "a scientific decimal's leading digit", x);
  }
}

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

  checkText(std::string(data, data + size));
  checkDecimalText(std::string(data, data + size), f[0],
                   static_cast<std::uint32_t>(parts[2]));
  for (const Fraction x : f) checkOne(x);
  // Integers from the same bytes, beyond 32 bits as often as not, and the
  // ends of that range.
  const std::int64_t integers[] = {
      static_cast<std::int64_t>(
          (static_cast<std::uint64_t>(static_cast<std::uint32_t>(parts[0]))
           << 32U) |
          static_cast<std::uint32_t>(parts[1])),
      std::int64_t{parts[2]} + parts[3], std::int64_t{parts[4]} - parts[5]};
  for (const std::int64_t v : integers) {
    expect(same(Fraction::fromInteger(v), modelFromInteger(v)), "fromInteger",
           {static_cast<std::int32_t>(v >> 32U), static_cast<std::int32_t>(v)});
    for (const Fraction x : f) {
      const int order = modelCompare(x, v);
      expect(x.compare(v) == order && (x == v) == (order == 0) &&
                 (x < v) == (order < 0) && (v < x) == (order > 0),
             "compare with an integer", x);
    }
  }
  for (const Fraction x : f) {
    for (const Fraction y : f) checkPair(x, y);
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
