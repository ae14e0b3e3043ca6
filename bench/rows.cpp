// The benchmark program: registers every row of the table, this project's
// way and each peer's on the same inputs in both modes, and runs them.
//
// By default each benchmark runs for at least 0.05 s, 9 times, with the
// repetitions of all benchmarks shuffled together, and only the aggregates of
// the repetitions are reported; the usual Google Benchmark flags override
// that. fraction_table (bench/table.cpp) turns the JSON that --benchmark_out
// writes into the table of ratios against the targets in bench/targets.tsv.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#ifdef FRACTION_BENCH_BIG
#include "big_rows.hpp"
#endif
#include "harness.hpp"
#include "inputs.hpp"
#include "peers.hpp"

namespace bench {
namespace {

// This project's simplify, on either width.
inline constexpr auto simplified = [](auto f, auto /*unused*/) {
  f.simplify();
  return fold(f);
};

// The percentage of `op`'s results on the set's pairs, as the harness pairs
// them, for which `wrong` holds.
template <typename Value, typename Wrong>
double percentOfPairs(const std::vector<Value>& set, Wrong wrong) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < set.size(); ++i) {
    if (wrong(set[i], set[(i + 1) % set.size()], i)) ++count;
  }
  return 100.0 * static_cast<double>(count) / static_cast<double>(set.size());
}

// Registers one arithmetic operation, `op` for this project and Boost and
// `gmp` for GMP, on one set of either width. This project's benchmarks carry
// the percentage of its results that are 0/0 because no pair of its width
// holds them: those rows time that path rather than a full reduction.
// Boost's carry the percentage of its results that differ from GMP's exact
// ones, since Boost.Rational<int64> wraps where its parts overflow.
template <typename Fraction, typename Op>
void registerArithmetic(const std::string& operation, const std::string& label,
                        const Shared<Fraction>& set,
                        const Shared<mpq_class>& canonical, Op op,
                        void (*gmp)(mpq_ptr, mpq_srcptr, mpq_srcptr)) {
  const double none = percentOfPairs(
      *set,
      [op](Fraction a, Fraction b, std::size_t) { return op(a, b).isNaN(); });
  mpq_class exact;
  const double wrong =
      percentOfPairs(*set, [&](Fraction a, Fraction b, std::size_t i) {
        const Boost64 r = op(Boost64(a.numerator, a.denominator),
                             Boost64(b.numerator, b.denominator));
        gmp(exact.get_mpq_t(), (*canonical)[i].get_mpq_t(),
            (*canonical)[(i + 1) % canonical->size()].get_mpq_t());
        return mpz_cmp_si(exact.get_num_mpz_t(), r.numerator()) != 0 ||
               mpz_cmp_si(exact.get_den_mpz_t(), r.denominator()) != 0;
      });

  const std::string at = operation + "/" + label + "/";
  contend(at + "Fraction", set,
          [op](Fraction a, Fraction b) { return fold(op(a, b)); },
          {{{"no_value_percent", std::round(none)}}, ""});
  contend(at + "Boost.Rational<int64>", set, BoostArithmetic<Op>{op},
          {{{"wrong_percent", wrong}}, ""});
  contend(at + "GMP mpq", canonical, GmpArithmetic{gmp, mpq_class()});
}

// Registers the four arithmetic operations on one set.
template <typename Fraction>
void registerAllArithmetic(const std::string& label,
                           const Shared<Fraction>& set,
                           const Shared<mpq_class>& gmp) {
  registerArithmetic(
      "add", label, set, gmp, [](auto a, auto b) { return a + b; }, &mpq_add);
  registerArithmetic(
      "subtract", label, set, gmp, [](auto a, auto b) { return a - b; },
      &mpq_sub);
  registerArithmetic(
      "multiply", label, set, gmp, [](auto a, auto b) { return a * b; },
      &mpq_mul);
  registerArithmetic(
      "divide", label, set, gmp, [](auto a, auto b) { return a / b; },
      &mpq_div);
}

void registerSet(const std::string& label, const Fractions& fractions) {
  const Shared<Fraction> set = share(fractions);
  const Shared<mpq_class> gmp = gmpSet(fractions);

  const std::string simplify = "simplify/" + label + "/";
  contend(simplify + "Fraction", set, simplified);
  contend(simplify + "std::gcd", set, gcdSimplify);
  contend(simplify + "Boost.Rational<int32>", set, boostSimplify);
  contend(simplify + "GMP mpq_canonicalize", set, GmpSimplify());
  // On 31-bit parts trial division takes up to 2^31 passes for one fraction.
  if (label == "small")
    contend(simplify + "trial division", set, trialDivision);

  registerAllArithmetic(label, set, gmp);

  const std::string compare = "compare/" + label + "/";
  contend(compare + "Fraction", set,
          [](Fraction a, Fraction b) { return a.compare(b); });
  contend(compare + "Boost.Rational<int32>", boostSet<std::int32_t>(fractions),
          boostLess);
  contend(compare + "float quotients", set, floatCompare);
  contend(compare + "GMP mpq", gmp, gmpCompare);

  const std::string isWhole = "isWhole/" + label + "/";
  contend(isWhole + "Fraction", set,
          [](Fraction f, Fraction /*unused*/) { return f.isWhole() ? 1 : 0; });
  contend(isWhole + "Boost.Rational<int32>", set, boostIsWhole);

  // Every text is written before timing.
  const std::shared_ptr<Texts> texts = textsOf(fractions);
  const auto spaced = std::shared_ptr<const std::vector<std::string_view>>(
      texts, &texts->spaced);
  const auto tight =
      std::shared_ptr<const std::vector<std::pair<char*, char*>>>(
          texts, &texts->tight);
  const std::string parse = "parse/" + label + "/";
  contend(parse + "Fraction", spaced,
          [](std::string_view text, std::string_view /*unused*/) {
            const std::optional<Fraction> f = Fraction::parse(text);
            return f ? fold(*f) : 0;
          });
  contend(parse + "std::from_chars twice", spaced, fromCharsTwice);
  contend(parse + "Boost operator>>", tight, BoostRead());

  const std::string text = "to_chars/" + label + "/";
  contend(text + "Fraction", set, [](Fraction f, Fraction /*unused*/) {
    std::array<char, kTextRoom> chars;  // NOLINT(*-member-init): written first
    return written(chars.data(),
                   to_chars(chars.data(), chars.data() + chars.size(), f).ptr);
  });
  contend(text + "std::to_chars twice", set, toCharsTwice);
  const std::string fixed = "to_chars fixed 6/" + label + "/";
  contend(fixed + "Fraction", set, [](Fraction f, Fraction /*unused*/) {
    std::array<char, kTextRoom> chars;  // NOLINT(*-member-init): written first
    return written(chars.data(),
                   to_chars(chars.data(), chars.data() + chars.size(), f,
                            std::chars_format::fixed, 6)
                       .ptr);
  });
  contend(fixed + "snprintf %.6f of toDouble", set, snprintfFixed6);
  contend(fixed + "std::to_chars(double, fixed, 6)", set, toCharsDoubleFixed6);
}

// Registers the rows of Fraction64 on one set. Their inputs are named
// "Fraction64 " and the set's name, so that each row says its width.
void registerSet64(const std::string& name, const Fractions64& fractions) {
  const std::string label = "Fraction64 " + name;
  const Shared<Fraction64> set = share(fractions);
  const Shared<mpq_class> gmp = gmpSet(fractions);

  const std::string simplify = "simplify/" + label + "/";
  contend(simplify + "Fraction", set, simplified);
  contend(simplify + "std::gcd<uint64_t>", set, gcdSimplify64);
  contend(simplify + "Boost.Rational<int64>", set, boostSimplify64);

  registerAllArithmetic(label, set, gmp);

  const std::string compare = "compare/" + label + "/";
  contend(compare + "Fraction", set,
          [](Fraction64 a, Fraction64 b) { return a.compare(b); });
  contend(compare + "Boost.Rational<int64>", boostSet<std::int64_t>(fractions),
          boostLess);
}

void registerApproximate(const std::string& label, std::int32_t bound) {
  static const Shared<double> kDoubles = share(doubles());
  const std::string at = "approximate/" + label + "/";
  contend(at + "Fraction", kDoubles, [bound](double x, double /*unused*/) {
    return fold(Fraction::approximate(x, bound));
  });
  contend(at + "continued fraction in double", kDoubles,
          [bound](double x, double /*unused*/) {
            return continuedFraction(x, bound);
          });
}

// floor, round, pow, % and fromDouble beside the plain C++ a user would write
// without them: on the mixed set, pow on parts up to 1000 (whose fifth and
// twentieth powers mostly have no 32-bit form, and stop early), and
// fromDouble on doubles n * 2^-j made from the mixed set, exact and mostly
// within reach of 32-bit parts.
void registerNumber() {
  const Fractions mixed = mix();
  const Shared<Fraction> set = share(mixed);
  contend("floor/mix/Fraction", set,
          [](Fraction f, Fraction /*unused*/) { return fold(floor(f)); });
  contend("floor/mix/int64 division", set, integerFloor);
  contend("round/mix/Fraction", set,
          [](Fraction f, Fraction /*unused*/) { return fold(round(f)); });
  contend("round/mix/std::round of double", set, doubleRound);
  contend("%/mix/Fraction", set,
          [](Fraction a, Fraction b) { return fold(a % b); });
  contend("%/mix/std::fmod of doubles", set, doubleFmod);

  const Shared<Fraction> parts = share(small());
  const auto powers = [&parts]<int k>(std::integral_constant<int, k>) {
    const std::string at = "pow/small k=" + std::to_string(k) + "/";
    contend(at + "Fraction", parts,
            [](Fraction f, Fraction /*unused*/) { return fold(pow(f, k)); });
    contend(at + "repeated *", parts, repeatedProduct<k>);
    contend(at + "std::pow of double", parts, doublePow<k>);
  };
  powers(std::integral_constant<int, 2>());
  powers(std::integral_constant<int, 5>());
  powers(std::integral_constant<int, 20>());

  std::vector<double> dyadic;
  dyadic.reserve(mixed.size());
  for (const Fraction f : mixed) {
    const int shift =
        static_cast<int>(fraction::detail::magnitude(f.denominator) % 32);
    dyadic.push_back(std::ldexp(static_cast<double>(f.numerator), -shift));
  }
  const Shared<double> doubles = share(std::move(dyadic));
  contend("fromDouble/dyadic/Fraction", doubles,
          [](double x, double /*unused*/) {
            const std::optional<Fraction> f = Fraction::fromDouble(x);
            return f ? fold(*f) : 0;
          });
  contend("fromDouble/dyadic/doubling loop", doubles, doublingLoop);
}

// The worst case of trial division: parts so large and coprime that it tries
// every divisor up to 2147483646 and none goes into both.
constexpr Fraction kWorst(0x7FFF'FFFF, 0x7FFF'FFFE);
constexpr const char* kWorstText = "2147483647/2147483646";

// The worst case of Fraction64's simplify: consecutive parts at the top of
// the range, coprime, so that its gcd runs down to 1 from the largest values.
constexpr Fraction64 kWorst64(0x7FFF'FFFF'FFFF'FFFF, 0x7FFF'FFFF'FFFF'FFFE);
constexpr const char* kWorst64Text =
    "Fraction64 9223372036854775807/9223372036854775806";

void registerAll() {
  registerSet("uniform31", uniform31());
  registerSet("small", small());
  registerSet("mix", mix());
  registerSet64("uniform63", uniform63());
  registerSet64("small", small64());
  registerSet64("mix63", mix63());
  registerApproximate("max 1000", 1000);
  registerApproximate("max 2147483647", 0x7FFF'FFFF);
  registerNumber();
#ifdef FRACTION_BENCH_BIG
  registerBig();
#endif

  const Shared<Fraction> worst = share(Fractions(kSetSize, kWorst));
  contend("simplify/worst case/Fraction", worst, simplified, {{}, kWorstText});
  contend("simplify/Fraction64 worst case/Fraction",
          share(Fractions64(kSetSize, kWorst64)), simplified,
          {{}, kWorst64Text});
  // About 2^31 trial divisions: run once, on one fraction. The fraction is
  // read from the heap: copied from the constant, GCC 12 at -O2 dropped the
  // copy in spite of DoNotOptimize and timed whatever the stack held.
  benchmark::RegisterBenchmark("simplify/worst case/trial division/once",
                               [worst](benchmark::State& s) {
                                 for (auto _ : s) {
                                   Fraction f = worst->front();
                                   trialDivisionSimplify(f.numerator,
                                                         f.denominator);
                                   benchmark::DoNotOptimize(fold(f));
                                 }
                                 s.SetItemsProcessed(s.iterations());
                                 s.SetLabel(kWorstText);
                               })
      ->Iterations(1)
      ->Repetitions(1);
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  // The defaults come first, so that the same flags given by the caller win.
  std::vector<char*> arguments{argv, argv + argc};
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  std::string repetitions = "--benchmark_repetitions=9";
  std::string aggregatesOnly = "--benchmark_report_aggregates_only=true";
  std::string minTime = "--benchmark_min_time=0.05";
  arguments.insert(arguments.begin() + 1,
                   {interleave.data(), repetitions.data(),
                    aggregatesOnly.data(), minTime.data()});
  // --sweep runs only BigFraction's sweep over part sizes, for the plot.
  const auto sweep = std::find(arguments.begin(), arguments.end(),
                               std::string_view("--sweep"));
  const bool sweepOnly = sweep != arguments.end();
  if (sweepOnly) arguments.erase(sweep);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;

#ifdef FRACTION_BENCH_BIG
  if (sweepOnly) {
    bench::registerBigSweep();
  } else {
    bench::registerAll();
  }
#else
  if (sweepOnly) {
    std::cerr << "--sweep needs BigFraction (fraction::big)\n";
    return 1;
  }
  bench::registerAll();
#endif
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
