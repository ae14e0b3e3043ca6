#!/usr/bin/env bash
# Builds the benchmark suite with GCC and Clang at -O2 and at -O3 (each with
# -DNDEBUG, for the default target), and once more per compiler with
# -march=native, each in its own build folder; runs each build in one process;
# and prints one table of this project's time over each peer's: a row per
# operation, inputs and peer, a column per compiler, level and mode, each ratio
# marked met or missed against its target, and a last line with the count of
# missed cells. The -march=native columns have no targets. The same table goes
# to build/bench-matrix.md as Markdown, with the date and the processor.
#
#   bench/matrix.sh           full run, about 12 minutes; exits 1 if a cell misses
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
    cmake --build "$dir" --target fraction_bench) </dev/null >"$dir/build.log" 2>&1 &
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
columns=()
for build in "${builds[@]}"; do
  name=${build%% *}
  dir=build/bench-$name
  echo "Running $name..." >&2
  start=$SECONDS
  if ! "$dir/bench/fraction_bench" "${run[@]}" --ratios="$dir/ratios.tsv" \
    </dev/null >"$dir/run.log" 2>&1; then
    echo "== run of $name failed:" >&2
    tail -n 40 "$dir/run.log" >&2
    exit 1
  fi
  echo "  $((SECONDS - start)) s" >&2
  columns+=("name=$name" "targeted=${build##*|}" "$dir/ratios.tsv")
done

if [[ $mode == smoke ]]; then
  markdown=build/bench-matrix-smoke.md
else
  markdown=build/bench-matrix.md
fi
cpu=$(grep -m 1 'model name' /proc/cpuinfo | cut -d : -f 2- | sed 's/^ *//')
date=$(date -u '+%Y-%m-%d %H:%M UTC')
gccVersion=$(g++ --version | head -n 1)
clangVersion=$(clang++ --version | head -n 1)

# Lines of each build's ratios file: operation, inputs, peer, mode, value,
# target (0 for none), kind ("ratio": at most the target; "ns": below it), and
# on the worst-case line the seconds of one run of trial division.
status=0
awk -v markdown="$markdown" -v mode="$mode" -v flags="${run[*]}" -v cpu="$cpu" -v date="$date" \
  -v gccVersion="$gccVersion" -v clangVersion="$clangVersion" '
BEGIN { FS = "\t" }
{
  key = $1 FS $2 FS $3
  if (!(key in seen)) { seen[key] = 1; keys[++keyCount] = key }
  column = name " " $4
  if (!(column in known)) {
    known[column] = 1
    columns[++columnCount] = column
    hasTargets[column] = targeted
  }
  value[key, column] = $5
  target[key, column] = $6
  kind[key, column] = $7
  if ($8 != "" && $4 == "throughput")
    note = note sprintf("%s%s %.1f s", note == "" ? "" : ", ", name, $8)
}
function limit(t, k) { return k == "ns" ? sprintf("<%gns", t) : sprintf("<=%.2f", t) }
# The targets of a row: one, or one per mode, or one per compiler.
function targets(key,    c, column, t, all, byMode, byCompiler, m, compiler, n, text, parts) {
  n = 0
  split("", byMode); split("", byCompiler)
  for (c = 1; c <= columnCount; ++c) {
    column = columns[c]
    if (!hasTargets[column] || target[key, column] + 0 <= 0) continue
    t = limit(target[key, column], kind[key, column])
    split(column, parts, " ")
    m = parts[2]; compiler = parts[1]; sub(/-.*/, "", compiler)
    if (n++ == 0) all = t
    else if (all != t) all = ""
    if (!(m in byMode)) byMode[m] = t
    else if (byMode[m] != t) byMode[m] = "?"
    if (!(compiler in byCompiler)) byCompiler[compiler] = t
    else if (byCompiler[compiler] != t) byCompiler[compiler] = "?"
  }
  if (n == 0) return "-"
  if (all != "") return all
  if (byMode["throughput"] != "?" && byMode["latency"] != "?")
    return byMode["throughput"] " tp, " byMode["latency"] " lat"
  if (byCompiler["gcc"] != "?" && byCompiler["clang"] != "?")
    return byCompiler["gcc"] " gcc, " byCompiler["clang"] " clang"
  return "varies"
}
function shortName(column) { sub(/ throughput$/, " tp", column); sub(/ latency$/, " lat", column); return column }
END {
  printf "%-11s %-21s %-29s %-24s", "operation", "inputs", "peer", "target"
  for (c = 1; c <= columnCount; ++c) printf " %12s", shortName(columns[c])
  printf "\n"
  printf "| operation | inputs | peer | target |" > markdown
  rule = "|---|---|---|---|"
  for (c = 1; c <= columnCount; ++c) { printf " %s |", shortName(columns[c]) > markdown; rule = rule "--:|" }
  printf "\n%s\n", rule > markdown
  cells = 0; missed = 0
  for (k = 1; k <= keyCount; ++k) {
    key = keys[k]
    split(key, label, FS)
    goal = targets(key)
    printf "%-11s %-21s %-29s %-24s", label[1], label[2], label[3], goal
    # Backquoted, so that <int32> is not taken for a tag.
    printf "| %s | %s | `%s` | %s |", label[1], label[2], label[3], goal > markdown
    for (c = 1; c <= columnCount; ++c) {
      column = columns[c]
      if (!((key, column) in value)) { printf " %12s", "-"; printf " - |" > markdown; continue }
      v = value[key, column]; t = target[key, column] + 0
      text = kind[key, column] == "ns" ? sprintf("%.0fns", v) : sprintf("%.3f", v)
      md = text
      if (mode != "smoke" && hasTargets[column] && t > 0) {
        ++cells
        met = kind[key, column] == "ns" ? v < t : v <= t
        if (met) { text = text " ok"; md = md " met" }
        else {
          ++missed
          text = text " MISS"; md = "**" md " missed**"
          misses = misses sprintf("  %s, %s, %s: %s, %s %s\n", label[1], label[2], label[3], shortName(column), sprintf(kind[key, column] == "ns" ? "%.0fns" : "%.3f", v), limit(t, kind[key, column]))
        }
      }
      printf " %12s", text
      printf " %s |", md > markdown
    }
    printf "\n"
    printf "\n" > markdown
  }
  printf "\n"
  printf "\nRatio: this project'"'"'s time over the peer'"'"'s, both the median of the repetitions, measured in one process with the contenders interleaved. tp: throughput, independent operations over the set; lat: latency, each operation waits for the previous result. Every set holds 16384 distinct pairs. \"n%% 0/0\": the share of this project'"'"'s results that no 32-bit pair holds, where its rows time the 0/0 path. `Boost.Rational<int64>` builds both operands from the raw pairs, then operates; GMP starts from canonical inputs. The float compare is inexact. parse: this project on \"n / d\", two std::from_chars calls and the separator check on the same text, and Boost pointing a stream at \"n/d\", clearing it and reading with operator>> (sentry, two locale-aware integer reads, the slash, normalization). approximate: uniform doubles in (-1, 1) against the textbook continued-fraction loop in double. The -march=native columns (-O2 -march=native) have no targets.\n" > markdown
  if (note != "") {
    printf "Trial division, one run on 2147483647/2147483646: %s.\n", note
    printf "\nTrial division, one run on 2147483647/2147483646: %s.\n", note > markdown
  }
  printf "\n%s run (%s) on %s, %s; %s; %s.\n", mode, flags, date, cpu, gccVersion, clangVersion > markdown
  printf "%s, %s, %s, %s.\n", mode " run", date, cpu, gccVersion " and " clangVersion
  if (cells > 0) {
    printf "\nMissed %d of %d cells.\n", missed, cells > markdown
    if (misses != "") printf "Missed cells:\n%s", misses
    printf "missed: %d of %d cells\n", missed, cells
  } else {
    printf "missed: not checked (%s run)\n", mode
  }
  exit (missed > 0 ? 1 : 0)
}' "${columns[@]}" || status=$?

echo "Markdown table: $markdown" >&2
[[ $mode == smoke ]] && exit 0
exit "$status"
