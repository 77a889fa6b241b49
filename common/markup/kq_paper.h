#pragma once
// The drawing sheet of a 3D view: a standard paper (A4 landscape unless
// changed) laid over the window, on which 2D marks are drawn in sheet
// millimetres, and the root of the segment tree every mark lives in. The
// sheet builds that tree below the view's overwrite segment, keeps the keys
// of its parts, holds the transform from sheet millimetres to window
// coordinates and draws the sheet's side edges with two shaded bands that
// cover the window beyond them.
//
//   overwrite
//     HandleGeom                  interactive handles, outside the bounds
//     drawings                    root of all marks
//       draw3DMark / 3DSymbol
//       Draw2DMark                2D marks; carries the sheet transform
//         Symbol, Coordinate
//         PaperStorage
//           PaperAndTitlebar
//           OutWindowPaper        the visible sheet (the paper key)
//             Outpaper            the two bands
//             PaperWindow         the two edge lines
//             PaperInformation    direction and size as user options
#include <string>

#include "platform/scene/types.h"

namespace plat::scene {
class HBaseView;
}

class CKqPaper {
public:
    using Key = plat::scene::Key;
    using Point = plat::scene::Point;

    // Builds the mark tree in the view's overwrite segment.
    explicit CKqPaper(plat::scene::HBaseView* view);
    // Removes the mark tree and with it every mark.
    ~CKqPaper();
    CKqPaper(const CKqPaper&) = delete;
    CKqPaper& operator=(const CKqPaper&) = delete;

    // The sheet transform shared by every sheet of the process: scale on the
    // diagonal, the sheet's left edge in element 12, -1 in element 13.
    static const plat::scene::Matrix& SheetTransform() { return s_sheetTransform; }

    // The modelling matrix last set on "Draw2DMark".
    float* Getmatrix() { return m_matrix.data(); }

    void SetDrawingKey(Key key) { m_drawingKey = key; }
    Key GetDrawingMarkKey() const { return m_drawing2DMarkKey; }
    Key GetDrawingMark3DKey() const { return m_drawing3DMarkKey; }
    Key GetDrawingKey() const { return m_drawingKey; }
    Key GetPaperKey() const { return m_paperKey; }
    Key GetPaperAndTitlebarKey() const { return m_paperAndTitlebarKey; }
    Key GetCoordinateKey() const { return m_coordinateKey; }
    Key Get3DSymbolKey() const { return m_3DSymbolKey; }
    Key GetSymbolKey() const { return m_symbolKey; }
    Key GetHandleGeomKey() const { return m_handleGeomKey; }

    // Builds "HandleGeom" and "drawings" with what they hold but the paper.
    void Initial();
    // Scale and offset from size and direction into the sheet transform,
    // then the sheet's corner points.
    void SetModeMartixNum();
    // The sheet transform (mirrored in x for a right-handed view) as the
    // modelling matrix of "Draw2DMark".
    void SetDrawing2DModeMatix();
    // Gives the band's two lower vertices the lower background colour and
    // the two upper ones the upper colour.
    void SetVectColor(Key shell);
    void InitialPaperPosition();

    Point GetPaperLeftTop() const { return m_leftTop; }
    Point GetPaperRightBottom() const { return m_rightBottom; }
    Point GetPaperRightTop() const { return m_rightTop; }
    Point GetPaperRightBottom_Pixes() const { return m_rightBottomPixels; }
    Point GetPaperLeftBottom_Window() const { return m_leftBottomWindow; }
    Point GetPaperRightTop_Window() const { return m_rightTopWindow; }

    // Rebuilds the visible sheet from scratch.
    void DrawingPaper();

    int GetPaperSize() const { return m_nPaperSize; }
    // The size code of (w, h), also stored; for a portrait sheet the stored
    // width and height are exchanged first.
    int GetPaperSize(float width, float height);
    float GetPaperWidth() const { return m_fWidth; }
    float GetPaperHeight() const { return m_fHeight; }
    int GetPaperDirect() const { return m_nDirect; }

    // Colours of the bands' upper and lower corners (0-255 per component);
    // they take effect at the next DrawingPaper.
    void ChangeBackGroundColor(Point upper, Point lower);
    Point GetBackGroundUpColor() const { return m_backgroundUp; }
    Point GetBackGroundDownColor() const { return m_backgroundDown; }

    // Restores the sheet's size, direction and matrix from an existing tree.
    void BuildPaper();
    // "A0" to "A4" (exact), any other name the code 5.
    void SetPaperSize(const std::string& name);
    // Codes 0 to 5 set the size; every code redraws.
    void SetPaperSize(int code);
    // Does nothing when either side equals the current one.
    void SetPaperSize(float width, float height);
    void SetPaperDirect(int direct) { m_nDirect = direct; }
    // Deletes "HandleGeom" and "drawings" with every mark.
    void ClearPaper();

    int ShowPaper();
    int HidePaper();
    int IsShow() const { return m_nShow; }
    // Direction and size as user options of "PaperInformation".
    void WritePaperInformation();

private:
    // The sheet's two edge lines and two bands for a paper of `across` by
    // `up` millimetres as drawn.
    void InsertEdgesAndBands(float across, float up);

    static inline plat::scene::Matrix s_sheetTransform = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, -1, 0, 1};

    plat::scene::Matrix m_matrix{};
    int m_nShow = 1;
    Key m_coordinateKey = plat::scene::kNoKey;
    Key m_drawing2DMarkKey = plat::scene::kNoKey;
    Key m_drawing3DMarkKey = plat::scene::kNoKey;
    Key m_drawingKey = plat::scene::kNoKey;
    Key m_paperKey = plat::scene::kNoKey;
    Key m_paperAndTitlebarKey = plat::scene::kNoKey;
    Key m_paperWindowKey = plat::scene::kNoKey;
    Key m_handleGeomKey = plat::scene::kNoKey;
    Key m_3DSymbolKey = plat::scene::kNoKey;
    Key m_symbolKey = plat::scene::kNoKey;
    int m_nPaperSize = 4;
    float m_fWidth = 297;
    float m_fHeight = 210;
    int m_nDirect = 0;
    float m_fScale = 0;
    float m_fOffset = 0;
    Point m_leftTop, m_rightBottom, m_rightTop;
    Point m_rightBottomPixels;
    Point m_leftBottomWindow, m_rightTopWindow;
    Point m_backgroundUp{155, 182, 251};
    Point m_backgroundDown{3, 65, 157};
    plat::scene::HBaseView* m_pView;
};
