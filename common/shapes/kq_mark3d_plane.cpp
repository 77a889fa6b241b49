/*
 * Keeps a four-cornered face as four points, mirrored in twelve property items. Create stores and
 * draws the corners, and OnDataChanged copies edited ones back and redraws through UpdateGeom. The
 * element test uses the corners GetCorners returns. ReOrderVectorPts is a separate helper that
 * works on its argument alone and puts four points into an order that runs round the face.
 */
#include "shapes/kq_mark3d_plane.h"

#include "foundation/geometry.h"
#include "mesh/element.h"
#include "platform/scene/kit.h"
#include "propgrid/prop_collection.h"
#include "shapes/crossed_elements.h"
#include "shapes/region_mark_items.h"
#include "shapes/region_mark_styles.h"

namespace scene = plat::scene;
using region_items::Set;

PLAT_UI_IMPLEMENT_SERIAL(CKqMark3DPlane, CKqMark2DObject, CKqMark3DPlane::kTypeId)

CKqMark3DPlane::CKqMark3DPlane(HBaseView* view) : CKqRegionMark(view, kTypeId, "3D平面", region_styles::kPlane) {
    const char* captions[4] = {"第一点", "第二点", "第三点", "第四点"};
    for (int i = 0; i < 4; ++i) {
        region_items::AddPointGroup(*GetPropCollection(), captions[i], m_items[i].x, m_items[i].y, m_items[i].z);
    }
}

void CKqMark3DPlane::InsertGeometry() const {
    // The corners are joined in their stored order, so that order decides whether the outline runs
    // round the face or crosses itself.
    const MPoint3 corners[4] = {m_c1, m_c2, m_c3, m_c4};
    scene::Point points[4];
    for (int i = 0; i < 4; ++i) {
        points[i] = {static_cast<float>(corners[i].x), static_cast<float>(corners[i].y),
                     static_cast<float>(corners[i].z)};
    }
    scene::Insert_Polygon(4, points);
}

int CKqMark3DPlane::Create(MPoint3 c1, MPoint3 c2, MPoint3 c3, MPoint3 c4) {
    m_c1 = c1;
    m_c2 = c2;
    m_c3 = c3;
    m_c4 = c4;
    const MPoint3 corners[4] = {c1, c2, c3, c4};
    // Items and fields start out with the same values, so the first OnDataChanged finds a
    // difference just where something was edited.
    for (int i = 0; i < 4; ++i) {
        Set(m_items[i].x, corners[i].x);
        Set(m_items[i].y, corners[i].y);
        Set(m_items[i].z, corners[i].z);
    }
    return CreateSegment([this] { InsertGeometry(); });
}

void CKqMark3DPlane::UpdateGeom() {
    // When the segment does not open, nothing may be drawn or closed, so the method leaves at
    // once.
    if (!OpenForRedraw()) return;
    // Colour, visibility and rendering options are set again from the mark's style before the
    // polygon goes in.
    scene::Set_Color(GetStyle().color);
    scene::Set_Visibility(GetStyle().visibility);
    scene::Set_Rendering_Options(GetStyle().renderingOption);
    InsertGeometry();
    scene::Close_Segment();
}

int CKqMark3DPlane::OnDataChanged() {
    // Pointers let the loop write into the four separate members. Each changed corner redraws at
    // once, so with several edits the last redraw is the first to show them all.
    MPoint3* corners[4] = {&m_c1, &m_c2, &m_c3, &m_c4};
    for (int i = 0; i < 4; ++i) {
        const MPoint3 edited = region_items::PointOf(m_items[i].x, m_items[i].y, m_items[i].z);
        if (region_items::Differs(*corners[i], edited)) {
            *corners[i] = edited;
            UpdateGeom();
        }
    }
    return 1;
}

void CKqMark3DPlane::ComputeCrossElement(std::vector<int>& ids) {
    const std::vector<MPoint3> corners = GetCorners();
    AppendCrossedElements(
        true, [&](const CElement& element) { return element.IsCrossElementByPlane_new(corners) != 0; }, ids);
}

void CKqMark3DPlane::ReOrderVectorPts(std::vector<MPoint3>& points) {
    // Any other number of points is left untouched.
    if (points.size() != 4) return;
    const MPoint3 c0 = points[0];
    const MPoint3 c1 = points[1];
    const MPoint3 c2 = points[2];
    MPoint3 c3 = points[3];
    const MPoint3 a = c0 - c1;
    const MPoint3 b = c2 - c1;
    const MPoint3 normal = a.cross(b);
    MPoint3 foot;
    // Collinear c0, c1, c2 give no normal: c3 stays. Typed decimals on a line
    // leave a normal of rounding noise, whose plane would throw c3 anywhere.
    if (!ArePointsOnOneLine({c0, c1, c2}) && DistanceOfPointToFace(c3, normal, c0, foot) > 1e-5) c3 = foot;
    // The three arms from c1 lead to the other points. The two arms with the widest angle between
    // them end at c1's neighbours, and the third leads to the opposite corner. c3 is by now its
    // projection onto the plane of the others if it lay more than 1e-5 off, and that moved point
    // is what goes back to the caller.
    const MPoint3 c = c3 - c1;
    const double alpha = Compute_Vector_Angle(a, b);
    const double beta = Compute_Vector_Angle(a, c);
    const double gamma = Compute_Vector_Angle(b, c);
    // c2 and c3 are the neighbours, so c1 goes between them. For (0, 0), (1, 1), (1, 0), (0, 1)
    // alpha and beta are 45 degrees and gamma is 90, giving (0, 0), (1, 0), (1, 1), (0, 1).
    if (gamma > alpha && gamma > beta) {
        points = {c0, c2, c1, c3};
    } else if (alpha > beta && alpha > gamma) {
        points = {c0, c1, c2, c3};
    } else {
        // c0 and c3 are the neighbours here; a tie for the widest angle also ends in this branch.
        points = {c0, c1, c3, c2};
    }
}

// First to fourth stand for items 0 to 3; a setter leaves the corner field alone until
// OnDataChanged.
void CKqMark3DPlane::setFirstxValue(double value) { Set(m_items[0].x, value); }
void CKqMark3DPlane::setFirstyValue(double value) { Set(m_items[0].y, value); }
void CKqMark3DPlane::setFirstzValue(double value) { Set(m_items[0].z, value); }
void CKqMark3DPlane::setSecondxValue(double value) { Set(m_items[1].x, value); }
void CKqMark3DPlane::setSecondyValue(double value) { Set(m_items[1].y, value); }
void CKqMark3DPlane::setSecondzValue(double value) { Set(m_items[1].z, value); }
void CKqMark3DPlane::setThirdxValue(double value) { Set(m_items[2].x, value); }
void CKqMark3DPlane::setThirdyValue(double value) { Set(m_items[2].y, value); }
void CKqMark3DPlane::setThirdzValue(double value) { Set(m_items[2].z, value); }
void CKqMark3DPlane::setFouthxValue(double value) { Set(m_items[3].x, value); }
void CKqMark3DPlane::setFouthyValue(double value) { Set(m_items[3].y, value); }
void CKqMark3DPlane::setFouthzValue(double value) { Set(m_items[3].z, value); }
