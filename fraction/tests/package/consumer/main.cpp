// Uses the library through its public header, and through a library of its
// own whose interface holds a Fraction.

#include <fraction/fraction.hpp>
#include <iostream>

#include "sum.hpp"

using fraction::Fraction;

int main() {
  const Fraction sum = consumer::halfPlusThird();
  std::cout << sum << '\n';
  return sum == Fraction(5, 6) ? 0 : 1;
}
