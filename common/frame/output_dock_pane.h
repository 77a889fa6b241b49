#pragma once
// A docking pane meant to show lines of output in a list on a tab "输出".
// It is filled at creation with three sample lines; no program shows it.
#include "platform/ui/dock_pane.h"
#include "platform/ui/list_box.h"
#include "platform/ui/tab_ctrl.h"

// The pane's list; it shows no context menu of its own.
class COutputList : public plat::ui::ListBox {
protected:
    void OnContextMenu(plat::ui::Window* window, plat::ui::Point point) override;
};

class CTqOutputDockPane : public plat::ui::DockablePane {
public:
    ~CTqOutputDockPane() override;
    plat::ui::TabWindow& GetTabs() { return m_tabs; }
    COutputList& GetList() { return m_list; }

protected:
    int OnCreate(const plat::ui::CreateParams& params) override;
    void OnSize(unsigned type, int cx, int cy) override;
    void FillBuildWindow();

private:
    plat::ui::TabWindow m_tabs;
    COutputList m_list;
};
