// std::formatter and fmt::formatter for fractions of every width, each where
// its library is there: std::format("{:.3f}", f) and fmt::format("{}", f).
// Both share one reading of the format options and one writer, which calls
// the type's to_chars and takes a text of any length, so that another
// fraction type's formatter derives from detail::Formatter and writes as
// these do. The library itself needs neither formatting library.
//
// The options after the colon are the standard ones,
// [[fill]align][sign][#][0][width][.precision][type], with width and
// precision given in the text or as arguments ("{:{}.{}f}"):
//
// - No type writes the text form "9 / 20" as stored, right-aligned by
//   default as numbers are, the width applying to the whole text. A sign
//   option applies to the numerator as written ("{:+}" of 1/-2 is
//   "+1 / -2"); '#', '0' and a precision are refused.
// - f, F, e, E, g, G and % write the exact decimal that to_chars writes,
//   with precision 6 when none is given, as for a double; % writes a hundred
//   times the value in fixed notation and a '%', and the upper-case types
//   write "E", "INF" and "NAN". '#' keeps the point, and for g and G the
//   trailing zeros. '0' pads with zeros after the sign, unless an alignment
//   is given, and never an infinity or no value, as for a double. n/0 and
//   0/0 write "inf", "-inf" and "nan" as for a double, and "inf%" for %.
// - L is refused with every type: the text is the same in every locale. So
//   is a precision above kMaxPrecision.
//
// Invalid options in a literal format string do not compile; through
// std::vformat or fmt::runtime they throw the library's format_error.
//
// Whether std::format is there is read from the standard library's own
// macros: __cpp_lib_format, or libc++ 16 or later with its format library
// switched on (-fexperimental-library), which has std::format but does not
// define __cpp_lib_format. A build may still decide: FRACTION_STD_FORMAT set
// to 1 or 0. FRACTION_FMT likewise decides for fmt, and without it whether
// <fmt/format.h> can be included.

#ifndef FRACTION_FORMAT_HPP_
#define FRACTION_FORMAT_HPP_

#include <array>
#include <charconv>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>
#include <version>

#include "fraction/detail/decimal.hpp"
#include "fraction/fraction.hpp"

#if !defined(FRACTION_STD_FORMAT)
#if defined(__cpp_lib_format) ||                              \
    (defined(_LIBCPP_VERSION) && _LIBCPP_VERSION >= 160000 && \
     !defined(_LIBCPP_HAS_NO_INCOMPLETE_FORMAT))
#define FRACTION_STD_FORMAT 1  // NOLINT(cppcoreguidelines-macro-usage)
#else
#define FRACTION_STD_FORMAT 0  // NOLINT(cppcoreguidelines-macro-usage)
#endif
#endif

#if !defined(FRACTION_FMT)
#if __has_include(<fmt/format.h>)
#define FRACTION_FMT 1  // NOLINT(cppcoreguidelines-macro-usage)
#else
#define FRACTION_FMT 0  // NOLINT(cppcoreguidelines-macro-usage)
#endif
#endif

#if FRACTION_STD_FORMAT
#include <format>
#endif
#if FRACTION_FMT
#include <fmt/format.h>
#endif

namespace fraction::detail {

// The format options of one field as read, for either library. Error is the
// library's format_error: thrown while parsing a literal string, it makes
// the string fail to compile.
template <typename Error>
class FormatOptions {
 public:
  // Where a width or a precision comes from.
  enum class Source { kNone, kText, kArgument };

  // Reads the options at ctx.begin() up to their '}' and returns where they
  // ends, asking ctx for the ids of dynamic arguments.
  template <typename ParseContext>
  constexpr auto parse(ParseContext& ctx) {
    auto it = ctx.begin();
    const auto end = ctx.end();
    const auto at = [&](char c) { return it != end && *it == c; };
    readFillAndAlign(it, end);
    if (at('+') || at('-') || at(' ')) sign_ = *it++;
    if (at('#')) {
      alternate_ = true;
      ++it;
    }
    if (at('0')) {
      zero_ = true;
      ++it;
    }
    width_ = readCount(ctx, it, end, widthSource_);
    if (at('.')) {
      ++it;
      precision_ = readCount(ctx, it, end, precisionSource_);
      if (precisionSource_ == Source::kNone) {
        throw Error("a precision needs digits or an argument");
      }
      if (precisionSource_ == Source::kText && precision_ > kMaxPrecision) {
        throw Error("precision above fraction::kMaxPrecision");
      }
    }
    if (at('L')) throw Error("L is refused: fractions have no locale form");
    if (it != end && *it != '}') {
      const char type = *it++;
      if (std::string_view("fFeEgG%").find(type) == std::string_view::npos) {
        throw Error("a fraction's type is one of f, F, e, E, g, G and %");
      }
      type_ = type;
    }
    if (it != end && *it != '}') throw Error("unexpected text after the type");
    if (type_ == 0 &&
        (alternate_ || zero_ || precisionSource_ != Source::kNone)) {
      throw Error("'#', '0' and a precision need a decimal type");
    }
    return it;
  }

  // Writes `value` to `out` as the options ask, with `width` and `precision`
  // resolved by the caller from arguments where they come from there (see
  // widthSource()). The text comes from Value's to_chars and toDecimal,
  // found by argument-dependent lookup, which answer as std::to_chars does;
  // a text longer than the room on the stack, as of parts of a thousand
  // digits, is written again in room that doubles until it fits.
  template <typename Value, typename Out>
  [[nodiscard]] Out write(Out out, const Value& value, int width,
                          int precision) const {
    if (precision > kMaxPrecision) {
      throw Error("precision above fraction::kMaxPrecision");
    }
    const auto text = [&](char* first, char* last) {
      return type_ == 0 ? to_chars(first, last, value)
                        : toDecimal(first, last, value, style(precision));
    };
    // Room for every text of the fixed widths, not cleared: only what is
    // written is read.
    std::array<char, kMaxPrecision + 48> chars;  // NOLINT(*-member-init)
    std::to_chars_result result =
        text(chars.data(), chars.data() + chars.size());
    if (result.ec == std::errc{}) {
      return pad(out, textOf(chars.data(), result), width);
    }
    std::string room(2 * chars.size(), '\0');
    for (;; room.resize(2 * room.size())) {
      if (result.ec != std::errc::value_too_large) {
        throw Error("a value whose text cannot be written");
      }
      char* const first = room.data();
      result = text(first, first + room.size());
      if (result.ec == std::errc{}) {
        return pad(out, textOf(first, result), width);
      }
    }
  }

  [[nodiscard]] constexpr Source widthSource() const noexcept {
    return widthSource_;
  }
  [[nodiscard]] constexpr Source precisionSource() const noexcept {
    return precisionSource_;
  }
  // The width, or for an argument its id.
  [[nodiscard]] constexpr int width() const noexcept { return width_; }
  // The precision, -1 when none is given, or for an argument its id.
  [[nodiscard]] constexpr int precision() const noexcept { return precision_; }

 private:
  // The most bytes of one character of UTF-8, the longest fill.
  static constexpr std::size_t kFillBytes = 4;

  static constexpr bool isAlign(char c) noexcept {
    return c == '<' || c == '>' || c == '^';
  }

  // The bytes of the UTF-8 character that starts with `lead`.
  static constexpr std::size_t characterBytes(char lead) noexcept {
    const auto byte = static_cast<unsigned char>(lead);
    if (byte >= 0xF0U) return 4;
    if (byte >= 0xE0U) return 3;
    if (byte >= 0xC0U) return 2;
    return 1;
  }

  template <typename It>
  constexpr void readFillAndAlign(It& it, It end) {
    if (it == end) return;
    // A fill is one character, of one to four bytes, before an alignment.
    const std::size_t bytes = characterBytes(*it);
    It after = it;
    std::size_t taken = 0;
    for (; taken < bytes && after != end; ++taken) ++after;
    if (taken == bytes && after != end && isAlign(*after)) {
      if (*it == '{' || *it == '}') throw Error("'{' and '}' cannot fill");
      for (std::size_t i = 0; i < bytes; ++i) fill_.at(i) = *it++;
      fillSize_ = bytes;
      align_ = *it++;
    } else if (isAlign(*it)) {
      align_ = *it++;
    }
  }

  // A width or a precision: digits, or an argument's id in braces, empty for
  // the next one.
  template <typename ParseContext, typename It>
  static constexpr int readCount(ParseContext& ctx, It& it, It end,
                                 Source& source) {
    if (it != end && *it == '{') {
      ++it;
      source = Source::kArgument;
      if (it != end && *it == '}') {
        ++it;
        return static_cast<int>(ctx.next_arg_id());
      }
      const int id = readDigits(it, end);
      if (id < 0 || it == end || *it != '}') {
        throw Error("an argument's id is digits in braces");
      }
      ++it;
      ctx.check_arg_id(static_cast<decltype(ctx.next_arg_id())>(id));
      return id;
    }
    const int count = readDigits(it, end);
    if (count >= 0) source = Source::kText;
    return count;
  }

  // The value of the digits at `it`, or -1 if there are none.
  template <typename It>
  static constexpr int readDigits(It& it, It end) {
    if (it == end || *it < '0' || *it > '9') return -1;
    int value = 0;
    for (; it != end && *it >= '0' && *it <= '9'; ++it) {
      if (value > (std::numeric_limits<int>::max() - 9) / 10) {
        throw Error("a number too large in the format options");
      }
      value = value * 10 + (*it - '0');
    }
    return value;
  }

  [[nodiscard]] constexpr DecimalStyle style(int precision) const noexcept {
    DecimalStyle style;
    switch (type_) {
      case 'e':
      case 'E':
        style.format = std::chars_format::scientific;
        break;
      case 'g':
      case 'G':
        style.format = std::chars_format::general;
        break;
      default:
        style.format = std::chars_format::fixed;
        break;
    }
    style.precision = precision < 0 ? 6 : precision;
    style.percent = type_ == '%';
    style.alternate = alternate_;
    style.upper = type_ == 'E' || type_ == 'F' || type_ == 'G';
    return style;
  }

  static std::string_view textOf(const char* first,
                                 std::to_chars_result result) noexcept {
    return {first, static_cast<std::size_t>(result.ptr - first)};
  }

  // Writes `text`, with the sign the options add before a number that has
  // none, padded to the width as the options ask.
  template <typename Out>
  [[nodiscard]] Out pad(Out out, std::string_view text, int width) const {
    const char added =
        sign_ != '-' && !text.empty() && text.front() != '-' ? sign_ : 0;
    const std::size_t size = text.size() + (added != 0 ? 1 : 0);
    const std::size_t padding =
        width > 0 && static_cast<std::size_t>(width) > size
            ? static_cast<std::size_t>(width) - size
            : 0;
    // Zeros go after the sign, and never pad "inf" or "nan", the decimal
    // texts with no digit.
    if (zero_ && align_ == 0 &&
        text.find_first_of("0123456789") != std::string_view::npos) {
      if (added != 0) {
        *out++ = added;
      } else if (text.front() == '-') {
        *out++ = '-';
        text.remove_prefix(1);
      }
      for (std::size_t i = 0; i < padding; ++i) *out++ = '0';
      return put(out, text);
    }
    const std::size_t before = align_ == '<'   ? 0
                               : align_ == '^' ? padding / 2
                                               : padding;
    out = putFill(out, before);
    if (added != 0) *out++ = added;
    out = put(out, text);
    return putFill(out, padding - before);
  }

  template <typename Out>
  [[nodiscard]] static Out put(Out out, std::string_view text) {
    for (const char c : text) *out++ = c;
    return out;
  }

  template <typename Out>
  [[nodiscard]] Out putFill(Out out, std::size_t count) const {
    for (; count > 0; --count) {
      out = put(out, std::string_view(fill_.data(), fillSize_));
    }
    return out;
  }

  std::array<char, kFillBytes> fill_ = {' '};
  std::size_t fillSize_ = 1;
  char align_ = 0;  // '<', '>', '^', or 0 for the default
  char sign_ = '-';
  bool alternate_ = false;
  bool zero_ = false;
  Source widthSource_ = Source::kNone;
  int width_ = 0;
  Source precisionSource_ = Source::kNone;
  int precision_ = -1;
  char type_ = 0;  // 0 for the text form
};

// The value of a dynamic width or precision: an integer argument that is
// not negative and fits an int, as for the built-in types.
template <typename Error>
struct CountOfArgument {
  template <typename T>
  int operator()(T value) const {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                  !std::is_same_v<T, char>) {
      if constexpr (std::is_signed_v<T>) {
        if (value < 0) throw Error("a negative width or precision");
      }
      if (static_cast<std::make_unsigned_t<T>>(value) >
          static_cast<unsigned>(std::numeric_limits<int>::max())) {
        throw Error("a width or precision too large");
      }
      return static_cast<int>(value);
    } else {
      throw Error("a width or precision must be an integer");
    }
  }
};

// The width and precision that `options` ask for, with `argument` giving the
// value of the argument of an id where they come from arguments.
template <typename Error, typename Argument>
std::pair<int, int> resolvedCounts(const FormatOptions<Error>& options,
                                   Argument argument) {
  using Source = typename FormatOptions<Error>::Source;
  const auto resolve = [&](Source source, int given) {
    return source == Source::kArgument ? argument(given) : given;
  };
  return {resolve(options.widthSource(), options.width()),
          resolve(options.precisionSource(), options.precision())};
}

}  // namespace fraction::detail

namespace fraction::detail {

// The formatter of a fraction type Value for one formatting library, which a
// type's std::formatter or fmt::formatter derives from to read the options
// and write as those of the library's own types do. Library names the
// library's error and parse context, and reads a dynamic count.
template <typename Value, typename Library>
struct Formatter {
  constexpr auto parse(typename Library::ParseContext& ctx) {
    return options.parse(ctx);
  }

  template <typename FormatContext>
  auto format(const Value& value, FormatContext& ctx) const {
    const auto [width, precision] = resolvedCounts(
        options, [&ctx](int id) { return Library::count(ctx, id); });
    return options.write(ctx.out(), value, width, precision);
  }

  FormatOptions<typename Library::Error> options;
};

#if FRACTION_STD_FORMAT
struct StdFormat {
  using Error = std::format_error;
  using ParseContext = std::format_parse_context;
  template <typename FormatContext>
  static int count(FormatContext& ctx, int id) {
    return std::visit_format_arg(CountOfArgument<Error>{},
                                 ctx.arg(static_cast<std::size_t>(id)));
  }
};
#endif

#if FRACTION_FMT
struct FmtFormat {
  using Error = fmt::format_error;
  using ParseContext = fmt::format_parse_context;
  template <typename FormatContext>
  static int count(FormatContext& ctx, int id) {
    return fmt::visit_format_arg(CountOfArgument<Error>{}, ctx.arg(id));
  }
};
#endif

}  // namespace fraction::detail

#if FRACTION_STD_FORMAT
template <fraction::detail::Part Int>
struct std::formatter<fraction::BasicFraction<Int>, char>
    : fraction::detail::Formatter<fraction::BasicFraction<Int>,
                                  fraction::detail::StdFormat> {};
#endif

#if FRACTION_FMT
template <fraction::detail::Part Int>
struct fmt::formatter<fraction::BasicFraction<Int>, char>
    : fraction::detail::Formatter<fraction::BasicFraction<Int>,
                                  fraction::detail::FmtFormat> {};
#endif

#endif  // FRACTION_FORMAT_HPP_
