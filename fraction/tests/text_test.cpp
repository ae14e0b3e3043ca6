// Tests of the text form: <<, print(), parse() and >>.
