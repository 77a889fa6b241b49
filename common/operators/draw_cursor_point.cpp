/*
 * Turns one mouse event into the points drawing tools ask for, storing the window and world
 * positions at once and picking the model only on demand.
 */
#include "operators/draw_cursor_point.h"

#include "foundation/com_function.h"
#include "platform/scene/view/event_info.h"

CDrawCursorPoint::CDrawCursorPoint(CTqModelView* modelView, const plat::scene::HEventInfo& event, bool twoD)
    : m_pModelView(modelView), m_window(event.GetMouseWindowPos()), m_world(event.GetMouseWorldPos()), m_twoD(twoD) {}

HPoint CDrawCursorPoint::Model() {
    Hit();
    return m_model;
}

bool CDrawCursorPoint::Hit() {
    if (!m_picked) {
        // Set whatever the outcome, so a miss is not picked again either.
        m_picked = true;
        m_model = CComFunction::TranslateWindowsPointToPartsPoint(m_pModelView, m_window, m_hits);
    }
    return m_hits >= 1;
}
