#pragma once
// The settings window: the display page and the other-settings page on one
// tab control. Apply sets up the work folder and redraws; Exit hides the
// window, which stays for the next opening.
#include "platform/ui/dialog.h"
#include "platform/ui/tab_ctrl.h"
#include "setup/dlg_other_setting.h"
#include "setup/dlg_show_setting.h"

class CDlgSystemSetting : public plat::ui::Dialog {
public:
    static constexpr int IDD = 1000;
    explicit CDlgSystemSetting(plat::ui::Window* parent = nullptr);

    CDlgShowSetting& GetShowPage() { return m_dlgShow; }
    CDlgOtherSetting& GetOtherPage() { return m_dlgOther; }
    plat::ui::TabCtrl& GetTab() { return m_tab; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnOK() override;

private:
    void ShowCurrentPage();

    plat::ui::TabCtrl m_tab;  // 1003
    CDlgShowSetting m_dlgShow;
    CDlgOtherSetting m_dlgOther;
    int m_nCurTab = 0;
};
