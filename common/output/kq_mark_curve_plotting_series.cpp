// The series of a curve chart: which columns form which series, how series
// keep their names when the dialogs replace the columns, and the per-series
// style edits of the edit dialog.
#include <algorithm>

#include "output/curve_axis_numbers.h"
#include "output/curve_chart_segments.h"
#include "output/kq_mark_curve_plotting.h"
#include "platform/scene/kit.h"
#include "platform/system/encoding.h"
#include "platform/system/numbers.h"
#include "platform/ui/desktop.h"

namespace scene = plat::scene;
using curve_chart::CloseTwo;

namespace {

// The index is the symbol kind that InsertSymbol draws: 1 a triangle, 2 a square, 3 a circle,
// while 0 draws nothing. Both must change together.
const char* const kSymbolNames[] = {"无", "三角形", "矩形", "圆形"};

// Identifies a series by its column names, such as "Depth,Flow", so that SetXSecondary can find it
// again after the columns are replaced. A missing column leaves its side of the comma empty.
std::string SeriesKey(const CCurveData* x, const CCurveData* y) {
    return (x ? x->GetName() : std::string()) + "," + (y ? y->GetName() : std::string());
}

template <class T>
bool Within(const std::vector<T>& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size();
}

// Turns components of 0 to 255 into fractions: 255, 128, 0 gives r=1.000000 g=0.501961 b=0.000000.
// Lines, edges and faces get the same colour, so outlines and fills of the symbols match the
// curve.
std::string ColourText(const CKqMarkCurvePlotting::HPoint& c) {
    const double r = c.x / 255.0, g = c.y / 255.0, b = c.z / 255.0;
    return plat::sys::Format("lines=(r=%f g=%f b=%f),edges=(r=%f g=%f b=%f),faces=(r=%f g=%f b=%f)", r, g, b, r, g, b,
                             r, g, b);
}

// Opens the sub-segment `name` of `parent`, emptied.
bool OpenEmptied(scene::Key parent, const char* name) {
    // On true two segments are left open and the caller must close both; on false none is open.
    // Emptying the segment keeps symbols of an earlier edit from piling up under the new ones.
    if (!scene::Open_Segment_By_Key(parent)) return false;
    scene::Open_Segment(name);
    scene::Flush_Contents(".", "everything");
    return true;
}

// Takes only the first hit of the search and gives kNoKey when the segment can't be opened or
// holds no polyline.
scene::Key FirstPolyline(scene::Key segment) {
    scene::Key found = scene::kNoKey;
    if (!scene::Open_Segment_By_Key(segment)) return found;
    scene::Begin_Contents_Search(".", "polyline");
    std::string type;
    scene::Key key = scene::kNoKey;
    if (scene::Find_Contents(type, key)) found = key;
    scene::End_Contents_Search();
    scene::Close_Segment();
    return found;
}

// The size is the full width, so h is the half: size 2 at (10, 5) puts the triangle's corners at
// (10, 6), (9, 4) and (11, 4), and gives the circle radius 1. An unknown kind inserts nothing.
void InsertSymbol(int kind, const CKqMarkCurvePlotting::HPoint& c, float size) {
    const float h = size / 2;
    if (kind == 1) {
        const scene::Point triangle[] = {{c.x, c.y + h, 0}, {c.x - h, c.y - h, 0}, {c.x + h, c.y - h, 0}};
        scene::Insert_Polygon(3, triangle);
    } else if (kind == 2) {
        const scene::Point square[] = {{c.x - h, c.y + h, 0}, {c.x + h, c.y + h, 0}, {c.x + h, c.y - h, 0},
                                       {c.x - h, c.y - h, 0}};
        scene::Insert_Polygon(4, square);
    } else if (kind == 3) {
        scene::Insert_Circle_By_Radius(c, h, scene::Vector(0, 0, 1));
    }
}

}  // namespace

// The order is the primary pair, the further pairs, then the second Y column, marked true.
// SetXSecondary builds the names in this same order and also passes over pairs with a missing
// column, so one index fits both lists.
std::vector<CKqMarkCurvePlotting::Series> CKqMarkCurvePlotting::SeriesList() const {
    std::vector<Series> list;
    if (m_pXPrimary && m_pYPrimary) list.push_back({m_pXPrimary, m_pYPrimary, false});
    const std::size_t n = std::min(m_XSecondaryX.size(), m_XSecondaryY.size());
    for (std::size_t k = 0; k < n; ++k) {
        if (m_XSecondaryX[k] && m_XSecondaryY[k]) list.push_back({m_XSecondaryX[k], m_XSecondaryY[k], false});
    }
    if (m_pXPrimary && m_pYSecondary) list.push_back({m_pXPrimary, m_pYSecondary, true});
    return list;
}

CCurveData* CKqMarkCurvePlotting::FindData(const std::string& name) const {
    return m_pCurveObj ? m_pCurveObj->FindData(name) : nullptr;
}

// Takes the lowest number whose name is free, ignoring case: with 1 and 3 in use it gives 2. The
// loop ends because the list of names is finite.
std::string CKqMarkCurvePlotting::GetDefualtCurveName() const {
    for (int n = 1;; ++n) {
        const std::string name = plat::sys::Format(plat::ui::ShownText("系列%d").c_str(), n);
        const bool used = std::any_of(m_CurveNames.begin(), m_CurveNames.end(),
                                      [&](const std::string& other) { return plat::sys::EqualsNoCase(other, name); });
        if (!used) return name;
    }
}

// The second Y series holds the last place, so its name and key are pushed or popped at the back,
// and only when the column appears or goes away. Swapping one column for another leaves the name
// alone, and a repeated null changes nothing.
void CKqMarkCurvePlotting::SetYSecondary(CCurveData* column) {
    if (m_pYSecondary == nullptr && column != nullptr) {
        m_CurveNames.push_back(GetDefualtCurveName());
        m_CurveKeys.push_back(SeriesKey(m_pXPrimary, column));
    } else if (m_pYSecondary != nullptr && column == nullptr) {
        if (!m_CurveNames.empty()) m_CurveNames.pop_back();
        if (!m_CurveKeys.empty()) m_CurveKeys.pop_back();
    }
    m_pYSecondary = column;
}

// Rebuilds names and keys from copies taken before the lists are cleared: first the primary
// series, then the pairs, last the second Y series. A pair whose columns were already plotted
// together gets its old name back, even at a new position.
void CKqMarkCurvePlotting::SetXSecondary(const std::vector<CCurveData*>& xs, const std::vector<CCurveData*>& ys) {
    const std::size_t n = std::min(xs.size(), ys.size());
    // The names the user gave to pairs that stay.
    std::vector<std::pair<std::string, std::string>> kept;
    // Leaves the second Y series' entry out of the search: 4 keys with such a series give an end
    // of 3, so indexes 1 and 2 are compared. The test for an empty list keeps the unsigned
    // subtraction from wrapping.
    const std::size_t end = m_CurveKeys.size() - (m_pYSecondary != nullptr && !m_CurveKeys.empty() ? 1 : 0);
    for (std::size_t k = 0; k < n; ++k) {
        const std::string key = SeriesKey(xs[k], ys[k]);
        for (std::size_t i = 1; i < end && i < m_CurveNames.size(); ++i) {
            if (plat::sys::EqualsNoCase(m_CurveKeys[i], key)) {
                kept.emplace_back(key, m_CurveNames[i]);
                break;
            }
        }
    }
    const bool hasFirst = !m_CurveNames.empty() && m_pXPrimary && m_pYPrimary;
    const std::string firstName = hasFirst ? m_CurveNames.front() : std::string();
    const std::string firstKey = hasFirst && !m_CurveKeys.empty() ? m_CurveKeys.front() : std::string();
    std::string lastName = m_CurveNames.empty() ? std::string() : m_CurveNames.back();
    const std::string lastKey = m_CurveKeys.empty() ? std::string() : m_CurveKeys.back();
    m_CurveNames.clear();
    m_CurveKeys.clear();
    if (hasFirst) {
        m_CurveNames.push_back(firstName);
        m_CurveKeys.push_back(firstKey);
    }
    for (std::size_t k = 0; k < n; ++k) {
        // A pair with a missing column is no series and takes no name.
        if (xs[k] == nullptr || ys[k] == nullptr) continue;
        const std::string key = SeriesKey(xs[k], ys[k]);
        // The default is chosen against the names pushed so far, so two new pairs in a row get
        // different numbers. A kept name then replaces it.
        std::string name = GetDefualtCurveName();
        for (const auto& [keptKey, keptName] : kept) {
            if (plat::sys::EqualsNoCase(keptKey, key)) name = keptName;
        }
        m_CurveNames.push_back(name);
        m_CurveKeys.push_back(key);
    }
    if (m_pYSecondary != nullptr) {
        // The second Y series keeps its name unless a pair now bears it or it is empty. The search
        // starts behind the primary series' name, so sharing that one does not count as taken.
        const bool taken = std::any_of(m_CurveNames.begin() + (hasFirst ? 1 : 0), m_CurveNames.end(),
                                       [&](const std::string& name) { return plat::sys::EqualsNoCase(name, lastName); });
        if (taken || lastName.empty()) lastName = GetDefualtCurveName();
        m_CurveNames.push_back(lastName);
        m_CurveKeys.push_back(lastKey);
    }
    // Both lists are cut to the shorter length. Pairs with a missing column stay in them although
    // they have no name, and SeriesList skips them again.
    m_XSecondaryX.assign(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(n));
    m_XSecondaryY.assign(ys.begin(), ys.begin() + static_cast<std::ptrdiff_t>(n));
}

// An index without a stored colour gives black; the visibility and width getters likewise fall
// back to shown and 2, so callers need not check the index.
CKqMarkCurvePlotting::HPoint CKqMarkCurvePlotting::GetCurveColor(int i) const {
    return Within(m_CurveColors, i) ? m_CurveColors[static_cast<std::size_t>(i)] : HPoint(0, 0, 0);
}

bool CKqMarkCurvePlotting::GetCurveVisible(int i) const {
    return Within(m_CurveVisible, i) ? m_CurveVisible[static_cast<std::size_t>(i)] : true;
}

float CKqMarkCurvePlotting::GetLegendWidth(int i) const {
    return Within(m_CurveLineWidths, i) ? m_CurveLineWidths[static_cast<std::size_t>(i)] : 2.0f;
}

// A kind outside 0 to 3 gets the same text as kind 0, so the table is never read past its end.
std::string CKqMarkCurvePlotting::GetCurveStytle(int i) const {
    if (!Within(m_CurveSymbols, i)) return kSymbolNames[0];
    const int kind = m_CurveSymbols[static_cast<std::size_t>(i)];
    return kind >= 0 && kind < 4 ? kSymbolNames[kind] : kSymbolNames[0];
}

std::string CKqMarkCurvePlotting::GetCurveName(int i) const {
    return Within(m_CurveNames, i) ? m_CurveNames[static_cast<std::size_t>(i)] : std::string();
}

std::string CKqMarkCurvePlotting::FormatValue(double value) { return CCurveAxisNumbers::FormatValue(value); }

// The guard of the style edits. The caller passes the size of the style list it is about to write,
// so true means that this list, the line keys and the legend keys can all be indexed with i, and
// that both segments exist.
bool CKqMarkCurvePlotting::IsSeriesDrawn(std::size_t styleCount, int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= styleCount) return false;
    const auto k = static_cast<std::size_t>(i);
    return k < m_CurveLineKeys.size() && k < m_LegendItemKeys.size() && m_CurveLineKeys[k] != scene::kNoKey &&
           m_LegendItemKeys[k] != scene::kNoKey;
}

void CKqMarkCurvePlotting::ModfiyCurveLineWidth(int i, float width) {
    if (!IsSeriesDrawn(m_CurveLineWidths.size(), i)) return;
    const auto k = static_cast<std::size_t>(i);
    m_CurveLineWidths[k] = width;
    // The legend sample has its own "line" sub-segment, so the width is set there as well as on
    // the curve.
    if (scene::Open_Segment_By_Key(m_LegendItemKeys[k])) {
        scene::Open_Segment("line");
        scene::Set_Line_Weight(width);
        CloseTwo();
    }
    // The weight is an attribute of the series segment, which holds the one polyline.
    if (scene::Open_Segment_By_Key(m_CurveLineKeys[k])) {
        scene::Set_Line_Weight(width);
        scene::Close_Segment();
    }
}

// Redraws the symbols in the legend sample and at each point of the curve. With size 0 the "shape"
// segments are emptied and stay empty.
void CKqMarkCurvePlotting::ModifyCurveStytle(int i, int kind) {
    if (!IsSeriesDrawn(m_CurveSymbols.size(), i)) return;
    const auto k = static_cast<std::size_t>(i);
    m_CurveSymbols[k] = kind;
    // A negative size is replaced for the whole chart, not just for this series, because the size
    // is a shared member.
    if (m_SymboSize < 0) m_SymboSize = 2;
    const float size = m_SymboSize;
    const char* visibility =
        m_bSymboFill ? "everything=off,edges = on,faces=on" : "everything=off,edges = on,faces=off";
    const auto style = [&] {
        scene::Set_Visibility(visibility);
        scene::Set_Edge_Weight(0.2);
        scene::Set_Rendering_Options("attribute lock = visibility");
    };
    if (OpenEmptied(m_LegendItemKeys[k], "shape")) {
        if (size != 0) {
            style();
            // Half the legend line's length centres the sample symbol: a line of 20 puts it at x =
            // 10.
            InsertSymbol(kind, HPoint(m_LegendLineLength / 2, 0, 0), size);
        }
        CloseTwo();
    }
    // The symbol positions are read back from the drawn polyline, not from the columns. Without
    // points the method ends here, with the legend sample already renewed.
    const scene::Key polyline = FirstPolyline(m_CurveLineKeys[k]);
    std::vector<scene::Point> points;
    if (polyline == scene::kNoKey || !scene::Show_Polyline(polyline, points) || points.empty()) return;
    if (OpenEmptied(m_CurveLineKeys[k], "shape")) {
        if (size != 0) {
            style();
            scene::Set_Color(ColourText(GetCurveColor(i)));
            for (const scene::Point& p : points) InsertSymbol(kind, p, size);
        }
        CloseTwo();
    }
}

// Needs only the legend item, not the curve's line. The new name is stored before the whole legend
// is drawn again, and nothing is stored when the item does not exist.
void CKqMarkCurvePlotting::ModifyCurveName(int i, const std::string& name) {
    if (!Within(m_CurveNames, i) || !Within(m_LegendItemKeys, i) ||
        m_LegendItemKeys[static_cast<std::size_t>(i)] == scene::kNoKey) {
        return;
    }
    m_CurveNames[static_cast<std::size_t>(i)] = name;
    ReDrawLegend();
}

// Indexes both key lists unchecked, so callers must first make sure that the series is drawn, as
// ModifyCurveColor does.
void CKqMarkCurvePlotting::SetSeriesColor(int i) {
    const std::string colour = ColourText(GetCurveColor(i));
    for (Key key : {m_CurveLineKeys[static_cast<std::size_t>(i)], m_LegendItemKeys[static_cast<std::size_t>(i)]}) {
        if (!scene::Open_Segment_By_Key(key)) continue;
        scene::Set_Color(colour);
        scene::Close_Segment();
    }
}

// The low byte is red, then green, then blue: 0x0080FF is stored as 255, 128, 0. The components
// stay on the 0 to 255 scale that ColourText divides down.
void CKqMarkCurvePlotting::ModifyCurveColor(int i, unsigned long color) {
    if (!IsSeriesDrawn(m_CurveColors.size(), i)) return;
    m_CurveColors[static_cast<std::size_t>(i)] =
        HPoint(static_cast<float>(color & 0xFF), static_cast<float>((color >> 8) & 0xFF),
               static_cast<float>((color >> 16) & 0xFF));
    SetSeriesColor(i);
}

void CKqMarkCurvePlotting::ModifyCurveVisible(int i, bool shown) {
    if (!IsSeriesDrawn(m_CurveVisible.size(), i)) return;
    const auto k = static_cast<std::size_t>(i);
    m_CurveVisible[k] = shown;
    if (scene::Open_Segment_By_Key(m_CurveLineKeys[k])) {
        // Only lines are switched. The symbols show through edges and faces, which their "shape"
        // sub-segment sets for itself.
        scene::Set_Visibility(shown ? "lines = on" : "lines = off");
        scene::Close_Segment();
    }
    if (scene::Open_Segment_By_Key(m_LegendItemKeys[k])) {
        scene::Open_Segment("line");
        scene::Set_Visibility(shown ? "lines=on" : "lines=off");
        CloseTwo();
    }
}
