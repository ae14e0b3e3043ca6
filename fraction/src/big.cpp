// What BigFraction and BigInteger do in limbs: arithmetic, order, rounding,
// powers and conversions of values beyond 64-bit parts, through GMP's mpn
// functions on limbs that these types allocate themselves, so that a result
// too large for memory is std::bad_alloc before GMP runs.

#include "fraction/big.hpp"

#include <gmp.h>

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "big_limit.hpp"

namespace fraction {

// Every bit of a limb is a value bit, and a 64-bit word is a whole number
// of limbs: one of 64 bits or two of 32.
static_assert(GMP_NAIL_BITS == 0);
static_assert(GMP_NUMB_BITS == std::numeric_limits<mp_limb_t>::digits);
static_assert(64 % GMP_NUMB_BITS == 0);
// The address of a block fits a part's word.
static_assert(sizeof(std::uintptr_t) == sizeof(mp_limb_t*));
static_assert(sizeof(std::uintptr_t) <= sizeof(std::int64_t));
// The limbs of a part within the limit, with a sign, fit a limb of a
// block's header and an mpn size.
static_assert(kBigFractionMaxBits / GMP_NUMB_BITS <=
              std::numeric_limits<std::make_signed_t<mp_limb_t>>::max());
static_assert(kBigFractionMaxBits / GMP_NUMB_BITS <=
              std::numeric_limits<mp_size_t>::max());

namespace {

constexpr unsigned kLimbBits = GMP_NUMB_BITS;
// The limbs of a 64-bit word.
constexpr std::size_t kWordLimbs = 64 / kLimbBits;
using detail::kWideLimbs;

// The word that holds the address of a value's limbs, and the address it
// holds: through std::uintptr_t, since an address may have fewer bits than
// the word.
std::int64_t addressWord(const mp_limb_t* p) {
  return static_cast<std::int64_t>(std::bit_cast<std::uintptr_t>(p));
}
mp_limb_t* addressIn(std::int64_t word) {
  return std::bit_cast<mp_limb_t*>(static_cast<std::uintptr_t>(word));
}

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

// In 64 bits, which a limb count times the limb's bits may pass when
// std::size_t has 32.
std::uint64_t bitsOf(Natural x) {
  if (x.n == 0) return 0;
  return static_cast<std::uint64_t>(x.n - 1) * kLimbBits +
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

// Limbs for the intermediate values of one operation, taken as one piece
// before any mpn call: on the stack up to kStackLimbs, as GMP takes its own
// scratch space, and from operator new beyond, so that an operation too large
// for memory fails there, before GMP runs.
class Scratch {
 public:
  explicit Scratch(std::size_t limbs) {
    if (limbs > kStackLimbs) {
      heap_ = std::make_unique_for_overwrite<mp_limb_t[]>(limbs);
      next_ = heap_.get();
    }
    end_ = next_ + limbs;
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  Scratch(Scratch&&) = delete;
  Scratch& operator=(Scratch&&) = delete;
  ~Scratch() = default;

  // Returns the next `limbs` limbs of the piece.
  mp_limb_t* take(std::size_t limbs) {
    assert(limbs <= static_cast<std::size_t>(end_ - next_));
    return std::exchange(next_, next_ + limbs);
  }

 private:
  // Enough for sums and products of parts of a few thousand bits, and for
  // the comparison of parts of 32768 bits, which big.hpp promises does not
  // allocate; well within the stack space that GMP takes for its own. 16 KiB
  // whatever a limb's width.
  static constexpr std::size_t kStackLimbs = 16384 / sizeof(mp_limb_t);
  // Written before it is read, so left uninitialised.
  mp_limb_t stack_[kStackLimbs];
  std::unique_ptr<mp_limb_t[]> heap_;
  mp_limb_t* next_ = stack_;
  mp_limb_t* end_ = nullptr;
};

// The size of a number whose limbs are written at `p`, `n` of them at most.
std::size_t trimmed(const mp_limb_t* p, std::size_t n) {
  while (n > 0 && p[n - 1] == 0) --n;
  return n;
}

// a b into `out`, which has room for a.n + b.n limbs and overlaps neither;
// returns the product's size.
std::size_t multiplyInto(mp_limb_t* out, Natural a, Natural b) {
  if (a.n == 0 || b.n == 0) return 0;
  if (a.n < b.n) std::swap(a, b);
  if (b.n == 1) {
    // As mpz_mul does, straight to the one-limb loop, which mpn_mul reaches
    // only through its choice of method.
    out[a.n] = mpn_mul_1(out, a.p, gmpSize(a.n), b.p[0]);
  } else if (a.p == b.p && a.n == b.n) {
    mpn_sqr(out, a.p, gmpSize(a.n));
  } else {
    mpn_mul(out, a.p, gmpSize(a.n), b.p, gmpSize(b.n));
  }
  return trimmed(out, a.n + b.n);
}

// a + b into `out`, which has room for one limb more than the longer;
// returns the sum's size.
std::size_t addInto(mp_limb_t* out, Natural a, Natural b) {
  if (a.n < b.n) std::swap(a, b);
  if (b.n == 0) {
    std::copy(a.p, a.p + a.n, out);
    return a.n;
  }
  out[a.n] = mpn_add(out, a.p, gmpSize(a.n), b.p, gmpSize(b.n));
  return trimmed(out, a.n + 1);
}

// a - b into `out`, which has room for a.n limbs, for a >= b; returns the
// difference's size.
std::size_t subtractInto(mp_limb_t* out, Natural a, Natural b) {
  if (b.n == 0) {
    std::copy(a.p, a.p + a.n, out);
    return a.n;
  }
  mpn_sub(out, a.p, gmpSize(a.n), b.p, gmpSize(b.n));
  return trimmed(out, a.n);
}

Limbs productOf(Natural a, Natural b) {
  Limbs r(a.n + b.n);
  r.resize(multiplyInto(r.data(), a, b));
  return r;
}

Limbs sumOf(Natural a, Natural b) {
  Limbs r(std::max(a.n, b.n) + 1);
  r.resize(addInto(r.data(), a, b));
  return r;
}

Limbs shiftedLeft(Natural a, std::uint64_t bits) {
  if (a.n == 0) return {};
  const auto limbs = static_cast<std::size_t>(bits / kLimbBits);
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

std::uint64_t trailingZeros(Natural a) {
  std::size_t i = 0;
  while (a.p[i] == 0) ++i;
  return static_cast<std::uint64_t>(i) * kLimbBits +
         static_cast<std::uint64_t>(std::countr_zero(a.p[i]));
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

// The limbs that quotientInto() takes from scratch, and dividedOut() in all,
// for a dividend of `n` limbs.
std::size_t remainderScratch(std::size_t n) { return n; }
std::size_t quotientScratch(std::size_t n) { return 2 * n; }

// a / d into `out`, which has room for a.n limbs, for a non-zero d that
// divides a; returns the quotient's size.
std::size_t quotientInto(mp_limb_t* out, Natural a, Natural d,
                         Scratch& scratch) {
  if (isOne(d)) {
    std::copy(a.p, a.p + a.n, out);
    return a.n;
  }
  if (d.n == 1) {
    mpn_divexact_1(out, a.p, gmpSize(a.n), d.p[0]);
    return trimmed(out, a.n);
  }
  mpn_tdiv_qr(out, scratch.take(d.n), 0, a.p, gmpSize(a.n), d.p, gmpSize(d.n));
  return trimmed(out, a.n - d.n + 1);
}

// a / g for a divisor g of a: a itself, not copied, where g is 1, else the
// quotient, in scratch.
Natural dividedOut(Natural a, Natural g, Scratch& scratch) {
  if (isOne(g)) return a;
  mp_limb_t* const out = scratch.take(a.n);
  return {out, quotientInto(out, a, g, scratch)};
}

// The limbs that gcdInto() takes from scratch for operands of these sizes.
std::size_t gcdScratch(std::size_t aLimbs, std::size_t bLimbs) {
  if (aLimbs <= 1 || bLimbs <= 1) return 1;
  return aLimbs + bLimbs + 2 * std::min(aLimbs, bLimbs);
}

// The greatest common divisor of non-zero a and b: one of them where it is
// 1, else in scratch. mpn_gcd destroys its operands and needs one of them
// odd, so it works on copies with the common factors of two set aside.
Natural gcdInto(Natural a, Natural b, Scratch& scratch) {
  if (isOne(a)) return a;
  if (isOne(b)) return b;
  if (a.n == 1 || b.n == 1) {
    mp_limb_t* const g = scratch.take(1);
    if (a.n == 1 && b.n == 1) {
      *g = detail::gcd(a.p[0], b.p[0]);
    } else if (b.n == 1) {
      *g = mpn_gcd_1(a.p, gmpSize(a.n), b.p[0]);
    } else {
      *g = mpn_gcd_1(b.p, gmpSize(b.n), a.p[0]);
    }
    return {g, 1};
  }
  const std::size_t least = std::min(a.n, b.n);
  const auto stripped = [&scratch](Natural v, std::uint64_t zeros) {
    const auto limbs = static_cast<std::size_t>(zeros / kLimbBits);
    const auto rest = static_cast<unsigned>(zeros % kLimbBits);
    mp_limb_t* const out = scratch.take(v.n);
    const std::size_t n = v.n - limbs;
    if (rest == 0) {
      std::copy(v.p + limbs, v.p + v.n, out);
    } else {
      mpn_rshift(out, v.p + limbs, gmpSize(n), rest);
    }
    return Natural{out, trimmed(out, n)};
  };
  const std::uint64_t aZeros = trailingZeros(a);
  const std::uint64_t bZeros = trailingZeros(b);
  Natural x = stripped(a, aZeros);
  Natural y = stripped(b, bZeros);
  if (x.n < y.n) std::swap(x, y);
  mp_limb_t* const g = scratch.take(least);
  std::size_t size = 1;
  // mpn_gcd_1 and mpn_gcd read their operands as writable limbs.
  auto* const xp = const_cast<mp_limb_t*>(x.p);  // NOLINT(*-const-cast)
  auto* const yp = const_cast<mp_limb_t*>(y.p);  // NOLINT(*-const-cast)
  if (y.n == 1) {
    *g = mpn_gcd_1(xp, gmpSize(x.n), y.p[0]);
  } else {
    size = static_cast<std::size_t>(
        mpn_gcd(g, xp, gmpSize(x.n), yp, gmpSize(y.n)));
  }
  const std::uint64_t zeros = std::min(aZeros, bZeros);
  if (zeros == 0) return {g, size};
  // The gcd divides a and b, so with its factors of two it still has at
  // most `least` limbs.
  mp_limb_t* const out = scratch.take(least);
  const auto limbs = static_cast<std::size_t>(zeros / kLimbBits);
  const auto rest = static_cast<unsigned>(zeros % kLimbBits);
  std::fill(out, out + limbs, mp_limb_t{0});
  if (rest == 0) {
    std::copy(g, g + size, out + limbs);
    return {out, limbs + size};
  }
  const mp_limb_t carry = mpn_lshift(out + limbs, g, gmpSize(size), rest);
  if (carry == 0) return {out, limbs + size};
  out[limbs + size] = carry;
  return {out, limbs + size + 1};
}

// The greatest common divisor, for a and b not both zero.
Limbs gcdOf(Natural a, Natural b) {
  if (a.n == 0) return copyOf(b);
  if (b.n == 0) return copyOf(a);
  Scratch scratch(gcdScratch(a.n, b.n));
  return copyOf(gcdInto(a, b, scratch));
}

// The limbs of a magnitude of up to 128 bits, kept in place.
struct WideLimbs {
  mp_limb_t limbs[kWideLimbs];
  [[nodiscard]] Natural natural() const {
    std::size_t n = kWideLimbs;
    while (n > 0 && limbs[n - 1] == 0) --n;
    return {limbs, n};
  }
};
WideLimbs limbsOf(detail::Uint128 m) {
  WideLimbs w{};
  for (mp_limb_t& limb : w.limbs) {
    limb = static_cast<mp_limb_t>(detail::lowWord(m));
    m >>= kLimbBits;
  }
  return w;
}

// A magnitude of at most kWideLimbs limbs as a 128-bit value.
detail::Uint128 wideOf(Natural x) { return detail::wideOfLimbs(x.p, x.n); }

// The value of a magnitude of at most 64 bits.
std::optional<std::uint64_t> wordOf(Natural x) {
  if (x.n > kWordLimbs) return std::nullopt;
  return detail::lowWord(wideOf(x));
}

}  // namespace

// The representations of both types, read and made.
class detail::BigAccess {
 public:
  // A block of limbs: the numerator's size with the value's sign, the
  // denominator's size, the number of limbs the block has for the parts,
  // then the numerator's limbs and the denominator's.
  static constexpr std::size_t kHeader = 3;

  static std::int64_t numeratorSize(const mp_limb_t* block) {
    return static_cast<std::make_signed_t<mp_limb_t>>(block[0]);
  }
  static std::size_t numeratorLimbs(const mp_limb_t* block) {
    const std::int64_t size = numeratorSize(block);
    return static_cast<std::size_t>(size < 0 ? -size : size);
  }
  static std::size_t denominatorLimbs(const mp_limb_t* block) {
    return static_cast<std::size_t>(block[1]);
  }
  static std::size_t partLimbs(const mp_limb_t* block) {
    return numeratorLimbs(block) + denominatorLimbs(block);
  }
  static std::size_t capacity(const mp_limb_t* block) {
    return static_cast<std::size_t>(block[2]);
  }
  // Writes the header of parts whose limbs are in place.
  static void setParts(mp_limb_t* block, bool negative, std::size_t numLimbs,
                       std::size_t denLimbs) {
    const auto size = static_cast<std::int64_t>(numLimbs);
    block[0] = static_cast<mp_limb_t>(negative ? -size : size);
    block[1] = static_cast<mp_limb_t>(denLimbs);
  }
  // Returns a new block with room for `limbs` limbs of parts.
  static std::unique_ptr<mp_limb_t[]> newBlock(std::size_t limbs) {
    auto block = std::make_unique_for_overwrite<mp_limb_t[]>(kHeader + limbs);
    block[2] = limbs;
    return block;
  }

  static const mp_limb_t* block(const BigFraction& f) { return f.block(); }
  // The block of a value in limbs, to write its parts in place.
  static mp_limb_t* writableBlock(BigFraction& f) { return addressIn(f.num_); }
  static bool isInline(const BigFraction& f) { return f.isInline(); }
  static std::int64_t numerator(const BigFraction& f) { return f.num_; }
  static std::int64_t denominator(const BigFraction& f) { return f.den_; }

  static BigFraction inlineValue(std::int64_t num, std::int64_t den) {
    return {BigFraction::InlineTag{}, num, den};
  }
  static BigFraction kind(int sign) { return BigFraction::kind(sign); }

  // Takes the block, which the new value owns.
  static BigFraction held(std::unique_ptr<mp_limb_t[]> block) {
    BigFraction f;
    f.num_ = addressWord(block.release());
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
      top_ = limbsOf(detail::magnitude(top));
      bottom_ = limbsOf(static_cast<std::uint64_t>(BigAccess::denominator(f)));
      num = top_.natural();
      den = bottom_.natural();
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
      top_ = limbsOf(detail::magnitude(value));
      num = top_.natural();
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
  WideLimbs top_ = {};
  WideLimbs bottom_ = {};
};

// The inline value of non-zero parts in lowest terms, if they fit one.
std::optional<BigFraction> inlineOf(bool negative, Natural num, Natural den) {
  constexpr auto kMax =
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  const std::optional<std::uint64_t> top = wordOf(num);
  if (!top || !detail::fitsPart<std::int64_t>(*top, negative)) {
    return std::nullopt;
  }
  const std::optional<std::uint64_t> bottom = wordOf(den);
  if (!bottom || *bottom > kMax) return std::nullopt;
  return BigAccess::inlineValue(detail::withSign<std::int64_t>(*top, negative),
                                static_cast<std::int64_t>(*bottom));
}

// The value of parts already in lowest terms: inline where they fit, else in
// a block of their own.
BigFraction made(bool negative, Natural num, Natural den) {
  if (num.n == 0) return {};
  if (std::optional<BigFraction> value = inlineOf(negative, num, den)) {
    return std::move(*value);
  }
  auto block = BigAccess::newBlock(num.n + den.n);
  BigAccess::setParts(block.get(), negative, num.n, den.n);
  std::copy(num.p, num.p + num.n, block.get() + BigAccess::kHeader);
  std::copy(den.p, den.p + den.n, block.get() + BigAccess::kHeader + num.n);
  return BigAccess::held(std::move(block));
}
BigFraction made(bool negative, const Limbs& num, const Limbs& den) {
  return made(negative, view(num), view(den));
}

// Where a sum or a product writes the parts of its result, which it then
// places in `r`: r's own block where that has room for the parts' bounds,
// else a new block; and where an operand's parts live in r's block, scratch
// first, copied into the block once nothing reads the operand. The
// constructor and limbs() make every allocation, before any mpn call.
class ResultParts {
 public:
  ResultParts(BigFraction& r, const BigFraction& a, const BigFraction& b,
              std::size_t bound)
      : bound_(bound) {
    if (!BigAccess::isInline(r) &&
        BigAccess::capacity(BigAccess::block(r)) >= bound) {
      block_ = BigAccess::writableBlock(r);
      staged_ = &r == &a || &r == &b;
      return;
    }
    // A value in limbs that outgrows its block gets room to grow on, so
    // that a sum kept in it is not moved at every step.
    fresh_ =
        BigAccess::newBlock(BigAccess::isInline(r) ? bound : bound + bound / 8);
    block_ = fresh_.get();
  }

  // The limbs that limbs() takes from scratch.
  [[nodiscard]] std::size_t scratchLimbs() const {
    return staged_ ? bound_ : 0;
  }

  // Returns where the numerator's limbs are written, the denominator's
  // straight after them, `bound` limbs in all.
  mp_limb_t* limbs(Scratch& scratch) {
    parts_ = staged_ ? scratch.take(bound_) : block_ + BigAccess::kHeader;
    return parts_;
  }

  // Makes `r` the value of the parts written, in lowest terms: inline where
  // they fit, else in the block.
  void place(BigFraction& r, bool negative, std::size_t numLimbs,
             std::size_t denLimbs) {
    const Natural num = {parts_, numLimbs};
    const Natural den = {parts_ + numLimbs, denLimbs};
    if (num.n == 0) {
      r = BigFraction();
    } else if (std::optional<BigFraction> value =
                   inlineOf(negative, num, den)) {
      r = std::move(*value);
    } else if (fresh_ != nullptr) {
      BigAccess::setParts(fresh_.get(), negative, numLimbs, denLimbs);
      r = BigAccess::held(std::move(fresh_));
    } else {
      if (staged_) {
        std::copy(parts_, parts_ + numLimbs + denLimbs,
                  block_ + BigAccess::kHeader);
      }
      BigAccess::setParts(block_, negative, numLimbs, denLimbs);
    }
  }

 private:
  std::size_t bound_;
  std::unique_ptr<mp_limb_t[]> fresh_;
  mp_limb_t* block_ = nullptr;
  mp_limb_t* parts_ = nullptr;
  bool staged_ = false;
};

// The value of num/den in lowest terms, for any parts; a zero denominator
// gives the kind of num.
BigFraction reduced(bool negative, Natural num, Natural den) {
  requireWithinLimit(bitsOf(num));
  requireWithinLimit(bitsOf(den));
  if (den.n == 0) return BigAccess::kind(num.n == 0 ? 0 : (negative ? -1 : 1));
  if (num.n == 0) return {};
  Scratch scratch(gcdScratch(num.n, den.n) + quotientScratch(num.n) +
                  quotientScratch(den.n));
  const Natural g = gcdInto(num, den, scratch);
  return made(negative, dividedOut(num, g, scratch),
              dividedOut(den, g, scratch));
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
  // The top limbs hold all of x or more than 64 bits of it, since the top
  // one is not zero.
  const std::size_t count = std::min(x.n, kWideLimbs);
  const detail::Uint128 high = wideOf({x.p + (x.n - count), count});
  const int width = detail::bitWidth(high);
  const auto drop = static_cast<unsigned>(width > 64 ? width - 64 : 0);
  const std::uint64_t top = detail::lowWord(high >> drop);
  const std::uint64_t below = bits > 64 ? bits - 64 : 0;
  const double value =
      std::log2(static_cast<double>(top)) + static_cast<double>(below);
  // The conversion and log2 are each within a few units of the last place.
  return value * (1 - 1e-12);
}

// The hash of a value in lowest terms: the fixed widths' where the
// magnitudes fit 64 bits, so that equal values of every type hash alike.
std::size_t hashOfParts(bool negative, Natural num, Natural den) {
  const std::optional<std::uint64_t> top = wordOf(num);
  const std::optional<std::uint64_t> bottom = wordOf(den);
  if (top && bottom) return detail::hashOf(*top, *bottom, negative);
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

const mp_limb_t* BigInteger::limbs() const noexcept { return addressIn(word_); }

// The static analyzer cannot follow an address through std::bit_cast into
// a word and back, and takes the release of a block for a leak.
// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
void BigInteger::release() noexcept {
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): this value owns them
  delete[] addressIn(word_);
  word_ = 0;
  size_ = 0;
}
// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

void BigInteger::copyFrom(const BigInteger& other) {
  const auto count = static_cast<std::size_t>(size_ < 0 ? -size_ : size_);
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): this value owns them
  auto* const p = new mp_limb_t[count];
  std::copy(other.limbs(), other.limbs() + count, p);
  word_ = addressWord(p);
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
  const std::optional<std::uint64_t> word = wordOf({magnitude, count});
  if (word && detail::fitsPart<std::int64_t>(*word, negative)) {
    word_ = detail::withSign<std::int64_t>(*word, negative);
    return;
  }
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): this value owns them
  auto* const p = new mp_limb_t[count];
  std::copy(magnitude, magnitude + count, p);
  word_ = addressWord(p);
  const auto size = static_cast<std::int64_t>(count);
  size_ = negative ? -size : size;
}

BigInteger BigInteger::fromWide(bool negative, detail::Uint128 magnitude) {
  const WideLimbs limbs = limbsOf(magnitude);
  BigInteger n;
  n.assign(negative, limbs.limbs, kWideLimbs);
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

const mp_limb_t* BigFraction::block() const noexcept { return addressIn(num_); }

// As for BigInteger::release().
// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
void BigFraction::release() noexcept {
  // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): this value owns it
  delete[] addressIn(num_);
  num_ = 0;
  den_ = 1;
}
// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

namespace {

// Copies the parts of the block `source` into `target`, which has room for
// them, keeping target's own capacity.
void copyParts(mp_limb_t* target, const mp_limb_t* source) {
  target[0] = source[0];
  target[1] = source[1];
  std::copy(source + BigAccess::kHeader,
            source + BigAccess::kHeader + BigAccess::partLimbs(source),
            target + BigAccess::kHeader);
}

}  // namespace

void BigFraction::copyFrom(const BigFraction& other) {
  const mp_limb_t* const source = other.block();
  auto copy = BigAccess::newBlock(BigAccess::partLimbs(source));
  copyParts(copy.get(), source);
  num_ = addressWord(copy.release());
}

void BigFraction::assignHeld(const BigFraction& other) {
  const mp_limb_t* const source = other.block();
  if (BigAccess::capacity(block()) < BigAccess::partLimbs(source)) {
    *this = BigFraction(other);
    return;
  }
  copyParts(BigAccess::writableBlock(*this), source);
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
  const WideLimbs limbs = limbsOf(mantissa);
  const Natural m = limbs.natural();
  if (exponent >= 0) {
    return made(negative, shiftedLeft(m, static_cast<std::uint64_t>(exponent)),
                copyOf(kOne));
  }
  return made(negative, copyOf(m),
              shiftedLeft(kOne, static_cast<std::uint64_t>(-exponent)));
}

// The gcd splitting of the inline sum in detail/big.hpp, in limbs: every
// intermediate value in one piece of scratch, and the result's parts
// written where `r` then holds them.
BigFraction BigFraction::heapSum(const BigFraction& a, const BigFraction& b,
                                 Sum sum) {
  BigFraction r;
  heapSumInto(r, a, b, sum);
  return r;
}

void BigFraction::heapSumInto(BigFraction& r, const BigFraction& a,
                              const BigFraction& b, Sum sum) {
  const Parts x(a);
  const Parts y(b);
  const bool yNegative = y.negative != (sum == Sum::kSubtract);
  requireWithinLimit(
      std::max(bitsOf(x.num) + bitsOf(y.den), bitsOf(y.num) + bitsOf(x.den)) +
      1);
  requireWithinLimit(bitsOf(x.den) + bitsOf(y.den));
  const std::size_t leftLimbs = x.num.n + y.den.n;
  const std::size_t rightLimbs = y.num.n + x.den.n;
  // t = a d' +- c b' has at most one limb more than the longer product.
  const std::size_t tLimbs = std::max(leftLimbs, rightLimbs) + 1;
  const std::size_t gLimbs = std::min(x.den.n, y.den.n);
  ResultParts result(r, a, b, tLimbs + x.den.n + y.den.n);
  Scratch scratch(result.scratchLimbs() + gcdScratch(x.den.n, y.den.n) +
                  quotientScratch(x.den.n) + 2 * quotientScratch(y.den.n) +
                  leftLimbs + rightLimbs + tLimbs + gcdScratch(tLimbs, gLimbs) +
                  remainderScratch(gLimbs));
  mp_limb_t* const out = result.limbs(scratch);
  const Natural g = gcdInto(x.den, y.den, scratch);
  const Natural bp = dividedOut(x.den, g, scratch);
  const Natural dp = dividedOut(y.den, g, scratch);
  mp_limb_t* const leftOut = scratch.take(leftLimbs);
  const Natural left = {leftOut, multiplyInto(leftOut, x.num, dp)};
  mp_limb_t* const rightOut = scratch.take(rightLimbs);
  const Natural right = {rightOut, multiplyInto(rightOut, y.num, bp)};
  mp_limb_t* const tOut = scratch.take(tLimbs);
  Natural t = {tOut, 0};
  bool negative = x.negative;
  if (x.negative == yNegative) {
    t.n = addInto(tOut, left, right);
  } else if (compareOf(left, right) >= 0) {
    t.n = subtractInto(tOut, left, right);
  } else {
    t.n = subtractInto(tOut, right, left);
    negative = yNegative;
  }
  if (t.n == 0) {
    result.place(r, false, 0, 0);
    return;
  }
  // With g2 = gcd(t, g), which is 1 where g is: (t / g2) / (b' (d / g2)).
  const Natural g2 = isOne(g) ? g : gcdInto(t, g, scratch);
  const std::size_t numLimbs = quotientInto(out, t, g2, scratch);
  const std::size_t denLimbs =
      multiplyInto(out + numLimbs, bp, dividedOut(y.den, g2, scratch));
  result.place(r, negative, numLimbs, denLimbs);
}

// The cross gcds of the inline product in detail/big.hpp, in limbs, with
// the scratch and the placing of the sum above.
BigFraction BigFraction::heapProduct(const BigFraction& a, const BigFraction& b,
                                     Product product) {
  BigFraction r;
  heapProductInto(r, a, b, product);
  return r;
}

void BigFraction::heapProductInto(BigFraction& r, const BigFraction& a,
                                  const BigFraction& b, Product product) {
  const Parts x(a);
  const Parts y(b);
  Natural q = y.num;
  Natural s = y.den;
  if (product == Product::kDivide) std::swap(q, s);
  requireWithinLimit(bitsOf(x.num) + bitsOf(q));
  requireWithinLimit(bitsOf(x.den) + bitsOf(s));
  ResultParts result(r, a, b, x.num.n + q.n + x.den.n + s.n);
  Scratch scratch(result.scratchLimbs() + gcdScratch(x.num.n, s.n) +
                  gcdScratch(q.n, x.den.n) + quotientScratch(x.num.n) +
                  quotientScratch(q.n) + quotientScratch(x.den.n) +
                  quotientScratch(s.n));
  mp_limb_t* const out = result.limbs(scratch);
  const Natural g1 = gcdInto(x.num, s, scratch);
  const Natural g2 = gcdInto(q, x.den, scratch);
  const std::size_t numLimbs = multiplyInto(out, dividedOut(x.num, g1, scratch),
                                            dividedOut(q, g2, scratch));
  const std::size_t denLimbs =
      multiplyInto(out + numLimbs, dividedOut(x.den, g2, scratch),
                   dividedOut(s, g1, scratch));
  result.place(r, x.negative != y.negative, numLimbs, denLimbs);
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
  Scratch scratch(x.num.n + y.den.n + y.num.n + x.den.n);
  mp_limb_t* const leftOut = scratch.take(x.num.n + y.den.n);
  mp_limb_t* const rightOut = scratch.take(y.num.n + x.den.n);
  const int order = compareOf({leftOut, multiplyInto(leftOut, x.num, y.den)},
                              {rightOut, multiplyInto(rightOut, y.num, x.den)});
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
  Scratch scratch(gcdScratch(a.n, b.n) + quotientScratch(a.n));
  return productOf(dividedOut(a, gcdInto(a, b, scratch), scratch), b);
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
  const std::optional<std::uint64_t> top = wordOf(x.num);
  const std::optional<std::uint64_t> bottom = wordOf(x.den);
  if (top && bottom && detail::fitsPart<std::int64_t>(*top, !x.negative) &&
      detail::fitsPart<std::int64_t>(*bottom, true)) {
    return {detail::withSign<std::int64_t>(*top, !x.negative),
            detail::withSign<std::int64_t>(*bottom, true)};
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
