/*
 * Keeps the selected keys of a view and shows them by recolouring the items themselves. Select
 * saves an item's colour and lock texts before writing the highlight; DeSelect, DeSelectAll and
 * the destructor write the saved texts back. The saved state lives only in selected_, so an entry
 * must be restored before it is dropped. The set holds the view by plain pointer and uses it up to
 * the end of the destructor, so the view must live longer.
 */
#include "platform/scene/view/selection_set.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/kit.h"
#include "platform/scene/view/base_view.h"
#include "platform/system/numbers.h"

namespace plat::scene {
namespace {

// Names the same five kinds of colour that HighlightColourText sets.
constexpr const char* kColourLock = "attribute lock = (color = (faces, edges, lines, markers, text))";

std::string RgbText(const HPixelRGBA& c) {
    return sys::FormatC("(r=%g g=%g b=%g)", c.r() / 255.0, c.g() / 255.0, c.b() / 255.0);
}

// Opens the segment or geometry of a key for the scope.
class OpenItem {
public:
    OpenItem(Database& database, Key key) : use_(database) {
        const Item* item = database.Tree().Find(key);
        if (!item) return;
        if (item->Kind() == ItemKind::Segment) segment_ = Open_Segment_By_Key(key);
        else if (item->Kind() == ItemKind::Geometry) geometry_ = Open_Geometry(key);
    }
    // This body runs before use_ is destroyed, so the closing call still meets the database in
    // which the item was opened.
    ~OpenItem() {
        if (segment_) Close_Segment();
        if (geometry_) Close_Geometry();
    }
    OpenItem(const OpenItem&) = delete;
    OpenItem& operator=(const OpenItem&) = delete;
    explicit operator bool() const { return segment_ || geometry_; }

private:
    UseDatabase use_;
    bool segment_ = false, geometry_ = false;
};

}  // namespace

void HPixelRGBA::Setf(float r, float g, float b, float a) {
    // Values outside 0 to 1 are clamped; 0.5 gives 127.5 and rounds to 128.
    const auto byte = [](float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    Set(byte(r), byte(g), byte(b), byte(a));
}

HSelectionSet::HSelectionSet(HBaseView* view, bool) : view_(view) {}

HSelectionSet::~HSelectionSet() {
    for (const Selected& item : selected_) Restore(item);
}

std::string HSelectionSet::HighlightColourText() const {
    std::string faces = "faces=(diffuse=" + RgbText(faceColour_);
    // Alpha serves as the transmission of the faces, the same in all channels: 51 gives 0.2, and 0
    // leaves the part out.
    if (faceColour_.a() > 0) {
        const double t = faceColour_.a() / 255.0;
        faces += sys::FormatC(",transmission=(r=%g g=%g b=%g)", t, t, t);
    }
    faces += ")";
    return faces + ",edges=" + RgbText(edgeColour_) + ",lines=" + RgbText(edgeColour_) + ",text=" + RgbText(edgeColour_) +
           ",markers=" + RgbText(markerColour_);
}

void HSelectionSet::Highlight(Selected& item) const {
    if (!view_) return;
    OpenItem open(view_->GetDatabase(), item.key);
    if (!open) return;
    // Read before Set_Color below, or the highlight itself would be saved.
    item.colour = Show_Color();
    item.colourLock = Show_One_Rendering_Option("attribute lock");
    Set_Color(HighlightColourText());
    Set_Rendering_Options(kColourLock);
}

void HSelectionSet::Restore(const Selected& item) const {
    if (!view_) return;
    OpenItem open(view_->GetDatabase(), item.key);
    if (!open) return;  // deleted meanwhile
    // Unset first and set again only if something was saved, so an item that had no colour text
    // ends with none.
    UnSet_Color();
    if (!item.colour.empty()) Set_Color(item.colour);
    UnSet_One_Rendering_Option("attribute lock");
    if (!item.colourLock.empty()) Set_Rendering_Options("attribute lock = " + item.colourLock);
}

void HSelectionSet::Refresh(bool emitMessage) const {
    if (emitMessage && view_) view_->Update();
}

void HSelectionSet::Select(Key key, int includeCount, const Key* includeKeys, bool emitMessage) {
    // A second selection would save the highlight as the item's own colour, so a key already in
    // the set is ignored.
    if (key == kNoKey || IsSelected(key)) return;
    if (!view_ || !view_->GetDatabase().Tree().Find(key)) return;
    Selected item{key, {}, {}, {}};
    if (includeKeys && includeCount > 0) item.includes.assign(includeKeys, includeKeys + includeCount);
    // Fills the saved texts of item, so it must run before the move into the list.
    Highlight(item);
    selected_.push_back(std::move(item));
    Refresh(emitMessage);
}

void HSelectionSet::Select(const Key* keys, int count, int includeCount, const Key* includeKeys, bool emitMessage) {
    // Passes false so that many keys cause one view update, made below.
    for (int i = 0; keys && i < count; ++i) Select(keys[i], includeCount, includeKeys, false);
    Refresh(emitMessage);
}

bool HSelectionSet::DeSelect(Key key, bool emitMessage) {
    const auto found = std::find_if(selected_.begin(), selected_.end(), [&](const Selected& s) { return s.key == key; });
    if (found == selected_.end()) return false;
    Restore(*found);
    selected_.erase(found);
    Refresh(emitMessage);
    return true;
}

// Does not call Refresh, so a caller that wants the change drawn has to update the view.
void HSelectionSet::DeSelectAll() {
    // The latest first, so that nested selections put back what they found.
    for (auto item = selected_.rbegin(); item != selected_.rend(); ++item) Restore(*item);
    selected_.clear();
}

bool HSelectionSet::IsSelected(Key key) const {
    return std::any_of(selected_.begin(), selected_.end(), [&](const Selected& s) { return s.key == key; });
}

Key HSelectionSet::GetAt(int index) const {
    return index >= 0 && index < GetSize() ? selected_[static_cast<std::size_t>(index)].key : kNoKey;
}

std::vector<Key> HSelectionSet::GetIncludeKeys(Key key) const {
    const auto found = std::find_if(selected_.begin(), selected_.end(), [&](const Selected& s) { return s.key == key; });
    return found == selected_.end() ? std::vector<Key>{} : found->includes;
}

// These setters only store the colour; items already selected change when UpdateHighlightStyle
// runs.
void HSelectionSet::SetSelectionFaceColor(const HPixelRGBA& colour) { faceColour_ = colour; }
void HSelectionSet::SetSelectionEdgeColor(const HPixelRGBA& colour) { edgeColour_ = colour; }
void HSelectionSet::SetSelectionMarkerColor(const HPixelRGBA& colour) { markerColour_ = colour; }

void HSelectionSet::UpdateHighlightStyle() {
    if (!view_) return;
    for (const Selected& item : selected_) {
        OpenItem open(view_->GetDatabase(), item.key);
        if (!open) continue;
        // Only the colour is rewritten: a full Highlight would replace the saved texts with those
        // of the old highlight.
        Set_Color(HighlightColourText());
    }
}

}  // namespace plat::scene
