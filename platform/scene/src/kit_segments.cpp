// Facade: the current database, segments, includes, styles, searches and
// opening geometry.
#include "call.h"
#include "platform/scene/kit.h"
#include "platform/scene/type_filter.h"
#include "text.h"

namespace plat::scene {
namespace {

using detail::Call;

// Null means no database was chosen, and CurrentDatabase then falls back to the default one.
// UseDatabase sets and restores it.
Database* g_current = nullptr;

// Builds the default database on first use. The pointer itself is returned by reference, so that
// ResetDefaultDatabase can put a new object into the same static.
std::unique_ptr<Database>& DefaultDatabase() {
    static std::unique_ptr<Database> database = std::make_unique<Database>();
    return database;
}

// Shared by Delete_Segment and Delete_By_Key. The root is recognised by its missing owner. The
// open stack holds keys, so deleting an item that is open, or that holds what is open, would leave
// entries there that name nothing.
bool DeleteItem(const Call& call, Item& item) {
    if (!item.Owner()) return call.Fail("the root segment cannot be deleted");
    if (call.Db().IsOpenWithin(item)) {
        return call.Fail("key " + std::to_string(item.GetKey()) + " is open (or holds what is open)");
    }
    call.Tree().Erase(item);
    return true;
}

// Works in two passes: the first checks all segments for matching open items, the second erases. A
// refusal therefore comes before anything has changed, even when the last segment of the list is
// the one that causes it.
bool FlushSegments(const Call& call, const std::vector<Segment*>& segments, std::string_view types) {
    TypeFilter filter;
    if (!call.Check(TypeFilter::Parse(types, true, filter))) return false;
    for (const Segment* segment : segments) {
        for (const auto& item : segment->Contents()) {
            if (filter.Matches(*item) && call.Db().IsOpenWithin(*item)) {
                return call.Fail("segment " + call.Tree().PathOf(*segment) + " holds an open item");
            }
        }
    }
    // Keys are kept instead of pointers because flushing one segment can delete another from the
    // same list. If the list holds a segment and its child, flushing the first may erase the
    // second, whose key then finds nothing and is skipped.
    std::vector<Key> keys;
    for (const Segment* segment : segments) keys.push_back(segment->GetKey());
    for (const Key key : keys) {
        Segment* segment = call.Tree().FindSegment(key);  // an earlier flush may have deleted it
        if (!segment) continue;
        // Matching keys are gathered before erasing, since Erase changes the contents this loop
        // runs over.
        std::vector<Key> doomed;
        for (const auto& item : segment->Contents()) {
            if (filter.Matches(*item)) doomed.push_back(item->GetKey());
        }
        for (const Key one : doomed) {
            // Looked up again in case an earlier erase in this loop has already taken the item
            // away.
            if (Item* item = call.Tree().Find(one)) call.Tree().Erase(*item);
        }
        // LocalAttributes is tested first so that EnsureAttributes isn't called for a segment that
        // has no attributes to unset.
        if (filter.AnyAttribute() && segment->LocalAttributes()) {
            Attributes& attributes = segment->EnsureAttributes();
            for (int id = 0; id < kAttributeCount; ++id) {
                if (filter.Matches(static_cast<AttributeId>(id))) attributes.Unset(static_cast<AttributeId>(id));
            }
            segment->TrimAttributes();
        }
    }
    return true;
}

// Adds an include or style to the open segment. A null target means that the caller's lookup
// failed, so the wrappers can pass their lookup straight in and get kNoKey back.
Key AddReference(const Call& call, ItemKind kind, Segment* target, std::string_view condition) {
    Segment* owner = call.OpenSegment();
    if (!owner || !target) return kNoKey;
    // An include draws its target inside the owner, so a loop would have no end. Styles skip this
    // test because NetResolver takes just the target's own attributes and doesn't follow it
    // further.
    if (kind == ItemKind::Include && call.Tree().WouldCycle(*owner, *target)) {
        call.Fail("including " + call.Tree().PathOf(*target) + " in " + call.Tree().PathOf(*owner) +
                  " would draw a segment inside itself");
        return kNoKey;
    }
    std::string canonical = text::CanonicalName(condition);
    // The name is the condition without its leading '!', so "!selected" is checked as "selected".
    // It is a view into canonical and must not be used once canonical has been moved from.
    const std::string_view name = canonical.empty() || canonical.front() != '!' ? std::string_view(canonical)
                                                                                  : std::string_view(canonical).substr(1);
    // An empty condition means an unconditional style and passes. A lone "!" or a blank text
    // leaves an empty name and is refused, as is a name holding a comma, a parenthesis or an
    // equals sign.
    if (kind == ItemKind::Style && !condition.empty() &&
        (text::Trim(name).empty() || name.find_first_of(",()=") != std::string_view::npos)) {
        call.Fail("malformed condition \"" + std::string(condition) + "\"");
        return kNoKey;
    }
    return call.Tree().AddReference(*owner, kind, *target, std::move(canonical)).GetKey();
}

// Returns the key of the segment that a reference points to. The kind test makes the cast below
// valid, and it also refuses a style key given to Show_Include_Segment and the reverse.
Key ReferenceTarget(const Call& call, Key key, ItemKind kind) {
    Item* item = call.ItemByKey(key);
    if (!item) return kNoKey;
    if (item->Kind() != kind) {
        call.Fail("key " + std::to_string(key) + " is a " + std::string(item->TypeName()));
        return kNoKey;
    }
    return static_cast<Reference*>(item)->Target().GetKey();
}

// Counts what one name of an existence filter stands for.
int CountExistence(const Call& call, const Item& item, const OptionItem& entry, bool& ok) {
    // Null when the item has no attributes of its own, so each use below tests it first.
    const Attributes* attributes = item.LocalAttributes();
    // A name with a value is accepted for user options alone. It asks whether the item itself has
    // that one option, so it adds 1 or 0.
    if (entry.value) {
        if (FindAttribute(entry.name) != AttributeId::UserOptions) {
            ok = call.Fail("unknown existence filter \"" + entry.name + "=" + *entry.value + "\"");
            return 0;
        }
        return attributes && attributes->userOptions && attributes->userOptions->FindEntry(*entry.value) ? 1 : 0;
    }
    // A name without a value is read as a type filter. If it can't be parsed, ok is cleared and
    // Existence drops the whole sum.
    TypeFilter filter;
    if (!call.Check(TypeFilter::Parse(entry.name, true, filter))) {
        ok = false;
        return 0;
    }
    // Direct contents and locally set attributes go into one count. For a filter that matches them
    // all, a segment with three items and two attributes gives 5.
    int count = 0;
    if (item.Kind() == ItemKind::Segment) {
        for (const auto& content : static_cast<const Segment&>(item).Contents()) count += filter.Matches(*content);
    }
    for (int id = 0; attributes && id < kAttributeCount; ++id) {
        const auto attribute = static_cast<AttributeId>(id);
        count += filter.Matches(attribute) && attributes->Has(attribute);
    }
    return count;
}

// Adds up the counts of the names in the filter. Each name is counted by itself, so an item
// matched by two names counts twice. One bad name turns the result into 0, though the remaining
// names are still examined.
int Existence(const Call& call, const Item* item, std::string_view filterText) {
    if (!item) return 0;
    std::vector<OptionItem> entries;
    if (!call.Check(SplitOptions(filterText, entries))) return 0;
    int count = 0;
    bool ok = true;
    for (const OptionItem& entry : entries) count += CountExistence(call, *item, entry, ok);
    return ok ? count : 0;
}

// Advances the search on top of the stack. Keys whose items have been deleted since the search
// began are passed over. Reaching the end returns false without a reported failure, unlike calling
// it with no search in progress, and the search stays on the stack until EndSearch.
bool NextFound(const Call& call, std::vector<Database::KeySearch>& searches, Item*& found) {
    if (searches.empty()) return call.Fail("no search is in progress");
    Database::KeySearch& search = searches.back();
    while (search.next < search.keys.size()) {
        found = call.Tree().Find(search.keys[search.next++]);
        if (found) return true;
    }
    return false;
}

// Counts the keys that still exist, whether or not NextFound has returned them, and leaves the
// position alone. Five keys with one item deleted give 4.
bool CountFound(const Call& call, std::vector<Database::KeySearch>& searches, int& count) {
    if (searches.empty()) return call.Fail("no search is in progress");
    count = 0;
    for (const Key key : searches.back().keys) count += call.Tree().Find(key) != nullptr;
    return true;
}

// Drops the top search, so an enclosing search carries on from where it stood.
bool EndSearch(const Call& call, std::vector<Database::KeySearch>& searches) {
    if (searches.empty()) return call.Fail("no search is in progress");
    searches.pop_back();
    return true;
}

// The ok flag tells a bad pattern from one that matches nothing. Flush_Contents treats an empty
// result as a failure, while the searches accept it.
std::vector<Segment*> PatternSegments(const Call& call, std::string_view pattern, bool& ok) {
    Status status;
    auto segments = call.Tree().ResolvePattern(call.Db().PathBase(), pattern, status);
    ok = call.Check(status);
    return segments;
}

}  // namespace

Database& CurrentDatabase() { return g_current ? *g_current : *DefaultDatabase(); }

// The old default database is destroyed here, so references to it taken earlier are no longer
// valid. A database selected through UseDatabase stays current.
void ResetDefaultDatabase() { DefaultDatabase() = std::make_unique<Database>(); }

// Remembers the previous choice so that uses can nest. Just the address is stored, so the database
// must outlive this object.
UseDatabase::UseDatabase(Database& database) : previous_(g_current) { g_current = &database; }

// Restores what was current at construction, which is right as long as nested objects end in
// reverse order, as local variables do.
UseDatabase::~UseDatabase() { g_current = previous_; }

// A blank path skips the lookup and adds a segment with an empty name under the path base. The
// segment then goes on top of the stack of open items, which geometries and vertices share.
Key Open_Segment(std::string_view path) {
    Call call("Open_Segment");
    Segment* segment = text::Trim(path).empty() ? &call.Tree().AddSegment(call.Db().PathBase(), "")
                                                : call.SegmentByPath(path, true);
    if (!segment) return kNoKey;
    call.Db().OpenItems().push_back({segment->GetKey()});
    return segment->GetKey();
}

bool Open_Segment_By_Key(Key key) {
    Call call("Open_Segment_By_Key");
    Segment* segment = call.SegmentByKey(key);
    if (!segment) return false;
    call.Db().OpenItems().push_back({key});
    return true;
}

// Pops the top of the shared stack if it is a segment. Items must be closed in reverse order of
// opening.
bool Close_Segment() {
    Call call("Close_Segment");
    auto& open = call.Db().OpenItems();
    if (open.empty()) return call.Fail("no segment is open");
    // The stack isn't empty here, so having no current segment means that a geometry or vertex
    // lies on top. Popping it would close the wrong item.
    if (!call.Db().CurrentSegment()) return call.Fail("a geometry is open; close it first");
    open.pop_back();
    return true;
}

// Finds or adds the segment just as Open_Segment does, but leaves the stack of open items as it
// was.
Key Create_Segment(std::string_view path) {
    Call call("Create_Segment");
    Segment* segment = text::Trim(path).empty() ? &call.Tree().AddSegment(call.Db().PathBase(), "")
                                                : call.SegmentByPath(path, true);
    return segment ? segment->GetKey() : kNoKey;
}

Key Find_Segment_Key(std::string_view path) {
    Call call("Find_Segment_Key");
    Segment* segment = call.SegmentByPath(path, false);
    return segment ? segment->GetKey() : kNoKey;
}

bool Delete_Segment(std::string_view path) {
    Call call("Delete_Segment");
    Segment* segment = call.SegmentByPath(path, false);
    return segment && DeleteItem(call, *segment);
}

// Takes any kind of item, so geometry, includes and styles can be deleted this way as well as
// segments.
bool Delete_By_Key(Key key) {
    Call call("Delete_By_Key");
    Item* item = call.ItemByKey(key);
    return item && DeleteItem(call, *item);
}

bool Flush_Contents(std::string_view segments, std::string_view types) {
    Call call("Flush_Contents");
    bool ok = true;
    const auto found = PatternSegments(call, segments, ok);
    if (!ok) return false;
    // A pattern without a match is reported as a failure here, whereas Begin_Contents_Search
    // starts an empty search.
    if (found.empty()) return call.Fail("no segment matches \"" + std::string(segments) + "\"");
    return FlushSegments(call, found, types);
}

bool Flush_By_Key(Key key, std::string_view types) {
    Call call("Flush_By_Key");
    Segment* segment = call.SegmentByKey(key);
    return segment && FlushSegments(call, {segment}, types);
}

Key Include_Segment(std::string_view path) {
    Call call("Include_Segment");
    return AddReference(call, ItemKind::Include, call.SegmentByPath(path, false), "");
}

Key Include_Segment_By_Key(Key segment) {
    Call call("Include_Segment_By_Key");
    return AddReference(call, ItemKind::Include, call.SegmentByKey(segment), "");
}

Key Show_Include_Segment(Key include) {
    Call call("Show_Include_Segment");
    return ReferenceTarget(call, include, ItemKind::Include);
}

Key Style_Segment(std::string_view path) {
    Call call("Style_Segment");
    return AddReference(call, ItemKind::Style, call.SegmentByPath(path, false), "");
}

Key Style_Segment_By_Key(Key segment) {
    Call call("Style_Segment_By_Key");
    return AddReference(call, ItemKind::Style, call.SegmentByKey(segment), "");
}

// The condition is stored with the style and judged later by NetResolver, so the style can come
// and go as conditions change. An empty condition gives the same result as Style_Segment.
Key Conditional_Style(std::string_view path, std::string_view condition) {
    Call call("Conditional_Style");
    return AddReference(call, ItemKind::Style, call.SegmentByPath(path, false), condition);
}

Key Conditional_Style_By_Key(Key segment, std::string_view condition) {
    Call call("Conditional_Style_By_Key");
    return AddReference(call, ItemKind::Style, call.SegmentByKey(segment), condition);
}

Key Show_Style_Segment(Key style) {
    Call call("Show_Style_Segment");
    return ReferenceTarget(call, style, ItemKind::Style);
}

bool Bring_To_Front(std::string_view path) {
    Call call("Bring_To_Front");
    Segment* segment = call.SegmentByPath(path, false);
    if (!segment) return false;
    call.Tree().BringToFront(*segment);
    return true;
}

// Accepts any item, while Bring_To_Front can reach segments alone because it goes by path.
bool Bring_To_Front_By_Key(Key key) {
    Call call("Bring_To_Front_By_Key");
    Item* item = call.ItemByKey(key);
    if (!item) return false;
    call.Tree().BringToFront(*item);
    return true;
}

// The root has no owner and gives kNoKey, the same result as a key that isn't found.
Key Show_Owner_By_Key(Key key) {
    Call call("Show_Owner_By_Key");
    Item* item = call.ItemByKey(key);
    return item && item->Owner() ? item->Owner()->GetKey() : kNoKey;
}

std::string Show_Segment(Key key) {
    Call call("Show_Segment");
    Segment* segment = call.SegmentByKey(key);
    return segment ? call.Tree().PathOf(*segment) : "";
}

std::string Show_Key_Type(Key key) {
    Call call("Show_Key_Type");
    Item* item = call.ItemByKey(key);
    return item ? std::string(item->TypeName()) : "";
}

int Show_Existence(std::string_view filter) {
    Call call("Show_Existence");
    return Existence(call, call.OpenItem(), filter);
}

int Show_Existence_By_Key(Key key, std::string_view filter) {
    Call call("Show_Existence_By_Key");
    Item* item = call.ItemByKey(key);
    // Includes and styles are refused with a message. A failed lookup passes this test as null,
    // and Existence turns it into 0.
    if (item && item->Kind() != ItemKind::Segment && item->Kind() != ItemKind::Geometry) {
        call.Fail("key " + std::to_string(key) + " is a " + std::string(item->TypeName()) + " and has no attributes");
        return 0;
    }
    return Existence(call, item, filter);
}

// Filter and pattern are both checked before anything is pushed, so a failed call leaves no search
// that would need an End_Contents_Search.
bool Begin_Contents_Search(std::string_view segments, std::string_view types) {
    Call call("Begin_Contents_Search");
    TypeFilter filter;
    if (!call.Check(TypeFilter::Parse(types, false, filter))) return false;
    bool ok = true;
    const auto found = PatternSegments(call, segments, ok);
    if (!ok) return false;
    // The keys are a snapshot. Items added later aren't found, and items deleted later are skipped
    // by NextFound.
    Database::KeySearch search;
    for (const Segment* segment : found) {
        for (const auto& item : segment->Contents()) {
            if (filter.Matches(*item)) search.keys.push_back(item->GetKey());
        }
    }
    call.Db().ContentsSearches().push_back(std::move(search));
    return true;
}

// The type and key are written when an item is found and keep their old values otherwise.
bool Find_Contents(std::string& type, Key& key) {
    Call call("Find_Contents");
    Item* found = nullptr;
    if (!NextFound(call, call.Db().ContentsSearches(), found)) return false;
    type = found->TypeName();
    key = found->GetKey();
    return true;
}

bool Show_Contents_Count(int& count) {
    Call call("Show_Contents_Count");
    return CountFound(call, call.Db().ContentsSearches(), count);
}

bool End_Contents_Search() {
    Call call("End_Contents_Search");
    return EndSearch(call, call.Db().ContentsSearches());
}

// Segment searches have a stack of their own, so they can be interleaved with contents searches
// without ending in a set order.
bool Begin_Segment_Search(std::string_view segments) {
    Call call("Begin_Segment_Search");
    bool ok = true;
    const auto found = PatternSegments(call, segments, ok);
    if (!ok) return false;
    Database::KeySearch search;
    for (const Segment* segment : found) search.keys.push_back(segment->GetKey());
    call.Db().SegmentSearches().push_back(std::move(search));
    return true;
}

bool Find_Segment(std::string& path) {
    Call call("Find_Segment");
    Item* found = nullptr;
    if (!NextFound(call, call.Db().SegmentSearches(), found)) return false;
    // The cast holds because Begin_Segment_Search stored keys of segments alone. The path is
    // worked out now, not when the search began.
    path = call.Tree().PathOf(static_cast<Segment&>(*found));
    return true;
}

bool Show_Segment_Count(int& count) {
    Call call("Show_Segment_Count");
    return CountFound(call, call.Db().SegmentSearches(), count);
}

bool End_Segment_Search() {
    Call call("End_Segment_Search");
    return EndSearch(call, call.Db().SegmentSearches());
}

// Puts the geometry on top of the open stack. It doesn't have to lie in the segment that is
// currently open.
bool Open_Geometry(Key key) {
    Call call("Open_Geometry");
    Item* item = call.ItemByKey(key);
    if (!item) return false;
    if (item->Kind() != ItemKind::Geometry) {
        return call.Fail("key " + std::to_string(key) + " is a " + std::string(item->TypeName()) + ", not geometry");
    }
    call.Db().OpenItems().push_back({key});
    return true;
}

bool Close_Geometry() {
    Call call("Close_Geometry");
    auto& open = call.Db().OpenItems();
    // An open vertex carries the key of its geometry, so the key alone would make it look like an
    // open geometry. The vertex number has to be tested as well.
    if (open.empty() || open.back().vertex >= 0 || !call.Tree().FindGeometry(open.back().key)) {
        return call.Fail("no geometry is open on top");
    }
    open.pop_back();
    return true;
}

// Needs a shell as the top entry, and pushes a second entry with the same key plus the vertex
// number. A shell with 8 points accepts 0 to 7.
bool Open_Vertex(int vertex) {
    Call call("Open_Vertex");
    auto& open = call.Db().OpenItems();
    // A vertex on top gives null here, so a second vertex can't be opened above the first.
    Geometry* geometry = open.empty() || open.back().vertex >= 0 ? nullptr : call.Tree().FindGeometry(open.back().key);
    const auto* shell = geometry ? std::get_if<Shell>(&geometry->Data()) : nullptr;
    if (!shell) return call.Fail("no shell is open");
    if (vertex < 0 || static_cast<std::size_t>(vertex) >= shell->Points().size()) {
        return call.Fail("vertex " + std::to_string(vertex) + " out of range");
    }
    open.push_back({geometry->GetKey(), vertex});
    return true;
}

bool Close_Vertex() {
    Call call("Close_Vertex");
    auto& open = call.Db().OpenItems();
    // Entries for segments and geometries are pushed with a key alone and have a negative vertex,
    // which is how they are told apart from vertices.
    if (open.empty() || open.back().vertex < 0) return call.Fail("no vertex is open");
    open.pop_back();
    return true;
}

}  // namespace plat::scene
