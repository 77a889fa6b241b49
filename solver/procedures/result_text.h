#pragma once
// Text of the result files. Numbers are written in the form the result
// readers take ("%e": six decimals and at least three exponent digits,
// 1.250000e-003); a file's text is built in memory, a large one a megabyte
// at a time (kernel/result_file.h), so a node table costs no formatting calls.
#include <string>

namespace tirn {

// value as "%e" prints it.
void AppendExp(std::string& text, double value);
// value as "%<width>e" prints it (right-aligned).
void AppendExp(std::string& text, double value, int width);
// value as "%d" prints it.
void AppendInt(std::string& text, int value);
// value as "%<width>d" prints it (right-aligned).
void AppendInt(std::string& text, int value, int width);

}  // namespace tirn
