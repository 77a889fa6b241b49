/*
 * Keeps a line as two end points, mirrored in six property items. Create sets both sides and draws
 * the line; OnDataChanged brings edited items back into the points and redraws. The crossing test
 * works on the stored points in double precision, while the drawing gets them narrowed to single.
 */
#include "shapes/kq_mark3d_line.h"

#include "markup/line_crossed_elements.h"
#include "platform/scene/kit.h"
#include "propgrid/prop_collection.h"
#include "shapes/region_mark_items.h"
#include "shapes/region_mark_styles.h"

namespace scene = plat::scene;
using region_items::Set;

PLAT_UI_IMPLEMENT_SERIAL(CKqMark3DLine, CKqMark2DObject, CKqMark3DLine::kTypeId)

CKqMark3DLine::CKqMark3DLine(HBaseView* view) : CKqRegionMark(view, kTypeId, "直线", region_styles::kLine) {
    region_items::AddPointGroup(*GetPropCollection(), "起点", m_pStartX, m_pStartY, m_pStartZ);
    region_items::AddPointGroup(*GetPropCollection(), "终点", m_pEndX, m_pEndY, m_pEndZ);
}

void CKqMark3DLine::InsertGeometry() const {
    scene::Insert_Line(static_cast<float>(m_start.x), static_cast<float>(m_start.y), static_cast<float>(m_start.z),
                       static_cast<float>(m_end.x), static_cast<float>(m_end.y), static_cast<float>(m_end.z));
}

int CKqMark3DLine::Create(MPoint3 start, MPoint3 end) {
    // Both points are stored before CreateSegment, because its callback reads them from the
    // fields.
    m_start = start;
    m_end = end;
    setFirstxValue(start.x);
    setFirstyValue(start.y);
    setFirstzValue(start.z);
    setSecondxValue(end.x);
    setSecondyValue(end.y);
    setSecondzValue(end.z);
    return CreateSegment([this] { InsertGeometry(); });
}

int CKqMark3DLine::OnDataChanged() {
    const MPoint3 start = region_items::PointOf(m_pStartX, m_pStartY, m_pStartZ);
    const MPoint3 end = region_items::PointOf(m_pEndX, m_pEndY, m_pEndZ);
    // The lambda captures the mark and not the points, so a point must be assigned before the call
    // or the old line would be drawn again.
    const auto redraw = [this] { RefillSegment([this] { InsertGeometry(); }); };
    if (region_items::Differs(m_start, start)) {
        m_start = start;
        redraw();
    }
    // The end is checked on its own, so moving both ends redraws twice, the second time with both
    // new points.
    if (region_items::Differs(m_end, end)) {
        m_end = end;
        redraw();
    }
    return 1;
}

void CKqMark3DLine::ComputeCrossElement(std::vector<int>& ids) { AppendElementsCrossedByLine(m_start, m_end, ids); }

// These setters change an item alone; the stored points and the drawing follow in OnDataChanged.
void CKqMark3DLine::setFirstxValue(double value) { Set(m_pStartX, value); }
void CKqMark3DLine::setFirstyValue(double value) { Set(m_pStartY, value); }
void CKqMark3DLine::setFirstzValue(double value) { Set(m_pStartZ, value); }
void CKqMark3DLine::setSecondxValue(double value) { Set(m_pEndX, value); }
void CKqMark3DLine::setSecondyValue(double value) { Set(m_pEndY, value); }
void CKqMark3DLine::setSecondzValue(double value) { Set(m_pEndZ, value); }
