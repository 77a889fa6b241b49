/*
 * Keeps a two-point line mark in step between three places: the stored end points, the editable
 * coordinate items and the scene segment known by m_key. Create fills all three; later edits
 * travel from the items through OnDataChanged into the points and the redrawn line.
 * ComputeCrossElement works from the stored points, so an edited item counts there once
 * OnDataChanged has run.
 */
#include "markup/kq_mark_zq3d_line.h"

#include "cutting/line_cut_run.h"
#include "cutting/status_bar_cut.h"
#include "markup/line_mark_segment.h"
#include "propgrid/prop_collection.h"
#include "setup/dlg_modify_material.h"

PLAT_UI_IMPLEMENT_SERIAL(CKqMarkZQ3DLine, CKqMark2DObject, CKqMarkZQ3DLine::kTypeId)
PLAT_UI_REGISTER_CLASS(CKqMarkZQ3DLine);

namespace {

MPoint3 Widened(const plat::scene::Point& p) { return {p.x, p.y, p.z}; }

}  // namespace

CKqMarkZQ3DLine::CKqMarkZQ3DLine(HBaseView* view) : CKqMark2DObject(view) {
    m_nType = kTypeId;
    setName("直线");
    line_mark::AddPointGroup(*GetPropCollection(), "起点", m_pStartX, m_pStartY, m_pStartZ);
    line_mark::AddPointGroup(*GetPropCollection(), "终点", m_pEndX, m_pEndY, m_pEndZ);
}

CKqMarkZQ3DLine::~CKqMarkZQ3DLine() = default;

int CKqMarkZQ3DLine::Create(HPoint first, HPoint second) {
    m_first = first;
    m_second = second;
    // The items get the same numbers as the stored points, so OnDataChanged finds no movement
    // until an item is edited.
    setFirstxValue(first.x);
    setFirstyValue(first.y);
    setFirstzValue(first.z);
    setSecondxValue(second.x);
    setSecondyValue(second.y);
    setSecondzValue(second.z);
    m_key = line_mark::CreateLineSegment(Widened(first), Widened(second));
    Save();
    return 1;
}

int CKqMarkZQ3DLine::OnDataChanged() {
    const HPoint first{m_pStartX->GetValue(), m_pStartY->GetValue(), m_pStartZ->GetValue()};
    const HPoint second{m_pEndX->GetValue(), m_pEndY->GetValue(), m_pEndZ->GetValue()};
    const bool firstMoved = line_mark::Moved(Widened(m_first), Widened(first));
    const bool secondMoved = line_mark::Moved(Widened(m_second), Widened(second));
    // An end that moved less than the tolerance keeps its stored value, so small edits add up: of
    // two steps of 0.000006 on one axis, the second one moves the end.
    if (firstMoved) m_first = first;
    if (secondMoved) m_second = second;
    if (firstMoved || secondMoved) line_mark::RedrawLine(m_key, Widened(m_first), Widened(m_second));
    return 1;
}

void CKqMarkZQ3DLine::SetHightLight() {
    // Without a segment SetHighlight answers false and the flag stays as it was.
    if (line_mark::SetHighlight(m_key, "lines=yellow")) m_highlight = 1;
}

void CKqMarkZQ3DLine::UnSetHightLight() {
    if (line_mark::UnSetHighlight(m_key, line_mark::kLineColor)) m_highlight = 0;
}

void CKqMarkZQ3DLine::SetMaterial() { RunMarkMaterialDialog(this); }

void CKqMarkZQ3DLine::ComputeCrossElement(std::vector<int>& ids) {
    const MPoint3 first = Widened(m_first);
    const MPoint3 second = Widened(m_second);
    // The lambda refers to the two local points, so it must not be kept beyond this call; m_cut is
    // a member because its record has to outlast it.
    CutCurrentDataSetOnceShowingProgress(
        m_cut,
        [&](std::vector<int>& made, const CutProgress& progress) {
            CutCurrentDataSetAlongLine(first, second, made, progress);
        },
        ids);
}

void CKqMarkZQ3DLine::setFirstxValue(float value) { if (m_pStartX) m_pStartX->SetValue(value); }
void CKqMarkZQ3DLine::setFirstyValue(float value) { if (m_pStartY) m_pStartY->SetValue(value); }
void CKqMarkZQ3DLine::setFirstzValue(float value) { if (m_pStartZ) m_pStartZ->SetValue(value); }
void CKqMarkZQ3DLine::setSecondxValue(float value) { if (m_pEndX) m_pEndX->SetValue(value); }
void CKqMarkZQ3DLine::setSecondyValue(float value) { if (m_pEndY) m_pEndY->SetValue(value); }
void CKqMarkZQ3DLine::setSecondzValue(float value) { if (m_pEndZ) m_pEndZ->SetValue(value); }
