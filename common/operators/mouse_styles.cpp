/*
 * Routes middle and right button events to the camera tools, one class per style. Middle() lists a
 * style's tools in the order no key, Ctrl, Shift, Alt; a press or move lets Pick choose from the
 * list and Forward pass the event on with its phase, while a release gives MiddleRelease the whole
 * list. The choice is made again at each move, so it need not be the tool chosen at the press.
 */
#include "operators/mouse_styles.h"

#include <cmath>

// ---- SOLIDWORKS ----

CKqSolidWorkMouseOperator::ModifierColumns CKqSolidWorkMouseOperator::Middle() const {
    return {GetOrbitOperator(), GetPanOperator(), GetZoomOperator(), GetRelativeOrbitOperator()};
}

int CKqSolidWorkMouseOperator::OnMButtonDown(HEventInfo& event) {
    Forward(Pick(Middle()), Phase::Down, event);
    return 0;
}

int CKqSolidWorkMouseOperator::OnMButtonDownAndMove(HEventInfo& event) {
    Forward(Pick(Middle()), Phase::Move, event);
    return 1;
}

int CKqSolidWorkMouseOperator::OnMButtonUp(HEventInfo& event) {
    MiddleRelease(Middle(), event);
    return 1;
}

// ---- PROE ----

CKqProEMouseOperator::ModifierColumns CKqProEMouseOperator::Middle() const {
    // The same tools as SOLIDWORKS with zoom and pan changing places: the position in the braces
    // decides the key.
    return {GetOrbitOperator(), GetZoomOperator(), GetPanOperator(), GetRelativeOrbitOperator()};
}

int CKqProEMouseOperator::OnMButtonDown(HEventInfo& event) {
    Forward(Pick(Middle()), Phase::Down, event);
    return 1;
}

int CKqProEMouseOperator::OnMButtonDownAndMove(HEventInfo& event) {
    Forward(Pick(Middle()), Phase::Move, event);
    return 1;
}

int CKqProEMouseOperator::OnMButtonUp(HEventInfo& event) {
    MiddleRelease(Middle(), event);
    return 1;
}

// ---- CATIA ----

CKqCatiaMouseOperator::ModifierColumns CKqCatiaMouseOperator::Middle() const {
    return {GetPanOperator(), GetZoomOperator(), GetOrbitOperator(), GetRelativeOrbitOperator()};
}

int CKqCatiaMouseOperator::OnMButtonDown(HEventInfo& event) {
    Forward(Pick(Middle()), Phase::Down, event);
    return 1;
}

int CKqCatiaMouseOperator::OnMButtonDownAndMove(HEventInfo& event) {
    // Middle() returns a copy, so the swap lasts for this one move. With Shift held as well, the
    // Shift column is picked and the swap has no effect.
    ModifierColumns columns = Middle();
    if (m_nRButtonDown) columns.none = GetOrbitOperator();
    Forward(Pick(columns), Phase::Move, event);
    return 0;
}

int CKqCatiaMouseOperator::OnMButtonUp(HEventInfo& event) {
    MiddleRelease(Middle(), event);
    return 1;
}

// Only records the state for OnMButtonDownAndMove; no tool is driven from here.
int CKqCatiaMouseOperator::OnRButtonDown(HEventInfo&) {
    m_nRButtonDown = 1;
    return 1;
}

int CKqCatiaMouseOperator::OnRButtonUp(HEventInfo&) {
    m_nRButtonDown = 0;
    return 1;
}

// ---- UG: the middle press and release of PROE, the right button of CATIA ----

CKqUGMouseOperator::ModifierColumns CKqUGMouseOperator::Middle() const {
    return {GetOrbitOperator(), GetZoomOperator(), GetPanOperator(), GetRelativeOrbitOperator()};
}

int CKqUGMouseOperator::OnMButtonDown(HEventInfo& event) {
    Forward(Pick(Middle()), Phase::Down, event);
    return 1;
}

int CKqUGMouseOperator::OnMButtonDownAndMove(HEventInfo& event) {
    ModifierColumns columns = Middle();
    // Pan stands in for orbit here, the reverse of CATIA.
    if (m_nRButtonDown) columns.none = GetPanOperator();
    Forward(Pick(columns), Phase::Move, event);
    return 1;
}

int CKqUGMouseOperator::OnMButtonUp(HEventInfo& event) {
    MiddleRelease(Middle(), event);
    return 1;
}

int CKqUGMouseOperator::OnRButtonDown(HEventInfo&) {
    m_nRButtonDown = 1;
    return 1;
}

int CKqUGMouseOperator::OnRButtonUp(HEventInfo&) {
    m_nRButtonDown = 0;
    return 1;
}

// ---- The program's own style ----

CKqPevrelMouseOperator::ModifierColumns CKqPevrelMouseOperator::Middle() const {
    return {GetPanOperator(), GetOrbitOperator(), GetZoomOperator(), GetRelativeOrbitOperator()};
}

int CKqPevrelMouseOperator::OnMButtonDown(HEventInfo& event) {
    Forward(Pick(Middle()), Phase::Down, event);
    return 1;
}

int CKqPevrelMouseOperator::OnMButtonDownAndMove(HEventInfo& event) {
    Forward(Pick(Middle()), Phase::Move, event);
    return 1;
}

int CKqPevrelMouseOperator::OnMButtonUp(HEventInfo& event) {
    MiddleRelease(Middle(), event);
    return 1;
}

// The right drag is played to the orbit tool as a left drag, so press, moves and release have to
// reach it as a set.
int CKqPevrelMouseOperator::OnRButtonDown(HEventInfo& event) {
    m_ptRButtonDown = event.GetMousePixelPos();
    return GetOrbitOperator() ? GetOrbitOperator()->OnLButtonDown(event) : 0;
}

int CKqPevrelMouseOperator::OnRButtonDownAndMove(HEventInfo& event) {
    if (!GetOrbitOperator()) return 0;
    const plat::scene::Point& at = event.GetMousePixelPos();
    // The distance is measured from the press, not from the last move: after a press at (100, 100)
    // a move to (100.5, 100.9) is dropped and one to (101, 100) goes through. A drag that comes
    // back this close to the press is dropped there too.
    if (std::fabs(at.x - m_ptRButtonDown.x) < 1 && std::fabs(at.y - m_ptRButtonDown.y) < 1) return 0;
    GetOrbitOperator()->OnLButtonDownAndMove(event);
    return 1;
}

int CKqPevrelMouseOperator::OnRButtonUp(HEventInfo& event) {
    return GetOrbitOperator() ? GetOrbitOperator()->OnLButtonUp(event) : 0;
}
