// Checks that no Fraction operation but to_string allocates: every call of the
// global operator new in this program is counted, and the count must not move
// while the operations run.

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iostream>
#include <istream>
#include <optional>
#include <streambuf>
#include <string_view>

#include "allocation_counting.hpp"
#include "fraction/fraction.hpp"
#include "fraction_testing.hpp"

namespace {

using fraction::Fraction;
using fraction_testing::allocations;
using fraction_testing::keep;

// A stream buffer over a fixed array, so that print() has somewhere to write
// that allocates nothing itself.
class FixedBuffer : public std::streambuf {
 public:
  FixedBuffer() { setp(text_, text_ + sizeof text_); }

 protected:
  int_type overflow(int_type c) override {
    setp(text_, text_ + sizeof text_);  // start over: only the count matters
    return traits_type::not_eof(c);
  }

 private:
  char text_[256];
};

// A stream buffer that reads one fixed text, again from its start after each
// reset(), so that >> reads from memory that was not allocated for it.
class FixedSource : public std::streambuf {
 public:
  explicit FixedSource(std::string_view text)
      : size_(text.copy(text_, sizeof text_)) {
    reset();
  }

  void reset() { setg(text_, text_, text_ + size_); }

 private:
  char text_[32] = {};
  std::size_t size_;
};

TEST(FractionMemory, NoOperationAllocates) {
  using fraction_testing::kMax;
  using fraction_testing::kMin;
  const std::int32_t values[] = {kMin, -80, -1, 0,        1,
                                 5,    36,  80, kMax - 1, kMax};
  const char* const texts[] = {"-36 / 80", "7", "1.25", "x"};
  const std::hash<Fraction> hash;

  FixedBuffer sink;
  std::streambuf* const saved = std::cout.rdbuf(&sink);
  FixedSource source(" 3 / 4 ");
  std::istream in(&source);
  Fraction read;
  std::optional<Fraction> parsed;
  const long before = allocations.load();
  for (const std::int32_t n : values) {
    for (const std::int32_t d : values) {
      Fraction f(n, d);
      const Fraction g(d, n);
      f.simplify();
      keep(f);
      f.print();
      std::cout << g;
      keep(f.compare(g));
      keep(f.add(g));
      keep(f.subtract(g));
      keep(f.multiply(g));
      keep(f.divide(g));
      keep(-g);
      keep(abs(g));
      keep(g.isWhole());
      keep(g.toDouble());
      keep(hash(g));
      keep(g.normalized());
      keep(g.compare(std::int64_t{n} * d));
      keep(Fraction::fromInteger(std::int64_t{n} * d));
      keep(Fraction::approximate(g.toDouble(), n));
      in.clear();
      source.reset();
      read = {};
      in >> read;
      keep(read);
      // The <charconv> pair, at the longest precision too.
      std::array<char, fraction::kMaxPrecision + 64> chars{};
      char* const first = chars.data();
      char* const last = first + chars.size();
      keep(to_chars(first, last, g).ptr);
      for (const auto format :
           {std::chars_format::fixed, std::chars_format::scientific,
            std::chars_format::general}) {
        keep(to_chars(first, last, g, format, 6).ptr);
        keep(to_chars(first, last, g, format, fraction::kMaxPrecision).ptr);
      }
      Fraction back;
      const char* const end = to_chars(first, last, g).ptr;
      keep(from_chars(first, end, back).ptr);
      keep(back);
    }
  }
  for (const char* const text : texts) {
    parsed = Fraction::parse(text);
    keep(parsed);
  }
  const long after = allocations.load();
  std::cout.rdbuf(saved);

  EXPECT_EQ(after - before, 0) << "operator new was called";
  // The reads did their work, rather than failing before they could
  // allocate.
  EXPECT_TRUE(fraction_testing::identical(read, {3, 4})) << read;
  EXPECT_FALSE(parsed.has_value()) << "the last text is not a fraction";
  EXPECT_TRUE(Fraction::parse(texts[2]).has_value());
}

}  // namespace
