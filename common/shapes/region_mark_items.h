#pragma once
// The numeric items of a region shape's property page: each editable, 0 at
// first, named for what it sets, refusing a number outside its kind's range.
#include <string>

#include "foundation/mpoint3.h"
#include "platform/ui/number_entry.h"

class CKqPropCollection;
class CKqPropGroup;

namespace region_items {

// An arch radius may be 0 (the half circle on its chord).
enum class Kind { X, Y, Z, Radius, ArchRadius, Height };
// The numbers the pane and the entry dialogs take for an item of the kind:
// any for a coordinate, none below zero for a size, and none at zero unless
// the shape has a meaning for it.
plat::ui::NumberRange EntryRangeOf(Kind kind);

// A new group of the collection.
CKqPropGroup* AddGroup(CKqPropCollection& props, const std::string& caption);
// A new item of the group; `Prop` is CKqPropDouble or CKqPropFloat.
template <class Prop>
Prop* AddItem(CKqPropGroup& group, Kind kind);
// A group of the x, y and z items.
template <class Prop>
void AddPointGroup(CKqPropCollection& props, const std::string& caption, Prop*& x, Prop*& y, Prop*& z);

// The item's value; 0 for an absent item.
template <class Prop>
double ValueOf(const Prop* item) {
    return item != nullptr ? static_cast<double>(item->GetValue()) : 0.0;
}
template <class Prop>
MPoint3 PointOf(const Prop* x, const Prop* y, const Prop* z) {
    return {ValueOf(x), ValueOf(y), ValueOf(z)};
}
template <class Prop, class Value>
void Set(Prop* item, Value value) {
    if (item != nullptr) item->SetValue(value);
}

// An item counts as edited when it is 1e-5 or more off the shape.
bool Differs(double stored, double edited);
bool Differs(const MPoint3& stored, const MPoint3& edited);

}  // namespace region_items
