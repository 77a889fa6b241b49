#pragma once
// Numbers in text, independent of the process locale (the GUI toolkit may
// change it). Formatting follows printf with the "C" locale, except that
// exponents have at least three digits as on Windows: "%e" of 1.25 gives
// "1.250000e+000", and widths apply to that text ("%15e" right-aligns it).
#include <optional>
#include <string>
#include <string_view>

namespace plat::sys {

// printf-style formatting ("C" locale, three-digit exponents).
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Like Format but keeps the C library's two-digit exponent (for files whose
// readers expect that form).
std::string FormatC(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Whole-token parses: leading and trailing blanks allowed, nothing else.
std::optional<double> ParseDouble(std::string_view text);
std::optional<long long> ParseInt(std::string_view text);

// atof/atoi semantics in the "C" locale: the leading numeric part of the text
// (after blanks), 0 when there is none. Fortran 'D' exponents are not accepted.
double AtoF(std::string_view text);
int AtoI(std::string_view text);
// The leading number as AtoF reads it, or nullopt when the text (after
// blanks) does not start with one: tells "0" from "abc".
std::optional<double> LeadingDouble(std::string_view text);

// The integer part of a number read as a double, when it fits an int;
// nullopt beyond int and for NaN (where a cast would be undefined).
std::optional<int> IntegerPart(double value);

}  // namespace plat::sys
