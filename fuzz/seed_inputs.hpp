// The fuzzer's seed inputs, shared by the corpus writer and the replay: one
// for each pair (n, d) of the tests' edge values of each width, holding the
// three fractions n/d, d/n and n/1 as the harness reads them, one for each
// pair of the tests' edge doubles, and a few texts.

#ifndef FRACTION_FUZZ_SEED_INPUTS_HPP_
#define FRACTION_FUZZ_SEED_INPUTS_HPP_

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "fraction_testing.hpp"

namespace fraction_fuzz {

// The harness reads six parts of each width from the same bytes: three
// fractions. An input of 32-bit parts is one of 24 bytes; one of 64-bit parts
// has 48.
template <fraction::detail::Part Int>
using InputOf = std::array<std::uint8_t, 6 * sizeof(Int)>;
using Input = InputOf<std::int32_t>;

// The input that holds these three fractions.
template <fraction::detail::Part Int>
InputOf<Int> inputOf(fraction::BasicFraction<Int> a,
                     fraction::BasicFraction<Int> b,
                     fraction::BasicFraction<Int> c) {
  const std::array<Int, 6> parts = {a.numerator, a.denominator,
                                    b.numerator, b.denominator,
                                    c.numerator, c.denominator};
  return std::bit_cast<InputOf<Int>>(parts);
}

template <fraction::detail::Part Int = std::int32_t>
std::vector<InputOf<Int>> seedInputs() {
  std::vector<InputOf<Int>> inputs;
  for (const Int n : fraction_testing::edgeValuesOf<Int>()) {
    for (const Int d : fraction_testing::edgeValuesOf<Int>()) {
      inputs.push_back(inputOf<Int>({n, d}, {d, n}, {n, 1}));
    }
  }
  return inputs;
}

// Texts for the readers, which binary inputs seldom spell: each form with
// parts past 64 bits, with signs and spaces, letters of either case, a
// decimal with an exponent, and a zero denominator.
inline std::vector<std::string> seedTexts() {
  return {
      "-123456789012345678901234567890 / -98765432109876543210987654321",
      "340282366920938463463374607431768211457/18446744073709551617",
      "+0.000000000000000000000012345678901234567890123e-7",
      "-98765432109876543210.123456789E25",
      "FfFfFfFfFfFfFfFfFfFfFfFf / 7zZ",
      "  12 /  -0",
  };
}

// One input for each pair (x, t) of the tests' edge doubles, whose first
// three 64-bit parts are the doubles x, t and -t, as the simplest fraction
// about doubles reads them.
inline std::vector<InputOf<std::int64_t>> doubleSeedInputs() {
  std::vector<InputOf<std::int64_t>> inputs;
  for (const double x : fraction_testing::kEdgeDoubles) {
    for (const double t : fraction_testing::kEdgeDoubles) {
      const std::array<double, 6> parts = {x, t, -t, 0, 0, 0};
      inputs.push_back(std::bit_cast<InputOf<std::int64_t>>(parts));
    }
  }
  return inputs;
}

}  // namespace fraction_fuzz

#endif  // FRACTION_FUZZ_SEED_INPUTS_HPP_
