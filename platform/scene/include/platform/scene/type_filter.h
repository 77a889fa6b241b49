#pragma once
// The type lists of contents searches, flushes and existence tests:
// "everything", "geometry", "segments", "includes", "styles", a geometry type
// in singular or plural ("lines", "polyline", "circular arcs", "text"), and,
// where allowed, "attributes" or an attribute name ("color", "user options");
// "no <type>" takes a type out again. An empty list means everything.
#include <bitset>
#include <string_view>

#include "platform/scene/attributes.h"
#include "platform/scene/geometry.h"
#include "platform/scene/item.h"
#include "platform/scene/status.h"

namespace plat::scene {

class TypeFilter {
public:
    // Refuses unknown type names; attribute names only with `withAttributes`.
    static Status Parse(std::string_view text, bool withAttributes, TypeFilter& filter);

    bool Matches(const Item& item) const;
    bool Matches(AttributeId id) const { return attributes_.test(static_cast<std::size_t>(id)); }
    bool AnyAttribute() const { return attributes_.any(); }

private:
    static constexpr std::size_t kSegmentBit = kGeometryTypeCount;
    static constexpr std::size_t kIncludeBit = kGeometryTypeCount + 1;
    static constexpr std::size_t kStyleBit = kGeometryTypeCount + 2;
    static constexpr std::size_t kItemBits = kGeometryTypeCount + 3;
    // Adds (or with `remove` takes out) what one name stands for; false when unknown.
    bool Apply(std::string_view name, bool remove, bool withAttributes);

    std::bitset<kItemBits> items_;
    std::bitset<kAttributeCount> attributes_;
};

}  // namespace plat::scene
