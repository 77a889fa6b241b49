/*
 * Carries the two ends of a line from the tool or the keyboard into one of three kinds of mark.
 * The shared entry class writes and checks the four boxes, and its CreateFromInput passes both
 * ends to the MakeLine of the derived dialog, which picks the mark class and its texts. The
 * handlers bound in each constructor then send later edits to that mark. The selection line adds a
 * step of its own on Apply and closes differently from the other two.
 */
#include "shapes/dlg_draw_lines.h"

#include "markup/kq_mark_selection_line.h"
#include "markup/kq_mark_zq3d_line.h"
#include "operators/draw_line_ops.h"
#include "shapes/kq_mark3d_line.h"

CDlgDrawLineEntry::CDlgDrawLineEntry(int templateId, CTqModelView* owner, plat::ui::Window* parent, Ids ids,
                                     const char* operatorName, int operatorId, Buttons buttons)
    : CDlgDrawMarkBase(templateId, owner, parent, {ids.startX, ids.startY, ids.endX, ids.endY}, operatorName,
                       operatorId, buttons),
      m_ids(ids) {}

// The z of the clicked point is dropped, here and in SetEndPoint; there is no box for it.
void CDlgDrawLineEntry::SetStartPoint(HPoint p) {
    WriteValue(m_ids.startX, p.x);
    WriteValue(m_ids.startY, p.y);
}

void CDlgDrawLineEntry::SetEndPoint(HPoint p) {
    WriteValue(m_ids.endX, p.x);
    WriteValue(m_ids.endY, p.y);
}

void CDlgDrawLineEntry::CreateFromInput() {
    if (!CheckEdits({{m_ids.startX, "请输入起点x数据!"},
                     {m_ids.startY, "请输入起点y数据!"},
                     {m_ids.endX, "请输入终点x数据!"},
                     {m_ids.endY, "请输入终点y数据!"}})) {
        return;
    }
    MakeLine({GetEditValue(m_ids.startX), GetEditValue(m_ids.startY), 0},
             {GetEditValue(m_ids.endX), GetEditValue(m_ids.endY), 0});
}

// ---- the plain line ----

CDlgDrawLine::CDlgDrawLine(CTqModelView* owner, plat::ui::Window* parent)
    : CDlgDrawLineEntry(IDD, owner, parent, {2303, 2304, 2306, 2307}, "HIOpDrawLine", 12) {
    // The numbers repeat the Ids given to the base, in the order start x, start y, end x, end y.
    // Each has to be tied to the setter of the same coordinate, or later edits would move a
    // different one than CreateFromInput read.
    OnValueEdit(2303, &CKqMark3DLine::setFirstxValue);
    OnValueEdit(2304, &CKqMark3DLine::setFirstyValue);
    OnValueEdit(2306, &CKqMark3DLine::setSecondxValue);
    OnValueEdit(2307, &CKqMark3DLine::setSecondyValue);
}

void CDlgDrawLine::MakeLine(const MPoint3& start, const MPoint3& end) {
    MakeMark<CKqMark3DLine>([&](CKqMark3DLine& mark) { mark.Create(start, end); }, "3D直线", "结构单元");
}

plat::scene::HBaseOperator* CDlgDrawLine::NewOperator(CTqModelView* view, int operatorId) {
    return new HIOpDrawLine(view, operatorId);
}

// ---- the reinforced line ----

CDlgDrawZQLine::CDlgDrawZQLine(CTqModelView* owner, plat::ui::Window* parent)
    : CDlgDrawLineEntry(IDD, owner, parent, {2359, 2360, 2362, 2363}, "HIOpDrawZQLine", 31) {
    OnValueEdit(2359, &CKqMarkZQ3DLine::setFirstxValue);
    OnValueEdit(2360, &CKqMarkZQ3DLine::setFirstyValue);
    OnValueEdit(2362, &CKqMarkZQ3DLine::setSecondxValue);
    OnValueEdit(2363, &CKqMarkZQ3DLine::setSecondyValue);
}

void CDlgDrawZQLine::MakeLine(const MPoint3& start, const MPoint3& end) {
    // This mark takes its ends as scene points, so the double values are narrowed to single
    // precision first.
    const HPoint first{static_cast<float>(start.x), static_cast<float>(start.y), 0};
    const HPoint second{static_cast<float>(end.x), static_cast<float>(end.y), 0};
    MakeMark<CKqMarkZQ3DLine>([&](CKqMarkZQ3DLine& mark) { mark.Create(first, second); }, "2D直线",
                              "增强结构单元");
}

plat::scene::HBaseOperator* CDlgDrawZQLine::NewOperator(CTqModelView* view, int operatorId) {
    return new HIOpDrawZQLine(view, operatorId);
}

// ---- the selection line ----

CDlgDrawSelectionLine::CDlgDrawSelectionLine(CTqModelView* owner, plat::ui::Window* parent)
    : CDlgDrawLineEntry(IDD, owner, parent, {2394, 2396, 2395, 2397}, "HIOpDrawSelectionLine", 12,
                        {kApplyId, kCancelId}) {
    // The numbers do not run in order of use: 2394 and 2396 are the start's x and y, 2395 and 2397
    // the end's.
    OnValueEdit(2394, &CKqMarkSelectionLine::setFirstxValue);
    OnValueEdit(2396, &CKqMarkSelectionLine::setFirstyValue);
    OnValueEdit(2395, &CKqMarkSelectionLine::setSecondxValue);
    OnValueEdit(2397, &CKqMarkSelectionLine::setSecondyValue);
}

void CDlgDrawSelectionLine::MakeLine(const MPoint3& start, const MPoint3& end) {
    MakeMark<CKqMarkSelectionLine>([&](CKqMarkSelectionLine& mark) { mark.Create(start, end); }, "3D选择线",
                                   "结构单元");
}

plat::scene::HBaseOperator* CDlgDrawSelectionLine::NewOperator(CTqModelView* view, int operatorId) {
    return new HIOpDrawSelectionLine(view, operatorId);
}

void CDlgDrawSelectionLine::OnApply() {
    // Makes the mark first if the line was only typed, so that there is something to divide by. A
    // refused input stops here with the boxes untouched.
    if (!MakeFromTypedInput()) return;
    // Has to run before the base OnApply, which forgets the mark; after it CreatedMark would
    // return null. With empty boxes and no mark the division is skipped, and the base still
    // installs a new tool.
    if (auto* line = CreatedMark<CKqMarkSelectionLine>()) line->ComputeDivideElement();
    CDlgDrawMarkBase::OnApply();
}

void CDlgDrawSelectionLine::OnClose() {
    // Does not go through CancelShape, which would also forget the mark and empty the boxes. The
    // line made last therefore stays open to edits when the dialog is shown again.
    UninstallOperator();
    Dialog::OnCancel();
}
