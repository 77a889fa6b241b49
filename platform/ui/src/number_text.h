#pragma once
// Numbers in the texts of controls, independent of the process locale:
// the whole-text parses of data exchange, the leading-number reads of the
// class library's conversions and the "%.*g" form the exchange writes.
#include <optional>
#include <string>
#include <string_view>

namespace plat::ui::detail {

// The whole text is one number; blanks (spaces, tabs) around it allowed.
std::optional<long long> ParseWholeInteger(std::string_view text);
std::optional<double> ParseWholeReal(std::string_view text);
// The leading number after blanks, 0 when there is none (atoi / atof).
long long LeadingInteger(std::string_view text);
double LeadingReal(std::string_view text);
// "%.*g" with at least three exponent digits, as the platform writes them.
std::string FormatGeneral(double value, int significantDigits);

}  // namespace plat::ui::detail
