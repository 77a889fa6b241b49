/*
 * Builds a named panel of buttons from the model's menu and stacks it over the dialog's existing
 * sizer. A click either opens the entry's popup or takes its own id, and a non-zero result goes to
 * the model as a command. The panel's name is the only link between building the strip and finding
 * it again later.
 */
#include "dialog_menu_bar.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "screen_driver.h"
#include "wx_text.h"

namespace plat::wx::detail {

namespace {
const char* const kStripName = "dialogMenuBar";
}  // namespace

void AddDialogMenuBar(ScreenDriver& driver, ui::Window& model, wxWindow* dialog) {
  const ui::Menu* menu = model.GetMenu();
  if (menu == nullptr || menu->Items().empty()) return;
  auto* strip = new wxPanel(dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, kStripName);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  for (const ui::Menu::Item& item : menu->Items()) {
    if ((item.flags & ui::MF_SEPARATOR) != 0) continue;
    auto* button = new wxButton(strip, wxID_ANY, ToWx(item.text), wxDefaultPosition, wxDefaultSize,
                                wxBU_EXACTFIT | wxBORDER_NONE);
    button->Enable((item.flags & (ui::MF_GRAYED | ui::MF_DISABLED)) == 0);
    row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    const ui::Menu* popup = item.popup.get();
    const int command = item.id;
    // The handler keeps references to the driver and model and a bare pointer to the popup the
    // menu item owns, so these must outlive the button. A result of 0 counts as no choice and
    // sends nothing.
    button->Bind(wxEVT_BUTTON, [&driver, &model, button, popup, command](wxCommandEvent&) {
      int chosen = command;
      if (popup != nullptr) {
        const wxPoint below = button->ClientToScreen(wxPoint(0, button->GetSize().GetHeight()));
        chosen = driver.TrackPopupMenu(*popup, 0, ui::Point{below.x, below.y}, &model);
      }
      if (chosen != 0) model.SendMessage(ui::WM_COMMAND, static_cast<ui::WParam>(chosen), 0);
    });
  }
  strip->SetSizer(row);
  auto* outer = new wxBoxSizer(wxVERTICAL);
  outer->Add(strip, 0, wxEXPAND);
  if (wxSizer* body = dialog->GetSizer()) {
    // The old sizer is detached without being deleted, because it lives on inside the new one.
    // Left attached, it would be destroyed by the final SetSizer.
    dialog->SetSizer(nullptr, false);
    outer->Add(body, 1, wxEXPAND);
  }
  dialog->SetSizer(outer, true);
}

std::vector<std::string> ShownDialogMenuBar(wxWindow* dialog) {
  std::vector<std::string> texts;
  // The null test matters: given no parent, FindWindowByName would search all top-level windows
  // and could find another dialog's strip.
  wxWindow* strip = dialog != nullptr ? wxWindow::FindWindowByName(kStripName, dialog) : nullptr;
  if (strip == nullptr || !strip->IsShownOnScreen()) return texts;
  for (wxWindow* child : strip->GetChildren()) {
    if (child->IsShownOnScreen()) texts.push_back(FromWx(child->GetLabel()));
  }
  return texts;
}

bool IsDialogMenuBar(const wxWindow* widget) { return widget != nullptr && widget->GetName() == kStripName; }

}  // namespace plat::wx::detail
