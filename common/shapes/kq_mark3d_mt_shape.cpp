/*
 * Finds the elements a horseshoe outline covers, while the base class draws and edits it. The
 * outline is split into the rectangle of walls and floor and the arch over the chord p1-p2, and an
 * element counts when either part's test accepts it.
 */
#include "shapes/kq_mark3d_mt_shape.h"

#include <cmath>

#include "files/file_object.h"
#include "foundation/geometry.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "shapes/crossed_elements.h"

PLAT_UI_IMPLEMENT_SERIAL(CKqMark3DMTShape, CKqMark2DObject, CKqMark3DMTShape::kTypeId)

namespace {

// The unit vector as the scene computes it, in single precision.
MPoint3 SingleUnit(const MPoint3& v) {
    const float x = static_cast<float>(v.x);
    const float y = static_cast<float>(v.y);
    const float z = static_cast<float>(v.z);
    const float length = std::sqrt(x * x + y * y + z * z);
    // A vector of no length is returned unchanged, which avoids a division by zero.
    if (length == 0.0F) return {x, y, z};
    return {x / length, y / length, z / length};
}

}  // namespace

CKqMark3DMTShape::CKqMark3DMTShape(HBaseView* view) : CKqHorseshoeMark(view, kTypeId, "马蹄形", true) {}

void CKqMark3DMTShape::ComputeCrossElement(std::vector<int>& ids) {
    const CFileObject* file = CurrentRegionDataSet();
    if (file == nullptr || file->GetElementTable() == nullptr || file->GetElementTable()->GetElements().empty()) {
        return;
    }
    if (file->Is3DMode() == 0) {
        // The pointers reach the members themselves, so the flattening outlasts this call.
        for (MPoint3* p : {&m_p1, &m_p2, &m_p3, &m_arcCentre, &m_archDirection}) p->z = 0;
    }
    MPoint3 foot;
    // The foot of p3 on the chord gives wall height and direction. With p1 (0, 0, 0), p2 (4, 0, 0)
    // and p3 (1, -3, 0) the foot is (1, 0, 0), the wall 3 and the floor corners (0, -3, 0) and (4,
    // -3, 0).
    const double wall = DistanceOfPointToLine(m_p3, m_p1, m_p2, foot);
    const MPoint3 toFloor = SingleUnit(m_p3 - foot);
    const std::vector<MPoint3> walls{m_p1,
                                     {m_p1.x + wall * toFloor.x, m_p1.y + wall * toFloor.y, m_p1.z + wall * toFloor.z},
                                     {m_p2.x + wall * toFloor.x, m_p2.y + wall * toFloor.y, m_p2.z + wall * toFloor.z},
                                     m_p2};
    AppendCrossedElements(
        false,
        [&](const CElement& element) {
            return element.IsCrossElementByPlane(walls) != 0 ||
                   element.IsCrossElementByArc(m_arcCentre, m_archDirection, m_radius, m_p1, m_p2) != 0;
        },
        ids);
}
