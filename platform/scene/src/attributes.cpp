/*
 * Maps attribute names to ids and back, and tells or clears which attributes a set holds. Name
 * lookup puts the caller's text through text::CanonicalName, then tries the main names and after
 * them the variant spellings, so several spellings end at one id. Has and Unset each switch over
 * the ids to reach the matching member, and IsEmpty is built on Has. The name table, both switches
 * and the loops all depend on the numeric values of AttributeId, so a new attribute has to be
 * added to each of them together.
 */
#include "platform/scene/attributes.h"

#include <utility>

#include "text.h"

namespace plat::scene {
namespace {

// Indexed by the numeric value of AttributeId, so the order here must be that of the enum. A
// swapped pair would still compile but give wrong names in both directions. With too few entries
// the rest would be empty names; too many do not compile.
constexpr std::string_view kNames[kAttributeCount] = {
    "color",        "color map",      "visibility",      "selectability", "rendering options",
    "heuristics",   "text font",      "text alignment",  "text spacing",  "line weight",
    "edge weight",  "marker size",    "line pattern",    "edge pattern",  "face pattern",
    "marker symbol", "modelling matrix", "user options", "user index",    "user value",
    "conditions",   "camera",         "line styles",     "glyphs",        "handedness",
    "driver options", "window pattern", "window frame",
};

// Other accepted spellings, compared with the canonical form of the input, so an entry must itself
// be written in that form to be found. Several may share an id: "variable line weight" and "line
// weight" both give LineWeight, and the caller cannot tell which was used.
constexpr std::pair<std::string_view, AttributeId> kVariants[] = {
    {"colour", AttributeId::Color},
    {"colors", AttributeId::Color},
    {"colours", AttributeId::Color},
    {"colour map", AttributeId::ColorMap},
    {"rendering option", AttributeId::RenderingOptions},
    {"heuristic", AttributeId::Heuristics},
    {"variable line weight", AttributeId::LineWeight},
    {"variable edge weight", AttributeId::EdgeWeight},
    {"variable marker size", AttributeId::MarkerSize},
    {"modeling matrix", AttributeId::ModellingMatrix},
    {"user option", AttributeId::UserOptions},
    {"unicode options", AttributeId::UserOptions},
    {"unicode option", AttributeId::UserOptions},
    {"user indices", AttributeId::UserIndex},
    {"condition", AttributeId::Conditions},
    {"line style", AttributeId::LineStyles},
    {"glyph", AttributeId::Glyphs},
    {"driver option", AttributeId::DriverOptions},
};

}  // namespace

// The id indexes the table unchecked, so it must lie in 0 to kAttributeCount - 1. The view points
// at static text and stays valid.
std::string_view AttributeName(AttributeId id) { return kNames[static_cast<int>(id)]; }

// Returns nullopt for an unknown name. The main names are tried first, so a variant equal to one
// of them would never be reached.
std::optional<AttributeId> FindAttribute(std::string_view name) {
    const std::string canonical = text::CanonicalName(name);
    for (int i = 0; i < kAttributeCount; ++i) {
        // The position in the table is the id, which is why the cast is enough.
        if (canonical == kNames[i]) return static_cast<AttributeId>(i);
    }
    for (const auto& [variant, id] : kVariants) {
        if (canonical == variant) return id;
    }
    return std::nullopt;
}

// For a known attribute this gives the main name whatever the spelling: "colour" misses kNames,
// matches a variant with id Color, and comes back as "color". An unknown name is not refused but
// returned in its canonical form.
std::string CanonicalAttributeName(std::string_view name) {
    if (const auto id = FindAttribute(name)) return std::string(AttributeName(*id));
    return text::CanonicalName(name);
}

// An optional member counts as set as soon as it holds a value, even an empty one; the container
// members count as set only while they have entries.
bool Attributes::Has(AttributeId id) const {
    switch (id) {
    case AttributeId::Color: return color.has_value();
    case AttributeId::ColorMap: return colorMap.has_value();
    case AttributeId::Visibility: return visibility.has_value();
    case AttributeId::Selectability: return selectability.has_value();
    case AttributeId::RenderingOptions: return renderingOptions.has_value();
    case AttributeId::Heuristics: return heuristics.has_value();
    case AttributeId::TextFont: return textFont.has_value();
    case AttributeId::TextAlignment: return textAlignment.has_value();
    case AttributeId::TextSpacing: return textSpacing.has_value();
    case AttributeId::LineWeight: return lineWeight.has_value();
    case AttributeId::EdgeWeight: return edgeWeight.has_value();
    case AttributeId::MarkerSize: return markerSize.has_value();
    case AttributeId::LinePattern: return linePattern.has_value();
    case AttributeId::EdgePattern: return edgePattern.has_value();
    case AttributeId::FacePattern: return facePattern.has_value();
    case AttributeId::MarkerSymbol: return markerSymbol.has_value();
    case AttributeId::ModellingMatrix: return modellingMatrix.has_value();
    case AttributeId::UserOptions: return userOptions.has_value();
    case AttributeId::UserIndex: return !userIndices.empty();
    case AttributeId::UserValue: return userValue.has_value();
    case AttributeId::Conditions: return conditions.has_value();
    case AttributeId::Camera: return camera.has_value();
    case AttributeId::LineStyles: return !lineStyles.empty();
    case AttributeId::Glyphs: return !glyphs.empty();
    case AttributeId::Handedness: return handedness.has_value();
    case AttributeId::DriverOptions: return driverOptions.has_value();
    case AttributeId::WindowPattern: return windowPattern.has_value();
    case AttributeId::WindowFrame: return windowFrame.has_value();
    }
    // Reached only for an id that no case handles; such an attribute reads as not set.
    return false;
}

// Leaves the attribute so that Has returns false for it. Unsetting one that is not set changes
// nothing.
void Attributes::Unset(AttributeId id) {
    switch (id) {
    case AttributeId::Color: color.reset(); break;
    case AttributeId::ColorMap: colorMap.reset(); break;
    case AttributeId::Visibility: visibility.reset(); break;
    case AttributeId::Selectability: selectability.reset(); break;
    case AttributeId::RenderingOptions: renderingOptions.reset(); break;
    case AttributeId::Heuristics: heuristics.reset(); break;
    case AttributeId::TextFont: textFont.reset(); break;
    case AttributeId::TextAlignment: textAlignment.reset(); break;
    case AttributeId::TextSpacing: textSpacing.reset(); break;
    case AttributeId::LineWeight: lineWeight.reset(); break;
    case AttributeId::EdgeWeight: edgeWeight.reset(); break;
    case AttributeId::MarkerSize: markerSize.reset(); break;
    case AttributeId::LinePattern: linePattern.reset(); break;
    case AttributeId::EdgePattern: edgePattern.reset(); break;
    case AttributeId::FacePattern: facePattern.reset(); break;
    case AttributeId::MarkerSymbol: markerSymbol.reset(); break;
    case AttributeId::ModellingMatrix: modellingMatrix.reset(); break;
    case AttributeId::UserOptions: userOptions.reset(); break;
    // Drops all the user indices at once, as the id names the whole collection; line styles and
    // glyphs below work the same way.
    case AttributeId::UserIndex: userIndices.clear(); break;
    case AttributeId::UserValue: userValue.reset(); break;
    case AttributeId::Conditions: conditions.reset(); break;
    case AttributeId::Camera: camera.reset(); break;
    case AttributeId::LineStyles: lineStyles.clear(); break;
    case AttributeId::Glyphs: glyphs.clear(); break;
    case AttributeId::Handedness: handedness.reset(); break;
    case AttributeId::DriverOptions: driverOptions.reset(); break;
    case AttributeId::WindowPattern: windowPattern.reset(); break;
    case AttributeId::WindowFrame: windowFrame.reset(); break;
    }
}

// Asks Has about each id from 0 up, stopping at the first one set. An attribute without a case in
// Has would go unnoticed here, and a set holding only that one would pass as empty.
bool Attributes::IsEmpty() const {
    for (int i = 0; i < kAttributeCount; ++i) {
        if (Has(static_cast<AttributeId>(i))) return false;
    }
    return true;
}

}  // namespace plat::scene
