// Checks where BigFraction allocates: never while its values are held
// inline, whatever the operation, nor to move a value, nor to assign a
// moderate result to a value whose block has room; a copy only for a value
// held in limbs; and not at all before a result past the size limit throws;
// and that a result too large for memory is std::bad_alloc. Every
// call of the global operator new in this program is counted.

#include <gmp.h>
#include <gtest/gtest.h>

// The memory limit's test needs POSIX's limits on a process's address space.
#if __has_include(<sys/resource.h>)
#include <sys/resource.h>
#include <unistd.h>
#define FRACTION_TEST_ADDRESS_LIMIT 1  // NOLINT(cppcoreguidelines-macro-usage)
#else
#define FRACTION_TEST_ADDRESS_LIMIT 0  // NOLINT(cppcoreguidelines-macro-usage)
#endif

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <utility>

#include "allocation_counting.hpp"
#include "fraction/big.hpp"
#include "fraction_testing.hpp"

namespace {

using fraction::BigFraction;
using fraction_testing::allocations;
using fraction_testing::keep;
using fraction_testing::kMax64;
using fraction_testing::kMin64;

// The calls of operator new while `work` runs.
template <typename Work>
long allocationsOf(Work&& work) {
  const long before = allocations.load();
  std::forward<Work>(work)();
  return allocations.load() - before;
}

// Skips each test where nothing would be counted.
class BigFractionMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fraction_testing::countsAllocations()) {
      GTEST_SKIP() << "this program's operator new is not the one called";
    }
  }
};

TEST_F(BigFractionMemory, NoOperationOnInlineValuesAllocates) {
  // Parts below 2^20, so that every result of two of them is inline too;
  // and the two kinds, which are.
  const BigFraction values[] = {
      BigFraction(0),       BigFraction(1),          BigFraction(-1),
      BigFraction(7, 3),    BigFraction(-36, 80),    BigFraction(1, 1 << 20),
      BigFraction(1 << 20), BigFraction(-999983, 3), BigFraction(1, 0),
      BigFraction(-1, 0),   BigFraction(0, 0)};
  const std::hash<BigFraction> hash;
  const long count = allocationsOf([&] {
    for (const BigFraction& a : values) {
      for (const BigFraction& b : values) {
        BigFraction c = a;
        c += b;
        c -= b;
        c *= b;
        c /= b;
        keep(c);
        keep(a + b);
        keep(a - b);
        keep(a * b);
        keep(a / b);
        keep(a % b);
        keep(mod(a, b));
        keep(a.compare(b));
        keep(a == b);
        keep(a <=> b);
        keep(a.compare(0.5));
        keep(a.compare(std::uint64_t{1} << 63U));
        keep(hash(a));
        keep(-a);
        keep(abs(a));
        keep(floor(a));
        keep(ceil(a));
        keep(trunc(a));
        keep(round(a));
        keep(round(a, 2));
        keep(pow(a, 3));
        keep(pow(a, -2));
        keep(a.reciprocal());
        keep(a.toDouble());
        keep(a.toInteger());
        keep(numerator(a));
        keep(denominator(a));
        keep(static_cast<fraction::Fraction>(a));
        keep(BigFraction::fromDouble(a.toDouble()));
      }
    }
  });
  EXPECT_EQ(count, 0) << "operator new was called";
}

TEST_F(BigFractionMemory, ResultsAtTheInlineEndsStayInline) {
  // Each result fits an inline form, though its 128-bit products do not
  // fit 64 bits; copying a value held inline allocates nothing.
  const long count = allocationsOf([&] {
    const BigFraction results[] = {
        BigFraction(kMax64) - 1,
        BigFraction(kMin64) + BigFraction(kMax64),
        BigFraction(kMax64, 3) * 3,
        BigFraction(kMin64, kMax64) / BigFraction(kMin64, kMax64),
        BigFraction(1, kMax64) + BigFraction(-1, kMax64),
        BigFraction(fraction::Fraction64(kMin64, 1)),
        BigFraction(std::uint64_t{kMax64}),
    };
    for (const BigFraction& r : results) {
      const BigFraction copy = r;
      keep(copy);
    }
  });
  EXPECT_EQ(count, 0) << "operator new was called";
}

TEST_F(BigFractionMemory, ResultsThatComeBackInRangeAreInlineAgain) {
  // 2^63 needs limbs; one less does not, and copying it must not allocate.
  const BigFraction twoTo63 = BigFraction(kMax64) + 1;
  const long heldCopy = allocationsOf([&] {
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): counted
    const BigFraction copy = twoTo63;
    keep(copy);
  });
  ASSERT_EQ(heldCopy, 1) << "2^63 is held in limbs, so its copy allocates";
  const BigFraction back = twoTo63 - 1;
  const BigFraction negated = -twoTo63;  // -2^63, inline
  const BigFraction quotient = twoTo63 / (BigFraction(kMax64) + 1);
  const long count = allocationsOf([&] {
    for (const BigFraction* f : {&back, &negated, &quotient}) {
      const BigFraction copy = *f;
      keep(copy);
    }
  });
  EXPECT_EQ(count, 0) << "a result in range was left in limbs";
}

TEST_F(BigFractionMemory, AssignmentsIntoARoomyBlockDoNotAllocate) {
  // Parts of a few hundred bits, whose scratch space is on the stack, into
  // the block of a value of 4000 bits a part.
  const BigFraction roomy = pow(BigFraction(3, 2), 2500);
  const BigFraction x = pow(BigFraction(7, 5), 90);
  const BigFraction y = pow(BigFraction(11, 13), 70);
  BigFraction r = roomy;
  const long count = allocationsOf([&] {
    r = x;
    r += y;
    r -= BigFraction(1, 3);
    r *= y;
    r /= x;
    r += r;
    keep(r);
    keep(x.compare(y));
  });
  EXPECT_EQ(count, 0) << "operator new was called";
  EXPECT_EQ(r, (x + y - BigFraction(1, 3)) * y / x * 2);
}

TEST_F(BigFractionMemory, MovesNeverAllocate) {
  BigFraction held = BigFraction(kMax64) * kMax64;
  const long count = allocationsOf([&] {
    BigFraction moved = std::move(held);
    held = std::move(moved);
    std::swap(held, moved);
    keep(moved);
  });
  EXPECT_EQ(count, 0) << "operator new was called";
}

TEST_F(BigFractionMemory, PastTheLimitThrowsBeforeAllocating) {
  const BigFraction base(5, 2);
  EXPECT_THROW(keep(pow(base, INT_MAX)), std::length_error);
  const long count = allocationsOf([&] {
    try {
      keep(pow(base, INT_MAX));
    } catch (const std::length_error&) {
      keep(base);
    }
  });
  EXPECT_EQ(count, 0) << "operator new was called before the throw";
}

#if FRACTION_TEST_ADDRESS_LIMIT
// Whether this run's memory is the sanitizer's, valgrind's or an emulator's,
// which do not keep to a limit on the program's address space.
bool addressSpaceIsManaged() {
  if (FRACTION_TEST_EMULATED) return true;
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#endif
#endif
  const char* const preload = std::getenv("LD_PRELOAD");
  return preload != nullptr && std::strstr(preload, "vgpreload") != nullptr;
}

// Limits this process's address space to what it has and `extra` bytes.
void limitAddressSpace(rlim_t extra) {
  std::ifstream statm("/proc/self/statm");
  rlim_t pages = 0;
  statm >> pages;
  const auto pageSize = static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
  const rlimit limit = {pages * pageSize + extra, pages * pageSize + extra};
  setrlimit(RLIMIT_AS, &limit);
}

TEST(BigFractionMemoryDeathTest, ResultsBeyondMemoryAreBadAlloc) {
  if (addressSpaceIsManaged()) GTEST_SKIP() << "the address space has no limit";
  // 2^(2^28), 32 MiB of limbs, made by GMP; its square needs 64 MiB more
  // than the child may have, and is far below kBigFractionMaxBits.
  mpq_t q;
  mpq_init(q);
  mpz_setbit(mpq_numref(q), std::uint64_t{1} << 28U);
  const BigFraction big(q);
  mpq_clear(q);
  EXPECT_EXIT(
      {
        limitAddressSpace(std::size_t{48} << 20U);
        try {
          keep(big * big);
        } catch (const std::bad_alloc&) {
          std::_Exit(0);
        }
        std::_Exit(1);
      },
      ::testing::ExitedWithCode(0), "");
}

#endif  // FRACTION_TEST_ADDRESS_LIMIT

}  // namespace
