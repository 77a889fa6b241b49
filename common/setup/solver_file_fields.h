#pragma once
// One field of the solver's fixed-layout input files: the value formatted
// ("C" locale, exponent of at least two digits) and right-aligned by blanks
// to the field's width; a longer text is kept whole. Every format begins
// with a blank, so readers split the fields at blanks.
#include <string>

std::string SolverField(const char* format, double value, int width);
std::string SolverField(const char* format, int value, int width);
