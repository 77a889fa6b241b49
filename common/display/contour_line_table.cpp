/*
 * Cuts the visible element faces at the levels of the document's current variable and draws the
 * resulting segments with their labels. ShowContourLine gathers the levels through LevelsOf, hands
 * the faces an element's values cross to BuildLine, and collects the segments per level before
 * anything is inserted. Each level's segments are then sorted by midpoint, drawn in the line
 * segment and labelled in the text segment below it. The two scene keys are taken anew on each
 * call that finds the data set's segment, and ForgetSegment drops them once that tree is gone.
 */
#include "display/contour_line_table.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <tuple>

#include "display/contour_data.h"
#include "display/label_spacing.h"
#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "platform/scene/kit.h"
#include "platform/system/numbers.h"

namespace scene = plat::scene;

namespace {

// Cut points closer than this to a node count as the node, and cut points
// closer than this to each other count as one.
constexpr double kOnNode = 1e-8;
// Counted from the first segment of a level: with seven segments, those at index 0 and 5 are
// offered a label.
constexpr int kLabelEvery = 5;

// Null without an application, so callers need no separate test for it.
CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

// start + |other - start| * fraction along the unit vector towards other.
MPoint3 Between(const MPoint3& start, const MPoint3& other, double fraction) {
    // The early return keeps a zero vector from being normalized. From (0,0,0) towards (4,0,0)
    // with fraction 0.25 the step is 1, giving (1,0,0).
    MPoint3 direction = other - start;
    const double distance = direction.length();
    if (distance == 0) return start;
    direction.normalize();
    const double step = distance * fraction;
    return MPoint3(start.x + step * direction.x, start.y + step * direction.y, start.z + step * direction.z);
}

// Red sits in the lowest byte, then green, then blue, each scaled from 0..255 to 0..1: 0x0000FF
// gives r = 1, g = 0, b = 0.
std::string ColourText(COLORREF colour) {
    return plat::sys::Format("r =%f g=%f b=%f", (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                             ((colour >> 16) & 0xFF) / 255.0);
}

// Exact coordinates: the tolerant point order is no strict weak order.
bool ByMidPoint(const ContourLine& a, const ContourLine& b) {
    const MPoint3 ma = a.GetMidPoint();
    const MPoint3 mb = b.GetMidPoint();
    return std::tie(ma.x, ma.y, ma.z) < std::tie(mb.x, mb.y, mb.z);
}

// One level with its label, the number parsed from that label, and the segments found for it
// during the element pass.
struct Level {
    std::string text;
    double value;
    std::vector<ContourLine> lines;
};

// The levels of the variable, with a line at the minimum and the maximum
// where they lie outside the first and last level; empty without levels.
std::vector<Level> LevelsOf(const CContourData& variable) {
    std::vector<Level> levels;
    const std::list<std::string>& texts = variable.GetValueList();
    if (texts.empty()) return levels;
    for (const std::string& text : texts) levels.push_back({text, CComFunction::atod_Tool(text), {}});
    // Only the two ends are looked at, so the list must run in one direction. A descending list
    // such as 5, 3, 1 is handled by the swap, giving lo 1 and hi 5.
    double lo = levels.front().value;
    double hi = levels.back().value;
    if (lo > hi) std::swap(lo, hi);
    // The value is parsed back from the label text, so the cut is made at the number shown and not
    // at the unrounded extreme.
    const auto addExtreme = [&levels](double value) {
        std::string text = plat::sys::Format("%.4f", value);
        CComFunction::AdjustStrvalue(text);
        levels.push_back({text, CComFunction::atod_Tool(text), {}});
    };
    // The extremes go to the end of the vector whatever their value, so the result is not sorted;
    // ShowContourLine orders the levels by value itself.
    if (variable.GetMinValue() < lo) addExtreme(variable.GetMinValue());
    if (variable.GetMaxValue() > hi) addExtreme(variable.GetMaxValue());
    return levels;
}

}  // namespace

MPoint3 ContourLine::GetMidPoint() const {
    return MPoint3((m_start.x + m_end.x) / 2, (m_start.y + m_end.y) / 2, (m_start.z + m_end.z) / 2);
}

// A corner lying on the level is found from both sides that meet there. Dropping the second copy
// lets BuildLine judge a face by its number of points.
void ContourLineTable::AppendPoint(const MPoint3& p, std::vector<MPoint3>& points) {
    for (const MPoint3& known : points) {
        if (known.equal(p)) return;
    }
    points.push_back(p);
}

// Walks round the face and collects the points where its sides meet the level. Corner values 0,
// 10, 10, 0 at level 5 cut the first and third side halfway; the two sides with equal ends add
// nothing, so one segment results.
bool ContourLineTable::BuildLine(const CCellTable& cells, const std::vector<int>& faceNodes, int position,
                                 double level, std::vector<ContourLine>& out) {
    const std::size_t n = faceNodes.size();
    std::vector<MPoint3> points;
    for (std::size_t i = 0; i < n; ++i) {
        const CCell* first = cells.GetCellById(faceNodes[i]);
        // The remainder closes the outline: with four nodes, the last one is paired with the
        // first.
        const CCell* second = cells.GetCellById(faceNodes[(i + 1) % n]);
        if (first == nullptr || second == nullptr) continue;
        const double b = first->GetData(position);
        const double c = second->GetData(position);
        const MPoint3 p1 = first->GetCellPoint();
        const MPoint3 p2 = second->GetCellPoint();
        // Unequal ends keep the divisions below from dividing by zero. The node tests come before
        // the interpolation, so a level at a corner yields the corner's own coordinates.
        if (b != c) {
            if (std::fabs(level - b) < kOnNode) {
                AppendPoint(p1, points);
            } else if (std::fabs(level - c) < kOnNode) {
                AppendPoint(p2, points);
            } else if (std::min(b, c) < level && level < std::max(b, c)) {
                // From the lower end towards the higher one.
                if (b > c) {
                    // With b = 8, c = 2 and level 5 the fraction is 3/6, measured from p2.
                    // Starting at the lower end makes two faces that walk a shared side in
                    // opposite directions compute the same point.
                    AppendPoint(Between(p2, p1, std::fabs(level - c) / std::fabs(b - c)), points);
                } else {
                    AppendPoint(Between(p1, p2, std::fabs(level - b) / std::fabs(c - b)), points);
                }
            }
        } else if (std::fabs(level - b) < 1e-7) {
            // The whole side lies on the level. A triangle with values 5, 5, 9 at level 5 gives
            // this side as its segment, as the other two sides only repeat its ends.
            AppendPoint(p1, points);
            AppendPoint(p2, points);
        }
    }
    // One point means the level merely touches a corner. More than two are ambiguous: corner
    // values 0, 10, 0, 10 at level 5 give four points, and the face draws nothing.
    if (points.size() != 2) return false;
    out.emplace_back(points[0], points[1]);
    return true;
}

// Deletes nothing in the scene; it only keeps stale keys from being used after the tree has been
// removed.
void ContourLineTable::ForgetSegment() {
    m_lineKey = scene::kNoKey;
    m_textKey = scene::kNoKey;
}

void ContourLineTable::ShowContourLine(bool show) {
    if (m_owner == nullptr || !scene::Open_Segment_By_Key(m_owner->GetKey())) return;
    // The key is stored before show is tested, so GetLineKey names the segment even while the
    // lines are hidden.
    m_lineKey = scene::Open_Segment("contourline");
    scene::Flush_Contents(".", "everything");
    scene::Close_Segment();
    scene::Close_Segment();
    if (!show) return;

    scene::Open_Segment_By_Key(m_lineKey);
    m_textKey = scene::Open_Segment("text");
    scene::Set_Visibility("text = on");
    scene::Close_Segment();
    scene::Close_Segment();

    CTqDocument* document = ActiveDocument();
    const CContourDatas* variables = document ? document->GetTirnContour().GetContourDataCol() : nullptr;
    if (variables == nullptr) return;
    const CContourData* variable = variables->GetContourData(variables->GetCurrentContourDataName());
    const CElementTable* elements = m_owner->GetElementTable();
    const CCellTable* cells = m_owner->GetCellTable();
    if (variable == nullptr || elements == nullptr || cells == nullptr) return;
    const int position = variable->GetIndex();
    const double minimum = variable->GetMinValue();
    std::vector<Level> levels = LevelsOf(*variable);
    if (levels.empty()) return;

    // One pass over the elements: each element's range picks out all the
    // levels it crosses at once, found among the levels by value (a level
    // that is no number crosses nothing).
    std::vector<std::pair<double, Level*>> byValue;
    // The pointers stay valid because levels gets no further entries after this loop. Leaving out
    // values that are not numbers also gives the sort a proper order.
    for (Level& level : levels) {
        if (!std::isnan(level.value)) byValue.emplace_back(level.value, &level);
    }
    std::stable_sort(byValue.begin(), byValue.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::vector<int>> faces;  // reused, so that no face allocates
    std::size_t faceCount = 0;
    for (const CElement* element : elements->GetElements()) {
        if (element == nullptr || element->GetVisibleFaceSize() == 0) continue;
        // The range starts inverted, so an element without any known node matches no level. A node
        // value that is not a number changes neither bound.
        double emin = HUGE_VAL;
        double emax = -HUGE_VAL;
        for (int id : element->GetOrigCellIds()) {
            const CCell* cell = cells->GetCellById(id);
            if (cell == nullptr) continue;
            const double value = cell->GetData(position);
            emin = std::min(emin, value);
            emax = std::max(emax, value);
        }
        faceCount = 0;
        // With levels 0, 10, 20, 30 and an element range of 8 to 20, the search starts at 10,
        // visits 20 and stops before 30.
        auto from = std::lower_bound(byValue.begin(), byValue.end(), emin,
                                     [](const auto& level, double value) { return level.first < value; });
        for (auto at = from; at != byValue.end() && at->first <= emax; ++at) {
            Level& level = *at->second;
            const double v = at->first;
            // v lies in [emin, emax]: a level at the element's lowest value
            // is crossed only at the variable's minimum.
            if (!(emin < v || v == minimum)) continue;
            // The faces are fetched at the first level that crosses the element and reused for its
            // other levels. faceCount tells how many entries are current, as faces keeps its
            // larger size from earlier elements.
            if (faceCount == 0) {
                for (int face : element->GetVisibleFaceIndexs()) {
                    if (faceCount == faces.size()) faces.emplace_back();
                    std::vector<int>& ids = faces[faceCount++];
                    ids.clear();
                    element->GetFaceIds(face, ids);
                }
            }
            for (std::size_t f = 0; f < faceCount; ++f) BuildLine(*cells, faces[f], position, v, level.lines);
        }
    }

    const CSystemConfig* config = CSystemConfig::GetInstance();
    const std::string colour = "lines = (" + ColourText(config->m_clrContourLineColor) + "), text = (" +
                               ColourText(config->m_clrContourLineTextColor) + ")";
    // The label font belongs to the label segment, so it is set there once.
    scene::Open_Segment_By_Key(m_textKey);
    CComFunction::SetTextFont(CComFunction::GetTextFontName(config->m_strContourLineFont, 0, 0, 0, 0));
    scene::Set_Text_Font(plat::sys::Format("size = %f sru", static_cast<double>(config->m_fContourLineFontSize)));
    scene::Close_Segment();
    const HTqBaseView* view = document->getModelView() ? document->getModelView()->getTqBaseView() : nullptr;
    CLabelSpacing spacing(view ? view->GetSceneKey() : scene::kNoKey, m_textKey);
    for (Level& level : levels) {
        if (level.lines.empty()) continue;
        // Sorting before the count below makes the choice of labelled segments follow their
        // position, not the order of the elements.
        std::stable_sort(level.lines.begin(), level.lines.end(), ByMidPoint);
        scene::Open_Segment_By_Key(m_lineKey);
        scene::Set_Visibility("lines = on, markers = on");
        scene::Set_Color(colour);
        for (std::size_t i = 0; i < level.lines.size(); ++i) {
            const ContourLine& line = level.lines[i];
            const MPoint3& a = line.GetStart();
            const MPoint3& b = line.GetEnd();
            scene::Insert_Line(a.x, a.y, a.z, b.x, b.y, b.z);
            // A label that is refused is not passed on to the next segment; the next attempt comes
            // five segments later.
            if (i % kLabelEvery != 0) continue;
            const MPoint3 middle = line.GetMidPoint();
            const scene::Point at(static_cast<float>(middle.x), static_cast<float>(middle.y), static_cast<float>(middle.z));
            if (!spacing.Take(at, level.text)) continue;
            // The text segment is opened inside the line segment and closed at once, so the next
            // line goes into the line segment again.
            scene::Open_Segment_By_Key(m_textKey);
            scene::Insert_Text(middle.x, middle.y, middle.z, level.text);
            scene::Close_Segment();
        }
        scene::Close_Segment();
        level.lines.clear();
    }
}
