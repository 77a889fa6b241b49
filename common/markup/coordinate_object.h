#pragma once
// The x and y axes with labelled scales on the drawing sheet of a 2D view.
// The axes are fixed lines on the sheet; their scales show the world
// coordinates under the current camera and are redrawn after every camera
// change. Tick steps follow the contour-level rule (1, 2 or 5 times a power
// of ten, about five steps over the axis); minor ticks split each step
// into five.
#include <vector>

#include "foundation/box3.h"
#include "platform/scene/types.h"

class CCoordinateObject {
public:
    using HPoint = plat::scene::Point;
    using Key = plat::scene::Key;

    CCoordinateObject() = default;
    ~CCoordinateObject();
    CCoordinateObject(const CCoordinateObject&) = default;
    CCoordinateObject& operator=(const CCoordinateObject&) = default;

    // Deletes the axes' segment tree.
    void Clear();
    // Draws the axes (and their scales) or removes them.
    void ShowCoordinate(bool show);
    // Redraws both scales for the current view; nothing while hidden.
    void UpdateCoordinate();
    void DrawXAixScale(Box3 box);
    void DrawYAixScale(Box3 box);

    HPoint WorldptToPaperPt(HPoint world) const;
    HPoint PaperToWorldPt(HPoint sheet) const;
    // The tick step for the world interval from b up to a; 0 when the
    // interval has no step (a not above b, or no width).
    static double GetGap(double a, double b);
    // The first tick the scale walks from: the largest multiple of `gap`
    // below a positive minimum, the smallest one not below any other.
    static double StartValue(double minimum, double gap);

    bool IsShown() const { return m_bShow; }
    Key GetAixsKey() const { return m_aixsKey; }
    Key GetXScaleKey() const { return m_xScaleKey; }
    Key GetYScaleKey() const { return m_yScaleKey; }
    HPoint GetOrigin() const { return m_origin; }
    int GetXLength() const { return m_xLength; }
    int GetYLength() const { return m_yLength; }

private:
    struct Tick {
        double value;
        float x;
        float y;
    };
    // One scale: axis 0 is x, 1 is y.
    void DrawScale(int axis, const Box3& box);

    HPoint m_origin{30, 20, 0};
    int m_xLength = 210;
    int m_yLength = 170;
    Key m_aixsKey = plat::scene::kNoKey;
    Key m_xScaleKey = plat::scene::kNoKey;
    Key m_yScaleKey = plat::scene::kNoKey;
    bool m_bShow = false;
};
