// The one std::length_error of kBigFractionMaxBits, which every operation of
// BigFraction and BigInteger throws, their text included. Included by the
// library's sources alone.

#ifndef FRACTION_SRC_BIG_LIMIT_HPP_
#define FRACTION_SRC_BIG_LIMIT_HPP_

namespace fraction::detail {

// Throws the std::length_error of a part that would pass
// kBigFractionMaxBits, whose message is made once, before the limit is met.
[[noreturn]] void throwPastLimit();

}  // namespace fraction::detail

#endif  // FRACTION_SRC_BIG_LIMIT_HPP_
