/*
 * Keeps a line page and a point page on one tab control and shows the page whose tab is selected.
 * A read command asks for a text file, and the selected tab decides how it is parsed: on the line
 * tab the file holds requests that can feed both pages, on the point tab it holds a table that
 * feeds the point page alone. Text is converted from GBK to UTF-8 before it is parsed. m_nCurTab
 * is the shared state: the tab notification sets it, and both the page display and the file
 * reading follow it.
 */
#include "output/dlg_output_bl.h"

#include <optional>
#include <string>
#include <vector>

#include "frame/system_config.h"
#include "output/probe_requests.h"
#include "platform/system/encoding.h"
#include "platform/system/text_file.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/notify.h"

namespace fs = std::filesystem;
namespace ui = plat::ui;

namespace {

constexpr int kTab = 1225;
constexpr int kRead = 32789;
constexpr int kEnglishMenu = 2043;
constexpr int kPageMargin = 20;
constexpr const char* kFilter = "文本 file (*.txt)|*.txt|";
// Hide read-only, path must exist, prompt before overwriting.
constexpr unsigned kOpenFlags = 0x806;

// The file's lines as UTF-8; nullopt with the message when it cannot be
// read, and also nullopt, silently, when there is no such file.
std::optional<std::vector<std::string>> ReadGbkLines(const fs::path& path) {
    std::error_code error;
    // The error_code overload returns false instead of throwing, so a path that cannot be queried
    // is treated like a missing file.
    if (!fs::exists(path, error)) return std::nullopt;
    std::optional<std::vector<std::string>> lines = plat::sys::ReadLines(path);
    if (!lines) {
        ui::MessageBox(CDlgOutPutBL::kReadFailedMessage, ui::MB_OK);
        return std::nullopt;
    }
    for (std::string& line : *lines) line = plat::sys::GbkToUtf8(line);
    return lines;
}

}  // namespace

CDlgOutPutBL::CDlgOutPutBL(ui::Window* parent) : Dialog(IDD, parent) {
    Map().OnNotify(ui::TCN_SELCHANGE, kTab, [this](ui::NotifyHeader&, ui::LResult&) {
        m_nCurTab = m_tab.GetCurSel();
        ShowCurrentPage();
    });
    Map().OnCommand(kRead, [this] { OnReadFile(); });
}

void CDlgOutPutBL::DoDataExchange(ui::DataExchange& dx) {
    Dialog::DoDataExchange(dx);
    dx.Control(kTab, m_tab);
}

bool CDlgOutPutBL::OnInitDialog() {
    Dialog::OnInitDialog();
    m_linePage.Create(CDlgOutPutBLDFLine::IDD, &m_tab);
    m_pointPage.Create(CDlgOutPutBLByPoint::IDD, &m_tab);
    ui::Rect pages = m_tab.GetClientRect();
    // The margin comes off each side: a client area from 0 to 300 leaves a page from 20 to 280.
    pages.left += kPageMargin;
    pages.top += kPageMargin;
    pages.right -= kPageMargin;
    pages.bottom -= kPageMargin;
    for (ui::Dialog* page : {static_cast<ui::Dialog*>(&m_linePage), static_cast<ui::Dialog*>(&m_pointPage)}) {
        page->SetBackgroundColor(0xFFFFFF);
        page->MoveWindow(pages, true);
    }
    const bool chinese = CSystemConfig::GetInstance()->IsCHSLang();
    m_tab.InsertItem(0, chinese ? "直线" : "Line");
    m_tab.InsertItem(1, chinese ? "点" : "Point");
    m_tab.SetCurSel(m_nCurTab);
    ShowCurrentPage();
    InitEngEdition();
    return true;
}

void CDlgOutPutBL::InitEngEdition() {
    if (CSystemConfig::GetInstance()->IsCHSLang()) return;
    SetWindowText("Output variable");
    SetMenu(ui::Menu::Load(kEnglishMenu));
}

void CDlgOutPutBL::ShowCurrentPage() {
    // An index other than 0 or 1, such as -1 for no selection, leaves both pages as they are.
    if (m_nCurTab != 0 && m_nCurTab != 1) return;
    m_linePage.ShowWindow(m_nCurTab == 0 ? ui::SW_SHOW : ui::SW_HIDE);
    m_pointPage.ShowWindow(m_nCurTab == 1 ? ui::SW_SHOW : ui::SW_HIDE);
}

void CDlgOutPutBL::RedrawWhenRootChanged() {
    m_linePage.RedrawWhenRootChanged();
    m_pointPage.GetList().RedrawWhenRootChanged();
}

void CDlgOutPutBL::OnReadFile() {
    ui::FileDialog dialog(true, "txt", "", kOpenFlags, kFilter, nullptr);
    std::error_code error;
    if (!m_folder.empty() && fs::is_directory(m_folder, error)) dialog.SetInitialFolder(m_folder);
    if (dialog.DoModal() != ui::IDOK) return;
    const fs::path path = dialog.GetPathName();
    // Appending an empty path keeps a trailing separator, so a/b/c.txt is remembered as a/b/. The
    // folder is kept even when reading the file then fails.
    m_folder = path.parent_path() / "";
    if (m_nCurTab == 0) ReadBLFile(path);
    else if (m_nCurTab == 1) ReadPointFile(path);
}

void CDlgOutPutBL::ReadBLFile(const fs::path& path) {
    const std::optional<std::vector<std::string>> lines = ReadGbkLines(path);
    if (!lines) return;
    for (const ProbeRequest& request : ParseProbeRequests(*lines)) {
        // A request holds either a line or a point, so what is not a line must be a point for
        // std::get to succeed. The result of AddLine is ignored on purpose of the loop: a refused
        // line shows its message and the requests after it are still handled.
        if (const auto* line = std::get_if<ProbeLineRequest>(&request)) {
            m_linePage.AddLine(line->start, line->end, line->count);
        } else {
            m_pointPage.AddPoint(std::get<MPoint3>(request));
        }
    }
}

void CDlgOutPutBL::ReadPointFile(const fs::path& path) {
    const std::optional<std::vector<std::string>> lines = ReadGbkLines(path);
    if (!lines) return;
    for (const MPoint3& point : ParsePointTable(*lines)) m_pointPage.AddPoint(point);
}
