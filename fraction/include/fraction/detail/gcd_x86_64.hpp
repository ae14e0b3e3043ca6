// The gcd loop of gcd.hpp in inline assembly for x86-64 with GCC or Clang: the
// same steps, the same table end and the same early stop, so the same result
// on every input. gcd.hpp includes it where the contract, kOddGcds and
// BelowFloor are declared; it is not meant to be included on its own.

#ifndef FRACTION_DETAIL_GCD_X86_64_HPP_
#define FRACTION_DETAIL_GCD_X86_64_HPP_

namespace fraction::detail {

// portableGcd() with instructions chosen by hand. Left to themselves, GCC at
// -O3 makes the minimum a branch that mispredicts on about half the steps, and
// Clang counts zeros with BSF, slower than TZCNT. Not constexpr: assembly
// cannot run in constant evaluation.
//
// TZCNT is encoded as REP BSF, which processors without BMI1 run as BSF: the
// same count for a non-zero operand, and when the difference is zero the loop
// ends whatever the count. A shift takes its count in CL, hence `count` in
// RCX. CMOVB leaves the flags of the SUB before it for the JNZ, which leaves
// the loop when a == b. Once both odd values are below 128, the steps left
// are one load from kOddGcds, at (64a + b) / 2 - 32 = 64 * (a >> 1) + (b >> 1).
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
      ".if %c[givesUp]\n\t"
      "cmp %[floor], %[b]\n\t"
      "jb 4f\n\t"  // the gcd divides b, so it is below the floor
      ".endif\n\t"
      "mov %[a], %[previous]\n\t"
      "or %[b], %[previous]\n\t"
      "cmp $127, %[previous]\n\t"
      "jbe 2f\n\t"  // both below 128
      "mov %[b], %[difference]\n\t"
      "sub %[a], %[difference]\n\t"  // b - a, wrapping when b < a
      "tzcnt %[difference], %[count]\n\t"
      "mov %[a], %[previous]\n\t"
      "sub %[b], %[a]\n\t"             // a - b; CF: a < b, ZF: a == b
      "cmovb %[difference], %[a]\n\t"  // |a - b|, zero at the end
      "cmovb %[previous], %[b]\n\t"    // min(a, b)
      "jnz 1b\n\t"
      "jmp 3f\n"
      "4:\n\t"
      "xor %k[b], %k[b]\n\t"
      "jmp 3f\n"
      "2:\n\t"
      "shl $6, %[a]\n\t"
      "add %[a], %[b]\n\t"
      "shr $1, %[b]\n\t"  // 64 * (a >> 1) + (b >> 1) + 32, upper half clear
      "movzbl -32(%[table], %q[b]), %k[b]\n"
      "3:\n\t"
      "mov %[shift], %[count]\n\t"
      "shl %%cl, %[b]"
      : [a] "+r"(a), [b] "+r"(b), [floor] "+r"(floor), [shift] "=&r"(shift),
        [difference] "=&r"(difference), [previous] "=&r"(previous),
        [count] "=&c"(count)
      : [table] "r"(kOddGcds.data()),
        "m"(kOddGcds), [givesUp] "i"(kBelow == BelowFloor::kZero ? 1 : 0)
      : "cc");
  return belowFloor<kBelow>(b, bound);
}

}  // namespace fraction::detail

#endif  // FRACTION_DETAIL_GCD_X86_64_HPP_
