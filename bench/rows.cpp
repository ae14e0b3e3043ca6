// The benchmark program: registers every row of the table, this project's
// way and each peer's on the same inputs in both modes, and runs them.
//
// By default each benchmark runs for at least 0.05 s, 9 times, with the
// repetitions of all benchmarks shuffled together, and only the aggregates of
// the repetitions are reported; the usual Google Benchmark flags override
// that. fraction_table (bench/table.cpp) turns the JSON that --benchmark_out
// writes into the table of ratios against the targets in bench/targets.tsv.

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "harness.hpp"
#include "inputs.hpp"
#include "peers.hpp"

namespace bench {
namespace {

// Registers one arithmetic operation, `op` for Fraction and Boost and `gmp`
// for GMP, on one set. Fraction's benchmarks carry the percentage of its
// results that are 0/0 because no 32-bit pair holds them: those rows time
// that path rather than a full reduction.
template <typename Op>
void registerArithmetic(const std::string& operation, const std::string& label,
                        const Shared<Fraction>& set,
                        const Shared<mpq_class>& canonical, Op op,
                        void (*gmp)(mpq_ptr, mpq_srcptr, mpq_srcptr)) {
  std::size_t none = 0;
  for (std::size_t i = 0; i < set->size(); ++i) {
    const Fraction r = op((*set)[i], (*set)[(i + 1) % set->size()]);
    none += r.numerator == 0 && r.denominator == 0 ? 1 : 0;
  }
  const std::size_t percent = (100 * none + set->size() / 2) / set->size();

  const std::string at = operation + "/" + label + "/";
  contend(at + "Fraction", set,
          [op](Fraction a, Fraction b) { return fold(op(a, b)); },
          {{{"no_value_percent", static_cast<double>(percent)}}, ""});
  contend(at + "Boost.Rational<int64>", set, BoostArithmetic<Op>{op});
  contend(at + "GMP mpq", canonical, GmpArithmetic{gmp, mpq_class()});
}

void registerSet(const std::string& label, const Fractions& fractions) {
  const Shared<Fraction> set = share(fractions);
  const Shared<mpq_class> gmp = gmpSet(fractions);

  const std::string simplify = "simplify/" + label + "/";
  contend(simplify + "Fraction", set, [](Fraction f, Fraction /*unused*/) {
    f.simplify();
    return fold(f);
  });
  contend(simplify + "std::gcd", set, gcdSimplify);
  contend(simplify + "Boost.Rational<int32>", set, boostSimplify);
  contend(simplify + "GMP mpq_canonicalize", set, GmpSimplify());
  // On 31-bit parts trial division takes up to 2^31 passes for one fraction.
  if (label == "small")
    contend(simplify + "trial division", set, trialDivision);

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

void registerAll() {
  registerSet("uniform31", uniform31());
  registerSet("small", small());
  registerSet("mix", mix());
  registerApproximate("max 1000", 1000);
  registerApproximate("max 2147483647", 0x7FFF'FFFF);
  registerNumber();

  const Shared<Fraction> worst = share(Fractions(kSetSize, kWorst));
  contend("simplify/worst case/Fraction", worst,
          [](Fraction f, Fraction /*unused*/) {
            f.simplify();
            return fold(f);
          },
          {{}, kWorstText});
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
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;

  bench::registerAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
