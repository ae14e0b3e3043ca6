// The global operator new of an allocation test, which counts every call,
// the array forms too (the sanitizers' own operator new[] would not call
// the plain one), and keep(), which stops the compiler from optimising away
// the work whose allocations are counted. It defines the replacements, so
// one file of a program includes it.

#ifndef FRACTION_TESTS_ALLOCATION_COUNTING_HPP_
#define FRACTION_TESTS_ALLOCATION_COUNTING_HPP_

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace fraction_testing {

// The calls of operator new so far.
inline std::atomic<long> allocations{0};  // NOLINT: the count must be global

// Makes the compiler treat `value` as read, so that the work that made it
// cannot be optimised away.
template <typename T>
void keep(const T& value) {
  asm volatile("" : : "m"(value) : "memory");
}

// Whether the count sees this program's allocations: under valgrind, which
// serves every allocation itself, it does not, and a test of the count would
// pass for nothing.
inline bool countsAllocations() {
  const long before = allocations.load();
  auto* const probe = new int(1);  // NOLINT(cppcoreguidelines-owning-memory)
  keep(probe);
  delete probe;  // NOLINT(cppcoreguidelines-owning-memory)
  return allocations.load() != before;
}

}  // namespace fraction_testing

// The replacements below must manage raw memory by hand.
// NOLINTBEGIN(cppcoreguidelines-owning-memory,cppcoreguidelines-no-malloc)

void* operator new(std::size_t size) {
  ++fraction_testing::allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// Not inlined: GCC would otherwise see the pointer from operator new reach
// free() at the call site and warn of a mismatched pair, which it is not.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t /*size*/) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p,
                                         std::size_t /*size*/) noexcept {
  std::free(p);
}

// NOLINTEND(cppcoreguidelines-owning-memory,cppcoreguidelines-no-malloc)

#endif  // FRACTION_TESTS_ALLOCATION_COUNTING_HPP_
