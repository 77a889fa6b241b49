/*
 * Keeps a cylinder as base centre, radius, height and axis, with property items for all but the
 * axis. Create stores the values, fills the items and draws; OnDataChanged takes edited items back
 * into the fields and redraws. The element test derives the top centre from the fields and asks
 * each candidate element about the body between both centres.
 */
#include "shapes/kq_mark3d_cylinder.h"

#include "foundation/geometry.h"
#include "mesh/element.h"
#include "platform/scene/kit.h"
#include "propgrid/prop_collection.h"
#include "shapes/crossed_elements.h"
#include "shapes/region_mark_items.h"
#include "shapes/region_mark_styles.h"

namespace scene = plat::scene;
using region_items::Kind;
using region_items::Set;

PLAT_UI_IMPLEMENT_SERIAL(CKqMark3DCylinder, CKqMark2DObject, CKqMark3DCylinder::kTypeId)

namespace {

// The scene takes single precision, while the fields keep doubles for comparison and element
// tests; the narrowing happens just at the drawing call.
scene::Point Single(const MPoint3& p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

// `length` multiplies the direction, so it is a distance just for a unit vector: from (0, 0, 1)
// along (0, 0, 1) by 5 gives (0, 0, 6).
MPoint3 Along(const MPoint3& from, const MPoint3& direction, double length) {
    return {from.x + length * direction.x, from.y + length * direction.y, from.z + length * direction.z};
}

}  // namespace

CKqMark3DCylinder::CKqMark3DCylinder(HBaseView* view)
    : CKqRegionMark(view, kTypeId, "圆柱体", region_styles::kCylinder) {
    region_items::AddPointGroup(*GetPropCollection(), "起点", m_pX, m_pY, m_pZ);
    CKqPropGroup* params = region_items::AddGroup(*GetPropCollection(), "参数");
    m_pRadius = region_items::AddItem<CKqPropDouble>(*params, Kind::Radius);
    m_pHeight = region_items::AddItem<CKqPropDouble>(*params, Kind::Height);
}

MPoint3 CKqMark3DCylinder::GetTopCentre() const { return Along(m_base, m_axis, m_height); }

void CKqMark3DCylinder::InsertGeometry() const {
    // Drawn along the unit axis; an axis of no length stays as it is, so
    // the drawing never holds a NaN.
    MPoint3 axis = m_axis;
    // This scales a local copy, as the method is const and must leave m_axis as it is.
    Compute_Normalized_Vector(axis);
    scene::Insert_Cylinder(Single(m_base), Single(Along(m_base, axis, m_height)), static_cast<float>(m_radius),
                           "both");
}

void CKqMark3DCylinder::NormaliseAndRedraw() {
    // Here the field itself is scaled, and GetTopCentre reads it too, so drawing and element test
    // share one axis after a redraw.
    Compute_Normalized_Vector(m_axis);
    RefillSegment([this] { InsertGeometry(); });
}

int CKqMark3DCylinder::Create(HPoint baseCentre, float radius, float height, HPoint axis) {
    m_base = MPoint3(baseCentre.x, baseCentre.y, baseCentre.z);
    m_radius = radius;
    m_height = height;
    // The axis gets no item, so edits can move and resize the cylinder but not turn it.
    m_axis = MPoint3(axis.x, axis.y, axis.z);
    setFirstxValue(m_base.x);
    setFirstyValue(m_base.y);
    setFirstzValue(m_base.z);
    setRadiusValue(radius);
    setHightValue(height);
    return CreateSegment([this] { InsertGeometry(); });
}

int CKqMark3DCylinder::OnDataChanged() {
    const MPoint3 base = region_items::PointOf(m_pX, m_pY, m_pZ);
    // Base, radius and height are taken over one after another, each with its own redraw; when
    // several changed, the last redraw is the one that shows them all.
    if (region_items::Differs(m_base, base)) {
        m_base = base;
        NormaliseAndRedraw();
    }
    const double radius = region_items::ValueOf(m_pRadius);
    if (region_items::Differs(m_radius, radius)) {
        m_radius = radius;
        NormaliseAndRedraw();
    }
    const double height = region_items::ValueOf(m_pHeight);
    if (region_items::Differs(m_height, height)) {
        m_height = height;
        NormaliseAndRedraw();
    }
    return 1;
}

void CKqMark3DCylinder::ComputeCrossElement(std::vector<int>& ids) {
    const MPoint3 base = m_base;
    const MPoint3 top = GetTopCentre();
    const double radius = m_radius;
    AppendCrossedElements(
        false, [&](const CElement& element) { return element.IsCrossElementByCylinder(base, top, radius) != 0; },
        ids);
}

void CKqMark3DCylinder::setFirstxValue(double value) { Set(m_pX, value); }
void CKqMark3DCylinder::setFirstyValue(double value) { Set(m_pY, value); }
void CKqMark3DCylinder::setFirstzValue(double value) { Set(m_pZ, value); }
void CKqMark3DCylinder::setRadiusValue(double value) { Set(m_pRadius, value); }
void CKqMark3DCylinder::setHightValue(double value) { Set(m_pHeight, value); }
