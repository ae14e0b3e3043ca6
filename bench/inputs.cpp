// The seeded input sets of the benchmarks.

#include "inputs.hpp"

#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <type_traits>

namespace bench {

using fraction::Fraction;
using fraction::Fraction64;

namespace {

// Draws pairs from `draw` until the set holds kSetSize distinct ones.
template <typename Draw>
auto distinctPairs(Draw draw) {
  using Drawn = decltype(draw(std::size_t{0}));
  using Int = decltype(Drawn::numerator);
  std::set<std::pair<Int, Int>> seen;
  std::vector<Drawn> set;
  set.reserve(kSetSize);
  while (set.size() < kSetSize) {
    const Drawn f = draw(set.size());
    if (seen.emplace(f.numerator, f.denominator).second) set.push_back(f);
  }
  return set;
}

// Uniform positive pairs of Int; every other one is a random common factor
// of up to half of Int's bits times a uniform pair.
template <typename Int>
auto uniformPairs(std::uint64_t seed) {
  std::mt19937_64 engine(seed);
  constexpr Int kMax = std::numeric_limits<Int>::max();
  std::uniform_int_distribution<Int> any(1, kMax);
  std::uniform_int_distribution<Int> factor(
      2, Int{1} << (std::numeric_limits<Int>::digits / 2));
  return distinctPairs([&](std::size_t index) {
    using Fraction = fraction::BasicFraction<Int>;
    if (index % 2 == 0) return Fraction(any(engine), any(engine));
    const Int k = factor(engine);
    std::uniform_int_distribution<Int> part(1, kMax / k);
    return Fraction(k * part(engine), k * part(engine));
  });
}

// Pairs of Int whose parts have 1 to all of Int's value bits alike, each of
// either sign.
template <typename Int>
auto logUniformPairs(std::uint64_t seed) {
  using Unsigned = std::make_unsigned_t<Int>;
  std::mt19937_64 engine(seed);
  std::uniform_int_distribution<int> bits(1, std::numeric_limits<Int>::digits);
  std::bernoulli_distribution negative(0.5);
  const auto part = [&] {
    const int width = bits(engine);
    std::uniform_int_distribution<Int> within(
        Int{1} << (width - 1), static_cast<Int>((Unsigned{1} << width) - 1));
    const Int m = within(engine);
    return negative(engine) ? -m : m;
  };
  return distinctPairs([&](std::size_t /*index*/) {
    const Int n = part();
    return fraction::BasicFraction<Int>(n, part());
  });
}

}  // namespace

Fractions uniform31() { return uniformPairs<std::int32_t>(31); }

Fractions small() {
  std::mt19937_64 engine(1000);
  std::uniform_int_distribution<std::int32_t> any(1, 1000);
  return distinctPairs([&](std::size_t /*index*/) {
    return Fraction(any(engine), any(engine));
  });
}

Fractions mix() { return logUniformPairs<std::int32_t>(7); }

Fractions64 uniform63() { return uniformPairs<std::int64_t>(63); }

Fractions64 small64() {
  const Fractions narrow = small();
  return {narrow.begin(), narrow.end()};
}

Fractions64 mix63() { return logUniformPairs<std::int64_t>(77); }

std::vector<double> doubles() {
  std::mt19937_64 engine(53);
  std::uniform_real_distribution<double> any(-1.0, 1.0);
  std::vector<double> set(kSetSize);
  for (double& x : set) x = any(engine);
  return set;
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
