// The fuzzer's checks of BigFraction's text against GMP: the text form that
// to_chars, to_string and << write, in base ten and in another, is GMP's
// digits of each part, and from_chars and parse() read it back; the fixed
// and scientific decimals are the exact model's and read back as the values
// they spell; and what parse(), >> and from_chars read of the input bytes
// themselves is what mpq_set_str reads of the same characters where the two
// grammars agree, and is read back from its own text everywhere.

#include <gmpxx.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "checks.hpp"
#include "fraction/big.hpp"
#include "gmp_testing.hpp"
#include "model.hpp"

namespace fraction_fuzz {

namespace {

using fraction::BigFraction;

[[noreturn]] void fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "BigFraction's text: %s failed for \"%.*s\"\n", what,
               static_cast<int>(text.size()), text.data());
  std::abort();
}

// Checks that to_chars with `args` writes `expected`, and that with room for
// one character less it refuses and writes nothing.
template <typename... Args>
void expectWritten(const char* what, const std::string& expected,
                   const BigFraction& f, const Args&... args) {
  std::string room(expected.size() + 1, '#');
  char* const first = room.data();
  const std::to_chars_result r =
      to_chars(first, first + room.size(), f, args...);
  if (r.ec != std::errc{} ||
      std::string_view(first, static_cast<std::size_t>(r.ptr - first)) !=
          expected) {
    fail(what, expected);
  }
  std::fill(room.begin(), room.end(), '#');
  char* const tight = first + expected.size() - 1;
  const std::to_chars_result refused = to_chars(first, tight, f, args...);
  if (refused.ec != std::errc::value_too_large || refused.ptr != tight ||
      room.find_first_not_of('#') != std::string::npos) {
    fail("to_chars with too little room", expected);
  }
}

// Checks that from_chars in `base` reads the whole of `text` as x.
void expectRead(const char* what, const std::string& text, int base,
                const mpq_class& x) {
  BigFraction read;
  const std::from_chars_result r =
      from_chars(text.data(), text.data() + text.size(), read, base);
  if (r.ec != std::errc{} || r.ptr != text.data() + text.size() ||
      !holds(read, x)) {
    fail(what, text);
  }
}

// The text form of x in base ten and in `base`: each part as GMP writes it,
// read back in either case of its letters.
void checkTextForm(const mpq_class& x, int base) {
  const BigFraction f(x.get_mpq_t());
  const std::string text =
      x.get_num().get_str() + " / " + x.get_den().get_str();
  expectWritten("to_chars of the text form", text, f);
  std::ostringstream streamed;
  streamed << f;
  if (to_string(f) != text || streamed.str() != text) {
    fail("to_string and << of the text form", text);
  }
  expectRead("from_chars of the text form", text, 10, x);
  const std::optional<BigFraction> parsed = BigFraction::parse(text);
  if (!parsed || !holds(*parsed, x)) fail("parse of the text form", text);

  std::string inBase =
      x.get_num().get_str(base) + " / " + x.get_den().get_str(base);
  expectWritten("to_chars in a base", inBase, f, base);
  expectRead("from_chars in a base", inBase, base, x);
  if (base > 10) {
    std::transform(inBase.begin(), inBase.end(), inBase.begin(), [](char c) {
      return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    });
    expectRead("from_chars in a base of capital letters", inBase, base, x);
  }
}

// The fixed and scientific decimals of x at `precision`, as the exact model
// writes them, and parse() of each gives the value it spells.
void checkDecimals(const mpq_class& x, int precision) {
  const BigFraction f(x.get_mpq_t());
  const struct {
    std::chars_format format;
    std::string text;
  } decimals[] = {
      {std::chars_format::fixed, fraction_testing::modelFixed(x, precision)},
      {std::chars_format::scientific,
       fraction_testing::modelScientific(x, precision)},
  };
  for (const auto& decimal : decimals) {
    expectWritten("to_chars of a decimal", decimal.text, f, decimal.format,
                  precision);
    const std::optional<BigFraction> read = BigFraction::parse(decimal.text);
    if (!read || !holds(*read, fraction_testing::decimalValue(decimal.text))) {
      fail("parse of a decimal", decimal.text);
    }
  }
}

// An infinity or no value, from a Fraction64 with a zero denominator: its
// text form is that of its kind, read back as that kind, and its decimals
// are those of the fixed width.
void checkNotFinite(Fraction64 x, int base, int precision) {
  const BigFraction f(x);
  const std::string text = x.numerator > 0   ? "1 / 0"
                           : x.numerator < 0 ? "-1 / 0"
                                             : "0 / 0";
  expectWritten("to_chars of a kind", text, f);
  expectWritten("to_chars of a kind in a base", text, f, base);
  const std::optional<BigFraction> parsed = BigFraction::parse(text);
  if (!parsed || to_string(*parsed) != text) fail("parse of a kind", text);
  for (const std::chars_format format :
       {std::chars_format::fixed, std::chars_format::scientific}) {
    std::string room(static_cast<std::size_t>(precision) + 64, '\0');
    const char* const end =
        to_chars(room.data(), room.data() + room.size(), x, format, precision)
            .ptr;
    room.resize(static_cast<std::size_t>(end - room.data()));
    expectWritten("to_chars of a kind's decimal", room, f, format, precision);
  }
}

// The largest exponent of a decimal in the bytes that the checks take: a
// few characters such as "1e999999999" spell a billion digits, which take
// seconds to form and far more to write back.
constexpr std::uint64_t kMaxExponent = 20000;

// Whether every exponent that the bytes might hold, digits after an 'e' or
// 'E' and a sign, is at most kMaxExponent.
bool exponentsWithinReach(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] != 'e' && bytes[at] != 'E') continue;
    std::size_t digit = at + 1;
    if (digit < bytes.size() && (bytes[digit] == '+' || bytes[digit] == '-')) {
      ++digit;
    }
    std::uint64_t exponent = 0;
    for (; digit < bytes.size() && bytes[digit] >= '0' && bytes[digit] <= '9';
         ++digit) {
      exponent = std::min(
          exponent * 10 + static_cast<std::uint64_t>(bytes[digit] - '0'),
          kMaxExponent + 1);
    }
    if (exponent > kMaxExponent) return false;
  }
  return true;
}

// The value of c as a digit, '0' to '9' and then letters of either case, or
// 36 for a character that is a digit of no base.
int valueOfDigit(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (std::isdigit(u) != 0) return c - '0';
  if (std::isalpha(u) != 0) return std::tolower(u) - 'a' + 10;
  return 36;
}

// Whether mpq_set_str reads `text` in `base` as this library's reader does:
// [-] digits, then maybe spaces "/" spaces [-] digits with a denominator that
// is not zero. GMP reads no '+', point or exponent, and cannot make lowest
// terms of n/0.
bool gmpReadsAlike(std::string_view text, int base) {
  std::size_t at = 0;
  const auto digits = [&] {
    const std::size_t start = at;
    bool nonZero = false;
    while (at < text.size() && valueOfDigit(text[at]) < base) {
      nonZero = nonZero || text[at] != '0';
      ++at;
    }
    return at > start ? std::optional<bool>(nonZero) : std::nullopt;
  };
  const auto skip = [&](char c) {
    while (at < text.size() && text[at] == c) ++at;
  };
  if (at < text.size() && text[at] == '-') ++at;
  if (!digits()) return false;
  if (at == text.size()) return true;
  skip(' ');
  if (at == text.size() || text[at] != '/') return false;
  ++at;
  skip(' ');
  if (at < text.size() && text[at] == '-') ++at;
  const std::optional<bool> denominator = digits();
  return denominator && *denominator && at == text.size();
}

// Checks that f, read from `text` in `base`, is what mpq_set_str reads of it
// where the grammars agree, and that its own text in that base reads back
// as the same value.
void expectReadAsGmp(const char* what, std::string_view text, int base,
                     const BigFraction& f) {
  if (gmpReadsAlike(text, base)) {
    mpq_class gmp;
    if (mpq_set_str(gmp.get_mpq_t(), std::string(text).c_str(), base) != 0) {
      fail("mpq_set_str of a form both grammars read", text);
    }
    gmp.canonicalize();
    if (!holds(f, gmp)) fail(what, text);
  }
  std::string own(to_string(f).size() * 6 + 8, '\0');
  const char* const end =
      to_chars(own.data(), own.data() + own.size(), f, base).ptr;
  BigFraction back;
  if (from_chars(own.data(), end, back, base).ptr != end ||
      to_string(back) != to_string(f)) {
    fail("a form read and written back", text);
  }
}

// parse(), >> and from_chars in base ten and in `base` over the bytes.
void checkReaders(std::string_view bytes, int base) {
  if (!exponentsWithinReach(bytes)) return;
  if (const std::optional<BigFraction> parsed = BigFraction::parse(bytes)) {
    expectReadAsGmp("parse of the bytes", bytes, 10, *parsed);
  }

  BigFraction streamed(-5, 7);
  if (const std::optional<std::size_t> taken = readByStream(bytes, streamed)) {
    const std::optional<BigFraction> again =
        BigFraction::parse(bytes.substr(0, *taken));
    if (!again || to_string(*again) != to_string(streamed)) {
      fail(">> against parse() of what it took", bytes);
    }
  } else if (to_string(streamed) != "-5 / 7") {
    fail(">> changed its value on failure", bytes);
  }

  for (const int b : {10, base}) {
    BigFraction read(-5, 7);
    const char* const first = bytes.data();
    const std::from_chars_result r =
        from_chars(first, first + bytes.size(), read, b);
    const std::string_view taken(first,
                                 static_cast<std::size_t>(r.ptr - first));
    if (r.ec != std::errc{}) {
      if (to_string(read) != "-5 / 7") {
        fail("from_chars changed its value on error", bytes);
      }
      continue;
    }
    expectReadAsGmp("from_chars of the bytes", taken, b, read);
    if (b == 10) {
      const std::optional<BigFraction> again = BigFraction::parse(taken);
      if (!again || to_string(*again) != to_string(read)) {
        fail("from_chars against parse() of what it took", taken);
      }
    }
  }
}

}  // namespace

void checkBigText(std::string_view bytes, std::span<const mpq_class> values,
                  const std::array<Fraction64, 3>& f64, std::uint32_t choice) {
  const int base = static_cast<int>(choice % 35) + 2;
  // Most precisions short, and every hundredth up to the greatest.
  const int precision = static_cast<int>(
      (choice >> 8U) % 100 == 0 ? (choice >> 16U) % 1001 : (choice >> 8U) % 60);
  for (const mpq_class& x : values) checkTextForm(x, base);
  // The decimals of one value, which the exact model takes longest to write.
  checkDecimals(values[(choice >> 4U) % values.size()], precision);
  for (const Fraction64 x : f64) {
    if (x.denominator == 0) checkNotFinite(x, base, precision);
  }
  checkReaders(bytes, base);
}

}  // namespace fraction_fuzz
