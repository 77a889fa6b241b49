#pragma once
// A dialog's menu (its template's `menu N`) shown on screen. A toolkit
// dialog holds no menu bar, so a strip of flat buttons stands above the
// laid-out controls: a popup entry drops its menu below its button, a plain
// entry sends its command at once; the choice reaches the model as WM_COMMAND.
#include <wx/window.h>

#include <string>
#include <vector>

namespace plat::ui {
class Window;
}

namespace plat::wx::detail {

class ScreenDriver;

// Puts the strip above the dialog's sizer; nothing when the model has no menu.
void AddDialogMenuBar(ScreenDriver& driver, ui::Window& model, wxWindow* dialog);
// The entries of the strip shown on screen now, left to right.
std::vector<std::string> ShownDialogMenuBar(wxWindow* dialog);
// The strip that holds a dialog's menu entries.
bool IsDialogMenuBar(const wxWindow* widget);

}  // namespace plat::wx::detail
