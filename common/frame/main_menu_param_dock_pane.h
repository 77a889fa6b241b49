#pragma once
// The workflow pane: the workflow tree under a one-button toolbar that
// starts the solver, with a tip on the button. The graphical program's
// frame creates it, docks it and registers it with the UI manager.
#include <string>

#include "frame/main_menu_tree_ctrl.h"
#include "platform/ui/dock_pane.h"
#include "platform/ui/image_list.h"
#include "platform/ui/tool_bar.h"

class CMainMenuParamDockPane : public plat::ui::DockablePane {
public:
    static constexpr int kTreeId = 32947;
    static constexpr int kToolBarId = 4176;
    static constexpr int kRunCommand = 4181;

    CMainMenuParamDockPane();
    ~CMainMenuParamDockPane() override;

    CMainMenuTreeCtrl* GetTreeCtrl() { return &m_tree; }
    // The work folder the tree shows; empty while none is set (or no tree).
    std::string GetWorkPath() const;
    plat::ui::ToolBar& GetToolBar() { return m_toolBar; }
    plat::ui::ToolTipCtrl& GetToolTip() { return m_tip; }
    plat::ui::ImageList& GetImageList() { return m_images; }

    void AdjustLayout() override;
    bool PreTranslateMessage(const plat::ui::Message& msg) override;

protected:
    int OnCreate(const plat::ui::CreateParams& params) override;
    void OnSize(unsigned type, int cx, int cy) override;
    void OnPaint(plat::ui::Painter& painter) override;

private:
    void LoadTreeImage();
    void OnitialTipCtrl();
    void OnRun();

    CMainMenuTreeCtrl m_tree;
    plat::ui::ImageList m_images;
    plat::ui::ToolBar m_toolBar;
    plat::ui::ToolTipCtrl m_tip;
};
