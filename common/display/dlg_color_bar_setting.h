#pragma once
// The colour-bar settings dialog: one tab control holding the colour-map
// editor page, the levels page and the display page. Every change on a
// page takes effect at once. Only the levels page is refilled when shown.
// Return ends the dialog only when the field typed in takes its text.
#include "display/dlg_color_map.h"
#include "display/dlg_modify_color_bar.h"
#include "display/dlg_modify_color_bar_value.h"
#include "platform/ui/dialog.h"
#include "platform/ui/tab_ctrl.h"

class CDlgColorBarSetting : public plat::ui::Dialog {
public:
    static constexpr int IDD = 5101;

    explicit CDlgColorBarSetting(plat::ui::Window* parent = nullptr);

    // Shows the current tab's page, then the dialog with the show command.
    void ShowDlg(int command);

    CDlgColorMap& GetColorMapPage() { return m_dlgColorMap; }
    CDlgModifyColorBarValue& GetValuePage() { return m_dlgValue; }
    CDlgModifyColorBar& GetDisplayPage() { return m_dlgDisplay; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnOK() override;

private:
    void ShowCurrentPage();

    CDlgColorMap m_dlgColorMap;
    CDlgModifyColorBarValue m_dlgValue;
    CDlgModifyColorBar m_dlgDisplay;
    int m_nCurTab = 0;
    plat::ui::TabCtrl m_tab;  // 2032
};
