// The formatting libraries of this build, std::format and fmt, for the
// tests that run each of their tables through every one.

#ifndef FRACTION_TESTS_FORMAT_TESTING_HPP_
#define FRACTION_TESTS_FORMAT_TESTING_HPP_

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "fraction/format.hpp"

#if !FRACTION_STD_FORMAT && !FRACTION_FMT
#error "the format tests need std::format or fmt"
#endif

namespace fraction_testing {

enum class Library { kStd, kFmt };

inline std::vector<Library> libraries() {
  std::vector<Library> all;
#if FRACTION_STD_FORMAT
  all.push_back(Library::kStd);
#endif
#if FRACTION_FMT
  all.push_back(Library::kFmt);
#endif
  return all;
}

inline const char* nameOf(Library library) {
  return library == Library::kStd ? "std::format" : "fmt::format";
}

// The text of a format string read at run time, as std::vformat and
// fmt::runtime read it.
template <typename... Args>
std::string formatted(Library library, std::string_view text,
                      const Args&... args) {
#if FRACTION_STD_FORMAT
  if (library == Library::kStd) {
    return std::vformat(text, std::make_format_args(args...));
  }
#endif
#if FRACTION_FMT
  if (library == Library::kFmt) return fmt::format(fmt::runtime(text), args...);
#endif
  ADD_FAILURE() << "no such library in this build";
  return {};
}

}  // namespace fraction_testing

#endif  // FRACTION_TESTS_FORMAT_TESTING_HPP_
