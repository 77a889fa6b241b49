#pragma once
// Text of the result files. Numbers are written in the form the result
// readers take ("%e": six decimals and at least three exponent digits,
// 1.250000e-003); a file is built in memory and written in one piece
// with CR LF line ends, so a large node table costs no formatting calls.
#include <filesystem>
#include <string>
#include <string_view>

namespace tirn {

class CCAKernal;

// value as "%e" prints it.
void AppendExp(std::string& text, double value);
// value as "%<width>e" prints it (right-aligned).
void AppendExp(std::string& text, double value, int width);
// value as "%d" prints it.
void AppendInt(std::string& text, int value);
// value as "%<width>d" prints it (right-aligned).
void AppendInt(std::string& text, int value, int width);

enum class FileMode { Truncate, Append };

// Writes `text` into `file` with every "\n" as CR LF. A file that cannot be
// written is reported on the run log and the console, and false returned; the
// run goes on, as a missing result file must not lose the analysis.
bool WriteResultFile(CCAKernal& kernel, const std::filesystem::path& file, std::string_view text,
                     FileMode mode = FileMode::Truncate);

}  // namespace tirn
