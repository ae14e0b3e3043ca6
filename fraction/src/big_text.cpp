// The text of BigFraction and BigInteger: their accumulation of digits for
// the library's reader and their digit source for its decimal layout, with
// the digits of large parts converted by GMP, which does so in sub-quadratic
// time.

#include <gmp.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "big_limit.hpp"
#include "fraction/big.hpp"
#include "fraction/detail/decimal.hpp"
#include "fraction/detail/text.hpp"
#include "stream.hpp"

namespace fraction {

namespace {

// An mpz_t that clears itself.
class Mpz {
 public:
  Mpz() { mpz_init(z_); }
  explicit Mpz(const BigInteger& n) : Mpz() { n.toMpz(z_); }
  Mpz(const Mpz&) = delete;
  Mpz(Mpz&&) = delete;
  Mpz& operator=(const Mpz&) = delete;
  Mpz& operator=(Mpz&&) = delete;
  ~Mpz() { mpz_clear(z_); }

  mpz_ptr get() noexcept { return z_; }
  [[nodiscard]] mpz_srcptr get() const noexcept { return z_; }

 private:
  mpz_t z_;
};

// Throws std::length_error before a part of about `digits` digits in
// `base` is formed, when it would pass kBigFractionMaxBits.
void requireDigitsWithinLimit(double digits, int base) {
  const double bits = digits * std::log2(static_cast<double>(base));
  if (bits > static_cast<double>(kBigFractionMaxBits)) {
    detail::throwPastLimit();
  }
}

// Sets `z` to 10^exponent. GMP takes the exponent as an unsigned long, which
// has 32 bits on Windows; an exponent past it is a power of ten far beyond
// kBigFractionMaxBits, which the callers have bounded it by.
void setPowerOfTen(mpz_ptr z, std::uint64_t exponent) {
  using GmpUnsigned = unsigned long;  // NOLINT(google-runtime-int)
  if (exponent > std::numeric_limits<GmpUnsigned>::max()) {
    detail::throwPastLimit();
  }
  mpz_ui_pow_ui(z, 10, static_cast<GmpUnsigned>(exponent));
}

// The digits of a form as read, as characters of its base: kept until the
// reader is done, since the reader neither throws nor lets an allocation
// fail, and only then made into a BigFraction.
struct ReadDigits {
  std::string top;     // as characters, for mpz_set_str
  std::string bottom;  // the text form's denominator
  bool outOfMemory = false;
};

// A whole form as read: its digits, and where the reader put the point and
// the signs.
struct ReadForm {
  enum class Kind { kDecimal, kRatio };
  std::shared_ptr<const ReadDigits> digits;
  Kind kind = Kind::kDecimal;
  std::int64_t power = 0;
  bool negative = false;
  bool bottomNegative = false;
  int base = 10;
};

// The integer that the characters in `digits` spell in `base`, each a digit
// of it.
void readInto(mpz_ptr z, const std::string& digits, int base) {
  if (digits.empty()) {
    mpz_set_ui(z, 0);
    return;
  }
  requireDigitsWithinLimit(static_cast<double>(digits.size()), base);
  mpz_set_str(z, digits.c_str(), base);
}

BigInteger integerOf(mpz_srcptr z) { return BigInteger(z); }

BigFraction valueOf(const ReadForm& form) {
  if (!form.digits || form.digits->outOfMemory) throw std::bad_alloc();
  Mpz top;
  readInto(top.get(), form.digits->top, form.base);
  if (form.negative) mpz_neg(top.get(), top.get());
  Mpz bottom;
  if (form.kind == ReadForm::Kind::kRatio) {
    readInto(bottom.get(), form.digits->bottom, form.base);
    if (form.bottomNegative) mpz_neg(bottom.get(), bottom.get());
  } else {
    mpz_set_ui(bottom.get(), 1);
    // A zero significand is zero at every power, however large.
    if (mpz_sgn(top.get()) != 0 && form.power != 0) {
      const std::uint64_t zeros =
          form.power < 0 ? 0U - static_cast<std::uint64_t>(form.power)
                         : static_cast<std::uint64_t>(form.power);
      // The digits and the zeros bound the numerator; the reduced
      // denominator of 10^-power has at least -power bits, so that bound
      // before reducing is the one the other operations keep.
      requireDigitsWithinLimit(static_cast<double>(zeros) +
                                   static_cast<double>(form.digits->top.size()),
                               10);
      Mpz scale;
      setPowerOfTen(scale.get(), zeros);
      if (form.power > 0) {
        mpz_mul(top.get(), top.get(), scale.get());
      } else {
        mpz_swap(bottom.get(), scale.get());
      }
    }
  }
  return {integerOf(top.get()), integerOf(bottom.get())};
}

// The digits of a form as BigFraction keeps them, in any base. Allocation
// fails quietly here, since the reader cannot throw, and valueOf() throws
// std::bad_alloc for it.
class BigAccumulation {
 public:
  using Value = std::optional<ReadForm>;

  BigAccumulation() = default;
  explicit BigAccumulation(int base) noexcept : base_(base) {}

  void addDigit(int digit) noexcept { append(digit, &ReadDigits::top); }
  void addDenominatorDigit(int digit) noexcept {
    append(digit, &ReadDigits::bottom);
  }

  [[nodiscard]] Value decimal(std::int64_t power,
                              bool negative) const noexcept {
    return ReadForm{.digits = digits_,
                    .kind = ReadForm::Kind::kDecimal,
                    .power = power,
                    .negative = negative,
                    .base = base_};
  }

  [[nodiscard]] Value ratio(bool negative, bool bottomNegative) const noexcept {
    return ReadForm{.digits = digits_,
                    .kind = ReadForm::Kind::kRatio,
                    .negative = negative,
                    .bottomNegative = bottomNegative,
                    .base = base_};
  }

 private:
  void append(int digit, std::string ReadDigits::*part) noexcept {
    // Leading zeros add nothing, and leave "0" with no digits, zero.
    std::string* digits = nullptr;
    try {
      if (!digits_) digits_ = std::make_shared<ReadDigits>();
      if (digits_->outOfMemory) return;
      digits = &((*digits_).*part);
      if (digits->empty() && digit == 0) return;
      digits->push_back("0123456789abcdefghijklmnopqrstuvwxyz"[digit]);
    } catch (const std::bad_alloc&) {
      if (digits_) digits_->outOfMemory = true;
    }
  }

  // Shared with the forms it gives, which outlive no reading; a reader is
  // copied only before it takes a character.
  std::shared_ptr<ReadDigits> digits_;
  int base_ = 10;
};

static_assert(detail::DigitAccumulation<BigAccumulation>);

using BigReader = detail::TextReader<BigAccumulation>;

// The reader of a BigInteger's one form, [sign] digits, with the members
// of TextReader that readFromStream uses.
class IntegerReader {
 public:
  IntegerReader() = default;
  explicit IntegerReader(int base) noexcept : base_(base) {}

  bool take(char c) noexcept {
    if (!digits_ && !signed_ && (c == '+' || c == '-')) {
      signed_ = true;
      negative_ = c == '-';
      return true;
    }
    const int digit = detail::digitOf(c);
    if (digit >= base_) return false;
    accumulation_.addDigit(digit);
    digits_ = true;
    return true;
  }

  [[nodiscard]] std::optional<ReadForm> valueBeforeSpaces() const noexcept {
    if (!digits_) return std::nullopt;
    return accumulation_.decimal(0, negative_);
  }

 private:
  int base_ = 10;
  BigAccumulation accumulation_ = BigAccumulation(base_);
  bool signed_ = false;
  bool negative_ = false;
  bool digits_ = false;
};

// The characters of |z| in `base`, written by GMP.
std::string digitsOf(mpz_srcptr z, int base) {
  std::string text(mpz_sizeinbase(z, base) + 2, '\0');
  mpz_get_str(text.data(), base, z);
  text.resize(std::char_traits<char>::length(text.data()));
  return text;
}

// The text form of a BigFraction, or of a BigInteger when `bottom` is null.
std::string textOf(const BigInteger& top, const BigInteger* bottom, int base) {
  Mpz z(top);
  std::string text = digitsOf(z.get(), base);
  if (bottom != nullptr) {
    text.append(detail::kSeparator);
    Mpz d(*bottom);
    text.append(digitsOf(d.get(), base));
  }
  return text;
}

std::string textOf(const BigFraction& f, int base) {
  const BigInteger bottom = denominator(f);
  return textOf(numerator(f), &bottom, base);
}

std::to_chars_result written(char* first, char* last, const std::string& text) {
  return detail::copyOut(text, first, last);
}

bool isBase(int base) {
  return base >= detail::kMinBase && base <= detail::kMaxBase;
}

// The exact decimal digits of top / bottom, both positive integers: the
// integer part and the remainder divided out once by GMP, then each run of
// digits after the point as one scaling by a power of ten and one division.
class BigDigits final : public detail::DigitSource {
 public:
  BigDigits(const BigInteger& top, const BigInteger& bottom) : bottom_(bottom) {
    Mpz t(top);
    mpz_abs(t.get(), t.get());
    Mpz whole;
    mpz_tdiv_qr(whole.get(), rest_.get(), t.get(), bottom_.get());
    whole_ = digitsOf(whole.get(), 10);
  }

  [[nodiscard]] std::size_t wholeDigits() const noexcept {
    return whole_.size();
  }

  detail::WrittenDigits whole(std::span<char> out) noexcept override {
    return {.count = whole_.copy(out.data(), out.size()),
            .last = whole_.back()};
  }

  int skipZeros() noexcept override {
    // rest / bottom lies in [10^-(z+1), 10^-z) for z zeros: the sizes in
    // digits give z within one, and one comparison decides it.
    const auto restDigits =
        static_cast<std::int64_t>(mpz_sizeinbase(rest_.get(), 10));
    const auto bottomDigits =
        static_cast<std::int64_t>(mpz_sizeinbase(bottom_.get(), 10));
    std::int64_t zeros =
        std::max<std::int64_t>(bottomDigits - restDigits - 2, 0);
    scale(static_cast<std::uint64_t>(zeros));
    for (;;) {
      Mpz tenfold;
      mpz_mul_ui(tenfold.get(), rest_.get(), 10);
      if (mpz_cmp(tenfold.get(), bottom_.get()) >= 0) break;
      mpz_swap(rest_.get(), tenfold.get());
      ++zeros;
    }
    return static_cast<int>(zeros);
  }

  char next(std::span<char> out) noexcept override {
    scale(out.size());
    Mpz digits;
    mpz_tdiv_qr(digits.get(), rest_.get(), rest_.get(), bottom_.get());
    // The quotient is below 10^size, written by GMP into room of our own so
    // that nothing is allocated here, then moved behind its leading zeros.
    mpz_get_str(room_.data(), 10, digits.get());
    const std::size_t count = std::char_traits<char>::length(room_.data());
    const std::size_t zeros = out.size() - count;
    std::fill_n(out.begin(), zeros, '0');
    std::copy_n(room_.data(), count,
                out.begin() + static_cast<std::ptrdiff_t>(zeros));
    return out.back();
  }

  [[nodiscard]] detail::Rest rest() const noexcept override {
    using detail::Rest;
    if (mpz_sgn(rest_.get()) == 0) return Rest::kZero;
    Mpz twice;
    mpz_mul_2exp(twice.get(), rest_.get(), 1);
    const int order = mpz_cmp(twice.get(), bottom_.get());
    if (order == 0) return Rest::kHalf;
    return order > 0 ? Rest::kAboveHalf : Rest::kBelowHalf;
  }

 private:
  void scale(std::uint64_t digits) {
    if (digits == 0) return;
    Mpz power;
    setPowerOfTen(power.get(), digits);
    mpz_mul(rest_.get(), rest_.get(), power.get());
  }

  Mpz bottom_;
  Mpz rest_;
  std::string whole_;
  // Room for the most digits the layout asks of next() at once, those of
  // the greatest precision and the two that '%' moves before the point, and
  // GMP's terminating zero.
  std::string room_ = std::string(kMaxPrecision + 8, '\0');
};

}  // namespace

std::optional<BigFraction> BigFraction::parse(std::string_view text) {
  const std::optional<ReadForm> form = detail::readWhole<BigReader>(text);
  if (!form) return std::nullopt;
  return valueOf(*form);
}

std::from_chars_result from_chars(const char* first, const char* last,
                                  BigFraction& f) {
  return from_chars(first, last, f, 10);
}

std::from_chars_result from_chars(const char* first, const char* last,
                                  BigFraction& f, int base) {
  if (!isBase(base)) return {first, std::errc::invalid_argument};
  ReadForm form;
  const std::from_chars_result result =
      detail::readLongest(first, last, form, BigReader(base));
  if (result.ec == std::errc{}) f = valueOf(form);
  return result;
}

std::istream& operator>>(std::istream& in, BigFraction& f) {
  return detail::readFromStream<BigReader>(
      in, [&f](const ReadForm& form) { f = valueOf(form); });
}

std::istream& operator>>(std::istream& in, BigInteger& n) {
  return detail::readFromStream<IntegerReader>(
      in, [&n](const ReadForm& form) { n = numerator(valueOf(form)); });
}

std::from_chars_result from_chars(const char* first, const char* last,
                                  BigInteger& n, int base) {
  if (!isBase(base)) return {first, std::errc::invalid_argument};
  IntegerReader reader(base);
  const char* end = first;
  while (end != last && reader.take(*end)) ++end;
  const std::optional<ReadForm> form = reader.valueBeforeSpaces();
  if (!form) return {first, std::errc::invalid_argument};
  n = numerator(valueOf(*form));
  return {end, std::errc{}};
}

std::ostream& operator<<(std::ostream& out, const BigFraction& f) {
  std::string text = to_string(f);
  if ((out.flags() & std::ios::showpos) != 0 && text.front() != '-') {
    text.insert(text.begin(), '+');
  }
  return out << text;
}

std::ostream& operator<<(std::ostream& out, const BigInteger& n) {
  std::string text = to_string(n);
  if ((out.flags() & std::ios::showpos) != 0 && text.front() != '-') {
    text.insert(text.begin(), '+');
  }
  return out << text;
}

std::to_chars_result to_chars(char* first, char* last, const BigFraction& f) {
  return written(first, last, textOf(f, 10));
}

std::to_chars_result to_chars(char* first, char* last, const BigFraction& f,
                              int base) {
  if (!isBase(base)) return {last, std::errc::value_too_large};
  return written(first, last, textOf(f, base));
}

std::to_chars_result to_chars(char* first, char* last, const BigInteger& n,
                              int base) {
  if (!isBase(base)) return {last, std::errc::value_too_large};
  return written(first, last, textOf(n, nullptr, base));
}

std::to_chars_result to_chars(char* first, char* last, const BigFraction& f,
                              std::chars_format format, int precision) {
  return detail::toDecimal(first, last, f,
                           {.format = format, .precision = precision});
}

std::string to_string(const BigFraction& f) { return textOf(f, 10); }

std::string to_string(const BigInteger& n) { return textOf(n, nullptr, 10); }

std::to_chars_result detail::toDecimal(char* first, char* last,
                                       const BigFraction& f,
                                       DecimalStyle style) {
  if (!f.isFinite()) {
    return writeNotFinite(
        first, last, f.sign() < 0,
        f.isNaN() ? NotFinite::kNoValue : NotFinite::kInfinity, style);
  }
  BigDigits digits(numerator(f), denominator(f));
  std::string work(decimalWorkSize(digits.wholeDigits()), '\0');
  return writeDecimal(first, last, f.sign() < 0, digits, style, work);
}

}  // namespace fraction
