// Every promise the compiler can check: the layout of a plain value type, the
// operations that cannot fail being noexcept, regularity and a total order,
// the refusal of parts that would be narrowed, the demonstration's values and
// the arithmetic's examples, all at compile time.

#include <charconv>
#include <climits>
#include <cmath>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "fraction/fraction.hpp"
#include "fraction_testing.hpp"

namespace {

using fraction::Fraction;
using fraction::Fraction64;
using fraction_testing::identical;
using fraction_testing::kMax;
using fraction_testing::kMax64;
using fraction_testing::kMin;
using fraction_testing::kMin64;

// A plain value record.
static_assert(sizeof(Fraction) == 8);
// Trivially copyable objects may be copied byte by byte, and standard layout keeps the fields in
// declaration order. A virtual function or a user-written copy constructor would break these
// promises.
static_assert(std::is_trivially_copyable_v<Fraction>);
static_assert(std::is_standard_layout_v<Fraction>);
static_assert(std::regular<Fraction>);
static_assert(std::totally_ordered<Fraction>);
// The order is weak, not strong, because equivalent fractions can be told apart by their fields,
// as 1/2 and 2/4 can. It is not partial either, since 0/0 has its place in the order.
static_assert(
    std::is_same_v<decltype(Fraction() <=> Fraction()), std::weak_ordering>);
static_assert(sizeof(Fraction64) == 16);
static_assert(std::is_trivially_copyable_v<Fraction64>);
static_assert(std::is_standard_layout_v<Fraction64>);
static_assert(std::regular<Fraction64>);
static_assert(std::totally_ordered<Fraction64>);
static_assert(std::is_same_v<decltype(Fraction64() <=> Fraction64()),
                             std::weak_ordering>);

// Nothing that cannot fail by contract may throw, in either width: the
// function is instantiated once for each, and each static_assert names one
// operation.
template <typename F>
constexpr bool checkNothrowOperations() {
  using Int = decltype(F::numerator);
  // Both objects are constant, so the calls through them also show that these operations work on a
  // const fraction.
  constexpr F any;
  constexpr F other(1, 2);
  static_assert(std::is_nothrow_constructible_v<F, Int, Int>);
  static_assert(std::is_nothrow_constructible_v<F, Int>);
  static_assert(std::is_nothrow_default_constructible_v<F>);
  // simplify changes its object, so it is tried on a temporary; the compound assignments below use
  // F() for the same reason.
  static_assert(noexcept(F().simplify()));
  static_assert(noexcept(any.compare(other)));
  static_assert(noexcept(any.add(other)));
  static_assert(noexcept(any.subtract(other)));
  static_assert(noexcept(any.multiply(other)));
  static_assert(noexcept(any.divide(other)));
  static_assert(noexcept(any.isWhole()));
  static_assert(noexcept(any.toDouble()));
  static_assert(noexcept(-any));
  static_assert(noexcept(+any));
  static_assert(noexcept(abs(any)));
  static_assert(noexcept(any + other));
  static_assert(noexcept(any - other));
  static_assert(noexcept(any * other));
  static_assert(noexcept(any / other));
  static_assert(noexcept(F() += other));
  static_assert(noexcept(F() -= other));
  static_assert(noexcept(F() *= other));
  static_assert(noexcept(F() /= other));
  static_assert(noexcept(any == other));
  static_assert(noexcept(any != other));
  static_assert(noexcept(any <=> other));
  static_assert(noexcept(any < other));
  static_assert(noexcept(std::hash<F>{}(any)));
  // The integer arguments are wider than a 32-bit part on purpose: a value that does not fit must
  // be answered with a result, never with an exception.
  static_assert(noexcept(F::fromInteger(5LL)));
  static_assert(noexcept(any.compare(5ULL)));
  static_assert(noexcept(any == 5LL));
  static_assert(noexcept(any < 5LL));
  static_assert(noexcept(any.isFinite()));
  static_assert(noexcept(any.isInfinite()));
  static_assert(noexcept(any.isNaN()));
  static_assert(noexcept(any.sign()));
  static_assert(noexcept(any.normalized()));
  static_assert(noexcept(floorDiv(any, other)));
  static_assert(noexcept(divmod(any, other)));
  static_assert(noexcept(gcd(any, other)));
  static_assert(noexcept(lcm(any, other)));
  static_assert(noexcept(simplestBetween(any, other)));
  static_assert(noexcept(simplestWithin(any, other)));
  static_assert(noexcept(any.toDouble(fraction::Rounding::kDown)));
  static_assert(noexcept(any.toFloat(fraction::Rounding::kUp)));
  static_assert(noexcept(F::parse(std::string_view())));
  // The value means nothing by itself. Calling the function in a static_assert forces its
  // instantiation, and that is when the assertions inside are checked for the given width.
  return true;
}
static_assert(checkNothrowOperations<Fraction>());
static_assert(checkNothrowOperations<Fraction64>());
static_assert(noexcept(Fraction::parse(std::string_view())));
static_assert(noexcept(Fraction::approximate(0.5)));
static_assert(noexcept(Fraction::approximate(0.5, 100)));
// Narrowing may find no fitting pair, yet it does not throw; the result is then 0/0.
static_assert(
    noexcept(Fraction64(Fraction())) && noexcept(Fraction(Fraction64())));
static_assert(noexcept(Fraction() + Fraction64()));

// A part is of a type whose every value fits 32 bits signed; every other
// number type is refused rather than truncated or misread in silence, as a
// part, as an operand, and as the bound of approximate().
template <typename T>
constexpr bool kTakesPart = requires(T t) {
  // One invalid expression makes the whole constant false instead of stopping the compilation. The
  // last two lines try the type as the right and as the left operand.
  Fraction(t);
  Fraction(t, 1);
  Fraction(1, t);
  Fraction(1, 2) + t;
  t* Fraction(1, 2);
};
template <typename T>
constexpr bool kTakesBound = requires(T t) {
  // Checks that the call compiles, not what it returns, so a refused type appears as false.
  Fraction::approximate(0.5, t);
};
// Asks for an implicit conversion, a stronger demand than the explicit construction tried above.
template <typename T>
constexpr bool kConverts = std::is_convertible_v<T, Fraction>;

static_assert(kTakesPart<int> && kConverts<int>);
static_assert(kTakesPart<short> && kTakesPart<signed char>);
static_assert(kTakesPart<unsigned short> && kTakesPart<unsigned char>);
// The type decides, not the value: even 1U is refused, because other values of its type pass 2^31
// - 1. Likewise below, 5000000000 keeps only its remainder modulo 2^32, 705032704.
static_assert(!kTakesPart<unsigned> && !kConverts<unsigned>,
              "3000000000U would become -1294967296");
static_assert(!kTakesPart<long long> && !kConverts<long long>,
              "5000000000LL would become 705032704");
// long and std::size_t are parts where they have 32 bits, as on 32-bit
// systems and Windows.
static_assert(kTakesPart<long> == (sizeof(long) <= sizeof(std::int32_t)));
// The bound is strict here, unlike the one for long, because std::size_t is unsigned: with 32 bits
// it would already hold values above 2^31 - 1.
static_assert(kTakesPart<std::size_t> ==
              (sizeof(std::size_t) < sizeof(std::int32_t)));
static_assert(!kTakesPart<unsigned long long>);
static_assert(!kTakesPart<bool> && !kConverts<bool>, "true is no number");
// Character types are integral to the language and would convert silently, so they need a refusal
// of their own. signed char and unsigned char, accepted above, count as small integers.
static_assert(!kTakesPart<char> && !kTakesPart<wchar_t>);
static_assert(!kTakesPart<char8_t> && !kTakesPart<char16_t> &&
              !kTakesPart<char32_t>);
static_assert(!kTakesPart<float> && !kTakesPart<double> &&
              !kTakesPart<long double>);
// The compiler's 128-bit integers are refused wherever the compiler has them,
// also in a build whose library code does without them.
#if defined(__SIZEOF_INT128__)
__extension__ using CompilerInt128 = __int128;
// __extension__ keeps pedantic builds from warning about a type that is not in the standard.
__extension__ using CompilerUint128 = unsigned __int128;
static_assert(!kTakesPart<CompilerInt128> && !kTakesPart<CompilerUint128>);
static_assert(!kConverts<CompilerInt128>,
              "2^40 would become 0 through a conversion to int");
#endif
static_assert(kTakesBound<int> && kTakesBound<short>);
static_assert(!kTakesBound<long long> && !kTakesBound<unsigned> &&
              !kTakesBound<bool> && !kTakesBound<double>);
template <typename X>
constexpr bool kApproximates = requires(X x) {
  Fraction::approximate(x);
};
// An int converts to double without loss, as its 31 bits fit in 53, so it is accepted beside the
// floating-point types.
static_assert(kApproximates<float> && kApproximates<double> &&
              kApproximates<int>);
static_assert(!kApproximates<long double>,
              "a long double would be rounded to double");
static_assert(!kApproximates<long long>, "2^53 + 1 has no double");
// Floating point is refused even in the first part alone.
static_assert(!std::is_constructible_v<Fraction, double, std::int32_t>);
static_assert(!std::is_constructible_v<Fraction, std::int32_t, float>);

// The integer rules of Fraction64: a part is of a type whose every value fits
// 64 bits signed, and an integer operand follows the rule of the fraction's
// own width, so std::int64_t takes part in Fraction64 and not in Fraction.
template <typename T>
constexpr bool kTakesPart64 = requires(T t) {
  // The same expressions as for the narrow type, with the limit moved to 64 bits.
  Fraction64(t);
  Fraction64(t, 1);
  Fraction64(1, t);
  Fraction64(1, 2) + t;
  t* Fraction64(1, 2);
};
template <typename T>
constexpr bool kConverts64 = std::is_convertible_v<T, Fraction64>;
static_assert(kTakesPart64<std::int64_t> && kConverts64<std::int64_t>);
// unsigned is accepted here although Fraction refuses it: its largest value, 2^32 - 1, is well
// within 64 bits signed.
static_assert(kTakesPart64<long long> && kTakesPart64<int> &&
              kTakesPart64<unsigned>);
static_assert(!kTakesPart64<std::uint64_t> && !kConverts64<std::uint64_t>,
              "2^64 - 1 would become -1");
static_assert(!kTakesPart64<unsigned long long>);
static_assert(kTakesPart64<std::size_t> ==
              (sizeof(std::size_t) < sizeof(std::int64_t)));
static_assert(!kTakesPart64<bool> && !kTakesPart64<char> &&
              !kTakesPart64<double>);
#if defined(__SIZEOF_INT128__)
static_assert(!kTakesPart64<CompilerInt128> && !kTakesPart64<CompilerUint128>);
static_assert(!kConverts64<CompilerInt128>,
              "2^100 would become 0 through a conversion to long");
// fromInteger takes integers of any width and answers 0/0 when no pair of parts can hold the
// value. -2^63 still fits, as MIN64 / 1.
static_assert(identical(Fraction64::fromInteger(CompilerInt128{1} << 100U),
                        {0, 0}));
static_assert(identical(Fraction64::fromInteger(-(CompilerInt128{1} << 63U)),
                        {kMin64, 1}));
// The integers compared here have no Fraction64 form. Converting them first would give 0/0, or
// lose their high bits, and so a wrong order.
static_assert(Fraction64(1, 2).compare(CompilerInt128{1} << 64U) < 0);
static_assert(Fraction64(-1, 2).compare(-(CompilerInt128{1} << 100U)) > 0);
static_assert(Fraction64(1, 0).compare(~CompilerUint128{0}) > 0);
#endif
template <typename F, typename I>
constexpr bool kAddsInteger = requires(F f, I i) {
  f + i;
};
static_assert(kAddsInteger<Fraction, int>, "so that the next one can fail");
// A 5 held in 64 bits is refused as well, so whether an expression compiles never depends on the
// value.
static_assert(!kAddsInteger<Fraction, std::int64_t>,
              "Fraction + std::int64_t{5} follows Fraction's rule");
static_assert(kAddsInteger<Fraction64, std::int64_t>);
// 2^63 is one past MAX64, but -2^63 / -1 has the same value and fits. 2^64 - 1 has no such pair
// and becomes 0/0.
static_assert(identical(Fraction64::fromInteger(std::uint64_t{1} << 63U),
                        {kMin64, -1}));
static_assert(identical(Fraction64::fromInteger(~std::uint64_t{0}), {0, 0}));

// Between the widths: implicit to the wider, explicit to the narrower, and
// mixed arithmetic and comparison in the wider.
static_assert(std::is_convertible_v<Fraction, Fraction64>);
static_assert(!std::is_convertible_v<Fraction64, Fraction> &&
              std::is_constructible_v<Fraction, Fraction64>);
// The common type is checked in both orders, since each order of the arguments may need its own
// specialization.
static_assert(
    std::is_same_v<std::common_type_t<Fraction, Fraction64>, Fraction64>);
static_assert(
    std::is_same_v<std::common_type_t<Fraction64, Fraction>, Fraction64>);
static_assert(std::is_same_v<decltype(Fraction() + Fraction64()), Fraction64>);
static_assert(std::is_same_v<decltype(Fraction64() / Fraction()), Fraction64>);
static_assert(identical(Fraction64(Fraction(kMin, -1)), {kMin, -1}));
static_assert(identical(Fraction(Fraction64(6, -4)), {6, -4}),
              "parts that fit are kept");
// The common factor 2^40 is divided out and each part keeps its sign, giving 3/-2 rather than
// -3/2.
static_assert(identical(Fraction(Fraction64(std::int64_t{3} << 40,
                                            std::int64_t{-2} << 40)),
                        {3, -2}),
              "else lowest terms with the stored signs");
static_assert(identical(Fraction(Fraction64(std::int64_t{1} << 31, 1)),
                        {kMin, -1}),
              "else the flipped pair");
// 2^32 / 3 is already in lowest terms and its numerator passes 32 bits with either sign, so
// nothing is left but 0/0.
static_assert(identical(Fraction(Fraction64(std::int64_t{1} << 32, 3)), {0, 0}),
              "else no value");
// A zero denominator makes an infinity. -5 fits and is kept; MIN64 does not and shrinks to -1,
// which keeps the sign.
static_assert(identical(Fraction(Fraction64(kMin64, 0)), {-1, 0}) &&
                  identical(Fraction(Fraction64(-5, 0)), {-5, 0}),
              "n/0 keeps its kind");
// 2^63 - 1 leaves 1 on division by 3, so the right side is (2^63 - 1) / (2^63 - 2), just above 1,
// with parts that only the wider type can hold.
static_assert(Fraction(1, 3) < Fraction64(kMax64, 3 * (kMax64 / 3)));
// Fractions that compare equal must hash alike. 1/-2 and -4/8 are equal across the widths, so the
// hash must depend on neither the stored signs, the common factor nor the width.
static_assert(std::hash<Fraction>{}(Fraction(1, -2)) ==
              std::hash<Fraction64>{}(Fraction64(-4, 8)));

// Fraction64 arithmetic at the ends of its range.
static_assert(identical(Fraction64(kMax64, 1) + Fraction64(1, 1), {kMin64, -1}),
              "2^63 only as the flipped pair");
// The exact result, -2^63 - 1, fits no pair of 64-bit parts, with or without the signs flipped.
static_assert(identical(Fraction64(kMin64, 1) - Fraction64(1, 1), {0, 0}));
static_assert(identical(Fraction64(kMin64, 1) * Fraction64(kMin64, 1), {0, 0}),
              "2^126 has no 64-bit form");
// The raw products are about 2^126, yet the value is 1. Cancelling has to come before the check of
// the range; both parts stay negative because reduction keeps the stored signs.
static_assert(identical(Fraction64(kMin64, kMax64) * Fraction64(kMax64, kMin64),
                        {-1, -1}),
              "products past 64 bits that cancel");
static_assert(identical(Fraction64(1, kMin64) + Fraction64(1, kMin64),
                        {-1, std::int64_t{1} << 62}));
// MIN64 cannot be negated in 64 bits. Over zero only the sign counts, so the result is 1/0;
// otherwise abs changes the sign of the denominator instead.
static_assert(identical(-Fraction64(kMin64, 0), {1, 0}) &&
              identical(abs(Fraction64(kMin64, 1)), {kMin64, -1}));
// Normalizing would make the denominator positive, but the numerator would then be 2^63, which
// does not fit, so the pair stays as it is.
static_assert(identical(Fraction64(kMin64, -1).normalized(), {kMin64, -1}));
static_assert(Fraction64(kMax64, 1).toDouble() == 0x1p63);
static_assert(Fraction64((std::int64_t{1} << 53) + 1, 1).toDouble() == 0x1p53,
              "a tie goes to the even neighbour");
static_assert(Fraction64(kMin64, 1) < kMin64 + 1 &&
              Fraction64(kMin64, -1) == std::uint64_t{1} << 63U);

// Comparison with an integer of any width is exact.
static_assert(Fraction(705032704) != 5'000'000'000LL);
// Cut to 32 bits, 2^32 would become 0 and this comparison would be false.
static_assert(Fraction(1, 2) < 4'294'967'296LL);
static_assert(Fraction(kMin, -1) == 2147483648LL);
static_assert(Fraction(1, 0) > std::numeric_limits<std::int64_t>::max());
// An unsigned operand must not draw the fraction into unsigned arithmetic, and -7/2 is below -3 by
// value, not after truncation to -3.
static_assert(Fraction(7, 2).compare(3U) == 1 && Fraction(-7, 2) < -3);
static_assert(Fraction(-7, -2).compare(4ULL) == -1);
static_assert(5'000'000'000LL > Fraction(kMax), "reversed operands");
static_assert(identical(Fraction::fromInteger(5'000'000'000LL), {0, 0}));
static_assert(identical(Fraction::fromInteger(2147483648U), {kMin, -1}));
static_assert(identical(Fraction::fromInteger(std::uint8_t{200}), {200, 1}));

// The demonstration's values: 36/80 simplified, its comparison with 10/5, the
// sum of the two, and whether 10/5 is whole.
constexpr Fraction kFirst = [] {
  // simplify works in place, so the constant is made by a lambda that changes a local and returns
  // it.
  Fraction f(36, 80);
  f.simplify();
  return f;
}();
constexpr Fraction kSecond(10, 5);
// The common factor of 36 and 80 is 4. Added to 10/5, which is 40/20, the result is 49/20.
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
// Unlike a floating-point NaN, 0/0 equals itself, and it sorts below finite values, here below
// MIN. Sorting and ordered containers depend on this.
static_assert(Fraction(0, 0) == Fraction(0, 0) &&
              Fraction(0, 0) < Fraction(kMin, 1));

// One integer n is n/1, so mixed expressions read as they should.
static_assert(identical(Fraction(7), {7, 1}));
static_assert(identical(Fraction(1, 2) + 1, {3, 2}));
static_assert(Fraction(10, 5) == 2);

// The arithmetic's examples.
static_assert(identical(Fraction(1, 2) - Fraction(1, 3), {1, 6}));
// The value is -5/6, but the sign remains in the denominator where the left operand had it.
// Results are in lowest terms without being normalized, as -1/-2 below also shows.
static_assert(identical(Fraction(1, -2) - Fraction(1, 3), {5, -6}));
static_assert(identical(Fraction(kMin, 1) - Fraction(1, 1), {0, 0}));
static_assert(identical(Fraction(2, 3) * Fraction(3, 4), {1, 2}));
static_assert(identical(Fraction(-2, 3) * Fraction(3, -4), {-1, -2}));
static_assert(identical(Fraction(kMin, 1) * Fraction(-1, 1), {kMin, -1}));
static_assert(identical(Fraction(1, 2) / Fraction(1, 4), {2, 1}));
// Division by zero is not an error: a nonzero value gives an infinity and 0 / 0 gives 0/0.
static_assert(identical(Fraction(1, 2) / Fraction(0, 1), {1, 0}));
static_assert(identical(Fraction(0, 1) / Fraction(0, 1), {0, 0}));
// The steps run 1/2 - 1/3 = 1/6, then times 3 is 1/2, then divided by 1/4 is 2.
static_assert(identical(
    [] {
      Fraction f(1, 2);
      f -= Fraction(1, 3);
      f *= Fraction(3, 1);
      f /= Fraction(1, 4);
      return f;
    }(),
    {2, 1}));
// Negation changes a sign and does not reduce, so 2/4 becomes -2/4. Reduction is used when neither
// part can change its sign: MIN/MIN becomes 1/1 first and then -1/1.
static_assert(identical(-Fraction(2, 4), {-2, 4}));
// MIN has no positive counterpart in 32 bits, so the denominator takes the sign.
static_assert(identical(-Fraction(kMin, 3), {kMin, -3}));
static_assert(identical(-Fraction(kMin, kMin), {-1, 1}));
static_assert(identical(-Fraction(kMin, 0), {1, 0}));
static_assert(identical(+Fraction(1, -2), {1, -2}));
static_assert(identical(abs(Fraction(1, -2)), {1, 2}));
static_assert(identical(abs(Fraction(kMin, 1)), {kMin, -1}));
static_assert(Fraction(1, 4).toDouble() == 0.25);
static_assert(Fraction(1, 0).toDouble() ==
              std::numeric_limits<double>::infinity());
static_assert(Fraction(kMax, 1).toDouble() == 2147483647.0);
static_assert(std::hash<Fraction>{}(Fraction(1, 2)) ==
              std::hash<Fraction>{}(Fraction(-2, -4)));

// Infinities by their value, and the kinds of a result.
static_assert(identical(Fraction(1, 0) + Fraction(1, -2), {1, 0}));
static_assert(identical(Fraction(1, 0) * Fraction(1, -2), {-1, 0}));
// Multiplying by the flipped divisor would give -1/0, but a zero has no sign, so 0/-1 divides like
// 0/1.
static_assert(identical(Fraction(1, 2) / Fraction(0, -1), {1, 0}));
static_assert(identical(abs(Fraction(kMin, 0)), {1, 0}));
static_assert(Fraction(1, 0).isInfinite() && Fraction(0, 0).isNaN() &&
              Fraction(0, -3).isFinite());
static_assert(Fraction(3, -4).sign() == -1 && Fraction(-1, 0).sign() == -1 &&
              Fraction(0, 0).sign() == 0);
static_assert(identical(Fraction(-4, -2).normalized(), {2, 1}));
// 2^31 and 3 share no factor, and a positive denominator would need 2^31 as numerator, so the pair
// cannot be normalized further.
static_assert(identical(Fraction(kMin, -3).normalized(), {kMin, -3}));

// Rounding, powers, remainders, conversions and limits: constexpr, noexcept
// and exact, for both widths, and refusing what would be narrowed.
using fraction::Fraction64;
// Its value is never used: it serves in noexcept operands and gives them a constant to work on.
constexpr Fraction kAny;
static_assert(noexcept(floor(kAny)) && noexcept(ceil(kAny)) && noexcept(
    trunc(kAny)) && noexcept(round(kAny)));
static_assert(noexcept(round(kAny, 2)) && noexcept(pow(kAny, 2)));
static_assert(noexcept(kAny % kAny) && noexcept(mod(kAny, kAny)) && noexcept(
    Fraction() %= kAny));
static_assert(noexcept(kAny.reciprocal()) && noexcept(kAny.toInteger()));
static_assert(
    noexcept(Fraction::fromDouble(0.5)) && noexcept(kAny.compare(0.5)));
static_assert(noexcept(Fraction::approximate(kAny, 3)));
static_assert(identical(floor(Fraction(-7, 2)), {-4, 1}));
// (2^31 - 1) / 2 rounds up to 2^30. Adding the denominator before dividing would overflow 32 bits
// on the way.
static_assert(identical(ceil(Fraction(kMax, 2)), {1073741824, 1}));
static_assert(identical(trunc(Fraction(-7, 2)), {-3, 1}));
// Halves go to the even neighbour: 2.5 to 2, -2.5 to -2 and 3.5 to 4.
static_assert(identical(round(Fraction(5, 2)), {2, 1}));
static_assert(identical(round(Fraction(-5, 2)), {-2, 1}));
static_assert(identical(round(Fraction(7, 2)), {4, 1}));
static_assert(identical(floor(Fraction(kMin, -1)), {kMin, -1}));
// The second argument counts decimals, and a negative one counts places before the point. 25/100
// at one decimal is a tie between 0.2 and 0.3 and gives 1/5.
static_assert(identical(round(Fraction(1, 3), 2), {33, 100}));
static_assert(identical(round(Fraction(25, 100), 1), {1, 5}));
static_assert(identical(round(Fraction(1234, 1), -2), {1200, 1}));
// Ten to this power could never be formed. 1/2 is already exact at one decimal, so more digits
// leave it unchanged.
static_assert(identical(round(Fraction(1, 2), INT_MAX), {1, 2}));
// A negative exponent inverts first: 0/5 becomes 5/0, and its square 25/0. With -5 the result is
// 1/0, since the sign of a zero's denominator does not count.
static_assert(identical(pow(Fraction(0, 5), -2), {25, 0}));
static_assert(identical(pow(Fraction(0, -5), -1), {1, 0}));
static_assert(identical(pow(Fraction(-1, 0), 3), {-1, 0}));
static_assert(identical(pow(Fraction(-1, 0), 2), {1, 0}));
// An exponent of zero gives 1 for whatever base, even 0/0, just as std::pow does.
static_assert(identical(pow(Fraction(0, 0), 0), {1, 1}));
static_assert(identical(pow(Fraction(2, 1), 31), {kMin, -1}));
// % truncates the quotient, so the remainder has the dividend's sign; mod floors it and follows
// the divisor. -7/2 over 2/3 is -5.25: truncated to -5 it leaves -1/6, floored to -6 it leaves
// 1/2.
static_assert(identical(Fraction(7, 2) % Fraction(2, 3), {1, 6}));
static_assert(identical(Fraction(-7, 2) % Fraction(2, 3), {-1, 6}));
static_assert(identical(mod(Fraction(-7, 2), Fraction(2, 3)), {1, 2}));
static_assert(identical(mod(Fraction(7, 2), Fraction(-2, 3)), {-1, 2}));
static_assert(identical(Fraction(2, 4).reciprocal(), {2, 1}));
static_assert(identical(Fraction(0, 5).reciprocal(), {5, 0}));
static_assert(identical(Fraction(0, -5).reciprocal(), {1, 0}));
// The integer returned is wide enough for 2^31 from the narrow type. For the wide type 2^63 does
// not fit, and the optional is empty.
static_assert(Fraction(kMin, -1).toInteger() == 2147483648);
static_assert(!Fraction64(std::numeric_limits<std::int64_t>::min(), -1)
                   .toInteger()
                   .has_value());
static_assert(identical(*Fraction::fromDouble(0.5), {1, 2}));
static_assert(identical(*Fraction::fromDouble(-0.0), {0, 1}));
static_assert(identical(*Fraction::fromDouble(2147483648.0), {kMin, -1}));
// 2^-31 needs the denominator 2^31, which exists only as MIN, so both signs are flipped.
static_assert(identical(*Fraction::fromDouble(0x1p-31), {-1, kMin}));
// The conversion is exact or refused. The double nearest 0.1 has a denominator of 2^55, 1e10
// passes the range, and 2^-40 is too fine.
static_assert(!Fraction::fromDouble(0.1) && !Fraction::fromDouble(1e10) &&
              !Fraction::fromDouble(0x1p-40));
static_assert(
    Fraction::fromDouble(std::numeric_limits<double>::quiet_NaN())->isNaN());
// The double nearest 1/3 lies slightly below it, so an exact comparison reports the fraction as
// greater. Rounding the fraction to double first would report equality.
static_assert(Fraction(1, 3).compare(1.0 / 3) == 1);
static_assert(Fraction64((std::int64_t{1} << 53) + 1)
                      .compare((std::int64_t{1} << 53) + 1) == 0,
              "an integer argument is not rounded to a double");
// With the denominator limited to 1, both 1 and 2 are 1/2 away, and the tie is settled as 2.
static_assert(identical(Fraction::approximate(Fraction(3, 2), 1), {2, 1}));
static_assert(identical(Fraction::approximate(Fraction(kMin, -1)), {kMin, -1}));
static_assert(identical(Fraction::approximate(Fraction(314159, 100000), 1000),
                        {355, 113}));

// Generic code finds the fraction's functions beside the standard ones.
template <typename T>
constexpr T floorOf(T x) {
  using std::floor;
  // The call must stay unqualified: the fraction's floor is found through the argument's
  // namespace, while the using declaration serves built-in types.
  return floor(x);
}
static_assert(identical(floorOf(Fraction(-1, 2)), {-1, 1}));

// Integer parameters refuse what does not convert to int without loss, and
// compare() with a floating-point argument refuses long double.
template <typename T>
constexpr bool kTakesExponent = requires(T t) {
  pow(Fraction(1, 2), t);
};
template <typename T>
constexpr bool kTakesDigits = requires(T t) {
  round(Fraction(1, 2), t);
};
template <typename T>
constexpr bool kFromDouble = requires(T t) {
  Fraction::fromDouble(t);
};
template <typename T>
constexpr bool kComparesWith = requires(T t) {
  Fraction(1, 2).compare(t);
};
static_assert(kTakesExponent<int> && kTakesExponent<short>);
static_assert(!kTakesExponent<long long> && !kTakesExponent<unsigned> &&
              !kTakesExponent<bool> && !kTakesExponent<double> &&
              !kTakesExponent<char>);
static_assert(kTakesDigits<int> && !kTakesDigits<long long> &&
              !kTakesDigits<unsigned> && !kTakesDigits<double>);
static_assert(kFromDouble<double> && kFromDouble<float> &&
              !kFromDouble<long double>);
static_assert(kComparesWith<double> && kComparesWith<float> &&
              !kComparesWith<long double>);
// The double form of simplestWithin is a static member beside the fraction
// form, a friend: the calls of each find only their own.
template <typename F, typename X, typename T>
constexpr bool kSimplestWithin = requires(X x, T t) {
  // A name qualified by the class finds members and not friends, which is why the assertion with
  // fractions as arguments below expects false.
  F::simplestWithin(x, t);
};
static_assert(kSimplestWithin<Fraction64, double, double> &&
              kSimplestWithin<Fraction, int, int> &&
              kSimplestWithin<Fraction, float, double>);
static_assert(!kSimplestWithin<Fraction, long double, double> &&
                  !kSimplestWithin<Fraction64, double, long long>,
              "a long double or an int64 would be rounded to double");
static_assert(!kSimplestWithin<Fraction, Fraction, Fraction>,
              "fractions take the friend, which their own lookup finds");
static_assert(noexcept(Fraction64::simplestWithin(0.333, 0.001)));
// The interval from 0.332 to 0.334 holds no fraction with denominator 1 or 2, so 1/3 is the
// simplest.
static_assert(identical(Fraction64::simplestWithin(0.333, 0.001), {1, 3}));
static_assert(identical(Fraction::simplestWithin(2147483648.0, 0.25),
                        {kMin, -1}),
              "2^31 only in the flipped pair");
static_assert(Fraction64::simplestWithin(1e300, 1e-300).isNaN(),
              "ends of two thousand bits, at compile time");
template <typename T>
constexpr bool kOrdersWith = requires(T t) {
  Fraction(1, 2) < t;
};
static_assert(kOrdersWith<int> && !kOrdersWith<double>,
              "only compare() takes a double");

// The limits, derived from the pairs of 32-bit parts; 64-bit parts alike.
using Limits = std::numeric_limits<Fraction>;
static_assert(Limits::is_specialized && Limits::is_signed && Limits::is_exact);
static_assert(!Limits::is_integer && Limits::is_bounded);
static_assert(Limits::has_infinity && Limits::has_quiet_NaN);
static_assert(!Limits::has_signaling_NaN && !Limits::has_denorm_loss);
static_assert(!Limits::is_modulo && !Limits::traps && !Limits::is_iec559 &&
              !Limits::tinyness_before);
static_assert(Limits::has_denorm == std::denorm_absent);
static_assert(Limits::round_style == std::round_toward_zero);
// digits is 31 because a part has 31 bits besides the sign. digits10 is 9 because each nine-digit
// integer fits, while 2147483649 and other ten-digit ones do not.
static_assert(Limits::digits == 31 && Limits::digits10 == 9 &&
              Limits::radix == 2 && Limits::max_digits10 == 0);
static_assert(Limits::min_exponent == 0 && Limits::max_exponent == 0 &&
              Limits::min_exponent10 == 0 && Limits::max_exponent10 == 0);
static_assert(identical(Limits::infinity(), {1, 0}));
static_assert(identical(Limits::quiet_NaN(), {0, 0}));
static_assert(identical(Limits::lowest(), {kMin, 1}));
// The largest value is 2^31, one above MAX, thanks to the flipped pair. By the same means the
// least positive value is -1/MIN, or 2^-31, rather than 1/MAX.
static_assert(identical(Limits::max(), {kMin, -1}));
static_assert(Limits::max() == 2147483648LL);
static_assert(identical(Limits::min(), {-1, kMin}));
static_assert(identical(Limits::epsilon(), {1, kMax}));
// A fraction above 1 exceeds it by at least 1 over its denominator. The largest denominator that
// leaves room for a greater numerator is MAX, with 2^31 above it.
static_assert(Fraction(1) + Limits::epsilon() == Fraction(kMin, -kMax),
              "the next value above 1 is 2^31 / MAX");
static_assert(identical(Limits::round_error(), {0, 1}));
static_assert(identical(Limits::denorm_min(), {0, 1}) &&
              identical(Limits::signaling_NaN(), {0, 1}));
// A const type must report the same limits, since generic code may ask with the qualifier still
// on.
static_assert(std::numeric_limits<const Fraction>::digits == 31);
using Limits64 = std::numeric_limits<Fraction64>;
static_assert(Limits64::digits == 63 && Limits64::digits10 == 18);
static_assert(Limits64::max() ==
              Fraction64(std::numeric_limits<std::int64_t>::min(), -1));
static_assert(Limits64::min().toDouble() == 0x1p-63);
static_assert(Limits64::epsilon() ==
              Fraction64(1, std::numeric_limits<std::int64_t>::max()));

// Text reads at compile time, through parse(), from_chars() and the
// literals, as it does at run time.
using namespace fraction::literals;
static_assert(identical("1.25"_fr, {5, 4}), "a decimal, in lowest terms");
static_assert(identical("3/4"_fr64, Fraction64(3, 4)), "the text form");
// The two forms differ: a decimal is reduced, 125/100 to 5/4, while a text with a slash keeps its
// parts.
static_assert(identical("-6 / 8"_fr, {-6, 8}), "as written, not reduced");
static_assert(identical("2147483648"_fr, {kMin, -1}), "past MAX, flipped");
// The literal allows white space at both ends, whereas from_chars refuses a text that begins with
// it.
static_assert(identical(" 2.5e-1\n"_fr, {1, 4}), "white space around it");
static_assert(!Fraction::parse("4294967296"), "parse refuses past the range");
static_assert(Fraction64::parse("4294967296") == 4294967296LL);
constexpr bool kReadsLongestForm = [] {
  constexpr std::string_view kText = "3 / 4,";
  Fraction f;
  const std::from_chars_result read =
      from_chars(kText.data(), kText.data() + kText.size(), f);
  Fraction untouched(7, 1);
  // Starts one character later, at the space after the 3. Leading white space is refused, and the
  // target must keep its 7/1.
  const std::from_chars_result refused =
      from_chars(kText.data() + 1, kText.data() + kText.size(), untouched);
  // Reading through ptr is valid here because the comma lies inside the text. It also shows that
  // parsing stopped right after the 4.
  return identical(f, {3, 4}) && *read.ptr == ',' &&
         refused.ec == std::errc::invalid_argument &&
         identical(untouched, {7, 1});
}();
static_assert(kReadsLongestForm, "from_chars at compile time");

}  // namespace
