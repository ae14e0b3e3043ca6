// The table of the benchmarks: reads the JSON that fraction_bench writes with
// --benchmark_out for each build and the targets file, and prints one table
// of this project's time over each peer's, a row per operation, inputs and
// peer and a column per build and mode, each cell marked met or missed
// against its target, and below it how each contender's time on text of 10^5
// digits grows at 10^6; writes the same as Markdown.
//
//   fraction_table --targets=bench/targets.tsv --markdown=FILE
//       [--check] [--run=NAME] [--flags=TEXT] [--about=TEXT]...
//       --build=NAME:FILE... [--extra=NAME:FILE...]
//
// --build columns have targets, --extra columns (such as -march=native) do
// not. --check marks and counts the cells against their targets and exits 1
// if one is missed. --run names the run ("full", "smoke"), --flags gives the
// flags it ran with, and each --about adds a fact about it (a compiler's
// version) to the last line.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "results.hpp"

namespace {

using bench::Measured;
using bench::split;

// ---------------------------------------------------------------------------
// Targets
// ---------------------------------------------------------------------------

// A bound on a cell: a ratio at most `value`, or an own time below `value` ns.
struct Limit {
  double value = 0;
  bool absolute = false;

  [[nodiscard]] bool metBy(double measured) const {
    return absolute ? measured < value : measured <= value;
  }
  [[nodiscard]] std::string text() const {
    char out[32];
    if (absolute)
      std::snprintf(out, sizeof out, "<%gns", value);
    else
      std::snprintf(out, sizeof out, "<=%.2f", value);
    return out;
  }
  bool operator==(const Limit&) const = default;
};

// One line of the targets file; "*" in a field matches anything, and a field
// that ends in "*" matches any value that starts with the rest.
struct Target {
  std::vector<std::string> fields;  // operation, inputs, peer, compiler, mode
  Limit limit;
};

bool matches(std::string_view field, std::string_view value) {
  if (!field.empty() && field.back() == '*') {
    field.remove_suffix(1);
    return value.substr(0, field.size()) == field;
  }
  return field == value;
}

std::optional<std::vector<Target>> readTargets(const std::string& path) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  std::vector<Target> targets;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string> fields = split(line, '\t');
    if (fields.size() != 6) return std::nullopt;
    const std::string bound = fields.back();
    fields.pop_back();
    Target t{fields, {}};
    t.limit.absolute = bound.size() > 3 && bound.front() == '<' &&
                       bound.compare(bound.size() - 2, 2, "ns") == 0;
    const std::size_t number = bound.find_first_of("0123456789");
    if (number == std::string::npos) return std::nullopt;
    t.limit.value = std::stod(bound.substr(number));
    targets.push_back(std::move(t));
  }
  return targets;
}

// ---------------------------------------------------------------------------
// The table
// ---------------------------------------------------------------------------

struct Build {
  std::string name;  // "gcc-O2"
  bool targeted = false;
  std::map<std::string, Measured> measured;

  [[nodiscard]] std::string compiler() const {
    return name.substr(0, name.find('-'));
  }
};

// A row: one peer of one operation on one set, or, for an absolute target,
// this project's own time on one set.
struct Row {
  std::string operation;
  std::string inputs;
  std::string peer;
  bool absolute = false;
};

constexpr const char* kModes[] = {"throughput", "latency"};
constexpr const char* kOwn = "Fraction";

std::string shortMode(std::string_view mode) {
  return mode == "throughput" ? "tp" : "lat";
}

std::optional<Limit> limitFor(const std::vector<Target>& targets,
                              const Row& row, const Build& build,
                              std::string_view mode) {
  const std::string wanted[] = {row.operation, row.inputs, row.peer,
                                build.compiler(), std::string(mode)};
  for (const Target& t : targets) {
    if (t.limit.absolute != row.absolute) continue;
    bool all = true;
    for (std::size_t i = 0; i < std::size(wanted); ++i)
      all = all && matches(t.fields[i], wanted[i]);
    if (all) return t.limit;
  }
  return std::nullopt;
}

// The time a cell shows: the ratio of this project's time to the peer's, or
// this project's own time.
std::optional<double> cellValue(const Row& row, const Build& build,
                                std::string_view mode) {
  const std::string at = row.operation + "/" + row.inputs + "/";
  const auto own = build.measured.find(at + kOwn + "/" + std::string(mode));
  if (own == build.measured.end()) return std::nullopt;
  if (row.absolute) return own->second.nanoseconds;
  const auto peer =
      build.measured.find(at + row.peer + "/" + std::string(mode));
  if (peer == build.measured.end()) return std::nullopt;
  return own->second.nanoseconds / peer->second.nanoseconds;
}

// The row's inputs as the table names them: the benchmarks' label where they
// have one, and the share of 0/0 results where there are any.
std::string inputsLabel(const Row& row, const std::vector<Build>& builds) {
  const std::string name =
      row.operation + "/" + row.inputs + "/" + kOwn + "/" + kModes[0];
  for (const Build& build : builds) {
    const auto own = build.measured.find(name);
    if (own == build.measured.end()) continue;
    const Measured& m = own->second;
    if (!m.label.empty()) return m.label;
    if (m.noValuePercent && *m.noValuePercent > 0)
      return row.inputs + " (" +
             std::to_string(static_cast<int>(*m.noValuePercent)) + "% 0/0)";
    break;
  }
  return row.inputs;
}

// The rows in the order of the operations, then of registration (by set,
// then by peer), and last the rows with absolute targets that a build ran.
std::vector<Row> rowsOf(const std::vector<Build>& builds,
                        const std::vector<Target>& targets) {
  constexpr std::string_view kOperations[] = {
      "simplify", "add",        "c = a + b",        "subtract", "multiply",
      "divide",   "compare",    "isWhole",          "parse",    "approximate",
      "to_chars", "from_chars", "to_chars fixed 6", "floor",    "round",
      "pow",      "%",          "fromDouble",       "harmonic", "hilbert solve",
      "construct"};
  std::map<std::pair<std::size_t, int>, Row> ordered;
  std::set<std::string> seen;
  for (const Build& build : builds) {
    for (const auto& [name, m] : build.measured) {
      const std::vector<std::string> parts = split(name, '/');
      if (parts.size() != 4 || parts[2] == kOwn || parts[3] != kModes[0])
        continue;
      const auto* const operation =
          std::find(std::begin(kOperations), std::end(kOperations), parts[0]);
      if (operation == std::end(kOperations) ||
          !seen.insert(parts[0] + "/" + parts[1] + "/" + parts[2]).second)
        continue;
      ordered[{static_cast<std::size_t>(operation - std::begin(kOperations)),
               m.order}] = {parts[0], parts[1], parts[2]};
    }
  }
  std::vector<Row> rows;
  rows.reserve(ordered.size() + targets.size());
  for (auto& [key, row] : ordered) rows.push_back(std::move(row));
  for (const Target& t : targets) {
    if (!t.limit.absolute) continue;
    const Row row{t.fields[0], t.fields[1], t.fields[2], true};
    const bool ran =
        std::any_of(builds.begin(), builds.end(), [&](const Build& b) {
          return cellValue(row, b, kModes[0]).has_value();
        });
    if (ran) rows.push_back(row);
  }
  return rows;
}

struct Column {
  const Build* build;
  const char* mode;

  [[nodiscard]] std::string name() const {
    return build->name + " " + shortMode(mode);
  }
};

// The targets of a row, written once: one for all columns, or one per mode,
// or one per compiler.
std::string targetsText(const std::vector<Target>& targets, const Row& row,
                        const std::vector<Column>& columns) {
  std::optional<Limit> all;
  bool same = true;
  std::map<std::string, std::optional<Limit>> byMode;
  std::map<std::string, std::optional<Limit>> byCompiler;
  std::set<std::string> modeVaries;
  std::set<std::string> compilerVaries;
  int count = 0;
  for (const Column& c : columns) {
    if (!c.build->targeted) continue;
    const std::optional<Limit> limit = limitFor(targets, row, *c.build, c.mode);
    if (!limit) continue;
    if (count++ == 0) all = limit;
    same = same && all == limit;
    const auto keep = [&](auto& by, auto& varies, const std::string& key) {
      if (!by[key]) by[key] = limit;
      if (by[key] != limit) varies.insert(key);
    };
    keep(byMode, modeVaries, c.mode);
    keep(byCompiler, compilerVaries, c.build->compiler());
  }
  if (count == 0) return "-";
  if (same) return all->text();
  if (modeVaries.empty() && byMode["throughput"] && byMode["latency"])
    return byMode["throughput"]->text() + " tp, " + byMode["latency"]->text() +
           " lat";
  if (compilerVaries.empty() && byCompiler["gcc"] && byCompiler["clang"])
    return byCompiler["gcc"]->text() + " gcc, " + byCompiler["clang"]->text() +
           " clang";
  return "varies";
}

// The processor, from /proc/cpuinfo: its model name and family.
std::string processor() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string model;
  std::string family;
  for (std::string line; std::getline(cpuinfo, line);) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string key = line.substr(0, colon);
    key.erase(key.find_last_not_of(" \t") + 1);
    const std::size_t start = line.find_first_not_of(' ', colon + 1);
    const std::string value =
        start == std::string::npos ? "" : line.substr(start);
    if (key == "model name" && model.empty()) model = value;
    if (key == "cpu family" && family.empty()) family = value;
    if (!model.empty() && !family.empty()) break;
  }
  if (model.empty()) model = "unknown processor";
  return family.empty() ? model : model + ", cpu family " + family;
}

std::string format(const char* pattern, double value) {
  char out[32];
  std::snprintf(out, sizeof out, pattern, value);
  return out;
}

std::string padded(std::string text, std::size_t width, bool right = false) {
  if (text.size() >= width) return text;
  const std::string fill(width - text.size(), ' ');
  return right ? fill + text : text + fill;
}

struct Options {
  std::string targets;
  std::string markdown;
  std::string run = "benchmark";
  std::string flags;
  std::vector<std::string> about;
  bool check = false;
  std::vector<std::pair<Build, std::string>> builds;  // and their files
};

std::optional<Options> parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const auto value =
        [&](std::string_view flag) -> std::optional<std::string> {
      if (argument.substr(0, flag.size()) != flag) return std::nullopt;
      return std::string(argument.substr(flag.size()));
    };
    if (auto v = value("--targets=")) {
      options.targets = *v;
    } else if (auto m = value("--markdown=")) {
      options.markdown = *m;
    } else if (auto r = value("--run=")) {
      options.run = *r;
    } else if (auto f = value("--flags=")) {
      options.flags = *f;
    } else if (auto a = value("--about=")) {
      options.about.push_back(*a);
    } else if (argument == "--check") {
      options.check = true;
    } else if (auto b = value("--build="), e = value("--extra="); b || e) {
      const std::string given = b ? *b : *e;
      const std::size_t colon = given.find(':');
      if (colon == std::string::npos) return std::nullopt;
      Build build;
      build.name = given.substr(0, colon);
      build.targeted = b.has_value();
      options.builds.emplace_back(std::move(build), given.substr(colon + 1));
    } else {
      return std::nullopt;
    }
  }
  if (options.targets.empty() || options.markdown.empty() ||
      options.builds.empty())
    return std::nullopt;
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<Options> options = parse(argc, argv);
  if (!options) {
    std::cerr << "usage: fraction_table --targets=FILE --markdown=FILE "
                 "[--check] [--run=NAME] [--flags=TEXT] [--about=TEXT]... "
                 "--build=NAME:FILE... [--extra=NAME:FILE...]\n";
    return 2;
  }
  const std::optional<std::vector<Target>> targets =
      readTargets(options->targets);
  if (!targets) {
    std::cerr << "cannot read the targets in " << options->targets << '\n';
    return 1;
  }
  std::vector<Build> builds;
  std::string date;  // when the first build ran
  for (auto& [build, path] : options->builds) {
    std::optional<bench::Results> results = bench::readResults(path);
    if (!results) {
      std::cerr << "cannot read Google Benchmark's JSON in " << path << '\n';
      return 1;
    }
    build.measured = std::move(results->measured);
    if (date.empty()) date = results->date;
    builds.push_back(std::move(build));
  }
  std::ofstream markdown(options->markdown);
  if (!markdown) {
    std::cerr << "cannot write " << options->markdown << '\n';
    return 1;
  }

  std::vector<Column> columns;
  for (const Build& build : builds) {
    for (const char* mode : kModes) columns.push_back({&build, mode});
  }
  const std::string cpu = processor();
  std::ostream& out = std::cout;

  out << "Processor: " << cpu << "\n"
      << padded("operation", 11) << ' ' << padded("inputs", 31) << ' '
      << padded("peer", 29) << ' ' << padded("target", 24);
  markdown << "Processor: " << cpu << ".\n\n"
           << "| operation | inputs | peer | target |";
  std::string rule = "|---|---|---|---|";
  for (const Column& c : columns) {
    out << ' ' << padded(c.name(), 12, true);
    markdown << ' ' << c.name() << " |";
    rule += "--:|";
  }
  out << '\n';
  markdown << '\n' << rule << '\n';

  int cells = 0;
  int missed = 0;
  std::string misses;
  for (const Row& row : rowsOf(builds, *targets)) {
    const std::string goal = targetsText(*targets, row, columns);
    const std::string inputs = inputsLabel(row, builds);
    out << padded(row.operation, 11) << ' ' << padded(inputs, 31) << ' '
        << padded(row.peer, 29) << ' ' << padded(goal, 24);
    // Backquoted, so that <int32> is not taken for a tag.
    markdown << "| " << row.operation << " | " << inputs << " | `" << row.peer
             << "` | " << goal << " |";
    for (const Column& c : columns) {
      const std::optional<double> value = cellValue(row, *c.build, c.mode);
      if (!value) {
        out << ' ' << padded("-", 12, true);
        markdown << " - |";
        continue;
      }
      std::string text = format(row.absolute ? "%.0fns" : "%.3f", *value);
      std::string md = text;
      const std::optional<Limit> limit =
          c.build->targeted ? limitFor(*targets, row, *c.build, c.mode)
                            : std::nullopt;
      if (options->check && limit) {
        ++cells;
        if (limit->metBy(*value)) {
          text += " ok";
          md += " met";
        } else {
          ++missed;
          misses += "  ";
          misses += row.operation;
          misses += ", " + inputs;
          misses += ", " + row.peer;
          misses += ": " + c.name();
          misses += ", " + text;
          misses += " " + limit->text() + "\n";
          text += " MISS";
          md.insert(0, "**");
          md += " missed**";
        }
      }
      out << ' ' << padded(text, 12, true);
      markdown << ' ' << md << " |";
    }
    out << '\n';
    markdown << '\n';
  }

  markdown
      << "\nRatio: this project's time over the peer's, both the median of "
         "the repetitions, measured in one process with the contenders "
         "interleaved. tp: throughput, independent operations over the set; "
         "lat: latency, each operation waits for the previous result. Every "
         "set holds 16384 distinct pairs, walked in a new order in each pass. "
         "\"n% 0/0\": the share of this project's results that no pair of "
         "their width holds, where its rows time the 0/0 path. The peers are "
         "described in "
         "bench/README.md.";
  std::string untargeted;
  for (const Build& build : builds) {
    if (!build.targeted)
      untargeted += (untargeted.empty() ? "" : " and ") + build.name;
  }
  if (!untargeted.empty())
    markdown << " The columns of " << untargeted << " have no targets.";
  markdown << '\n';

  // Benchmarks that ran once, such as trial division on its worst case, in
  // seconds.
  std::map<std::string, std::string> once;
  for (const Build& build : builds) {
    for (const auto& [name, m] : build.measured) {
      const std::vector<std::string> parts = split(name, '/');
      if (parts.size() != 4 || parts[3] != "once") continue;
      std::string what = parts[2] + ", one run on " +
                         (m.label.empty() ? parts[1] : m.label) + ": ";
      what.front() = static_cast<char>(
          std::toupper(static_cast<unsigned char>(what.front())));
      std::string& line = once[what];
      line += (line.empty() ? "" : ", ") + build.name + " " +
              format("%.1f s", m.nanoseconds * 1e-9);
    }
  }
  out << '\n';
  for (const auto& [what, times] : once) {
    out << what << times << ".\n";
    markdown << '\n' << what << times << ".\n";
  }

  // How the time of the text grows with its length: each contender's time
  // on the text of 10^6 digits over its own on 10^5 digits, which is 100 for
  // a conversion in quadratic time.
  std::map<std::string, std::string> growth;
  for (const Column& c : columns) {
    const Build& build = *c.build;
    for (const auto& [name, m] : build.measured) {
      const std::vector<std::string> parts = split(name, '/');
      constexpr std::string_view kLong = " 10^6 digits";
      if (parts.size() != 4 || parts[3] != c.mode || !parts[1].ends_with(kLong))
        continue;
      const std::string stem =
          parts[1].substr(0, parts[1].size() - kLong.size());
      const auto shorter = build.measured.find(
          parts[0] + "/" + stem + " 10^5 digits/" + parts[2] + "/" + parts[3]);
      if (shorter == build.measured.end()) continue;
      std::string& line = growth[parts[0] + " of " + stem + ", " + parts[2]];
      line += (line.empty() ? "" : ", ") + c.name() + " " +
              format("%.1f", m.nanoseconds / shorter->second.nanoseconds);
    }
  }
  if (!growth.empty()) {
    const char* const heading =
        "Time at 10^6 digits over time at 10^5 digits (quadratic: 100):";
    out << heading << '\n';
    markdown << '\n' << heading << "\n\n";
    for (const auto& [what, ratios] : growth) {
      out << "  " << what << ": " << ratios << ".\n";
      markdown << "- " << what << ": " << ratios << ".\n";
    }
  }

  std::string facts;
  std::string listed;
  for (const std::string& fact : options->about) {
    facts += "; " + fact;
    listed += (listed.empty() ? ", " : " and ") + fact;
  }
  out << options->run << " run, " << date << ", " << cpu << listed << ".\n";
  markdown << '\n'
           << options->run << " run (" << options->flags << ") on " << date
           << ", " << cpu << facts << ".\n";
  if (options->check) {
    markdown << "\nMissed " << missed << " of " << cells << " cells.\n";
    if (!misses.empty()) out << "Missed cells:\n" << misses;
    out << "missed: " << missed << " of " << cells << " cells\n";
  } else {
    out << "missed: not checked (" << options->run << " run)\n";
  }
  markdown.close();
  if (!markdown) {
    std::cerr << "cannot write " << options->markdown << '\n';
    return 1;
  }
  return missed > 0 ? 1 : 0;
}
