// A literal format string with std::format (FRACTION_LITERAL_STD) or fmt: a
// valid one, which must compile, or an invalid one, which must not.

#include "fraction/format.hpp"

#if FRACTION_LITERAL_STD
namespace library = std;
#else
namespace library = fmt;
#endif

int main() {
  const fraction::Fraction f(1, 3);
#if FRACTION_LITERAL_Valid
  return library::format("{:+08.3f} {}", f, f).empty() ? 1 : 0;
#elif FRACTION_LITERAL_BadType
  return library::format("{:d}", f).empty() ? 1 : 0;
#elif FRACTION_LITERAL_Locale
  return library::format("{:.3Lf}", f).empty() ? 1 : 0;
#endif
}
