#!/usr/bin/env bash
# Start-up time and peak memory of fraction-demo beside an empty program that
# uses <iostream>, both from the bench build, with standard input at its end
# so that the demonstration does not wait. Prints both and their ratios.
#
#   cmake --preset bench && cmake --build --preset bench && bench/startup.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-300}
demo=build/bench/demo/fraction-demo
empty=build/bench/bench/empty_iostream
for program in "$demo" "$empty"; do
  [[ -x $program ]] || { echo "missing $program: build the bench preset first" >&2; exit 1; }
done

csv=$(mktemp)
log=$(mktemp)
trap 'rm -f "$csv" "$log"' EXIT
# hyperfine runs each command with standard input from /dev/null. Its notes on
# outliers are shown only if it fails.
hyperfine --shell=none --warmup 20 --runs "$runs" --export-csv "$csv" \
  --style none "$demo" "$empty" >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
# Columns: command,mean,stddev,median,user,system,min,max (seconds).
read -r demoTime emptyTime < <(awk -F, 'NR > 1 { printf "%s ", $4 } END { print "" }' "$csv")

# The median over several runs of the peak resident set size, in KiB.
peakKiB() {
  for _ in $(seq 15); do
    /usr/bin/time -f '%M' "$1" </dev/null 2>&1 >/dev/null | tail -n 1
  done | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
demoPeak=$(peakKiB "$demo")
emptyPeak=$(peakKiB "$empty")

awk -v dt="$demoTime" -v et="$emptyTime" -v dp="$demoPeak" -v ep="$emptyPeak" -v runs="$runs" 'BEGIN {
  printf "%-26s %14s %16s %7s\n", "", "fraction-demo", "empty_iostream", "ratio"
  printf "%-26s %11.3f ms %13.3f ms %7.3f\n", "start-up, median of " runs, dt * 1000, et * 1000, dt / et
  printf "%-26s %10d KiB %12d KiB %7.3f\n", "peak memory (max RSS)", dp, ep, dp / ep
}'
