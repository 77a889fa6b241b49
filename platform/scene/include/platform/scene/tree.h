#pragma once
// The segment tree: the root "/", the registry of keys, paths and their
// resolution, and the structural changes (add, delete, bring to front).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/item.h"
#include "platform/scene/status.h"

namespace plat::scene {

class SegmentTree {
public:
    SegmentTree();
    ~SegmentTree();
    SegmentTree(const SegmentTree&) = delete;
    SegmentTree& operator=(const SegmentTree&) = delete;

    Segment& Root() { return *root_; }
    const Segment& Root() const { return *root_; }

    // Null for a key that was never handed out or whose item is deleted.
    Item* Find(Key key) const;
    Segment* FindSegment(Key key) const;
    Geometry* FindGeometry(Key key) const;
    Reference* FindReference(Key key) const;

    // `name` empty makes a nameless segment; a named one must be free.
    Segment& AddSegment(Segment& parent, std::string_view name);
    Geometry& AddGeometry(Segment& owner, GeometryData data);
    Reference& AddReference(Segment& owner, ItemKind kind, Segment& target, std::string condition);
    // Deletes the item; a segment goes with its whole subtree and with every
    // include and style, anywhere, that points into that subtree.
    void Erase(Item& item);
    // Moves the item to the end of its segment's contents (drawn last).
    void BringToFront(Item& item);

    // "/", "/scene/overwrite", "/drawings/@42" (a nameless segment by key).
    std::string PathOf(const Segment& segment) const;
    static bool IsAncestorOrSelf(const Segment& ancestor, const Segment& segment);
    // Whether including `target` in `includer` would draw a segment inside itself.
    bool WouldCycle(const Segment& includer, const Segment& target) const;

    // One segment from a path relative to `base`: "/a/b", "a/b", ".", "..",
    // "../x", "?Style Library/x" (same as "/Style Library/x"), "@42".
    // With `create`, missing named segments are made along the way.
    Segment* Resolve(Segment& base, std::string_view path, bool create, Status& status);
    // Segments matching a search pattern: a path whose components
    // may also be "*", a pattern with '*', or "..." (a segment and all
    // segments below it). An empty result is no error.
    std::vector<Segment*> ResolvePattern(Segment& base, std::string_view pattern, Status& status);

    // The image of that name inserted last that still exists; kNoKey when none.
    Key FindNamedImage(std::string_view name) const;

private:
    void Insert(Segment& owner, std::unique_ptr<Item> item);
    void CollectSubtree(Item& item, std::vector<Item*>& items) const;

    std::unique_ptr<Segment> root_;
    Key nextKey_ = 1;
    std::unordered_map<Key, Item*> items_;
    std::map<std::string, std::vector<Key>> namedImages_;
};

}  // namespace plat::scene
