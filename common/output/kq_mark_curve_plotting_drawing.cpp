// The canvas, title, legend and series lines of a curve chart, each drawn
// the first time (Create), rebuilt after a data change (ReDraw) or laid out
// again after a handle drag (Update).
#include <algorithm>
#include <cmath>

#include "foundation/com_function.h"
#include "frame/truetype_func.h"
#include "output/curve_chart_segments.h"
#include "output/kq_mark_curve_plotting.h"
#include "platform/scene/kit.h"
#include "platform/scene/unicode.h"
#include "platform/system/numbers.h"
#include "propgrid/prop_object.h"
#include "propgrid/prop_truetype_font.h"
#include "propgrid/truetype_font_table.h"
#include "platform/ui/desktop.h"

namespace scene = plat::scene;
using curve_chart::CloseTwo;
using curve_chart::OpenPart;
using curve_chart::Translation;

namespace {

// The handles made with the canvas: its corners and the middles of its edges.
const char* const kCanvasHandleNames[] = {"0", "1", "2", "3", "left", "right", "bottom", "top"};

// Sets face, colour and size on the segment open at the call. The font is dereferenced unchecked,
// so callers test it for null first.
void SetFontOf(const CKqPropTrueTypeFont* font) {
    CKqTrueTypeFontTable* table = CKqTrueTypeFontTable::GetInstance();
    CComFunction::SetTextFont(table->GetTextFontName(font));
    float r = 0, g = 0, b = 0;
    font->GetTextColor(r, g, b);
    scene::Set_Color(plat::sys::Format("text=(r=%f g=%f b=%f)", r, g, b));
    scene::Set_Text_Font(plat::sys::Format("size=%f sru", table->GetTextFontShowHight(font->GetPropHight())));
}

// The lower left corner of what the window shows of the sheet: the sheet's
// own (its coordinates' origin) unless the window cuts the sheet off.
plat::scene::Point ShownLowerLeftOfSheet() {
    // Window coordinates have their zero in the middle, so (-1, -1) is the lower left corner of
    // the window.
    const plat::scene::Point window = CComFunction::WindowPtToNoCamaraPt(plat::scene::Point(-1, -1, 0));
    // Each direction is limited by itself: a window corner at (-40, 12) on the sheet gives (0,
    // 12).
    return {std::max(window.x, 0.0f), std::max(window.y, 0.0f), 0};
}

}  // namespace

// Both results are cleared first, so nothing from an earlier measurement remains in them. The key
// has to be that of the text, not of the segment around it.
void CKqMarkCurvePlotting::MeasureText(Key textKey, float& width, float& height) const {
    width = height = 0;
    CTirn3DCommonTrueTypeFunc::GetInstance()->ComputeTextLengthByTextkey(textKey, width, height);
}

void CKqMarkCurvePlotting::FitCanvasIntoQuarter() {
    // On a sheet too small for the chart beside its middle, a new chart
    // keeps its shape and shrinks into the quarter it is placed in.
    const HPoint middle = CComFunction::WindowPtToNoCamaraPt(HPoint(0, 0, 0)), corner = ShownLowerLeftOfSheet();
    // The tighter direction decides. If 120 by 90 units are free for a canvas of 200 by 100, the
    // ratios are 0.6 and 0.9, and the canvas becomes 120 by 60.
    const float room = std::min((middle.x - corner.x - 2 * kCanvasMargin) / m_CanvasWidth,
                                (middle.y - corner.y - 2 * kCanvasMargin) / m_CanvasHeight);
    // The canvas is never enlarged here. A ratio of zero or less means there is no room at all,
    // and scaling by it would collapse or flip the canvas, so the size then stays.
    if (room > 0 && room < 1) m_CanvasWidth *= room, m_CanvasHeight *= room;
}

void CKqMarkCurvePlotting::PlaceCanvasInWindowCorner() {
    // A chart placed over the window's middle hides the model it is drawn
    // for: it stands in the lower left corner of the sheet as shown.
    const HPoint corner = ShownLowerLeftOfSheet();
    const float w = m_CanvasWidth, h = m_CanvasHeight;
    // The corners run from the lower left to the lower right, upper right and upper left, the
    // order in which the polygon below is inserted.
    m_CanvasPoints[0] = HPoint(corner.x + kCanvasMargin, corner.y + kCanvasMargin, 0);
    m_CanvasPoints[1] = HPoint(m_CanvasPoints[0].x + w, m_CanvasPoints[0].y, 0);
    m_CanvasPoints[2] = HPoint(m_CanvasPoints[1].x, m_CanvasPoints[1].y + h, 0);
    m_CanvasPoints[3] = HPoint(m_CanvasPoints[0].x, m_CanvasPoints[2].y, 0);
}

// Expects m_CanvasPoints to be set already, since the polygon is built straight from them.
void CKqMarkCurvePlotting::DrawCanvasPolygon() {
    if (!OpenPart(m_key, "Canvas", m_CanvasKey)) return;
    scene::Set_Rendering_Options("attribute lock = visibility,depth range=(0,0.5)");
    scene::Set_Edge_Weight(m_CanvasEdgeWeight);
    scene::Set_Visibility("everything=off,polygons=on,faces=on,edges=on");
    scene::Set_Color(plat::sys::Format("edges=(r=%f g=%f b=%f),faces=(r=%f g=%f b=%f)", m_CanvasEdgeColor[0],
                                       m_CanvasEdgeColor[1], m_CanvasEdgeColor[2], m_pBackColorProp->GetR(),
                                       m_pBackColorProp->GetG(), m_pBackColorProp->GetB()));
    // The property is a percentage: 30 becomes 0.3. The same share for red, green and blue lets
    // the background through without tinting it.
    const double t = m_pTransparencyProp->GetValue() / 100.0;
    scene::Set_Color(plat::sys::Format("faces = (transmission = (r=%f g=%f b=%f))", t, t, t));
    m_CanvasPolygonKey = scene::Insert_Polygon(4, m_CanvasPoints.data());
    CloseTwo();
}

// The size has to be settled before the corners are computed from it, and the corners before the
// polygon and the handles are made.
void CKqMarkCurvePlotting::CreateCanvas() {
    if (m_key == scene::kNoKey) return;
    FitCanvasIntoQuarter();
    PlaceCanvasInWindowCorner();
    DrawCanvasPolygon();
    CreateNamedContralPoints(kCanvasHandleNames, [this](const std::string& name) { return NamedPoint(name); });
}

// Moves the canvas back into the corner, so the place a drag gave it is replaced while its size
// carries over. The handles exist already and are just moved.
void CKqMarkCurvePlotting::ReDrawCanvas() {
    if (m_key == scene::kNoKey) return;
    FitCanvasIntoQuarter();
    PlaceCanvasInWindowCorner();
    DrawCanvasPolygon();
    UpdateContralPoint();
}

// Runs the other way round from creation: the dragged corners are the input, and width and height
// are taken back from them.
void CKqMarkCurvePlotting::UpdateCanvas() {
    if (m_CanvasKey == scene::kNoKey && m_CanvasPolygonKey == scene::kNoKey) return;
    HPoint q[4];
    // A handle can be dragged past the opposite side; sorting the corners first gives the
    // differences below their expected sign.
    ReOrderPoint(m_CanvasPoints.data(), q);
    m_CanvasWidth = q[1].x - q[0].x;
    m_CanvasHeight = q[3].y - q[0].y;
    if (scene::Open_Segment_By_Key(m_CanvasKey)) {
        // Emptying the geometry alone keeps the colours, edge weight and visibility set when the
        // canvas was drawn.
        scene::Flush_Contents(".", "geometry");
        m_CanvasPolygonKey = scene::Insert_Polygon(4, q);
        scene::Close_Segment();
    }
    UpdateContralPoint();
}

// Inserts the title at the origin, measures it and then moves it into place. The height is kept in
// m_TitleHeight, from which ComputeAixsBasePt later reserves room above the y axis.
void CKqMarkCurvePlotting::CreateCanvasTitle() {
    if (m_pTitleFontProp == nullptr || !OpenPart(m_key, "Title", m_TitleKey)) return;
    scene::Set_Rendering_Options("attribute lock = visibility,depth range=(0,0.3)");
    SetFontOf(m_pTitleFontProp);
    scene::Set_Text_Alignment("**");
    scene::Set_Visibility("everything = on");
    m_TitleTextKey = scene::Insert_Unicode_Text(0, 0, 0, scene::ToUtf16(m_pTitleTextProp->GetValue()));
    CloseTwo();
    float width = 0;
    MeasureText(m_TitleTextKey, width, m_TitleHeight);
    SetTitlePosition(m_TitleHeight);
}

void CKqMarkCurvePlotting::SetTitlePosition(const float& height) {
    if (m_TitleKey == scene::kNoKey || !scene::Open_Segment_By_Key(m_TitleKey)) return;
    HPoint q[4];
    ReOrderPoint(m_CanvasPoints.data(), q);
    // The text is centred on its point, so half its height plus a gap of 3 keeps it under the
    // upper edge: with the edge at 150 and a height of 6 its centre is at 144.
    scene::Set_Modelling_Matrix(Translation((q[2].x + q[3].x) / 2, q[2].y - height / 2 - 3));
    scene::Close_Segment();
}

// Builds one entry per series and then lays them out in a row. It needs the canvas corners for the
// layout, and the axes in turn need the height measured here.
void CKqMarkCurvePlotting::CreateLegend() {
    if (m_pXPrimary == nullptr || m_pYPrimary == nullptr || !OpenPart(m_key, "Legend", m_LegendKey)) return;
    scene::Set_Rendering_Options("depth range=(0,0.3)");
    CloseTwo();
    m_LegendItemKeys.clear();
    m_LegendItemWidths.clear();
    m_LegendItemHeights.clear();
    m_CurveColors.clear();
    m_CurveSymbols.clear();
    m_CurveLineWidths.clear();
    // Only complete pairs are series: every per-series list gets the same
    // entries, so index i means the same series in each of them.
    const std::vector<Series> series = SeriesList();
    for (std::size_t n = 0; n < series.size(); ++n) {
        const Series& s = series[n];
        // Visibility, key and name go in before the entry is made, because CreateEachLegend looks
        // up the name and the flag by its own index.
        m_CurveVisible.push_back(true);
        m_CurveKeys.push_back(s.x->GetName() + "," + s.y->GetName());
        // The text that ShownText returns serves as the format string, so it has to keep its one
        // integer placeholder. Numbering starts at 1.
        m_CurveNames.push_back(plat::sys::Format(plat::ui::ShownText("系列%d").c_str(), static_cast<int>(n + 1)));
        CreateEachLegend(s.x, s.y, m_LegendKey);
    }
    // Comes after the loop because centring the row needs the widths of all entries.
    SetEachLegendTransform(m_LegendKey);
}

// Makes the entries again but keeps the names, symbols and line widths that the series already
// have. Colours and visibility go back to their starting values.
void CKqMarkCurvePlotting::ReDrawLegend() {
    if (!OpenPart(m_key, "Legend", m_LegendKey)) return;
    scene::Flush_Contents(".", "everything");
    scene::Set_Rendering_Options("depth range=(0,0.3)");
    CloseTwo();
    m_LegendItemKeys.clear();
    m_LegendItemWidths.clear();
    m_LegendItemHeights.clear();
    // CreateEachLegend appends a colour on every call, so this list has to start empty. Symbols
    // and line widths are appended just where one is missing and therefore must not be cleared
    // here.
    m_CurveColors.clear();
    m_CurveVisible.clear();
    const std::vector<Series> series = SeriesList();
    for (std::size_t i = 0; i < series.size(); ++i) {
        // A chart made before it had both first columns has no names yet:
        // its series get them here, so the edit dialog can list them.
        if (i >= m_CurveNames.size()) {
            m_CurveNames.push_back(GetDefualtCurveName());
            m_CurveKeys.push_back(series[i].x->GetName() + "," + series[i].y->GetName());
        }
        m_CurveVisible.push_back(true);
        CreateEachLegend(series[i].x, series[i].y, m_LegendKey);
    }
    SetEachLegendTransform(m_LegendKey);
}

// Appends one entry to the legend. Its series index is the number of entries made so far, so a
// rebuild has to clear m_LegendItemKeys first and go through the series in order.
void CKqMarkCurvePlotting::CreateEachLegend(CCurveData* first, CCurveData* labelColumn, const Key& legend) {
    if (first == nullptr || labelColumn == nullptr || legend == scene::kNoKey || m_pLegendFontProp == nullptr) return;
    // The negated test also catches NaN. The length is stored because the layout uses it again.
    if (!(m_LegendLineLength > 0)) m_LegendLineLength = 15;
    const float L = m_LegendLineLength;
    const std::size_t e = m_LegendItemKeys.size();
    const std::string label = e < m_CurveNames.size() ? m_CurveNames[e] : labelColumn->GetName();
    // Three default colours take turns, so the fourth series looks like the first. Black stands in
    // if the list is shorter than that.
    const HPoint colour = e % 3 < m_DefaultColors.size() ? m_DefaultColors[e % 3] : HPoint(0, 0, 0);
    m_CurveColors.push_back(colour);
    const bool visible = e < m_CurveVisible.size() ? m_CurveVisible[e] : true;
    if (e >= m_CurveSymbols.size()) m_CurveSymbols.push_back(0);
    const int symbol = m_CurveSymbols[e];
    if (e >= m_CurveLineWidths.size()) m_CurveLineWidths.push_back(2);
    const float weight = m_CurveLineWidths[e];

    if (!scene::Open_Segment_By_Key(legend)) return;
    const Key entry = scene::Open_Segment("");
    // Colours are stored from 0 to 255, while the colour string takes fractions from 0 to 1.
    const double r = colour.x / 255.0, g = colour.y / 255.0, b = colour.z / 255.0;
    scene::Set_Color(plat::sys::Format("lines=(R=%f G=%f B=%f),faces=(R=%f G=%f B=%f),edges = (R = %f G = %f B = %f)",
                                       r, g, b, r, g, b, r, g, b));
    scene::Open_Segment("line");
    // The flag acts on the sample line alone; the name and symbol of a hidden series stay in the
    // legend.
    scene::Set_Visibility(visible ? "lines=on" : "lines=off");
    scene::Set_Rendering_Options("attribute lock = visibility");
    scene::Set_Line_Weight(weight);
    scene::Insert_Line(0, 0, 0, L, 0, 0);
    scene::Close_Segment();
    scene::Open_Segment("shape");
    scene::Flush_Contents(".", "everything");
    scene::Set_Visibility("everything=off,edges = on,faces=off");
    scene::Set_Edge_Weight(1);
    const float s = 2;
    // The symbol is 2 units in size and centred on the sample line. With a length of 15 the
    // triangle has its tip at (7.5, 1) and its base from 6.5 to 8.5 at -1. A value other than 1 or
    // 2 draws no symbol.
    if (symbol == 1) {
        const HPoint triangle[] = {{L / 2, s / 2, 0}, {L / 2 - s / 2, -s / 2, 0}, {L / 2 + s / 2, -s / 2, 0}};
        scene::Insert_Polygon(3, triangle);
    } else if (symbol == 2) {
        const HPoint square[] = {{L / 2 - s / 2, s / 2, 0}, {L / 2 + s / 2, s / 2, 0}, {L / 2 + s / 2, -s / 2, 0},
                                 {L / 2 - s / 2, -s / 2, 0}};
        scene::Insert_Polygon(4, square);
    }
    scene::Close_Segment();
    scene::Open_Segment("text");
    SetFontOf(m_pLegendFontProp);
    scene::Set_Text_Alignment("<*");
    // The name begins 1 unit after the sample line. SetEachLegendTransform counts the same unit,
    // so the two have to change together.
    const Key text = scene::Insert_Unicode_Text(L + 1, 0, 0, scene::ToUtf16(label));
    scene::Close_Segment();
    CloseTwo();
    float width = 0, height = 0;
    MeasureText(text, width, height);
    // Key, width and height are added together at the end, which keeps the three lists equally
    // long when the function returns early.
    m_LegendItemKeys.push_back(entry);
    m_LegendItemWidths.push_back(width);
    m_LegendItemHeights.push_back(height);
}

void CKqMarkCurvePlotting::SetEachLegendTransform(const Key& legend) {
    HPoint q[4];
    ReOrderPoint(m_CanvasPoints.data(), q);
    const float L = m_LegendLineLength;
    float x = 0;
    for (std::size_t i = 0; i < m_LegendItemKeys.size(); ++i) {
        // The first entry already stands at the row's origin and needs no matrix.
        if (i > 0 && scene::Open_Segment_By_Key(m_LegendItemKeys[i])) {
            scene::Set_Modelling_Matrix(Translation(x, 0));
            scene::Close_Segment();
        }
        // With a line length of 15 and names 20 and 25 wide, the second entry starts at 36 and the
        // row is 77 long.
        x += L + 1 + m_LegendItemWidths[i];
    }
    m_LegendWidth = x;
    m_LegendHeight = m_LegendItemHeights.empty() ? 0 : m_LegendItemHeights[0];
    // Centres the row over the lower canvas edge: a row of 77 on a canvas from 0 to 200 starts at
    // 61.5.
    const HPoint p((q[0].x + q[1].x) / 2 - m_LegendWidth / 2, q[0].y + m_LegendHeight, 0);
    if (legend != scene::kNoKey && scene::Open_Segment_By_Key(legend)) {
        scene::Set_Modelling_Matrix(Translation(p.x, p.y));
        scene::Close_Segment();
    }
    // A flat canvas has no fraction to keep: the legend then stays at its edge.
    const float width = std::fabs(q[1].x - q[0].x), height = std::fabs(q[3].y - q[0].y);
    // The horizontal share is measured to the right end of the row, here (61.5 + 77) / 200 =
    // 0.6925. UpdateLegend has to take the width off again.
    m_LegendRatioX = width > 0 ? std::fabs(p.x + m_LegendWidth - q[0].x) / width : 0;
    m_LegendRatioY = height > 0 ? std::fabs(p.y - q[0].y) / height : 0;
}

// Moves the legend with a resized canvas by the stored shares, ignoring its arguments. With a
// share of 0.6925, a canvas widened from 200 to 300 puts a row of 77 at 207.75 - 77 = 130.75.
void CKqMarkCurvePlotting::UpdateLegend(double, double, double) {
    if (m_LegendKey == scene::kNoKey || !scene::Open_Segment_By_Key(m_LegendKey)) return;
    if (scene::Show_Existence("modelling matrix") > 0) {
        HPoint q[4];
        ReOrderPoint(m_CanvasPoints.data(), q);
        scene::Matrix matrix = scene::kIdentityMatrix;
        // The present matrix is read first, so that replacing elements 12 to 14, the translation,
        // leaves the rest of it as it was.
        scene::Show_Modelling_Matrix(matrix);
        matrix[12] = m_LegendRatioX * std::fabs(q[1].x - q[0].x) + q[0].x - m_LegendWidth;
        matrix[13] = m_LegendRatioY * std::fabs(q[3].y - q[0].y) + q[0].y;
        matrix[14] = 0;
        scene::Set_Modelling_Matrix(matrix);
    }
    scene::Close_Segment();
}

// Draws all series again from their columns. The axes have to be up to date because the points are
// mapped through them, and the legend because it fills the colours and line widths.
void CKqMarkCurvePlotting::CreateCurveLine() {
    if (!OpenPart(m_key, "CurveLine", m_CurveLineKey)) return;
    scene::Flush_Contents(".", "everything");
    CloseTwo();
    // DrawSeries takes its index from the length of this list, so it must be empty before the
    // first series.
    m_CurveLineKeys.clear();
    for (const Series& s : SeriesList()) {
        if (s.second) DrawySecondCurveData(s.x, s.y, m_CurveLineKey);
        else DrawCurveData(s.x, s.y, m_CurveLineKey);
    }
}

void CKqMarkCurvePlotting::DrawCurveData(CCurveData* x, CCurveData* y, Key parent) { DrawSeries(x, y, parent, false); }

// The second-axis series honours its visibility flag like every other.
void CKqMarkCurvePlotting::DrawySecondCurveData(CCurveData* x, CCurveData* y, Key parent) {
    DrawSeries(x, y, parent, true);
}

// Colour, width and visibility are looked up by the number of lines drawn so far. That matches the
// legend because both go through SeriesList in the same order.
void CKqMarkCurvePlotting::DrawSeries(CCurveData* x, CCurveData* y, Key parent, bool second) {
    if (x == nullptr || y == nullptr) return;
    const std::size_t e = m_CurveLineKeys.size();
    const HPoint colour = GetCurveColor(static_cast<int>(e));
    const float weight = GetLegendWidth(static_cast<int>(e));
    const bool visible = GetCurveVisible(static_cast<int>(e));
    // A series has the points both of its columns have.
    const std::vector<double>& xs = x->GetDatas();
    const std::vector<double>& ys = y->GetDatas();
    std::vector<HPoint> points;
    for (std::size_t i = 0; i < std::min(xs.size(), ys.size()); ++i) {
        // The two y axes have different labels, so the same value can land at different heights.
        const float py = second ? GetYSecondCoord(y, ys[i]) : GetYCoord(y, ys[i]);
        points.emplace_back(GetXCoord(x, xs[i]), py, 0);
    }
    if (!scene::Open_Segment_By_Key(parent)) return;
    const Key segment = scene::Open_Segment("");
    // A hidden series still gets its polyline, with the lines merely switched off.
    scene::Set_Visibility(visible ? "everything=off,lines=on" : "everything=off,lines=off");
    scene::Set_Color(plat::sys::Format("lines=(r=%f g=%f b=%f)", colour.x / 255.0, colour.y / 255.0, colour.z / 255.0));
    scene::Set_Line_Weight(weight);
    // A series without points still gets a segment and a key, otherwise the following series would
    // take the wrong colour and width.
    if (!points.empty()) scene::Insert_Polyline(static_cast<int>(points.size()), points.data());
    CloseTwo();
    m_CurveLineKeys.push_back(segment);
}
