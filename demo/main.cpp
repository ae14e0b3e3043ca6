// The demonstration run: a fixed sequence of Fraction operations on constants,
// written to standard output, then a wait for one character before exiting.
// Arguments are ignored and nothing is checked: the exit status is always 0.

#include <iostream>

#include "fraction/fraction.hpp"

using fraction::Fraction;

int main() {
  Fraction first(36, 80);
  first.simplify();
  first.print();  // 9 / 20

  const Fraction second(10, 5);  // kept unsimplified for the rest of the run
  // No separator after the comparison: the sum's text continues its line.
  std::cout << first.compare(second);  // -1
  const Fraction sum = first.add(second);
  sum.print();  // 49 / 20, so the line reads -149 / 20

  std::cout << second.isWhole();  // 1, since booleans print as digits

  // Reading from std::cin flushes std::cout first (the streams are tied), so
  // the final 1 is on screen during the wait. At end of input get() returns
  // at once.
  std::cin.get();
  return 0;
}
