// Checks that no Fraction operation allocates: every call of the global
// operator new in this program is counted, and the count must not move while
// the operations run.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <new>
#include <streambuf>

#include "fraction/fraction.hpp"
#include "fraction_testing.hpp"

// The replacements below must manage raw memory by hand.
// NOLINTBEGIN(cppcoreguidelines-owning-memory,cppcoreguidelines-no-malloc)

namespace {

using fraction::Fraction;
std::atomic<long> allocations{0};  // NOLINT: the count must be global
}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t /*size*/) noexcept { std::free(p); }

// NOLINTEND(cppcoreguidelines-owning-memory,cppcoreguidelines-no-malloc)

namespace {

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

TEST(FractionMemory, NoOperationAllocates) {
  using fraction_testing::kMax;
  using fraction_testing::kMin;
  const std::int32_t values[] = {kMin, -80, -1, 0,        1,
                                 5,    36,  80, kMax - 1, kMax};

  FixedBuffer buffer;
  std::streambuf* const saved = std::cout.rdbuf(&buffer);
  const long before = allocations.load();
  long results = 0;
  for (const std::int32_t n : values) {
    for (const std::int32_t d : values) {
      Fraction f(n, d);
      const Fraction g(d, n);
      f.simplify();
      f.print();
      std::cout << g;
      results += f.compare(g) + f.add(g).numerator + (g.isWhole() ? 1 : 0);
    }
  }
  const long after = allocations.load();
  std::cout.rdbuf(saved);

  EXPECT_EQ(after - before, 0) << "operator new was called";
  EXPECT_NE(results, 0);  // keeps the work from being optimised away
}

}  // namespace
