/*
 * Lists the active document's data sets, one row each, with the data set's pointer kept as the
 * row's item data. A right click opens a menu whose commands run ShowSelected, which shows or
 * hides the selected data sets at once and rewrites their last column. OK then adapts the
 * colouring: several shown data sets go through ShowMultiFile, a single one through the preferred
 * data set, and none leaves it alone.
 */
#include "frame/dlg_file_manager.h"

#include <vector>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "platform/ui/desktop.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_map.h"

using namespace plat::ui;

namespace {

constexpr int kShowCommand = 32783;
constexpr int kHideCommand = 32784;
constexpr int kChineseMenu = 2030;
constexpr int kEnglishMenu = 2218;
constexpr int kShownColumn = 2;

CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

const char* ShownText(bool shown) { return shown ? "Yes" : "No"; }

}  // namespace

CDlgFileManager::CDlgFileManager(Window* parent) : Dialog(IDD, parent) {
    Map().OnCommand(kShowCommand, [this] { ShowSelected(true); });
    Map().OnCommand(kHideCommand, [this] { ShowSelected(false); });
    Map().OnNotify(NM_RCLICK, kListId, [this](NotifyHeader&, LResult& result) {
        OnListRightClick();
        result = 0;
    });
}

void CDlgFileManager::DoDataExchange(DataExchange& dx) { dx.Control(kListId, m_list); }

bool CDlgFileManager::OnInitDialog() {
    Dialog::OnInitDialog();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    const bool chinese = CSystemConfig::GetInstance()->IsCHSLang();
    m_list.InsertColumn(0, chinese ? "序号" : "Number", LVCFMT_LEFT, 50);
    m_list.InsertColumn(1, chinese ? "名称" : "Name", LVCFMT_LEFT, 300);
    m_list.InsertColumn(2, chinese ? "显示/隐藏" : "Show/Hide", LVCFMT_LEFT, 120);
    if (!chinese) {
        SetWindowText("File Manager");
        SetDlgItemText(IDOK, "OK");
        SetDlgItemText(IDCANCEL, "Cancel");
    }
    RefreshList();
    return true;
}

void CDlgFileManager::RefreshList() {
    m_list.DeleteAllItems();
    const CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    int row = 0;
    for (CFileObject* file : document->GetFileList()) {
        m_list.InsertItem(row, std::to_string(row + 1));
        // The pointer owns nothing and holds only while the document keeps the data set, so the
        // list has to be refilled after one is removed.
        m_list.SetItemData(row, reinterpret_cast<ItemData>(file));
        m_list.SetItemText(row, 1, file->GetFileName().string());
        m_list.SetItemText(row, kShownColumn, ShownText(file->IsShow() != 0));
        ++row;
    }
}

void CDlgFileManager::ShowAndRefresh() {
    RefreshList();
    ShowWindow(SW_SHOW);
}

void CDlgFileManager::ShowSelected(bool show) {
    // Starting from -1 finds the first selected row; each search goes on after the last one found,
    // and a negative result ends the loop.
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED)) {
        auto* file = reinterpret_cast<CFileObject*>(m_list.GetItemData(row));
        file->ShowFile(show ? 1 : 0);
        m_list.SetItemText(row, kShownColumn, ShownText(show));
    }
}

void CDlgFileManager::OnListRightClick() {
    Menu menu;
    if (!menu.LoadMenu(CSystemConfig::GetInstance()->IsCHSLang() ? kChineseMenu : kEnglishMenu)) return;
    Menu* popup = menu.GetSubMenu(0);
    if (popup == nullptr) return;
    const Point at = Desktop::Get().GetCursorPos();
    // With this dialog as the owner, the chosen command arrives at the handlers mapped in the
    // constructor.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
}

void CDlgFileManager::OnOK() {
    Dialog::OnOK();
    CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    std::vector<CFileObject*> shown;
    document->GetActiveFiles(shown);
    // With nothing shown there is no range to fit: merging none would
    // invert every variable's range.
    if (shown.empty()) return;
    // Ranges are merged per variable: 0 to 5 and 3 to 9 become 0 to 9. ShowMultiFile also updates
    // the data sets and redraws, so nothing is left to do.
    if (shown.size() > 1) {
        document->ShowMultiFile(shown);
        return;
    }
    document->UpdateContourMap();
    CTIRN3DContourObject& contour = document->GetTirnContour();
    // An id that finds no data set skips the new copy of the variable list; the redraw still
    // follows.
    if (CFileObject* preferred = document->GetFileByID(contour.GetPeferenceFileID())) {
        contour.SetPeferenceFile(preferred);
        preferred->UpdateFile();
    }
    CComFunction::Update();
}
