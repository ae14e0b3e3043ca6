// libFuzzer harness. Reads three fractions of each width from the input
// bytes (the first 24 bytes as three Fraction, the first 48 as three
// Fraction64) and 64-bit integers made from the same bytes, and runs every
// check on them: those of the arithmetic and the order (check_arithmetic.cpp),
// of the rest of a number type (check_number.cpp), of continued fractions
// and the simplest fraction about doubles made from the same bytes
// (check_continued.cpp), of the text, on the bytes themselves too
// (check_text.cpp), and, where it is built, of BigFraction and its text
// (check_big.cpp, check_big_text.cpp), each against the exact model of
// model.hpp or GMP's. fuzz/replay.cpp runs the same checks without libFuzzer.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>

#include "checks.hpp"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  std::cout.rdbuf(&fraction_fuzz::printedText());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using fraction::Fraction;
  using fraction::Fraction64;
  std::array<std::int32_t, 6> parts{};
  std::memcpy(parts.data(), data, std::min(size, sizeof parts));
  std::array<std::int64_t, 6> parts64{};
  std::memcpy(parts64.data(), data, std::min(size, sizeof parts64));
  const std::array<Fraction, 3> f = {
      {{parts[0], parts[1]}, {parts[2], parts[3]}, {parts[4], parts[5]}}};
  const std::array<Fraction64, 3> f64 = {{{parts64[0], parts64[1]},
                                          {parts64[2], parts64[3]},
                                          {parts64[4], parts64[5]}}};
  // Integers from the same bytes, beyond 32 bits as often as not, and the
  // ends of that range.
  const std::array<std::int64_t, 3> integers = {
      static_cast<std::int64_t>(
          (static_cast<std::uint64_t>(static_cast<std::uint32_t>(parts[0]))
           << 32U) |
          static_cast<std::uint32_t>(parts[1])),
      std::int64_t{parts[2]} + parts[3], std::int64_t{parts[4]} - parts[5]};

  // The bytes as text, as a fuzzed text input is.
  const std::string bytes(data, data + size);
  fraction_fuzz::checkText(bytes, f, f64, static_cast<std::uint32_t>(parts[2]));
  fraction_fuzz::checkNumber(f, static_cast<std::uint32_t>(parts[0]) ^
                                    static_cast<std::uint32_t>(parts[5]));
  fraction_fuzz::checkContinued(f);
  // The doubles of the first 24 bytes, of any exponent or kind, and those of
  // two fractions, which 32-bit parts hold.
  const std::array<double, 3> doubles = {std::bit_cast<double>(parts64[0]),
                                         std::bit_cast<double>(parts64[1]),
                                         std::bit_cast<double>(parts64[2])};
  fraction_fuzz::checkSimplestOfDoubles(doubles);
  fraction_fuzz::checkSimplestOfDoubles(
      {doubles[0], f[0].toDouble(), f[1].toDouble()});
  fraction_fuzz::checkArithmetic(f, integers);
  fraction_fuzz::checkArithmetic(f64, integers);
#if FRACTION_FUZZ_BIG
  fraction_fuzz::checkBig(bytes, f64, static_cast<std::uint32_t>(parts[4]));
#endif
  return 0;
}
