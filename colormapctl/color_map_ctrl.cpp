/*
 * Turns a list of colours and the spans between them into a bar of solid cells with triangular
 * marks, and edits the spans when a mark is dragged. LayoutColorMap has to come first, because it
 * stores the width, height and mark size that mark layout, hit testing and dragging read. A spline
 * point's position is not stored: it is the sum of the spans before it, so changing one span
 * shifts the points after it. Derived classes supply the stops and may replace the colour lookup
 * and the mark handling.
 */
#include "color_map_ctrl.h"

#include <cmath>

using hueband::ColorCell;
using hueband::Point;
using hueband::Rect;
using hueband::SplineMark;

CColorMapCtrl::CColorMapCtrl(int type, BarSampling sampling) : m_nType(type), m_sampling(sampling) {}

CColorMapCtrl::~CColorMapCtrl() = default;

COLORREF CColorMapCtrl::GetColor(float ratio) const {
    return hueband::InterpolateStops(m_vecColor, m_vecRadio, ratio, m_fMinRadio, m_fMaxRadio);
}

// With 256 cells over 0..1, the middle-of-next-cell rule samples cell 1 at 1.5/256 and cell 256 at
// 256.5/256, just past the range. The cell-end rule divides the cell's right edge by the width: in
// a bar 512 pixels wide, cell 1 gives 2/512 and cell 256 gives 1.
float CColorMapCtrl::SampleRatio(int cell, float cellWidth) const {
    if (m_sampling == BarSampling::CellEnd) {
        return (static_cast<float>(cell) * cellWidth + m_fMinRadio) / static_cast<float>(m_nWidth);
    }
    const float step = (m_fMaxRadio - m_fMinRadio) / static_cast<float>(m_nCellCount);
    return static_cast<float>(cell) * step + m_fMinRadio + step * 0.5f;
}

std::optional<std::vector<ColorCell>> CColorMapCtrl::LayoutColorMap(const Rect& area) {
    if (m_nCellCount == 0 || area.Height() <= 0 || area.Width() <= 0) return std::nullopt;
    m_nWidth = area.Width();
    m_nHeight = area.Height();
    // Fewer than 8 rows cannot hold the initial 8-pixel mark, so it shrinks to a fifth of the
    // height, rounded down: 6 rows give a mark of 1.
    if (m_nHeight < 8 || m_nMarkSize > 2.0 * m_nHeight) m_nMarkSize = static_cast<int>(0.2 * m_nHeight);
    m_rcSplinePoint = Rect{0, m_nHeight - m_nMarkSize, m_nWidth, m_nHeight};

    const float cellWidth = static_cast<float>(m_nWidth) / static_cast<float>(m_nCellCount);
    std::vector<ColorCell> cells;
    cells.reserve(m_nCellCount);
    for (int i = 1; i <= m_nCellCount; ++i) {
        // Both edges use the same truncated product, so each cell starts where the one before it
        // ended and no gap opens. At a width of 100 a cell spans 0.39 pixels: cells 1 and 2 become
        // 0..0, which is empty, and cell 3 becomes 0..1.
        const Rect cell{static_cast<int>(static_cast<float>(i - 1) * cellWidth), area.top,
                        static_cast<int>(static_cast<float>(i) * cellWidth), area.top + m_nHeight - m_nMarkSize};
        cells.push_back({cell, GetColor(SampleRatio(i, cellWidth))});
    }
    return cells;
}

bool CColorMapCtrl::DrawColorMap(plat::ui::Painter* dc, const Rect* area) {
    if (dc == nullptr || area == nullptr) return false;
    const auto cells = LayoutColorMap(*area);
    if (!cells) return false;
    for (const ColorCell& cell : *cells) dc->FillRect(cell.rect, cell.color);
    // Must follow the layout above, which has just set the size the marks are placed by.
    DrawSplinePoints(dc);
    return true;
}

// An empty list of marks still counts as success; only a missing list returns false.
bool CColorMapCtrl::DrawSplinePoints(plat::ui::Painter* dc) {
    if (dc == nullptr) return false;
    const auto marks = LayoutSplinePoints();
    if (!marks) return false;
    for (const SplineMark& mark : *marks) {
        dc->SetPen(plat::ui::Pen{plat::ui::PS_SOLID, 1, mark.color});
        dc->SetBrush(plat::ui::Brush::Solid(mark.color));
        dc->DrawPolygon({mark.vertices.begin(), mark.vertices.end()});
    }
    return true;
}

// The end marks are half as wide, so they stay inside the bar. With width 200 and mark size 8, the
// first spans 0..4 with its tip at 0, the last 196..200 with its tip at 200, and one at position
// 0.5 spans 96..104 with its tip at 100.
CColorMapCtrl::MarkSpan CColorMapCtrl::MarkSpanOf(int i, float position) const {
    const float half = static_cast<float>(m_nMarkSize) * 0.5f;
    if (i == 0) return {0, static_cast<int>(half), 0};
    if (i == GetSplinePointCount() - 1) {
        return {static_cast<int>(static_cast<float>(m_nWidth) - half), m_nWidth, m_nWidth};
    }
    const int left = static_cast<int>(static_cast<float>(m_nWidth) * position - half);
    return {left, left + m_nMarkSize, static_cast<int>(static_cast<float>(left) + half)};
}

std::optional<std::vector<SplineMark>> CColorMapCtrl::LayoutSplinePoints() {
    if (m_nCellCount == 0 || m_nWidth <= 0 || m_nHeight <= 0) return std::nullopt;
    if (m_nHeight < 8 || m_nMarkSize > 2.0f * static_cast<float>(m_nHeight)) {
        m_nMarkSize = static_cast<int>(0.2f * static_cast<float>(m_nHeight));
    }
    const int count = GetSplinePointCount();
    if (m_nCurSel < 0 || m_nCurSel > count - 1) m_nCurSel = 0;

    std::vector<SplineMark> marks;
    float position = 0;
    for (int i = 0; i < count; ++i) {
        const MarkSpan span = MarkSpanOf(i, position);
        marks.push_back({{Point{span.left, m_nHeight}, Point{span.right, m_nHeight},
                          Point{span.markX, m_nHeight - m_nMarkSize}},
                         i == m_nCurSel ? hueband::kSelectedMarkColor : hueband::kMarkColor});
        // There is one span fewer than there are points, so the last point must not read one.
        if (i < count - 1) position += static_cast<float>(m_vecRadio[i]);
    }
    return marks;
}

bool CColorMapCtrl::HitTestSplinePoint(Point* point, int* index) {
    *index = -1;
    if (m_nHeight <= 0 || m_nWidth <= 0) return false;
    const int count = GetSplinePointCount();
    const bool inStrip = point->y >= m_nHeight - m_nMarkSize && point->y <= m_nHeight;
    float position = 0;
    for (int i = 0; i < count; ++i) {
        const MarkSpan span = MarkSpanOf(i, position);
        if (inStrip && point->x >= span.left && point->x <= span.right) {
            *index = i;
            // Snapping to the tip lets the caller start its drag line on the mark rather than at
            // the click.
            point->x = span.markX;
            return true;
        }
        if (i < count - 1) position += static_cast<float>(m_vecRadio[i]);
    }
    return false;
}

// Sets the span left of the point from x, then scales the spans to its right into the room that
// remains. With spans 0.25, 0.25, 0.5 and width 200, dragging point 1 to x = 100 makes the first
// span 0.5; the room shrinks from 0.75 to 0.5, so the others become 0.167 and 0.333. Leftward the
// previous point is the limit; rightward it is the end of the bar, as later points are pushed
// ahead.
bool CColorMapCtrl::DragSplinePoint(int* index, Point* point) {
    const int k = *index;
    const int count = GetSplinePointCount();
    if (k <= 0 || k >= count - 1 || m_nWidth <= 0) return false;
    const int left = k - 1;  // the span left of spline point k
    float before = 0;
    for (int s = 0; s < left; ++s) before += static_cast<float>(m_vecRadio[s]);

    const float moved = static_cast<float>(point->x) / static_cast<float>(m_nWidth) - before;
    if (moved <= 0) return false;
    const float rest = 1.0f - before;
    const auto oldRoom = static_cast<float>(static_cast<double>(rest) - m_vecRadio[left]);
    const float newRoom = rest - moved;
    // The old room is the divisor in the scaling below, so it must be above zero.
    if (oldRoom <= 0 || newRoom <= 0) return false;

    m_vecRadio[left] = moved;
    if (newRoom == oldRoom) return false;
    float reached = before + moved;
    for (int s = k; s <= count - 2; ++s) {
        if (s == count - 2) {
            // The last span takes whatever is left instead of being scaled, so rounding errors do
            // not build up in the total of 1.
            const float last = 1.0f - reached;
            m_vecRadio[s] = last > 0 ? last : 0.0f;
        } else {
            const float scaled = static_cast<float>(m_vecRadio[s]) / oldRoom * newRoom;
            m_vecRadio[s] = scaled;
            reached += scaled;
        }
    }
    return true;
}

void CColorMapCtrl::ResetSplinePoints() {
    m_vecColor.clear();
    m_vecRadio.clear();
    InitSplinePoints();
}

// Expects one colour more than spans: the point count comes from the spans, while colour access is
// bounded by the colours.
void CColorMapCtrl::SetStops(const hueband::MapStops& stops) {
    m_vecColor = stops.colors;
    m_vecRadio = stops.spans;
}

int CColorMapCtrl::GetSplinePointCount() const { return static_cast<int>(m_vecRadio.size()) + 1; }

bool CColorMapCtrl::GetSplinePointColorByIndex(long* rgb, int index) const {
    if (rgb == nullptr || index < 0 || index >= static_cast<int>(m_vecColor.size())) return false;
    rgb[0] = hueband::RedOf(m_vecColor[index]);
    rgb[1] = hueband::GreenOf(m_vecColor[index]);
    rgb[2] = hueband::BlueOf(m_vecColor[index]);
    return true;
}

void CColorMapCtrl::SetSplinePointColorByIndex(const long* rgb, int index) {
    if (rgb == nullptr || index < 0 || index >= static_cast<int>(m_vecColor.size())) return;
    m_vecColor[index] = hueband::PackColor(rgb[0], rgb[1], rgb[2]);
}

// The last spline point has no span of its own, so its index also gives 0.0.
double CColorMapCtrl::GetSplinePointVectorValueByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(m_vecRadio.size())) return 0.0;
    return m_vecRadio[index];
}

void CColorMapCtrl::SetSplinePointRadioByIndex(double value, int index) {
    if (index < 0 || index >= static_cast<int>(m_vecRadio.size())) return;
    m_vecRadio[index] = value;
}
