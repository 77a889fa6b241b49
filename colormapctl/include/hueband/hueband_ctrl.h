#pragma once
// The colour-map editor control: a child window that shows the current
// colour map as a band of colour cells with its spline-point marks beneath,
// lets the user pick a mark with the mouse and drag it along the band, and
// tells its parent with the messages of hueband_messages.h. The host
// chooses the current map (0..5, the colour-bar types) and reads and writes
// the colours and spans of its spline points. The index setters and
// ReSetColor do not repaint: the host follows them with UpdateColorMap or
// UpdateSplinePoint.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/window.h"

class CColorMapCtrl;

class CHuebandCtrl : public plat::ui::Window {
    PLAT_UI_DECLARE_DYNAMIC(CHuebandCtrl)

public:
    CHuebandCtrl();
    ~CHuebandCtrl() override;

    long GetColorMapSize() const;
    // "" for an id no map has.
    std::string GetColorMapNameByIndex(long id) const;
    // Taken as given; an id no map has leaves the control without a current map.
    void SetCurrentColorMap(long id) { m_nCurColorMap = static_cast<int>(id); }
    long GetCurrentColorMapIndex() const { return m_nCurColorMap; }
    // Repaints the whole control.
    void UpdateColorMap();
    // Restores the current map's built-in colours and spans, then tells the
    // parent (also without a current map).
    void ReSetColor();
    long GetSplinePointCount() const;
    void SetCurrentSelectSplinePt(long index);
    // -1 without a current map.
    long GetCurrentSelectSplinePtIndex() const;
    // Repaints the strip of marks.
    void UpdateSplinePoint();
    // rgb receives red, green and blue; 0 for a null rgb or an index outside.
    long GetSplinePointColorByIndex(long* rgb, long index) const;
    void SetSplinePointColorByIndex(long* rgb, long index);
    double GetSplinePointVectorValueByIndex(long index) const;
    void SetSplinePointRadioByIndex(double value, long index);

protected:
    bool PreCreateWindow(plat::ui::CreateParams& params) override;
    void OnPaint(plat::ui::Painter& painter) override;
    void OnLButtonDown(unsigned flags, plat::ui::Point point) override;
    void OnMouseMove(unsigned flags, plat::ui::Point point) override;
    void OnLButtonUp(unsigned flags, plat::ui::Point point) override;

private:
    CColorMapCtrl* CurrentMap() const;
    void NotifyParent(unsigned message);
    // The feedback line: the inverse of what lies under it, down the
    // whole control at the drag's x.
    void DrawDragLine(plat::ui::Painter& painter, CColorMapCtrl& map);
    void InvalidateDragLine();

    std::vector<std::unique_ptr<CColorMapCtrl>> m_listColorMap;
    int m_nCurColorMap = 0;
    bool m_bDragging = false;  // the last press hit a spline point
    int m_nDragIndex = -1;
    plat::ui::Point m_ptLast{0, 0};  // where the feedback line is
    bool m_bMoved = false;           // a drag step succeeded since the last 1026
};
