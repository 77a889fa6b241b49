/*
 * Keeps a circle twice: as centre, radius and normal for drawing and element tests, and as
 * property items for x, y and radius that can be edited. Create fills both from its arguments and
 * draws. After an edit, OnDataChanged compares the items with the fields, takes over what differs
 * and refills the segment.
 */
#include "shapes/kq_mark3d_circle.h"

#include "mesh/element.h"
#include "platform/scene/kit.h"
#include "propgrid/prop_collection.h"
#include "shapes/crossed_elements.h"
#include "shapes/region_mark_items.h"
#include "shapes/region_mark_styles.h"

namespace scene = plat::scene;
using region_items::Kind;
using region_items::Set;

PLAT_UI_IMPLEMENT_SERIAL(CKqMark3DCircle, CKqMark2DObject, CKqMark3DCircle::kTypeId)

CKqMark3DCircle::CKqMark3DCircle(HBaseView* view) : CKqRegionMark(view, kTypeId, "3D圆", region_styles::kCircle) {
    CKqPropGroup* start = region_items::AddGroup(*GetPropCollection(), "起点");
    m_pX = region_items::AddItem<CKqPropDouble>(*start, Kind::X);
    m_pY = region_items::AddItem<CKqPropDouble>(*start, Kind::Y);
    CKqPropGroup* radius = region_items::AddGroup(*GetPropCollection(), "半径");
    m_pRadius = region_items::AddItem<CKqPropDouble>(*radius, Kind::Radius);
}

void CKqMark3DCircle::InsertGeometry() const {
    const scene::Point centre{static_cast<float>(m_centre.x), static_cast<float>(m_centre.y),
                              static_cast<float>(m_centre.z)};
    const scene::Vector normal{static_cast<float>(m_normal.x), static_cast<float>(m_normal.y),
                               static_cast<float>(m_normal.z)};
    scene::Insert_Circle_By_Radius(centre, static_cast<float>(m_radius), normal);
}

void CKqMark3DCircle::Redraw() const {
    RefillSegment([this] { InsertGeometry(); });
}

int CKqMark3DCircle::Create(MPoint3 centre, float radius, MPoint3 normal) {
    // The fields must be set before CreateSegment, whose callback draws from them.
    m_centre = centre;
    m_radius = radius;
    m_normal = normal;
    setFirstxValue(centre.x);
    setFirstyValue(centre.y);
    setRadiusValue(radius);
    return CreateSegment([this] { InsertGeometry(); });
}

int CKqMark3DCircle::OnDataChanged() {
    const double x = region_items::ValueOf(m_pX);
    const double y = region_items::ValueOf(m_pY);
    if (region_items::Differs(m_centre.x, x) || region_items::Differs(m_centre.y, y)) {
        // The centre has no z item, so an edit of x or y rebuilds it in z = 0: changing x from 1
        // to 3 on (1, 2, 5) gives (3, 2, 0). An edit of the radius alone leaves z as it was.
        m_centre = MPoint3(x, y, 0);
        Redraw();
    }
    const double radius = region_items::ValueOf(m_pRadius);
    if (region_items::Differs(m_radius, radius)) {
        m_radius = radius;
        Redraw();
    }
    return 1;
}

void CKqMark3DCircle::ComputeCrossElement(std::vector<int>& ids) {
    const MPoint3 centre = m_centre;
    const double radius = m_radius;
    const MPoint3 normal = m_normal;
    // The test uses the fields, so an edited item has an effect here after OnDataChanged has taken
    // it over.
    AppendCrossedElements(
        true, [&](const CElement& element) { return element.IsCrossElementByCircle(centre, radius, normal) != 0; },
        ids);
}

// The setters write the items and not the fields; OnDataChanged carries the values across.
void CKqMark3DCircle::setFirstxValue(double value) { Set(m_pX, value); }
void CKqMark3DCircle::setFirstyValue(double value) { Set(m_pY, value); }
void CKqMark3DCircle::setRadiusValue(double value) { Set(m_pRadius, value); }
