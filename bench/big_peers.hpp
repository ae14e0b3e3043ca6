// The values BigFraction's rows run over and the peers they are timed against:
// GMP's mpq_t through its C API, FLINT's fmpq when it is found, and Boost's
// cpp_rational, each kept in a value type that the harness's sets can hold.

#ifndef FRACTION_BENCH_BIG_PEERS_HPP
#define FRACTION_BENCH_BIG_PEERS_HPP

#include <gmp.h>

// GCC 12 at -O3 warns, inside cpp_int's own code, of limbs it takes to be
// uninitialised where Boost has set them.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <boost/multiprecision/cpp_int.hpp>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fraction/big.hpp"

#ifdef FRACTION_BENCH_FLINT
#include <flint/fmpq.h>
#endif

namespace bench {

using fraction::BigFraction;
using CppRational = boost::multiprecision::cpp_rational;

// An mpq_t that the harness's sets can copy, and whose value its peers use in
// place through the C API.
class Mpq {
 public:
  Mpq() { mpq_init(q_); }
  explicit Mpq(mpq_srcptr q) : Mpq() { mpq_set(q_, q); }
  Mpq(const Mpq& other) : Mpq(other.q_) {}
  Mpq& operator=(const Mpq& other) {
    mpq_set(q_, other.q_);
    return *this;
  }
  Mpq(Mpq&& other) noexcept : Mpq() { mpq_swap(q_, other.q_); }
  Mpq& operator=(Mpq&& other) noexcept {
    mpq_swap(q_, other.q_);
    return *this;
  }
  ~Mpq() { mpq_clear(q_); }
  [[nodiscard]] mpq_ptr get() { return q_; }
  [[nodiscard]] mpq_srcptr get() const { return q_; }

 private:
  mpq_t q_;
};

#ifdef FRACTION_BENCH_FLINT
// The same for FLINT's fmpq_t.
class Fmpq {
 public:
  Fmpq() { fmpq_init(q_); }
  explicit Fmpq(mpq_srcptr q) : Fmpq() { fmpq_set_mpq(q_, q); }
  Fmpq(const Fmpq& other) : Fmpq() { fmpq_set(q_, other.q_); }
  Fmpq& operator=(const Fmpq& other) {
    fmpq_set(q_, other.q_);
    return *this;
  }
  Fmpq(Fmpq&& other) noexcept : Fmpq() { fmpq_swap(q_, other.q_); }
  Fmpq& operator=(Fmpq&& other) noexcept {
    fmpq_swap(q_, other.q_);
    return *this;
  }
  ~Fmpq() { fmpq_clear(q_); }
  [[nodiscard]] fmpq* get() { return q_; }
  [[nodiscard]] const fmpq* get() const { return q_; }

 private:
  fmpq_t q_;
};
#endif

// The value of every contender's result, as an Mpq, to check it against GMP.
inline Mpq exactOf(const BigFraction& f) {
  Mpq q;
  (void)f.toMpq(q.get());
  return q;
}
inline Mpq exactOf(const Mpq& q) { return q; }
#ifdef FRACTION_BENCH_FLINT
inline Mpq exactOf(const Fmpq& f) {
  Mpq q;
  fmpq_get_mpq(q.get(), f.get());
  return q;
}
#endif
inline Mpq exactOf(const CppRational& r) {
  Mpq q;
  mpq_set_str(q.get(), r.str().c_str(), 10);
  mpq_canonicalize(q.get());
  return q;
}
inline Mpq exactOf(const fraction::Fraction64& f) {
  Mpq q;
  mpq_set_si(q.get(), f.numerator, 1);
  mpz_set_si(mpq_denref(q.get()), f.denominator);
  mpq_canonicalize(q.get());
  return q;
}

// Each peer's value made from GMP's.
template <typename Value>
Value fromMpq(mpq_srcptr q);
template <>
inline BigFraction fromMpq<BigFraction>(mpq_srcptr q) {
  return BigFraction(q);
}
template <>
inline Mpq fromMpq<Mpq>(mpq_srcptr q) {
  return Mpq(q);
}
#ifdef FRACTION_BENCH_FLINT
template <>
inline Fmpq fromMpq<Fmpq>(mpq_srcptr q) {
  return Fmpq(q);
}
#endif
template <>
inline CppRational fromMpq<CppRational>(mpq_srcptr q) {
  const std::unique_ptr<char, void (*)(void*)> text(mpq_get_str(nullptr, 10, q),
                                                    std::free);
  return CppRational(text.get());
}
template <>
inline fraction::Fraction64 fromMpq<fraction::Fraction64>(mpq_srcptr q) {
  return {mpz_get_si(mpq_numref(q)), mpz_get_si(mpq_denref(q))};
}

// The operations, in each peer's own form: `into` writes an existing value,
// as mpq_add does; `fresh` makes a new value and destroys it.
struct Ops {
  static void add(BigFraction& r, const BigFraction& a, const BigFraction& b) {
    r = a + b;
  }
  static void multiply(BigFraction& r, const BigFraction& a,
                       const BigFraction& b) {
    r = a * b;
  }
  static void subtract(BigFraction& r, const BigFraction& a,
                       const BigFraction& b) {
    r = a - b;
  }
  static void divide(BigFraction& r, const BigFraction& a,
                     const BigFraction& b) {
    r = a / b;
  }
  static int compare(const BigFraction& a, const BigFraction& b) {
    return a.compare(b);
  }
  static void add(Mpq& r, const Mpq& a, const Mpq& b) {
    mpq_add(r.get(), a.get(), b.get());
  }
  static void multiply(Mpq& r, const Mpq& a, const Mpq& b) {
    mpq_mul(r.get(), a.get(), b.get());
  }
  static void subtract(Mpq& r, const Mpq& a, const Mpq& b) {
    mpq_sub(r.get(), a.get(), b.get());
  }
  static void divide(Mpq& r, const Mpq& a, const Mpq& b) {
    mpq_div(r.get(), a.get(), b.get());
  }
  static int compare(const Mpq& a, const Mpq& b) {
    return mpq_cmp(a.get(), b.get());
  }
  // The text in base ten, "n / d" from to_chars and "n/d" from mpq_get_str,
  // into `room`, which holds it; the characters written.
  static std::string_view write(std::string& room, const BigFraction& f) {
    const char* const end =
        to_chars(room.data(), room.data() + room.size(), f).ptr;
    return {room.data(), static_cast<std::size_t>(end - room.data())};
  }
  static std::string_view write(std::string& room, const Mpq& q) {
    return mpq_get_str(room.data(), 10, q.get());
  }
  // The value of that text, in lowest terms: mpq_set_str keeps the parts as
  // written, so GMP's reader canonicalizes too, as from_chars does.
  static void read(BigFraction& f, const std::string& text) {
    from_chars(text.data(), text.data() + text.size(), f);
  }
  static void read(Mpq& q, const std::string& text) {
    mpq_set_str(q.get(), text.c_str(), 10);
    mpq_canonicalize(q.get());
  }
#ifdef FRACTION_BENCH_FLINT
  static void add(Fmpq& r, const Fmpq& a, const Fmpq& b) {
    fmpq_add(r.get(), a.get(), b.get());
  }
  static void multiply(Fmpq& r, const Fmpq& a, const Fmpq& b) {
    fmpq_mul(r.get(), a.get(), b.get());
  }
  static void subtract(Fmpq& r, const Fmpq& a, const Fmpq& b) {
    fmpq_sub(r.get(), a.get(), b.get());
  }
  static void divide(Fmpq& r, const Fmpq& a, const Fmpq& b) {
    fmpq_div(r.get(), a.get(), b.get());
  }
  static int compare(const Fmpq& a, const Fmpq& b) {
    return fmpq_cmp(a.get(), b.get());
  }
#endif
  static void add(CppRational& r, const CppRational& a, const CppRational& b) {
    r = a + b;
  }
  static void multiply(CppRational& r, const CppRational& a,
                       const CppRational& b) {
    r = a * b;
  }
  static void subtract(CppRational& r, const CppRational& a,
                       const CppRational& b) {
    r = a - b;
  }
  static void divide(CppRational& r, const CppRational& a,
                     const CppRational& b) {
    r = a / b;
  }
  static int compare(const CppRational& a, const CppRational& b) {
    return a.compare(b);
  }
  static void add(fraction::Fraction64& r, fraction::Fraction64 a,
                  fraction::Fraction64 b) {
    r = a + b;
  }
  static void multiply(fraction::Fraction64& r, fraction::Fraction64 a,
                       fraction::Fraction64 b) {
    r = a * b;
  }
  static int compare(fraction::Fraction64 a, fraction::Fraction64 b) {
    return a.compare(b);
  }
};

// One value that depends on a result: its sign, which every type gives without
// copying its parts.
inline std::int64_t signOf(const BigFraction& f) { return f.sign(); }
inline std::int64_t signOf(const Mpq& q) { return mpq_sgn(q.get()); }
#ifdef FRACTION_BENCH_FLINT
inline std::int64_t signOf(const Fmpq& q) { return fmpq_sgn(q.get()); }
#endif
inline std::int64_t signOf(const CppRational& r) { return r.sign(); }
inline std::int64_t signOf(fraction::Fraction64 f) {
  return f.numerator ^ f.denominator;
}

// The workloads, written once for every contender.

enum class Operation { kAdd, kMultiply };

inline void apply(Operation operation, auto& r, const auto& a, const auto& b) {
  if (operation == Operation::kAdd) {
    Ops::add(r, a, b);
  } else {
    Ops::multiply(r, a, b);
  }
}

// a op b written into one kept result.
template <typename Value>
struct Into {
  Operation operation;
  std::shared_ptr<Value> kept = std::make_shared<Value>();
  std::int64_t operator()(const Value& a, const Value& b) const {
    apply(operation, *kept, a, b);
    return signOf(*kept);
  }
};

// c = a + b, into a new value that is destroyed after use.
template <typename Value>
struct Fresh {
  std::int64_t operator()(const Value& a, const Value& b) const {
    Value c;
    Ops::add(c, a, b);
    return signOf(c);
  }
};

// The text of a value written into room kept from one operation to the
// next; its first character is the result.
template <typename Value>
struct WriteText {
  std::shared_ptr<std::string> room;
  std::int64_t operator()(const Value& v, const Value& /*unused*/) const {
    return Ops::write(*room, v).front();
  }
};

// A text read into one kept value.
template <typename Value>
struct ReadText {
  std::shared_ptr<Value> kept = std::make_shared<Value>();
  std::int64_t operator()(const std::string& text,
                          const std::string& /*unused*/) const {
    Ops::read(*kept, text);
    return signOf(*kept);
  }
};

inline constexpr auto threeWay = [](const auto& a, const auto& b) {
  return std::int64_t{Ops::compare(a, b)};
};

// 1/k, made the way each type makes a value from two integers.
inline void unit(BigFraction& r, int k) { r = BigFraction(1, k); }
inline void unit(Mpq& r, int k) {
  mpq_set_ui(r.get(), 1, static_cast<unsigned long>(k));
}
#ifdef FRACTION_BENCH_FLINT
inline void unit(Fmpq& r, int k) {
  fmpq_set_si(r.get(), 1, static_cast<ulong>(k));
}
#endif
// One divided by k: the constructor from two parts leads clang-tidy's
// analyzer into a false report inside Boost's gcd.
inline void unit(CppRational& r, int k) {
  r = 1;
  r /= k;
}
// H(n) = 1 + 1/2 + ... + 1/n, adding 1/k into one sum.
template <typename Value>
Value harmonic(int n) {
  Value sum;
  Value term;
  for (int k = 1; k <= n; ++k) {
    unit(term, k);
    Ops::add(sum, sum, term);
  }
  return sum;
}

// Solves H x = (1, ..., 1) for the n-by-n Hilbert matrix H, whose entries are
// 1/(i + j + 1), by Gaussian elimination without pivoting, which H, positive
// definite, never needs; gives x.
template <typename Value>
std::vector<Value> hilbertSolve(int n) {
  const auto size = static_cast<std::size_t>(n);
  std::vector<std::vector<Value>> a(size, std::vector<Value>(size));
  std::vector<Value> b(size);
  for (std::size_t i = 0; i < size; ++i) {
    for (std::size_t j = 0; j < size; ++j)
      unit(a[i][j], static_cast<int>(i + j + 1));
    unit(b[i], 1);
  }
  Value factor;
  Value product;
  for (std::size_t p = 0; p < size; ++p) {
    for (std::size_t r = p + 1; r < size; ++r) {
      Ops::divide(factor, a[r][p], a[p][p]);
      for (std::size_t c = p + 1; c < size; ++c) {
        Ops::multiply(product, factor, a[p][c]);
        Ops::subtract(a[r][c], a[r][c], product);
      }
      Ops::multiply(product, factor, b[p]);
      Ops::subtract(b[r], b[r], product);
    }
  }
  std::vector<Value> x(size);
  for (std::size_t i = size; i-- > 0;) {
    Value rest = b[i];
    for (std::size_t j = i + 1; j < size; ++j) {
      Ops::multiply(product, a[i][j], x[j]);
      Ops::subtract(rest, rest, product);
    }
    Ops::divide(x[i], rest, a[i][i]);
  }
  return x;
}

}  // namespace bench

#endif  // FRACTION_BENCH_BIG_PEERS_HPP
