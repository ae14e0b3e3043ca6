#!/usr/bin/env bash
# Draws bench/big-sweep.svg: the time of one add and of one multiply against
# the size of the parts, 1 to 100000 bits, log-log, for BigFraction, GMP's
# mpq_t and FLINT's fmpq (when the build found FLINT). It builds the GCC -O2
# benchmark, runs only its sweep (fraction_bench --sweep), and hands the
# medians to gnuplot (Debian: gnuplot-nox).
#
#   bench/plot.sh            build, run (about a minute) and draw
set -euo pipefail
cd "$(dirname "$0")/.."

dir=build/bench-plot
cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=g++ \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DFRACTION_BUILD_BENCH=ON -DBUILD_TESTING=OFF >/dev/null </dev/null
cmake --build "$dir" --target fraction_bench </dev/null >/dev/null
"$dir/bench/fraction_bench" --sweep --benchmark_repetitions=5 \
  --benchmark_min_time=0.02 '--benchmark_filter=/throughput' \
  --benchmark_out="$dir/sweep.json" --benchmark_out_format=json \
  </dev/null >/dev/null

# One line per median: operation, contender, bits, nanoseconds per operation.
data=$dir/sweep.tsv
jq -r '.benchmarks[] | select(.aggregate_name == "median")
  | (.run_name | split("/")) as $p
  | [$p[0], $p[2], ($p[1] | capture("(?<b>[0-9]+) bits").b),
     1e9 / .items_per_second] | @tsv' "$dir/sweep.json" >"$data"

columns() { awk -F'\t' -v op="$1" -v who="$2" '$1 == op && $2 == who {print $3, $4}' "$data" | sort -n; }
for op in add multiply; do
  for who in "Fraction" "GMP mpq" "FLINT fmpq"; do
    columns "$op" "$who" >"$dir/sweep-$op-${who// /_}.dat"
  done
done

gnuplot <<GNUPLOT
set terminal svg enhanced size 900,420 font "sans,12" background "white"
set output "bench/big-sweep.svg"
set multiplot layout 1,2
set logscale xy
set format x "10^{%T}"
set format y "10^{%T}"
set xlabel "bits in each part"
set ylabel "ns per operation (median, throughput)"
set key top left
set grid
do for [op in "add multiply"] {
  set title op
  plot "$dir/sweep-".op."-Fraction.dat" with linespoints pointtype 7 pointsize 0.5 title "BigFraction", \
       "$dir/sweep-".op."-GMP_mpq.dat" with linespoints pointtype 7 pointsize 0.5 title "GMP mpq", \
       "$dir/sweep-".op."-FLINT_fmpq.dat" with linespoints pointtype 7 pointsize 0.5 title "FLINT fmpq"
}
unset multiplot
GNUPLOT
echo "bench/big-sweep.svg" >&2
