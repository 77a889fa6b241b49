/*
 * Builds the numeric items of a property page and decides whether an item's number has moved away
 * from the shape. A Kind selects both the texts and the accepted range, so AddItem needs nothing
 * else to set up an item. AddPointGroup makes three such items and hands their pointers back for
 * later reading and writing.
 */
#include "shapes/region_mark_items.h"

#include <cmath>

#include "propgrid/prop_collection.h"

namespace region_items {

namespace {

struct KindTexts {
    const char* name;
    const char* description;
};

// Both radius kinds read the same on the page; they differ in EntryRangeOf, where an arch radius
// may be 0.
KindTexts TextsOf(Kind kind) {
    switch (kind) {
        case Kind::X: return {"x坐标", "设置x坐标。"};
        case Kind::Y: return {"y坐标", "设置y坐标。"};
        case Kind::Z: return {"z坐标", "设置z坐标。"};
        case Kind::Radius:
        case Kind::ArchRadius: return {"半径", "设置半径。"};
        case Kind::Height: return {"高度", "设置高度。"};
    }
    return {"", ""};
}

}  // namespace

plat::ui::NumberRange EntryRangeOf(Kind kind) {
    switch (kind) {
        case Kind::Radius:
        case Kind::Height: return plat::ui::NumberRange::Positive();
        case Kind::ArchRadius: return plat::ui::NumberRange::NotNegative();
        default: return {};
    }
}

CKqPropGroup* AddGroup(CKqPropCollection& props, const std::string& caption) { return props.AddGroup(caption); }

template <class Prop>
Prop* AddItem(CKqPropGroup& group, Kind kind) {
    const KindTexts texts = TextsOf(kind);
    auto* item = new Prop();
    item->SetPropDisplayName(texts.name);
    item->SetPropDescription(texts.description);
    item->SetEditable(1);
    item->SetEntryRange(EntryRangeOf(kind));
    item->SetValue(0);
    group.AddProp(item);
    return item;
}

// The three pointers are references to the caller's own variables and are overwritten.
template <class Prop>
void AddPointGroup(CKqPropCollection& props, const std::string& caption, Prop*& x, Prop*& y, Prop*& z) {
    CKqPropGroup* group = AddGroup(props, caption);
    x = AddItem<Prop>(*group, Kind::X);
    y = AddItem<Prop>(*group, Kind::Y);
    z = AddItem<Prop>(*group, Kind::Z);
}

// A stored 2 against 2.000004 is unchanged, against 2.00002 edited. The margin also absorbs float
// rounding of small numbers: 0.1 kept as a float is off by about 1.5e-9. A NaN compares false and
// counts as unchanged.
bool Differs(double stored, double edited) { return std::fabs(stored - edited) >= 1e-5; }

// Judged per axis and not by distance: 9e-6 off on all three axes is still unchanged.
bool Differs(const MPoint3& stored, const MPoint3& edited) {
    return Differs(stored.x, edited.x) || Differs(stored.y, edited.y) || Differs(stored.z, edited.z);
}

// The template bodies are in this source file, so other sources can link only against the types
// instantiated here. A further item type needs its own lines.
template CKqPropDouble* AddItem<CKqPropDouble>(CKqPropGroup&, Kind);
template CKqPropFloat* AddItem<CKqPropFloat>(CKqPropGroup&, Kind);
template void AddPointGroup<CKqPropDouble>(CKqPropCollection&, const std::string&, CKqPropDouble*&, CKqPropDouble*&,
                                           CKqPropDouble*&);
template void AddPointGroup<CKqPropFloat>(CKqPropCollection&, const std::string&, CKqPropFloat*&, CKqPropFloat*&,
                                          CKqPropFloat*&);

}  // namespace region_items
