/*
 * Turns a pattern name, or the comma-separated definition of a line style, into dash lengths and
 * optional arrowheads. ResolveLineLook takes one of two routes: without a definition the name is
 * looked up in a fixed table, with one the items are read in turn and the name plays no part. Dash
 * lists alternate on and off, starting with on, and an empty list is solid. Items and names that
 * are not understood are passed over, so odd input gives a plainer line and not an error.
 */
#include "line_style.h"

#include <algorithm>
#include <cctype>

#include "platform/system/numbers.h"

namespace plat::render::detail {
namespace {

std::string Lower(std::string_view text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes of UTF-8 text can be.
    std::string s(text);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Trim(std::string_view text)
{
    const auto begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return {};
    const auto end = text.find_last_not_of(" \t");
    return std::string(text.substr(begin, end - begin + 1));
}

std::vector<double> BasicPattern(const std::string& pattern, double weight)
{
    // Weights below 1 count as 1. At weight 2 "- -" gives 18 on and 6 off; an unknown name falls
    // through to solid.
    const double w = std::max(1.0, weight);
    if (pattern == "- -" || pattern == "dashed") return {9 * w, 3 * w};
    if (pattern == "..." || pattern == "dotted") return {w, 2 * w};
    if (pattern == "-." || pattern == "dash dot") return {9 * w, 3 * w, w, 3 * w};
    if (pattern == "-.." || pattern == "dash dot dot") return {9 * w, 3 * w, w, 3 * w, w, 3 * w};
    if (pattern == "-..." ) return {9 * w, 3 * w, w, 3 * w, w, 3 * w, w, 3 * w};
    if (pattern == "center") return {20 * w, 4 * w, 6 * w, 4 * w};
    if (pattern == "phantom") return {20 * w, 4 * w, 6 * w, 4 * w, 6 * w, 4 * w};
    return {};
}

// The number a text starts with ("10 dash", "10 pixel ..."), in the "C" locale.
std::optional<double> LeadingNumber(const std::string& text)
{
    const std::size_t end = text.find_first_of(" \t");
    return sys::ParseDouble(std::string_view(text).substr(0, end));
}

// "10 pixel Kqg_FilledArrow": the size and the glyph's look.
std::optional<Arrowhead> ParseArrow(const std::string& value)
{
    const std::optional<double> number = LeadingNumber(value);
    // Written as a negation so that NaN is refused too.
    if (!number || !(*number > 0)) return std::nullopt;
    const double size = *number;
    const std::string glyph = Lower(value);
    return Arrowhead{std::min(size, 1000.0), glyph.find("round") != std::string::npos || glyph.find("circle") != std::string::npos};
}

}  // namespace

LineLook ResolveLineLook(std::string_view pattern, const std::optional<std::string>& styleDefinition, double weightPixels)
{
    LineLook look;
    if (!styleDefinition) {
        look.dashes = BasicPattern(Lower(Trim(pattern)), weightPixels);
        return look;
    }
    std::string definition = Lower(*styleDefinition);
    std::size_t start = 0;
    std::vector<double> lengths;
    while (start <= definition.size()) {
        const std::size_t comma = definition.find(',', start);
        const std::string item = Trim(std::string_view(definition).substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        start = comma == std::string::npos ? definition.size() + 1 : comma + 1;
        const std::size_t equals = item.find('=');
        if (equals != std::string::npos) {
            const std::string name = Trim(std::string_view(item).substr(0, equals));
            const std::string value = Trim(std::string_view(item).substr(equals + 1));
            if (name == "start arrow") look.start = ParseArrow(value);
            if (name == "end arrow") look.end = ParseArrow(value);
            continue;
        }
        const std::optional<double> number = LeadingNumber(item);
        const bool blank = item.find("blank") != std::string::npos;
        const bool dash = item.find("dash") != std::string::npos;
        if (!number || !(*number >= 0) || *number > 1e4 || (!blank && !dash)) continue;
        const double length = *number;
        // A gap follows a gap or a dash a dash: lengths add up.
        const bool wantOn = lengths.size() % 2 == 0;
        // "10 dash, 5 dash, 6 blank" gives 15 on, 6 off. A gap before the first dash is dropped,
        // as the list has to start with on.
        if (dash != wantOn && !lengths.empty()) lengths.back() += length;
        else if (dash == wantOn) lengths.push_back(length);
    }
    // Completes the last on/off pair: "10 dash" becomes 10, 0, which has no gap and is therefore
    // left solid below.
    if (lengths.size() % 2 == 1) lengths.push_back(0);
    bool anyGap = false;
    for (std::size_t i = 1; i < lengths.size(); i += 2) anyGap = anyGap || lengths[i] > 0;
    if (anyGap) look.dashes = lengths;
    return look;
}

}  // namespace plat::render::detail
