/*
 * Turns two clicks into a line. While the mouse moves, the end under the cursor goes to the entry
 * dialog, and after the first click a band runs from the stored first point to the cursor. The
 * second click gives the dialog the final end and asks it to create the line. The three tools
 * share this flow; they differ in the dialog their entry function reaches and, for one, in how
 * EndPoint reads the cursor.
 */
#include "operators/draw_line_ops.h"

#include "foundation/com_function.h"
#include "operators/draw_cursor_point.h"
#include "operators/text_box_default_look.h"
#include "platform/scene/kit.h"
#include "shapes/dlg_draw_lines.h"

namespace scene = plat::scene;

HIOpDrawLine::HIOpDrawLine(CTqModelView* modelView, int number)
    : HIOpDrawLine(modelView, number,
                   ShapeEntry<CDlgDrawLineEntry, CDlgDrawLine, &CTqUIManager::ShowDrawLineDlg,
                              &CTqUIManager::GetDrawLineDlg>) {}

HIOpDrawLine::HIOpDrawLine(CTqModelView* modelView, int number, ShapeEntryFn<CDlgDrawLineEntry> entry)
    : CDrawOpBase(modelView, number, "请使用鼠标左键，确定直线的第一点！"), m_entry(entry) {
    // True shows the dialog. The later calls pass false to fetch it, and a null result is skipped,
    // so the band is drawn without a dialog too.
    m_entry(true);
}

HIOpDrawSelectionLine::HIOpDrawSelectionLine(CTqModelView* modelView, int number)
    : HIOpDrawLine(modelView, number,
                   ShapeEntry<CDlgDrawLineEntry, CDlgDrawSelectionLine, &CTqUIManager::ShowDrawSelectionLineDlg,
                              &CTqUIManager::GetDrawSelectionLineDlg>) {}

HIOpDrawZQLine::HIOpDrawZQLine(CTqModelView* modelView, int number)
    : HIOpDrawLine(modelView, number,
                   ShapeEntry<CDlgDrawLineEntry, CDlgDrawZQLine, &CTqUIManager::ShowDrawZQLineDlg,
                              &CTqUIManager::GetDrawZQLineDlg>) {}

HPoint HIOpDrawLine::EndPoint(CDrawCursorPoint& cursor) { return cursor.ModelOrWorld(); }

int HIOpDrawLine::SetDefualtProp(scene::Key key) { return SetTextBoxDefaultLook(key); }

HPoint HIOpDrawZQLine::EndPoint(CDrawCursorPoint& cursor) { return cursor.ModelFlatIn2D(); }

void HIOpDrawLine::Hover(int count, CDrawCursorPoint& cursor, scene::HEventInfo& event) {
    if (count == 0) {
        DrawMarker(event, Marker::Tick, draw_look::kLineTick);
        if (CDlgDrawLineEntry* dialog = m_entry(false)) dialog->SetStartPoint(EndPoint(cursor));
    } else if (count == 1) {
        const HPoint end = EndPoint(cursor);
        if (CDlgDrawLineEntry* dialog = m_entry(false)) dialog->SetEndPoint(end);
        {
            // The block ends the band object's life before the redraw below.
            CTempDrawSegment band = OpenBand(draw_look::kLineBand);
            scene::Insert_Line(m_ptFirst, end);
        }
        CComFunction::Update();
    }
}

CDrawOpBase::ClickStep HIOpDrawLine::Click(int count, CDrawCursorPoint& cursor, scene::HEventInfo&) {
    if (count == 0) {
        m_ptFirst = EndPoint(cursor);
        if (CDlgDrawLineEntry* dialog = m_entry(false)) dialog->SetStartPoint(m_ptFirst);
        SetPrompt(1, "请使用鼠标左键，确定直线的第二点！");
        return ClickStep::Next;
    }
    // Read again from the click, so the end is right even when no move came before it.
    m_ptSecond = EndPoint(cursor);
    if (CDlgDrawLineEntry* dialog = m_entry(false)) {
        dialog->SetEndPoint(m_ptSecond);
        dialog->CreateFromInput();
    }
    return ClickStep::Last;
}
