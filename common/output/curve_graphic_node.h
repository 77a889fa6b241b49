#pragma once
// The three parts of the curve window's chart: axes with their curves, the
// legend and the title. Each remembers the rectangle its last drawing
// covered, so that a click can select it and a drag move it.
#include <string>
#include <vector>

#include "platform/imaging/painter.h"

class CCurveData;
class CCurveWnd;

class CGraphicNode {
public:
    CGraphicNode(unsigned long color, int fontSize, int x, int y);
    virtual ~CGraphicNode() = default;

    virtual void Draw(plat::img::Painter& painter) = 0;
    // Strictly inside the bounds: the edges do not count.
    virtual bool HitTest(int x, int y) const;

    void SetPosition(int x, int y) { m_ptPos = {x, y}; }
    int X() const { return m_ptPos.x; }
    int Y() const { return m_ptPos.y; }
    void SetVisible(bool visible) { m_bVisible = visible; }
    bool IsVisible() const { return m_bVisible; }
    void SetSelected(bool selected) { m_bSelected = selected; }
    bool IsSelected() const { return m_bSelected; }
    void SetOwner(CCurveWnd* owner) { m_pOwner = owner; }
    void ResetBounds();
    void ExtendBounds(int x, int y);
    plat::img::Rect Bounds() const { return {m_nLeft, m_nTop, m_nRight, m_nBottom}; }
    void DrawSelectedFrame(plat::img::Painter& painter) const;

protected:
    struct IntPoint {
        int x = 0, y = 0;
    };
    plat::img::Font NodeFont(int size) const;

    bool m_bVisible = true;
    int m_nLeft = 10000, m_nTop = 10000, m_nRight = -10000, m_nBottom = -10000;
    IntPoint m_ptPos;
    unsigned long m_Color;
    std::string m_strFontName = "Arial";
    int m_nFontSize;
    bool m_bSelected = false;
    CCurveWnd* m_pOwner = nullptr;
};

// Axes and curves; the position is the pixel where the x and y axes cross.
class CCurveNode : public CGraphicNode {
public:
    CCurveNode();
    void Draw(plat::img::Painter& painter) override;
    void DrawAxes(plat::img::Painter& painter);
    void DrawCurves(plat::img::Painter& painter);
    void DrawCurve(plat::img::Painter& painter, const CCurveData* x, const CCurveData* y);
    int XToPixel(const CCurveData& column, double v) const;
    int YToPixel(const CCurveData& column, double v) const;
    void CenterAt(int cx, int cy);

    void SetXAxisLength(int length) { m_nXLength = length; }
    void SetYAxisLength(int length) { m_nYLength = length; }
    int GetXAxisLength() const { return m_nXLength; }
    int GetYAxisLength() const { return m_nYLength; }
    void SetXAxisTitle(const std::string& title);
    void SetYAxisTitle(const std::string& title);
    void SetSecondYAxisTitle(const std::string& title);

    // The tick values of an axis: from `start` up to the maximum, then below
    // `start` down to the minimum (each bound reached within 1e-6 counts).
    // Empty for a column without a range or a positive gap; never more than
    // kMaxTicks values, whatever the gap.
    static std::vector<double> TickValues(const CCurveData& column, double start);
    static constexpr int kMaxTicks = 1000;

private:
    void DrawTick(plat::img::Painter& painter, int x1, int y1, int x2, int y2, double value, int labelX, int labelY);
    bool HasDrawableAxes() const;

    int m_nXLength = 300;
    int m_nYLength = 300;
    std::string m_strXTitle, m_strYTitle, m_strSecondYTitle;
    bool m_bXTitleFromName = true, m_bYTitleFromName = true, m_bSecondYTitleFromName = true;
};

// One text; the position is its top-left corner.
class CTitleNode : public CGraphicNode {
public:
    CTitleNode(std::string text = "曲线", unsigned long color = 255);
    void Draw(plat::img::Painter& painter) override;
    void SetText(const std::string& text) { m_strText = text; }
    std::string GetText() const { return m_strText; }

protected:
    std::string m_strText;
};

// The legend: a heading at the position, one row per x series, a frame.
class CImageNode : public CTitleNode {
public:
    CImageNode();
    void Draw(plat::img::Painter& painter) override;
};
