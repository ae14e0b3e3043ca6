// What >> of every fraction type does with the stream: one form read through
// the type's reader, a character at a time, with the stream's state set as
// the standard number readers set it. Included by the library's sources
// alone.

#ifndef FRACTION_SRC_STREAM_HPP_
#define FRACTION_SRC_STREAM_HPP_

#include <istream>
#include <streambuf>

namespace fraction::detail {

// Skips leading white space unless skipws is off, reads one form with a
// fresh Reader and passes its value to `store`; sets failbit where the text
// is no form of the type, and eofbit at the end of input.
template <typename Reader, typename Store>
std::istream& readFromStream(std::istream& in, Store store) {
  // The sentry skips leading white space unless skipws is off, and fails at
  // the end of input.
  const std::istream::sentry sentry(in);
  if (!sentry) return in;
  std::ios::iostate state = std::ios::goodbit;
  Reader reader;
  try {
    // Each character is looked at before it is taken, so the one that ends
    // the form stays in the stream, as it does for the standard number
    // readers.
    std::streambuf& buffer = *in.rdbuf();
    for (;;) {
      const std::streambuf::int_type c = buffer.sgetc();
      if (std::streambuf::traits_type::eq_int_type(
              c, std::streambuf::traits_type::eof())) {
        state |= std::ios::eofbit;
        break;
      }
      if (!reader.take(std::streambuf::traits_type::to_char_type(c))) break;
      buffer.sbumpc();
    }
  } catch (...) {
    // As the standard readers do: a buffer that throws sets badbit, and the
    // exception goes on only if the stream asks for exceptions on badbit.
    try {
      in.setstate(std::ios::badbit);
    } catch (const std::ios::failure&) {
      // The buffer's exception, rethrown below, is the one to report.
    }
    if ((in.exceptions() & std::ios::badbit) != 0) throw;
    return in;
  }
  if (const auto read = reader.valueBeforeSpaces()) {
    store(*read);
  } else {
    state |= std::ios::failbit;
  }
  in.setstate(state);
  return in;
}

}  // namespace fraction::detail

#endif  // FRACTION_SRC_STREAM_HPP_
