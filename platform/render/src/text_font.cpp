/*
 * Derives a painter font from a face name, then lets the net text font options add styles to it.
 */
#include "text_font.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace plat::render::detail {
namespace {

std::string Upper(std::string_view text)
{
    std::string s(text);
    // Taking unsigned char matters: toupper is undefined for negative values other than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

}  // namespace

img::Font FontStyleOfName(std::string_view name)
{
    img::Font font;
    std::string face(name);
    // Only a matching pair of quotes is removed; the size check keeps a lone quote from counting
    // as both ends.
    if (face.size() >= 2 && (face.front() == '\'' || face.front() == '"') && face.back() == face.front())
        face = face.substr(1, face.size() - 2);
    const std::string upper = Upper(face);
    font.bold = upper.find("-BOLD") != std::string::npos;
    font.italic = upper.find("-ITALIC") != std::string::npos;
    font.underline = upper.find("-UNDERLINE") != std::string::npos;
    font.strikeout = upper.find("-STRIKEOUT") != std::string::npos;
    // The face keeps its case and suffixes.
    font.face = face;
    return font;
}

img::Font FontStyleOf(const scene::NetResolver& net)
{
    img::Font font = FontStyleOfName(net.Option(scene::AttributeId::TextFont, "name").value_or(""));
    auto flag = [&](std::string_view option) {
        const auto value = net.Option(scene::AttributeId::TextFont, option);
        return value && scene::IsOnValue(*value);
    };
    // An option can only switch a style on: "bold" set to off leaves a "-BOLD" name bold.
    font.bold = font.bold || flag("bold");
    font.italic = font.italic || flag("italic");
    font.underline = font.underline || flag("underline");
    font.strikeout = font.strikeout || flag("strikethrough");
    return font;
}

}  // namespace plat::render::detail
