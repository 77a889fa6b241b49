/*
 * Supplies the horseshoe's own element test for cutting the current data set, and leaves drawing
 * and property items to the base class.
 */
#include "shapes/kq_mark3d_zq_mt_shape.h"

#include "cutting/cut_pass.h"
#include "shapes/reinforced_cut.h"

PLAT_UI_IMPLEMENT_SERIAL(CKqMark3DZQMTShape, CKqMark2DObject, CKqMark3DZQMTShape::kTypeId)

CKqMark3DZQMTShape::CKqMark3DZQMTShape(HBaseView* view) : CKqHorseshoeMark(view, kTypeId, "增强马蹄形", false) {}

void CKqMark3DZQMTShape::ComputeCrossElement(std::vector<int>& ids) {
    // Local copies let [=] capture the values themselves; naming the members in the lambda would
    // capture this instead.
    const MPoint3 p1 = m_p1, p2 = m_p2, p3 = m_p3, normal = m_normal;
    const double radius = m_radius;
    CutCurrentDataSetOnce(
        m_cut,
        [=](const CElement& element, OutlineCutPass& pass) {
            element.IsCrossElementByMTShape(p1, p2, p3, radius, normal, pass);
        },
        ids);
}
