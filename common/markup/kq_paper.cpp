/*
 * Builds the segment tree for marks under a view's overwrite segment and fits the paper in it to
 * the window. A size change runs from SetPaperSize through DrawingPaper, which computes scale and
 * offset in SetModeMartixNum, hands the matrix to "Draw2DMark" in SetDrawing2DModeMatix and then
 * redraws edges and bands. That order matters, as the second step copies what the first wrote into
 * s_sheetTransform, which all sheets share. WritePaperInformation stores size and direction in the
 * tree, and BuildPaper reads them back.
 */
#include "markup/kq_paper.h"

#include <array>
#include <cmath>

#include "foundation/com_function.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/base_view.h"
#include "platform/system/numbers.h"

namespace scene = plat::scene;

namespace {

// Sizes are in millimetres with the long side first, and a row's position in the table is its
// code. A portrait sheet uses the same row; DrawingPaper exchanges the sides.
struct PaperSize {
    const char* name;
    float width, height;
};

// Codes 0 to 5; the last is the size of every other name.
constexpr std::array<PaperSize, 6> kPaperSizes = {{
    {"A0", 1189, 841},
    {"A1", 841, 594},
    {"A2", 594, 420},
    {"A3", 420, 297},
    {"A4", 297, 210},
    {"", 250, 176},
}};
constexpr int kOtherPaper = 5;
constexpr int kDefaultPaper = 4;

scene::Point Rgb255(const scene::Point& colour) { return colour * (1.0f / 255.0f); }

}  // namespace

CKqPaper::CKqPaper(scene::HBaseView* view) : m_pView(view) { Initial(); }

CKqPaper::~CKqPaper() { ClearPaper(); }

void CKqPaper::Initial() {
    if (!m_pView || !scene::Open_Segment_By_Key(m_pView->GetOverwriteKey())) return;
    m_handleGeomKey = scene::Open_Segment("HandleGeom");
    scene::Set_Heuristics("exclude bounding");
    scene::Close_Segment();

    m_drawingKey = scene::Open_Segment("drawings");
    scene::Set_Rendering_Options("no simple shadow,no simple reflection,no shadow map");
    scene::Set_Marker_Symbol("O");
    scene::Set_Marker_Size(1);
    scene::Set_Visibility("everything=on,cutting planes = off,cut edges=off,lighting=off");
    scene::Set_Selectability("geometry = on");

    m_drawing3DMarkKey = scene::Open_Segment("draw3DMark");
    m_3DSymbolKey = scene::Open_Segment("3DSymbol");
    scene::Set_Visibility("cutting planes = off");
    scene::Set_Rendering_Options("attribute lock = (visibility=(cutting planes))");
    scene::Close_Segment();
    scene::Close_Segment();

    m_drawing2DMarkKey = scene::Open_Segment("Draw2DMark");
    scene::Set_Rendering_Options("attribute lock = (visibility=(cutting planes))");
    scene::Set_Color("markers=red,lines=black,edges=black,faces=green,text=black");
    scene::Set_Variable_Marker_Size("3.0 pt");
    scene::Set_Variable_Edge_Weight("1.0 pt");
    scene::Set_Variable_Line_Weight("1.0 pt");
    // Masking the camera keeps the 2D marks fixed to the window while the view is turned, moved or
    // zoomed.
    scene::Set_Rendering_Options("no simple shadow,depth range = (0,0),mask transform =(camera=(scale,rotation,translation))");
    scene::Set_Heuristics("quick moves = spriting");
    m_symbolKey = scene::Open_Segment("Symbol");
    scene::Close_Segment();
    m_coordinateKey = scene::Open_Segment("Coordinate");
    scene::Close_Segment();
    scene::Close_Segment();
    scene::Close_Segment();
    scene::Close_Segment();
    // The keys must be known by now, because this reopens "Draw2DMark" by key. This sheet's size
    // has not entered s_sheetTransform yet, so the matrix is the initial one or that of a sheet
    // set up earlier.
    SetDrawing2DModeMatix();
}

void CKqPaper::SetModeMartixNum() {
    if (m_nDirect == 0) {
        // The height fills the range from -1 to 1. On A4 the scale is 2 / 210 = 0.00952 and the
        // offset -297 / 210 = -1.414, so x runs from -1.414 at 0 to 1.414 at 297.
        m_fScale = 2 / m_fHeight;
        m_fOffset = -m_fWidth / m_fHeight;
    } else if (m_nDirect == 1) {
        // Upright, the stored width is the side that goes up: A4 gives 2 / 297 = 0.00673 and -210
        // / 297 = -0.707. A direction other than 0 or 1 keeps the earlier scale and offset.
        m_fScale = 2 / m_fWidth;
        m_fOffset = -m_fHeight / m_fWidth;
    }
    s_sheetTransform[0] = s_sheetTransform[5] = s_sheetTransform[10] = m_fScale;
    s_sheetTransform[12] = m_fOffset;
    InitialPaperPosition();
}

void CKqPaper::SetDrawing2DModeMatix() {
    if (!m_pView) return;
    const int handedness = m_pView->GetHandedness();
    if (handedness == 0) {
        m_matrix = s_sheetTransform;
    } else if (handedness == 1) {
        // A right-handed view shows x mirrored; the sheet must not be.
        m_matrix = s_sheetTransform;
        // Negating the x row and the x offset moves an A4 sheet's left edge from -1.414 to 1.414;
        // y stays, as elements 5 and 13 are not touched.
        for (int i : {0, 1, 2, 12}) m_matrix[static_cast<std::size_t>(i)] = -m_matrix[static_cast<std::size_t>(i)];
    }
    if (!scene::Open_Segment_By_Key(m_drawing2DMarkKey)) return;
    scene::Set_Modelling_Matrix(m_matrix);
    scene::Close_Segment();
}

void CKqPaper::SetVectColor(Key shell) {
    if (!scene::Open_Geometry(shell)) return;
    for (int vertex = 0; vertex < 4; ++vertex) {
        // Vertices 0 and 1 lie at y = 0, 2 and 3 at the top, an order set by the point arrays in
        // InsertEdgesAndBands. Rgb255 turns 155 into about 0.608.
        const scene::Point colour = Rgb255(vertex < 2 ? m_backgroundDown : m_backgroundUp);
        scene::Open_Vertex(vertex);
        scene::Set_Color(plat::sys::FormatC("r= %f g=%f b=%f", colour.x, colour.y, colour.z));
        scene::Close_Vertex();
    }
    scene::Close_Geometry();
}

void CKqPaper::InitialPaperPosition() {
    m_leftTop = {m_fOffset, 1, 0};
    m_rightBottom = {-m_fOffset, 1, 0};
    m_rightTop = {m_fWidth, m_fHeight, 0};
    m_leftBottomWindow = CComFunction::NoCamaraPtToWindowPt({0, 0, 0});
    m_rightTopWindow = CComFunction::NoCamaraPtToWindowPt({m_fWidth, m_fHeight, 0});
    if (!m_pView || !scene::Open_Segment_By_Key(m_pView->GetOverwriteKey())) return;
    scene::Compute_Coordinates(".", "Local Window", {m_rightTopWindow.x, m_leftBottomWindow.y, 0}, "local pixels",
                               m_rightBottomPixels);
    scene::Close_Segment();
}

void CKqPaper::DrawingPaper() {
    SetModeMartixNum();
    SetDrawing2DModeMatix();
    if (!scene::Open_Segment_By_Key(m_drawing2DMarkKey)) return;
    scene::Open_Segment("PaperStorage");
    scene::Set_Heuristics("exclude bounding");
    scene::Set_Selectability("off");
    m_paperAndTitlebarKey = scene::Open_Segment("PaperAndTitlebar");
    scene::Close_Segment();
    m_paperKey = scene::Open_Segment("OutWindowPaper");
    // Emptying the segment first keeps a redraw from adding a second set of lines and bands to the
    // old one.
    scene::Flush_Contents(".", "everything");
    scene::Close_Segment();

    scene::Open_Segment_By_Key(m_paperKey);
    scene::Open_Segment("Outpaper");
    scene::Set_Rendering_Options("color interpolation = on, color index interpolation = on");
    scene::Set_Visibility("markers=off,edges=off,faces=on");
    scene::Set_Color("faces=(transmission=(r= 0.5 g=0.5 b=0.5))");
    scene::Close_Segment();
    if (m_nDirect == 0) {
        InsertEdgesAndBands(m_fWidth, m_fHeight);
    } else if (m_nDirect == 1) {
        InsertEdgesAndBands(m_fHeight, m_fWidth);
    }
    scene::Close_Segment();
    scene::Close_Segment();
    scene::Close_Segment();
    SetModeMartixNum();
}

// Expects the sheet segment to be open, since both segments are opened by relative name;
// "Outpaper" is the one DrawingPaper has just styled.
void CKqPaper::InsertEdgesAndBands(float w, float h) {
    m_paperWindowKey = scene::Open_Segment("PaperWindow");
    scene::Insert_Line(0, 0, 0, 0, h, 0);
    scene::Insert_Line(w, 0, 0, w, h, 0);
    scene::Close_Segment();
    scene::Open_Segment("Outpaper");
    static constexpr int kQuad[5] = {4, 0, 1, 2, 3};
    // On A4 landscape the left band spans x from -5940 to 0 and y from 0 to 220, which is 10 mm
    // above the sheet.
    const scene::Point left[4] = {{0, 0, 0}, {-20 * w, 0, 0}, {-20 * w, h + 10, 0}, {0, h + 10, 0}};
    SetVectColor(scene::Insert_Shell(4, left, 5, kQuad));
    const scene::Point right[4] = {{w, 0, 0}, {20 * w, 0, 0}, {20 * w, h + 10, 0}, {w, h + 10, 0}};
    SetVectColor(scene::Insert_Shell(4, right, 5, kQuad));
    scene::Close_Segment();
}

int CKqPaper::GetPaperSize(float width, float height) {
    // The exchange touches the members and not the arguments, which are copies, so the comparison
    // below uses the caller's order. A second call on a portrait sheet exchanges them back.
    if (m_nDirect == 1) std::swap(m_fWidth, m_fHeight);
    m_nPaperSize = kDefaultPaper;
    for (int code = 0; code < static_cast<int>(kPaperSizes.size()); ++code) {
        const PaperSize& size = kPaperSizes[static_cast<std::size_t>(code)];
        // The match is exact, long side first: 420 by 297 gives 3, 250 by 176 gives 5, and a pair
        // not in the table keeps 4.
        if (code != kDefaultPaper && width == size.width && height == size.height) m_nPaperSize = code;
    }
    return m_nPaperSize;
}

void CKqPaper::ChangeBackGroundColor(Point upper, Point lower) {
    m_backgroundUp = upper;
    m_backgroundDown = lower;
}

void CKqPaper::BuildPaper() {
    if (!m_pView) return;
    if (m_drawingKey == scene::kNoKey && scene::Open_Segment_By_Key(m_pView->GetOverwriteKey())) {
        m_drawingKey = scene::Open_Segment("drawings");
        scene::Set_Marker_Symbol("O");
        scene::Set_Marker_Size(1);
        m_drawing2DMarkKey = scene::Open_Segment("Draw2DMark");
        scene::Close_Segment();
        scene::Close_Segment();
        scene::Close_Segment();
    }
    if (!scene::Open_Segment_By_Key(m_drawing2DMarkKey)) return;
    // SetDrawing2DModeMatix replaces this matrix at the end for handedness 0 and 1, so the value
    // read lasts for other views only.
    if (!scene::Show_Modelling_Matrix(m_matrix)) m_matrix = scene::kIdentityMatrix;
    scene::Open_Segment("PaperStorage");
    m_paperAndTitlebarKey = scene::Open_Segment("PaperAndTitlebar");
    scene::Close_Segment();
    m_paperKey = scene::Open_Segment("OutWindowPaper");
    m_paperWindowKey = scene::Open_Segment("PaperWindow");
    scene::Close_Segment();
    scene::Open_Segment("PaperInformation");
    const float width = CComFunction::atof_Tool(scene::Show_One_User_Option("paperwidth"));
    const float height = CComFunction::atof_Tool(scene::Show_One_User_Option("paperheight"));
    if (width > 0) m_fWidth = width;
    if (height > 0) m_fHeight = height;
    m_nDirect = CComFunction::atoi_Tool(scene::Show_One_User_Option("paperdirect"));
    scene::Close_Segment();
    scene::Close_Segment();
    scene::Close_Segment();
    scene::Close_Segment();
    m_nPaperSize = GetPaperSize(m_fWidth, m_fHeight);
    SetModeMartixNum();
    SetDrawing2DModeMatix();
}

void CKqPaper::SetPaperSize(const std::string& name) {
    int code = kOtherPaper;
    for (int i = 0; i < kOtherPaper; ++i) {
        if (name == kPaperSizes[static_cast<std::size_t>(i)].name) code = i;
    }
    SetPaperSize(code);
}

void CKqPaper::SetPaperSize(int code) {
    if (code >= 0 && code < static_cast<int>(kPaperSizes.size())) {
        m_nPaperSize = code;
        m_fWidth = kPaperSizes[static_cast<std::size_t>(code)].width;
        m_fHeight = kPaperSizes[static_cast<std::size_t>(code)].height;
    }
    DrawingPaper();
}

void CKqPaper::SetPaperSize(float width, float height) {
    if (width == m_fWidth || height == m_fHeight) return;
    if (width > height) {
        // The direction is set first so that GetPaperSize does not exchange the members; the
        // overload for codes then stores the table's sides and draws.
        m_nDirect = 0;
        SetPaperSize(GetPaperSize(width, height));
    } else {
        m_nDirect = 1;
        DrawingPaper();
        m_fWidth = width;
        m_fHeight = height;
    }
}

void CKqPaper::ClearPaper() {
    // Deleting "drawings" takes the marks below it along. Resetting both keys makes a second call,
    // such as the destructor's, delete nothing.
    for (Key* key : {&m_handleGeomKey, &m_drawingKey}) {
        if (*key != scene::kNoKey) scene::Delete_By_Key(*key);
        *key = scene::kNoKey;
    }
}

int CKqPaper::ShowPaper() {
    if (scene::Open_Segment_By_Key(m_paperKey)) {
        // This drops the lock set by HidePaper, which would otherwise keep the bands hidden
        // despite their own faces=on.
        scene::UnSet_Rendering_Options();
        scene::Set_Visibility("edges=on,faces=off,lines=on");
        scene::Close_Segment();
    }
    m_nShow = 1;
    return 1;
}

int CKqPaper::HidePaper() {
    m_nShow = 0;
    if (scene::Open_Segment_By_Key(m_paperKey)) {
        scene::Set_Rendering_Options("attribute lock = visibility");
        scene::Set_Visibility("everything = off");
        scene::Close_Segment();
    }
    return 1;
}

void CKqPaper::WritePaperInformation() {
    if (!scene::Open_Segment_By_Key(m_paperKey)) return;
    scene::Open_Segment("PaperInformation");
    // A4 landscape is written as direction 0, width 297.000000 and height 210.000000; BuildPaper
    // looks the values up by these same three names.
    scene::Set_User_Options(
        plat::sys::FormatC("paperdirect=%d,paperwidth=%f,paperheight=%f", m_nDirect, m_fWidth, m_fHeight));
    scene::Close_Segment();
    scene::Close_Segment();
}
