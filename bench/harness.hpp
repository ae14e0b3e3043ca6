// The loop every contender runs in, in two modes, and the registration of a
// contender's benchmarks under the name "operation/inputs/contender/mode".

#ifndef FRACTION_BENCH_HARNESS_HPP
#define FRACTION_BENCH_HARNESS_HPP

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "inputs.hpp"

namespace bench {

enum class Mode { kThroughput, kLatency };

// Runs `op` on every input of `set` and its neighbour once per benchmark
// iteration and counts each input as one operation. Never inlined, so that
// every contender's loop is compiled in the same setting rather than in
// whatever its caller happens to be.
//
// Each pass walks the set in a new order, index i ^ m for a mask m drawn per
// pass: replayed in one order, the outcome of a contender's one branch per
// input becomes a sequence that a large branch predictor learns, and a branchy
// contender then runs ahead of its own results. XOR with a mask keeps the
// walk within the same cache lines as a walk in order.
//
// Throughput mode adds up independent results. Latency mode makes each input's
// index depend on the previous result, through a mask that is zero but that
// the compiler cannot see is zero: the operations run one after another.
// Where a contender turns its result into a branch, the processor guesses
// the result, and only a wrong guess makes it wait; the new order per pass
// keeps that guess no better than the data allows.
template <Mode mode, typename Value, typename Op>
[[gnu::noinline]] void overSet(benchmark::State& state,
                               const std::vector<Value>& set, Op op) {
  const std::size_t last = set.size() - 1;
  std::size_t zero = 0;
  benchmark::DoNotOptimize(zero);
  std::int64_t result = 0;
  // A 64-bit linear congruential generator (Knuth's MMIX constants); its high
  // bits are the ones that look random.
  std::uint64_t draw = 0;
  for (auto _ : state) {
    draw = draw * 6364136223846793005U + 1442695040888963407U;
    const std::size_t order = static_cast<std::size_t>(draw >> 32) & last;
    for (std::size_t i = 0; i <= last; ++i) {
      if constexpr (mode == Mode::kThroughput) {
        const std::size_t k = i ^ order;
        result += op(set[k], set[(k + 1) & last]);
      } else {
        const std::size_t k =
            (i ^ order) + (static_cast<std::size_t>(result) & zero);
        result = op(set[k], set[(k + 1) & last]);
      }
    }
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(set.size()));
}

// What the table shows beside a contender's times: counters that describe its
// inputs, the same in every repetition, and a label for its inputs.
struct Notes {
  std::map<std::string, double> counters;
  std::string label;
};

// Registers "name/throughput" and "name/latency", where `name` is
// "operation/inputs/contender", over a set whose size is a power of two.
template <typename Value, typename Op>
void contend(const std::string& name, Shared<Value> set, Op op,
             const Notes& notes = {}) {
  const auto run = [set, op, notes](benchmark::State& state, auto mode) {
    overSet<decltype(mode)::value>(state, *set, op);
    for (const auto& [key, value] : notes.counters) state.counters[key] = value;
    if (!notes.label.empty()) state.SetLabel(notes.label);
  };
  benchmark::RegisterBenchmark(
      (name + "/throughput").c_str(), [run](benchmark::State& state) {
        run(state, std::integral_constant<Mode, Mode::kThroughput>());
      });
  benchmark::RegisterBenchmark(
      (name + "/latency").c_str(), [run](benchmark::State& state) {
        run(state, std::integral_constant<Mode, Mode::kLatency>());
      });
}

}  // namespace bench

#endif  // FRACTION_BENCH_HARNESS_HPP
