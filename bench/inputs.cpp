// The seeded input sets of the benchmarks.

#include "inputs.hpp"

#include <cstdint>
#include <random>
#include <set>
#include <sstream>

namespace bench {

using fraction::Fraction;

namespace {

// Draws pairs from `draw` until the set holds kSetSize distinct ones.
template <typename Draw>
Fractions distinctPairs(Draw draw) {
  std::set<std::pair<std::int32_t, std::int32_t>> seen;
  Fractions set;
  set.reserve(kSetSize);
  while (set.size() < kSetSize) {
    const Fraction f = draw(set.size());
    if (seen.emplace(f.numerator, f.denominator).second) set.push_back(f);
  }
  return set;
}

}  // namespace

Fractions uniform31() {
  std::mt19937_64 engine(31);
  std::uniform_int_distribution<std::int32_t> any(1, 0x7FFF'FFFF);
  std::uniform_int_distribution<std::int32_t> factor(2, 1 << 15);
  return distinctPairs([&](std::size_t index) {
    if (index % 2 == 0) return Fraction(any(engine), any(engine));
    const std::int32_t k = factor(engine);
    std::uniform_int_distribution<std::int32_t> part(1, 0x7FFF'FFFF / k);
    return Fraction(k * part(engine), k * part(engine));
  });
}

Fractions small() {
  std::mt19937_64 engine(1000);
  std::uniform_int_distribution<std::int32_t> any(1, 1000);
  return distinctPairs([&](std::size_t /*index*/) {
    return Fraction(any(engine), any(engine));
  });
}

Fractions mix() {
  std::mt19937_64 engine(7);
  std::uniform_int_distribution<int> bits(1, 31);
  std::bernoulli_distribution negative(0.5);
  const auto part = [&] {
    const int width = bits(engine);
    std::uniform_int_distribution<std::int32_t> within(
        std::int32_t{1} << (width - 1),
        static_cast<std::int32_t>((std::int64_t{1} << width) - 1));
    const std::int32_t m = within(engine);
    return negative(engine) ? -m : m;
  };
  return distinctPairs([&](std::size_t /*index*/) {
    const std::int32_t n = part();
    return Fraction(n, part());
  });
}

std::vector<double> doubles() {
  std::mt19937_64 engine(53);
  std::uniform_real_distribution<double> any(-1.0, 1.0);
  std::vector<double> set(kSetSize);
  for (double& x : set) x = any(engine);
  return set;
}

Shared<mpq_class> gmpSet(const Fractions& set) {
  std::vector<mpq_class> out;
  out.reserve(set.size());
  for (const Fraction f : set) {
    out.emplace_back(f.numerator, f.denominator);
    out.back().canonicalize();
  }
  return share(std::move(out));
}

std::shared_ptr<Texts> textsOf(const Fractions& set) {
  auto texts = std::make_shared<Texts>();
  std::vector<std::pair<std::size_t, std::size_t>> spaced;
  std::vector<std::pair<std::size_t, std::size_t>> tight;
  for (const Fraction f : set) {
    std::ostringstream out;
    out << f;
    const std::size_t start = texts->characters.size();
    texts->characters += out.str();
    spaced.emplace_back(start, texts->characters.size());
    const std::size_t middle = texts->characters.size();
    texts->characters +=
        std::to_string(f.numerator) + "/" + std::to_string(f.denominator);
    tight.emplace_back(middle, texts->characters.size());
  }
  // Pointers are taken once the text no longer grows.
  char* const base = texts->characters.data();
  for (const auto& [first, last] : spaced)
    texts->spaced.emplace_back(base + first, last - first);
  for (const auto& [first, last] : tight)
    texts->tight.emplace_back(base + first, base + last);
  return texts;
}

}  // namespace bench
