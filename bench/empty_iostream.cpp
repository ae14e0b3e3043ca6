// The smallest program that uses <iostream>, as a baseline for the start-up
// time and peak memory of fraction-demo.

#include <iostream>

int main() { return 0; }
