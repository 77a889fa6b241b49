/*
 * Converts between texts such as "2 px" and a number with a unit, and checks projection names.
 * Parse works on the canonical text, splitting off the longest prefix that is a number and
 * requiring the rest to be a known unit. Text writes the short unit name, which Parse accepts
 * again.
 */
#include "platform/scene/measure.h"

#include <utility>

#include "platform/scene/camera.h"
#include "text.h"

namespace plat::scene {

std::optional<Measure> Measure::Parse(std::string_view textValue) {
    const std::string canonical = text::CanonicalName(textValue);
    std::size_t split = 0;
    while (split < canonical.size() && (std::string_view("0123456789.+-eE").find(canonical[split]) != std::string_view::npos)) {
        ++split;
    }
    // "1e" would eat a unit letter; back off to the longest number prefix.
    while (split > 0 && !text::ParseNumber(canonical.substr(0, split))) --split;
    const auto number = text::ParseFloat(canonical.substr(0, split));
    // Zero is allowed, negative sizes are not.
    if (!number || *number < 0) return std::nullopt;
    // A number without a unit is relative, so "2" and "2 px" give different units.
    static const std::pair<const char*, Unit> kUnits[] = {
        {"", Unit::Relative},     {"pt", Unit::Points},      {"pts", Unit::Points},   {"point", Unit::Points},
        {"points", Unit::Points}, {"px", Unit::Pixels},      {"pixel", Unit::Pixels}, {"pixels", Unit::Pixels},
        {"sru", Unit::Sru},       {"oru", Unit::Oru},        {"wru", Unit::Wru},      {"%", Unit::Percent},
    };
    const std::string unit(text::Trim(std::string_view(canonical).substr(split)));
    for (const auto& [name, value] : kUnits) {
        if (unit == name) return Measure{*number, value};
    }
    return std::nullopt;
}

std::string Measure::Text() const {
    // Indexed by the value of Unit, so these names must stay in the order of that enum. A new unit
    // needs an entry here and in the table of Parse.
    static const char* const kNames[] = {"", " pt", " px", " sru", " oru", " wru", " %"};
    return text::FormatNumber(value) + kNames[static_cast<int>(unit)];
}

std::optional<std::string> CanonicalProjection(std::string_view textValue) {
    const std::string canonical = text::CanonicalName(textValue);
    for (const char* name : {"perspective", "orthographic", "stretched"}) {
        if (canonical == name) return std::string(name);
    }
    return std::nullopt;
}

}  // namespace plat::scene
