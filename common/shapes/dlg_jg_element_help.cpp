/*
 * Puts the fixed help text into the edit on opening.
 */
#include "shapes/dlg_jg_element_help.h"

#include "shapes/plane_file.h"

bool CDlgJGElementHelp::OnInitDialog() {
    Dialog::OnInitDialog();
    SetDlgItemText(kTextEdit, kPlaneFileHelpText);
    return true;
}
