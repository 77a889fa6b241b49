#pragma once
// The outlines of a model to be meshed, drawn directly under the data set's
// own segment: "RectGeometry" holds one rectangle polygon, "CircleGeometry"
// one circle, "3DBoxGeometry" one box shell with its two corners as user
// options; each keeps the
// meshing preview in its subsegment "Mesh". A data set holds at most one
// outline of each kind: drawing one empties its segment first.
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/geometry_hpoint.h"
#include "platform/scene/types.h"

namespace mesh_outline {

inline constexpr const char* kRectSegment = "RectGeometry";
inline constexpr const char* kCircleSegment = "CircleGeometry";
inline constexpr const char* kBoxSegment = "3DBoxGeometry";
inline constexpr const char* kPreviewSegment = "Mesh";

// The polygon (xmin, ymin), (xmax, ymin), (xmax, ymax), (xmin, ymax) at
// z = 0 whatever the corners' order and z; answers its key.
plat::scene::Key DrawRectangle(plat::scene::Key fileSegment, HPoint first, HPoint second);
// The circle in the x-y plane; answers its key.
plat::scene::Key DrawCircle(plat::scene::Key fileSegment, HPoint centre, float radius);
// The box between the corners as entered, which the segment keeps as user
// options; answers the shell's key.
plat::scene::Key DrawBox(plat::scene::Key fileSegment, HPoint first, HPoint second);

// The first polygon (rectangle) or shell (box) of the outline segment's own
// contents; -1 when none. The segment is made when missing.
plat::scene::Key FindRectangle(plat::scene::Key fileSegment);
plat::scene::Key FindBox(plat::scene::Key fileSegment);
// The rectangle's four points, or nothing unless it has exactly four.
std::optional<std::array<HPoint, 4>> RectanglePoints(plat::scene::Key polygon);
// The two corners stored with the box's segment, or nothing when the shell
// has no owner or its segment no corners.
std::optional<std::pair<HPoint, HPoint>> BoxCorners(plat::scene::Key shell);

// Replaces the preview lines under the outline segment (lines at z as given).
void ShowPreview(plat::scene::Key fileSegment, const char* outlineSegment,
                 const std::vector<std::pair<HPoint, HPoint>>& lines);
// Empties the outline segment: the outline and its preview go.
void FlushOutline(plat::scene::Key fileSegment, const char* outlineSegment);

}  // namespace mesh_outline
