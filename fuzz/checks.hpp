// What the fuzzer's harness runs on each input: the checks of the
// arithmetic, of the rest of a number type, of continued fractions and of the
// text, each in a file of its own (check_*.cpp), and how a check that fails
// says so.

#ifndef FRACTION_FUZZ_CHECKS_HPP_
#define FRACTION_FUZZ_CHECKS_HPP_

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ios>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

#include "model.hpp"

namespace fraction {
class BigFraction;
}  // namespace fraction

namespace fraction_fuzz {

// Stops the run with the check and its operands when `ok` is false, so that
// libFuzzer saves the input.
template <typename F>
void expect(bool ok, const char* what, F a, F b = {}) {
  if (ok) return;
  std::fprintf(stderr, "%s failed for %s and %s\n", what, modelText(a).c_str(),
               modelText(b).c_str());
  std::abort();
}

// Where std::cout writes while the harness runs, so that print() can be
// read back.
inline std::stringbuf& printedText() {
  static std::stringbuf printed;
  return printed;
}

// Reads `into` from the bytes with >>; gives how many characters it took, or
// nothing when it failed.
template <typename F>
std::optional<std::size_t> readByStream(std::string_view bytes, F& into) {
  std::istringstream in{std::string(bytes)};
  in >> into;
  if (in.fail()) return std::nullopt;
  in.clear(in.rdstate() & ~std::ios::eofbit);
  return static_cast<std::size_t>(in.tellg());
}

// check_arithmetic.cpp: every operation, operator and comparison on three
// fractions of one width and on the integers made from the same bytes, the
// laws of the order, the hashes, and the conversions between the widths.
void checkArithmetic(const std::array<Fraction, 3>& f,
                     const std::array<std::int64_t, 3>& integers);
void checkArithmetic(const std::array<Fraction64, 3>& f,
                     const std::array<std::int64_t, 3>& integers);

// check_number.cpp: the roundings, round to digits, pow, the remainders and
// quotients, gcd and lcm, the reciprocal, the exact conversions and those in
// a direction, and approximate() of a fraction, for
// 32-bit parts; `choice` picks digits, exponents and bounds.
void checkNumber(const std::array<Fraction, 3>& f, std::uint32_t choice);

// check_continued.cpp: the terms, convergents and value of the terms of each
// fraction, and the simplest fraction between and within pairs of them.
void checkContinued(const std::array<Fraction, 3>& f);
// The same: simplestWithin of each double within the magnitude of each.
void checkSimplestOfDoubles(const std::array<double, 3>& d);

// check_text.cpp: the text form of the fractions of both widths, in a base
// too, what parse(), >> and from_chars read of the input bytes themselves,
// and the decimals of f[0]; `choice` picks the presentation, precision and
// base.
void checkText(std::string_view bytes, const std::array<Fraction, 3>& f,
               const std::array<Fraction64, 3>& f64, std::uint32_t choice);

// check_big.cpp, in builds with fraction::big: BigFraction against mpq_t,
// on the fractions of 64-bit parts and on a large one of the bytes, and
// then their text (check_big_text.cpp), whose base and precision `choice`
// picks.
void checkBig(std::string_view bytes, const std::array<Fraction64, 3>& f64,
              std::uint32_t choice);

// Whether f is exactly v, in lowest terms.
bool holds(const fraction::BigFraction& f, const mpq_class& v);

// check_big_text.cpp: the text form of each value, in base ten and in another
// base, its fixed and scientific decimals, and the text of those of the
// fractions of 64-bit parts that have no value or are infinite; then what
// parse(), >> and from_chars read of the bytes themselves, each against GMP.
void checkBigText(std::string_view bytes, std::span<const mpq_class> values,
                  const std::array<Fraction64, 3>& f64, std::uint32_t choice);

}  // namespace fraction_fuzz

#endif  // FRACTION_FUZZ_CHECKS_HPP_
