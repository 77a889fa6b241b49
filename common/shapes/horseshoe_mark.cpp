/*
 * Draws two walls, a floor and an arch from three points and a radius, and keeps the drawing in
 * step with the property items. The arch spans p1 to p2, and the distance of p3 from that chord
 * gives the wall height. Create stores the values, fills the items and draws; OnDataChanged
 * compares the items with the stored values and redraws through UpdateGraph. Drawing can raise
 * m_radius, so the stored radius may exceed the entered one.
 */
#include "shapes/horseshoe_mark.h"

#include <cmath>

#include "foundation/geometry.h"
#include "platform/scene/kit.h"
#include "propgrid/prop_collection.h"
#include "shapes/region_mark_items.h"
#include "shapes/region_mark_styles.h"

namespace scene = plat::scene;
using region_items::Kind;

namespace {

scene::Point Single(const MPoint3& p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

MPoint3 Plus(const MPoint3& p, const MPoint3& v, double scale) {
    return {p.x + scale * v.x, p.y + scale * v.y, p.z + scale * v.z};
}

}  // namespace

CKqHorseshoeMark::CKqHorseshoeMark(HBaseView* view, int typeId, const std::string& name, bool roundedRise)
    : CKqRegionMark(view, typeId, name, region_styles::kOutline), m_roundedRise(roundedRise) {
    const char* captions[3] = {"第一点", "第二点", "第三点"};
    // Point i takes items 3 * i to 3 * i + 2 for x, y and z, and item 9 is the radius; Create and
    // OnDataChanged count on this layout.
    for (int i = 0; i < 3; ++i) {
        region_items::AddPointGroup(*GetPropCollection(), captions[i], m_items[3 * i], m_items[3 * i + 1],
                                    m_items[3 * i + 2]);
    }
    CKqPropGroup* radius = region_items::AddGroup(*GetPropCollection(), "半径");
    m_items[9] = region_items::AddItem<CKqPropDouble>(*radius, Kind::ArchRadius);
}

void CKqHorseshoeMark::SetItem(int index, double value) { region_items::Set(m_items[index], value); }

// The points are drawn as given; the normal is only stored here, for UpdateGraph to use.
int CKqHorseshoeMark::Create(MPoint3 p1, MPoint3 p2, MPoint3 p3, double radius, MPoint3 normal) {
    m_p1 = p1;
    m_p2 = p2;
    m_p3 = p3;
    m_radius = radius;
    m_normal = normal;
    const MPoint3 points[3] = {p1, p2, p3};
    for (int i = 0; i < 3; ++i) {
        SetItem(3 * i, points[i].x);
        SetItem(3 * i + 1, points[i].y);
        SetItem(3 * i + 2, points[i].z);
    }
    SetItem(9, radius);
    return CreateSegment([this] { DrawOutline(1e-4, false); });
}

bool CKqHorseshoeMark::UpdateGraph() {
    // p2 and p3 are moved onto the plane through p1 with the stored normal, so the outline stays
    // flat after a coordinate is edited. p1 is the anchor and does not move.
    MPoint3 foot;
    DistanceOfPointToFace(m_p2, m_normal, m_p1, foot);
    m_p2 = foot;
    DistanceOfPointToFace(m_p3, m_normal, m_p1, foot);
    m_p3 = foot;
    if (OpenForRedraw()) {
        scene::Set_Visibility(GetStyle().visibility);
        scene::Set_Color(GetStyle().color);
        scene::Set_Rendering_Options(GetStyle().renderingOption);
        scene::Set_Line_Weight(GetStyle().lineWeight);
        DrawOutline(1e-5, m_roundedRise);
        scene::Close_Segment();
    }
    return true;
}

// Example: p1 (0, 0), p2 (8, 0), p3 (5, -3) and radius 5 in one plane give walls 3 long towards
// (0, -1). Half the chord is 4, the rise is sqrt(25 - 16) = 3, the centre is (4, -3) and the arch
// peaks at (4, 2).
void CKqHorseshoeMark::DrawOutline(double riseTolerance, bool roundRise) {
    MPoint3 foot;
    const double wall = DistanceOfPointToLine(m_p3, m_p1, m_p2, foot);
    MPoint3 toFloor = m_p3 - foot;
    // p3 on the chord's line leaves the zero vector: walls along the chord.
    Compute_Normalized_Vector(toFloor);
    const scene::Point walls[4] = {Single(m_p1), Single(Plus(m_p1, toFloor, wall)), Single(Plus(m_p2, toFloor, wall)),
                                   Single(m_p2)};

    const double halfChord = m_p1.toLength(m_p2) / 2;
    const MPoint3 middle((m_p1.x + m_p2.x) / 2, (m_p1.y + m_p2.y) / 2, (m_p1.z + m_p2.z) / 2);
    // A circle smaller than half the chord cannot reach both ends. Raising the radius gives a half
    // circle and keeps the root below from going negative.
    if (halfChord > m_radius) m_radius = halfChord;
    double rise = std::sqrt(m_radius * m_radius - halfChord * halfChord);
    if (roundRise) rise = static_cast<float>(rise);
    // A tiny rise counts as zero and puts the centre on the chord, which leads InsertArc to its
    // half-circle rule.
    const MPoint3 centre = std::fabs(rise) < riseTolerance ? middle : Plus(middle, toFloor, rise);

    scene::Insert_Polyline(4, walls);
    InsertArc(centre, toFloor, m_radius, m_p1, m_p2);
}

// The direction runs from the chord towards the floor; the arch bulges the opposite way, so it is
// stored reversed.
void CKqHorseshoeMark::InsertArc(MPoint3 centre, MPoint3 direction, double radius, MPoint3 from, MPoint3 to) {
    m_arcCentre = centre;
    m_radius = radius;
    Compute_Normalized_Vector(direction);
    m_archDirection = MPoint3(-direction.x, -direction.y, -direction.z);

    MPoint3 along = to - from;
    const double length = along.length();
    Compute_Normalized_Vector(along);
    // The samples are evenly spaced along the chord, not along the arc. The two ends are copied
    // exactly, so the arch meets the walls.
    const double spacing = length / (kArcPoints - 1);

    scene::Point points[kArcPoints];
    points[0] = Single(from);
    points[kArcPoints - 1] = Single(to);
    for (int k = 1; k < kArcPoints - 1; ++k) {
        double t = k * spacing;
        const MPoint3 onChord = Plus(from, along, t);
        MPoint3 fromCentre = onChord - centre;
        Compute_Normalized_Vector(fromCentre);
        if (IsParall(fromCentre, along) != 0) {
            // The centre lies on the chord's line: the half-circle rule.
            if (t > length / 2) t = std::fabs(length - t);
            // With length 10 and radius 5, t = 2 gives sqrt(25 - 9) = 4; t = 8 is folded back to 2
            // and gets the same height.
            const double rise = std::sqrt(radius * radius - (radius - t) * (radius - t));
            points[k] = Single(Plus(onChord, m_archDirection, rise));
        } else {
            // The direction from the centre through the chord point is stretched to the radius,
            // which puts the sample on the circle.
            points[k] = Single(Plus(centre, fromCentre, radius));
        }
    }
    scene::Insert_Polyline(kArcPoints, points);
}

int CKqHorseshoeMark::OnDataChanged() {
    MPoint3* points[3] = {&m_p1, &m_p2, &m_p3};
    for (int i = 0; i < 3; ++i) {
        const MPoint3 edited = region_items::PointOf(m_items[3 * i], m_items[3 * i + 1], m_items[3 * i + 2]);
        if (region_items::Differs(*points[i], edited)) {
            *points[i] = edited;
            // After p1 changes, this call moves p2 and p3 too, so the later passes compare their
            // items with the projected points.
            UpdateGraph();
        }
    }
    const double radius = region_items::ValueOf(m_items[9]);
    if (region_items::Differs(m_radius, radius)) {
        m_radius = radius;
        UpdateGraph();
    }
    UpdateContralPoint();
    return 1;
}
