/*
 * Builds a docking pane from nested windows: the tab window fills the pane, and the list sits on
 * its one tab. Creation runs from the outside in and destruction from the inside out.
 */
#include "frame/output_dock_pane.h"

#include "platform/ui/styles.h"

using namespace plat::ui;

void COutputList::OnContextMenu(Window*, Point) {}

CTqOutputDockPane::~CTqOutputDockPane() {
    // The list lives on the tab window, so it goes first.
    if (m_list.IsCreated()) m_list.DestroyWindow();
    if (m_tabs.IsCreated()) m_tabs.DestroyWindow();
    if (IsCreated()) DestroyWindow();
}

int CTqOutputDockPane::OnCreate(const CreateParams& params) {
    if (DockablePane::OnCreate(params) == -1) return -1;
    // The tabs come before the list because they are its parent; a failure of either makes the
    // pane's creation fail with -1.
    if (!m_tabs.Create(this, 1, Rect{}, WS_CHILD | WS_VISIBLE)) return -1;
    if (!m_list.Create(&m_tabs, 2, Rect{}, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | LBS_NOINTEGRALHEIGHT)) {
        return -1;
    }
    m_tabs.AddTab(&m_list, "输出", 0, true);
    FillBuildWindow();
    return 0;
}

void CTqOutputDockPane::OnSize(unsigned type, int cx, int cy) {
    DockablePane::OnSize(type, cx, cy);
    // SWP_NOMOVE makes the -1 positions irrelevant, so only the size changes.
    if (m_tabs.IsCreated()) m_tabs.SetWindowPos(nullptr, -1, -1, cx, cy, SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
}

void CTqOutputDockPane::FillBuildWindow() {
    m_list.AddString("生成输出正显示在此处。");
    m_list.AddString("输出正显示在列表视图的行中");
    m_list.AddString("但您可以根据需要更改其显示方式...");
}
