/*
 * Passes a string through a modal dialog: the constructor stores it, OnInitDialog fills the edit,
 * and OnOK reads it back before the base class ends the dialog.
 */
#include "display/dlg_define_velk_text.h"

#include <utility>

#include "frame/tq_resource_guard.h"
#include "platform/ui/messages.h"

CDlgDefineVelkText::CDlgDefineVelkText(plat::ui::Window* parent, std::string text)
    : Dialog(kTemplate, parent), m_text(std::move(text)) {}

bool CDlgDefineVelkText::OnInitDialog() {
    Dialog::OnInitDialog();
    SetDlgItemText(2235, m_text);
    return true;
}

void CDlgDefineVelkText::OnOK() {
    m_text = GetDlgItemText(2235);
    Dialog::OnOK();
}

int ShowDefineVelkTextDlg(const std::string& text, std::string& result) {
    // Declared before the dialog, so it is destroyed after it.
    const CTqResourceGuard guard;
    CDlgDefineVelkText dialog(nullptr, text);
    if (dialog.DoModal() != plat::ui::IDOK) return 0;
    result = dialog.GetText();
    return 1;
}
