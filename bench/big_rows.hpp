// The rows of BigFraction, registered beside the fixed widths' when the
// library's fraction::big is built.

#ifndef FRACTION_BENCH_BIG_ROWS_HPP
#define FRACTION_BENCH_BIG_ROWS_HPP

namespace bench {

// Registers BigFraction's rows of the table, each checked against GMP first.
void registerBig();

// Registers only the sweep of add and multiply over part sizes from 1 to
// 100000 bits that bench/plot.sh draws.
void registerBigSweep();

}  // namespace bench

#endif  // FRACTION_BENCH_BIG_ROWS_HPP
