#pragma once
// What every facade call needs: the current database, its name for the log,
// and the lookups that refuse bad input with a log line.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/scene/database.h"
#include "platform/scene/net.h"

namespace plat::scene::detail {

class Call {
public:
    explicit Call(std::string_view name);

    Database& Db() const { return db_; }
    SegmentTree& Tree() const { return db_.Tree(); }

    // Logs the reason and returns false.
    bool Fail(std::string_view reason) const;
    // True for success, else logs the reason.
    bool Check(const Status& status) const;

    // The open segment on top (not a geometry); logs when there is none.
    Segment* OpenSegment() const;
    // The open segment or geometry on top (not a vertex); logs when there is none.
    Item* OpenItem() const;
    // The attributes of OpenItem(), made when missing.
    Attributes* SettableAttributes() const;
    // The local attributes of OpenItem(); null without logging when none are set.
    const Attributes* LocalAttributes(bool& ok) const;
    // The net attributes at the open item, or along a key path.
    std::optional<NetResolver> Net(std::span<const Key> keys = {}) const;
    // After an unset: drops the attributes object of the open item once empty.
    void Trim() const;

    Item* ItemByKey(Key key) const;
    Segment* SegmentByKey(Key key) const;
    Segment* SegmentByPath(std::string_view path, bool create) const;
    // The geometry of that key holding data of type T; logs a wrong kind.
    template <class T>
    T* GeometryData(Key key) const {
        Item* item = ItemByKey(key);
        if (!item) return nullptr;
        auto* geometry = item->Kind() == ItemKind::Geometry ? static_cast<Geometry*>(item) : nullptr;
        T* data = geometry ? std::get_if<T>(&geometry->Data()) : nullptr;
        if (!data) Fail("key " + std::to_string(key) + " is a " + std::string(item->TypeName()) + ", not the geometry asked for");
        return data;
    }

private:
    Database& db_;
    std::string name_;
};

// Applies `change` to the setting in `slot`, starting from `fresh` when it is
// unset; the setting is dropped when the change leaves it empty. Nothing
// changes when the change is refused.
template <class Setting, class Change>
bool Modify(const Call& call, std::optional<Setting>& slot, Setting fresh, Change change) {
    Setting setting = slot ? *slot : std::move(fresh);
    const Status status = change(setting);
    if (status) {
        if (setting.IsEmpty()) slot.reset();
        else slot = std::move(setting);
    }
    call.Trim();  // may free the attributes that hold `slot`
    return call.Check(status);
}

}  // namespace plat::scene::detail
