/*
 * Builds, searches and takes apart a tree of segments whose items are owned through their parent's
 * contents list. The Add methods give an item a fresh key, record it in whichever side index
 * applies (child names, image names, referrers) and then pass it to Insert, which links it and
 * registers it by key. Erase takes the same entries out again, so a new index needs a change on
 * both sides. Resolve and ResolvePattern turn path text into segments by walking from a base
 * segment or from the root.
 */
#include "platform/scene/tree.h"

#include <algorithm>
#include <unordered_set>

#include "text.h"

namespace plat::scene {
namespace {

// The pieces are views into path, so the caller's text must outlive them. Empty pieces are kept:
// "a//b" gives "a", "" and "b", which lets both callers refuse the empty name.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The loop runs one step past the last character so that the final piece, which no '/' ends,
    // is pushed too.
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            parts.push_back(text::Trim(path.substr(start, i - start)));
            start = i + 1;
        }
    }
    return parts;
}

// One or two dots do not count here, as Resolve handles "." and ".." before it asks.
bool IsDots(std::string_view name) {
    return name.size() >= 3 && std::all_of(name.begin(), name.end(), [](char c) { return c == '.'; });
}

// '*' matches any run of characters; letters compare without regard to case.
bool GlobMatch(std::string_view pattern, std::string_view name) {
    if (pattern.empty()) return name.empty();
    if (pattern.front() == '*') {
        // Tries each length for the run, from nothing to the whole rest of the name. "a*" matches
        // "a" because skip 0 leaves an empty pattern against an empty name.
        for (std::size_t skip = 0; skip <= name.size(); ++skip) {
            if (GlobMatch(pattern.substr(1), name.substr(skip))) return true;
        }
        return false;
    }
    return !name.empty() && text::EqualsNoCase(pattern.substr(0, 1), name.substr(0, 1)) &&
           GlobMatch(pattern.substr(1), name.substr(1));
}

// Keeps the order of first discovery. Several segments can lead to one result, as when siblings
// are all followed by "..", and the parent must then appear once.
void AddUnique(std::vector<Segment*>& segments, Segment* segment) {
    if (std::find(segments.begin(), segments.end(), segment) == segments.end()) segments.push_back(segment);
}

// The segment itself comes first, so "..." also stands for zero levels. Includes are not followed.
void AddWithDescendants(std::vector<Segment*>& segments, Segment& segment) {
    AddUnique(segments, &segment);
    for (const auto& item : segment.Contents()) {
        if (item->Kind() == ItemKind::Segment) AddWithDescendants(segments, static_cast<Segment&>(*item));
    }
}

}  // namespace

SegmentTree::SegmentTree() {
    // The root is the one segment created with a null owner, and that null is how Erase, PathOf
    // and Resolve recognise it.
    root_ = std::make_unique<Segment>(nextKey_++, nullptr, "");
    items_[root_->GetKey()] = root_.get();
}

SegmentTree::~SegmentTree() = default;

Item* SegmentTree::Find(Key key) const {
    const auto found = items_.find(key);
    return found == items_.end() ? nullptr : found->second;
}

Segment* SegmentTree::FindSegment(Key key) const {
    Item* item = Find(key);
    return item && item->Kind() == ItemKind::Segment ? static_cast<Segment*>(item) : nullptr;
}

Geometry* SegmentTree::FindGeometry(Key key) const {
    Item* item = Find(key);
    return item && item->Kind() == ItemKind::Geometry ? static_cast<Geometry*>(item) : nullptr;
}

// Includes and styles share the Reference class, so both kinds pass the cast.
Reference* SegmentTree::FindReference(Key key) const {
    Item* item = Find(key);
    return item && (item->Kind() == ItemKind::Include || item->Kind() == ItemKind::Style)
               ? static_cast<Reference*>(item)
               : nullptr;
}

void SegmentTree::Insert(Segment& owner, std::unique_ptr<Item> item) {
    // Take the reference before the move, since item is null afterwards. The stored position_ is a
    // list iterator and stays valid while neighbours come and go, which Erase and BringToFront
    // rely on.
    Item& added = *item;
    items_[added.GetKey()] = &added;
    owner.contents_.push_back(std::move(item));
    added.position_ = std::prev(owner.contents_.end());
}

Segment& SegmentTree::AddSegment(Segment& parent, std::string_view name) {
    const std::string trimmed(text::Trim(name));
    auto segment = std::make_unique<Segment>(nextKey_++, &parent, trimmed);
    Segment& added = *segment;
    // Unnamed segments stay out of the name index. PathOf writes them as "@key", and Resolve reads
    // that form back.
    if (!trimmed.empty()) parent.children_[text::LowerAscii(trimmed)] = &added;
    Insert(parent, std::move(segment));
    return added;
}

Geometry& SegmentTree::AddGeometry(Segment& owner, GeometryData data) {
    auto geometry = std::make_unique<Geometry>(nextKey_++, &owner, std::move(data));
    Geometry& added = *geometry;
    // Reads the image through the new item, as data has already been moved from. Images sharing a
    // name queue up in order of creation.
    if (const auto* image = std::get_if<Image>(&added.Data()); image && !image->Name().empty()) {
        namedImages_[text::LowerAscii(image->Name())].push_back(added.GetKey());
    }
    Insert(owner, std::move(geometry));
    return added;
}

Reference& SegmentTree::AddReference(Segment& owner, ItemKind kind, Segment& target, std::string condition) {
    auto reference = std::make_unique<Reference>(nextKey_++, kind, &owner, &target, std::move(condition));
    Reference& added = *reference;
    // The target remembers who points to it, so that Erase can remove those references before the
    // target goes.
    target.referrers_.push_back(added.GetKey());
    Insert(owner, std::move(reference));
    return added;
}

void SegmentTree::CollectSubtree(Item& item, std::vector<Item*>& items) const {
    items.push_back(&item);
    if (item.Kind() != ItemKind::Segment) return;
    for (const auto& child : static_cast<Segment&>(item).Contents()) CollectSubtree(*child, items);
}

// Works in three stages: references from outside, index entries of the subtree, then the objects
// themselves. The root has no owner and is left alone.
void SegmentTree::Erase(Item& item) {
    Segment* owner = item.Owner();
    if (!owner) return;  // the root stays
    std::vector<Item*> doomed;
    CollectSubtree(item, doomed);
    const std::unordered_set<const Item*> inSubtree(doomed.begin(), doomed.end());
    // Includes and styles elsewhere that point into the subtree go first,
    // while the segments they point to still exist.
    std::vector<Key> outside;
    for (const Item* one : doomed) {
        if (one->Kind() != ItemKind::Segment) continue;
        for (const Key key : static_cast<const Segment*>(one)->referrers_) {
            const Item* referrer = Find(key);
            // References inside the subtree are skipped, because they are unregistered with it
            // below.
            if (referrer && !inSubtree.count(referrer)) outside.push_back(key);
        }
    }
    // Needs its own loop: erasing a reference removes its key from the very referrers_ list that
    // the loop above walks.
    for (const Key key : outside) {
        if (Item* referrer = Find(key)) Erase(*referrer);
    }
    // All doomed objects are still alive here, which matters because a reference's target may
    // itself be in the subtree.
    for (Item* one : doomed) {
        if (one->Kind() == ItemKind::Include || one->Kind() == ItemKind::Style) {
            std::erase(static_cast<Reference*>(one)->Target().referrers_, one->GetKey());
        } else if (one->Kind() == ItemKind::Geometry) {
            const auto* image = std::get_if<Image>(&static_cast<Geometry*>(one)->Data());
            if (image && !image->Name().empty()) std::erase(namedImages_[text::LowerAscii(image->Name())], one->GetKey());
        }
        items_.erase(one->GetKey());
    }
    // The name index of the owner survives, so the top segment must leave it. The indexes of
    // deeper segments vanish along with them.
    if (item.Kind() == ItemKind::Segment) {
        const auto& name = static_cast<Segment&>(item).Name();
        if (!name.empty()) owner->children_.erase(text::LowerAscii(name));
    }
    // Destroys the item and, through ownership, everything below it. It has to come last, as item
    // dangles from here on.
    owner->contents_.erase(item.position_);
}

void SegmentTree::BringToFront(Item& item) {
    Segment* owner = item.Owner();
    if (!owner) return;
    // The end of the list counts as the front. Splicing relinks the node in place, so position_
    // needs no update.
    owner->contents_.splice(owner->contents_.end(), owner->contents_, item.position_);
}

std::string SegmentTree::PathOf(const Segment& segment) const {
    if (!segment.Owner()) return "/";
    std::vector<std::string> names;
    // Climbs from the segment to the root, so the names come out backwards and are joined in
    // reverse. An unnamed segment with key 7 inside "a" becomes "/a/@7".
    for (const Segment* s = &segment; s->Owner(); s = s->Owner()) {
        names.push_back(s->Name().empty() ? "@" + std::to_string(s->GetKey()) : s->Name());
    }
    std::string path;
    for (auto name = names.rbegin(); name != names.rend(); ++name) path += "/" + *name;
    return path;
}

bool SegmentTree::IsAncestorOrSelf(const Segment& ancestor, const Segment& segment) {
    for (const Segment* s = &segment; s; s = s->Owner()) {
        if (s == &ancestor) return true;
    }
    return false;
}

bool SegmentTree::WouldCycle(const Segment& includer, const Segment& target) const {
    // The includer would be drawn inside itself if it can be reached from the
    // target through subsegments and includes.
    std::vector<const Segment*> pending{&target};
    // Guards against walking a segment again when several includes lead to it.
    std::vector<const Segment*> seen;
    while (!pending.empty()) {
        const Segment* segment = pending.back();
        pending.pop_back();
        // Tests ancestors as well as equality: drawing a segment also draws what lies below it, so
        // an includer anywhere underneath closes the loop.
        if (IsAncestorOrSelf(*segment, includer)) return true;
        if (std::find(seen.begin(), seen.end(), segment) != seen.end()) continue;
        seen.push_back(segment);
        for (const auto& item : segment->Contents()) {
            if (item->Kind() == ItemKind::Segment) pending.push_back(static_cast<const Segment*>(item.get()));
            if (item->Kind() == ItemKind::Include) pending.push_back(&static_cast<const Reference&>(*item).Target());
        }
    }
    return false;
}

// Follows one name at a time and sets status on each way out. With create, missing plain names are
// added as the walk goes, and those already added stay if a later name fails.
Segment* SegmentTree::Resolve(Segment& base, std::string_view path, bool create, Status& status) {
    std::string_view rest = text::Trim(path);
    if (rest.empty()) {
        status = Status::Error("empty segment path");
        return nullptr;
    }
    Segment* current = &base;
    if (rest.front() == '/' || rest.front() == '?') {
        current = root_.get();
        rest.remove_prefix(1);
        if (text::Trim(rest).empty()) {
            status = Status::Ok();
            return current;
        }
    }
    for (const std::string_view name : SplitPath(rest)) {
        const auto fail = [&](const std::string& reason) {
            status = Status::Error(reason + " in \"" + std::string(path) + "\"");
            return nullptr;
        };
        if (name.empty()) return fail("empty segment name");
        if (name == ".") continue;
        if (name == "..") {
            if (!current->Owner()) return fail("\"..\" above the root");
            current = current->Owner();
            continue;
        }
        if (name.front() == '@') {
            const auto key = text::ParseInteger(name.substr(1));
            Segment* child = key ? FindSegment(*key) : nullptr;
            // The key must belong to a direct child of the current segment; a valid key elsewhere
            // in the tree is refused.
            if (!child || child->Owner() != current) return fail("no subsegment " + std::string(name));
            current = child;
            continue;
        }
        // Checked before the lookup so that create cannot make a segment with a wildcard for its
        // name.
        if (name.find('*') != std::string_view::npos || IsDots(name)) return fail("wildcard");
        Segment* child = current->Child(name);
        if (!child) {
            if (!create) return fail("no segment \"" + std::string(name) + "\"");
            child = &AddSegment(*current, name);
        }
        current = child;
    }
    status = Status::Ok();
    return current;
}

// Carries a whole set of segments from name to name. Finding nothing is no error: the list is
// empty and status stays Ok, while an empty pattern or name gives an error.
std::vector<Segment*> SegmentTree::ResolvePattern(Segment& base, std::string_view pattern, Status& status) {
    std::string_view rest = text::Trim(pattern);
    std::vector<Segment*> current{&base};
    status = Status::Ok();
    if (rest.empty()) {
        status = Status::Error("empty segment pattern");
        return {};
    }
    if (rest.front() == '/' || rest.front() == '?') {
        current = {root_.get()};
        rest.remove_prefix(1);
        if (text::Trim(rest).empty()) return current;
    }
    for (const std::string_view name : SplitPath(rest)) {
        if (name.empty()) {
            status = Status::Error("empty segment name in \"" + std::string(pattern) + "\"");
            return {};
        }
        std::vector<Segment*> next;
        for (Segment* segment : current) {
            if (name == ".") {
                AddUnique(next, segment);
            } else if (name == "..") {
                // The root simply drops out here, where Resolve would report an error.
                if (segment->Owner()) AddUnique(next, segment->Owner());
            } else if (name == "...") {
                AddWithDescendants(next, *segment);
            } else if (name.front() == '@') {
                const auto key = text::ParseInteger(name.substr(1));
                Segment* child = key ? FindSegment(*key) : nullptr;
                if (child && child->Owner() == segment) AddUnique(next, child);
            } else {
                for (const auto& item : segment->Contents()) {
                    if (item->Kind() != ItemKind::Segment) continue;
                    auto* child = static_cast<Segment*>(item.get());
                    // A lone "*" takes unnamed children too; other patterns need a name to compare
                    // with.
                    const bool match = name == "*" || (!child->Name().empty() && GlobMatch(name, child->Name()));
                    if (match) AddUnique(next, child);
                }
            }
        }
        current = std::move(next);
    }
    return current;
}

Key SegmentTree::FindNamedImage(std::string_view name) const {
    const auto found = namedImages_.find(text::LowerAscii(text::Trim(name)));
    // The list can be empty, since Erase removes keys but leaves the map entry. Otherwise the
    // newest image of that name wins, and erasing it brings back the one before.
    if (found == namedImages_.end() || found->second.empty()) return kNoKey;
    return found->second.back();
}

}  // namespace plat::scene
