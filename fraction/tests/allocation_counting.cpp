// The global operator new of the allocation tests, counting every call, and
// the operator delete that pairs with it.

#include "allocation_counting.hpp"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

std::atomic<long> fraction_testing::allocations{0};  // NOLINT: global count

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
