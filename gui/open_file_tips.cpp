/*
 * Shows three radio buttons whose position in kChoiceButtons is the choice they stand for, and
 * keeps the chosen one in a static that outlives the dialog.
 */
#include "open_file_tips.h"

#include "frame/system_config.h"
#include "platform/ui/message_map.h"

namespace {
// Radio buttons in the order of the choices.
constexpr int kChoiceButtons[] = {1271, 1169, 1227};
}  // namespace

int COpenFileTips::s_choice = 0;

COpenFileTips::COpenFileTips(plat::ui::Window* parent) : Dialog(IDD, parent) {
    for (int choice = 0; choice < 3; ++choice) {
        // Stored at the click, not at OK, so Cancel does not bring the earlier choice back. The
        // index is captured by value, giving each handler its own.
        Map().OnCommand(kChoiceButtons[choice], [choice] { s_choice = choice; });
    }
}

bool COpenFileTips::OnInitDialog() {
    Dialog::OnInitDialog();
    for (int choice = 0; choice < 3; ++choice) CheckDlgButton(kChoiceButtons[choice], choice == s_choice ? 1 : 0);
    if (!CSystemConfig::GetInstance()->IsCHSLang()) {
        SetWindowText("Open file warning");
        SetDlgItemText(1000, "A data file is already open in the view");
        SetDlgItemText(1271, "Replace data set and reset setting");
        SetDlgItemText(1169, "Replace data set and retain setting");
        SetDlgItemText(1227, "Add to current data set");
        SetDlgItemText(plat::ui::IDOK, "OK");
        SetDlgItemText(plat::ui::IDCANCEL, "Cancel");
    }
    return true;
}
