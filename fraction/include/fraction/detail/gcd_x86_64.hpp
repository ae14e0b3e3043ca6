// The gcd loop of gcd.hpp in inline assembly for x86-64 with GCC or Clang: the
// same steps, the same table end and the same early stop, so the same result
// on every input. gcd.hpp includes it where the contract, kOddGcds and
// BelowFloor are declared; it is not meant to be included on its own.

#ifndef FRACTION_DETAIL_GCD_X86_64_HPP_
#define FRACTION_DETAIL_GCD_X86_64_HPP_

namespace fraction::detail {

// The step of both loops below on the odd values named a and b: up to the
// flags of a - b, which say whether it is the last; then the rest of it, the
// difference and the minimum; and the whole step, which goes to `done` once
// a == b, leaving the gcd in b.
// clang-format off
#define FRACTION_DETAIL_DIFFERENCE(a, b) /* NOLINT(*-macro-usage) */     \
  "mov %[" b "], %[difference]\n\t"                                      \
  "sub %[" a "], %[difference]\n\t"  /* b - a, wrapping when b < a */    \
  "tzcnt %[difference], %[count]\n\t"                                    \
  "mov %[" a "], %[previous]\n\t"                                        \
  "sub %[" b "], %[" a "]\n\t"  /* a - b; CF: a < b, ZF: a == b */
#define FRACTION_DETAIL_MINIMUM(a, b) /* NOLINT(*-macro-usage) */        \
  "cmovb %[difference], %[" a "]\n\t"  /* |a - b|, zero at the end */    \
  "cmovb %[previous], %[" b "]\n\t"    /* min(a, b) */
#define FRACTION_DETAIL_ODD_STEP(a, b, done) /* NOLINT(*-macro-usage) */ \
  FRACTION_DETAIL_DIFFERENCE(a, b)                                       \
  "jz " done "\n\t"                                                      \
  FRACTION_DETAIL_MINIMUM(a, b)                                          \
  "shr %%cl, %[" a "]\n\t"
// clang-format on

// portableGcd() with instructions chosen by hand. Left to themselves, GCC at
// -O3 makes the minimum a branch that mispredicts on about half the steps, and
// Clang counts zeros with BSF, slower than TZCNT. Not constexpr: assembly
// cannot run in constant evaluation.
//
// TZCNT is encoded as REP BSF, which processors without BMI1 run as BSF: the
// same count for a non-zero operand, and when the difference is zero the loop
// ends whatever the count. A shift takes its count in CL, hence `count` in
// RCX. CMOVB leaves the flags of the SUB before it for the jump that leaves
// the loop when a == b. Once both odd values are below 256, the steps left
// are one load from kOddGcds, at (128a + b) / 2 - 64 = 128 * (a >> 1) +
// (b >> 1).
//
// The loop looks for the table's end before every third step, not before
// each: steps past it keep both values odd and below 256 and the gcd the
// same, so the result is that of the portable loop. A loop that ends after a
// few turns of three steps is one that the processor predicts far better than
// one of a step a turn, and the end is where much of a gcd's time is lost.
//
// The assembly ends on every input, zero operands included, though the tests
// above keep them from it: GCC takes an asm statement that is not volatile
// for a pure function of its operands and may run it ahead of those tests,
// as when it hoists the gcd of loop-invariant parts out of a loop, and the
// loop below never ends on a zero. Its result there is discarded.
template <BelowFloor kBelow = BelowFloor::kExact, typename Unsigned>
inline Unsigned x86_64Gcd(Unsigned a, Unsigned b, Unsigned floor = 0) noexcept {
  static_assert(std::is_unsigned_v<Unsigned>);
  if (a == 0) return belowFloor<kBelow>(b, floor);
  if (b == 0) return belowFloor<kBelow>(a, floor);
  const Unsigned bound = floor;
  Unsigned shift;
  Unsigned difference;
  Unsigned previous;
  Unsigned count;
  // The give-up, with kZero: the gcd divides b, so it is below the floor.
  // clang-format off
#define FRACTION_DETAIL_GIVE_UP /* NOLINT(*-macro-usage) */              \
  ".if %c[givesUp]\n\t"                                                  \
  "cmp %[floor], %[b]\n\t"                                               \
  "jb 4f\n\t"                                                            \
  ".endif\n\t"
  __asm__(
      "mov %[a], %[difference]\n\t"
      "or %[b], %[difference]\n\t"
      "tzcnt %[difference], %[shift]\n\t"  // the common power of two
      "mov %[shift], %[count]\n\t"
      "shr %%cl, %[floor]\n\t"  // a bound on the gcd's odd part
      "test %[a], %[a]\n\t"
      "jz 3f\n\t"  // a zero operand: see above
      "test %[b], %[b]\n\t"
      "jz 3f\n\t"
      "tzcnt %[b], %[count]\n\t"
      "shr %%cl, %[b]\n\t"
      "tzcnt %[a], %[count]\n"
      "1:\n\t"
      "shr %%cl, %[a]\n\t"  // a and b are odd
      FRACTION_DETAIL_GIVE_UP
      "mov %[a], %[previous]\n\t"
      "or %[b], %[previous]\n\t"
      "cmp $255, %[previous]\n\t"
      "jbe 2f\n\t"  // both below 256
      FRACTION_DETAIL_ODD_STEP("a", "b", "3f")
      FRACTION_DETAIL_GIVE_UP
      FRACTION_DETAIL_ODD_STEP("a", "b", "3f")
      FRACTION_DETAIL_GIVE_UP
      FRACTION_DETAIL_DIFFERENCE("a", "b")
      FRACTION_DETAIL_MINIMUM("a", "b")
      "jnz 1b\n\t"
      "jmp 3f\n"
      "4:\n\t"
      "xor %k[b], %k[b]\n\t"
      "jmp 3f\n"
      "2:\n\t"
      "shl $7, %[a]\n\t"
      "add %[a], %[b]\n\t"
      "shr $1, %[b]\n\t"  // 128 * (a >> 1) + (b >> 1) + 64, upper half clear
      "movzbl -64(%[table], %q[b]), %k[b]\n"
      "3:\n\t"
      "mov %[shift], %[count]\n\t"
      "shl %%cl, %[b]"
      // clang-format on
      : [a] "+r"(a), [b] "+r"(b), [floor] "+r"(floor), [shift] "=&r"(shift),
        [difference] "=&r"(difference), [previous] "=&r"(previous),
        [count] "=&c"(count)
      : [table] "r"(kOddGcds.data()),
        "m"(kOddGcds), [givesUp] "i"(kBelow == BelowFloor::kZero ? 1 : 0)
      : "cc");
#undef FRACTION_DETAIL_GIVE_UP
  return belowFloor<kBelow>(b, bound);
}

// portableOddPairs() with instructions chosen by hand: the same steps in the
// same order. Each pair's step is the step of x86_64Gcd(); the bound is the
// 128-bit product from MUL, less `floor`, whose borrow says it is below.
// Once a pair has ended, the loop at 2 or at 4 steps the other alone.
//
// The bound is taken before every third turn, not before each: the loops
// are bound by the uops of two steps and a product a turn, and a product
// that falls below the floor stays below it. Both loops end at 5, on the
// bound of the two gcds themselves, so they give up wherever the portable
// loop does, and the result is the same.
inline PairsEnd x86_64OddPairs(OddPairs& v, Uint128 floor) noexcept {
  const std::uint64_t floorLow = lowWord(floor);
  const std::uint64_t floorHigh = highWord(floor);
  std::uint64_t difference = 0;
  std::uint64_t previous = 0;
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  std::uint64_t count = 0;
  int end = 0;
  // The bound: the product of the two b, less the floor.
  // clang-format off
#define FRACTION_DETAIL_BOUND /* NOLINT(*-macro-usage) */                \
  "mov %[b0], %%rax\n\t"                                                 \
  "mul %[b1]\n\t"  /* b0 * b1 in RDX:RAX */                              \
  "sub %[floorLow], %%rax\n\t"                                           \
  "sbb %[floorHigh], %%rdx\n\t"                                          \
  "jb 7f\n\t"  /* below the floor */
  // clang-format on
  __asm__(
      "1:\n\t"
      FRACTION_DETAIL_BOUND
      FRACTION_DETAIL_ODD_STEP("a0", "b0", "4f")
      FRACTION_DETAIL_ODD_STEP("a1", "b1", "2f")
      FRACTION_DETAIL_ODD_STEP("a0", "b0", "4f")
      FRACTION_DETAIL_ODD_STEP("a1", "b1", "2f")
      FRACTION_DETAIL_ODD_STEP("a0", "b0", "4f")
      FRACTION_DETAIL_ODD_STEP("a1", "b1", "2f")
      "jmp 1b\n"
      "2:\n\t"  // the second pair has ended: the first alone
      FRACTION_DETAIL_BOUND
      FRACTION_DETAIL_ODD_STEP("a0", "b0", "5f")
      FRACTION_DETAIL_ODD_STEP("a0", "b0", "5f")
      FRACTION_DETAIL_ODD_STEP("a0", "b0", "5f")
      "jmp 2b\n"
      "4:\n\t"  // the first pair has ended: the second alone
      FRACTION_DETAIL_BOUND
      FRACTION_DETAIL_ODD_STEP("a1", "b1", "5f")
      FRACTION_DETAIL_ODD_STEP("a1", "b1", "5f")
      FRACTION_DETAIL_ODD_STEP("a1", "b1", "5f")
      "jmp 4b\n"
      "5:\n\t"  // both have ended: the bound of the gcds themselves
      FRACTION_DETAIL_BOUND
      "6:\n\t"
      "mov $1, %[end]\n\t"
      "jmp 8f\n"
      "7:\n\t"
      "mov $0, %[end]\n"
      "8:"
      : [a0] "+r"(v.a0), [b0] "+r"(v.b0), [a1] "+r"(v.a1), [b1] "+r"(v.b1),
        [difference] "=&r"(difference), [previous] "=&r"(previous),
        [count] "=&c"(count), [end] "=&r"(end), "=&a"(low), "=&d"(high)
      : [floorLow] "r"(floorLow), [floorHigh] "r"(floorHigh)
      : "cc");
#undef FRACTION_DETAIL_BOUND
  static_assert(static_cast<int>(PairsEnd::kBelowFloor) == 0 &&
                static_cast<int>(PairsEnd::kBothDone) == 1);
  return static_cast<PairsEnd>(end);
}

// a mod d for a non-zero d, in two DIV instructions: the high word's
// remainder, then the 128-by-64 division of that remainder and the low word,
// whose quotient then fits 64 bits. The library call that the compilers make
// of a 128-bit remainder takes the same steps behind a call and the tests
// that a divisor of any width needs.
inline std::uint64_t x86_64Remainder(Uint128 a, std::uint64_t d) noexcept {
  std::uint64_t high = highWord(a) % d;
  std::uint64_t low = lowWord(a);
  __asm__("divq %[d]" : "+d"(high), "+a"(low) : [d] "r"(d) : "cc");
  return high;
}

// n / d in one IDIV. Clang, left to itself, first tests whether both fit 32
// bits, to take a 32-bit DIV instead: a branch that mispredicts on values of
// mixed sizes, and that pays only on cores whose 64-bit division is much the
// slower (Intel's before Ice Lake; not AMD's Zen).
inline std::int64_t x86_64Quotient(std::int64_t n, std::int64_t d) noexcept {
  std::int64_t high = n < 0 ? -1 : 0;
  __asm__("idivq %[d]" : "+a"(n), "+d"(high) : [d] "r"(d) : "cc");
  return n;
}

#undef FRACTION_DETAIL_ODD_STEP
#undef FRACTION_DETAIL_MINIMUM
#undef FRACTION_DETAIL_DIFFERENCE

}  // namespace fraction::detail

#endif  // FRACTION_DETAIL_GCD_X86_64_HPP_
