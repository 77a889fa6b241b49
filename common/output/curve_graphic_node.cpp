/*
 * Draws the chart's axes, curves, title and legend, with the data columns fetched from the owning
 * window. Values are mapped to pixels relative to the node's position, so moving that position
 * shifts the whole part. Drawing also rebuilds the rectangle that hit tests and the red selection
 * frame use. The bounds are therefore reset first, then extended, and only then framed.
 */
#include "output/curve_graphic_node.h"

#include <algorithm>
#include <cmath>

#include "output/curve_data.h"
#include "output/curve_wnd.h"

namespace img = plat::img;

namespace {

// The low byte is red, then green, then blue: 255 gives pure red and 65280 pure green. The result
// is fully opaque.
img::Colour ToColour(unsigned long colorRef)
{
    return {static_cast<std::uint8_t>(colorRef & 0xFF), static_cast<std::uint8_t>((colorRef >> 8) & 0xFF),
            static_cast<std::uint8_t>((colorRef >> 16) & 0xFF), 255};
}

img::PointF At(int x, int y) { return {static_cast<double>(x), static_cast<double>(y)}; }

}  // namespace

CGraphicNode::CGraphicNode(unsigned long color, int fontSize, int x, int y)
    : m_ptPos{x, y}, m_Color(color), m_nFontSize(fontSize) {}

bool CGraphicNode::HitTest(int x, int y) const
{
    return x > m_nLeft && x < m_nRight && y > m_nTop && y < m_nBottom;
}

void CGraphicNode::ResetBounds()
{
    // An inside-out rectangle: the first ExtendBounds with coordinates within 10000 either way
    // replaces all four sides, and until then no point passes HitTest.
    m_nLeft = m_nTop = 10000;
    m_nRight = m_nBottom = -10000;
}

void CGraphicNode::ExtendBounds(int x, int y)
{
    m_nLeft = std::min(m_nLeft, x);
    m_nTop = std::min(m_nTop, y);
    m_nRight = std::max(m_nRight, x);
    m_nBottom = std::max(m_nBottom, y);
}

void CGraphicNode::DrawSelectedFrame(img::Painter& painter) const
{
    const img::PointF corners[] = {At(m_nLeft, m_nTop), At(m_nRight, m_nTop), At(m_nRight, m_nBottom),
                                   At(m_nLeft, m_nBottom)};
    painter.DrawPolygon(corners, img::Pen(img::Colour{255, 0, 0, 255}));
}

img::Font CGraphicNode::NodeFont(int size) const
{
    img::Font font;
    font.face = m_strFontName;
    font.size = size;
    return font;
}

// ---- Axes and curves ----

CCurveNode::CCurveNode() : CGraphicNode(0, 12, 200, 350) {}

void CCurveNode::SetXAxisTitle(const std::string& title)
{
    m_strXTitle = title;
    m_bXTitleFromName = false;
}

void CCurveNode::SetYAxisTitle(const std::string& title)
{
    m_strYTitle = title;
    m_bYTitleFromName = false;
}

void CCurveNode::SetSecondYAxisTitle(const std::string& title)
{
    m_strSecondYTitle = title;
    m_bSecondYTitleFromName = false;
}

// The column's origin value falls on the node's x position, and its full range spans the axis
// length. With length 300, range 0 to 10 and origin 0, the value 5 lies 150 pixels to the right.
// The callers here check HasDrawableAxis first, as an equal minimum and maximum would divide by
// zero.
int CCurveNode::XToPixel(const CCurveData& column, double v) const
{
    return m_ptPos.x + static_cast<int>(m_nXLength * (v - column.GetOriginCoord()) /
                                        (column.GetMaxCoord() - column.GetMinCoord()));
}

// Subtracts, because pixel rows count downwards while values grow upwards.
int CCurveNode::YToPixel(const CCurveData& column, double v) const
{
    return m_ptPos.y - static_cast<int>(m_nYLength * (v - column.GetOriginCoord()) /
                                        (column.GetMaxCoord() - column.GetMinCoord()));
}

std::vector<double> CCurveNode::TickValues(const CCurveData& column, double start)
{
    std::vector<double> ticks;
    if (!column.HasDrawableAxis()) return ticks;
    const double min = column.GetMinCoord(), max = column.GetMaxCoord(), gap = column.GetGapValue();
    // The tolerance keeps the last tick when repeated adding lands slightly past the bound. The
    // size limit also ends the loop when the gap is too small to change v.
    for (double v = start; (v < max || std::fabs(v - max) < 1e-6) && ticks.size() < kMaxTicks; v += gap)
        ticks.push_back(v);
    // Begins one gap below start so that start is not listed twice: start 0, range -2 to 4 and gap
    // 2 give 0, 2, 4, -2. Both loops share the one limit.
    for (double v = start - gap; (min < v || std::fabs(v - min) < 1e-6) && ticks.size() < kMaxTicks; v -= gap)
        ticks.push_back(v);
    return ticks;
}

bool CCurveNode::HasDrawableAxes() const
{
    const CCurveData* x = m_pOwner ? m_pOwner->GetXData() : nullptr;
    const CCurveData* y = m_pOwner ? m_pOwner->GetYData() : nullptr;
    return x && y && x->HasDrawableAxis() && y->HasDrawableAxis();
}

void CCurveNode::Draw(img::Painter& painter)
{
    DrawAxes(painter);
    DrawCurves(painter);
}

void CCurveNode::DrawTick(img::Painter& painter, int x1, int y1, int x2, int y2, double value, int labelX,
                          int labelY)
{
    painter.DrawLine(At(x1, y1), At(x2, y2), img::Pen(ToColour(m_Color)));
    painter.DrawText(CCurveWnd::FormatNumber(value), At(labelX, labelY), NodeFont(m_nFontSize), ToColour(m_Color));
}

void CCurveNode::DrawAxes(img::Painter& painter)
{
    // Returns before the reset, so an undrawable chart keeps its earlier bounds.
    if (!HasDrawableAxes()) return;
    const CCurveData& x = *m_pOwner->GetXData();
    const CCurveData& y = *m_pOwner->GetYData();
    const int x0 = m_ptPos.x, y0 = m_ptPos.y;
    const img::Pen pen(ToColour(m_Color));
    const img::Font font = NodeFont(m_nFontSize);
    ResetBounds();

    // The line runs 5 pixels past both ends of the range; the bounds take in these ends, but not
    // the labels or titles.
    int a = XToPixel(x, x.GetMinCoord()), b = XToPixel(x, x.GetMaxCoord());
    painter.DrawLine(At(a - 5, y0), At(b + 5, y0), pen);
    ExtendBounds(a - 5, y0);
    ExtendBounds(b + 5, y0);
    for (double v : TickValues(x, x.GetOriginCoord())) {
        const int p = XToPixel(x, v);
        DrawTick(painter, p, y0, p, y0 - 5, v, p - 20, y0 + 5);
    }

    a = YToPixel(y, y.GetMinCoord());
    b = YToPixel(y, y.GetMaxCoord());
    painter.DrawLine(At(x0, a + 5), At(x0, b - 5), pen);
    ExtendBounds(x0, a + 5);
    ExtendBounds(x0, b - 5);
    for (double v : TickValues(y, y.GetOriginCoord())) {
        const int q = YToPixel(y, v);
        DrawTick(painter, x0, q, x0 + 5, q, v, x0 + 5, q - 15);
    }

    painter.DrawText(m_bXTitleFromName ? x.GetName() : m_strXTitle, At(x0 + m_nXLength + 40, y0 - 10), font,
                     ToColour(m_Color));
    painter.DrawText(m_bYTitleFromName ? y.GetName() : m_strYTitle, At(x0 - 10, y0 - m_nYLength - 40), font,
                     ToColour(m_Color));

    const CCurveData* second = m_pOwner->GetSecondYData();
    if (second && second->HasDrawableAxis()) {
        // The second y axis stands at a value of the main x column, so this coordinate is in x
        // units, while the axis's own values are mapped with the second column's range.
        const int u = XToPixel(x, second->GetSecondOriginCoordX());
        a = YToPixel(*second, second->GetMinCoord());
        b = YToPixel(*second, second->GetMaxCoord());
        painter.DrawLine(At(u, a + 5), At(u, b - 5), pen);
        ExtendBounds(u, a + 5);
        ExtendBounds(u, b - 5);
        for (double v : TickValues(*second, second->GetSecondOriginCoordY())) {
            const int q = YToPixel(*second, v);
            DrawTick(painter, u, q, u + 5, q, v, u + 5, q - 15);
        }
        const int top = YToPixel(*second, second->GetSecondOriginCoordY()) - m_nYLength - 40;
        painter.DrawText(m_bSecondYTitleFromName ? second->GetName() : m_strSecondYTitle, At(u - 10, top), font,
                         ToColour(m_Color));
    }
    if (m_bSelected) DrawSelectedFrame(painter);
}

// Pairs the main x column with both y columns, then every further x column with the first y
// column. The owner has to be set beforehand.
void CCurveNode::DrawCurves(img::Painter& painter)
{
    const CCurveData* x = m_pOwner->GetXData();
    DrawCurve(painter, x, m_pOwner->GetYData());
    DrawCurve(painter, x, m_pOwner->GetSecondYData());
    for (const CCurveData* further : m_pOwner->GetXSecondaryDatas()) DrawCurve(painter, further, m_pOwner->GetYData());
}

// Joins row i of x with row i of y, each mapped by its own column's axis; a missing or undrawable
// column leaves the curve out.
void CCurveNode::DrawCurve(img::Painter& painter, const CCurveData* x, const CCurveData* y)
{
    if (!x || !y || !x->HasDrawableAxis() || !y->HasDrawableAxis()) return;
    // A y column shorter than its x column ends the curve at its last value.
    const std::size_t count = std::min(x->GetDatas().size(), y->GetDatas().size());
    std::vector<img::PointF> points;
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        points.push_back(At(XToPixel(*x, x->GetDatas()[i]), YToPixel(*y, y->GetDatas()[i])));
    // Coloured by the x column, which tells apart series sharing one y column and matches the
    // legend rows.
    painter.DrawPolyline(points, img::Pen(ToColour(x->GetColor())));
}

// Measures the axes at the present position, then moves the position by the distance from the
// middle of that rectangle to the wanted centre. One step is enough because every measured
// coordinate shifts with the position: a middle of 350 and a target of 400 move it by 50. The
// bounds stay at the old place until the next drawing.
void CCurveNode::CenterAt(int cx, int cy)
{
    if (!HasDrawableAxes()) return;
    const CCurveData& x = *m_pOwner->GetXData();
    const CCurveData& y = *m_pOwner->GetYData();
    ResetBounds();
    ExtendBounds(XToPixel(x, x.GetMinCoord()), m_ptPos.y);
    ExtendBounds(XToPixel(x, x.GetMaxCoord()) + 10, m_ptPos.y);
    ExtendBounds(m_ptPos.x, YToPixel(y, y.GetMinCoord()));
    ExtendBounds(m_ptPos.x, YToPixel(y, y.GetMaxCoord()) - 5);
    const CCurveData* second = m_pOwner->GetSecondYData();
    if (second && second->HasDrawableAxis()) {
        const int u = XToPixel(x, second->GetSecondOriginCoordX());
        ExtendBounds(u, YToPixel(*second, second->GetMinCoord()));
        ExtendBounds(u, YToPixel(*second, second->GetMaxCoord()) - 5);
    }
    const int mx = (m_nLeft + m_nRight) / 2, my = (m_nTop + m_nBottom) / 2;
    m_ptPos.x += cx - mx;
    m_ptPos.y += cy - my;
}

// ---- Title and legend ----

CTitleNode::CTitleNode(std::string text, unsigned long color)
    : CGraphicNode(color, 13, 0, 0), m_strText(std::move(text)) {}

void CTitleNode::Draw(img::Painter& painter)
{
    if (!m_bVisible) return;
    ResetBounds();
    const img::Font font = NodeFont(m_nFontSize);
    painter.DrawText(m_strText, At(m_ptPos.x, m_ptPos.y), font, ToColour(m_Color));
    const img::TextSize size = painter.MeasureText(m_strText, font);
    ExtendBounds(m_ptPos.x, m_ptPos.y);
    ExtendBounds(m_ptPos.x + size.width, m_ptPos.y + size.height);
    if (m_bSelected) DrawSelectedFrame(painter);
}

CImageNode::CImageNode() : CTitleNode("图例", 65280) {}

void CImageNode::Draw(img::Painter& painter)
{
    if (!m_bVisible) return;
    ResetBounds();
    const int c = m_ptPos.x, d = m_ptPos.y;
    painter.DrawText(m_strText, At(c, d), NodeFont(m_nFontSize), ToColour(m_Color));
    auto entry = [&](const CCurveData& column, int lineY, int nameY) {
        painter.DrawLine(At(c - 10, lineY), At(c + 50, lineY), img::Pen(ToColour(column.GetColor())));
        painter.DrawText(column.GetName(), At(c + 60, nameY), NodeFont(12), ToColour(column.GetColor()));
    };
    if (const CCurveData* x = m_pOwner ? m_pOwner->GetXData() : nullptr) entry(*x, d + 40, d + 30);
    const std::vector<CCurveData*> further =
        m_pOwner ? m_pOwner->GetXSecondaryDatas() : std::vector<CCurveData*>{};
    for (std::size_t k = 0; k < further.size(); ++k)
        entry(*further[k], d + 60 + 20 * static_cast<int>(k), d + 50 + 20 * static_cast<int>(k));
    // With further series, the frame ends 30 pixels below the last row's line: for two of them
    // that line is at d + 80 and the edge at d + 110.
    const int e = further.empty() ? d + 80 : d + 50 + 20 * (static_cast<int>(further.size()) - 1) + 40;
    const img::PointF frame[] = {At(c - 20, d - 20), At(c + 100, d - 20), At(c + 100, e), At(c - 20, e)};
    painter.DrawPolygon(frame, img::Pen(img::Colour{0, 0, 0, 255}));
    ExtendBounds(c - 20, d - 20);
    ExtendBounds(c + 100, e);
    if (m_bSelected) DrawSelectedFrame(painter);
}
