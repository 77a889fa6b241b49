/*
 * Names an item's type, manages the attribute block that an item allocates on demand, and finds
 * child segments by name.
 */
#include "platform/scene/item.h"

#include "text.h"

namespace plat::scene {

std::string_view Item::TypeName() const {
    switch (kind_) {
    case ItemKind::Segment: return "segment";
    case ItemKind::Include: return "include";
    case ItemKind::Style: return "style";
    // The downcast relies on kind_ being Geometry for Geometry objects alone.
    case ItemKind::Geometry: return GeometryTypeName(static_cast<const Geometry*>(this)->Type());
    }
    return "";
}

Attributes& Item::EnsureAttributes() {
    if (!attributes_) attributes_ = std::make_unique<Attributes>();
    return *attributes_;
}

void Item::TrimAttributes() {
    if (attributes_ && attributes_->IsEmpty()) attributes_.reset();
}

Segment* Segment::Child(std::string_view name) const {
    // Keys in children_ must be stored trimmed and lower case, or this lookup misses them.
    const auto found = children_.find(text::LowerAscii(text::Trim(name)));
    return found == children_.end() ? nullptr : found->second;
}

}  // namespace plat::scene
