/*
 * Window that shows one of six colour maps and lets the mouse drag its spline points. Painting
 * lays out the current map, and that layout supplies the geometry for the next hit test. A press
 * on a mark selects it and tells the parent, moves reshape the spans and repaint, and the release
 * reports a change only if a drag step succeeded. The indexed accessors forward to the current map
 * and fall back to neutral results when there is none.
 */
#include "hueband/hueband_ctrl.h"

#include "color_map_variants.h"
#include "hueband/hueband_messages.h"
#include "platform/ui/painter.h"
#include "platform/ui/styles.h"

namespace ui = plat::ui;

PLAT_UI_IMPLEMENT_DYNCREATE(CHuebandCtrl, plat::ui::Window);
PLAT_UI_REGISTER_CLASS(CHuebandCtrl);

namespace {

// Must not exceed the ids CreateColorMapCtrl knows: a further id would add a null entry, which the
// lookups below dereference.
constexpr int kMapCount = 6;
constexpr COLORREF kBackground = 0xFFFFFF;

// The mask keeps the unused top byte zero: 0x0000FF becomes 0xFFFF00.
COLORREF Inverse(COLORREF color) { return ~color & 0xFFFFFF; }

}  // namespace

CHuebandCtrl::CHuebandCtrl() {
    for (int id = 0; id < kMapCount; ++id) m_listColorMap.push_back(CreateColorMapCtrl(id));
}

CHuebandCtrl::~CHuebandCtrl() = default;

// The control keeps ownership of the returned map. Null means that no map has the current type, so
// callers have to check.
CColorMapCtrl* CHuebandCtrl::CurrentMap() const {
    for (const auto& map : m_listColorMap) {
        if (map->GetType() == m_nCurColorMap) return map.get();
    }
    return nullptr;
}

void CHuebandCtrl::NotifyParent(unsigned message) {
    if (Window* parent = GetParent()) parent->SendMessage(message, 0, 0);
}

long CHuebandCtrl::GetColorMapSize() const { return static_cast<long>(m_listColorMap.size()); }

std::string CHuebandCtrl::GetColorMapNameByIndex(long id) const {
    for (const auto& map : m_listColorMap) {
        if (map->GetType() == id) return map->GetName();
    }
    return {};
}

void CHuebandCtrl::UpdateColorMap() { Invalidate(true); }

void CHuebandCtrl::ReSetColor() {
    if (CColorMapCtrl* map = CurrentMap()) map->ResetSplinePoints();
    NotifyParent(hueband::kMsgSplinePointsChanged);
}

long CHuebandCtrl::GetSplinePointCount() const {
    const CColorMapCtrl* map = CurrentMap();
    return map ? map->GetSplinePointCount() : 0;
}

// Neither checks the index nor repaints; UpdateSplinePoint makes the new selection visible.
void CHuebandCtrl::SetCurrentSelectSplinePt(long index) {
    if (CColorMapCtrl* map = CurrentMap()) map->SetCurSel(static_cast<int>(index));
}

long CHuebandCtrl::GetCurrentSelectSplinePtIndex() const {
    const CColorMapCtrl* map = CurrentMap();
    return map ? map->GetCurSel() : -1;
}

// Uses the strip of the last layout, so after a resize it is current only once the bar has been
// painted again.
void CHuebandCtrl::UpdateSplinePoint() {
    if (const CColorMapCtrl* map = CurrentMap()) InvalidateRect(map->GetSplinePointRect(), false);
}

long CHuebandCtrl::GetSplinePointColorByIndex(long* rgb, long index) const {
    const CColorMapCtrl* map = CurrentMap();
    if (rgb == nullptr || map == nullptr) return 0;
    return map->GetSplinePointColorByIndex(rgb, static_cast<int>(index)) ? 1 : 0;
}

void CHuebandCtrl::SetSplinePointColorByIndex(long* rgb, long index) {
    if (CColorMapCtrl* map = CurrentMap()) map->SetSplinePointColorByIndex(rgb, static_cast<int>(index));
}

double CHuebandCtrl::GetSplinePointVectorValueByIndex(long index) const {
    const CColorMapCtrl* map = CurrentMap();
    return map ? map->GetSplinePointVectorValueByIndex(static_cast<int>(index)) : 0.0;
}

void CHuebandCtrl::SetSplinePointRadioByIndex(double value, long index) {
    if (CColorMapCtrl* map = CurrentMap()) map->SetSplinePointRadioByIndex(value, static_cast<int>(index));
}

bool CHuebandCtrl::PreCreateWindow(ui::CreateParams& params) {
    params.exStyle |= ui::WS_EX_CLIENTEDGE;
    return Window::PreCreateWindow(params);
}

void CHuebandCtrl::OnPaint(ui::Painter& painter) {
    const ui::Rect area = GetClientRect();
    painter.FillRect(area, kBackground);
    CColorMapCtrl* map = CurrentMap();
    if (map == nullptr) return;
    map->DrawColorMap(&painter, &area);
    // Drawn last, or the bar would cover the line.
    if (m_bDragging) DrawDragLine(painter, *map);
}

// Paints a line one pixel wide at the last drag position, in the inverse of the cell it crosses
// and in black below the bar. The layout is repeated for the same area only to find that cell's
// colour. If no cell holds x, the black part runs the full height.
void CHuebandCtrl::DrawDragLine(ui::Painter& painter, CColorMapCtrl& map) {
    const ui::Rect area = GetClientRect();
    const int x = m_ptLast.x;
    const auto cells = map.LayoutColorMap(area);
    int barBottom = area.top;
    if (cells) {
        for (const hueband::ColorCell& cell : *cells) {
            if (x < cell.rect.left || x >= cell.rect.right) continue;
            painter.FillRect({x, cell.rect.top, x + 1, cell.rect.bottom}, Inverse(cell.color));
            barBottom = cell.rect.bottom;
            break;
        }
    }
    painter.FillRect({x, barBottom, x + 1, area.bottom}, Inverse(kBackground));
}

void CHuebandCtrl::InvalidateDragLine() {
    const ui::Rect area = GetClientRect();
    InvalidateRect({m_ptLast.x, area.top, m_ptLast.x + 1, area.bottom}, false);
}

void CHuebandCtrl::OnLButtonDown(unsigned flags, ui::Point point) {
    Window::OnLButtonDown(flags, point);
    const int previous = m_nDragIndex;
    // Reset first because a map without marks reports a miss without writing the index.
    m_nDragIndex = -1;
    CColorMapCtrl* map = CurrentMap();
    ui::Point hit = point;
    m_bDragging = map != nullptr && map->HitTestSplinePoint(&hit, &m_nDragIndex);
    if (!m_bDragging || m_nDragIndex < 0) return;
    map->SetCurSel(m_nDragIndex);
    if (m_nDragIndex != previous) UpdateSplinePoint();
    // Sent after the selection is stored, so a parent that asks for the selected index gets the
    // new one.
    NotifyParent(hueband::kMsgSplinePointSelected);
    // The parent may have changed the map meanwhile; the line shows at the mark.
    m_ptLast = hit;
    InvalidateDragLine();
}

void CHuebandCtrl::OnMouseMove(unsigned flags, ui::Point point) {
    Window::OnMouseMove(flags, point);
    CColorMapCtrl* map = CurrentMap();
    if (!m_bDragging || m_nDragIndex < 0 || map == nullptr) return;
    ui::Point moved = point;
    // A refused step leaves the line at the last accepted position and does not count as a move.
    if (!map->DragSplinePoint(&m_nDragIndex, &moved)) return;
    if (point.x != m_ptLast.x || point.y != m_ptLast.y) Invalidate(true);
    // Invalidated on both sides of the update: the first call clears the old column, the second
    // shows the new one.
    InvalidateDragLine();
    m_ptLast = point;
    InvalidateDragLine();
    m_bMoved = true;
}

void CHuebandCtrl::OnLButtonUp(unsigned flags, ui::Point point) {
    Window::OnLButtonUp(flags, point);
    if (!m_bDragging || m_nDragIndex < 0) return;
    // Needed even without a move, since a plain click on a mark has already drawn the line.
    InvalidateDragLine();
    // The drag state is cleared before the parent is told, so a handler that calls back finds the
    // drag finished.
    m_nDragIndex = -1;
    m_bDragging = false;
    if (!m_bMoved) return;
    m_bMoved = false;
    Invalidate(true);
    NotifyParent(hueband::kMsgSplinePointsChanged);
}
