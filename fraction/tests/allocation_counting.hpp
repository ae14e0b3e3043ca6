// What the allocation tests share: the count of every call of the global
// operator new in the program, which allocation_counting.cpp replaces (the
// array forms too, which the sanitizers' own operator new[] would not pass
// on), and keep(), which stops the compiler from optimising away the work
// whose allocations are counted.

#ifndef FRACTION_TESTS_ALLOCATION_COUNTING_HPP_
#define FRACTION_TESTS_ALLOCATION_COUNTING_HPP_

#include <atomic>

namespace fraction_testing {

// The calls of operator new so far.
extern std::atomic<long> allocations;  // NOLINT: the count must be global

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

#endif  // FRACTION_TESTS_ALLOCATION_COUNTING_HPP_
