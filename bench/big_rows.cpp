// BigFraction's rows: add, multiply and compare on random sets of each part
// size, the harmonic numbers, the Hilbert system and construction, against
// GMP's mpq_t, FLINT's fmpq (when found), Boost's cpp_rational and, where the
// values fit, Fraction64; and the text of 10^5 and 10^6 digits against
// GMP's. Every contender's results are checked against mpq_t before any
// timing; a difference ends the program.

#include "big_rows.hpp"

#include <benchmark/benchmark.h>
#include <gmp.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "big_peers.hpp"
#include "harness.hpp"
#include "inputs.hpp"

// clang-tidy's analyzer follows cpp_rational's arithmetic into Boost's gcd
// and reports a dangling reference there, in Boost's code; under the analyzer
// the rows of cpp_rational are left out, and every build keeps them.
#ifndef __clang_analyzer__
#define FRACTION_BENCH_CPP_RATIONAL
#endif

namespace bench {
namespace {

using fraction::Fraction64;

// The largest set of `bits`-bit parts that stays within a few megabytes, as a
// power of two: for large parts the branch predictor is no concern, and the
// memory is.
std::size_t setSizeFor(int bits) {
  constexpr std::size_t kBitsPerSet = std::size_t{1} << 22;
  const std::size_t fits = kBitsPerSet / static_cast<std::size_t>(bits);
  return std::bit_floor(std::clamp<std::size_t>(fits, 16, kSetSize));
}

// Random canonical rationals whose parts have `low` to `high` bits, each size
// alike (log-uniform), of either sign.
std::vector<Mpq> randomSet(int low, int high, std::size_t count) {
  gmp_randstate_t state;
  gmp_randinit_default(state);
  gmp_randseed_ui(state, static_cast<unsigned long>(low) * 100003 +
                             static_cast<unsigned long>(high));
  std::vector<Mpq> out(count);
  const unsigned long span =
      static_cast<unsigned long>(high) - static_cast<unsigned long>(low) + 1;
  const auto part = [&](mpz_ptr z) {
    const auto bits = static_cast<mp_bitcnt_t>(static_cast<unsigned long>(low) +
                                               gmp_urandomm_ui(state, span));
    // The top bit set, so that the part has exactly that many bits.
    mpz_urandomb(z, state, bits - 1);
    mpz_setbit(z, bits - 1);
  };
  for (Mpq& q : out) {
    part(mpq_numref(q.get()));
    part(mpq_denref(q.get()));
    if (gmp_urandomb_ui(state, 1) != 0) mpq_neg(q.get(), q.get());
    mpq_canonicalize(q.get());
  }
  gmp_randclear(state);
  return out;
}

template <typename Value>
Shared<Value> convert(const std::vector<Mpq>& set) {
  std::vector<Value> out;
  out.reserve(set.size());
  for (const Mpq& q : set) out.push_back(fromMpq<Value>(q.get()));
  return share(std::move(out));
}

[[noreturn]] void differs(const std::string& name) {
  std::cerr << name << ": a result differs from GMP's\n";
  std::exit(1);
}

bool same(const Mpq& a, const Mpq& b) {
  return mpq_equal(a.get(), b.get()) != 0;
}

// Checks `op` on every pair of the set, as the harness pairs them, against
// mpq_t's result.
template <typename Value>
void checkPairs(const std::string& name, const std::vector<Value>& set,
                const std::vector<Mpq>& exact, Operation operation) {
  Value r{};
  Mpq q;
  for (std::size_t i = 0; i < set.size(); ++i) {
    const std::size_t j = (i + 1) % set.size();
    apply(operation, r, set[i], set[j]);
    apply(operation, q, exact[i], exact[j]);
    if (!same(exactOf(r), q)) differs(name);
  }
}

template <typename Value>
void checkCompare(const std::string& name, const std::vector<Value>& set,
                  const std::vector<Mpq>& exact) {
  for (std::size_t i = 0; i < set.size(); ++i) {
    const std::size_t j = (i + 1) % set.size();
    const int sign = Ops::compare(set[i], set[j]);
    const int expected = Ops::compare(exact[i], exact[j]);
    if ((sign > 0) != (expected > 0) || (sign < 0) != (expected < 0))
      differs(name);
  }
}

// Which workloads a set's rows time.
struct Workloads {
  bool fresh = false;    // c = a + b into a new value
  bool compare = false;  // three-way comparison
};

// Registers the workloads of one set for one contender, checked first.
template <typename Value>
void registerContender(const std::string& label, const std::string& contender,
                       const std::vector<Mpq>& exact, Workloads workloads) {
  const Shared<Value> set = convert<Value>(exact);
  const auto name = [&](const std::string& operation) {
    return operation + "/" + label + "/" + contender;
  };
  checkPairs(name("add"), *set, exact, Operation::kAdd);
  contend(name("add"), set, Into<Value>{Operation::kAdd});
  checkPairs(name("multiply"), *set, exact, Operation::kMultiply);
  contend(name("multiply"), set, Into<Value>{Operation::kMultiply});
  if (workloads.fresh) contend(name("c = a + b"), set, Fresh<Value>());
  if (workloads.compare) {
    checkCompare(name("compare"), *set, exact);
    contend(name("compare"), set, threeWay);
  }
}

// The contenders that every size has.
void registerSizes(const std::string& label, const std::vector<Mpq>& exact,
                   Workloads workloads) {
  registerContender<BigFraction>(label, "Fraction", exact, workloads);
  registerContender<Mpq>(label, "GMP mpq", exact, workloads);
#ifdef FRACTION_BENCH_FLINT
  registerContender<Fmpq>(label, "FLINT fmpq", exact, workloads);
#endif
}

// A workload on one problem, n, for every contender, checked against GMP.
template <typename Value, typename Solve>
void registerProblem(const std::string& at, const std::string& contender, int n,
                     Solve solve) {
  if (!same(exactOf(solve(Value(), n)), exactOf(solve(Mpq(), n))))
    differs(at + contender);
  contend(at + contender, share(std::vector<int>{n}),
          [solve](int size, int /*unused*/) {
            return signOf(solve(Value(), size));
          });
}

// Boost's cpp_rational takes too long on the largest problems to run them
// in every pass of the matrix.
enum class WithBoost { kYes, kNo };

template <typename Solve>
void registerProblems(const std::string& at, int n, Solve solve,
                      WithBoost withBoost) {
  registerProblem<BigFraction>(at, "Fraction", n, solve);
  registerProblem<Mpq>(at, "GMP mpq", n, solve);
#ifdef FRACTION_BENCH_FLINT
  registerProblem<Fmpq>(at, "FLINT fmpq", n, solve);
#endif
#ifdef FRACTION_BENCH_CPP_RATIONAL
  if (withBoost == WithBoost::kYes)
    registerProblem<CppRational>(at, "Boost cpp_rational", n, solve);
#else
  (void)withBoost;
#endif
}

inline constexpr auto harmonicOf = [](auto value, int n) {
  return harmonic<decltype(value)>(n);
};
// x[0] of the solution, the entry that depends on every step.
inline constexpr auto hilbertOf = [](auto value, int n) {
  return hilbertSolve<decltype(value)>(n).front();
};

// Construction from one int64_t and from (n, d), and destruction; the value
// is kept with DoNotOptimize so that nothing folds away, and its sign is the
// result.
void registerConstruction() {
  const Shared<Fraction64> wholes = share(mix63());
  const Shared<Fraction64> pairs = share(uniform63());
  for (const Fraction64 f : *wholes) {
    if (!same(exactOf(BigFraction(f.numerator)),
              exactOf(Fraction64(f.numerator, 1))))
      differs("construct/BigFraction from int64");
  }
  for (const Fraction64 f : *pairs) {
    if (!same(exactOf(BigFraction(f.numerator, f.denominator)), exactOf(f)))
      differs("construct/BigFraction from (n, d)");
  }
  contend("construct/BigFraction from int64/Fraction", wholes,
          [](Fraction64 f, Fraction64 /*unused*/) {
            BigFraction b(f.numerator);
            benchmark::DoNotOptimize(b);
            return signOf(b);
          });
  contend("construct/BigFraction from int64/GMP mpq", wholes,
          [](Fraction64 f, Fraction64 /*unused*/) {
            mpq_t q;
            mpq_init(q);
            mpq_set_si(q, f.numerator, 1);
            benchmark::DoNotOptimize(q);
            const std::int64_t sign = mpq_sgn(q);
            mpq_clear(q);
            return sign;
          });
  contend("construct/BigFraction from (n, d)/Fraction", pairs,
          [](Fraction64 f, Fraction64 /*unused*/) {
            BigFraction b(f.numerator, f.denominator);
            benchmark::DoNotOptimize(b);
            return signOf(b);
          });
  contend("construct/BigFraction from (n, d)/GMP mpq", pairs,
          [](Fraction64 f, Fraction64 /*unused*/) {
            mpq_t q;
            mpq_init(q);
            mpz_set_si(mpq_numref(q), f.numerator);
            mpz_set_si(mpq_denref(q), f.denominator);
            mpq_canonicalize(q);
            benchmark::DoNotOptimize(q);
            const std::int64_t sign = mpq_sgn(q);
            mpq_clear(q);
            return sign;
          });
}

// A canonical positive rational whose numerator and denominator have exactly
// `digits` decimal digits each, drawn from a seed of its own.
Mpq withDigits(unsigned long digits) {
  gmp_randstate_t state;
  gmp_randinit_default(state);
  gmp_randseed_ui(state, digits);
  mpz_t low;
  mpz_t span;
  mpz_init(low);
  mpz_init(span);
  mpz_ui_pow_ui(low, 10, digits - 1);
  mpz_mul_ui(span, low, 9);
  const auto draw = [&](mpz_ptr z) {
    mpz_urandomm(z, state, span);
    mpz_add(z, z, low);
  };
  Mpq q;
  draw(mpq_numref(q.get()));
  // A new denominator until the two are coprime, so that the value has the
  // digits asked for in lowest terms.
  mpz_t common;
  mpz_init(common);
  do {
    draw(mpq_denref(q.get()));
    mpz_gcd(common, mpq_numref(q.get()), mpq_denref(q.get()));
  } while (mpz_cmp_ui(common, 1) != 0);
  mpz_clear(common);
  mpz_clear(span);
  mpz_clear(low);
  gmp_randclear(state);
  return q;
}

// GMP's text of q, "n/d".
std::string gmpText(const Mpq& q) {
  const std::unique_ptr<char, void (*)(void*)> text(
      mpq_get_str(nullptr, 10, q.get()), std::free);
  return text.get();
}

// Writing and reading the text of one value for one contender, checked
// against GMP first: what to_chars writes is `gmp`, mpq_get_str's text, with
// the form's spaces around the slash, and what each reads of its own text is
// `value`, what mpq_set_str reads of `gmp`.
template <typename Value>
void registerTextOf(const std::string& label, const std::string& writer,
                    const std::string& reader, const std::string& gmp,
                    const Mpq& value) {
  auto room = std::make_shared<std::string>(gmp.size() + 3, '\0');
  const Value written = fromMpq<Value>(value.get());
  std::string text(Ops::write(*room, written));
  const std::size_t slash = gmp.find('/');
  if (text != gmp &&
      text != gmp.substr(0, slash) + " / " + gmp.substr(slash + 1))
    differs("to_chars/" + label + "/" + writer);
  Value read;
  Ops::read(read, text);
  if (!same(exactOf(read), value))
    differs("from_chars/" + label + "/" + reader);

  contend("to_chars/" + label + "/" + writer,
          share(std::vector<Value>{written}), WriteText<Value>{room});
  contend("from_chars/" + label + "/" + reader,
          share(std::vector<std::string>{std::move(text)}), ReadText<Value>());
}

// The text of 10^5 and of 10^6 digits in each part, to show how its time
// grows with its length: fraction_table gives each contender's time at 10^6
// over its time at 10^5, which is 100 for a conversion in quadratic time.
void registerText() {
  const struct {
    const char* label;
    unsigned long digits;  // as GMP takes it
  } sizes[] = {{"BigFraction 10^5 digits", 100'000},
               {"BigFraction 10^6 digits", 1'000'000}};
  for (const auto& size : sizes) {
    const std::string gmp = gmpText(withDigits(size.digits));
    Mpq value;
    Ops::read(value, gmp);
    registerTextOf<BigFraction>(size.label, "Fraction", "Fraction", gmp, value);
    registerTextOf<Mpq>(size.label, "GMP mpq_get_str", "GMP mpq_set_str", gmp,
                        value);
  }
}

}  // namespace

void registerBig() {
  {
    // Parts of 1 to 20 bits: BigFraction inline, beside Fraction64 on the
    // same canonical values, whose sums and products all fit.
    const std::string label = "BigFraction 1-20 bits";
    const std::vector<Mpq> exact = randomSet(1, 20, kSetSize);
    const Workloads all{.fresh = true, .compare = true};
    registerSizes(label, exact, all);
#ifdef FRACTION_BENCH_CPP_RATIONAL
    registerContender<CppRational>(label, "Boost cpp_rational", exact, all);
#endif
    registerContender<Fraction64>(label, "Fraction64", exact, all);
  }
  registerSizes("BigFraction 1-62 bits", randomSet(1, 62, kSetSize), {});
  registerSizes("BigFraction 200 bits", randomSet(200, 200, setSizeFor(200)),
                {});
  registerSizes("BigFraction 2000 bits",
                randomSet(2000, 2000, setSizeFor(2000)), {});

  registerProblems("harmonic/H(1000)/", 1000, harmonicOf, WithBoost::kYes);
  registerProblems("harmonic/H(10000)/", 10000, harmonicOf, WithBoost::kNo);
  for (const int n : {10, 20, 40}) {
    registerProblems("hilbert solve/n=" + std::to_string(n) + "/", n, hilbertOf,
                     n <= 20 ? WithBoost::kYes : WithBoost::kNo);
  }
  registerConstruction();
  registerText();
}

void registerBigSweep() {
  for (const int bits :
       {1, 3, 10, 30, 62, 100, 300, 1000, 3000, 10000, 30000, 100000}) {
    registerSizes("BigFraction sweep " + std::to_string(bits) + " bits",
                  randomSet(bits, bits, setSizeFor(bits)), {});
  }
}

}  // namespace bench
