/*
 * Hosts three child dialogs inside one tab control and shows one of them at a time. m_nCurTab is
 * the shared state: a tab change stores the new selection there, and ShowCurrentPage turns it into
 * one show and two hides. OnInitDialog creates the pages as children of the tab control, so they
 * have windows to show only after it has run.
 */
#include "display/dlg_color_bar_setting.h"

#include "frame/system_config.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/messages.h"

namespace ui = plat::ui;

namespace {

constexpr int kTab = 2032;
// The tabs' row above the pages.
constexpr int kTabRowHeight = 20;

}  // namespace

CDlgColorBarSetting::CDlgColorBarSetting(ui::Window* parent) : Dialog(IDD, parent) {
    Map().OnNotify(ui::TCN_SELCHANGE, kTab, [this](ui::NotifyHeader&, ui::LResult&) {
        m_nCurTab = m_tab.GetCurSel();
        ShowCurrentPage();
    });
}

void CDlgColorBarSetting::DoDataExchange(ui::DataExchange& dx) {
    Dialog::DoDataExchange(dx);
    dx.Control(kTab, m_tab);
}

bool CDlgColorBarSetting::OnInitDialog() {
    Dialog::OnInitDialog();
    m_dlgColorMap.Create(CDlgColorMap::IDD, &m_tab);
    m_dlgValue.Create(CDlgModifyColorBarValue::IDD, &m_tab);
    m_dlgDisplay.Create(CDlgModifyColorBar::IDD, &m_tab);
    ui::Rect pages = m_tab.GetClientRect();
    // The pages are placed in the tab control's client coordinates, so just the top edge moves: a
    // client area 300 high leaves them 20 to 300.
    pages.top += kTabRowHeight;
    for (ui::Dialog* page : {static_cast<ui::Dialog*>(&m_dlgColorMap), static_cast<ui::Dialog*>(&m_dlgValue),
                             static_cast<ui::Dialog*>(&m_dlgDisplay)}) {
        page->MoveWindow(pages, true);
    }
    const bool chinese = CSystemConfig::GetInstance()->IsCHSLang();
    m_tab.InsertItem(0, chinese ? "顔色表" : "Color Map");
    m_tab.InsertItem(1, chinese ? "修改" : "Modify");
    m_tab.InsertItem(2, chinese ? "显示设置" : "Display Setting");
    m_tab.SetCurSel(m_nCurTab);
    // The first page is shown by a direct call, without relying on a change notification from
    // SetCurSel.
    ShowCurrentPage();
    if (!chinese) SetWindowText("Color Map Setting");
    return true;
}

void CDlgColorBarSetting::OnOK() {
    if (m_dlgDisplay.TakesTyped()) Dialog::OnOK();
}

void CDlgColorBarSetting::ShowDlg(int command) {
    ShowCurrentPage();
    ShowWindow(command);
}

void CDlgColorBarSetting::ShowCurrentPage() {
    m_dlgColorMap.ShowWindow(m_nCurTab == 0 ? ui::SW_SHOW : ui::SW_HIDE);
    // By name: the levels page refills itself when shown.
    m_dlgValue.ShowWindow(m_nCurTab == 1 ? ui::SW_SHOW : ui::SW_HIDE);
    m_dlgDisplay.ShowWindow(m_nCurTab == 2 ? ui::SW_SHOW : ui::SW_HIDE);
}
