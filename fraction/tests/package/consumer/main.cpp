// Uses the library through its public header only.

#include <fraction/fraction.hpp>
#include <iostream>

using fraction::Fraction;

int main() {
  const Fraction sum = Fraction(1, 2) + Fraction(1, 3);
  std::cout << sum << '\n';
  return sum == Fraction(5, 6) ? 0 : 1;
}
