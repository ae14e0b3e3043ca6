// Reads Google Benchmark's JSON output.

#include "results.hpp"

#include <cctype>
#include <cstddef>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

namespace bench {
namespace {

// One entry of the "benchmarks" array: its fields that hold a string or a
// number, by name, as text.
using Entry = std::map<std::string, std::string>;

// The parts of Google Benchmark's output that are read: the flat fields of
// its "context" and the flat objects of its "benchmarks" array.
struct Document {
  Entry context;
  std::vector<Entry> benchmarks;
};

// Reads just enough JSON for Google Benchmark's output, a Document; every
// other value is skipped.
class JsonReader {
 public:
  explicit JsonReader(std::string text) : text_(std::move(text)) {}

  // The document, or nothing if the text is not JSON of that shape.
  std::optional<Document> read() {
    Document document;
    const bool read = members([&](const std::string& key) {
      if (key == "context") {
        std::optional<Entry> context = object();
        if (context) document.context = std::move(*context);
        return context.has_value();
      }
      if (key != "benchmarks") return skip();
      if (!expect('[')) return false;
      while (!peek(']')) {
        std::optional<Entry> entry = object();
        if (!entry) return false;
        document.benchmarks.push_back(std::move(*entry));
        comma();
      }
      ++at_;
      return true;
    });
    if (!read) return std::nullopt;
    return document;
  }

 private:
  void space() {
    while (at_ < text_.size() &&
           std::isspace(static_cast<unsigned char>(text_[at_])) != 0)
      ++at_;
  }
  bool peek(char c) {
    space();
    return at_ < text_.size() && text_[at_] == c;
  }
  bool expect(char c) {
    if (!peek(c)) return false;
    ++at_;
    return true;
  }
  void comma() { expect(','); }

  // A string, with its escapes undone (\u escapes become '?': Google
  // Benchmark writes none in the fields read here).
  std::optional<std::string> string() {
    if (!expect('"')) return std::nullopt;
    std::string out;
    while (at_ < text_.size() && text_[at_] != '"') {
      char c = text_[at_++];
      if (c == '\\' && at_ < text_.size()) {
        c = text_[at_++];
        if (c == 'u') {
          at_ += 4;
          c = '?';
        } else if (c == 'n') {
          c = '\n';
        } else if (c == 't') {
          c = '\t';
        }
      }
      out += c;
    }
    if (at_ == text_.size()) return std::nullopt;
    ++at_;
    return out;
  }

  // A number, true, false or null, as written.
  std::string scalar() {
    space();
    const std::size_t start = at_;
    while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '}' &&
           text_[at_] != ']' &&
           std::isspace(static_cast<unsigned char>(text_[at_])) == 0)
      ++at_;
    return text_.substr(start, at_ - start);
  }

  // Reads an object, with `value(key)` reading the value of each member;
  // false if the text is not an object or `value` fails.
  template <typename Value>
  bool members(Value value) {
    if (!expect('{')) return false;
    while (!peek('}')) {
      const std::optional<std::string> key = string();
      if (!key || !expect(':') || !value(*key)) return false;
      comma();
    }
    ++at_;
    return true;
  }

  // An object whose nested values are skipped.
  std::optional<Entry> object() {
    Entry entry;
    const bool read = members([&](const std::string& key) {
      if (peek('{') || peek('[')) return skip();
      if (!peek('"')) {
        entry[key] = scalar();
        return true;
      }
      std::optional<std::string> value = string();
      if (value) entry[key] = std::move(*value);
      return value.has_value();
    });
    if (!read) return std::nullopt;
    return entry;
  }

  // Any value; objects and arrays by counting their brackets, outside strings.
  bool skip() {
    if (!peek('{') && !peek('[')) {
      if (peek('"')) return string().has_value();
      return !scalar().empty();
    }
    int depth = 0;
    do {
      if (peek('"')) {
        if (!string()) return false;
        continue;
      }
      if (at_ == text_.size()) return false;
      const char c = text_[at_++];
      depth += c == '{' || c == '[' ? 1 : 0;
      depth -= c == '}' || c == ']' ? 1 : 0;
    } while (depth > 0);
    return true;
  }

  std::string text_;
  std::size_t at_ = 0;
};

}  // namespace

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end = 0;
       (end = text.find(separator, start)) != std::string_view::npos;
       start = end + 1) {
    parts.emplace_back(text.substr(start, end - start));
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

std::optional<Results> readResults(const std::string& path) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  const std::optional<Document> document = JsonReader(text.str()).read();
  if (!document) return std::nullopt;
  Results out;
  // "2026-12-24T14:50:02+00:00" as "2026-12-24 14:50 UTC".
  const auto date = document->context.find("date");
  if (date != document->context.end() && date->second.size() >= 16) {
    const std::string& when = date->second;
    const std::string offset = when.size() > 19 ? when.substr(19) : "";
    out.date = when.substr(0, 10) + " " + when.substr(11, 5) + " " +
               (offset == "+00:00" || offset == "Z" ? "UTC" : offset);
  }
  std::set<std::string> fromMedian;
  for (const Entry& e : document->benchmarks) {
    const auto field = [&](const std::string& key) {
      const auto found = e.find(key);
      return found == e.end() ? std::string() : found->second;
    };
    if (field("error_occurred") == "true" || field("items_per_second").empty())
      continue;
    const bool median = field("run_type") == "aggregate";
    if (median && field("aggregate_name") != "median") continue;
    // The name as registered, without the "/iterations:1/repeats:1" that
    // Google Benchmark adds for a fixed count.
    std::string name = field("run_name");
    for (const std::string_view suffix : {"/repeats:", "/iterations:"}) {
      const std::size_t at = name.rfind(suffix);
      if (at != std::string::npos) name.erase(at);
    }
    if (!median && fromMedian.contains(name)) continue;
    if (median) fromMedian.insert(name);
    Measured m;
    m.nanoseconds = 1e9 / std::stod(field("items_per_second"));
    m.order = std::stoi(field("family_index"));
    m.label = field("label");
    if (const std::string share = field("no_value_percent"); !share.empty())
      m.noValuePercent = std::stod(share);
    out.measured[name] = m;
  }
  return out;
}

}  // namespace bench
