/*
 * Plain consumer code that adds two Fractions, giving 5/6 by value.
 */
#include "sum.hpp"

namespace consumer {

fraction::Fraction halfPlusThird() {
  return fraction::Fraction(1, 2) + fraction::Fraction(1, 3);
}

}  // namespace consumer
