/*
 * Shows a model's dialog or popup as a wxDialog and keeps the two in step. Model changes arrive
 * through Changed; the first one that makes the window visible runs the layout, once, and geometry
 * changes before that are left for the layout to pick up. In the other direction, handlers bound
 * to the widget hand keys, activation and closing to the model. Model and toolkit each have a
 * focus, so the driver's SyncFocus is called around the steps that may move it.
 */
#include "top_level.h"

#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/sizer.h>

#include "dc_painter.h"
#include "dialog_menu_bar.h"
#include "model_input.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_ctrl.h"
#include "platform/ui/property_grid.h"
#include "platform/ui/tab_ctrl.h"
#include "platform/ui/tree_ctrl.h"
#include "screen_driver.h"
#include "template_layout.h"
#include "wx_text.h"

namespace plat::wx::detail {

namespace {

// An edit is judged by IsMultiLine alone; a single-line one returns false before the growing kinds
// are tried.
bool GrowsWithDialog(ui::Window& control) {
  if (auto* edit = dynamic_cast<ui::Edit*>(&control)) return edit->IsMultiLine();
  return dynamic_cast<ui::ListCtrl*>(&control) != nullptr || dynamic_cast<ui::TreeCtrl*>(&control) != nullptr ||
         dynamic_cast<ui::ListBox*>(&control) != nullptr || dynamic_cast<ui::PropertyGridCtrl*>(&control) != nullptr ||
         dynamic_cast<ui::TabCtrl*>(&control) != nullptr;
}

}  // namespace

void LayOutDialogControls(ScreenDriver& driver, ui::Window& dialog, wxWindow* widget) {
  std::vector<PlacedControl> controls;
  std::vector<Realisation*> placed;
  for (ui::Window* child : dialog.GetChildren()) {
    Realisation* r = driver.Find(child);
    // A child with no widget goes into neither list, so the layout is never given a null window.
    if (r == nullptr || r->Widget() == nullptr) continue;
    auto* button = dynamic_cast<ui::Button*>(child);
    controls.push_back({r->Widget(), child->GetRect(), button != nullptr && button->IsGroupBox(), GrowsWithDialog(*child)});
    placed.push_back(r);
  }
  // The flag is set only once the sizer is in place; when nothing was laid out, no child is
  // marked.
  if (!LayOutTemplate(widget, controls)) return;
  for (Realisation* r : placed) r->SetPlacedByToolkit(true);
}

// The handlers keep the driver by reference and the model by pointer, so the driver must outlive
// the widget.
void BindTopLevel(Realisation& realisation, wxWindow* widget, ScreenDriver& driver) {
  ui::Window* model = &realisation.Model();
  widget->Bind(wxEVT_CHAR_HOOK, [&driver, model](wxKeyEvent& event) {
    TakeModifiers(event);
    const int key = VirtualKey(event.GetKeyCode());
    ui::Window* focus = ui::Desktop::Get().GetFocus();
    // A focus the model moved since the last idle time (a click on a tree
    // item, with the key already waiting behind it) is the toolkit's first:
    // else the key would go to the widget that had the focus before.
    driver.SyncFocus();
    // Keys for widgets outside the model (a ribbon's combo box) stay theirs.
    wxWindow* focused = wxWindow::FindFocus();
    // A key of 0 has no virtual key to send. With no toolkit widget focused, the key still goes to
    // the model's focus; it is passed on when the focused widget belongs to something else.
    if (key == 0 || focus == nullptr || (focused != nullptr && driver.ModelOf(focused) != focus)) {
      // But Escape always ends a dialog, also from its menu strip or with no
      // control of the model focused.
      auto* dialog = dynamic_cast<ui::Dialog*>(model);
      if (key == ui::VK_ESCAPE && dialog != nullptr &&
          dialog->PreTranslateMessage({dialog, ui::WM_KEYDOWN, static_cast<ui::WParam>(key), 0, {}})) {
        return;
      }
      event.Skip();
      return;
    }
    // A kept key is not skipped, so the toolkit makes no further key event of it. The second
    // SyncFocus follows a focus that the key itself moved.
    const bool kept = SendKey(ui::WM_KEYDOWN, static_cast<unsigned>(key));
    driver.SyncFocus();
    if (!kept) event.Skip();
  });
  // The window manager made it the active window: the model's focus goes into it.
  widget->Bind(wxEVT_ACTIVATE, [&driver, model](wxActivateEvent& event) {
    event.Skip();
    if (!event.GetActive() || driver.Find(model) == nullptr) return;
    model->SendMessage(ui::WM_ACTIVATE, 1, 0);
    driver.SyncFocus();
  });
  widget->Bind(wxEVT_CLOSE_WINDOW, [&driver, model](wxCloseEvent& event) {
    // The model decides: a dialog cancels, a frame ends.
    if (driver.Find(model) == nullptr) {
      event.Skip();
      return;
    }
    // Vetoed first, so the toolkit does not close the widget itself: what happens next is up to
    // the model's answer to WM_CLOSE.
    event.Veto();
    model->SendMessage(ui::WM_CLOSE);
  });
}

TopLevelRealisation::TopLevelRealisation(ScreenDriver& driver, ui::Window& model, wxWindow* owner)
    : Realisation(driver, model) {
  const ui::Style s = model.GetStyle();
  long style = wxCLIP_CHILDREN;
  // The whole mask is compared because in Win32 WS_CAPTION spans two bits, WS_BORDER and
  // WS_DLGFRAME: a test for non-zero would give a window with only a border a caption.
  if ((s & ui::WS_CAPTION) == ui::WS_CAPTION) style |= wxCAPTION;
  if ((s & ui::WS_SYSMENU) != 0) style |= wxSYSTEM_MENU | wxCLOSE_BOX;
  if ((s & ui::WS_THICKFRAME) != 0) style |= wxRESIZE_BORDER | wxMAXIMIZE_BOX;
  auto* dialog = new wxDialog(owner, wxID_ANY, ToWx(model.GetWindowText()), wxDefaultPosition, wxDefaultSize, style);
  if (dynamic_cast<ui::Dialog*>(&model) == nullptr) {
    // A popup that paints itself.
    dialog->SetBackgroundStyle(wxBG_STYLE_PAINT);
    dialog->Bind(wxEVT_PAINT, [dialog, &model](wxPaintEvent&) {
      wxPaintDC dc(dialog);
      DcPainter painter(dc);
      model.Paint(painter);
    });
  }
  BindTopLevel(*this, dialog, driver);
  Attach(dialog);
  ApplyBackground();
}

void TopLevelRealisation::ApplyBackground() {
  const auto* dialog = dynamic_cast<const ui::Dialog*>(&Model());
  if (dialog == nullptr || !dialog->GetBackgroundColor() || Widget() == nullptr) return;
  Widget()->SetBackgroundColour(ToWx(*dialog->GetBackgroundColor()));
  Widget()->Refresh();
}

void TopLevelRealisation::LayOutOnce() {
  if (laidOut_) return;
  // Set before the work, so a nested call returns at once and geometry changes from here on reach
  // the base class.
  laidOut_ = true;
  wxWindow* widget = Widget();
  // Copied before the controls are laid out, so a change the layout makes to the model's rectangle
  // does not alter the sizes used below.
  const ui::Rect rect = Model().GetRect();
  if (dynamic_cast<ui::Dialog*>(&Model()) != nullptr) {
    LayOutDialogControls(Driver(), Model(), widget);
    AddDialogMenuBar(Driver(), Model(), widget);
  }
  widget->SetMinClientSize(wxSize(rect.Width(), rect.Height()));
  // With a sizer the window fits what its controls need; without one, a 300 by 200 model gets a
  // client area of exactly 300 by 200.
  if (widget->GetSizer() != nullptr) {
    widget->GetSizer()->SetSizeHints(widget);
    widget->Fit();
  } else {
    widget->SetClientSize(rect.Width(), rect.Height());
  }
  if (widget->GetParent() != nullptr) {
    widget->CentreOnParent();
  } else {
    widget->Centre();
  }
}

void TopLevelRealisation::Show(bool show) {
  wxWindow* widget = Widget();
  if (widget == nullptr || widget->IsShown() == show) return;
  // Laid out while still hidden, so the size is settled before the window appears.
  if (show) LayOutOnce();
  widget->Show(show);
  if (show) {
    widget->Raise();
    PushGeometry();
  }
}

// Visibility is handled here alone and does not reach the base class. Geometry can be dropped
// before the first showing because LayOutOnce reads the model's rectangle at that time.
void TopLevelRealisation::Changed(ui::WindowChange change) {
  if (change == ui::WindowChange::Visibility) {
    Show((Model().GetStyle() & ui::WS_VISIBLE) != 0);
    return;
  }
  if (change == ui::WindowChange::Geometry && !laidOut_) return;  // placed when first shown
  if (change == ui::WindowChange::Content) ApplyBackground();
  Realisation::Changed(change);
}

// The cast holds because the constructor attaches a wxDialog.
std::string TopLevelRealisation::ShownText() const {
  return Widget() != nullptr ? FromWx(static_cast<wxDialog*>(Widget())->GetTitle()) : std::string();
}

}  // namespace plat::wx::detail
