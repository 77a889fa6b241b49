/*
 * Tracks the pointer against the selection lines of the active document and outlines the elements
 * that lie on its side of them. While nothing is frozen, a move with no button down runs
 * ComputeSelectAreaElementByPoint, which writes side flags into the lines, intersects their
 * element lists and has the boundary of the result drawn into a temporary segment. m_nNoticeIndex
 * is the gate: at zero moves count, a left release raises it, and the material command resets it.
 * m_bReCompute forces a rebuild where comparing flags would show no change. The flags live in the
 * document's own lines, so their first values are kept by GUID and written back on destruction.
 */
#include "operators/select_area_element.h"

#include <cmath>
#include <unordered_set>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "foundation/line.h"
#include "frame/document.h"
#include "frame/show_prop.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "frame/tq_resource_guard.h"
#include "markup/kq_mark_selection_line.h"
#include "markup/kq_paper.h"
#include "markup/mark_collect.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "mesh/face_key.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/event_info.h"
#include "platform/ui/desktop.h"
#include "platform/ui/menu.h"
#include "platform/ui/styles.h"
#include "setup/active_data_set.h"
#include "setup/dlg_modify_material.h"

namespace scene = plat::scene;

HIOpSelectAreaElement::HIOpSelectAreaElement(CTqModelView* modelView, int id) : CMyBaseOp(modelView, id) {
    OnitialOp();
}

HIOpSelectAreaElement::~HIOpSelectAreaElement() {
    ClearOp();
    CTqDocument* document = ActiveDocument();
    CKqMarkCollect* marks = document ? document->GetMarkCol() : nullptr;
    if (marks == nullptr) return;
    // Looking each line up again by GUID skips those deleted while the tool was active; a stored
    // pointer could dangle here.
    for (const auto& [guid, side] : m_originalSides) {
        if (auto* line = dynamic_cast<CKqMarkSelectionLine*>(marks->FindByGuid(guid))) line->SetDirection(side);
    }
}

void HIOpSelectAreaElement::OnitialOp() {
    CKqPaper* paper = m_pModelView ? m_pModelView->GetPaper() : nullptr;
    // Without a paper or its mark segment the key stays kNoKey; the region is still computed, but
    // DrawOutline then draws nothing.
    if (paper == nullptr || !scene::Open_Segment_By_Key(paper->GetDrawingMark3DKey())) return;
    m_outlineKey = scene::Open_Segment("TempSelectAreaElement");
    // The first close ends the new outline segment, the second the paper's mark segment opened
    // above; the two opens need two closes.
    scene::Close_Segment();
    scene::Close_Segment();
    m_nNoticeIndex = 0;
}

void HIOpSelectAreaElement::ClearOp() {
    if (m_outlineKey != scene::kNoKey) scene::Delete_By_Key(m_outlineKey);
    m_outlineKey = scene::kNoKey;
}

int HIOpSelectAreaElement::OnLButtonUp(scene::HEventInfo&) {
    // Any value above zero freezes the region, so further clicks change nothing until
    // OnSettingMatrial sets it back to zero.
    ++m_nNoticeIndex;
    return 1;
}

int HIOpSelectAreaElement::OnRButtonUp(scene::HEventInfo&) {
    plat::ui::Desktop& desktop = plat::ui::Desktop::Get();
    const plat::ui::Point at = desktop.GetCursorPos();
    // Declared before the menu, the guard is destroyed after it and so covers its whole lifetime.
    const CTqResourceGuard guard;
    plat::ui::Menu menu;
    if (!menu.LoadMenu(kMenu)) return 1;
    if (plat::ui::Menu* popup = menu.GetSubMenu(0)) {
        popup->TrackPopupMenu(plat::ui::TPM_RIGHTBUTTON, at.x, at.y, desktop.GetMainWindow());
    }
    return 1;
}

int HIOpSelectAreaElement::OnLButtonDownAndMove(scene::HEventInfo& event) {
    return HBaseOperator::OnLButtonDownAndMove(event);
}

int HIOpSelectAreaElement::OnNoButtonDownAndMove(scene::HEventInfo& event) {
    if (m_nNoticeIndex == 0) ComputeSelectAreaElementByPoint(event.GetMouseWindowPos());
    return 1;
}

void HIOpSelectAreaElement::OnSettingMatrial() {
    {
        const CTqResourceGuard guard;
        CDlgModifySelectElementMaterial dialog(m_selected, nullptr);
        dialog.DoModal();
    }
    // This runs however the dialog was closed. The region is emptied only after DoModal returns,
    // because the dialog was built from it. The forced recompute is needed since the next move may
    // change no side, and m_selected would then stay empty under an outline that is still visible.
    m_nNoticeIndex = 0;
    m_selected.clear();
    m_bReCompute = true;
}

std::vector<CKqMarkSelectionLine*> HIOpSelectAreaElement::GetAllSelectionLine() const {
    std::vector<CKqMarkSelectionLine*> lines;
    CTqDocument* document = ActiveDocument();
    CKqMarkCollect* marks = document ? document->GetMarkCol() : nullptr;
    if (marks == nullptr) return lines;
    for (CKqMarkObject* mark : marks->GetMarkuObjList()) {
        if (mark == nullptr || mark->GetMarkType2() != CKqMarkSelectionLine::kTypeId) continue;
        if (auto* line = dynamic_cast<CKqMarkSelectionLine*>(mark)) lines.push_back(line);
    }
    return lines;
}

std::vector<CKqMarkSelectionLine*> HIOpSelectAreaElement::LiveLines() {
    std::vector<CKqMarkSelectionLine*> lines;
    CTqDocument* document = ActiveDocument();
    CKqMarkCollect* marks = document ? document->GetMarkCol() : nullptr;
    std::vector<std::string> kept;
    for (const std::string& guid : m_lineGuids) {
        // With no mark collection every line counts as gone, so the list empties and the next move
        // fills it afresh.
        auto* line = marks ? dynamic_cast<CKqMarkSelectionLine*>(marks->FindByGuid(guid)) : nullptr;
        if (line == nullptr) continue;
        lines.push_back(line);
        kept.push_back(guid);
    }
    // A line gone changes the region even where no side changed.
    if (kept.size() != m_lineGuids.size()) m_bReCompute = true;
    m_lineGuids = std::move(kept);
    return lines;
}

void HIOpSelectAreaElement::ComputeSelectAreaElementByPoint(HPoint point) {
    // The list is filled only while it is empty. Because emplace keeps an existing entry, listing
    // a line again cannot replace its original side with one the tool has written.
    if (m_lineGuids.empty()) {
        for (CKqMarkSelectionLine* line : GetAllSelectionLine()) {
            m_lineGuids.push_back(line->getGuid());
            m_originalSides.emplace(line->getGuid(), line->GetDirection());
        }
    }
    const std::vector<CKqMarkSelectionLine*> lines = LiveLines();
    std::map<std::string, bool> before;
    // The sides must be set before Evaluate runs, since it reads each line's elements for the side
    // just chosen.
    for (CKqMarkSelectionLine* line : lines) ComputeSelectLineParam(before, line, point);
    // With no lines left, `before` is empty and IsUseToReCompute returns false, so the code goes
    // on to an empty region and clears the outline.
    if (!m_bReCompute && IsUseToReCompute(lines, before)) return;
    m_bReCompute = false;
    m_selected = Evaluate(lines);
    BuildFor2DBoundarymesh(m_selected);
}

void HIOpSelectAreaElement::ComputeSelectLineParam(std::map<std::string, bool>& before, CKqMarkSelectionLine* line,
                                                   const HPoint& point) {
    if (line == nullptr || m_pModelView == nullptr || m_pModelView->getTqBaseView() == nullptr) return;
    // Recorded ahead of the segment check, so a line whose coordinates cannot be converted keeps
    // its side and compares as unchanged.
    before.emplace(line->getGuid(), line->GetDirection());
    const MPoint3 first = line->GetFirstPoint();
    const MPoint3 second = line->GetSecondPoint();
    HPoint a(static_cast<float>(first.x), static_cast<float>(first.y), static_cast<float>(first.z));
    HPoint b(static_cast<float>(second.x), static_cast<float>(second.y), static_cast<float>(second.z));
    if (!scene::Open_Segment_By_Key(m_pModelView->getTqBaseView()->GetOverwriteKey())) return;
    // The copies keep the world input apart from a and b, which receive the window coordinates.
    // The comparison is made in window space because the pointer position is given there.
    const HPoint worldA = a, worldB = b;
    scene::Compute_Coordinates(".", "world", worldA, "local window", a);
    scene::Compute_Coordinates(".", "world", worldB, "local window", b);
    scene::Close_Segment();
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    bool side = false;
    // A nearly vertical line has no usable slope, so the side is true when the point lies left of
    // it and false on it.
    if (std::fabs(dx) < 1e-4) {
        side = point.x < a.x;
    } else {
        const double k = dy / dx;
        const double m = b.y - k * b.x;
        // True on or above the line, y growing upwards. For a = (0, 0) and b = (2, 1), k is 0.5
        // and m is 0: the point (1, 0.8) gives 0.5 <= 0.8, true, and (1, 0.2) gives false.
        side = k * point.x + m <= point.y;
    }
    line->SetDirection(side);
}

bool HIOpSelectAreaElement::IsUseToReCompute(const std::vector<CKqMarkSelectionLine*>& lines,
                                             const std::map<std::string, bool>& before) {
    if (before.empty()) return false;
    for (CKqMarkSelectionLine* line : lines) {
        if (line == nullptr) continue;
        const auto found = before.find(line->getGuid());
        if (found != before.end() && found->second != line->GetDirection()) return false;
    }
    return true;
}

std::vector<int> HIOpSelectAreaElement::Evaluate(const std::vector<CKqMarkSelectionLine*>& lines) {
    std::vector<int> region;
    bool first = true;
    for (CKqMarkSelectionLine* line : lines) {
        if (line == nullptr) continue;
        // The first line's list is taken whole; intersecting it with the initially empty region
        // would always leave nothing.
        region = first ? line->GetCells() : intersection(region, line->GetCells());
        first = false;
    }
    return region;
}

std::vector<int> HIOpSelectAreaElement::intersection(std::vector<int> a, std::vector<int> b) {
    const std::unordered_set<int> in(b.begin(), b.end());
    // Hashing b makes each test constant time on average. For a = {1, 2, 3, 4} and b = {2, 4, 6}
    // the result is {2, 4}.
    std::erase_if(a, [&](int id) { return !in.contains(id); });
    return a;
}

void HIOpSelectAreaElement::BuildFor2DBoundarymesh(const std::vector<int>& ids) {
    CTqDocument* document = ActiveDocument();
    CFileObject* file = document ? document->GetCurrentFile() : nullptr;
    CElementTable* elements = file ? file->GetElementTable() : nullptr;
    CCellTable* cells = file ? file->GetCellTable() : nullptr;
    if (elements == nullptr || cells == nullptr) return;

    // Edges by the key of their two nodes: met once they bound the region,
    // met twice they lie inside it.
    std::map<std::string, CLine> open;
    std::unordered_set<std::string> done;
    for (int id : ids) {
        const CElement* element = elements->GetElementById(id);
        if (element == nullptr) continue;
        std::vector<int> ring;
        element->GetCellIds(ring);
        if (ring.empty()) continue;
        // Repeating the first node makes the loop below also produce the closing edge from last
        // node to first.
        ring.push_back(ring.front());
        for (std::size_t i = 1; i < ring.size(); ++i) {
            const std::string key = MakeFaceKey({ring[i - 1], ring[i]});
            if (done.contains(key)) continue;
            // Two quads 1-2-5-4 and 2-3-6-5 meet in edge 2-5: the first stores it, the second
            // erases it, and six outer edges remain. This relies on MakeFaceKey giving 2-5 and 5-2
            // the same key. `done` stops a third meeting from opening the edge again.
            if (open.erase(key) != 0) {
                done.insert(key);
                continue;
            }
            CLine edge;
            edge.AddCell(0, ring[i - 1]);
            edge.AddCell(1, ring[i]);
            edge.AppendElementID(element->GetElementID());
            open.emplace(key, std::move(edge));
        }
    }

    // The document cannot be null here, as the tables checked above were reached through it. In
    // this mode the outline is shifted by the node displacements.
    const bool displaced = document->GetShowProp().m_showMode == STRENGTH_MODE;
    const auto position = [&](int nodeId, HPoint& out) {
        const CCell* node = cells->GetCellById(nodeId);
        if (node == nullptr) return false;
        const MPoint3 at = node->GetCellPoint();
        const MPoint3 moved = displaced ? cells->GetCellDisplacement(nodeId) : MPoint3(0, 0, 0);
        out = HPoint(static_cast<float>(at.x + moved.x), static_cast<float>(at.y + moved.y),
                     static_cast<float>(at.z + moved.z));
        return true;
    };
    std::vector<HPoint> pairs;
    for (const auto& [key, edge] : open) {
        HPoint a, b;
        // An edge with a missing node is dropped whole, so the points stay in pairs.
        if (!edge.IsShowLine() || !position(edge.GetCell(0), a) || !position(edge.GetCell(1), b)) continue;
        pairs.push_back(a);
        pairs.push_back(b);
    }
    DrawOutline(pairs);
}

void HIOpSelectAreaElement::DrawOutline(const std::vector<HPoint>& pairs) {
    if (m_outlineKey == scene::kNoKey || !scene::Open_Segment_By_Key(m_outlineKey)) return;
    // Flushing first removes the previous outline, which would otherwise stay visible beside the
    // new one.
    scene::Flush_Contents(".", "everything");
    // An empty region shows no outline, so the material command is never
    // offered for an outline that no longer holds elements.
    if (!pairs.empty()) {
        scene::Set_Rendering_Options("texture interpolation = off,depth range=(0,0)");
        scene::Set_Visibility("everything = off, faces=on,lines=on");
        scene::Set_Color("lines=yellow");
        scene::Set_Rendering_Options("attribute lock = visibility");
        scene::Set_Line_Weight(4.0);
        for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) scene::Insert_Line(pairs[i], pairs[i + 1]);
    }
    scene::Close_Segment();
    CComFunction::Update();
}
