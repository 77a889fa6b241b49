/*
 * Holds a circle in three places kept in step: the members with its centre, radius and normal, the
 * property items a user edits, and the drawn segment. Create fills members and items and draws.
 * Later edits reach the members in OnDataChanged, which redraws when a value differs. The setters
 * write the items alone, so the members follow only there.
 */
#include "shapes/kq_mark3d_zq_circle.h"

#include "cutting/cut_pass.h"
#include "platform/scene/kit.h"
#include "propgrid/prop_collection.h"
#include "shapes/region_mark_items.h"
#include "shapes/region_mark_styles.h"
#include "shapes/reinforced_cut.h"

namespace scene = plat::scene;
using region_items::Kind;
using region_items::Set;

PLAT_UI_IMPLEMENT_SERIAL(CKqMark3DZQCircle, CKqMark2DObject, CKqMark3DZQCircle::kTypeId)

CKqMark3DZQCircle::CKqMark3DZQCircle(HBaseView* view) : CKqRegionMark(view, kTypeId, "圆", region_styles::kCircle) {
    CKqPropGroup* start = region_items::AddGroup(*GetPropCollection(), "起点");
    m_pX = region_items::AddItem<CKqPropFloat>(*start, Kind::X);
    m_pY = region_items::AddItem<CKqPropFloat>(*start, Kind::Y);
    CKqPropGroup* radius = region_items::AddGroup(*GetPropCollection(), "半径");
    m_pRadius = region_items::AddItem<CKqPropFloat>(*radius, Kind::Radius);
}

void CKqMark3DZQCircle::InsertGeometry() const { scene::Insert_Circle_By_Radius(m_centre, m_radius, m_normal); }

void CKqMark3DZQCircle::Redraw() const {
    RefillSegment([this] { InsertGeometry(); });
}

int CKqMark3DZQCircle::Create(HPoint centre, float radius, HPoint normal) {
    // The members are set before the drawing because InsertGeometry reads them. The items get the
    // same x, y and radius, so OnDataChanged has nothing to redraw until one of them is edited.
    m_centre = centre;
    m_radius = radius;
    m_normal = normal;
    setFirstxValue(centre.x);
    setFirstyValue(centre.y);
    setRadiusValue(radius);
    return CreateSegment([this] { InsertGeometry(); });
}

int CKqMark3DZQCircle::OnDataChanged() {
    const float x = m_pX != nullptr ? m_pX->GetValue() : 0.0F;
    const float y = m_pY != nullptr ? m_pY->GetValue() : 0.0F;
    if (region_items::Differs(m_centre.x, x) || region_items::Differs(m_centre.y, y)) {
        // The items offer no z, so an edit of x or y puts the centre at z = 0, whatever height
        // Create was given.
        m_centre = HPoint{x, y, 0};
        Redraw();
    }
    const float radius = m_pRadius != nullptr ? m_pRadius->GetValue() : 0.0F;
    if (region_items::Differs(m_radius, radius)) {
        m_radius = radius;
        Redraw();
    }
    UpdateContralPoint();
    return 1;
}

void CKqMark3DZQCircle::ComputeCrossElement(std::vector<int>& ids) {
    const MPoint3 centre(m_centre.x, m_centre.y, m_centre.z);
    const double radius = m_radius;
    const MPoint3 normal(m_normal.x, m_normal.y, m_normal.z);
    // The test gets copies of the circle widened to double. m_cut belongs to this mark and goes
    // along with each call, so that the cutting is done once.
    CutCurrentDataSetOnce(
        m_cut,
        [centre, radius, normal](const CElement& element, OutlineCutPass& pass) {
            element.IsCrossElementByCircle(centre, radius, normal, pass);
        },
        ids);
}

void CKqMark3DZQCircle::setFirstxValue(float value) { Set(m_pX, value); }
void CKqMark3DZQCircle::setFirstyValue(float value) { Set(m_pY, value); }
void CKqMark3DZQCircle::setRadiusValue(float value) { Set(m_pRadius, value); }
