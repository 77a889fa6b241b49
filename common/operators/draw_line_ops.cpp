#include "operators/draw_line_ops.h"

#include "foundation/com_function.h"
#include "operators/draw_cursor_point.h"
#include "operators/text_box_default_look.h"
#include "platform/scene/kit.h"

namespace scene = plat::scene;

HIOpDrawLine::HIOpDrawLine(CTqModelView* modelView, int number)
    : CDrawOpBase(modelView, number, "请使用鼠标左键，确定直线的第一点！") {}

HPoint HIOpDrawLine::EndPoint(CDrawCursorPoint& cursor) { return cursor.ModelOrWorld(); }

int HIOpDrawLine::SetDefualtProp(scene::Key key) { return SetTextBoxDefaultLook(key); }

HPoint HIOpDrawZQLine::EndPoint(CDrawCursorPoint& cursor) { return cursor.ModelFlatIn2D(); }

void HIOpDrawLine::Hover(int count, CDrawCursorPoint& cursor, scene::HEventInfo& event) {
    if (count == 0) {
        DrawMarker(event, Marker::Tick, draw_look::kLineTick);
    } else if (count == 1) {
        const HPoint end = EndPoint(cursor);
        {
            CTempDrawSegment band = OpenBand(draw_look::kLineBand);
            scene::Insert_Line(m_ptFirst, end);
        }
        CComFunction::Update();
    }
}

CDrawOpBase::ClickStep HIOpDrawLine::Click(int count, CDrawCursorPoint& cursor, scene::HEventInfo&) {
    if (count == 0) {
        m_ptFirst = EndPoint(cursor);
        SetPrompt(1, "请使用鼠标左键，确定直线的第二点！");
        return ClickStep::Next;
    }
    m_ptSecond = EndPoint(cursor);
    return ClickStep::Last;
}
