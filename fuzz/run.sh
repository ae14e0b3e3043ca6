#!/usr/bin/env bash
# Builds the fuzz preset, writes the seed corpus and fuzzes for the given
# number of seconds (60 by default). Inputs that add coverage collect in
# build/fuzz/corpus; a failing input is saved in build/fuzz/findings and makes
# the script fail.
#
#   fuzz/run.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
cmake --preset fuzz
cmake --build --preset fuzz

out=build/fuzz
rm -rf "$out/seeds"
mkdir -p "$out/seeds" "$out/corpus" "$out/findings"
"$out/fuzz/fraction_fuzz_seeds" "$out/seeds"
"$out/fuzz/fraction_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$out/findings/" "$out/corpus" "$out/seeds"
