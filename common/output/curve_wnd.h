#pragma once
// The curve window: a line chart of columns of a curve table (x axis, y axis,
// an optional second y axis, further x series, legend and title), painted
// with antialiasing into an off-screen picture. A click selects a part of the
// chart (red frame); pressing again and moving drags the selected part.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "output/curve_graphic_node.h"
#include "platform/imaging/image.h"
#include "platform/ui/window.h"

class CCurveData;
class CCurveObject;

class CCurveWnd : public plat::ui::Window {
public:
    static constexpr int kControlId = 122;

    CCurveWnd();
    ~CCurveWnd() override;

    // Creates the window over `rect` of the parent's client area.
    bool CreateOver(plat::ui::Window* parent, const plat::ui::Rect& rect);

    void SetCurveObject(CCurveObject* table) { m_pCurveObj = table; }
    void SetXData(CCurveData* column) { m_pXData = column; }
    void SetYData(CCurveData* column) { m_pYData = column; }
    void SetSecondYData(CCurveData* column) { m_pSecondYData = column; }
    void SetXSecondaryDatas(const std::vector<CCurveData*>& columns) { m_XSecondaryDatas = columns; }
    CCurveObject* GetCurveObject() const { return m_pCurveObj; }
    CCurveData* GetXData() const { return m_pXData; }
    CCurveData* GetYData() const { return m_pYData; }
    CCurveData* GetSecondYData() const { return m_pSecondYData; }
    const std::vector<CCurveData*>& GetXSecondaryDatas() const { return m_XSecondaryDatas; }

    // A custom title replaces the column's name for good, even when empty.
    void SetXAxisTitle(const std::string& title) { m_pCurveNode->SetXAxisTitle(title); }
    void SetYAxisTitle(const std::string& title) { m_pCurveNode->SetYAxisTitle(title); }
    void SetSecondYAxisTitle(const std::string& title) { m_pCurveNode->SetSecondYAxisTitle(title); }
    void SetAxisLength(int xLength, int yLength);
    void GetAxisLength(int& xLength, int& yLength) const;
    void SetTitleVisible(bool visible) { m_pTitleNode->SetVisible(visible); }
    void SetLegendVisible(bool visible) { m_pImageNode->SetVisible(visible); }
    void SetTitleText(const std::string& text) { m_pTitleNode->SetText(text); }
    std::string GetTitleText() const { return m_pTitleNode->GetText(); }
    void SetLegendText(const std::string& text) { m_pImageNode->SetText(text); }
    std::string GetLegendText() const { return m_pImageNode->GetText(); }

    // Moves the axes' crossing so that the axes lie in the middle of the
    // client area.
    void CenterCurve();
    // Draws the whole chart into the off-screen picture and shows it.
    void Redraw();
    // The last picture drawn.
    const plat::img::Image& Picture() const { return m_picture; }

    // Tick label text: the shortened "%e" form whose mantissa keeps one
    // decimal when it has an exponent (1234.5 gives "1.2e3", 2.5 "2.5").
    static std::string FormatNumber(double value);

    CCurveNode& CurveNode() { return *m_pCurveNode; }
    CImageNode& LegendNode() { return *m_pImageNode; }
    CTitleNode& TitleNode() { return *m_pTitleNode; }

protected:
    int OnCreate(const plat::ui::CreateParams& params) override;
    void OnPaint(plat::ui::Painter& painter) override;
    void OnLButtonDown(unsigned flags, plat::ui::Point point) override;
    void OnMouseMove(unsigned flags, plat::ui::Point point) override;
    void OnLButtonUp(unsigned flags, plat::ui::Point point) override;

private:
    // In the order of selection: axes, legend, title.
    std::array<CGraphicNode*, 3> Nodes() const;
    CGraphicNode* GetSelectedNode() const;
    void DrawPicture();

    plat::ui::Point m_ptLast;
    bool m_bDragging = false;
    CCurveObject* m_pCurveObj = nullptr;
    bool m_bCreated = false;
    CCurveData* m_pXData = nullptr;
    std::vector<CCurveData*> m_XSecondaryDatas;
    CCurveData* m_pYData = nullptr;
    CCurveData* m_pSecondYData = nullptr;
    std::unique_ptr<CImageNode> m_pImageNode;
    std::unique_ptr<CTitleNode> m_pTitleNode;
    std::unique_ptr<CCurveNode> m_pCurveNode;
    plat::img::Image m_picture;
};
