// Writes the fuzzer's seed corpus into the folder given as its argument: one
// file for each pair (n, d) of the tests' edge values, holding the three
// fractions n/d, d/n and n/1 as the harness reads them.

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "fraction_testing.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  int count = 0;
  for (const std::int32_t n : fraction_testing::kEdgeValues) {
    for (const std::int32_t d : fraction_testing::kEdgeValues) {
      const std::array<std::int32_t, 6> parts = {n, d, d, n, n, 1};
      const auto bytes = std::bit_cast<std::array<char, sizeof parts>>(parts);
      const std::string path =
          std::string(argv[1]) + "/seed-" + std::to_string(count++);
      std::ofstream file(path, std::ios::binary);
      file.write(bytes.data(), bytes.size());
      if (!file) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
      }
    }
  }
  return 0;
}
