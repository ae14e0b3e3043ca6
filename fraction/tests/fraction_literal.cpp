// A fraction literal: a valid one, which must compile, or one that parse()
// refuses, which must not.

#include "fraction/fraction.hpp"

using namespace fraction::literals;

int main() {
#if FRACTION_LITERAL_Valid
  constexpr fraction::Fraction f = "1.25"_fr;
  constexpr fraction::Fraction64 g = "3/4"_fr64;
  return f == fraction::Fraction(5, 4) && g == fraction::Fraction64(3, 4) ? 0
                                                                          : 1;
#elif FRACTION_LITERAL_Malformed
  return "1/"_fr.isNaN() ? 1 : 0;
#elif FRACTION_LITERAL_OutOfRange
  return "4294967296"_fr.isNaN() ? 1 : 0;
#elif FRACTION_LITERAL_OutOfRange64
  return "1e19"_fr64.isNaN() ? 1 : 0;
#endif
}
