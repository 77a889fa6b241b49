/*
 * Shows the chart as an off-screen image painted over the client area, and lets the user select
 * and move its parts with the mouse. Creation places title and legend and makes the window the
 * owner of all three nodes, through which they reach the data columns; before it, Redraw and
 * OnPaint do nothing. A press starts a drag, moves shift the selected node, and the release ends
 * the drag and decides the new selection from the nodes' current bounds.
 */
#include "output/curve_wnd.h"

#include "output/curve_axis_numbers.h"
#include "platform/imaging/painter.h"
#include "platform/ui/painter.h"

namespace ui = plat::ui;

CCurveWnd::CCurveWnd()
    : m_pImageNode(std::make_unique<CImageNode>()),
      m_pTitleNode(std::make_unique<CTitleNode>()),
      m_pCurveNode(std::make_unique<CCurveNode>()) {}

CCurveWnd::~CCurveWnd() = default;

bool CCurveWnd::CreateOver(ui::Window* parent, const ui::Rect& rect)
{
    return Create(parent, kControlId, rect, ui::WS_CHILD | ui::WS_VISIBLE, "CurveWnd");
}

int CCurveWnd::OnCreate(const ui::CreateParams& params)
{
    if (Window::OnCreate(params) == -1) return -1;
    m_bCreated = true;
    const ui::Rect client = GetClientRect();
    m_pTitleNode->SetPosition(client.Width() / 2, client.Height() - 50);
    m_pImageNode->SetPosition(client.Width() - 120, 50);
    for (CGraphicNode* node : Nodes())
        node->SetOwner(this);
    return 0;
}

void CCurveWnd::SetAxisLength(int xLength, int yLength)
{
    m_pCurveNode->SetXAxisLength(xLength);
    m_pCurveNode->SetYAxisLength(yLength);
}

void CCurveWnd::GetAxisLength(int& xLength, int& yLength) const
{
    xLength = m_pCurveNode->GetXAxisLength();
    yLength = m_pCurveNode->GetYAxisLength();
}

void CCurveWnd::CenterCurve()
{
    if (!m_pXData || !m_pYData) return;
    const ui::Rect client = GetClientRect();
    m_pCurveNode->CenterAt(client.Width() / 2, client.Height() / 2);
}

void CCurveWnd::DrawPicture()
{
    const ui::Rect client = GetClientRect();
    // At least one pixel each way, even while the client area is empty.
    m_picture = plat::img::Image::Filled(std::max(client.Width(), 1), std::max(client.Height(), 1), 255, 255, 255);
    if (!m_pCurveObj) return;
    plat::img::Painter painter(m_picture);
    painter.SetAntialias(true);
    // Legend and title lie on top of the curves.
    m_pCurveNode->Draw(painter);
    m_pImageNode->Draw(painter);
    m_pTitleNode->Draw(painter);
}

void CCurveWnd::Redraw()
{
    if (!m_bCreated) return;
    DrawPicture();
    Invalidate(false);
}

void CCurveWnd::OnPaint(ui::Painter& painter)
{
    if (!m_bCreated) return;
    DrawPicture();
    painter.DrawPixels(GetClientRect(), m_picture.width, m_picture.height, m_picture.rgba);
}

std::string CCurveWnd::FormatNumber(double value) { return CCurveAxisNumbers::FormatValue(value); }

std::array<CGraphicNode*, 3> CCurveWnd::Nodes() const
{
    return {m_pCurveNode.get(), m_pImageNode.get(), m_pTitleNode.get()};
}

CGraphicNode* CCurveWnd::GetSelectedNode() const
{
    // Curves come before legend and title, so where several nodes are selected, that order decides
    // which one is dragged.
    for (CGraphicNode* node : Nodes())
        if (node->IsSelected()) return node;
    return nullptr;
}

void CCurveWnd::OnLButtonDown(unsigned flags, ui::Point point)
{
    m_bDragging = true;
    m_ptLast = point;
    Window::OnLButtonDown(flags, point);
}

void CCurveWnd::OnMouseMove(unsigned flags, ui::Point point)
{
    CGraphicNode* node = GetSelectedNode();
    if (m_bDragging && node) {
        // Moves by the step since the last event, so the pointer keeps its place on the node: from
        // 100 to 107 adds 7. m_ptLast has to follow, or each step would be counted again.
        node->SetPosition(node->X() + point.x - m_ptLast.x, node->Y() + point.y - m_ptLast.y);
        m_ptLast = point;
        Redraw();
    }
    Window::OnMouseMove(flags, point);
}

void CCurveWnd::OnLButtonUp(unsigned flags, ui::Point point)
{
    m_bDragging = false;
    // Selection changes only on release, so a node has to be clicked first and dragged with a
    // later press.
    for (CGraphicNode* node : Nodes())
        node->SetSelected(node->HitTest(point.x, point.y));
    Redraw();
    Window::OnLButtonUp(flags, point);
}
