// std::formatter and fmt::formatter for BigFraction, each where its library
// is there, with the options and the text of format.hpp's formatters:
// std::format("{:.30f}", f) writes the exact decimal however long its parts.
// A header of its own, so that format.hpp never needs GMP.

#ifndef FRACTION_BIG_FORMAT_HPP_
#define FRACTION_BIG_FORMAT_HPP_

#include "fraction/big.hpp"
#include "fraction/format.hpp"

#if FRACTION_STD_FORMAT
template <>
struct std::formatter<fraction::BigFraction, char>
    : fraction::detail::Formatter<fraction::BigFraction,
                                  fraction::detail::StdFormat> {};
#endif
#if FRACTION_FMT
template <>
struct fmt::formatter<fraction::BigFraction, char>
    : fraction::detail::Formatter<fraction::BigFraction,
                                  fraction::detail::FmtFormat> {};
#endif

#endif  // FRACTION_BIG_FORMAT_HPP_
