#pragma once
// The workflow tree: the steps of a simulation in the order an engineer
// works through them. Every item carries the number of the command it runs
// as its item data; a double-click on an item or an entry of its context
// menu sends that number to the active document's command manager.
#include <string>

#include "frame/tree_ctrl_ex_bom.h"

class CMainMenuTreeCtrl : public CTreeCtrlExBom {
public:
    // Item data of the items that commands and the pane look for.
    static constexpr int kWorkFolderGroup = 218;
    static constexpr int kWorkPathItem = 219;
    static constexpr int kLoadControlGroup = 206;
    static constexpr int kGeneralLoadItem = 207;
    static constexpr int kExcavationItem = 208;
    static constexpr int kComputeItem = 213;
    // Shown for the work path while no work folder is set.
    static constexpr const char* kNotSet = "未设定";

    CMainMenuTreeCtrl();

    // Creates the window and builds the items; always true.
    bool Create(plat::ui::Style style, const plat::ui::Rect& rect, plat::ui::Window* parent, int id);
    // Non-zero marks the general load as the current kind, 0 the excavation.
    void SetLoadControlType(int kind);
    // The work-path item shows the configured work folder again.
    void ModifyWorkSpaceItem();

protected:
    void OnitialTree();
    void OnLButtonDblClk(unsigned flags, plat::ui::Point point) override;
    void OnRButtonDown(unsigned flags, plat::ui::Point point) override;

private:
    void On32947SettingParam();
    void On32948SetCurrent();
    void On32951ComputeMode();
    void On32953ModifyWorkspace();
    void OnOpenFloder();
    // The selected item's data; -1 when no item is selected.
    int SelectedItemData() const;
    void DrawUnfocusedSelection(plat::ui::NotifyHeader& header, plat::ui::LResult& result);

};

// Sends the command to the active document's command manager, when both exist.
void SendWorkflowCommand(int type, long long first, unsigned long long second);
// Opens the configured work folder with the desktop's own opener.
void OpenWorkFolder();
// The work folder as the tree shows it: the folder, or "未设定" when empty.
std::string WorkPathItemText();
