// The axes of a curve chart: tick labels of the x axis and both y axes,
// the axis lines with their ticks, the frame about the plot area, and the
// mapping from data values to sheet coordinates.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "foundation/com_function.h"
#include "output/curve_axis_numbers.h"
#include "output/curve_chart_segments.h"
#include "output/kq_mark_curve_plotting.h"
#include "platform/scene/kit.h"
#include "platform/scene/unicode.h"
#include "platform/system/encoding.h"
#include "platform/system/numbers.h"
#include "propgrid/prop_enum.h"
#include "propgrid/prop_object.h"
#include "propgrid/truetype_font_table.h"

namespace scene = plat::scene;

namespace {

// Widening adds a label per step; a range this many steps wide is no chart.
constexpr int kMaxWidening = 1000;

// Reads the number back from the printed text, so ranges taken from labels agree with what the
// reader sees on the axis.
double LabelValue(const std::string& label) { return plat::sys::AtoF(label); }

// Acts on the segment that is open at the call. The depth range is narrower than the 0 to 0.5 of
// the canvas polygon, which keeps lines lying in the same plane in front of it.
void StyleAxisPart() {
    scene::Set_Visibility("everything=off,lines=on");
    scene::Set_Rendering_Options("attribute lock = visibility,depth range=(0,0.3)");
    scene::Set_Color("lines=black");
    scene::Set_Line_Weight(1);
}

// Opens the mark segment and its emptied axis part.
bool OpenAxisPart(scene::Key mark, const char* name, scene::Key& part) {
    // Success leaves two segments open, the mark's and the part's, so the caller has to close
    // both. After a false return there is nothing to close.
    if (!curve_chart::OpenPart(mark, name, part)) return false;
    scene::Flush_Contents(".", "everything");
    StyleAxisPart();
    return true;
}

// The matrix is replaced, not multiplied, so x and y are the final place of a label whose text was
// inserted at the origin. Calling it again does not add up.
void Translate(scene::Key segment, float x, float y) {
    if (!scene::Open_Segment_By_Key(segment)) return;
    scene::Set_Modelling_Matrix(curve_chart::Translation(x, y));
    scene::Close_Segment();
}

// The smaller and larger value of the first and last label; false when
// they do not span a range (the mapping would divide by zero).
bool LabelRange(const std::vector<std::string>& labels, double& low, double& high) {
    if (labels.size() < 2) return false;
    const double a = LabelValue(labels.front()), b = LabelValue(labels.back());
    // AxisLabels lists the largest value first, but taking the smaller and larger here makes the
    // result independent of that order.
    low = std::min(a, b), high = std::max(a, b);
    return high > low;
}

}  // namespace

std::string CKqMarkCurvePlotting::AdjustDoubleData(double value) { return CCurveAxisNumbers::AdjustDoubleData(value); }

// Joins the ranges of the primary pair and the complete further pairs. Without a primary pair the
// arguments stay untouched, so the caller has to preset them. The second y axis is left out
// because DrawAix gives it a scale of its own.
void CKqMarkCurvePlotting::ComputeXYMaxValue(double& xMin, double& xMax, double& yMin, double& yMax) const {
    if (m_pXPrimary == nullptr || m_pYPrimary == nullptr) return;
    xMin = m_pXPrimary->GetMinCoord(), xMax = m_pXPrimary->GetMaxCoord();
    yMin = m_pYPrimary->GetMinCoord(), yMax = m_pYPrimary->GetMaxCoord();
    for (std::size_t k = 0; k < m_XSecondaryX.size() && k < m_XSecondaryY.size(); ++k) {
        const CCurveData* x = m_XSecondaryX[k];
        const CCurveData* y = m_XSecondaryY[k];
        if (x == nullptr || y == nullptr) continue;
        xMin = std::min(xMin, x->GetMinCoord()), xMax = std::max(xMax, x->GetMaxCoord());
        yMin = std::min(yMin, y->GetMinCoord()), yMax = std::max(yMax, y->GetMaxCoord());
    }
}

// Returns labels from the largest value down to the smallest, and the drawing code counts on that
// order. The result is empty when there is no range. The outer labels are pushed outwards until
// they enclose the data: with 0.5 to 9.5 and ticks 8, 6, 4, 2 the step is 2, so 10 goes in front
// and 0 at the end.
std::vector<std::string> CKqMarkCurvePlotting::AxisLabels(double maximum, double minimum, int count) const {
    std::vector<std::string> labels;
    // An empty column or one of equal values has no range to divide.
    if (!std::isfinite(maximum - minimum) || !(maximum > minimum)) return labels;
    std::vector<double> values;
    // A narrow canvas can ask for zero labels; at least three are requested whatever its size.
    CCurveAxisNumbers::GetDefualtContourDataNew(maximum, minimum, values, std::max(3, count));
    for (double v : values) labels.push_back(AdjustDoubleData(v));
    if (labels.size() < 2) return labels;
    const double step = std::fabs(values[1] - values[0]);
    // Written as a negation so that a NaN step also leaves here. With a zero step the loops below
    // would add equal labels up to their cap.
    if (!(step > 0)) return labels;
    // Widening starts from the printed ends, so a top label whose text came out below the maximum
    // gets another label above it.
    double first = LabelValue(labels.front()), last = LabelValue(labels.back());
    for (int i = 0; first < maximum && i < kMaxWidening; ++i) {
        first += step;
        labels.insert(labels.begin(), AdjustDoubleData(first));
    }
    for (int i = 0; last > minimum && i < kMaxWidening; ++i) {
        last -= step;
        labels.push_back(AdjustDoubleData(last));
    }
    return labels;
}

// Rebuilds the axes from the current columns and canvas corners. It also sets the state that
// GetXCoord, GetYCoord and GetYSecondCoord read, so it has to run before series are drawn.
void CKqMarkCurvePlotting::DrawAix() {
    // Each drawing replaces the last one whole, also when it draws nothing.
    for (Key key : {m_AixsTextKey, m_xAixsKey, m_yAixsKey, m_ySecondAixsKey, m_AixFrameKey}) {
        // A part that has not been drawn yet has no key and nothing to empty.
        if (key == scene::kNoKey || !scene::Open_Segment_By_Key(key)) continue;
        scene::Flush_Contents(".", "everything");
        scene::Close_Segment();
    }
    // Empty label lists also switch off the mapping: LabelRange then fails and values fall back to
    // the axis start.
    m_xAixsTexts.clear();
    m_yAixsTexts.clear();
    m_ySecondAixsTexts.clear();
    if (m_pXPrimary == nullptr || m_pYPrimary == nullptr) return;
    HPoint q[4];
    // From here q[0] and q[1] are used as the ends of the lower edge and q[3] as the corner above
    // q[0], whichever way the canvas was dragged.
    ReOrderPoint(m_CanvasPoints.data(), q);
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    ComputeXYMaxValue(xMin, xMax, yMin, yMax);
    // Asks for one label per 30 units of width: a canvas 200 wide gives 6. The y axes use 15 units
    // because their labels are stacked by height.
    m_xAixsTexts = AxisLabels(xMax, xMin, static_cast<int>(std::fabs(q[0].x - q[1].x) / 30));
    // Tick spacing divides by the label count minus one, so an axis with fewer than two labels
    // must not reach the drawing steps.
    if (m_xAixsTexts.size() < 2) return;
    const int yCount = static_cast<int>(std::fabs(q[0].y - q[3].y) / 15);
    m_yAixsTexts = AxisLabels(yMax, yMin, yCount);
    if (m_yAixsTexts.size() < 2) return;
    if (m_pYSecondary != nullptr) {
        m_ySecondAixsTexts = AxisLabels(m_pYSecondary->GetMaxCoord(), m_pYSecondary->GetMinCoord(), yCount);
        if (m_ySecondAixsTexts.size() < 2) return;
    }
    // The order matters. The texts come first because their measured size sets the margins, then
    // the height of the x axis, then its ends. DrawXAix decides where the y axis stands, and
    // DrawYAix sets the upper end that the titles need.
    DrawxAixText();
    ComputexAixsCenter();
    ComputeAixsBasePt();
    DrawXAix();
    DrawYAix();
    DrawAxisTitles();
}

void CKqMarkCurvePlotting::DrawAxisTitles() {
    // Both titles are recorded before the early return, so they hold the current property values
    // even when no text is inserted.
    m_DrawnXTitle = m_pXTitleProp->GetValue();
    m_DrawnYTitle = m_pYTitleProp->GetValue();
    // The titles go inside the axis number segment to inherit its font, which is why DrawxAixText
    // has to have made that segment before.
    if (m_AixsTextKey == scene::kNoKey || m_yAixsTexts.size() < 2 || !scene::Open_Segment_By_Key(m_AixsTextKey)) return;
    // In the axis numbers' font: the x title over the x axis' right end,
    // the y title right of the y axis' top.
    m_AxisTitlesKey = scene::Open_Segment("AxisTitles");
    scene::Flush_Contents(".", "everything");
    // The first entry spells out the tuple type and the second takes its type from it.
    for (const auto& [title, alignment, at] :
         {std::tuple{m_DrawnXTitle, ">v", HPoint(m_xAixsEnd.x, m_xAixsEnd.y + 1.5f, 0)},
          {m_DrawnYTitle, "<^", HPoint(m_yAixsEnd.x + 1.5f, m_yAixsEnd.y, 0)}}) {
        if (title.empty()) continue;
        scene::Open_Segment("");
        scene::Set_Text_Alignment(alignment);
        scene::Insert_Unicode_Text(at.x, at.y, 0, scene::ToUtf16(title));
        scene::Close_Segment();
    }
    curve_chart::CloseTwo();
}

// Makes the number texts of all three axes, not just of x. They are inserted at the origin and
// measured; DrawXAix and DrawYAix move them to their ticks later.
void CKqMarkCurvePlotting::DrawxAixText() {
    if (m_key == scene::kNoKey || m_xAixsTexts.size() < 2 || !scene::Open_Segment_By_Key(m_key)) return;
    // The key lists are emptied together with the segment, so that index i in a key list again
    // belongs to index i in its label list.
    m_xAixsTextKeys.clear();
    m_yAixsTextKeys.clear();
    m_ySecondAixsTextKeys.clear();
    float xWidth = 0;
    m_xAixsTextHeight = 0;
    m_AixsTextKey = scene::Open_Segment("AixsText");
    scene::Flush_Contents(".", "everything");
    scene::Set_Rendering_Options("attribute lock = visibility,depth range=(0,0.3)");
    scene::Set_Visibility("everything=off,text=on");
    const std::string face = m_pAixsFontProp->GetIndexName(m_pAixsFontProp->GetValue());
    CComFunction::SetTextFont(CComFunction::GetTextFontName(face, 0, 0, 0, 400));
    scene::Set_Color(plat::sys::Format("text=(r=%f g=%f b=%f)", 0.0, 0.0, 0.0));
    scene::Set_Text_Font(plat::sys::Format(
        "size=%f sru", CKqTrueTypeFontTable::GetInstance()->GetTextFontShowHight(m_pAixsFontHightProp->GetValue())));
    // Every label gets a segment of its own so that it can be moved alone. The width and height
    // arguments gather the maximum over the labels, and their starting values count too.
    const auto insert = [this](const std::vector<std::string>& labels, const char* alignment, std::vector<Key>& keys,
                               float& width, float& height) {
        for (const std::string& label : labels) {
            const Key segment = scene::Open_Segment("");
            scene::Set_Text_Alignment(alignment);
            const Key text = scene::Insert_Unicode_Text(0, 0, 0, scene::ToUtf16(label));
            scene::Close_Segment();
            float w = 0, h = 0;
            // Measured after the label's segment is closed; MeasureText overwrites w and h, so the
            // maximum has to be kept separately.
            MeasureText(text, w, h);
            width = std::max(width, w), height = std::max(height, h);
            keys.push_back(segment);
        }
    };
    // The alignments fit the later positions: x labels are centred on their tick, y labels end at
    // the tick and labels of the second axis begin at it.
    insert(m_xAixsTexts, "**", m_xAixsTextKeys, xWidth, m_xAixsTextHeight);
    insert(m_yAixsTexts, "*>", m_yAixsTextKeys, m_yAixsTextWidth, m_yAixsTextHeight);
    float secondWidth = 0, secondHeight = 0;
    insert(m_ySecondAixsTexts, "<*", m_ySecondAixsTextKeys, secondWidth, secondHeight);
    scene::Close_Segment();
    scene::Close_Segment();
}

void CKqMarkCurvePlotting::ComputexAixsCenter() {
    HPoint q[4];
    ReOrderPoint(m_CanvasPoints.data(), q);
    const float h = m_LegendItemHeights.empty() ? 0 : m_LegendItemHeights[0];
    // The axis is lifted above the lower canvas edge by one legend line plus 15 units, which
    // leaves room for the legend and the x labels. An edge at 5 and a legend height of 4 put it at
    // 24. The legend has to be measured before, otherwise its height counts as zero.
    m_xAixsCenter = HPoint((q[0].x + q[1].x) / 2, q[0].y + h + 15, 0);
}

void CKqMarkCurvePlotting::ComputeAixsBasePt() {
    if (m_pXPrimary == nullptr || m_pYPrimary == nullptr) return;
    HPoint q[4];
    ReOrderPoint(m_CanvasPoints.data(), q);
    // Both ends are drawn in by the y label width plus 5 units. A canvas from 0 to 200 with a
    // width of 12 gives an axis from 17 to 183.
    m_xAixsStart = HPoint(q[0].x + m_yAixsTextWidth + 5, m_xAixsCenter.y, 0);
    m_xAixsEnd = HPoint(q[1].x - m_yAixsTextWidth - 5, m_xAixsCenter.y, 0);
    // The value 0 is the case that reserves the title's height; other values leave just the 8
    // units. With the top at 150, the axis at 24 and a title 6 high, the y axis becomes 126 - 14 =
    // 112 long.
    const float margin = m_pTitleShowProp->GetValue() != 0 ? 8 : m_TitleHeight + 8;
    m_yAixsLength = std::fabs(q[3].y - m_xAixsCenter.y) - margin;
}

void CKqMarkCurvePlotting::DrawXAix() {
    // On a canvas narrower than the two margins the ends cross: 20 units with a text width of 12
    // give 17 and 3. Swapping keeps the start on the left.
    if (m_xAixsStart.x > m_xAixsEnd.x) std::swap(m_xAixsStart, m_xAixsEnd);
    if (!OpenAxisPart(m_key, "xAixs", m_xAixsKey)) return;
    scene::Insert_Line(m_xAixsStart, m_xAixsEnd);
    // The y axis stands at the left end unless the loop finds a tick labelled zero.
    m_yAixsStart = m_xAixsStart;
    const std::size_t n = m_xAixsTexts.size();
    const float s = std::fabs(m_xAixsEnd.x - m_xAixsStart.x) / static_cast<float>(n - 1);
    const float y = m_xAixsStart.y;
    for (std::size_t i = 0; i < n; ++i) {
        // Ticks stand on whole units from the axis start.
        const float x = m_xAixsStart.x + std::trunc(static_cast<float>(i) * s);
        scene::Insert_Line(x, y, 0, x, y - 1.5, 0);
        // Ticks run from left to right but labels from largest to smallest, so with 6 labels tick
        // 0 takes label 5.
        const std::size_t label = n - 1 - i;
        // With a second y axis the first one stays at the left end, so that the two enclose the
        // plot area.
        if (plat::sys::EqualsNoCase(m_xAixsTexts[label], "0") && m_pYSecondary == nullptr) {
            m_yAixsStart = HPoint(x, y, 0);
        }
        // The drop below the axis is the tick length, one text height and a gap of 1: 6.5 units
        // for a height of 4.
        if (label < m_xAixsTextKeys.size()) Translate(m_xAixsTextKeys[label], x, y - 1.5f - m_xAixsTextHeight - 1);
        if (i + 1 < n) scene::Insert_Line(x + s / 2, y, 0, x + s / 2, y - 1, 0);
    }
    curve_chart::CloseTwo();
    // Finds the sheet position of the value 0, the anchor of GetXCoord. It may lie off the axis:
    // labels from 2 to 10 on an axis from 17 to 183 give 17 - 2 * 166 / 8 = -24.5.
    const float first = static_cast<float>(LabelValue(m_xAixsTexts.front()));
    const float last = static_cast<float>(LabelValue(m_xAixsTexts.back()));
    const float span = std::fabs(first - last);
    m_ZeroPoint = HPoint(span > 0 ? m_xAixsStart.x - last * std::fabs(m_xAixsStart.x - m_xAixsEnd.x) / span
                                  : m_xAixsStart.x,
                         m_xAixsStart.y, 0);
}

// Draws the first y axis, the second one if there is a column for it, and the frame. It relies on
// m_yAixsStart as DrawXAix left it.
void CKqMarkCurvePlotting::DrawYAix() {
    if (m_pXPrimary == nullptr || m_pYPrimary == nullptr) return;
    if (m_xAixsStart.x > m_xAixsEnd.x) std::swap(m_xAixsStart, m_xAixsEnd);
    if (!OpenAxisPart(m_key, "yAixs", m_yAixsKey)) return;
    // MapY takes the scale of both y axes from this end point, and DrawAxisTitles places the y
    // title by it.
    m_yAixsEnd = HPoint(m_yAixsStart.x, m_yAixsStart.y + m_yAixsLength, 0);
    scene::Insert_Line(m_yAixsStart, m_yAixsEnd);
    const std::size_t n = m_yAixsTexts.size();
    const float c = m_yAixsLength / static_cast<float>(n - 1);
    for (std::size_t i = 0; i < n; ++i) {
        // With 112 units and 6 labels the spacing is 22.4, so tick 3 stands 67 units up, not 67.2.
        // Data values are mapped without this cut.
        const float x = m_yAixsStart.x, y = m_yAixsStart.y + std::trunc(static_cast<float>(i) * c);
        scene::Insert_Line(x, y, 0, x - 1.5, y, 0);
        const std::size_t label = n - 1 - i;
        if (label < m_yAixsTextKeys.size()) Translate(m_yAixsTextKeys[label], x - 2.5f, y);
        if (i + 1 < n) scene::Insert_Line(x, y + c / 2, 0, x - 1, y + c / 2, 0);
    }
    // Closes the axis part alone; the mark's segment stays open for the second axis and the frame
    // and is closed at the very end.
    scene::Close_Segment();
    if (m_pYSecondary != nullptr) {
        m_ySecondAixsKey = scene::Open_Segment("ySecondAixs");
        scene::Flush_Contents(".", "everything");
        StyleAxisPart();
        // The second axis has the length of the first, which lets MapY use one span for both.
        scene::Insert_Line(m_xAixsEnd, HPoint(m_xAixsEnd.x, m_xAixsEnd.y + m_yAixsLength, 0));
        const std::size_t k = m_ySecondAixsTexts.size();
        const float g = m_yAixsLength / static_cast<float>(k - 1);
        for (std::size_t i = 0; i < k; ++i) {
            const float x = m_xAixsEnd.x, y = m_xAixsEnd.y + std::trunc(static_cast<float>(i) * g);
            scene::Insert_Line(x, y, 0, x + 1.5, y, 0);
            const std::size_t label = k - 1 - i;
            if (label < m_ySecondAixsTextKeys.size()) Translate(m_ySecondAixsTextKeys[label], x + 2.5f, y);
            if (i + 1 < k) scene::Insert_Line(x, y + g / 2, 0, x + 1, y + g / 2, 0);
        }
        scene::Close_Segment();
    }
    m_AixFrameKey = scene::Open_Segment("AixFrame");
    scene::Flush_Contents(".", "everything");
    StyleAxisPart();
    const HPoint a(m_xAixsStart.x, m_xAixsStart.y + m_yAixsLength, 0);
    const HPoint b(m_xAixsEnd.x, m_xAixsEnd.y + m_yAixsLength, 0);
    // True when DrawXAix moved the y axis away from the left end. The left side of the plot area
    // is then bare and the frame has to draw it.
    const bool axisAtZero = std::fabs(m_yAixsStart.x - m_xAixsStart.x) >= 1e-5f ||
                            std::fabs(m_yAixsStart.y - m_xAixsStart.y) >= 1e-5f ||
                            std::fabs(m_yAixsStart.z - m_xAixsStart.z) >= 1e-5f;
    if (axisAtZero) scene::Insert_Line(m_xAixsStart, a);
    scene::Insert_Line(a, b);
    // A second y axis already forms the right side.
    if (m_pYSecondary == nullptr) scene::Insert_Line(m_xAixsEnd, b);
    scene::Close_Segment();
    scene::Close_Segment();
}

// Maps by the label range, not by the data range, so points agree with the ticks. With labels 0 to
// 10 on an axis from 17 to 183 and an origin of 0, the value 5 lands at 17 + 166 * 5 / 10 = 100.
// Without a column or a label range it returns the axis start.
float CKqMarkCurvePlotting::GetXCoord(const CCurveData* column, double value) const {
    double low = 0, high = 0;
    if (column == nullptr || !LabelRange(m_xAixsTexts, low, high)) return m_xAixsStart.x;
    const double length = std::fabs(m_xAixsStart.x - m_xAixsEnd.x);
    // The column's own origin is taken off first, so a value equal to it lands on the chart's
    // zero.
    return static_cast<float>(m_ZeroPoint.x + length * (value - column->GetOriginCoord()) / (high - low));
}

float CKqMarkCurvePlotting::MapY(const std::vector<std::string>& labels, const CCurveData* column,
                                 double value) const {
    double low = 0, high = 0;
    if (column == nullptr || !LabelRange(labels, low, high)) return m_yAixsStart.y;
    const double d = m_yAixsEnd.y - m_yAixsStart.y;
    // The zero is worked out per call because the two y axes have different labels. With labels -5
    // to 15 on an axis from 24 to 136 it lies at 24 + 112 * 5 / 20 = 52, and the value 10 at 108.
    const double zero = m_yAixsStart.y + d * (0 - low) / (high - low);
    return static_cast<float>(zero + std::fabs(d) * (value - column->GetOriginCoord()) / (high - low));
}

float CKqMarkCurvePlotting::GetYCoord(const CCurveData* column, double value) const {
    return MapY(m_yAixsTexts, column, value);
}

// Both y axes share one span; the second one has labels of its own.
float CKqMarkCurvePlotting::GetYSecondCoord(const CCurveData* column, double value) const {
    return MapY(m_ySecondAixsTexts, column, value);
}
