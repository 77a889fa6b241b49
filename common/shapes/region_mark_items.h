#pragma once
// The numeric items of a region shape's property page: each editable, 0 at
// first, with no range of its own, named for what it sets.
#include <string>

#include "foundation/mpoint3.h"

class CKqPropCollection;
class CKqPropGroup;

namespace region_items {

enum class Kind { X, Y, Z, Radius, Height };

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
