// Every promise the compiler can check: the layout of a plain value type, the
// operations that cannot fail being noexcept, regularity and a total order,
// the refusal of floating-point parts, the demonstration's values and the
// arithmetic's examples, all at compile time.

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>
#include <type_traits>

#include "fraction/fraction.hpp"
#include "fraction_testing.hpp"

namespace {

using fraction::Fraction;
using fraction_testing::identical;
using fraction_testing::kMax;
using fraction_testing::kMin;

// A plain value record.
static_assert(sizeof(Fraction) == 8);
static_assert(std::is_trivially_copyable_v<Fraction>);
static_assert(std::is_standard_layout_v<Fraction>);
static_assert(std::regular<Fraction>);
static_assert(std::totally_ordered<Fraction>);
static_assert(
    std::is_same_v<decltype(Fraction() <=> Fraction()), std::weak_ordering>);

// Nothing that cannot fail by contract may throw.
constexpr Fraction kAny;
static_assert(
    std::is_nothrow_constructible_v<Fraction, std::int32_t, std::int32_t>);
static_assert(std::is_nothrow_constructible_v<Fraction, std::int32_t>);
static_assert(std::is_nothrow_default_constructible_v<Fraction>);
static_assert(noexcept(Fraction().simplify()));
static_assert(noexcept(kAny.compare(kAny)));
static_assert(noexcept(kAny.add(kAny)));
static_assert(noexcept(kAny.subtract(kAny)));
static_assert(noexcept(kAny.multiply(kAny)));
static_assert(noexcept(kAny.divide(kAny)));
static_assert(noexcept(kAny.isWhole()));
static_assert(noexcept(kAny.toDouble()));
static_assert(noexcept(-kAny));
static_assert(noexcept(+kAny));
static_assert(noexcept(abs(kAny)));
static_assert(noexcept(kAny + kAny));
static_assert(noexcept(kAny - kAny));
static_assert(noexcept(kAny * kAny));
static_assert(noexcept(kAny / kAny));
static_assert(noexcept(Fraction() += kAny));
static_assert(noexcept(Fraction() -= kAny));
static_assert(noexcept(Fraction() *= kAny));
static_assert(noexcept(Fraction() /= kAny));
static_assert(noexcept(kAny == kAny));
static_assert(noexcept(kAny != kAny));
static_assert(noexcept(kAny <=> kAny));
static_assert(noexcept(kAny < kAny));
static_assert(noexcept(std::hash<Fraction>{}(kAny)));
static_assert(noexcept(Fraction::parse(std::string_view())));
static_assert(noexcept(Fraction::approximate(0.5)));
static_assert(noexcept(Fraction::approximate(0.5, 100)));

// Floating-point parts are refused rather than truncated in silence; integers
// of other widths still convert, and one int32_t is a whole number.
static_assert(!std::is_constructible_v<Fraction, double>);
static_assert(!std::is_convertible_v<double, Fraction>);
static_assert(!std::is_constructible_v<Fraction, float>);
static_assert(!std::is_constructible_v<Fraction, double, std::int32_t>);
static_assert(!std::is_constructible_v<Fraction, std::int32_t, float>);
static_assert(!std::is_constructible_v<Fraction, long double, long double>);
static_assert(std::is_constructible_v<Fraction, short, std::int32_t>);
static_assert(std::is_convertible_v<std::int32_t, Fraction>);

// The demonstration's values: 36/80 simplified, its comparison with 10/5, the
// sum of the two, and whether 10/5 is whole.
constexpr Fraction kFirst = [] {
  Fraction f(36, 80);
  f.simplify();
  return f;
}();
constexpr Fraction kSecond(10, 5);
static_assert(identical(kFirst, {9, 20}));
static_assert(kFirst.compare(kSecond) == -1);
static_assert(identical(kFirst.add(kSecond), {49, 20}));
static_assert(kSecond.isWhole());

// The same with operators.
static_assert(identical(kFirst + kSecond, {49, 20}));
static_assert(identical(
    [] {
      Fraction f = kFirst;
      f += kSecond;
      return f;
    }(),
    {49, 20}));
static_assert((kFirst <=> kSecond) == std::weak_ordering::less);
static_assert(kFirst < kSecond && kSecond > kFirst && kFirst != kSecond);

// Equality is by value: parts stored differently can be equal.
static_assert(Fraction(1, 2) == Fraction(2, 4));
static_assert(Fraction(1, -2) == Fraction(-1, 2));
static_assert(Fraction(5, 0) == Fraction(1, 0));
static_assert(Fraction(0, 0) == Fraction(0, 0) &&
              Fraction(0, 0) < Fraction(kMin, 1));

// One integer n is n/1, so mixed expressions read as they should.
static_assert(identical(Fraction(7), {7, 1}));
static_assert(identical(Fraction(1, 2) + 1, {3, 2}));
static_assert(Fraction(10, 5) == 2);

// The arithmetic's examples.
static_assert(identical(Fraction(1, 2) - Fraction(1, 3), {1, 6}));
static_assert(identical(Fraction(1, -2) - Fraction(1, 3), {5, -6}));
static_assert(identical(Fraction(kMin, 1) - Fraction(1, 1), {0, 0}));
static_assert(identical(Fraction(2, 3) * Fraction(3, 4), {1, 2}));
static_assert(identical(Fraction(-2, 3) * Fraction(3, -4), {-1, -2}));
static_assert(identical(Fraction(kMin, 1) * Fraction(-1, 1), {kMin, -1}));
static_assert(identical(Fraction(1, 2) / Fraction(1, 4), {2, 1}));
static_assert(identical(Fraction(1, 2) / Fraction(0, 1), {1, 0}));
static_assert(identical(Fraction(0, 1) / Fraction(0, 1), {0, 0}));
static_assert(identical(
    [] {
      Fraction f(1, 2);
      f -= Fraction(1, 3);
      f *= Fraction(3, 1);
      f /= Fraction(1, 4);
      return f;
    }(),
    {2, 1}));
static_assert(identical(-Fraction(2, 4), {-2, 4}));
static_assert(identical(-Fraction(kMin, 3), {kMin, -3}));
static_assert(identical(-Fraction(kMin, kMin), {-1, 1}));
static_assert(identical(-Fraction(kMin, 0), {0, 0}));
static_assert(identical(+Fraction(1, -2), {1, -2}));
static_assert(identical(abs(Fraction(1, -2)), {1, 2}));
static_assert(identical(abs(Fraction(kMin, 1)), {kMin, -1}));
static_assert(Fraction(1, 4).toDouble() == 0.25);
static_assert(Fraction(1, 0).toDouble() ==
              std::numeric_limits<double>::infinity());
static_assert(Fraction(kMax, 1).toDouble() == 2147483647.0);
static_assert(std::hash<Fraction>{}(Fraction(1, 2)) ==
              std::hash<Fraction>{}(Fraction(-2, -4)));

}  // namespace
