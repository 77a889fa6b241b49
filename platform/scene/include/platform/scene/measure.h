#pragma once
// A size with its unit, as line and edge weights and marker sizes are given:
// "2" (relative to the normal size), "1.0 pt", "3 px", "0.02 sru".
#include <optional>
#include <string>
#include <string_view>

namespace plat::scene {

enum class Unit {
    Relative,  // a factor of the normal size
    Points,    // "pt", 1/72 inch
    Pixels,    // "px"
    Sru,       // subscreen-relative: 1 sru is the height of the window
    Oru,       // object units
    Wru,       // world units
    Percent,   // "%"
};

struct Measure {
    float value = 1;
    Unit unit = Unit::Relative;

    // A non-negative number, optionally followed by a unit word.
    static std::optional<Measure> Parse(std::string_view text);
    // "2", "1 pt", "0.02 sru".
    std::string Text() const;
    friend bool operator==(const Measure&, const Measure&) = default;
};

}  // namespace plat::scene
