#pragma once
// What a segment holds: subsegments, geometry, includes and styles. Each is
// an Item with a key, owned by its segment.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/attributes.h"
#include "platform/scene/geometry.h"
#include "platform/scene/types.h"

namespace plat::scene {

enum class ItemKind { Segment, Geometry, Include, Style };

class Segment;
class SegmentTree;

class Item {
public:
    virtual ~Item() = default;
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    Key GetKey() const { return key_; }
    ItemKind Kind() const { return kind_; }
    // Null for the root segment.
    Segment* Owner() const { return owner_; }
    // The key type name: "segment", "include", "style" or the geometry's type.
    std::string_view TypeName() const;

    // Attributes set on this segment or piece of geometry; null when none.
    const Attributes* LocalAttributes() const { return attributes_.get(); }
    Attributes& EnsureAttributes();
    // Drops the attributes object once nothing is set in it.
    void TrimAttributes();

protected:
    Item(Key key, ItemKind kind, Segment* owner) : key_(key), kind_(kind), owner_(owner) {}

private:
    friend class SegmentTree;
    Key key_;
    ItemKind kind_;
    Segment* owner_;
    std::unique_ptr<Attributes> attributes_;
    std::list<std::unique_ptr<Item>>::iterator position_;
};

class Segment final : public Item {
public:
    Segment(Key key, Segment* owner, std::string name) : Item(key, ItemKind::Segment, owner), name_(std::move(name)) {}

    // Empty for a nameless segment.
    const std::string& Name() const { return name_; }
    // Subsegments, geometry, includes and styles in the order they were made
    // (Bring_To_Front moves an item to the end).
    const std::list<std::unique_ptr<Item>>& Contents() const { return contents_; }
    // The named subsegment (names compare without regard to ASCII case).
    Segment* Child(std::string_view name) const;

private:
    friend class SegmentTree;
    std::string name_;
    std::list<std::unique_ptr<Item>> contents_;
    std::map<std::string, Segment*> children_;  // named subsegments by lower-case name
    std::vector<Key> referrers_;                // includes and styles that point here
};

class Geometry final : public Item {
public:
    Geometry(Key key, Segment* owner, GeometryData data) : Item(key, ItemKind::Geometry, owner), data_(std::move(data)) {}

    GeometryType Type() const { return TypeOf(data_); }
    GeometryData& Data() { return data_; }
    const GeometryData& Data() const { return data_; }

private:
    GeometryData data_;
};

// An include (the target drawn again here) or a style (the target's
// attributes applied here, when the condition holds).
class Reference final : public Item {
public:
    Reference(Key key, ItemKind kind, Segment* owner, Segment* target, std::string condition)
        : Item(key, kind, owner), target_(target), condition_(std::move(condition)) {}

    Segment& Target() const { return *target_; }
    // Empty for an include and for an unconditional style.
    const std::string& Condition() const { return condition_; }

private:
    Segment* target_;
    std::string condition_;
};

}  // namespace plat::scene
