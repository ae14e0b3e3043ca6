// Runs the fuzzer's harness without libFuzzer, so that every compiler and
// build type checks what it checks: first on the seed inputs, then on seeded
// random ones of each width, some of them cut short as fuzzed inputs often
// are. Exits 0 when every check holds; the harness aborts on the first that
// does not.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <random>
#include <streambuf>
#include <string>
#include <vector>

#include "fraction_testing.hpp"
#include "seed_inputs.hpp"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size);

// The input that is this text, as fuzzed text inputs are.
std::vector<std::uint8_t> bytesOf(const std::string& text) {
  return {text.begin(), text.end()};
}

int main(int argc, char** argv) {
  // The harness sends standard output to a buffer of its own, which is gone
  // by the time the program's exit flushes std::cout.
  std::streambuf* const output = std::cout.rdbuf();
  LLVMFuzzerInitialize(&argc, &argv);

  const std::vector<fraction_fuzz::Input> seeds = fraction_fuzz::seedInputs();
  for (const fraction_fuzz::Input& input : seeds) {
    LLVMFuzzerTestOneInput(input.data(), input.size());
  }
  const auto seeds64 = fraction_fuzz::seedInputs<std::int64_t>();
  for (const auto& input : seeds64) {
    LLVMFuzzerTestOneInput(input.data(), input.size());
  }
  const std::vector<std::string> texts = fraction_fuzz::seedTexts();
  for (const std::string& text : texts) {
    const std::vector<std::uint8_t> bytes = bytesOf(text);
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  }
  const auto doubleSeeds = fraction_fuzz::doubleSeedInputs();
  for (const auto& input : doubleSeeds) {
    LLVMFuzzerTestOneInput(input.data(), input.size());
  }

  constexpr std::uint64_t kSeed = 20261222;
  constexpr int kRandomInputs = 10000;
  fraction_testing::RandomFractions random(kSeed);
  fraction_testing::RandomFractions<std::int64_t> random64(kSeed);
  std::mt19937_64 engine(kSeed);
  std::uniform_int_distribution<std::size_t> length(0, seeds.front().size());
  for (int i = 0; i < kRandomInputs; ++i) {
    // Alternate small-width parts, whose results often fit, with parts drawn
    // from the whole range.
    const fraction_fuzz::Input input =
        i % 2 == 0 ? fraction_fuzz::inputOf(random.next(), random.next(),
                                            random.next())
                   : fraction_fuzz::inputOf(random.nextAnywhere(),
                                            random.nextAnywhere(),
                                            random.nextAnywhere());
    const std::size_t size = i % 16 == 0 ? length(engine) : input.size();
    LLVMFuzzerTestOneInput(input.data(), size);

    // The same for 64-bit parts, with small parts as a third size class.
    const auto draw = [&random64, i] {
      switch (i % 3) {
        case 0:
          return random64.next();
        case 1:
          return random64.nextAnywhere();
        default:
          return random64.nextSmall();
      }
    };
    const auto input64 = fraction_fuzz::inputOf(draw(), draw(), draw());
    LLVMFuzzerTestOneInput(input64.data(), input64.size());

    // Text that parse() accepts: a fraction's own form, and a decimal with
    // an exponent built from its parts.
    const fraction::Fraction f = random.next();
    const std::string decimal = std::to_string(f.numerator) + "." +
                                std::to_string(f.denominator & 0xFFFF) + "e" +
                                std::to_string(f.denominator % 12);
    const std::string own =
        std::to_string(f.numerator) + " / " + std::to_string(f.denominator);
    for (const std::string& text : {own, decimal}) {
      const std::vector<std::uint8_t> bytes = bytesOf(text);
      LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
  }
  std::cout.rdbuf(output);
  std::printf("%zu seed and %d random inputs of each width passed\n",
              seeds.size() + seeds64.size() + doubleSeeds.size() + texts.size(),
              kRandomInputs);
  return 0;
}
