/*
 * Hosts two settings pages on a tab control and shows one at a time. m_nCurTab holds the current
 * page; the tab notification, OnInitDialog and a refused OK set the tab or the page from it
 * through ShowCurrentPage. OK applies the display page first and the other page only if that
 * succeeds.
 */
#include "setup/dlg_system_setting.h"

#include "foundation/com_function.h"
#include "frame/system_config.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/message_map.h"
#include "platform/ui/messages.h"
#include "platform/ui/notify.h"
#include "setup/english_captions.h"

namespace ui = plat::ui;

namespace {
constexpr int kTab = 1003;
// Room between the tab control's edge and its pages.
constexpr int kPageInset = 20;
}  // namespace

CDlgSystemSetting::CDlgSystemSetting(ui::Window* parent) : Dialog(IDD, parent) {
    Map().OnNotify(ui::TCN_SELCHANGE, kTab, [this](ui::NotifyHeader&, ui::LResult&) {
        const int selected = m_tab.GetCurSel();
        // Without a selected tab the current page stays.
        if (selected < 0) return;
        m_nCurTab = selected;
        ShowCurrentPage();
    });
}

void CDlgSystemSetting::DoDataExchange(ui::DataExchange& dx) {
    Dialog::DoDataExchange(dx);
    dx.Control(kTab, m_tab);
}

bool CDlgSystemSetting::OnInitDialog() {
    Dialog::OnInitDialog();
    m_dlgShow.Create(CDlgShowSetting::IDD, &m_tab);
    m_dlgOther.Create(CDlgOtherSetting::IDD, &m_tab);
    // Both pages get the same rectangle: a client area of 400 by 300 leaves 360 by 260 for them.
    ui::Rect pages = m_tab.GetClientRect();
    pages.left += kPageInset;
    pages.top += kPageInset;
    pages.right -= kPageInset;
    pages.bottom -= kPageInset;
    m_dlgShow.MoveWindow(pages, true);
    m_dlgOther.MoveWindow(pages, true);
    // White pages stand apart from the tab control's face around them.
    m_dlgShow.SetBackgroundColor(0xFFFFFF);
    m_dlgOther.SetBackgroundColor(0xFFFFFF);
    const bool chinese = CSystemConfig::GetInstance()->IsCHSLang();
    // The tab positions 0 and 1 are the values ShowCurrentPage compares with, so order and numbers
    // must change together.
    m_tab.InsertItem(0, chinese ? "显示设置" : "Display setting");
    m_tab.InsertItem(1, chinese ? "其他设置" : "Other setting");
    m_tab.SetCurSel(m_nCurTab);
    ShowCurrentPage();
    SetEnglishCaptions(*this, {{0, "System setting"}, {ui::IDOK, "OK"}, {ui::IDCANCEL, "Cancel"}});
    return true;
}

void CDlgSystemSetting::ShowCurrentPage() {
    m_dlgShow.ShowWindow(m_nCurTab == 0 ? ui::SW_SHOW : ui::SW_HIDE);
    m_dlgOther.ShowWindow(m_nCurTab == 1 ? ui::SW_SHOW : ui::SW_HIDE);
}

// Does not call the base OnOK, so the window stays open after applying.
void CDlgSystemSetting::OnOK() {
    // A size the display page refuses is shown on its page, and the work
    // folder is not set up meanwhile.
    if (!m_dlgShow.Apply()) {
        m_nCurTab = 0;
        m_tab.SetCurSel(m_nCurTab);
        // The page is made visible before its size box (1012) gets the focus, since a hidden
        // control is no use for typing.
        ShowCurrentPage();
        m_dlgShow.GetDlgItem(1012)->SetFocus();
        return;
    }
    m_dlgOther.Apply();
    CComFunction::Update();
}
