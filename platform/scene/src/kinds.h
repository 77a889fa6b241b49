#pragma once
// Names of the kinds of things that colour, visibility, selectability and
// attribute locks distinguish ("faces", "lines", "cutting planes", ...).
#include <string>
#include <string_view>
#include <vector>

namespace plat::scene::kinds {

// One spelling per kind: lower case, plural ("face" -> "faces",
// "polyline" and "polylines" -> "lines", "marker" -> "markers").
std::string Canonical(std::string_view name);

// What "geometry" stands for in colours and in visibility/selectability.
const std::vector<std::string>& GeometryColourKinds();
const std::vector<std::string>& GeometrySwitchKinds();

}  // namespace plat::scene::kinds
