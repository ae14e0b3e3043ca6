// Benchmarks of each Fraction operation beside the ways a user might otherwise
// do the same work: std::gcd, Boost.Rational, GMP, the standard library's
// number parsing and the naive algorithms. Every contender runs over the same
// seeded inputs in the same process, in two modes: throughput (independent
// operations over a set) and latency (each operation waits for the result of
// the one before). The run ends with a table of this project's time as a
// ratio of each peer's, checked against the targets below.
//
// By default each benchmark runs for at least 0.05 s, 9 times, with the
// repetitions of all benchmarks shuffled together, and every time is the
// median of its repetitions; the usual Google Benchmark flags override that.
// --ratios=FILE also writes the ratios as tab-separated lines, for
// bench/matrix.sh.

#include <benchmark/benchmark.h>
#include <gmpxx.h>

#include <algorithm>
#include <boost/rational.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <istream>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "fraction/fraction.hpp"

namespace {

using fraction::Fraction;

// The number of distinct inputs in every set, a power of two so that the
// neighbour of the last input wraps with a mask. Far more than the branch
// predictor can remember: replayed over a set of about a thousand pairs, the
// branchy peers (the swap in std::gcd's loop, Boost's loop, the float compare)
// have their branch outcomes learnt and look up to 3.5 times faster than they
// are on data they have not seen.
constexpr std::size_t kSetSize = 16384;

// ---------------------------------------------------------------------------
// Inputs, all made once before any timing starts
// ---------------------------------------------------------------------------

using Fractions = std::vector<Fraction>;

// Draws pairs from `draw` until the set holds kSetSize distinct ones.
template <typename Draw>
Fractions distinctPairs(Draw draw) {
  std::set<std::pair<std::int32_t, std::int32_t>> seen;
  Fractions set;
  set.reserve(kSetSize);
  while (set.size() < kSetSize) {
    const Fraction f = draw(set.size());
    if (seen.emplace(f.numerator, f.denominator).second) set.push_back(f);
  }
  return set;
}

// Uniform positive 31-bit pairs; every other one shares a random common
// factor, so that reduction has work to do.
Fractions uniform31() {
  std::mt19937_64 engine(31);
  std::uniform_int_distribution<std::int32_t> any(1, 0x7FFF'FFFF);
  std::uniform_int_distribution<std::int32_t> factor(2, 1 << 15);
  return distinctPairs([&](std::size_t index) {
    if (index % 2 == 0) return Fraction(any(engine), any(engine));
    const std::int32_t k = factor(engine);
    std::uniform_int_distribution<std::int32_t> part(1, 0x7FFF'FFFF / k);
    return Fraction(k * part(engine), k * part(engine));
  });
}

// Positive parts up to 1000.
Fractions small() {
  std::mt19937_64 engine(1000);
  std::uniform_int_distribution<std::int32_t> any(1, 1000);
  return distinctPairs([&](std::size_t /*index*/) {
    return Fraction(any(engine), any(engine));
  });
}

// Parts of every size from 1 to 31 bits alike (log-uniform) and of either
// sign. Never zero, so that every peer can divide by any input, and never
// -2147483648, which std::gcd and Boost cannot take.
Fractions mix() {
  std::mt19937_64 engine(7);
  std::uniform_int_distribution<int> bits(1, 31);
  std::bernoulli_distribution negative(0.5);
  const auto part = [&] {
    const int width = bits(engine);
    std::uniform_int_distribution<std::int32_t> within(
        std::int32_t{1} << (width - 1),
        static_cast<std::int32_t>((std::int64_t{1} << width) - 1));
    const std::int32_t m = within(engine);
    return negative(engine) ? -m : m;
  };
  return distinctPairs([&](std::size_t /*index*/) {
    const std::int32_t n = part();
    return Fraction(n, part());
  });
}

// Uniform doubles in (-1, 1), where every best approximation with a 32-bit
// denominator has a 32-bit numerator too.
std::vector<double> doubles() {
  std::mt19937_64 engine(53);
  std::uniform_real_distribution<double> any(-1.0, 1.0);
  std::vector<double> set(kSetSize);
  for (double& x : set) x = any(engine);
  return set;
}

template <typename Value>
using Shared = std::shared_ptr<const std::vector<Value>>;

template <typename Value>
Shared<Value> share(std::vector<Value> values) {
  return std::make_shared<const std::vector<Value>>(std::move(values));
}

// The inputs as canonical GMP rationals.
Shared<mpq_class> gmpSet(const Fractions& set) {
  std::vector<mpq_class> out;
  out.reserve(set.size());
  for (const Fraction f : set) {
    out.emplace_back(f.numerator, f.denominator);
    out.back().canonicalize();
  }
  return share(std::move(out));
}

// The inputs as normalized Boost rationals.
template <typename Int>
Shared<boost::rational<Int>> boostSet(const Fractions& set) {
  std::vector<boost::rational<Int>> out;
  out.reserve(set.size());
  for (const Fraction f : set) out.emplace_back(f.numerator, f.denominator);
  return share(std::move(out));
}

// Every input's text, one after the other in `characters`, as "n / d" (the
// form << writes) in `spaced` and as "n/d" (the form Boost reads) in `tight`.
struct Texts {
  std::string characters;
  std::vector<std::string_view> spaced;
  std::vector<std::pair<char*, char*>> tight;
};

std::shared_ptr<Texts> textsOf(const Fractions& set) {
  auto texts = std::make_shared<Texts>();
  std::vector<std::pair<std::size_t, std::size_t>> spaced;
  std::vector<std::pair<std::size_t, std::size_t>> tight;
  for (const Fraction f : set) {
    std::ostringstream out;
    out << f;
    const std::size_t start = texts->characters.size();
    texts->characters += out.str();
    spaced.emplace_back(start, texts->characters.size());
    const std::size_t middle = texts->characters.size();
    texts->characters +=
        std::to_string(f.numerator) + "/" + std::to_string(f.denominator);
    tight.emplace_back(middle, texts->characters.size());
  }
  // Pointers are taken once the text no longer grows.
  char* const base = texts->characters.data();
  for (const auto& [first, last] : spaced)
    texts->spaced.emplace_back(base + first, last - first);
  for (const auto& [first, last] : tight)
    texts->tight.emplace_back(base + first, base + last);
  return texts;
}

// ---------------------------------------------------------------------------
// The loop every contender runs in
// ---------------------------------------------------------------------------

enum class Mode { kThroughput, kLatency };

// Runs `op` on every input of `set` and its neighbour once per benchmark
// iteration and counts each input as one operation. Never inlined, so that
// every contender's loop is compiled in the same setting rather than in
// whatever its caller happens to be.
//
// Throughput mode adds up independent results. Latency mode makes each input's
// index depend on the previous result, through a mask that is zero but that
// the compiler cannot see is zero: the operations run one after another, on
// the same distinct inputs in the same order.
template <Mode mode, typename Value, typename Op>
[[gnu::noinline]] void overSet(benchmark::State& state,
                               const std::vector<Value>& set, Op op) {
  const std::size_t last = set.size() - 1;
  std::size_t zero = 0;
  benchmark::DoNotOptimize(zero);
  std::int64_t result = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i <= last; ++i) {
      if constexpr (mode == Mode::kThroughput) {
        result += op(set[i], set[(i + 1) & last]);
      } else {
        const std::size_t k = i + (static_cast<std::size_t>(result) & zero);
        result = op(set[k], set[(k + 1) & last]);
      }
    }
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(set.size()));
}

// The names "operation/inputs/contender" in the order they were registered.
std::vector<std::string>& contenders() {
  static std::vector<std::string> names;
  return names;
}

// Registers "operation/inputs/contender/mode" for both modes.
template <typename Value, typename Op>
void contend(const std::string& name, Shared<Value> set, Op op) {
  contenders().push_back(name);
  benchmark::RegisterBenchmark((name + "/throughput").c_str(),
                               [set, op](benchmark::State& s) {
                                 overSet<Mode::kThroughput>(s, *set, op);
                               });
  benchmark::RegisterBenchmark(
      (name + "/latency").c_str(),
      [set, op](benchmark::State& s) { overSet<Mode::kLatency>(s, *set, op); });
}

// ---------------------------------------------------------------------------
// The peers' ways, written the simple way
// ---------------------------------------------------------------------------

// Trial division: divides out 2, 3, 4, ... while the divisor goes into both
// positive parts.
void trialDivisionSimplify(std::int32_t& n, std::int32_t& d) {
  for (std::int64_t divisor = 2; divisor <= std::min(n, d); ++divisor) {
    const auto k = static_cast<std::int32_t>(divisor);
    while (n % k == 0 && d % k == 0) {
      n /= k;
      d /= k;
    }
  }
}

// The textbook continued-fraction loop in double: the convergents h/k of x,
// until the next denominator would pass the bound; no semiconvergents.
std::int64_t continuedFraction(double x, double bound) {
  double hBefore = 1;
  double h = std::floor(x);
  double kBefore = 0;
  double k = 1;
  double rest = x - h;
  while (rest != 0) {
    const double inverse = 1 / rest;
    const double term = std::floor(inverse);
    const double kNext = term * k + kBefore;
    if (kNext > bound) break;
    const double hNext = term * h + hBefore;
    hBefore = std::exchange(h, hNext);
    kBefore = std::exchange(k, kNext);
    rest = inverse - term;
  }
  return static_cast<std::int64_t>(h) ^ static_cast<std::int64_t>(k);
}

// A stream buffer over characters that are already in memory, so that a
// stream can be pointed at the next text without copying it.
class TextBuffer : public std::streambuf {
 public:
  void point(char* first, char* last) { setg(first, first, last); }
};

// One std::istream over a TextBuffer, reused for every text.
struct TextStream {
  TextBuffer buffer;
  std::istream in{&buffer};
};

// The parts of a fraction, folded into one value that depends on both.
std::int64_t fold(std::int64_t n, std::int64_t d) { return n ^ d; }
std::int64_t fold(Fraction f) { return fold(f.numerator, f.denominator); }
std::int64_t fold(const mpq_class& q) {
  return fold(mpz_get_si(q.get_num_mpz_t()), mpz_get_si(q.get_den_mpz_t()));
}
template <typename Int>
std::int64_t fold(const boost::rational<Int>& r) {
  return fold(r.numerator(), r.denominator());
}

// ---------------------------------------------------------------------------
// The contenders
// ---------------------------------------------------------------------------

using Boost32 = boost::rational<std::int32_t>;
using Boost64 = boost::rational<std::int64_t>;

// Per arithmetic operation and set, the percentage of this project's results
// that are 0/0 because no 32-bit pair holds them: those rows time that path
// rather than a full reduction.
std::map<std::string, int>& noValueShares() {
  static std::map<std::string, int> shares;
  return shares;
}

// Registers one arithmetic operation, `op` for Fraction and Boost and `gmp`
// for GMP, on one set.
template <typename Op>
void registerArithmetic(const std::string& operation, const std::string& label,
                        const Shared<Fraction>& set,
                        const Shared<mpq_class>& canonical, Op op,
                        void (*gmp)(mpq_ptr, mpq_srcptr, mpq_srcptr)) {
  const std::string at = operation + "/" + label + "/";
  contend(at + "Fraction", set,
          [op](Fraction a, Fraction b) { return fold(op(a, b)); });
  contend(at + "Boost.Rational<int64>", set, [op](Fraction a, Fraction b) {
    return fold(op(Boost64(a.numerator, a.denominator),
                   Boost64(b.numerator, b.denominator)));
  });
  contend(at + "GMP mpq", canonical,
          [gmp, result = mpq_class()](const mpq_class& a,
                                      const mpq_class& b) mutable {
            gmp(result.get_mpq_t(), a.get_mpq_t(), b.get_mpq_t());
            return fold(result);
          });

  std::size_t none = 0;
  for (std::size_t i = 0; i < set->size(); ++i) {
    const Fraction r = op((*set)[i], (*set)[(i + 1) % set->size()]);
    none += r.numerator == 0 && r.denominator == 0 ? 1 : 0;
  }
  noValueShares()[at] =
      static_cast<int>((100 * none + set->size() / 2) / set->size());
}

void registerSet(const std::string& label, const Fractions& fractions) {
  const Shared<Fraction> set = share(fractions);
  const Shared<mpq_class> gmp = gmpSet(fractions);
  const std::string simplify = "simplify/" + label + "/";

  contend(simplify + "Fraction", set, [](Fraction f, Fraction /*unused*/) {
    f.simplify();
    return fold(f);
  });
  contend(simplify + "std::gcd", set, [](Fraction f, Fraction /*unused*/) {
    const std::int32_t g = std::gcd(f.numerator, f.denominator);
    return fold(f.numerator / g, f.denominator / g);
  });
  contend(
      simplify + "Boost.Rational<int32>", set,
      [](Fraction f, Fraction /*unused*/) {
        return fold(boost::rational<std::int32_t>(f.numerator, f.denominator));
      });
  contend(simplify + "GMP mpq_canonicalize", set,
          [q = mpq_class()](Fraction f, Fraction /*unused*/) mutable {
            mpz_set_si(q.get_num_mpz_t(), f.numerator);
            mpz_set_si(q.get_den_mpz_t(), f.denominator);
            mpq_canonicalize(q.get_mpq_t());
            return fold(q);
          });
  // On 31-bit parts trial division takes up to 2^31 passes for one fraction.
  if (label == "small") {
    contend(simplify + "trial division", set,
            [](Fraction f, Fraction /*unused*/) {
              trialDivisionSimplify(f.numerator, f.denominator);
              return fold(f);
            });
  }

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
          [](const Boost32& a, const Boost32& b) { return a < b ? 1 : 0; });
  contend(compare + "float quotients", set, [](Fraction a, Fraction b) {
    const float x =
        static_cast<float>(a.numerator) / static_cast<float>(a.denominator);
    const float y =
        static_cast<float>(b.numerator) / static_cast<float>(b.denominator);
    return x == y ? 0 : (x > y ? 1 : -1);
  });
  contend(compare + "GMP mpq", gmp, [](const mpq_class& a, const mpq_class& b) {
    return mpq_cmp(a.get_mpq_t(), b.get_mpq_t());
  });

  const std::string isWhole = "isWhole/" + label + "/";
  contend(isWhole + "Fraction", set,
          [](Fraction f, Fraction /*unused*/) { return f.isWhole() ? 1 : 0; });
  contend(isWhole + "Boost.Rational<int32>", set,
          [](Fraction f, Fraction /*unused*/) {
            const Boost32 r(f.numerator, f.denominator);
            return r.denominator() == 1 ? 1 : 0;
          });

  // Every text is written before timing. Fraction::parse times
  // the parse of "n / d" alone; std::from_chars times two calls and the
  // check of the separator between them; Boost times pointing a stream at
  // "n/d", clearing its state, and operator>>: the stream's sentry, two
  // locale-aware integer reads, the slash and the normalization.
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
  contend(parse + "std::from_chars twice", spaced,
          [](std::string_view text, std::string_view /*unused*/) {
            const char* const end = text.data() + text.size();
            std::int32_t n = 0;
            std::int32_t d = 0;
            const auto [slash, error] = std::from_chars(text.data(), end, n);
            if (error != std::errc() || end - slash < 3 || slash[1] != '/')
              return std::int64_t{0};
            std::from_chars(slash + 3, end, d);
            return fold(n, d);
          });
  contend(
      parse + "Boost operator>>", tight,
      [stream = std::make_shared<TextStream>()](
          std::pair<char*, char*> text, std::pair<char*, char*> /*unused*/) {
        stream->buffer.point(text.first, text.second);
        stream->in.clear();
        Boost32 r;
        stream->in >> r;
        return fold(r);
      });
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

// The worst case of trial division: parts so large and coprime that it tries
// every divisor up to 2147483646 and none goes into both.
constexpr Fraction kWorst(0x7FFF'FFFF, 0x7FFF'FFFE);

void registerAll() {
  registerSet("uniform31", uniform31());
  registerSet("small", small());
  registerSet("mix", mix());
  registerApproximate("max 1000", 1000);
  registerApproximate("max 2147483647", 0x7FFF'FFFF);

  const Shared<Fraction> worst = share(Fractions(kSetSize, kWorst));
  contend("simplify/worst case/Fraction", worst,
          [](Fraction f, Fraction /*unused*/) {
            f.simplify();
            return fold(f);
          });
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
                               })
      ->Iterations(1)
      ->Repetitions(1);
}

// ---------------------------------------------------------------------------
// Targets and the table
// ---------------------------------------------------------------------------

// The gcd loop that Clang makes of std::gcd leaves less room to gain.
#ifdef __clang__
constexpr double kGcdTarget = 0.70;
#else
constexpr double kGcdTarget = 0.60;
#endif

struct Target {
  const char* operation;  // "+-" for add and subtract, "*/" for the others
  const char* inputs;     // "" for every set
  const char* peer;
  double throughput;  // this project's time over the peer's, at most
  double latency;
};

constexpr Target kTargets[] = {
    {"simplify", "uniform31", "std::gcd", kGcdTarget, kGcdTarget},
    {"simplify", "mix", "std::gcd", kGcdTarget, kGcdTarget},
    {"simplify", "small", "std::gcd", 0.65, 0.65},
    {"simplify", "uniform31", "Boost.Rational<int32>", 0.60, 0.60},
    {"simplify", "mix", "Boost.Rational<int32>", 0.75, 0.75},
    {"+-", "", "Boost.Rational<int64>", 0.40, 0.40},
    {"+-", "", "GMP mpq", 0.60, 0.60},
    {"*/", "", "Boost.Rational<int64>", 0.35, 0.35},
    {"*/", "", "GMP mpq", 0.40, 0.40},
    {"compare", "", "Boost.Rational<int32>", 0.35, 0.60},
    {"compare", "", "float quotients", 1.40, 1.40},
};

// The one target in absolute time: the worst case of trial division, done by
// Fraction in under a microsecond.
constexpr double kWorstCaseNanoseconds = 1000;

bool sameOperation(std::string_view pattern, const std::string& operation) {
  if (pattern == "+-") return operation == "add" || operation == "subtract";
  if (pattern == "*/") return operation == "multiply" || operation == "divide";
  return pattern == operation;
}

// The target for a row and mode, or 0 for none.
double targetFor(const std::string& operation, const std::string& inputs,
                 const std::string& peer, Mode mode) {
  for (const Target& t : kTargets) {
    if (sameOperation(t.operation, operation) && peer == t.peer &&
        (*t.inputs == '\0' || inputs == t.inputs)) {
      return mode == Mode::kThroughput ? t.throughput : t.latency;
    }
  }
  return 0;
}

// Prints the median of each benchmark's repetitions (or its one run) and
// keeps it, in nanoseconds per operation of processor time, by name. Google
// Benchmark hands over the repetitions and their statistics in separate calls.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<double> times;
    std::vector<Run> shown;
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") shown.push_back(run);
        continue;
      }
      const auto rate = run.counters.find("items_per_second");
      if (rate != run.counters.end()) times.push_back(1e9 / rate->second);
    }
    if (times.size() == 1) shown = runs;
    if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    const std::size_t half = times.size() / 2;
    nanoseconds[runs.front().run_name.function_name] =
        times.size() % 2 == 1 ? times[half]
                              : (times[half - 1] + times[half]) / 2;
  }
  std::map<std::string, double> nanoseconds;
};

// A row of the table: one peer of one operation on one set.
struct Row {
  std::string operation;
  std::string inputs;
  std::string peer;
};

std::vector<std::string> split(const std::string& name) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t slash = 0;
       (slash = name.find('/', start)) != std::string::npos;
       start = slash + 1) {
    parts.push_back(name.substr(start, slash - start));
  }
  parts.push_back(name.substr(start));
  return parts;
}

// The inputs as the table names them, with the share of 0/0 results where
// there are any.
std::string inputsLabel(const Row& row) {
  const auto share =
      noValueShares().find(row.operation + "/" + row.inputs + "/");
  if (share == noValueShares().end() || share->second == 0) return row.inputs;
  return row.inputs + " (" + std::to_string(share->second) + "% 0/0)";
}

constexpr Mode kModes[] = {Mode::kThroughput, Mode::kLatency};
constexpr const char* modeName(Mode mode) {
  return mode == Mode::kThroughput ? "throughput" : "latency";
}

// Prints each peer's time and this project's as a ratio of it, per mode, with
// the target and whether it is met, and writes the same to `ratios` (if open)
// as lines of operation, inputs, peer, mode, value, target (0 for none), the
// kind of value and target ("ratio", at most, or "ns", below) and, on the
// worst-case line, the seconds of trial division if it ran.
void printTable(const std::map<std::string, double>& ns, std::ostream* ratios) {
  // By operation, then in the order of registration: by set, then by peer.
  constexpr std::string_view kOperations[] = {
      "simplify", "add",     "subtract", "multiply",   "divide",
      "compare",  "isWhole", "parse",    "approximate"};
  std::vector<Row> rows;
  for (const std::string_view operation : kOperations) {
    for (const std::string& name : contenders()) {
      const std::vector<std::string> parts = split(name);
      if (parts.size() == 3 && parts[0] == operation && parts[2] != "Fraction")
        rows.push_back({parts[0], parts[1], parts[2]});
    }
  }
  std::printf(
      "\nTimes in ns per operation, median of the repetitions; ratio is "
      "Fraction's time over the peer's.\n"
      "'n%% 0/0': the share of Fraction's results that no 32-bit pair holds.\n"
      "%-9s %-21s %-30s %-10s %10s %10s %7s %7s\n",
      "operation", "inputs", "peer", "mode", "peer ns", "ours ns", "ratio",
      "target");
  for (const Row& row : rows) {
    const std::string prefix = row.operation + "/" + row.inputs + "/";
    for (const Mode mode : kModes) {
      const auto timeOf = [&](const std::string& contender) {
        return ns.find(prefix + contender + "/" + modeName(mode));
      };
      const auto own = timeOf("Fraction");
      const auto peer = timeOf(row.peer);
      if (own == ns.end() || peer == ns.end()) continue;
      const double ratio = own->second / peer->second;
      const double target =
          targetFor(row.operation, row.inputs, row.peer, mode);
      std::printf("%-9s %-21s %-30s %-10s %10.2f %10.2f %7.3f",
                  row.operation.c_str(), inputsLabel(row).c_str(),
                  row.peer.c_str(), modeName(mode), peer->second, own->second,
                  ratio);
      if (target > 0)
        std::printf(" <=%.2f %s", target, ratio <= target ? "met" : "MISSED");
      std::printf("\n");
      if (ratios != nullptr) {
        *ratios << row.operation << '\t' << inputsLabel(row) << '\t' << row.peer
                << '\t' << modeName(mode) << '\t' << ratio << '\t' << target
                << "\tratio\t\n";
      }
    }
  }

  // The worst case, in absolute time, beside one run of trial division.
  const auto trial = ns.find("simplify/worst case/trial division/once");
  if (trial != ns.end())
    std::printf("\ntrial division, one run on %d/%d: %.2f s\n",
                kWorst.numerator, kWorst.denominator, trial->second * 1e-9);
  for (const Mode mode : kModes) {
    const auto own =
        ns.find(std::string("simplify/worst case/Fraction/") + modeName(mode));
    if (own == ns.end()) continue;
    std::printf("Fraction on %d/%d, %s: %.2f ns, target <%.0f ns %s\n",
                kWorst.numerator, kWorst.denominator, modeName(mode),
                own->second, kWorstCaseNanoseconds,
                own->second < kWorstCaseNanoseconds ? "met" : "MISSED");
    if (ratios != nullptr) {
      *ratios << "simplify\t" << kWorst.numerator << '/' << kWorst.denominator
              << "\tnone (absolute time)\t" << modeName(mode) << '\t'
              << own->second << '\t' << kWorstCaseNanoseconds << "\tns\t";
      if (trial != ns.end()) *ratios << trial->second * 1e-9;
      *ratios << '\n';
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The defaults come first, so that the same flags given by the caller win.
  std::vector<char*> arguments{argv, argv + argc};
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  std::string repetitions = "--benchmark_repetitions=9";
  std::string minTime = "--benchmark_min_time=0.05";
  arguments.insert(arguments.begin() + 1,
                   {interleave.data(), repetitions.data(), minTime.data()});
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());

  std::ofstream ratios;
  const std::string_view ratiosFlag = "--ratios=";
  for (int i = 1; i < count; ++i) {
    const std::string_view argument = arguments[static_cast<std::size_t>(i)];
    if (argument.substr(0, ratiosFlag.size()) != ratiosFlag) continue;
    ratios.open(std::string(argument.substr(ratiosFlag.size())));
    if (!ratios) {
      std::fprintf(stderr, "cannot write %s\n",
                   arguments[static_cast<std::size_t>(i)]);
      return 1;
    }
    arguments.erase(arguments.begin() + i);
    --count;
    break;
  }
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;

  registerAll();
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printTable(reporter.nanoseconds, ratios.is_open() ? &ratios : nullptr);
  benchmark::Shutdown();
  return ratios.good() || !ratios.is_open() ? 0 : 1;
}
