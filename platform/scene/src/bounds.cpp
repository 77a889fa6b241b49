/*
 * Measures an item by walking the segment tree depth first and merging the boxes of geometries,
 * child segments and include targets. SegmentBox gathers a segment's contents in that segment's
 * own coordinates; PlacedBox calls it and moves the result into the parent's coordinates, so
 * matrices take effect one level at a time on the way back up. Styles add nothing, and a nested
 * segment whose heuristics exclude it is skipped with its whole subtree.
 */
#include "platform/scene/bounds.h"

#include "platform/scene/maths.h"
#include "platform/scene/option_setting.h"

namespace plat::scene {
namespace {

// Includes cannot form cycles (the facade refuses them); the limit only
// guards against a corrupted tree.
constexpr int kMaxDepth = 1000;

bool ExcludedFromBounds(const Segment& segment) {
    const Attributes* attributes = segment.LocalAttributes();
    if (!attributes || !attributes->heuristics) return false;
    const auto value = attributes->heuristics->Find("exclude bounding");
    return value && IsOnValue(*value);
}

Box SegmentBox(const Segment& segment, int depth);

// A segment placed inside another: its own modelling matrix applies.
Box PlacedBox(const Segment& segment, int depth) {
    Box box = SegmentBox(segment, depth + 1);
    const Attributes* attributes = segment.LocalAttributes();
    if (attributes && attributes->modellingMatrix) box = TransformBox(box, *attributes->modellingMatrix);
    return box;
}

Box SegmentBox(const Segment& segment, int depth) {
    Box box;
    // Past the limit a branch counts as empty, so the boxes found above it still stand.
    if (depth > kMaxDepth) return box;
    for (const auto& item : segment.Contents()) {
        switch (item->Kind()) {
        case ItemKind::Geometry: box.Add(LocalBounds(static_cast<const Geometry&>(*item).Data())); break;
        case ItemKind::Segment: {
            const auto& child = static_cast<const Segment&>(*item);
            if (!ExcludedFromBounds(child)) box.Add(PlacedBox(child, depth));
            break;
        }
        case ItemKind::Include: {
            const Segment& target = static_cast<const Reference&>(*item).Target();
            if (!ExcludedFromBounds(target)) box.Add(PlacedBox(target, depth));
            break;
        }
        case ItemKind::Style: break;
        }
    }
    return box;
}

}  // namespace

// The item asked about is not itself tested for exclusion. A segment is measured without its own
// modelling matrix, an include with its target's. A style, or a segment with nothing to measure,
// gives nullopt.
std::optional<Box> Circumcuboid(const Item& item) {
    Box box;
    if (item.Kind() == ItemKind::Segment) box = SegmentBox(static_cast<const Segment&>(item), 0);
    else if (item.Kind() == ItemKind::Geometry) box = LocalBounds(static_cast<const Geometry&>(item).Data());
    else if (item.Kind() == ItemKind::Include) box = PlacedBox(static_cast<const Reference&>(item).Target(), 0);
    if (box.IsEmpty()) return std::nullopt;
    return box;
}

}  // namespace plat::scene
