// The fuzzer's seed inputs, shared by the corpus writer and the replay: one
// for each pair (n, d) of the tests' edge values, holding the three fractions
// n/d, d/n and n/1 as the harness reads them.

#ifndef FRACTION_FUZZ_SEED_INPUTS_HPP_
#define FRACTION_FUZZ_SEED_INPUTS_HPP_

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "fraction_testing.hpp"

namespace fraction_fuzz {

// The harness reads six 32-bit parts: three fractions.
using Input = std::array<std::uint8_t, 6 * sizeof(std::int32_t)>;

// The input that holds these three fractions.
inline Input inputOf(fraction::Fraction a, fraction::Fraction b,
                     fraction::Fraction c) {
  const std::array<std::int32_t, 6> parts = {a.numerator, a.denominator,
                                             b.numerator, b.denominator,
                                             c.numerator, c.denominator};
  return std::bit_cast<Input>(parts);
}

inline std::vector<Input> seedInputs() {
  std::vector<Input> inputs;
  for (const std::int32_t n : fraction_testing::kEdgeValues) {
    for (const std::int32_t d : fraction_testing::kEdgeValues) {
      inputs.push_back(inputOf({n, d}, {d, n}, {n, 1}));
    }
  }
  return inputs;
}

}  // namespace fraction_fuzz

#endif  // FRACTION_FUZZ_SEED_INPUTS_HPP_
