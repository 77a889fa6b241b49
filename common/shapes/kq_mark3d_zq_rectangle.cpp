/*
 * Draws an axis-parallel rectangle from two opposite corners and cuts the mesh with the same
 * corners. The corners are held twice, as m_c1 and m_c2 and as six property items. Create writes
 * both and draws, while OnDataChanged carries edited items over to the members and redraws through
 * UpdateGraph. The setters touch the items only.
 */
#include "shapes/kq_mark3d_zq_rectangle.h"

#include "cutting/cut_pass.h"
#include "platform/scene/kit.h"
#include "propgrid/prop_collection.h"
#include "shapes/region_mark_items.h"
#include "shapes/region_mark_styles.h"
#include "shapes/reinforced_cut.h"

namespace scene = plat::scene;
using region_items::Set;

PLAT_UI_IMPLEMENT_SERIAL(CKqMark3DZQRectangle, CKqMark2DObject, CKqMark3DZQRectangle::kTypeId)

CKqMark3DZQRectangle::CKqMark3DZQRectangle(HBaseView* view)
    : CKqRegionMark(view, kTypeId, "增强矩形", region_styles::kOutline) {
    region_items::AddPointGroup(*GetPropCollection(), "第一点", m_items[0], m_items[1], m_items[2]);
    region_items::AddPointGroup(*GetPropCollection(), "第二点", m_items[3], m_items[4], m_items[5]);
}

void CKqMark3DZQRectangle::InsertGeometry() const {
    // The mesh the rectangle cuts lies in z = 0; the corners' z is not drawn.
    const float x1 = static_cast<float>(m_c1.x), y1 = static_cast<float>(m_c1.y);
    const float x2 = static_cast<float>(m_c2.x), y2 = static_cast<float>(m_c2.y);
    // The first point is repeated to close the polyline: corners (0, 0) and (4, 3) give (0, 0),
    // (4, 0), (4, 3), (0, 3), (0, 0).
    const scene::Point outline[5] = {{x1, y1, 0}, {x2, y1, 0}, {x2, y2, 0}, {x1, y2, 0}, {x1, y1, 0}};
    scene::Insert_Polyline(5, outline);
}

int CKqMark3DZQRectangle::Create(MPoint3 c1, MPoint3 c2) {
    m_c1 = c1;
    m_c2 = c2;
    const MPoint3 corners[2] = {c1, c2};
    for (int i = 0; i < 2; ++i) {
        // Corner i has the items 3i to 3i + 2, so the second corner's z is item 5.
        Set(m_items[3 * i], corners[i].x);
        Set(m_items[3 * i + 1], corners[i].y);
        Set(m_items[3 * i + 2], corners[i].z);
    }
    return CreateSegment([this] { InsertGeometry(); });
}

bool CKqMark3DZQRectangle::UpdateGraph() {
    // With no segment opened there is nothing to redraw, which still counts as success. Past this
    // line the segment is open and has to be closed again below.
    if (!OpenForRedraw()) return true;
    scene::Set_Visibility(GetStyle().visibility);
    scene::Set_Color(GetStyle().color);
    scene::Set_Rendering_Options(GetStyle().renderingOption);
    scene::Set_Line_Weight(GetStyle().lineWeight);
    InsertGeometry();
    scene::Close_Segment();
    return true;
}

int CKqMark3DZQRectangle::OnDataChanged() {
    MPoint3* corners[2] = {&m_c1, &m_c2};
    for (int i = 0; i < 2; ++i) {
        const MPoint3 edited = region_items::PointOf(m_items[3 * i], m_items[3 * i + 1], m_items[3 * i + 2]);
        // Each corner is compared on its own and assigned before the redraw, since InsertGeometry
        // reads the members; editing both corners redraws twice.
        if (region_items::Differs(*corners[i], edited)) {
            *corners[i] = edited;
            UpdateGraph();
        }
    }
    UpdateContralPoint();
    return 1;
}

void CKqMark3DZQRectangle::ComputeCrossElement(std::vector<int>& ids) {
    const MPoint3 c1 = m_c1, c2 = m_c2;
    CutCurrentDataSetOnce(
        m_cut, [=](const CElement& element, OutlineCutPass& pass) { element.IsCrossElementByRectangle(c1, c2, pass); },
        ids);
}

// The items hold doubles, so a float arrives with its rounding: 0.1F becomes about 0.1000000015.
void CKqMark3DZQRectangle::setFirstxValue(float value) { Set(m_items[0], static_cast<double>(value)); }
void CKqMark3DZQRectangle::setFirstyValue(float value) { Set(m_items[1], static_cast<double>(value)); }
void CKqMark3DZQRectangle::setFirstzValue(float value) { Set(m_items[2], static_cast<double>(value)); }
void CKqMark3DZQRectangle::setSecondxValue(float value) { Set(m_items[3], static_cast<double>(value)); }
void CKqMark3DZQRectangle::setSecondyValue(float value) { Set(m_items[4], static_cast<double>(value)); }
void CKqMark3DZQRectangle::setSecondzValue(float value) { Set(m_items[5], static_cast<double>(value)); }
