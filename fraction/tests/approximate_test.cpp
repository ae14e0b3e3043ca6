// Tests of Fraction::approximate.
