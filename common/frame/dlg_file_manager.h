#pragma once
// The file manager: the data sets of the active document in a list, each
// shown or hidden from the list's menu; OK makes the colour scale fit the
// data sets left shown.
#include "platform/ui/dialog.h"
#include "platform/ui/list_ctrl.h"

class CDlgFileManager : public plat::ui::Dialog {
public:
    static constexpr int IDD = 2029;
    static constexpr int kListId = 2048;

    explicit CDlgFileManager(plat::ui::Window* parent = nullptr);

    // Fills the list again and shows the dialog (a later request while hidden).
    void ShowAndRefresh();
    void RefreshList();
    plat::ui::ListCtrl& GetList() { return m_list; }

protected:
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ShowSelected(bool show);
    void OnListRightClick();

    plat::ui::ListCtrl m_list;
};
