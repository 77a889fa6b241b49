#pragma once
// One colour map of the colour-map editor control: colours at spline points
// laid along the ratio range 0..1 by the spans between them. The map draws
// itself as a horizontal bar of colour cells with a strip of triangular
// spline-point marks beneath, finds the mark under a point, moves a spline
// point along the bar and reads and writes the colours and spans. Drawing
// is split into a layout (the cells and marks, testable as data) and the
// painting of that layout.
//
// Geometry (width, height, mark size, strip rectangle) is that of the last
// bar layout; the hit test and the drag step use it, so both fail before
// the first layout.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "hueband/builtin_maps.h"
#include "hueband/color_stops.h"
#include "platform/ui/painter.h"
#include "platform/ui/types.h"

namespace hueband {

using Point = plat::ui::Point;
using Rect = plat::ui::Rect;

// One cell of the bar, filled with a solid colour.
struct ColorCell {
    Rect rect;
    COLORREF color = 0;
};

// One spline-point mark: a filled triangle outlined in its own colour.
struct SplineMark {
    std::array<Point, 3> vertices;
    COLORREF color = 0;
};

inline constexpr COLORREF kSelectedMarkColor = 0x000000;
inline constexpr COLORREF kMarkColor = 0xAAAAAA;

}  // namespace hueband

class CColorMapCtrl {
public:
    virtual ~CColorMapCtrl();
    CColorMapCtrl(const CColorMapCtrl&) = delete;
    CColorMapCtrl& operator=(const CColorMapCtrl&) = delete;

    // Colour at a ratio: linear per channel between the spline points around it.
    virtual COLORREF GetColor(float ratio) const;
    virtual std::string GetName() const = 0;

    // Paints the bar into the area and the strip of marks beneath; false,
    // drawing nothing, without a painter, for an empty area or no cells.
    bool DrawColorMap(plat::ui::Painter* dc, const hueband::Rect* area);
    // Paints the strip of marks of the last bar layout; false without a
    // painter or before a layout.
    bool DrawSplinePoints(plat::ui::Painter* dc);

    // The cells of the bar drawn into `area`, the strip of marks taking its
    // bottom rows; records the area's size and the strip. Nullopt (and no
    // change) for an empty area or no cells.
    std::optional<std::vector<hueband::ColorCell>> LayoutColorMap(const hueband::Rect& area);
    // The marks of the strip of the last bar layout, the selected one black;
    // a selection outside the points becomes 0. Nullopt before a layout.
    virtual std::optional<std::vector<hueband::SplineMark>> LayoutSplinePoints();
    // The spline point whose mark box holds the point (lowest index first):
    // sets *index and moves point->x onto the mark. *index is -1 on a miss.
    virtual bool HitTestSplinePoint(hueband::Point* point, int* index);
    // Moves spline point *index to the x of the point, rescaling the spans on
    // its right to keep their proportions. False, with nothing changed, for
    // the end points and for a point at or past a neighbour.
    virtual bool DragSplinePoint(int* index, hueband::Point* point);

    // Restores the built-in colours and spans; selection and geometry stay.
    virtual void ResetSplinePoints();
    virtual int GetSplinePointCount() const;
    // rgb receives red, green and blue (0..255); false for an index outside the points.
    virtual bool GetSplinePointColorByIndex(long* rgb, int index) const;
    // The low byte of each of red, green, blue; nothing for an index outside.
    virtual void SetSplinePointColorByIndex(const long* rgb, int index);
    // Span i, 0.0 outside the spans.
    virtual double GetSplinePointVectorValueByIndex(int index) const;
    // Sets span i as given; the others are not adjusted.
    virtual void SetSplinePointRadioByIndex(double value, int index);

    int GetType() const { return m_nType; }
    int GetCurSel() const { return m_nCurSel; }
    // Taken as given; the next strip layout corrects an index outside the points.
    void SetCurSel(int index) { m_nCurSel = index; }
    int GetMarkSize() const { return m_nMarkSize; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    const hueband::Rect& GetSplinePointRect() const { return m_rcSplinePoint; }

protected:
    // Where the bar samples the colour of cell i (1..N): the middle of the
    // next cell (the last cell taking the last colour), or the cell's end.
    enum class BarSampling { NextCellMiddle, CellEnd };

    CColorMapCtrl(int type, BarSampling sampling);
    // Fills the (empty) colours and spans with the built-in table.
    virtual void InitSplinePoints() = 0;
    void SetStops(const hueband::MapStops& stops);

    // Mark-box x ranges of spline point i at position p: left, right, mark x.
    struct MarkSpan {
        int left;
        int right;
        int markX;
    };
    MarkSpan MarkSpanOf(int i, float position) const;

    std::vector<COLORREF> m_vecColor;  // 0x00BBGGRR per spline point
    std::vector<double> m_vecRadio;    // span i: from point i to point i + 1

private:
    float SampleRatio(int cell, float cellWidth) const;

    int m_nType;
    BarSampling m_sampling;
    float m_fMinRadio = 0.0f;
    float m_fMaxRadio = 1.0f;
    int m_nMarkSize = 8;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nCurSel = 0;
    hueband::Rect m_rcSplinePoint{0, 0, 100, 100};
    int m_nCellCount = 256;
};
