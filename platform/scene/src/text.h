#pragma once
// Small text helpers of the scene database: blanks, ASCII case, numbers in
// the "C" locale and UTF-8/UTF-16 conversion.
#include <optional>
#include <string>
#include <string_view>

namespace plat::scene::text {

bool IsBlank(char c);
std::string_view Trim(std::string_view text);
std::string LowerAscii(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWith(std::string_view text, std::string_view prefix);

// Trimmed, lower case, each run of blanks made one space: the spelling under
// which names of options, kinds and segments are compared.
std::string CanonicalName(std::string_view text);

// Whole-token number parses (surrounding blanks allowed, a leading '+' too).
std::optional<double> ParseNumber(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<long long> ParseInteger(std::string_view text);

// Shortest text that reads back as the same value ("0.5", "1", "1e-07").
std::string FormatNumber(double value);
std::string FormatNumber(float value);

std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace plat::scene::text
