#pragma once
// Line patterns and line styles as the scene holds them, turned into dash
// lengths and arrowheads in pixels.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::render::detail {

struct Arrowhead {
    double size = 0;    // pixels
    bool round = false; // a disc instead of a triangle
};

struct LineLook {
    std::vector<double> dashes;  // on, off, ... in pixels; empty is solid
    std::optional<Arrowhead> start, end;
};

// `pattern` is the line pattern: a basic pattern ("---", "- -", "...", "-.",
// "-..", "-...", "center", "phantom"), or the name of a line style whose
// definition `styleDefinition` gives ("10 dash, 6 blank", "start arrow =
// 10 pixel Kqg_FilledArrow, dash"). Dash lengths grow with the line weight.
LineLook ResolveLineLook(std::string_view pattern, const std::optional<std::string>& styleDefinition, double weightPixels);

}  // namespace plat::render::detail
