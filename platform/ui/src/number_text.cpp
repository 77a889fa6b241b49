/*
 * Converts between text and numbers on top of from_chars and to_chars. The parses strip blanks and
 * a plus sign, then let from_chars read as far as it can. The whole-text pair demands that reading
 * stopped at the very end of the text, while the leading pair accepts any stop and returns a plain
 * number even on failure.
 */
#include "number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

namespace plat::ui::detail {

namespace {

// Line breaks are not blanks here, unlike in SkipLeadingBlanks, so a number followed by a newline
// fails the whole-text parses.
std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::string_view SkipLeadingBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

// from_chars takes no leading '+'.
std::string_view DropPlus(std::string_view text) {
  // A plus in front of a minus is kept, so that +-5 still fails instead of being read as -5.
  return !text.empty() && text.front() == '+' && (text.size() < 2 || text[1] != '-') ? text.substr(1) : text;
}

}  // namespace

std::optional<long long> ParseWholeInteger(std::string_view text) {
  text = DropPlus(TrimBlanks(text));
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // For 12x from_chars succeeds after the 12, and only the comparison with the end of the text
  // refuses it.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> ParseWholeReal(std::string_view text) {
  text = DropPlus(TrimBlanks(text));
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // from_chars also reads inf and nan, hence the isfinite test.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

long long LeadingInteger(std::string_view text) {
  text = DropPlus(SkipLeadingBlanks(text));
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Out of range saturates by sign: 99999999999999999999 gives the largest long long.
    return !text.empty() && text.front() == '-' ? std::numeric_limits<long long>::min()
                                                : std::numeric_limits<long long>::max();
  }
  return error == std::errc() ? value : 0;
}

double LeadingReal(std::string_view text) {
  text = DropPlus(SkipLeadingBlanks(text));
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  return error == std::errc() && std::isfinite(value) ? value : 0.0;
}

std::string FormatGeneral(double value, int significantDigits) {
  char buffer[64];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, significantDigits);
  // Text too long for the buffer, as a very large precision can produce, comes out as 0.
  if (error != std::errc()) return "0";
  std::string text(buffer, end);
  // Exponents get at least three digits: 1e-05 becomes 1e-005.
  const auto e = text.find('e');
  // e + 2 steps over the letter and the sign that to_chars puts after it. In 1e-05 that leaves 2
  // digits, so one zero goes in behind the sign.
  if (e != std::string::npos && e + 2 < text.size()) {
    const std::size_t digits = text.size() - (e + 2);
    if (digits < 3) text.insert(e + 2, 3 - digits, '0');
  }
  return text;
}

}  // namespace plat::ui::detail
