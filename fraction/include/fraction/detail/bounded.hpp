// An unsigned integer of a fixed number of 64-bit limbs, exact while its
// values fit them: how the simplest fraction about a double holds the exact
// ends x - t and x + t, which may need thousands of bits, in a library that
// never allocates. It has only what Euclid on those ends takes: sums,
// differences, shifts, comparison and quotients below 2^64. Included by
// continued.hpp; not to be included directly.

#ifndef FRACTION_DETAIL_BOUNDED_HPP_
#define FRACTION_DETAIL_BOUNDED_HPP_

#include <array>
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>

#include "fraction/detail/nearest.hpp"

namespace fraction::detail {

// Every operation's result must fit the limbs; none checks that it does.
template <std::size_t Limbs>
class BoundedUnsigned {
 public:
  constexpr BoundedUnsigned() noexcept = default;
  constexpr explicit BoundedUnsigned(std::uint64_t value) noexcept
      : size_(value != 0 ? 1 : 0) {
    limbs_[0] = value;
  }

  [[nodiscard]] constexpr bool isZero() const noexcept { return size_ == 0; }

  [[nodiscard]] constexpr std::size_t bitWidth() const noexcept {
    if (size_ == 0) return 0;
    return (size_ - 1) * 64 +
           static_cast<std::size_t>(std::bit_width(limbs_[size_ - 1]));
  }

  [[nodiscard]] friend constexpr std::strong_ordering operator<=>(
      const BoundedUnsigned& a, const BoundedUnsigned& b) noexcept {
    if (a.size_ != b.size_) return a.size_ <=> b.size_;
    for (std::size_t i = a.size_; i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
    }
    return std::strong_ordering::equal;
  }
  [[nodiscard]] friend constexpr bool operator==(
      const BoundedUnsigned& a, const BoundedUnsigned& b) noexcept {
    return (a <=> b) == 0;
  }

  constexpr BoundedUnsigned& operator+=(const BoundedUnsigned& other) noexcept {
    std::uint64_t carry = 0;
    const std::size_t size = size_ > other.size_ ? size_ : other.size_;
    for (std::size_t i = 0; i < size; ++i) {
      const std::uint64_t sum = limbs_[i] + carry;
      carry = sum < carry ? 1 : 0;
      limbs_[i] = sum + other.limbs_[i];
      if (limbs_[i] < sum) carry = 1;
    }
    size_ = size;
    if (carry != 0) limbs_[size_++] = carry;
    return *this;
  }

  // For other no greater than this.
  constexpr BoundedUnsigned& operator-=(const BoundedUnsigned& other) noexcept {
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < size_; ++i) {
      const std::uint64_t taken = other.limbs_[i] + borrow;
      // other.limbs_[i] + borrow wraps only as 2^64, which takes the limb
      // whole and borrows again.
      const bool wrapped = taken < borrow;
      borrow = wrapped || limbs_[i] < taken ? 1 : 0;
      limbs_[i] -= taken;
    }
    trim();
    return *this;
  }

  // Returns this * 2^bits.
  [[nodiscard]] constexpr BoundedUnsigned shiftedLeft(
      std::size_t bits) const noexcept {
    BoundedUnsigned result;
    if (size_ == 0) return result;
    const std::size_t whole = bits / 64;
    const auto part = static_cast<unsigned>(bits % 64);
    for (std::size_t i = 0; i < size_; ++i) {
      result.limbs_[i + whole] |= limbs_[i] << part;
      const std::uint64_t spill = part == 0 ? 0 : limbs_[i] >> (64U - part);
      if (spill != 0) result.limbs_[i + whole + 1] = spill;
    }
    result.size_ = size_ + whole + 1 < Limbs ? size_ + whole + 1 : Limbs;
    result.trim();
    return result;
  }

  // Returns floor(this / divisor), divisor non-zero, and leaves the
  // remainder in this, when the quotient is below 2^64; a greater one gives
  // kUnbounded and leaves this unchanged. The
  // quotient's bits come one at a time, from the top: Euclid on the ends of
  // an interval takes few bits a term while its convergents fit 64 bits.
  constexpr std::uint64_t takeQuotient(
      const BoundedUnsigned& divisor) noexcept {
    const std::size_t width = bitWidth();
    const std::size_t divisorWidth = divisor.bitWidth();
    if (width < divisorWidth) return 0;
    const std::size_t shift = width - divisorWidth;
    if (shift >= 64) return kUnbounded;
    BoundedUnsigned step = divisor.shiftedLeft(shift);
    std::uint64_t quotient = 0;
    for (std::size_t i = 0; i <= shift; ++i) {
      quotient <<= 1U;
      if (step <= *this) {
        *this -= step;
        quotient |= 1U;
      }
      step.halve();
    }
    return quotient;
  }

 private:
  constexpr void halve() noexcept {
    for (std::size_t i = 0; i < size_; ++i) {
      const std::uint64_t above = i + 1 < size_ ? limbs_[i + 1] << 63U : 0;
      limbs_[i] = (limbs_[i] >> 1U) | above;
    }
    trim();
  }

  constexpr void trim() noexcept {
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
  }

  std::array<std::uint64_t, Limbs> limbs_{};
  std::size_t size_ = 0;  // limbs in use, the top one non-zero
};

}  // namespace fraction::detail

#endif  // FRACTION_DETAIL_BOUNDED_HPP_
