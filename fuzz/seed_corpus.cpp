// Writes the fuzzer's seed corpus into the folder given as its argument: one
// file for each pair of edge values (n, d), holding the three fractions n/d,
// d/n and n/1 as the harness reads them.

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  const std::int32_t values[] = {
      kMin,  kMin + 1, -1073741824, -65536,     -46341,   -46340, -12,
      -7,    -2,       -1,          0,          1,        2,      3,
      4,     6,        7,           12,         36,       80,     46340,
      46341, 65535,    65536,       1073741824, kMax - 1, kMax};
  int count = 0;
  for (const std::int32_t n : values) {
    for (const std::int32_t d : values) {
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
