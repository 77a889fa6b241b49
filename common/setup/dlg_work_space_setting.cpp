/*
 * Lets the user choose the work folder, by typing or through the folder browser, and hands it to
 * SetUpWorkFolder on OK. The text box is the source of truth at that moment: browsing only writes
 * into it, and OnOK reads it back, trims it and rejects inner blanks. The dialog closes only after
 * the set-up has succeeded.
 */
#include "setup/dlg_work_space_setting.h"

#include <filesystem>
#include <system_error>

#include "foundation/com_function.h"
#include "frame/main_menu_tree_ctrl.h"
#include "frame/system_config.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/message_map.h"
#include "platform/ui/messages.h"
#include "setup/english_captions.h"
#include "setup/work_folder_setup.h"

namespace {

constexpr int kFolderBox = 2005;
constexpr int kBrowseButton = 2018;
constexpr int kOpenFolderButton = 2029;
constexpr const char* kBrowseTitle = "文件浏览对话框";
// File-system folders only, with an edit box, in the new dialog style.
constexpr unsigned kBrowseFlags = 0x51;
constexpr const char* kBlankMessage = "选择的目录中包含空格，请重新设置不包含空格的工作目录";

}  // namespace

// The error_code overload of is_directory keeps an unreadable or malformed path from throwing;
// such a path simply counts as not existing, and the browser then starts from an empty path.
std::optional<std::string> BrowseForWorkFolder(plat::ui::Window* owner) {
    const std::string& configured = CSystemConfig::GetInstance()->GetWorkPath();
    std::error_code error;
    const bool preselect = !configured.empty() && std::filesystem::is_directory(configured, error);
    const auto chosen =
        plat::ui::BrowseForFolder(kBrowseTitle, kBrowseFlags, preselect ? std::filesystem::path(configured) : std::filesystem::path{}, owner);
    if (!chosen) return std::nullopt;
    return chosen->string();
}

CDlgWorkSpaceSetting::CDlgWorkSpaceSetting(plat::ui::Window* parent) : Dialog(IDD, parent) {
    Map().OnCommand(kBrowseButton, [this] { OnBrowse(); });
    Map().OnCommand(kOpenFolderButton, [] { OpenWorkFolder(); });
}

void CDlgWorkSpaceSetting::DoDataExchange(plat::ui::DataExchange& dx) { dx.Text(kFolderBox, m_strFolder); }

bool CDlgWorkSpaceSetting::OnInitDialog() {
    const std::string& configured = CSystemConfig::GetInstance()->GetWorkPath();
    // Any result other than 1 leaves m_strFolder empty, so an unusable configured folder is not
    // offered as the current one.
    if (CComFunction::CreateMultiDirectory(configured) != 1) return Dialog::OnInitDialog();
    m_strFolder = configured;
    Dialog::OnInitDialog();
    InitEngEdition();
    return true;
}

void CDlgWorkSpaceSetting::OnBrowse() {
    // The choice becomes the work folder only when it is set up, so a
    // cancelled dialog never changes the folder of the next start.
    if (const auto chosen = BrowseForWorkFolder(this)) {
        m_strFolder = *chosen;
        // OnOK reads the box and not m_strFolder, so the choice has to be written to the control
        // as well.
        SetDlgItemText(kFolderBox, m_strFolder);
    }
}

void CDlgWorkSpaceSetting::OnOK() {
    std::string folder = GetDlgItemText(kFolderBox);
    CComFunction::TrimLeft_New(folder);
    CComFunction::TrimRight_New(folder);
    // Only blanks inside the path count, because the outer ones are already trimmed: " D:/run "
    // passes as "D:/run", while "D:/my run" is refused and the dialog stays open for a correction.
    if (folder.find(' ') != std::string::npos) {
        MessageBox(kBlankMessage, {}, plat::ui::MB_OK);
        return;
    }
    if (!SetUpWorkFolder(folder, this)) return;
    m_strFolder = folder;
    EndDialog(plat::ui::IDOK);
}

void CDlgWorkSpaceSetting::InitEngEdition() {
    SetEnglishCaptions(*this, {{0, "Workspace"},
                               {kOpenFolderButton, "Open Folder"},
                               {plat::ui::IDOK, "Setting"},
                               {plat::ui::IDCANCEL, "Cancel"}});
}
