// What BigFraction and BigInteger do in limbs: arithmetic, order, rounding,
// powers and conversions of values beyond 64-bit parts, through GMP's mpn
// functions on limbs that these types allocate themselves, so that a result
// too large for memory is std::bad_alloc before GMP runs.

#include "fraction/big.hpp"

#include <gmp.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "big_limit.hpp"

namespace fraction {

// A limb is one 64-bit word, the address of a block fits a part's word, and
// mpn sizes index limbs.
static_assert(GMP_NUMB_BITS == 64 && GMP_NAIL_BITS == 0);
static_assert(sizeof(mp_limb_t) == sizeof(std::uint64_t));
static_assert(sizeof(mp_limb_t*) == sizeof(std::int64_t));

namespace {

constexpr unsigned kLimbBits = 64;

// A natural number as limbs, lowest first, the highest non-zero; no limbs
// for zero. Only a view: the limbs belong to a value or to Limbs.
struct Natural {
  const mp_limb_t* p = nullptr;
  std::size_t n = 0;
};

// The limbs of a natural number that an operation forms, allocated with
// operator new by std::vector.
using Limbs = std::vector<mp_limb_t>;

constexpr mp_limb_t kOneLimb = 1;
constexpr Natural kOne = {&kOneLimb, 1};

Natural view(const Limbs& v) { return {v.data(), v.size()}; }

mp_size_t gmpSize(std::size_t n) { return static_cast<mp_size_t>(n); }

void trim(Limbs& v) {
  while (!v.empty() && v.back() == 0) v.pop_back();
}

Limbs copyOf(Natural x) { return {x.p, x.p + x.n}; }

std::uint64_t bitsOf(Natural x) {
  if (x.n == 0) return 0;
  return (x.n - 1) * kLimbBits +
         static_cast<std::uint64_t>(std::bit_width(x.p[x.n - 1]));
}

bool isOne(Natural x) { return x.n == 1 && x.p[0] == 1; }

int compareOf(Natural a, Natural b) {
  if (a.n != b.n) return a.n < b.n ? -1 : 1;
  if (a.n == 0) return 0;
  const int order = mpn_cmp(a.p, b.p, gmpSize(a.n));
  return (order > 0) - (order < 0);
}

// The std::length_error of the size limit. Its message is made once, as the
// program starts, and each throw copies it, which shares the text: a message
// given to the base at the throw would be a string allocated with operator
// new (always, in a C++ library built with fully dynamic strings, as
// MinGW's is), and the limit is reached before anything is allocated.
const std::length_error kPastLimit(
    "fraction: a part would pass kBigFractionMaxBits");

class PastLimit : public std::length_error {
 public:
  PastLimit() : std::length_error(kPastLimit) {}
};

}  // namespace

void detail::throwPastLimit() { throw PastLimit(); }

namespace {

using detail::throwPastLimit;

// Throws std::length_error when a part of `bits` bits would pass the limit.
void requireWithinLimit(std::uint64_t bits) {
  if (bits > kBigFractionMaxBits) throwPastLimit();
}

Limbs productOf(Natural a, Natural b) {
  if (a.n == 0 || b.n == 0) return {};
  if (a.n < b.n) std::swap(a, b);
  Limbs r(a.n + b.n);
  if (a.p == b.p && a.n == b.n) {
    mpn_sqr(r.data(), a.p, gmpSize(a.n));
  } else {
    mpn_mul(r.data(), a.p, gmpSize(a.n), b.p, gmpSize(b.n));
  }
  trim(r);
  return r;
}

Limbs sumOf(Natural a, Natural b) {
  if (a.n < b.n) std::swap(a, b);
  if (b.n == 0) return copyOf(a);
  Limbs r(a.n + 1);
  r[a.n] = mpn_add(r.data(), a.p, gmpSize(a.n), b.p, gmpSize(b.n));
  trim(r);
  return r;
}

// a - b, for a >= b.
Limbs differenceOf(Natural a, Natural b) {
  if (b.n == 0) return copyOf(a);
  Limbs r(a.n);
  mpn_sub(r.data(), a.p, gmpSize(a.n), b.p, gmpSize(b.n));
  trim(r);
  return r;
}

Limbs shiftedLeft(Natural a, std::uint64_t bits) {
  if (a.n == 0) return {};
  const std::size_t limbs = bits / kLimbBits;
  const auto rest = static_cast<unsigned>(bits % kLimbBits);
  Limbs r(a.n + limbs + 1);
  if (rest == 0) {
    std::copy(a.p, a.p + a.n, r.begin() + static_cast<std::ptrdiff_t>(limbs));
  } else {
    r[a.n + limbs] = mpn_lshift(r.data() + limbs, a.p, gmpSize(a.n), rest);
  }
  trim(r);
  return r;
}

Limbs shiftedRight(Natural a, std::uint64_t bits) {
  const std::size_t limbs = bits / kLimbBits;
  if (limbs >= a.n) return {};
  const auto rest = static_cast<unsigned>(bits % kLimbBits);
  Limbs r(a.n - limbs);
  if (rest == 0) {
    std::copy(a.p + limbs, a.p + a.n, r.begin());
  } else {
    mpn_rshift(r.data(), a.p + limbs, gmpSize(a.n - limbs), rest);
  }
  trim(r);
  return r;
}

std::uint64_t trailingZeros(Natural a) {
  std::size_t i = 0;
  while (a.p[i] == 0) ++i;
  return i * kLimbBits + static_cast<std::uint64_t>(std::countr_zero(a.p[i]));
}

struct Quotient {
  Limbs quotient;
  Limbs remainder;
};

// a / d with its remainder, for a non-zero d.
Quotient dividedBy(Natural a, Natural d) {
  if (a.n < d.n) return {{}, copyOf(a)};
  Limbs q(a.n - d.n + 1);
  Limbs r(d.n);
  mpn_tdiv_qr(q.data(), r.data(), 0, a.p, gmpSize(a.n), d.p, gmpSize(d.n));
  trim(q);
  trim(r);
  return {std::move(q), std::move(r)};
}

// a / d, for a non-zero d that divides a.
Limbs exactQuotientOf(Natural a, Natural d) {
  if (isOne(d)) return copyOf(a);
  if (d.n == 1) {
    Limbs q(a.n);
    mpn_divrem_1(q.data(), 0, a.p, gmpSize(a.n), d.p[0]);
    trim(q);
    return q;
  }
  return dividedBy(a, d).quotient;
}

// a / g for a divisor g of a: a itself, not copied, where g is 1, else the
// quotient, kept in `storage`.
Natural dividedOut(Natural a, const Limbs& g, Limbs& storage) {
  if (isOne(view(g))) return a;
  storage = exactQuotientOf(a, view(g));
  return view(storage);
}

// The greatest common divisor, for a and b not both zero. mpn_gcd destroys
// its operands and needs one of them odd, so it takes copies with the
// common factors of two set aside.
Limbs gcdOf(Natural a, Natural b) {
  if (a.n == 0) return copyOf(b);
  if (b.n == 0) return copyOf(a);
  if (a.n == 1 && b.n == 1) return {detail::gcd(a.p[0], b.p[0])};
  if (b.n == 1) return {mpn_gcd_1(a.p, gmpSize(a.n), b.p[0])};
  if (a.n == 1) return {mpn_gcd_1(b.p, gmpSize(b.n), a.p[0])};
  const std::uint64_t aZeros = trailingZeros(a);
  const std::uint64_t bZeros = trailingZeros(b);
  Limbs x = shiftedRight(a, aZeros);
  Limbs y = shiftedRight(b, bZeros);
  if (x.size() < y.size()) std::swap(x, y);
  Limbs g;
  if (y.size() == 1) {
    g = {mpn_gcd_1(x.data(), gmpSize(x.size()), y[0])};
  } else {
    g.resize(y.size());
    const mp_size_t size = mpn_gcd(g.data(), x.data(), gmpSize(x.size()),
                                   y.data(), gmpSize(y.size()));
    g.resize(static_cast<std::size_t>(size));
  }
  return shiftedLeft(view(g), std::min(aZeros, bZeros));
}

// The limbs of a 128-bit magnitude.
struct WideLimbs {
  mp_limb_t limbs[2];
  [[nodiscard]] Natural natural() const {
    return {limbs, limbs[1] != 0 ? 2U : (limbs[0] != 0 ? 1U : 0U)};
  }
};
WideLimbs limbsOf(detail::Uint128 m) {
  return {{detail::lowWord(m), detail::highWord(m)}};
}

// A magnitude of at most two limbs as a 128-bit value.
detail::Uint128 wideOf(Natural x) {
  detail::Uint128 m = 0U;
  for (std::size_t i = x.n; i-- > 0;) m = (m << 64U) | detail::Uint128(x.p[i]);
  return m;
}

}  // namespace

// The representations of both types, read and made.
class detail::BigAccess {
 public:
  // A block of limbs: the numerator's size with the value's sign, the
  // denominator's size, then their limbs.
  static constexpr std::size_t kHeader = 2;

  static std::int64_t numeratorSize(const mp_limb_t* block) {
    return static_cast<std::int64_t>(block[0]);
  }
  static std::size_t numeratorLimbs(const mp_limb_t* block) {
    const std::int64_t size = numeratorSize(block);
    return static_cast<std::size_t>(size < 0 ? -size : size);
  }
  static std::size_t denominatorLimbs(const mp_limb_t* block) {
    return static_cast<std::size_t>(block[1]);
  }
  static std::size_t blockLimbs(const mp_limb_t* block) {
    return kHeader + numeratorLimbs(block) + denominatorLimbs(block);
  }

  static const mp_limb_t* block(const BigFraction& f) { return f.block(); }
  static bool isInline(const BigFraction& f) { return f.isInline(); }
  static std::int64_t numerator(const BigFraction& f) { return f.num_; }
  static std::int64_t denominator(const BigFraction& f) { return f.den_; }

  static BigFraction inlineValue(std::int64_t num, std::int64_t den) {
    return {BigFraction::InlineTag{}, num, den};
  }
  static BigFraction kind(int sign) { return BigFraction::kind(sign); }

  // Takes the block, which the new value owns.
  static BigFraction held(mp_limb_t* block) {
    BigFraction f;
    f.num_ = std::bit_cast<std::int64_t>(block);
    f.den_ = -1;
    return f;
  }

  static bool isInline(const BigInteger& n) { return n.isInline(); }
  static std::int64_t word(const BigInteger& n) { return n.word_; }
  static std::int64_t size(const BigInteger& n) { return n.size_; }
  static const mp_limb_t* limbs(const BigInteger& n) { return n.limbs(); }
};

namespace {

using detail::BigAccess;

// The parts of a finite value as magnitudes and a sign, read in place; the
// magnitudes of an inline value are kept in the object itself, which is
// therefore neither copied nor moved.
class Parts {
 public:
  explicit Parts(const BigFraction& f) {
    if (BigAccess::isInline(f)) {
      const std::int64_t top = BigAccess::numerator(f);
      negative = top < 0;
      small_[0] = detail::magnitude(top);
      small_[1] = static_cast<mp_limb_t>(BigAccess::denominator(f));
      num = {small_, small_[0] != 0 ? 1U : 0U};
      den = {small_ + 1, 1};
      return;
    }
    const mp_limb_t* const block = BigAccess::block(f);
    negative = BigAccess::numeratorSize(block) < 0;
    num = {block + BigAccess::kHeader, BigAccess::numeratorLimbs(block)};
    den = {num.p + num.n, BigAccess::denominatorLimbs(block)};
  }
  explicit Parts(const BigInteger& n) {
    if (BigAccess::isInline(n)) {
      const std::int64_t value = BigAccess::word(n);
      negative = value < 0;
      small_[0] = detail::magnitude(value);
      num = {small_, small_[0] != 0 ? 1U : 0U};
    } else {
      const std::int64_t size = BigAccess::size(n);
      negative = size < 0;
      num = {BigAccess::limbs(n),
             static_cast<std::size_t>(size < 0 ? -size : size)};
    }
    den = kOne;
  }
  Parts(const Parts&) = delete;
  Parts& operator=(const Parts&) = delete;
  Parts(Parts&&) = delete;
  Parts& operator=(Parts&&) = delete;
  ~Parts() = default;

  bool negative = false;
  Natural num;
  Natural den;

 private:
  mp_limb_t small_[2] = {};
};

// The value of parts already in lowest terms: inline where they fit, else in
// a block of their own.
bool fitsInline(bool negative, Natural num, Natural den) {
  constexpr auto kMax =
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  return num.n == 1 && den.n == 1 &&
         detail::fitsPart<std::int64_t>(num.p[0], negative) && den.p[0] <= kMax;
}
BigFraction inlineOf(bool negative, Natural num, Natural den) {
  return BigAccess::inlineValue(
      detail::withSign<std::int64_t>(num.p[0], negative),
      static_cast<std::int64_t>(den.p[0]));
}

BigFraction made(bool negative, Natural num, Natural den) {
  if (num.n == 0) return {};
  if (fitsInline(negative, num, den)) return inlineOf(negative, num, den);
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the value owns it
  auto* const block = new mp_limb_t[BigAccess::kHeader + num.n + den.n];
  const auto size = static_cast<std::int64_t>(num.n);
  block[0] = static_cast<mp_limb_t>(negative ? -size : size);
  block[1] = den.n;
  std::copy(num.p, num.p + num.n, block + BigAccess::kHeader);
  std::copy(den.p, den.p + den.n, block + BigAccess::kHeader + num.n);
  return BigAccess::held(block);
}
BigFraction made(bool negative, const Limbs& num, const Limbs& den) {
  return made(negative, view(num), view(den));
}

// a b into `out`, which has room for a.n + b.n limbs and overlaps neither;
// returns the product's size.
std::size_t multiplyInto(mp_limb_t* out, Natural a, Natural b) {
  if (a.n == 0 || b.n == 0) return 0;
  if (a.n < b.n) std::swap(a, b);
  mpn_mul(out, a.p, gmpSize(a.n), b.p, gmpSize(b.n));
  std::size_t size = a.n + b.n;
  while (size > 0 && out[size - 1] == 0) --size;
  return size;
}

// The value (p r) / (q s) of products already in lowest terms, neither
// zero, formed in place in the block that then holds it, with no copy.
BigFraction madeOfProducts(bool negative, Natural p, Natural r, Natural q,
                           Natural s) {
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the value owns it
  auto* const block = new mp_limb_t[BigAccess::kHeader + p.n + r.n + q.n + s.n];
  mp_limb_t* const num = block + BigAccess::kHeader;
  const std::size_t numSize = multiplyInto(num, p, r);
  // The denominator starts where the numerator's limbs end.
  const std::size_t denSize = multiplyInto(num + numSize, q, s);
  const Natural top = {num, numSize};
  const Natural bottom = {num + numSize, denSize};
  if (fitsInline(negative, top, bottom)) {
    BigFraction value = inlineOf(negative, top, bottom);
    delete[] block;  // NOLINT(cppcoreguidelines-owning-memory)
    return value;
  }
  const auto size = static_cast<std::int64_t>(numSize);
  block[0] = static_cast<mp_limb_t>(negative ? -size : size);
  block[1] = denSize;
  return BigAccess::held(block);
}

// The value of num/den in lowest terms, for any parts; a zero denominator
// gives the kind of num.
BigFraction reduced(bool negative, Natural num, Natural den) {
  requireWithinLimit(bitsOf(num));
  requireWithinLimit(bitsOf(den));
  if (den.n == 0) return BigAccess::kind(num.n == 0 ? 0 : (negative ? -1 : 1));
  if (num.n == 0) return {};
  const Limbs g = gcdOf(num, den);
  Limbs numStorage;
  Limbs denStorage;
  return made(negative, dividedOut(num, g, numStorage),
              dividedOut(den, g, denStorage));
}

// x^k by squaring.
Limbs powerOf(Natural x, unsigned k) {
  Limbs result = copyOf(kOne);
  Limbs base = copyOf(x);
  for (;;) {
    if ((k & 1U) != 0) result = productOf(view(result), view(base));
    k >>= 1U;
    if (k == 0) return result;
    base = productOf(view(base), view(base));
  }
}

// A lower bound of log2(x), for x above 0, from its top 64 bits, read in
// place: a power past the limit throws before anything is allocated.
double log2Below(Natural x) {
  const std::uint64_t bits = bitsOf(x);
  const mp_limb_t high = x.p[x.n - 1];
  const auto width = static_cast<unsigned>(std::bit_width(high));
  // The top limb is not zero, so its width is at least 1.
  const std::uint64_t top =
      width == kLimbBits || x.n == 1
          ? high
          // NOLINTNEXTLINE(clang-analyzer-core.UndefinedBinaryOperatorResult)
          : (high << (kLimbBits - width)) | (x.p[x.n - 2] >> width);
  const std::uint64_t below = bits > 64 ? bits - 64 : 0;
  const double value =
      std::log2(static_cast<double>(top)) + static_cast<double>(below);
  // The conversion and log2 are each within a few units of the last place.
  return value * (1 - 1e-12);
}

// The hash of a value in lowest terms: the fixed widths' where the
// magnitudes fit 64 bits, so that equal values of every type hash alike.
std::size_t hashOfParts(bool negative, Natural num, Natural den) {
  if (num.n <= 1 && den.n <= 1) {
    return detail::hashOf(num.n == 0 ? 0 : num.p[0], den.n == 0 ? 0 : den.p[0],
                          negative);
  }
  std::size_t h = detail::hashOf(num.n, den.n, negative);
  for (const Natural part : {num, den}) {
    for (std::size_t i = 0; i < part.n; ++i) {
      h = detail::hashOf(h, part.p[i], false);
    }
  }
  return h;
}

void writeMpz(mpz_ptr z, bool negative, Natural x) {
  if (x.n == 0) {
    mpz_set_ui(z, 0);
    return;
  }
  mp_limb_t* const p = mpz_limbs_write(z, gmpSize(x.n));
  std::copy(x.p, x.p + x.n, p);
  mpz_limbs_finish(z, negative ? -gmpSize(x.n) : gmpSize(x.n));
}

Natural naturalOf(mpz_srcptr z) { return {mpz_limbs_read(z), mpz_size(z)}; }

}  // namespace

// ---------------------------------------------------------------------------
// BigInteger
// ---------------------------------------------------------------------------

BigInteger::BigInteger(mpz_srcptr z) {
  const Natural m = naturalOf(z);
  requireWithinLimit(bitsOf(m));
  assign(mpz_sgn(z) < 0, m.p, m.n);
}

const mp_limb_t* BigInteger::limbs() const noexcept {
  return std::bit_cast<const mp_limb_t*>(word_);
}

// The static analyzer cannot follow an address through std::bit_cast into
// a word and back, and takes the release of a block for a leak.
// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
void BigInteger::release() noexcept {
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): this value owns them
  delete[] std::bit_cast<mp_limb_t*>(word_);
  word_ = 0;
  size_ = 0;
}
// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

void BigInteger::copyFrom(const BigInteger& other) {
  const auto count = static_cast<std::size_t>(size_ < 0 ? -size_ : size_);
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): this value owns them
  auto* const p = new mp_limb_t[count];
  std::copy(other.limbs(), other.limbs() + count, p);
  word_ = std::bit_cast<std::int64_t>(p);
}

int BigInteger::compareHeld(const BigInteger& other) const noexcept {
  if ((size_ < 0) != (other.size_ < 0)) return size_ < 0 ? -1 : 1;
  const auto count = [](std::int64_t size) {
    return static_cast<std::size_t>(size < 0 ? -size : size);
  };
  const int order =
      compareOf({limbs(), count(size_)}, {other.limbs(), count(other.size_)});
  return size_ < 0 ? -order : order;
}

void BigInteger::assign(bool negative, const mp_limb_t* magnitude,
                        std::size_t count) {
  if (!isInline()) release();
  while (count > 0 && magnitude[count - 1] == 0) --count;
  if (count == 0) {
    word_ = 0;
    return;
  }
  if (count == 1 && detail::fitsPart<std::int64_t>(magnitude[0], negative)) {
    word_ = detail::withSign<std::int64_t>(magnitude[0], negative);
    return;
  }
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): this value owns them
  auto* const p = new mp_limb_t[count];
  std::copy(magnitude, magnitude + count, p);
  word_ = std::bit_cast<std::int64_t>(p);
  const auto size = static_cast<std::int64_t>(count);
  size_ = negative ? -size : size;
}

BigInteger BigInteger::fromWide(bool negative, detail::Uint128 magnitude) {
  const WideLimbs limbs = limbsOf(magnitude);
  BigInteger n;
  n.assign(negative, limbs.limbs, 2);
  return n;
}

void BigInteger::toMpz(mpz_ptr z) const {
  const Parts parts(*this);
  writeMpz(z, parts.negative, parts.num);
}

// ---------------------------------------------------------------------------
// BigFraction
// ---------------------------------------------------------------------------

BigFraction::BigFraction(mpq_srcptr q)
    : BigFraction(reduced((mpq_sgn(q) < 0) != (mpz_sgn(mpq_denref(q)) < 0),
                          naturalOf(mpq_numref(q)), naturalOf(mpq_denref(q)))) {
}

bool BigFraction::toMpq(mpq_ptr q) const {
  if (!isFinite()) return false;
  const Parts parts(*this);
  writeMpz(mpq_numref(q), parts.negative, parts.num);
  writeMpz(mpq_denref(q), false, parts.den);
  return true;
}

const mp_limb_t* BigFraction::block() const noexcept {
  return std::bit_cast<const mp_limb_t*>(num_);
}

// As for BigInteger::release().
// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
void BigFraction::release() noexcept {
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): this value owns it
  delete[] std::bit_cast<mp_limb_t*>(num_);
  num_ = 0;
  den_ = 1;
}
// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

void BigFraction::copyFrom(const BigFraction& other) {
  const mp_limb_t* const source = other.block();
  const std::size_t count = BigAccess::blockLimbs(source);
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): this value owns it
  auto* const copy = new mp_limb_t[count];
  std::copy(source, source + count, copy);
  num_ = std::bit_cast<std::int64_t>(copy);
}

BigFraction BigFraction::promote(bool negative, detail::Uint128 num,
                                 detail::Uint128 den) {
  const WideLimbs top = limbsOf(num);
  const WideLimbs bottom = limbsOf(den);
  return made(negative, top.natural(), bottom.natural());
}

BigFraction BigFraction::heapParts(const BigInteger& num,
                                   const BigInteger& den) {
  const Parts top(num);
  const Parts bottom(den);
  return reduced(top.negative != bottom.negative, top.num, bottom.num);
}

BigFraction BigFraction::heapPowerOfTwo(bool negative, std::uint64_t mantissa,
                                        int exponent) {
  const Natural m = {&mantissa, 1};
  if (exponent >= 0) {
    return made(negative, shiftedLeft(m, static_cast<std::uint64_t>(exponent)),
                copyOf(kOne));
  }
  return made(negative, copyOf(m),
              shiftedLeft(kOne, static_cast<std::uint64_t>(-exponent)));
}

// The gcd splitting of the inline sum in detail/big.hpp, in limbs.
BigFraction BigFraction::heapSum(const BigFraction& a, const BigFraction& b,
                                 Sum sum) {
  const Parts x(a);
  const Parts y(b);
  const bool yNegative = y.negative != (sum == Sum::kSubtract);
  requireWithinLimit(
      std::max(bitsOf(x.num) + bitsOf(y.den), bitsOf(y.num) + bitsOf(x.den)) +
      1);
  requireWithinLimit(bitsOf(x.den) + bitsOf(y.den));
  const Limbs g = gcdOf(x.den, y.den);
  const bool coprime = isOne(view(g));
  Limbs bStorage;
  Limbs dStorage;
  const Natural bp = dividedOut(x.den, g, bStorage);
  const Natural dp = dividedOut(y.den, g, dStorage);
  const Limbs left = productOf(x.num, dp);
  const Limbs right = productOf(y.num, bp);
  Limbs t;
  bool negative = x.negative;
  if (x.negative == yNegative) {
    t = sumOf(view(left), view(right));
  } else {
    const int order = compareOf(view(left), view(right));
    if (order == 0) return {};
    if (order > 0) {
      t = differenceOf(view(left), view(right));
    } else {
      t = differenceOf(view(right), view(left));
      negative = yNegative;
    }
  }
  if (t.empty()) return {};
  if (coprime) return madeOfProducts(negative, view(t), kOne, x.den, y.den);
  const Limbs g2 = gcdOf(view(t), view(g));
  Limbs tStorage;
  Limbs d2Storage;
  return madeOfProducts(negative, dividedOut(view(t), g2, tStorage), kOne, bp,
                        dividedOut(y.den, g2, d2Storage));
}

// The cross gcds of the inline product in detail/big.hpp, in limbs.
BigFraction BigFraction::heapProduct(const BigFraction& a, const BigFraction& b,
                                     Product product) {
  const Parts x(a);
  const Parts y(b);
  Natural r = y.num;
  Natural s = y.den;
  if (product == Product::kDivide) std::swap(r, s);
  requireWithinLimit(bitsOf(x.num) + bitsOf(r));
  requireWithinLimit(bitsOf(x.den) + bitsOf(s));
  const Limbs g1 = gcdOf(x.num, s);
  const Limbs g2 = gcdOf(r, x.den);
  Limbs storage[4];
  return madeOfProducts(
      x.negative != y.negative, dividedOut(x.num, g1, storage[0]),
      dividedOut(r, g2, storage[1]), dividedOut(x.den, g2, storage[2]),
      dividedOut(s, g1, storage[3]));
}

namespace {

// The nearest value to x > 0 whose denominator is within `bound`, where x's
// own denominator is not, by the continued fraction of x: it is the last
// convergent h1/k1 within the bound or the semiconvergent
// (h2 + t h1) / (k2 + t k1) with the greatest t that keeps within it.
BigFraction nearestWithin(const BigFraction& x, const BigFraction& bound) {
  detail::BigConvergentWalk walk(x);
  // x's denominator passes the bound, so a convergent does too before the
  // expansion ends.
  for (;;) {
    const BigFraction term = walk.nextTerm();
    if (term * walk.q + walk.prevQ > bound) break;
    walk.take(term);
  }
  const BigFraction& h1 = walk.p;
  const BigFraction& k1 = walk.q;
  const BigFraction& h2 = walk.prevP;
  const BigFraction& k2 = walk.prevQ;
  const BigFraction t = floor((bound - k2) / k1);
  BigFraction last = walk.convergent();
  if (t.sign() == 0) return last;
  BigFraction other = (h2 + t * h1) / (k2 + t * k1);
  const int order = abs(x - last).compare(abs(x - other));
  if (order != 0) return order < 0 ? last : other;
  // Equally near: the smaller denominator, and of two whole numbers the even
  // one.
  const int denominators = k1.compare(k2 + t * k1);
  if (denominators != 0) return denominators < 0 ? last : other;
  return floor(last / 2) * 2 == last ? last : other;
}

}  // namespace

BigFraction BigFraction::approximate(const BigFraction& f,
                                     const BigInteger& maxDenominator) {
  if (maxDenominator.sign() <= 0) return kind(0);
  if (!f.isFinite() || denominator(f) <= maxDenominator) return f;
  const BigFraction nearest =
      nearestWithin(abs(f), BigFraction(maxDenominator, BigInteger(1)));
  return f.sign() < 0 ? -nearest : nearest;
}

BigFraction BigFraction::approximate(double x,
                                     const BigInteger& maxDenominator) {
  return approximate(fromDouble(x), maxDenominator);
}

int BigFraction::heapCompare(const BigFraction& other) const {
  const Parts x(*this);
  const Parts y(other);
  // |a/b| against |c/d| is |a d| against |c b|; a product of parts of m and
  // n bits has m + n - 1 or m + n bits, so sizes far enough apart decide
  // before any product is formed.
  const std::uint64_t left = bitsOf(x.num) + bitsOf(y.den);
  const std::uint64_t right = bitsOf(y.num) + bitsOf(x.den);
  if (left != right && (left > right ? left - right : right - left) > 1) {
    const int bySize = left > right ? 1 : -1;
    return x.negative ? -bySize : bySize;
  }
  const int order =
      compareOf(view(productOf(x.num, y.den)), view(productOf(y.num, x.den)));
  return x.negative ? -order : order;
}

int BigFraction::heapSign() const noexcept {
  return BigAccess::numeratorSize(block()) < 0 ? -1 : 1;
}

bool BigFraction::heapIsWhole() const noexcept {
  const Parts x(*this);
  return isOne(x.den);
}

BigFraction BigFraction::heapNegated() const {
  const Parts x(*this);
  return made(!x.negative, x.num, x.den);
}

BigFraction BigFraction::heapRounded(Rounding rounding) const {
  const Parts x(*this);
  Quotient q = dividedBy(x.num, x.den);
  const bool inexact = !q.remainder.empty();
  bool away = false;
  switch (rounding) {
    case Rounding::kDown:
      away = x.negative && inexact;
      break;
    case Rounding::kUp:
      away = !x.negative && inexact;
      break;
    case Rounding::kTowardZero:
      break;
    case Rounding::kNearestEven: {
      const int order =
          compareOf(view(shiftedLeft(view(q.remainder), 1)), x.den);
      const bool odd = !q.quotient.empty() && (q.quotient[0] & 1U) != 0;
      away = order > 0 || (order == 0 && odd);
      break;
    }
  }
  if (away) q.quotient = sumOf(view(q.quotient), kOne);
  return made(x.negative, q.quotient, copyOf(kOne));
}

BigFraction BigFraction::heapPower(unsigned exponent) const {
  const Parts x(*this);
  // Each part's power has floor(k log2 |part|) + 1 bits, at least
  // k (bits - 1) + 1 of them.
  const auto limit = static_cast<double>(kBigFractionMaxBits);
  for (const Natural part : {x.num, x.den}) {
    requireWithinLimit((bitsOf(part) - 1) * exponent + 1);
    if (log2Below(part) * exponent >= limit) throwPastLimit();
  }
  const bool odd = (exponent & 1U) != 0;
  return made(x.negative && odd, powerOf(x.num, exponent),
              powerOf(x.den, exponent));
}

namespace {

// The float or double of x's magnitude rounded by `rounding` of magnitudes
// (kNearestEven, kTowardZero, or kUp away from zero), from the quotient's
// first 65 or 66 bits and whether anything is left: one rounding to the
// format's significand, or to fewer bits below its normal range.
template <std::floating_point Float>
Float roundedMagnitude(const Parts& x, Rounding rounding) {
  constexpr std::int64_t kDigits = std::numeric_limits<Float>::digits;
  constexpr std::int64_t kMaxExponent =
      std::numeric_limits<Float>::max_exponent - 1;
  constexpr std::int64_t kMinExponent =
      std::numeric_limits<Float>::min_exponent - 1;
  // The exponent of the least value's one bit: -1074 or -149.
  constexpr std::int64_t kLeastExponent = kMinExponent - (kDigits - 1);
  const Float beyond = rounding == Rounding::kTowardZero
                           ? std::numeric_limits<Float>::max()
                           : std::numeric_limits<Float>::infinity();
  const Float below = rounding == Rounding::kUp
                          ? std::numeric_limits<Float>::denorm_min()
                          : Float{0};
  const auto numBits = static_cast<std::int64_t>(bitsOf(x.num));
  const auto denBits = static_cast<std::int64_t>(bitsOf(x.den));
  // The value lies in [2^(numBits - denBits - 1), 2^(numBits - denBits + 1)).
  if (numBits - denBits > kMaxExponent + 2) return beyond;
  if (numBits - denBits < kLeastExponent - 3) return below;
  // value = (q + rest) / 2^shift with q of 65 or 66 bits and rest in [0, 1).
  const std::int64_t shift = 65 - (numBits - denBits);
  const Quotient q =
      shift >= 0
          ? dividedBy(
                view(shiftedLeft(x.num, static_cast<std::uint64_t>(shift))),
                x.den)
          : dividedBy(x.num, view(shiftedLeft(
                                 x.den, static_cast<std::uint64_t>(-shift))));
  const detail::Uint128 quotient = wideOf(view(q.quotient));
  const bool inexact = !q.remainder.empty();
  const auto width = static_cast<std::int64_t>(detail::bitWidth(quotient));
  const std::int64_t exponent = width - 1 - shift;  // of the leading bit
  if (exponent > kMaxExponent) return beyond;
  // The bits below the last place: of the significand, or of the least
  // value.
  const std::int64_t dropped =
      exponent >= kMinExponent ? width - kDigits : shift + kLeastExponent;
  // Below half the least value, since the quotient is below 2^width.
  if (dropped > width) return below;
  // From 12 to 66: at least the 65 bits of the quotient less 53.
  const auto drop = static_cast<unsigned>(dropped);
  const detail::Uint128 one = 1U;
  // NOLINTNEXTLINE(clang-analyzer-core.UndefinedBinaryOperatorResult): < 128
  const detail::Uint128 rest = quotient & ((one << drop) - 1U);
  const detail::Uint128 half = one << (drop - 1);
  std::uint64_t kept = detail::lowWord(quotient >> drop);
  bool up = false;
  if (rounding == Rounding::kNearestEven) {
    up = rest > half || (rest == half && (inexact || (kept & 1U) != 0));
  } else if (rounding == Rounding::kUp) {
    up = rest != 0U || inexact;
  }
  if (up) ++kept;
  // kept has at most kDigits bits, one more after a carry, so this is exact
  // but for an overflow to infinity, which only rounding up reaches.
  return std::ldexp(static_cast<Float>(kept),
                    static_cast<int>(dropped - shift));
}

template <std::floating_point Float>
Float roundedValue(const BigFraction& f, Rounding rounding) {
  const Parts x(f);
  const auto value = roundedMagnitude<Float>(
      x, detail::magnitudeRounding(rounding, x.negative));
  return x.negative ? -value : value;
}

}  // namespace

double BigFraction::heapToDouble(Rounding rounding) const {
  return roundedValue<double>(*this, rounding);
}

float BigFraction::heapToFloat(Rounding rounding) const {
  return roundedValue<float>(*this, rounding);
}

namespace {

// lcm(a, b) = a / gcd(a, b) * b, for a and b not zero.
Limbs lcmOf(Natural a, Natural b) {
  requireWithinLimit(bitsOf(a) + bitsOf(b));
  Limbs storage;
  return productOf(dividedOut(a, gcdOf(a, b), storage), b);
}

}  // namespace

// Of the lowest terms p/q and r/s: a prime that divides both numerators
// divides neither denominator, so each result is in lowest terms as formed.
BigFraction BigFraction::commonMeasure(const BigFraction& a,
                                       const BigFraction& b, Measure measure) {
  if (!a.isFinite() || !b.isFinite()) return kind(0);
  const Parts x(a);
  const Parts y(b);
  if (measure == Measure::kGcd) {
    if (x.num.n == 0 && y.num.n == 0) return {};
    return made(false, gcdOf(x.num, y.num), lcmOf(x.den, y.den));
  }
  if (x.num.n == 0 || y.num.n == 0) return {};
  return made(false, lcmOf(x.num, y.num), gcdOf(x.den, y.den));
}

BigInteger BigFraction::heapPart(Part which) const {
  const Parts x(*this);
  BigInteger n;
  if (which == Part::kNumerator) {
    n.assign(x.negative, x.num.p, x.num.n);
  } else {
    n.assign(false, x.den.p, x.den.n);
  }
  return n;
}

Fraction64 BigFraction::heapNarrowed() const {
  const Parts x(*this);
  // Held in limbs, so the parts do not fit as they are; the pair with both
  // signs flipped may.
  if (x.num.n == 1 && x.den.n == 1 &&
      detail::fitsPart<std::int64_t>(x.num.p[0], !x.negative) &&
      detail::fitsPart<std::int64_t>(x.den.p[0], true)) {
    return {detail::withSign<std::int64_t>(x.num.p[0], !x.negative),
            detail::withSign<std::int64_t>(x.den.p[0], true)};
  }
  return {0, 0};
}

std::size_t BigFraction::heapHash() const noexcept {
  const Parts x(*this);
  return hashOfParts(x.negative, x.num, x.den);
}

}  // namespace fraction

std::size_t std::hash<fraction::BigFraction>::operator()(
    const fraction::BigFraction& f) const noexcept {
  if (!f.isFinite()) {
    return fraction::detail::hashOf(f.isNaN() ? 0 : 1, 0, f.sign() < 0);
  }
  if (!f.isInline()) return f.heapHash();
  return fraction::detail::hashOf(fraction::detail::magnitude(f.num_),
                                  static_cast<std::uint64_t>(f.den_),
                                  f.num_ < 0);
}

std::size_t std::hash<fraction::BigInteger>::operator()(
    const fraction::BigInteger& n) const noexcept {
  const fraction::Parts parts(n);
  return fraction::hashOfParts(parts.negative, parts.num, parts.den);
}
