/*
 * Draws a dividing line on a 2D data set, numbers it, and sorts the current file's elements to its
 * two sides. The end points exist twice: the property items hold what the user edits, m_first and
 * m_second hold what is drawn, and OnDataChanged carries a difference from the former to the
 * latter. Create fills both, makes the segment, labels it and saves. The side lists are filled by
 * ComputeDivideElement on request, while the direction flag merely picks which list GetCells
 * answers and which way the arrow points.
 */
#include "markup/kq_mark_selection_line.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_model_view.h"
#include "markup/kq_paper.h"
#include "markup/line_crossed_elements.h"
#include "markup/line_mark_segment.h"
#include "markup/mark_collect.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "platform/scene/kit.h"
#include "platform/scene/unicode.h"
#include "propgrid/prop_collection.h"
#include "setup/dlg_modify_material.h"

namespace scene = plat::scene;

PLAT_UI_IMPLEMENT_SERIAL(CKqMarkSelectionLine, CKqMark2DObject, CKqMarkSelectionLine::kTypeId)
PLAT_UI_REGISTER_CLASS(CKqMarkSelectionLine);

namespace {

// Dodger blue, the arrow that shows the chosen side.
constexpr const char* kArrowColor = "lines=(r=0.117647 g=0.564706 b=1)";

// Null when there is no application or no open document, so callers test the result before going
// on to views, marks or files.
CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app != nullptr ? app->getActiveDocument() : nullptr;
}

// The number a label ends with; 0 when it ends in no digit.
int TrailingNumber(const std::string& label) {
    // Walks back over the closing digits: for "Line12" start goes from 6 to 4 and atoi reads "12".
    // The cast to unsigned char is needed because isdigit is undefined for negative char values,
    // which UTF-8 bytes can be.
    std::size_t start = label.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(label[start - 1])) != 0) --start;
    if (start == label.size()) return 0;
    return std::atoi(label.c_str() + start);
}

}  // namespace

// The two point groups hand their items back through the member pointers. OnDataChanged reads
// these without a null test, so both groups must be made here.
CKqMarkSelectionLine::CKqMarkSelectionLine(HBaseView* view) : CKqMark2DObject(view) {
    m_nType = kTypeId;
    setName("直线");
    line_mark::AddPointGroup(*GetPropCollection(), "起点", m_pStartX, m_pStartY, m_pStartZ);
    line_mark::AddPointGroup(*GetPropCollection(), "终点", m_pEndX, m_pEndY, m_pEndZ);
}

CKqMarkSelectionLine::~CKqMarkSelectionLine() = default;

// Members and items receive the same coordinates before Save, so the OnDataChanged that Save runs
// compares equal points and does not take the new line for a moved one.
int CKqMarkSelectionLine::Create(MPoint3 first, MPoint3 second) {
    m_first = first;
    m_second = second;
    setFirstxValue(first.x);
    setFirstyValue(first.y);
    setFirstzValue(first.z);
    setSecondxValue(second.x);
    setSecondyValue(second.y);
    setSecondzValue(second.z);
    // The key must be set before the label is made and before Save: CreateDisplayName draws
    // nothing without it.
    m_key = line_mark::CreateLineSegment(first, second);
    CreateDisplayName();
    Save();
    return 1;
}

// Redraws on a difference between items and drawn points, so a save that changed something else
// leaves the geometry alone.
int CKqMarkSelectionLine::OnDataChanged() {
    const MPoint3 first(m_pStartX->GetValue(), m_pStartY->GetValue(), m_pStartZ->GetValue());
    const MPoint3 second(m_pEndX->GetValue(), m_pEndY->GetValue(), m_pEndZ->GetValue());
    const bool firstMoved = line_mark::Moved(m_first, first);
    const bool secondMoved = line_mark::Moved(m_second, second);
    if (firstMoved) m_first = first;
    if (secondMoved) m_second = second;
    if (firstMoved || secondMoved) line_mark::RedrawLine(m_key, m_first, m_second);
    return 1;
}

// The flag follows the helper's answer; if the colours could not be set, the mark keeps its
// earlier highlight state.
void CKqMarkSelectionLine::SetHightLight() {
    if (line_mark::SetHighlight(m_key, "lines=yellow,text=yellow")) m_highlight = 1;
}

void CKqMarkSelectionLine::UnSetHightLight() {
    if (line_mark::UnSetHighlight(m_key, "lines=(r= 1.0 g=0 b=1.0),text=(r= 1.0 g=0 b=1.0)")) m_highlight = 0;
}

void CKqMarkSelectionLine::SetMaterial() { RunMarkMaterialDialog(this); }

// Works from the drawn end points, not the items; an edit counts once OnDataChanged has taken it
// over.
void CKqMarkSelectionLine::ComputeCrossElement(std::vector<int>& ids) {
    AppendElementsCrossedByLine(m_first, m_second, ids);
}

// Both side lists are kept, so flipping the flag also switches GetCells without a new division.
void CKqMarkSelectionLine::Reverse() {
    m_bDirection = !m_bDirection;
    ShowArrow();
}

// The shaft runs from the middle of the line along y. For a line from (0,0,0) to (100,0,0), length
// is 100, tip 10 and half 4: the arrow goes from (50,0) to (50,10) with barbs from (46,6) and
// (54,6). With the direction off it ends at (50,-10) and the barbs start at y = -6.
void CKqMarkSelectionLine::ShowArrow() {
    if (m_key == scene::kNoKey) return;
    // The earlier arrow goes first, so a repeated call replaces it. This happens before the view
    // checks; when one of them fails, the mark is left without an arrow.
    if (m_arrowKey != scene::kNoKey) {
        scene::Delete_By_Key(m_arrowKey);
        m_arrowKey = scene::kNoKey;
    }
    const float length = static_cast<float>(std::hypot(m_second.x - m_first.x, m_second.y - m_first.y,
                                                       m_second.z - m_first.z));
    const MPoint3 mid((m_first.x + m_second.x) / 2, (m_first.y + m_second.y) / 2, (m_first.z + m_second.z) / 2);
    const float tip = length / 10;
    const float half = length / 25;
    const double sign = m_bDirection ? 1 : -1;
    const MPoint3 t(mid.x, mid.y + sign * tip, mid.z);
    const MPoint3 left(t.x - half, t.y - sign * half, t.z);
    const MPoint3 right(t.x + half, t.y - sign * half, t.z);

    CTqDocument* document = ActiveDocument();
    CTqModelView* modelView = document != nullptr ? document->getModelView() : nullptr;
    if (modelView == nullptr || modelView->GetPaper() == nullptr ||
        modelView->GetPaper()->Get3DSymbolKey() == scene::kNoKey) {
        return;
    }
    if (!scene::Open_Segment_By_Key(m_key)) return;
    m_arrowKey = scene::Open_Segment("DrawArrow");
    scene::Set_Visibility("lines=on");
    scene::Set_Color(kArrowColor);
    scene::Set_Rendering_Options("depth range=(0,0)");
    scene::Set_Line_Weight(2.0);
    scene::Insert_Line(mid.x, mid.y, mid.z, t.x, t.y, t.z);
    scene::Insert_Line(left.x, left.y, left.z, t.x, t.y, t.z);
    scene::Insert_Line(right.x, right.y, right.z, t.x, t.y, t.z);
    scene::Close_Segment();
    scene::Close_Segment();
    CComFunction::Update();
}

// Forgetting the key keeps a later ShowArrow or HideArrow from deleting the same segment twice.
void CKqMarkSelectionLine::HideArrow() {
    if (m_arrowKey != scene::kNoKey) {
        scene::Delete_By_Key(m_arrowKey);
        m_arrowKey = scene::kNoKey;
    }
    CComFunction::Update();
}

// Labels "Line1" and "Line4" give "Line5": gaps are not filled. A mark still carrying the initial
// "line" counts as 0, and without a document the result is "Line1".
void CKqMarkSelectionLine::GenerateName() {
    CTqDocument* document = ActiveDocument();
    CKqMarkCollect* marks = document != nullptr ? document->GetMarkCol() : nullptr;
    int largest = 0;
    if (marks != nullptr) {
        for (const CKqMarkObject* mark : marks->GetMarkuObjList()) {
            if (mark == nullptr || mark->GetTypeId() != kTypeId) continue;
            const auto* line = dynamic_cast<const CKqMarkSelectionLine*>(mark);
            if (line == nullptr || line->m_displayName.empty()) continue;
            largest = std::max(largest, TrailingNumber(line->m_displayName));
        }
    }
    m_displayName = "Line" + std::to_string(largest + 1);
}

// The name is set even when there is no segment to draw in. The text goes into a child of the
// mark's segment, at the first end point, so it is deleted along with the mark.
void CKqMarkSelectionLine::CreateDisplayName() {
    GenerateName();
    if (m_displayName.empty() || m_key == scene::kNoKey || !scene::Open_Segment_By_Key(m_key)) return;
    m_labelKey = scene::Open_Segment("DisplayName");
    scene::Set_Unicode_Options(scene::ToUtf16("specialtype=0"));
    scene::Insert_Unicode_Text(m_first.x, m_first.y, m_first.z, scene::ToUtf16(m_displayName));
    scene::Close_Segment();
    scene::Close_Segment();
}

// Clearing first matters because DivideCell appends. Run this again after an end point has moved;
// nothing else refills the lists.
void CKqMarkSelectionLine::ComputeDivideElement() {
    m_sideOne.clear();
    m_sideTwo.clear();
    CTqDocument* document = ActiveDocument();
    CFileObject* file = document != nullptr ? document->GetCurrentFile() : nullptr;
    if (file != nullptr && file->GetElementTable() != nullptr) {
        DivideCell(file->GetElementTable(), m_first, m_second, m_sideOne, m_sideTwo);
    }
}

// Node ids are looked up in the current file's cell table, so the element table passed in must
// belong to that file. An element with nodes on both sides lands in both lists.
void CKqMarkSelectionLine::DivideCell(CElementTable* table, MPoint3 first, MPoint3 second, std::vector<int>& sideOne,
                                      std::vector<int>& sideTwo) {
    if (table == nullptr || table->GetElements().empty()) return;
    CTqDocument* document = ActiveDocument();
    CFileObject* file = document != nullptr ? document->GetCurrentFile() : nullptr;
    CCellTable* cells = file != nullptr ? file->GetCellTable() : nullptr;
    if (cells == nullptr) return;
    // The side is the sign of the cross product, taken relative to the
    // line's x direction so that "above" does not depend on which end was
    // drawn first. Unlike a slope and intercept it stays exact for
    // near-vertical lines far from the origin.
    const bool vertical = first.x == second.x;
    const double dx = second.x - first.x;
    const double dy = second.y - first.y;
    // Line (0,0) to (10,5), node (4,6): 10*6 - 5*4 = 40, side one. Drawn from the other end the
    // product is -40, and the orientation of -1 turns it back to 40.
    const double orientation = dx > 0 ? 1.0 : -1.0;
    const auto isSideOne = [&](double x, double y) {
        if (vertical) return x < first.x;
        return orientation * (dx * (y - first.y) - dy * (x - first.x)) > 0;
    };
    int index = 0;
    for (const CElement* element : table->GetElements()) {
        // Counted before the null test, so an empty slot still uses up its number and the ids
        // remain table slots.
        const int id = index++;
        if (element == nullptr) continue;
        bool one = false;
        bool two = false;
        // Flags instead of direct appends keep an id from entering a list once per node. An
        // element none of whose nodes is found joins neither list.
        for (int nodeId : element->GetOrigCellIds()) {
            const CCell* node = cells->GetCellById(nodeId);
            if (node == nullptr) continue;
            const MPoint3 at = node->GetCellPoint();
            (isSideOne(at.x, at.y) ? one : two) = true;
        }
        if (one) sideOne.push_back(id);
        if (two) sideTwo.push_back(id);
    }
}

// These setters change the item alone; the drawn line follows at the next OnDataChanged.
void CKqMarkSelectionLine::setFirstxValue(double value) { if (m_pStartX) m_pStartX->SetValue(value); }
void CKqMarkSelectionLine::setFirstyValue(double value) { if (m_pStartY) m_pStartY->SetValue(value); }
void CKqMarkSelectionLine::setFirstzValue(double value) { if (m_pStartZ) m_pStartZ->SetValue(value); }
void CKqMarkSelectionLine::setSecondxValue(double value) { if (m_pEndX) m_pEndX->SetValue(value); }
void CKqMarkSelectionLine::setSecondyValue(double value) { if (m_pEndY) m_pEndY->SetValue(value); }
void CKqMarkSelectionLine::setSecondzValue(double value) { if (m_pEndZ) m_pEndZ->SetValue(value); }
