// Writes the fuzzer's seed corpus into the folder given as its argument: one
// file for each of the seed inputs, built from the tests' edge values of each
// width and their edge doubles, and one for each seed text.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <ios>
#include <string>
#include <vector>

#include "seed_inputs.hpp"

// Writes each input to its own file in `folder`, named by `prefix` and its
// index; says which file it could not write, if any.
template <typename Input>
bool writeAll(const std::string& folder, const std::string& prefix,
              const std::vector<Input>& inputs) {
  const std::string stem = folder + "/" + prefix;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const std::string path = stem + std::to_string(i);
    std::ofstream file(path, std::ios::binary);
    const std::string bytes(inputs[i].begin(), inputs[i].end());
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return false;
    }
  }
  return true;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  return writeAll(argv[1], "seed-", fraction_fuzz::seedInputs()) &&
                 writeAll(argv[1], "seed64-",
                          fraction_fuzz::seedInputs<std::int64_t>()) &&
                 writeAll(argv[1], "seed-double-",
                          fraction_fuzz::doubleSeedInputs()) &&
                 writeAll(argv[1], "text-", fraction_fuzz::seedTexts())
             ? 0
             : 1;
}
