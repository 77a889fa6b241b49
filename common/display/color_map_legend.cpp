// The colour legend drawn on the drawing sheet: cells, level labels, the
// range text, the title and the background, all in sheet units, and the
// texts of the level and range values.
#include <algorithm>
#include <cmath>
#include <optional>

#include "display/color_map.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/hoops_settings.h"
#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "platform/scene/database.h"
#include "platform/scene/kit.h"
#include "platform/scene/maths.h"
#include "platform/system/numbers.h"

namespace scene = plat::scene;
using scene::Point;

namespace {

// This name works as a switch: a map that carries it gets fixed levels, a fixed range and a fixed
// range-text format.
constexpr const char* kStrengthModel = "Strength Model";
// A text size in sru covers this many sheet units (the sheet is 210 high).
constexpr float kSheetUnitsPerSru = 210;

CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

// Lets the document's format names match in whatever case they are written; the lengths must agree
// too.
bool EqualNoCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// Scales each channel from 0..255 to 0..1, so 128 becomes 0.501961. The caller adds the geometry
// type and the brackets.
std::string ColorText(COLORREF color) {
    return plat::sys::FormatC("r=%f g=%f b=%f", hueband::RedOf(color) / 255.0, hueband::GreenOf(color) / 255.0,
                              hueband::BlueOf(color) / 255.0);
}

// Both settings go to the segment that is open, so a text's own segment must be opened first, or
// the font would spread to its neighbours.
void SetTextFace(float sru, const std::string& face, long weight) {
    scene::Set_Text_Font(plat::sys::FormatC("size=%f sru", sru));
    CComFunction::SetTextFont(CComFunction::GetTextFontName(face, 0, 0, 0, weight));
}

}  // namespace

struct CColorMap::CellGeometry {
    float width;   // of a full cell
    float height;  // the bar's thickness
    // Materials are no range cut at levels: each has one whole cell in its
    // own colour, labelled at its middle.
    bool cellPerLevel;
};

int CColorMap::DrawColorMap() {
    // DrawLabel and DrawColorBarTips only ever raise these extents to a larger value, so without
    // the reset a shorter text would keep the size of an earlier, longer one. The old background
    // polygon goes with the flush below, hence the key is cleared as well.
    m_fLabelWidth = m_fLabelHeight = m_fTipWidth = m_fTipHeight = m_fTitleHeight = 0;
    m_backgroundKey = -1;
    const CSystemConfig& config = *CSystemConfig::GetInstance();
    if (!CComFunction::GetBaseView() || m_nSize <= 0 || config.GetColorBarWidth() <= 0 ||
        config.GetColorBarHight() <= 0) {
        return 0;
    }
    // Must come before the test for levels, because the strength legend gets its levels here and
    // may arrive without any.
    OnitialColorValueList();
    if (m_vecLevel.empty()) return 0;
    const bool cellPerLevel = m_strName == "Mat";
    // Three levels cut the range into four cells, two of them open-ended; three materials make
    // three cells.
    const int cells = static_cast<int>(m_vecLevel.size()) + (cellPerLevel ? 0 : 1);
    const CellGeometry geometry{CellWidth(cells), static_cast<float>(config.GetColorBarHight()), cellPerLevel};

    // A new segment is made inside the one the caller holds open. When the old one is still in the
    // tree it is reused, so the key stays the same from draw to draw.
    if (HasSegment()) {
        scene::Open_Segment_By_Key(m_key);
    } else {
        m_key = scene::Open_Segment("");
    }
    // Removes the cells and texts of the previous draw, which would otherwise pile up. The
    // identity matrix set below also drops the legend's translation, so CColorBar::Draw places the
    // legend again afterwards.
    scene::Flush_Contents(".", "everything");
    scene::Matrix identity;
    scene::Compute_Identity_Matrix(identity);
    scene::Set_Modelling_Matrix(identity);
    scene::Set_Edge_Weight(0.5);
    scene::Set_Line_Weight(0.5);
    scene::Set_Rendering_Options("attribute lock = visibility,depth range=(0,0)");
    // The cell outlines are inserted as lines, so the mesh switch works on lines while polygon
    // edges stay off in both cases.
    scene::Set_Visibility(m_nMesh ? "faces=on,edges=off,lines=on" : "faces=on,edges=off,lines=off");

    // A vertical bar is the horizontal one turned a quarter about z; its
    // labels stay upright, so only the cells carry the turn.
    scene::Matrix turn = identity;
    // The turn takes (x, y) to (-y, x): the low end of the range comes to the bottom and the bar's
    // thickness extends to the left of x = 0.
    if (m_nOrientation == ORIENTATION_VERTICAL) scene::Compute_Rotation_Matrix(0, 0, 90, turn);
    for (int cell = 0; cell < cells; ++cell) DrawCell(cell, cells, geometry, turn);
    scene::Close_Segment();

    // The background is sized from the tip, title and label extents, so it must come after the
    // texts. Both methods open the legend's segment by its key themselves, which is why it is
    // closed before them.
    DrawColorBarTips();
    DrawColorBarBK();
    // Saved at every draw: a click finds its way to the legend through its segment.
    Save();
    // The draw refills the segment; a hidden legend stays hidden and a
    // selected one stays shown selected.
    if (GetStatus() != 1) Redraw();
    if (IsHightLight()) SetHightLight();
    return 1;
}

float CColorMap::CellWidth(int cells) const {
    float width = static_cast<float>(CSystemConfig::GetInstance()->GetColorBarWidth()) / 10;
    // Limits the bar to 150 sheet units: 20 cells of 10 would need 200, so they shrink to 7.5.
    if (static_cast<float>(cells) * width > 150) width = 150.0f / static_cast<float>(cells);
    // This rule comes after the limit and replaces its result, so a horizontal bar with long
    // labels can exceed 150 units.
    if (m_nOrientation == ORIENTATION_HORIZONTAL && width < 13) {
        // Labels side by side need the room of the longest one.
        std::string longest;
        const int length = CComFunction::FindMaxIndexOnList(m_vecLevel, longest);
        width = static_cast<float>(CComFunction::GetLenghtByIndex(length));
        if (longest.find('.') != std::string::npos) width -= 2;
    }
    return width;
}

// Must give the ratios that FillContourBands uses, or the legend would show other colours than the
// model. With levels 0, 10, 20, 30 the five cells get 0, 0.167, 0.5, 0.833 and 1. A single level
// gives two cells, at 0 and 1.
float CColorMap::CellRatio(int cell, int cells) const {
    const std::vector<double> levels = LevelValues();
    float ratio = cell == 0 ? 0.0f : 1.0f;
    if (levels.size() > 1) {
        const double lo = std::min(levels.front(), levels.back());
        const double hi = std::max(levels.front(), levels.back());
        const double value = cell == 0 ? lo
                             : cell == cells - 1
                                 ? hi
                                 : static_cast<double>(static_cast<float>((levels[cell - 1] + levels[cell]) / 2));
        // Levels that practically coincide would divide by zero; such cells take the ratio 0.
        ratio = std::fabs(hi - lo) <= 1e-13 ? 0.0f : static_cast<float>(std::fabs(value - lo) / std::fabs(hi - lo));
    }
    return m_fRadioLow + ratio;
}

void CColorMap::DrawCell(int cell, int cells, const CellGeometry& geometry, const scene::Matrix& turn) {
    const float w = geometry.width, h = geometry.height;
    // Cut at levels, cell i reaches from level i-1 to level i and the end
    // cells are half wide, so level k sits at w/2 + k w. Per level, cell i
    // is whole and takes the colour the model gives material i.
    const bool whole = geometry.cellPerLevel;
    // With w = 10 and four levels the five cells cover 0-5, 5-15, 15-25, 25-35 and 35-40, so the
    // levels sit at 5, 15, 25 and 35 and the bar is four full widths long.
    const float left = whole ? static_cast<float>(cell) * w : cell == 0 ? 0 : w / 2 + static_cast<float>(cell - 1) * w;
    const float width = !whole && (cell == 0 || cell == cells - 1) ? w / 2 : w;
    const Point p[4] = {{left, 0, 0}, {left, h, 0}, {left + width, h, 0}, {left + width, 0, 0}};
    const float ratio =
        whole ? static_cast<float>(cell) / static_cast<float>(cells) : CellRatio(cell, cells);

    // A segment of its own confines the turn and the face colour to this cell. It is closed before
    // the label is drawn, which keeps the text out of the turn.
    scene::Open_Segment("");
    scene::Set_Modelling_Matrix(turn);
    scene::Set_Color("faces = (" + ColorText(getColor(ratio)) + ")");
    scene::Insert_Polygon(4, p);
    scene::Insert_Line(p[0], p[1]);
    scene::Insert_Line(p[1], p[2]);
    scene::Insert_Line(p[0], p[3]);
    // A cell's right outline is the left outline of the next cell, so only the last cell draws its
    // own.
    if (cell == cells - 1) scene::Insert_Line(p[2], p[3]);
    scene::Close_Segment();

    // The right edge of cell i is level i, so the last of the n + 1 cells has no level to label.
    // Without this test DrawLabel would read past the end of the list.
    if (whole || cell < cells - 1) {
        const Point top = whole ? Point{left + w / 2, h, 0} : p[2];
        const Point bottom = whole ? Point{left + w / 2, 0, 0} : p[3];
        // Above a horizontal bar the label stands 2 units over the top edge. For a vertical bar
        // the bottom corner (15, 0) turns to (0, 15) and the label goes to (2, 15), right of the
        // bar.
        const Point at = m_nOrientation == ORIENTATION_HORIZONTAL ? Point{top.x, top.y + 2, 0}
                                                                  : scene::TransformPoint(bottom, turn) + Point{2, 0, 0};
        DrawLabel(cell, at);
    }
}

void CColorMap::DrawLabel(int level, const Point& at) {
    const CSystemConfig& config = *CSystemConfig::GetInstance();
    std::string text = m_vecLevel[level];
    // Formats a copy. The stored level keeps its original text, which IsModifyColorBar compares
    // with the bar's list at the next draw.
    AdjustTextValue(text);
    scene::Open_Segment("");
    // Labels stick out of the bar; the placement measures the bar alone.
    scene::Set_Heuristics("exclude bounding");
    SetTextFace(config.GetColorBarNumTextHight(), config.GetColorBarNumTextFont(), 400);
    scene::Set_Text_Alignment(m_nOrientation == ORIENTATION_HORIZONTAL ? "**" : "<*");
    const scene::Key key = scene::Insert_Text(at.x, at.y, at.z, text);
    scene::Close_Segment();
    float width = 0, height = 0;
    ComputeTextLengthByTextkey(key, width, height);
    m_fLabelWidth = std::max(m_fLabelWidth, width);
    m_fLabelHeight = std::max(m_fLabelHeight, height);
}

// Expects the legend's segment to be open, since the named subsegment is created inside it. The
// returned key lets the caller measure the text; a missing line spacing leaves that setting alone.
scene::Key CColorMap::InsertTip(const char* segment, const std::string& text, float size, const std::string& face,
                                long weight, const Point& at, std::optional<double> lineSpacing) {
    scene::Open_Segment(segment);
    SetTextFace(size, face, weight);
    if (lineSpacing) CComFunction::SetTextFontLineSpacing(*lineSpacing);
    scene::Set_Text_Alignment("<*");
    const scene::Key key = scene::Insert_Text(at.x, at.y, at.z, text);
    scene::Close_Segment();
    return key;
}

int CColorMap::DrawColorBarTips() {
    const CSystemConfig& config = *CSystemConfig::GetInstance();
    Point min, max;
    // Measured before the texts are inserted, so that range text and title are both anchored to
    // the bar and not to each other.
    scene::Compute_Circumcuboid_By_Key(m_key, min, max);
    const bool strength = m_strName == kStrengthModel;
    const std::string range = "Max:  " + AdjustByValue(strength ? 1 : static_cast<float>(m_dMax)) + "\n" +
                              "Min:  " + AdjustByValue(strength ? 0 : static_cast<float>(m_dMin));
    const float numberHeight = config.GetColorBarNumTextHight();
    float width = 0, height = 0;

    scene::Open_Segment_By_Key(m_key);
    // With a number height of 0.02 sru the range text starts 0.02 * 210 + 2 = 6.2 units below the
    // bar.
    const scene::Key rangeKey =
        InsertTip("MaxMin", range, numberHeight, config.GetColorBarTextFont(), 400,
                  {min.x, min.y - numberHeight * kSheetUnitsPerSru - 2, 0}, 0.8);
    ComputeTextLengthByTextkey(rangeKey, width, height);
    m_fTipHeight = std::max(m_fTipHeight, height);
    m_fTipWidth = std::max(m_fTipWidth, width);

    if (!m_strName.empty()) {
        const float titleHeight = config.GetColorBarTextHight();
        // With title height 0.03 and number height 0.02 the title lies 8.3 units above a vertical
        // bar and 8.4 above a horizontal one, where the term for the number height accounts for
        // labels standing on that side.
        const float y = m_nOrientation == ORIENTATION_VERTICAL
                            ? max.y + titleHeight * kSheetUnitsPerSru + 2
                            : max.y + (titleHeight + 0.5f * numberHeight) * kSheetUnitsPerSru;
        // The strength legend is known by its name; its title speaks the interface language.
        const std::string title = strength && config.IsCHSLang() ? std::string("强度模型") : m_strName;
        const scene::Key titleKey =
            InsertTip("Title", title, titleHeight, config.GetColorBarTextFont(), 700, {min.x, y, 0}, {});
        ComputeTextLengthByTextkey(titleKey, width, height);
        m_fTitleHeight = height;
        // The wider of range text and title counts, because the background has to enclose both.
        // Without a name the title height keeps the 0 set at the start of the draw.
        m_fTipWidth = std::max(m_fTipWidth, width);
    }
    scene::Close_Segment();
    return 1;
}

int CColorMap::DrawColorBarBK() {
    Point min, max;
    scene::Compute_Circumcuboid_By_Key(m_key, min, max);
    const Point centre = 0.5f * (min + max);
    const float f = max.x - min.x, g = max.y - min.y;

    scene::Open_Segment_By_Key(m_key);
    scene::Open_Segment("coloredges");
    scene::Flush_Contents(".", "everything");
    scene::Set_Rendering_Options("attribute lock = visibility,depth range=(0,0.1)");
    scene::Set_Edge_Weight(2);
    const bool edges = CHoopsSettings::ColorBarHasEdges;
    const bool fill = CHoopsSettings::ColorBarHasFill;
    // With neither edges nor fill no polygon is made and the key stays -1, which tells
    // CColorBar::ReSetPosition to place the legend by its box.
    if (edges || fill) {
        const bool horizontal = m_nOrientation == ORIENTATION_HORIZONTAL;
        // A vertical bar has its labels beside it, so their width is added: a box 10 wide, labels
        // 12 and tips 30 give max(30, 22) = 30, and with the margin of 10 a polygon 40 wide. A
        // horizontal box 120 wide gives 126, 3 on either side.
        const float length = horizontal ? std::max(m_fTipWidth, f) : std::max(m_fTipWidth, m_fLabelWidth + f);
        const float leftMargin = horizontal ? 3 : 5;
        const float rightMargin = horizontal ? 6 : 10;
        const float bottomFactor = horizontal ? 0.5f : 1.1f;
        Point p[4];
        // The corners run round from the lower left. ReSetPosition takes the width from the first
        // two, so this order must stay.
        p[0] = {centre.x - f / 2 - leftMargin, centre.y - g / 2 - bottomFactor * m_fTipHeight, 0};
        p[1] = {p[0].x + length + rightMargin, p[0].y, 0};
        p[2] = {p[1].x, centre.y + g / 2 + m_fTitleHeight, 0};
        p[3] = {p[0].x, p[2].y, 0};
        m_backgroundKey = scene::Insert_Polygon(4, p);
    }
    scene::Set_Visibility(edges ? "edges=on" : "edges=off");
    scene::Set_Visibility(fill ? "faces=on" : "faces=off");
    scene::Set_Color("edges=(" + ColorText(CHoopsSettings::ColorBarEdgesColor) + "),faces=(" +
                     ColorText(CHoopsSettings::ColorBarFillColor) + ")");
    scene::Close_Segment();
    scene::Close_Segment();
    return 1;
}

// A key alone proves nothing, as its segment may have been deleted meanwhile; the database's tree
// is asked as well.
bool CColorMap::HasSegment() const {
    return m_key != scene::kNoKey && scene::CurrentDatabase().Tree().FindSegment(m_key) != nullptr;
}

// Without a text the outputs keep the caller's values, so callers set them to 0 beforehand.
int CColorMap::ComputeTextLengthByTextkey(const scene::Key& key, float& width, float& height) const {
    if (key == -1) return 0;
    float extentX = 0, extentY = 0;
    scene::Compute_Text_Extent_By_Key(key, extentX, extentY);
    // The extent is a fraction of the window, which spans 2 window units.
    const Point origin = CComFunction::WindowPtToNoCamaraPt({0, 0, 0});
    const Point corner = CComFunction::WindowPtToNoCamaraPt({2 * extentX, 2 * extentY, 0});
    // Taking the difference of two converted points cancels the position of the window's origin
    // and leaves the pure size.
    width = std::fabs(corner.x - origin.x);
    height = std::fabs(corner.y - origin.y);
    return 1;
}

void CColorMap::OnitialColorValueList() {
    if (m_strName != kStrengthModel) return;
    m_vecLevel.clear();
    // Adding 0.1f repeatedly does not land exactly on 1, so the bound lies halfway to the next
    // step: "1.0" is included and 1.1 is not. The result is eleven texts, "0.0" to "1.0", which
    // replace whatever SetList gave.
    for (float level = 0; level < 1.05f; level += 0.1f) m_vecLevel.push_back(plat::sys::FormatC("%0.1f", level));
    m_dMin = 0;
    m_dMax = 1;
}

std::string CColorMap::AdjustByValue(double value) const {
    CSystemConfig& config = *CSystemConfig::GetInstance();
    // Writes to the shared configuration, so the two-decimal format also holds for legends drawn
    // later, until the index is set again.
    if (m_strName == kStrengthModel) config.SetColorBarTextIndex(2);
    int index = config.GetColorBarTextIndex();
    if (index < 0) {
        const double span = std::fabs(m_dMax - m_dMin);
        // A span of 50 picks index 1, one decimal; 0.5 picks two decimals; 20000 picks the
        // exponent form. The choice is stored, so the minimum is written in the same format as the
        // maximum and later calls no longer choose.
        index = span <= 0.01 ? 7 : span <= 0.1 ? 4 : span <= 1 ? 2 : span <= 100 ? 1 : span <= 10000 ? 0 : 7;
        config.SetColorBarTextIndex(index);
    }
    static constexpr const char* kFormats[] = {"%1.f", "%0.1f", "%0.2f", "%0.3f", "%0.4f", "%0.5f", "%0.6f"};
    if (index >= 0 && index <= 6) return plat::sys::Format(kFormats[index], value);
    // An index above 7 gives an empty text.
    if (index != 7) return {};
    std::string text = plat::sys::Format("%.1e", value);
    CComFunction::AdjustEFloatData(text);
    return text;
}

// Without a document, or with a format name that matches none of the three, the text stays as it
// is. With precision 2, "1234.567" becomes "1235" as Integer, "1234.57" as Float and "1.23e+03" as
// Exponent.
void CColorMap::AdjustTextValue(std::string& text) const {
    const CTqDocument* document = ActiveDocument();
    if (!document) return;
    const double value = CComFunction::atod_Tool(text);
    const std::string& format = document->GetColorBarFormat();
    // More digits than a double holds only make the label long.
    const int precision = std::clamp(CComFunction::atoi_Tool(document->GetColorBarPrecision()), 0, 17);
    if (EqualNoCase(format, "Integer")) {
        text = plat::sys::Format("%1.f", value);
    } else if (EqualNoCase(format, "Float")) {
        text = plat::sys::Format("%0.*f", precision, value);
    } else if (EqualNoCase(format, "Exponent")) {
        text = plat::sys::Format("%.*e", precision, value);
    }
}
