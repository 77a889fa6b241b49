/*
 * Edits the work folder, the picture output flags and the interface language. Clicks on the check
 * boxes write straight to the shared CSystemConfig object, so there is nothing to take back later.
 * The folder differs: browsing or typing changes only the text box, and Apply hands that text to
 * SetUpWorkFolder.
 */
#include "setup/dlg_other_setting.h"

#include "foundation/com_function.h"
#include "frame/system_config.h"
#include "platform/system/encoding.h"
#include "platform/ui/message_map.h"
#include "platform/ui/messages.h"
#include "setup/dlg_work_space_setting.h"
#include "setup/english_captions.h"
#include "setup/work_folder_setup.h"

namespace {

constexpr int kFolderBox = 2031;
constexpr int kBrowseButton = 2030;
constexpr int kLogoBox = 3007;
constexpr int kGraphBox = 3008;
constexpr int kColorBarBox = 3010;
constexpr int kChineseBox = 3009;
constexpr int kEnglishBox = 3011;

}  // namespace

CDlgOtherSetting::CDlgOtherSetting(plat::ui::Window* parent) : Dialog(IDD, parent) {
    CSystemConfig* config = CSystemConfig::GetInstance();
    // The flag goes by reference, so OnOutputFlag writes the configuration's own field; the
    // captured pointer must stay valid as long as the dialog handles clicks.
    Map().OnCommand(kLogoBox, [this, config] { OnOutputFlag(kLogoBox, config->m_bOutputLogo); });
    Map().OnCommand(kGraphBox, [this, config] { OnOutputFlag(kGraphBox, config->m_bOutputGraphics); });
    Map().OnCommand(kColorBarBox, [this, config] { OnOutputFlag(kColorBarBox, config->m_bOutputColorBar); });
    Map().OnCommand(kChineseBox, [this] { OnLanguage(kChineseBox, kEnglishBox, "CHS", "ENG"); });
    Map().OnCommand(kEnglishBox, [this] { OnLanguage(kEnglishBox, kChineseBox, "ENG", "CHS"); });
    Map().OnCommand(kBrowseButton, [this] { OnBrowse(); });
}

bool CDlgOtherSetting::OnInitDialog() {
    Dialog::OnInitDialog();
    CSystemConfig* config = CSystemConfig::GetInstance();
    // Any result but 1 ends the set-up here, and the boxes, folder text and captions keep the
    // template's state.
    if (CComFunction::CreateMultiDirectory(config->GetWorkPath()) != 1) return true;
    const auto check = [this](int box, bool on) {
        CheckDlgButton(box, on ? plat::ui::BST_CHECKED : plat::ui::BST_UNCHECKED);
    };
    check(kLogoBox, config->m_bOutputLogo);
    check(kGraphBox, config->m_bOutputGraphics);
    check(kColorBarBox, config->m_bOutputColorBar);
    // Case is ignored, and any language other than CHS shows as English, so exactly one of the two
    // boxes starts checked.
    const bool chinese = plat::sys::EqualsNoCase(config->GetLanguage(), "CHS");
    check(kChineseBox, chinese);
    check(kEnglishBox, !chinese);
    SetDlgItemText(kFolderBox, config->GetWorkPath());
    InitEngEdition();
    return true;
}

void CDlgOtherSetting::OnOutputFlag(int box, bool& flag) { flag = IsDlgButtonChecked(box) == plat::ui::BST_CHECKED; }

// Keeps the two boxes opposite, whichever way the click went. Checking Chinese unchecks English
// and sets CHS; clicking Chinese again to uncheck it checks English and sets ENG.
void CDlgOtherSetting::OnLanguage(int clicked, int other, const char* language, const char* otherLanguage) {
    const bool checked = IsDlgButtonChecked(clicked) == plat::ui::BST_CHECKED;
    CheckDlgButton(other, checked ? plat::ui::BST_UNCHECKED : plat::ui::BST_CHECKED);
    CSystemConfig::GetInstance()->SetLanguage(checked ? language : otherLanguage);
}

void CDlgOtherSetting::OnBrowse() {
    // Shown only; the folder becomes the work folder on Apply.
    if (const auto chosen = BrowseForWorkFolder(nullptr)) SetDlgItemText(kFolderBox, *chosen);
}

bool CDlgOtherSetting::Apply() {
    // Blanks around a typed path are trimmed from the local copy only, and the text box keeps what
    // was typed.
    std::string folder = GetDlgItemText(kFolderBox);
    CComFunction::TrimLeft_New(folder);
    CComFunction::TrimRight_New(folder);
    return SetUpWorkFolder(folder, this);
}

void CDlgOtherSetting::InitEngEdition() {
    SetEnglishCaptions(*this, {{2142, "Workspace"},
                               {2098, "Output setting"},
                               {2143, "Output range"},
                               {kLogoBox, "Morvane symbol"},
                               {kGraphBox, "Graph"},
                               {kColorBarBox, "Color bar"},
                               {2144, "Language"},
                               {kChineseBox, "Simplified Chinese"},
                               {kEnglishBox, "English"}});
}
