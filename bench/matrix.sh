#!/usr/bin/env bash
# Builds the benchmark suite with GCC and Clang at -O2 and at -O3 (each with
# -DNDEBUG, for the default target), and once more per compiler with
# -march=native, each in its own build folder; runs each build in one process,
# which writes its results as JSON; and hands them to fraction_table, which
# prints one table of this project's time over each peer's against the targets
# in bench/targets.tsv, a column per compiler, level and mode, and writes the
# same table as Markdown to build/bench-matrix.md. The -march=native columns
# have no targets.
#
#   bench/matrix.sh           full run, about 20 minutes; exits 1 if a cell misses
#   bench/matrix.sh --quick   fewer and shorter repetitions, no trial division
#   bench/matrix.sh --smoke   -O2 builds only, one short run each, nothing
#                             checked: exits 0 unless a build or a run fails
#
# With CI=true, compiler warnings are errors. Needs no standard input.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=full
case "${1:-}" in
  "") ;;
  --quick) mode=quick ;;
  --smoke) mode=smoke ;;
  *) echo "usage: $0 [--quick | --smoke]" >&2; exit 2 ;;
esac

# Name, compiler, flags, and whether the build's cells have targets.
builds=(
  "gcc-O2 g++ -O2 -DNDEBUG|1"
  "gcc-O3 g++ -O3 -DNDEBUG|1"
  "clang-O2 clang++ -O2 -DNDEBUG|1"
  "clang-O3 clang++ -O3 -DNDEBUG|1"
  "gcc-native g++ -O2 -DNDEBUG -march=native|0"
  "clang-native clang++ -O2 -DNDEBUG -march=native|0"
)
case $mode in
  full)
    # Each benchmark runs 9 times for at least 0.05 s, interleaved with all
    # the others; the trial-division worst case runs once, for about 4 s.
    run=(--benchmark_repetitions=9 --benchmark_min_time=0.05)
    ;;
  quick)
    run=(--benchmark_repetitions=5 --benchmark_min_time=0.02
      '--benchmark_filter=-worst case/trial')
    ;;
  smoke)
    builds=("${builds[0]}" "${builds[2]}")
    run=(--benchmark_repetitions=1 --benchmark_min_time=0.001
      '--benchmark_filter=-worst case/trial')
    ;;
esac
werror=()
[[ ${CI:-} == true ]] && werror=(-DCMAKE_COMPILE_WARNING_AS_ERROR=ON)

# All builds at once: each is one source file and the library.
echo "Building ${#builds[@]} configurations..." >&2
pids=()
for build in "${builds[@]}"; do
  read -r name compiler flags <<<"${build%|*}"
  dir=build/bench-$name
  mkdir -p "$dir"
  (cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="$flags" \
    -DFRACTION_BUILD_BENCH=ON -DBUILD_TESTING=OFF "${werror[@]}" &&
    cmake --build "$dir" --target fraction_bench fraction_table) </dev/null >"$dir/build.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!builds[@]}"; do
  name=${builds[i]%% *}
  if ! wait "${pids[i]}"; then
    echo "== build $name failed:" >&2
    cat "build/bench-$name/build.log" >&2
    failed=1
  fi
done
((failed == 0)) || exit 1

# One build after another, so that they do not compete for the processor.
table=()
for build in "${builds[@]}"; do
  name=${build%% *}
  dir=build/bench-$name
  echo "Running $name..." >&2
  start=$SECONDS
  if ! "$dir/bench/fraction_bench" "${run[@]}" --benchmark_out="$dir/results.json" \
    --benchmark_out_format=json </dev/null >"$dir/run.log" 2>&1; then
    echo "== run of $name failed:" >&2
    tail -n 40 "$dir/run.log" >&2
    exit 1
  fi
  echo "  $((SECONDS - start)) s" >&2
  if [[ ${build##*|} == 1 ]]; then
    table+=("--build=$name:$dir/results.json")
  else
    table+=("--extra=$name:$dir/results.json")
  fi
done

if [[ $mode == smoke ]]; then
  markdown=build/bench-matrix-smoke.md
else
  markdown=build/bench-matrix.md
  table+=(--check)
fi
status=0
"build/bench-${builds[0]%% *}/bench/fraction_table" --targets=bench/targets.tsv \
  --markdown="$markdown" --run="$mode" --flags="${run[*]}" \
  --about="$(g++ --version | head -n 1)" --about="$(clang++ --version | head -n 1)" \
  "${table[@]}" || status=$?

echo "Markdown table: $markdown" >&2
[[ $mode == smoke ]] && exit 0
exit "$status"
