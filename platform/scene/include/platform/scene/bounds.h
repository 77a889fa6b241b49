#pragma once
// The box around what a segment draws ("circumcuboid"), in the segment's own
// coordinates: its geometry, its subsegments and the segments it includes,
// each carried through the modelling matrices below the segment.
// Subsegments whose heuristics say "exclude bounding" are left out.
#include <optional>

#include "platform/scene/item.h"
#include "platform/scene/types.h"

namespace plat::scene {

// nullopt when the item holds no geometry.
std::optional<Box> Circumcuboid(const Item& item);

}  // namespace plat::scene
