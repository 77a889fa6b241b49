// The geometry of a text box: its text, its frame, its control points and
// every way it is moved.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "foundation/com_function.h"
#include "markup/kq_mark_text_box.h"
#include "markup/text_box_frame.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/base_view.h"
#include "platform/system/encoding.h"
#include "platform/system/numbers.h"
#include "propgrid/prop_enum.h"
#include "propgrid/prop_truetype_font.h"
#include "propgrid/truetype_font_table.h"

namespace scene = plat::scene;

namespace {

// Lays a text box out from its four corners and moves it by changing them. A layout pass runs in a
// fixed order, text, frame, control points, because placing the text may widen the corners that
// the other two are then drawn from. The measured size of the last insertion links the steps: it
// decides where the text goes and how large the frame must be. Most moves just change the corners
// and run the same pass again; MoveCornerCP instead edits the drawn polygon and leaves the corners
// alone.
const char* const kPointNames[] = {"0", "1", "2", "3", "left", "right", "bottom", "top", "center"};

scene::Point Middle(const scene::Point& a, const scene::Point& b) {
    return scene::Point((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}

}  // namespace

int CKqMarkTextBox::UpdateGraph() {
    DrawTextA();
    DrawShape();
    UpdateContralPoint();
    return 1;
}

// The first pass only inserts and places the text; colour, transparency and the fitting of the
// frame come from UpdateText on later passes.
int CKqMarkTextBox::DrawTextA() { return m_textKey == scene::kNoKey ? CreateText() : UpdateText(); }

// With a unit the value is a distance and is turned into a factor: a distance of 6 over a print
// height of 4 gives 1.5. The print height must not be zero.
float CKqMarkTextBox::LineSpacing() const {
    float spacing = m_pLineSpacing->GetSpaceLineValue();
    if (m_pLineSpacing->IsHasUnit() != 0) {
        spacing /= CKqTrueTypeFontTable::GetInstance()->GetTextFontPrintHight(m_pFont->GetPropHight());
    }
    return spacing;
}

// Takes font, height and spacing from the m_strPre and m_fPre members, so a caller sets those
// first.
void CKqMarkTextBox::InsertText(const std::string& text) {
    if (text.empty()) {
        // The insertion leaves a segment alone for an empty text; a cleared
        // text must not stay drawn.
        if (scene::Open_Segment_By_Key(m_textKey)) {
            scene::Flush_Contents(".", "everything");
            scene::Close_Segment();
        }
        // A size of zero makes GetTextPosition and FrameByText return early, so clearing the text
        // leaves the corners as they are.
        m_fTextLength = m_fTextHeight = 0;
        return;
    }
    CInsertTrueTypeText::Insert_TrueType_UniCode_Text(m_pView, text, m_textKey, m_strPreFontName,
                                                      m_fPreFontShowHight, m_fPreLineSpacing, m_fTextLength,
                                                      m_fTextHeight);
}

// The matrix carries the upper left corner of the text, while GetTextPosition gives its centre. A
// 20 by 6 text centred on (50, 30) gets the translation (40, 33). The other matrix elements are
// left as they are.
void CKqMarkTextBox::PlaceText() {
    float x = 0, y = 0, z = 0;
    if (GetTextPosition(x, y, z) == 0) return;
    m_textMatrix[12] = x - m_fTextLength / 2;
    m_textMatrix[13] = y + m_fTextHeight / 2;
    m_textMatrix[14] = z;
    if (!scene::Open_Segment_By_Key(m_textKey)) return;
    scene::Set_Modelling_Matrix(m_textMatrix);
    scene::Close_Segment();
}

int CKqMarkTextBox::CreateText() {
    m_strPreContent = m_pText->GetValue();
    const float spacing = LineSpacing();
    // Without a mark segment m_textKey stays unset, so the next DrawTextA comes here again.
    if (m_key == scene::kNoKey || !scene::Open_Segment_By_Key(m_key)) return 1;
    scene::Open_Segment("geom");
    m_textKey = scene::Open_Segment("text");
    scene::Flush_Contents(".", "everything");
    // The three closes match the three opens: "text", "geom" and the mark segment.
    scene::Close_Segment();
    scene::Close_Segment();
    scene::Close_Segment();
    CKqTrueTypeFontTable* table = CKqTrueTypeFontTable::GetInstance();
    m_strPreFontName = table->GetTextFontName(m_pFont);
    m_fPreFontShowHight = table->GetTextFontShowHight(m_pFont->GetPropHight());
    m_fPreLineSpacing = spacing;
    InsertText(m_strPreContent);
    PlaceText();
    return 1;
}

// Inserts the text again only if its content, font, height or spacing differs from the last
// insertion. Colour and transparency are set on the segment in every pass, so a change of them
// needs no new insertion.
int CKqMarkTextBox::UpdateText() {
    if (m_textKey == scene::kNoKey) return 0;
    float r = 0, g = 0, b = 0;
    m_pFont->GetTextColor(r, g, b);
    const std::string colour = plat::sys::Format("text=(r=%f g=%f b=%f),lines=(r=%f g=%f b=%f)", r, g, b, r, g, b);
    // The property is a percentage, the option a fraction: 25 becomes 0.25.
    const double t = m_pTextTransp->GetValue() / 100.0;
    const std::string transmission = plat::sys::Format(
        "text =(transmission=(r= %.2f g=%.2f b=%.2f )),lines =(transmission=(r= %.2f g=%.2f b=%.2f ))", t, t, t, t, t,
        t);
    const float spacing = LineSpacing();
    const float oldLength = m_fTextLength, oldHeight = m_fTextHeight;

    CKqTrueTypeFontTable* table = CKqTrueTypeFontTable::GetInstance();
    const std::string text = m_pText->GetValue();
    const std::string fontName = table->GetTextFontName(m_pFont);
    const float showHeight = table->GetTextFontShowHight(m_pFont->GetPropHight());
    // The two floats are compared with a tolerance, so rounding noise does not cause a new
    // insertion.
    if (text != m_strPreContent || !plat::sys::EqualsNoCase(fontName, m_strPreFontName) ||
        std::fabs(showHeight - m_fPreFontShowHight) >= 1e-6f || std::fabs(spacing - m_fPreLineSpacing) >= 1e-6f) {
        m_strPreContent = text;
        m_strPreFontName = fontName;
        m_fPreFontShowHight = showHeight;
        m_fPreLineSpacing = spacing;
        InsertText(text);
    }
    if (scene::Open_Segment_By_Key(m_textKey)) {
        scene::Set_Rendering_Options("attribute lock = color");
        scene::Set_Color(colour);
        scene::Set_Color(transmission);
        scene::Close_Segment();
    }
    PlaceText();
    FrameByText(m_pEdgeSizeByText->GetValue(), m_fTextLength - oldLength, m_fTextHeight - oldHeight);
    // The frame may have moved the edge the text is aligned to.
    PlaceText();
    return 1;
}

// A name other than the five words is read as a corner digit, so it must be "0" to "3" and not
// empty. The centre is the middle of one diagonal, which relies on the corners forming a
// rectangle.
CKqMarkTextBox::HPoint CKqMarkTextBox::NamedPoint(const std::string& name) const {
    const auto& c = m_corners;
    if (name == "left") return Middle(c[0], c[3]);
    if (name == "right") return Middle(c[1], c[2]);
    if (name == "bottom") return Middle(c[0], c[1]);
    if (name == "top") return Middle(c[2], c[3]);
    if (name == "center") return Middle(c[0], c[2]);
    return c[static_cast<std::size_t>(name[0] - '0')];
}

int CKqMarkTextBox::GetTextPosition(float& x, float& y, float& z) const {
    const float L = m_fTextLength, H = m_fTextHeight;
    if (L == 0 || H == 0) return 0;
    z = 0;
    // A frame that follows its text keeps it centred; alignment and margins then have no effect.
    if (m_pEdgeSizeByText->GetValue() == 1) {
        x = (m_corners[0].x + m_corners[2].x) / 2;
        y = (m_corners[0].y + m_corners[2].y) / 2;
        return 1;
    }
    const int vertical = m_pTextVAlignment->GetValue(), horizontal = m_pTextHAlignment->GetValue();
    // The range check also guards the index into kAnchors, whose rows run top, middle, bottom and
    // whose columns run left, centre, right.
    if (vertical < 0 || vertical > 2 || horizontal < 0 || horizontal > 2) return 0;
    // A margin of 5 moves the text by one sheet millimetre.
    const float t = m_pTextTopSpacing->GetValue() / 5, l = m_pTextLeftSpacing->GetValue() / 5;
    const float r = m_pTextRightSpacing->GetValue() / 5, b = m_pTextBottomSpacing->GetValue() / 5;
    static const char* const kAnchors[3][3] = {{"3", "top", "2"}, {"left", "center", "right"}, {"0", "bottom", "1"}};
    const HPoint p = NamedPoint(kAnchors[vertical][horizontal]);
    // The anchor lies on the frame, so the text centre is moved inwards by the margin and half the
    // text. Left aligned at x 10 with a margin of 5 and a length of 20, it is 10 + 1 + 10 = 21.
    // Centred text ignores the margins of that direction.
    x = horizontal == 0 ? p.x + l + L / 2 : horizontal == 2 ? p.x - r - L / 2 : p.x;
    y = vertical == 0 ? p.y - t - H / 2 : vertical == 2 ? p.y + b + H / 2 : p.y;
    return 1;
}

// With follow 0 the frame only grows, and each direction is judged alone; with another value both
// directions are fitted to the text, which can also shrink the frame.
void CKqMarkTextBox::FrameByText(int follow, float, float) {
    const float L = m_fTextLength, H = m_fTextHeight;
    if (L == 0 || H == 0) return;
    bool narrow = true, low = true;
    if (follow == 0) {
        // The absolute value is needed because a drag can carry one edge past the opposite one.
        narrow = std::fabs(m_corners[0].x - m_corners[1].x) - L < 0;
        low = std::fabs(m_corners[0].y - m_corners[3].y) - H < 0;
        if (!narrow && !low) return;
    }
    float ax = 0, ay = 0, az = 0;
    // The position is read before any corner changes, since it depends on the corners.
    if (GetTextPosition(ax, ay, az) == 0) return;
    if (narrow) {
        // One millimetre is left on each side: a text of length 20 centred on x 50 gives edges at
        // 39 and 61. If left aligned text has no margin, this moves the left edge 1 outwards, so
        // the caller has to place the text again.
        const float left = ax - L / 2 - 1;
        m_corners[0].x = m_corners[3].x = left;
        m_corners[1].x = m_corners[2].x = left + L + 2;
    }
    if (low) {
        const float bottom = ay - H / 2 - 1;
        m_corners[0].y = m_corners[1].y = bottom;
        m_corners[2].y = m_corners[3].y = bottom + H + 2;
    }
    for (HPoint& corner : m_corners) corner.z = 0;
}

// A line, an ellipse and a polygon are different primitives, so a change of shape deletes the old
// one instead of editing it.
int CKqMarkTextBox::DrawShape() {
    if (m_nLastShape == m_pEdgeShape->GetValue()) return UpdateShape();
    if (m_shapeKey != scene::kNoKey) {
        scene::Delete_By_Key(m_shapeKey);
        m_shapeKey = scene::kNoKey;
    }
    return CreateShape();
}

int CKqMarkTextBox::CreateShape() {
    HPoint box[4];
    CComFunction::RegularBox(m_corners.data(), box);
    const int shape = m_pEdgeShape->GetValue();
    // Recorded even if the segment cannot be opened. The next pass then goes to UpdateShape, which
    // finds no key and returns here to try again.
    m_nLastShape = shape;
    if (m_key == scene::kNoKey || !scene::Open_Segment_By_Key(m_key)) return 1;
    scene::Open_Segment("geom");
    scene::Open_Segment("rectgeom");
    scene::Set_Rendering_Options("depth range=(0,0.1)");
    scene::Set_Heuristics("concave polygons");
    if (shape == kShapeUnderline) {
        m_shapeKey = scene::Insert_Line(box[0], box[1]);
    } else if (shape == kShapeEllipse) {
        const HPoint centre = Middle(box[0], box[2]);
        // The ellipse is given by its centre and the ends of two half axes. A box from (0, 0) to
        // (40, 20) gives the centre (20, 10) and the points (40, 10) and (20, 20).
        m_shapeKey = scene::Insert_Ellipse(centre, HPoint(box[2].x, centre.y, 0), HPoint(centre.x, box[2].y, 0));
    } else {
        const std::vector<HPoint> outline = TextBoxFrameOutline(shape, box);
        m_shapeKey = scene::Insert_Polygon(static_cast<int>(outline.size()), outline.data());
    }
    scene::Close_Segment();
    scene::Close_Segment();
    scene::Close_Segment();
    return 1;
}

int CKqMarkTextBox::UpdateShape() {
    if (m_shapeKey == scene::kNoKey) return CreateShape();
    HPoint box[4];
    CComFunction::RegularBox(m_corners.data(), box);
    const int shape = m_pEdgeShape->GetValue();
    if (shape == kShapeUnderline) {
        scene::Edit_Line(m_shapeKey, box[0], box[1]);
    } else if (shape == kShapeEllipse) {
        // An ellipse is not edited in place: it is made again.
        scene::Delete_By_Key(m_shapeKey);
        m_shapeKey = scene::kNoKey;
        return CreateShape();
    } else {
        const std::vector<HPoint> outline = TextBoxFrameOutline(shape, box);
        int count = 0;
        // The count is asked of the drawn polygon because MoveCornerCP may have reduced it to four
        // points; all old points must be replaced.
        scene::Show_Polygon_Count(m_shapeKey, count);
        scene::Edit_Polygon(m_shapeKey, 0, count, static_cast<int>(outline.size()), outline.data());
    }
    return 1;
}

int CKqMarkTextBox::CreateContralPoint() {
    return CreateNamedContralPoints(kPointNames, [this](const std::string& name) { return NamedPoint(name); });
}

int CKqMarkTextBox::UpdateContralPoint() {
    return UpdateNamedContralPoints(kPointNames, [this](const std::string& name) { return NamedPoint(name); });
}

// Here x and y are the new position of the point, not an offset, and z is ignored. The layout pass
// that follows may widen the frame again if the drag made it smaller than the text.
int CKqMarkTextBox::MoveContralPoint(const std::string& nameGiven, double x, double y, double) {
    std::string name = nameGiven;
    // The cast matters because tolower is undefined for negative char values.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto& c = m_corners;
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    if (name == "center") {
        // Taken once before the loop, which moves the corners it is computed from.
        const HPoint m = Middle(c[0], c[2]);
        for (HPoint& corner : c) corner.x += fx - m.x, corner.y += fy - m.y;
    } else if (name == "0" || name == "1" || name == "2" || name == "3") {
        // A corner drags its two neighbours along so that the frame stays
        // rectangular: the neighbour across the horizontal edge takes dy,
        // the one across the vertical edge dx.
        static const int kYNeighbour[4] = {1, 0, 3, 2};
        static const int kXNeighbour[4] = {3, 2, 1, 0};
        const int i = name[0] - '0';
        // The offsets must be taken before the corner is overwritten. In a box from (0, 0) to (40,
        // 20), dragging "2" to (50, 25) gives 10 and 5, so corner 3 rises to y 25 and corner 1
        // goes to x 50.
        const float dx = fx - c[i].x, dy = fy - c[i].y;
        c[i].x = fx, c[i].y = fy;
        c[kYNeighbour[i]].y += dy;
        c[kXNeighbour[i]].x += dx;
    } else if (name == "left" || name == "right") {
        const int a = name == "left" ? 0 : 1, b = name == "left" ? 3 : 2;
        // A side point moves its edge across only; the y of the drag has no effect.
        const float dx = fx - (c[a].x + c[b].x) / 2;
        c[a].x += dx, c[b].x += dx;
    } else if (name == "top" || name == "bottom") {
        const int a = name == "top" ? 2 : 0, b = name == "top" ? 3 : 1;
        const float dy = fy - (c[a].y + c[b].y) / 2;
        c[a].y += dy, c[b].y += dy;
    } else {
        return 0;
    }
    UpdateGraph();
    return 1;
}

// The corners are not updated, so the next layout pass draws the frame from them again and this
// change is lost.
int CKqMarkTextBox::MoveCornerCP(const std::string& index, double dx, double dy, double dz) {
    const std::optional<long long> parsed = plat::sys::ParseInt(index);
    if (!parsed || *parsed < 0 || *parsed > 3 || m_shapeKey == scene::kNoKey) return 0;
    std::vector<HPoint> points;
    if (!scene::Show_Polygon(m_shapeKey, points) || points.size() < 4) return 0;
    HPoint& moved = points[static_cast<std::size_t>(*parsed)];
    moved.x += static_cast<float>(dx), moved.y += static_cast<float>(dy), moved.z += static_cast<float>(dz);
    HPoint box[4];
    CComFunction::RegularBox(points.data(), box);
    // Replaces the whole outline with four points, whatever number it had.
    scene::Edit_Polygon(m_shapeKey, 0, static_cast<int>(points.size()), 4, box);
    return 1;
}

int CKqMarkTextBox::MoveMark(double dx, double dy, double dz) {
    // The control points move even if there is no frame; the corners move only with one.
    if (CKqContralPoints* points = GetContralPoints()) points->MoveAll(dx, dy, dz);
    if (m_shapeKey == scene::kNoKey) return 1;
    for (HPoint& corner : m_corners) {
        corner.x += static_cast<float>(dx), corner.y += static_cast<float>(dy), corner.z += static_cast<float>(dz);
    }
    UpdateGraph();
    return 1;
}

void CKqMarkTextBox::MoveDataObj(HPoint& delta) {
    if (m_pView == nullptr || m_key == scene::kNoKey) return;
    for (HPoint& corner : m_corners) corner.x += delta.x, corner.y += delta.y, corner.z += delta.z;
    UpdateGraph();
}

int CKqMarkTextBox::MoveMagneticForcePoint(HPoint point) {
    MoveContralPoint("center", point.x, point.y, point.z);
    return 1;
}

int CKqMarkTextBox::AdjustCopyPaste(HPoint* point) { return PasteByCentre(point); }

// Returns true for other keys too, so the result does not tell whether the box moved. Up adds to y
// because sheet y grows upwards.
bool CKqMarkTextBox::MoveObjByKey(unsigned int key, float step) {
    switch (key) {
        case 38: MoveObjByUp(step); break;
        case 40: MoveObjByDown(step); break;
        case 37: MoveObjByLeft(step); break;
        case 39: MoveObjByRight(step); break;
        default: break;
    }
    return true;
}

// Going through the "center" point shifts all corners equally and runs the layout pass.
bool CKqMarkTextBox::MoveCentreBy(float dx, float dy) {
    if (m_key == scene::kNoKey) return false;
    const HPoint c = Middle(m_corners[0], m_corners[2]);
    MoveContralPoint("center", c.x + dx, c.y + dy, 0);
    return true;
}

bool CKqMarkTextBox::MoveObjByUp(float step) { return MoveCentreBy(0, step); }
bool CKqMarkTextBox::MoveObjByDown(float step) { return MoveCentreBy(0, -step); }
bool CKqMarkTextBox::MoveObjByLeft(float step) { return MoveCentreBy(-step, 0); }
bool CKqMarkTextBox::MoveObjByRight(float step) { return MoveCentreBy(step, 0); }

int CKqMarkTextBox::IsInCircle(HPoint point) {
    if (m_pView == nullptr || m_key == scene::kNoKey) return 0;
    const std::string overwrite = scene::Show_Segment(m_pView->GetOverwriteKey());
    scene::Compute_Coordinates(overwrite, "world", point, "local window", point);
    // The depth is cleared before the window point is converted to the sheet coordinates of the
    // corners.
    point.z = 0;
    point = CComFunction::WindowPtToNoCamaraPt(point);
    // Sorts the two limits, so the test also holds when corners have been dragged past each other;
    // the edges count as inside. The whole rectangle is tested, so a point beside an ellipse but
    // within its box is a hit.
    const auto between = [](float v, float a, float b) { return v >= std::min(a, b) && v <= std::max(a, b); };
    return between(point.x, m_corners[0].x, m_corners[2].x) && between(point.y, m_corners[0].y, m_corners[2].y) ? 1
                                                                                                               : 0;
}
