// What one build of the benchmarks measured, read from the JSON that Google
// Benchmark writes with --benchmark_out.

#ifndef FRACTION_BENCH_RESULTS_HPP
#define FRACTION_BENCH_RESULTS_HPP

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// One benchmark's result.
struct Measured {
  double nanoseconds = 0;  // per operation, the median of the repetitions
  int order = 0;           // the benchmark's place in the registration
  std::string label;
  std::optional<double> noValuePercent;
};

// What one run of the benchmarks wrote: the median of each benchmark's
// repetitions, which Google Benchmark aggregates, or its one run where it ran
// once, by benchmark name ("compare/mix/Fraction/latency"), and when it ran.
struct Results {
  std::map<std::string, Measured> measured;
  std::string date;  // "2026-12-24 14:50 UTC", or empty if not given
};

// The results in Google Benchmark's JSON file at `path`, or nothing if it
// cannot be read.
std::optional<Results> readResults(const std::string& path);

// Splits `text` at every `separator`.
std::vector<std::string> split(std::string_view text, char separator);

}  // namespace bench

#endif  // FRACTION_BENCH_RESULTS_HPP
