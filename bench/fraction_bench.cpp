// Benchmarks of each Fraction operation beside the ways a user might otherwise
// do the same work: the naive algorithms, std::gcd, Boost.Rational and GMP.
// Every contender runs over the same seeded inputs in the same process, and
// the run ends with a table of nanoseconds per operation and of this
// project's time as a ratio of each peer's.

#include <benchmark/benchmark.h>
#include <gmpxx.h>

#include <algorithm>
#include <boost/rational.hpp>
#include <cstdint>
#include <cstdio>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "fraction/fraction.hpp"

namespace {

using fraction::Fraction;

// Each benchmark iteration runs one operation over every input of a set. A
// power of two, so that the next input's index wraps with a mask.
constexpr std::size_t kSetSize = 1024;

using Fractions = std::vector<Fraction>;

// Uniform positive 31-bit pairs; half share a random common factor, so that
// reduction has work to do.
Fractions random31() {
  std::mt19937_64 engine(31);
  std::uniform_int_distribution<std::int32_t> any(1, 0x7FFF'FFFF);
  std::uniform_int_distribution<std::int32_t> factor(2, 1 << 15);
  Fractions set;
  for (std::size_t i = 0; i < kSetSize; ++i) {
    if (i % 2 == 0) {
      set.emplace_back(any(engine), any(engine));
    } else {
      const std::int32_t k = factor(engine);
      std::uniform_int_distribution<std::int32_t> part(1, 0x7FFF'FFFF / k);
      set.emplace_back(k * part(engine), k * part(engine));
    }
  }
  return set;
}

// Small positive values, up to 1000.
Fractions small() {
  std::mt19937_64 engine(1000);
  std::uniform_int_distribution<std::int32_t> any(1, 1000);
  Fractions set;
  for (std::size_t i = 0; i < kSetSize; ++i)
    set.emplace_back(any(engine), any(engine));
  return set;
}

// Any 32-bit parts, with zero denominators and zero numerators mixed in.
Fractions mixed() {
  std::mt19937_64 engine(7);
  std::uniform_int_distribution<std::int32_t> any(INT32_MIN, INT32_MAX);
  std::uniform_int_distribution<int> pick(0, 7);
  Fractions set;
  for (std::size_t i = 0; i < kSetSize; ++i) {
    const int kind = pick(engine);
    set.emplace_back(kind == 0 ? 0 : any(engine), kind == 1 ? 0 : any(engine));
  }
  return set;
}

// This project's operations, each on an input and its neighbour. Lambdas
// rather than functions, so that every use is inlined like the peers' code.
constexpr auto kSimplify = [](Fraction f, Fraction /*unused*/) {
  f.simplify();
  return f.numerator + f.denominator;
};
constexpr auto kCompare = [](Fraction a, Fraction b) { return a.compare(b); };
constexpr auto kAdd = [](Fraction a, Fraction b) {
  const Fraction sum = a.add(b);
  return sum.numerator + sum.denominator;
};
constexpr auto kIsWhole = [](Fraction f, Fraction /*unused*/) {
  return f.isWhole() ? 1 : 0;
};

// The naive algorithms, written the simple way as a reference of their cost.

// Trial division: divides out 2, 3, 4, ... while the divisor goes into both.
void trialDivisionSimplify(std::int32_t& n, std::int32_t& d) {
  for (std::int64_t divisor = 2; divisor <= std::min(n, d); ++divisor) {
    const auto k = static_cast<std::int32_t>(divisor);
    while (n % k == 0 && d % k == 0) {
      n /= k;
      d /= k;
    }
  }
}

// Single-precision quotients, compared.
constexpr auto kFloatCompare = [](Fraction a, Fraction b) {
  const float x =
      static_cast<float>(a.numerator) / static_cast<float>(a.denominator);
  const float y =
      static_cast<float>(b.numerator) / static_cast<float>(b.denominator);
  return x == y ? 0 : (x > y ? 1 : -1);
};

// Runs `op` over every input (or every neighbouring pair of inputs) of `set`
// once per benchmark iteration, keeps the result alive, and counts each input
// as one operation. Never inlined, so that every contender's loop is compiled
// in the same setting rather than in whatever its caller happens to be.
template <typename Value, typename Op>
[[gnu::noinline]] void overSet(benchmark::State& state,
                               const std::vector<Value>& set, Op op) {
  std::int64_t sink = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < set.size(); ++i) {
      sink += op(set[i], set[(i + 1) & (kSetSize - 1)]);
    }
    benchmark::DoNotOptimize(sink);
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(set.size()));
}

// The inputs as canonical GMP rationals, made before timing starts.
std::vector<mpq_class> gmpSet(const Fractions& set) {
  std::vector<mpq_class> out;
  for (const Fraction f : set) {
    out.emplace_back(f.numerator, f.denominator);
    out.back().canonicalize();
  }
  return out;
}

template <typename Int>
std::vector<boost::rational<Int>> boostSet(const Fractions& set) {
  std::vector<boost::rational<Int>> out;
  for (const Fraction f : set) out.emplace_back(f.numerator, f.denominator);
  return out;
}

// The contenders, as "operation/inputs/contender" names.
void registerAll() {
  static const Fractions kRandom = random31();
  static const Fractions kSmall = small();
  static const Fractions kMixed = mixed();
  static const Fractions kWorst(kSetSize, Fraction(0x7FFF'FFFF, 0x7FFF'FFFE));

  const auto add = [](const std::string& name, auto body) {
    return benchmark::RegisterBenchmark(name.c_str(), body);
  };

  const std::pair<const char*, const Fractions*> positiveSets[] = {
      {"random31", &kRandom}, {"small", &kSmall}};
  for (const auto& [label, set] : positiveSets) {
    const std::string at = std::string("/") + label + "/";
    add("simplify" + at + "std::gcd", [set = set](benchmark::State& s) {
      overSet(s, *set, [](Fraction f, Fraction) {
        const std::int32_t g = std::gcd(f.numerator, f.denominator);
        return f.numerator / g + f.denominator / g;
      });
    });
    add("simplify" + at + "Boost.Rational", [set = set](benchmark::State& s) {
      overSet(s, *set, [](Fraction f, Fraction) {
        const boost::rational<std::int32_t> r(f.numerator, f.denominator);
        return r.numerator() + r.denominator();
      });
    });
    add("simplify" + at + "GMP mpq", [set = set](benchmark::State& s) {
      mpq_class q;
      overSet(s, *set, [&q](Fraction f, Fraction) {
        mpq_set_si(q.get_mpq_t(), f.numerator,
                   static_cast<unsigned long>(f.denominator));
        mpq_canonicalize(q.get_mpq_t());
        return mpz_get_si(q.get_num_mpz_t()) + mpz_get_si(q.get_den_mpz_t());
      });
    });

    add("compare" + at + "float",
        [set = set](benchmark::State& s) { overSet(s, *set, kFloatCompare); });
    add("compare" + at + "Boost.Rational", [set = set](benchmark::State& s) {
      using Rational = boost::rational<std::int32_t>;
      overSet(
          s, boostSet<std::int32_t>(*set),
          [](const Rational& a, const Rational& b) { return a < b ? 1 : 0; });
    });
    add("compare" + at + "GMP mpq", [set = set](benchmark::State& s) {
      overSet(s, gmpSet(*set), [](const mpq_class& a, const mpq_class& b) {
        return mpq_cmp(a.get_mpq_t(), b.get_mpq_t());
      });
    });

    add("add" + at + "std::gcd", [set = set](benchmark::State& s) {
      overSet(s, *set, [](Fraction a, Fraction b) {
        // Positive 31-bit parts: the exact sum fits in 64 bits.
        const std::int64_t n = std::int64_t{a.numerator} * b.denominator +
                               std::int64_t{b.numerator} * a.denominator;
        const std::int64_t d = std::int64_t{a.denominator} * b.denominator;
        const std::int64_t g = std::gcd(n, d);
        return n / g + d / g;
      });
    });
    add("add" + at + "Boost.Rational", [set = set](benchmark::State& s) {
      overSet(s, *set, [](Fraction a, Fraction b) {
        const boost::rational<std::int64_t> sum =
            boost::rational<std::int64_t>(a.numerator, a.denominator) +
            boost::rational<std::int64_t>(b.numerator, b.denominator);
        return sum.numerator() + sum.denominator();
      });
    });
    add("add" + at + "GMP mpq", [set = set](benchmark::State& s) {
      mpq_class sum;
      overSet(s, gmpSet(*set), [&sum](const mpq_class& a, const mpq_class& b) {
        mpq_add(sum.get_mpq_t(), a.get_mpq_t(), b.get_mpq_t());
        return mpz_get_si(mpq_denref(sum.get_mpq_t()));
      });
    });

    add("isWhole" + at + "Boost.Rational", [set = set](benchmark::State& s) {
      overSet(s, *set, [](Fraction f, Fraction) {
        const boost::rational<std::int32_t> r(f.numerator, f.denominator);
        return r.denominator() == 1 ? 1 : 0;
      });
    });
  }

  // Trial division on small values only: on 31-bit pairs it takes up to 2^31
  // passes for one fraction.
  add("simplify/small/trial division", [](benchmark::State& s) {
    overSet(s, kSmall, [](Fraction f, Fraction /*unused*/) {
      trialDivisionSimplify(f.numerator, f.denominator);
      return f.numerator + f.denominator;
    });
  });
  // The whole-number test of the simple way: a reduced copy, denominator 1.
  add("isWhole/small/trial division", [](benchmark::State& s) {
    overSet(s, kSmall, [](Fraction f, Fraction /*unused*/) {
      trialDivisionSimplify(f.numerator, f.denominator);
      return f.denominator == 1 ? 1 : 0;
    });
  });

  add("simplify/worst case/Fraction",
      [](benchmark::State& s) { overSet(s, kWorst, kSimplify); });
  // About 2^31 trial divisions: run once, on one fraction.
  add("simplify/worst case/trial division", [](benchmark::State& s) {
    for (auto _ : s) {
      Fraction f = kWorst.front();
      benchmark::DoNotOptimize(f);
      trialDivisionSimplify(f.numerator, f.denominator);
      benchmark::DoNotOptimize(f);
    }
    s.SetItemsProcessed(s.iterations());
  })->Iterations(1);

  // This project's operations on every set; the mixed set, with signs and
  // zero denominators, is for them alone.
  const std::pair<const char*, const Fractions*> allSets[] = {
      {"random31", &kRandom}, {"small", &kSmall}, {"mixed", &kMixed}};
  for (const auto& [label, set] : allSets) {
    const std::string at = std::string("/") + label + "/Fraction";
    add("simplify" + at,
        [set = set](benchmark::State& s) { overSet(s, *set, kSimplify); });
    add("compare" + at,
        [set = set](benchmark::State& s) { overSet(s, *set, kCompare); });
    add("add" + at,
        [set = set](benchmark::State& s) { overSet(s, *set, kAdd); });
    add("isWhole" + at,
        [set = set](benchmark::State& s) { overSet(s, *set, kIsWhole); });
  }
}

// Keeps the console output and records nanoseconds per operation by name.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const auto rate = run.counters.find("items_per_second");
      if (run.error_occurred || rate == run.counters.end()) continue;
      nanoseconds[run.run_name.function_name] = 1e9 / rate->second.value;
    }
  }
  std::map<std::string, double> nanoseconds;
};

struct Target {
  const char* operation;
  const char* inputs;
  const char* peer;
  double ratio;  // this project's time over the peer's, at most
};

constexpr Target kTargets[] = {
    {"simplify", "random31", "std::gcd", 0.60},
    {"simplify", "random31", "Boost.Rational", 0.70},
    {"simplify", "small", "std::gcd", 1.10},
    {"simplify", "small", "Boost.Rational", 1.10},
    {"compare", "random31", "float", 1.30},
    {"compare", "random31", "Boost.Rational", 0.10},
    {"add", "random31", "Boost.Rational", 0.45},
};

// The one target in absolute time: the worst case of trial division, done by
// Fraction in under a microsecond.
constexpr const char* kWorstCase = "simplify/worst case/Fraction";
constexpr double kWorstCaseNanoseconds = 1000;

const Target* targetFor(const std::string& operation, const std::string& inputs,
                        const std::string& peer) {
  for (const Target& t : kTargets) {
    if (operation == t.operation && inputs == t.inputs && peer == t.peer)
      return &t;
  }
  return nullptr;
}

void printTable(const std::map<std::string, double>& ns) {
  std::printf("\n%-9s %-11s %-16s %14s %10s %8s\n", "operation", "inputs",
              "contender", "ns/op", "Fraction/x", "target");
  for (const auto& [name, time] : ns) {
    const std::size_t first = name.find('/');
    const std::size_t second = name.find('/', first + 1);
    const std::string operation = name.substr(0, first);
    const std::string inputs = name.substr(first + 1, second - first - 1);
    const std::string contender = name.substr(second + 1);
    const auto own = ns.find(name.substr(0, second + 1) + "Fraction");
    std::printf("%-9s %-11s %-16s %14.2f", operation.c_str(), inputs.c_str(),
                contender.c_str(), time);
    if (name == kWorstCase) {
      std::printf(" %10s <%.0fns %s", "", kWorstCaseNanoseconds,
                  time < kWorstCaseNanoseconds ? "met" : "MISSED");
    }
    if (contender != "Fraction" && own != ns.end()) {
      const double ratio = own->second / time;
      std::printf(" %9.3gx", ratio);
      if (const Target* t = targetFor(operation, inputs, contender)) {
        std::printf(" <=%.2fx %s", t->ratio,
                    ratio <= t->ratio ? "met" : "MISSED");
      }
    }
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  registerAll();
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printTable(reporter.nanoseconds);
  benchmark::Shutdown();
  return 0;
}
