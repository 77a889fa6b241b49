/*
 * Reads a list of type names into a filter and tests items against it. Parse splits the text and
 * hands the names in order to Apply, which sets or clears bits in one set for item types and
 * another for attributes. Matches then looks up the bit for an item's kind, or for its geometry
 * type.
 */
#include "platform/scene/type_filter.h"

#include <string>

#include "platform/scene/option_text.h"
#include "text.h"

namespace plat::scene {
namespace {

// The geometry type a name stands for, singular or plural.
std::optional<GeometryType> FindGeometryType(const std::string& name) {
    for (int i = 0; i < kGeometryTypeCount; ++i) {
        const auto type = static_cast<GeometryType>(i);
        const std::string typeName(GeometryTypeName(type));
        if (name == typeName || name == typeName + "s" || name == typeName + "es") return type;
    }
    if (name == "texts" || name == "strings" || name == "string") return GeometryType::Text;
    return std::nullopt;
}

}  // namespace

// Collects the bits for the name in local masks first, so an unknown name returns false with the
// filter unchanged. Attribute names count as unknown unless withAttributes is set.
bool TypeFilter::Apply(std::string_view rawName, bool remove, bool withAttributes) {
    const std::string name = text::CanonicalName(rawName);
    std::bitset<kItemBits> items;
    std::bitset<kAttributeCount> attributes;
    if (name == "everything") {
        items.set();
        if (withAttributes) attributes.set();
    } else if (name == "geometry") {
        for (int i = 0; i < kGeometryTypeCount; ++i) items.set(i);
    } else if (name == "segment" || name == "segments" || name == "subsegment" || name == "subsegments") {
        items.set(kSegmentBit);
    } else if (name == "include" || name == "includes") {
        items.set(kIncludeBit);
    } else if (name == "style" || name == "styles") {
        items.set(kStyleBit);
    } else if (const auto type = FindGeometryType(name)) {
        // A geometry type's bit number is its enum value, which is also how Matches finds it.
        items.set(static_cast<std::size_t>(*type));
    } else if (withAttributes && (name == "attribute" || name == "attributes")) {
        attributes.set();
    } else if (const auto id = withAttributes ? FindAttribute(name) : std::nullopt) {
        attributes.set(static_cast<std::size_t>(*id));
    } else {
        return false;
    }
    // Names take effect in order. "everything, no segments" leaves all but segments, while "no
    // segments, everything" ends with segments included.
    if (remove) {
        items_ &= ~items;
        attributes_ &= ~attributes;
    } else {
        items_ |= items;
        attributes_ |= attributes;
    }
    return true;
}

Status TypeFilter::Parse(std::string_view textValue, bool withAttributes, TypeFilter& filter) {
    std::vector<OptionItem> items;
    if (Status status = SplitOptions(textValue, items); !status) return status;
    TypeFilter parsed;
    // Empty text selects everything rather than nothing.
    if (items.empty()) parsed.Apply("everything", false, withAttributes);
    for (const OptionItem& item : items) {
        std::string name = text::CanonicalName(item.name);
        const bool remove = text::StartsWith(name, "no ");
        if (remove) name = name.substr(3);
        // These options are bare names, so one that carries a value is refused like an unknown
        // type.
        if (item.value || !parsed.Apply(name, remove, withAttributes)) {
            return Status::Error("unknown type \"" + item.name + "\"");
        }
    }
    // Assigned after the last name has passed, so on an error the caller's filter keeps its old
    // contents.
    filter = parsed;
    return Status::Ok();
}

bool TypeFilter::Matches(const Item& item) const {
    switch (item.Kind()) {
    case ItemKind::Segment: return items_.test(kSegmentBit);
    case ItemKind::Include: return items_.test(kIncludeBit);
    case ItemKind::Style: return items_.test(kStyleBit);
    case ItemKind::Geometry: return items_.test(static_cast<std::size_t>(static_cast<const Geometry&>(item).Type()));
    }
    return false;
}

}  // namespace plat::scene
