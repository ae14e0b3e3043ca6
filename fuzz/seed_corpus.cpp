// Writes the fuzzer's seed corpus into the folder given as its argument: one
// file for each of the seed inputs, built from the tests' edge values.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "seed_inputs.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::vector<fraction_fuzz::Input> inputs = fraction_fuzz::seedInputs();
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const std::string path =
        std::string(argv[1]) + "/seed-" + std::to_string(i);
    std::ofstream file(path, std::ios::binary);
    const auto bytes =
        std::bit_cast<std::array<char, sizeof(fraction_fuzz::Input)>>(
            inputs[i]);
    file.write(bytes.data(), bytes.size());
    if (!file) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
