/*
 * Finds the item, attributes or net that a facade call works on, starting from the database's
 * stack of open items, a key or a path. A refused lookup logs its reason under the call's name and
 * returns null, false or nullopt, so the caller can simply stop.
 */
#include "call.h"

#include "platform/scene/kit.h"

namespace plat::scene::detail {

Call::Call(std::string_view name) : db_(CurrentDatabase()), name_(name) {}

bool Call::Fail(std::string_view reason) const {
    db_.Log().Error(name_, reason);
    return false;
}

bool Call::Check(const Status& status) const { return status ? true : Fail(status.Reason()); }

Segment* Call::OpenSegment() const {
    if (db_.OpenItems().empty()) {
        Fail("no segment is open");
        return nullptr;
    }
    Segment* segment = db_.CurrentSegment();
    if (!segment) Fail("a geometry is open, not a segment");
    return segment;
}

Item* Call::OpenItem() const {
    const auto& open = db_.OpenItems();
    if (open.empty()) {
        Fail("no segment is open");
        return nullptr;
    }
    // A vertex index of 0 or more means that a vertex is open on top; a negative one means the
    // entry is the item itself.
    if (open.back().vertex >= 0) {
        Fail("a vertex is open; only its colour can be set");
        return nullptr;
    }
    return Tree().Find(open.back().key);
}

// The attributes are made before the change is known to be valid, so Modify calls Trim afterwards
// to drop an object that stayed empty.
Attributes* Call::SettableAttributes() const {
    Item* item = OpenItem();
    return item ? &item->EnsureAttributes() : nullptr;
}

// `ok` separates the two null results: false when no item can be used, true when the item merely
// has no local attributes.
const Attributes* Call::LocalAttributes(bool& ok) const {
    const Item* item = OpenItem();
    ok = item != nullptr;
    return item ? item->LocalAttributes() : nullptr;
}

std::optional<NetResolver> Call::Net(std::span<const Key> keys) const {
    if (keys.empty()) {
        const Item* item = OpenItem();
        if (!item) return std::nullopt;
        return NetResolver::ForItem(*item);
    }
    Status status;
    auto net = NetResolver::ForKeyPath(Tree(), keys, status);
    if (!net) Fail(status.Reason());
    return net;
}

// Reads the stack directly instead of through OpenItem, which would log when nothing is open.
void Call::Trim() const {
    const auto& open = db_.OpenItems();
    if (open.empty()) return;
    if (Item* item = Tree().Find(open.back().key)) item->TrimAttributes();
}

Item* Call::ItemByKey(Key key) const {
    Item* item = Tree().Find(key);
    if (!item) Fail("unknown key " + std::to_string(key));
    return item;
}

Segment* Call::SegmentByKey(Key key) const {
    Item* item = ItemByKey(key);
    if (!item) return nullptr;
    // The cast below is valid only for this kind.
    if (item->Kind() != ItemKind::Segment) {
        Fail("key " + std::to_string(key) + " is a " + std::string(item->TypeName()) + ", not a segment");
        return nullptr;
    }
    return static_cast<Segment*>(item);
}

Segment* Call::SegmentByPath(std::string_view path, bool create) const {
    Status status;
    Segment* segment = Tree().Resolve(db_.PathBase(), path, create, status);
    if (!segment) Fail(status.Reason());
    return segment;
}

}  // namespace plat::scene::detail
