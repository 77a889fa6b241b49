/*
 * Builds a dialog window from a template and runs it, modally through DoModal or modeless through
 * Create and CreateIndirect. Both ways meet in CreateFromTemplate, which makes the window, runs
 * DoDataExchange in bind mode to learn which member stands for which control, creates the controls
 * and then calls OnInitDialog. Later the same DoDataExchange carries values in either direction
 * for UpdateData. PreTranslateMessage turns Enter and Escape into WM_COMMAND and Tab into a focus
 * move, and OnOK and OnCancel finish through EndDialog.
 */
#include "platform/ui/dialog.h"

#include <algorithm>

#include "control_factory.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/desktop.h"
#include "platform/ui/driver.h"
#include "platform/ui/edit.h"
#include "platform/ui/keys.h"
#include "platform/ui/list_box.h"
#include "platform/ui/menu.h"
#include "platform/ui/resources.h"
#include "platform/ui/static_ctrl.h"

namespace plat::ui {

PLAT_UI_IMPLEMENT_DYNAMIC(Dialog, Window)

Dialog::Dialog(int templateId, Window* parent) : templateId_(templateId), owner_(parent) {
  Map().OnCommand(IDOK, [this] { OnOK(); });
  Map().OnCommand(IDCANCEL, [this] { OnCancel(); });
}

// Takes down a window that still exists. Derived parts are already destroyed here, so their
// overrides no longer run.
Dialog::~Dialog() {
  if (IsCreated()) Window::DestroyWindow();
}

// ----- Creation -----

void Dialog::SetBackgroundColor(ColorRef color) {
  if (background_ == color) return;
  background_ = color;
  NotifyChanged(WindowChange::Content);
}

namespace {

// The template as it is shown: its caption, control texts and list items
// through the desktop's translator (the program's language), a copy, since
// the resources may change while the dialog lives.
DialogTemplate ShownTemplate(const DialogTemplate& found) {
  DialogTemplate shown = found;
  const Desktop& desktop = Desktop::Get();
  shown.caption = desktop.TranslateText(shown.caption);
  for (ControlTemplate& control : shown.controls) {
    control.text = desktop.TranslateText(control.text);
    for (std::string& item : control.items) item = desktop.TranslateText(item);
  }
  return shown;
}

// Whether `window` is `root` or lies inside it; compares addresses only, so
// a window destroyed meanwhile is never touched.
bool Holds(const Window& root, const Window* window) {
  if (&root == window) return true;
  return std::any_of(root.GetChildren().begin(), root.GetChildren().end(),
                     [window](const Window* child) { return Holds(*child, window); });
}

}  // namespace

// Returns -1 when the template is missing or the window could not be made, otherwise the result
// given to EndDialog, or IDCANCEL if none was given. A template held by the dialog itself goes
// before the resources.
int Dialog::DoModal() {
  const DialogTemplate* found = template_ ? &*template_ : Desktop::Get().GetResources().FindDialog(templateId_);
  if (found == nullptr) {
    Desktop::Get().ReportProblem("dialog template " + std::to_string(templateId_) + " not found");
    return -1;
  }
  const DialogTemplate dialogTemplate = ShownTemplate(*found);
  Window* owner = owner_ != nullptr ? owner_ : Desktop::Get().GetActiveWindow();
  // Remembered so that an owner that was already disabled, say by another modal dialog, is not
  // enabled at the end.
  const bool ownerWasEnabled = owner != nullptr && owner->IsWindowEnabled();
  Window* const focusBefore = Desktop::Get().GetFocus();
  modal_ = true;
  ended_ = false;
  result_ = IDCANCEL;
  if (owner != nullptr) owner->EnableWindow(false);
  const bool created = CreateFromTemplate(dialogTemplate, owner);
  // OnInitDialog may have called EndDialog already; the loop is then skipped and that result is
  // returned.
  if (created && !ended_) {
    ShowWindow(SW_SHOW);
    Desktop::Get().GetDriver().RunModal(*this);
  }
  // The owner is enabled before the dialog's window goes, so that activation can come back to it.
  if (owner != nullptr && ownerWasEnabled) owner->EnableWindow(true);
  if (IsCreated()) DestroyWindow();
  // As the owner comes back active, the control that had the focus has it
  // again: a toolkit that dropped the focus of the disabled owner would
  // otherwise leave it without keys, Escape included.
  if (owner != nullptr && Desktop::Get().GetFocus() == nullptr && Holds(*owner, focusBefore) &&
      focusBefore->IsWindowVisible() && focusBefore->IsWindowEnabled()) {
    focusBefore->SetFocus();
  }
  modal_ = false;
  return created ? result_ : -1;
}

bool Dialog::Create(int templateId, Window* parent) {
  templateId_ = templateId;
  const DialogTemplate* found = template_ ? &*template_ : Desktop::Get().GetResources().FindDialog(templateId);
  if (found == nullptr) {
    Desktop::Get().ReportProblem("dialog template " + std::to_string(templateId) + " not found");
    return false;
  }
  return CreateIndirect(ShownTemplate(*found), parent);
}

bool Dialog::CreateIndirect(const DialogTemplate& dialogTemplate, Window* parent) {
  // One object holds one window at a time; a dialog that was only hidden by EndDialog still counts
  // as created.
  if (IsCreated()) return false;
  templateId_ = dialogTemplate.id;
  owner_ = parent;
  modal_ = false;
  ended_ = false;
  if (!CreateFromTemplate(dialogTemplate, parent)) return false;
  // CreateFromTemplate strips WS_VISIBLE, so the template's wish to be visible is met here, once
  // the controls are filled.
  if ((dialogTemplate.style & WS_VISIBLE) != 0) ShowWindow(SW_SHOW);
  return true;
}

bool Dialog::CreateFromTemplate(const DialogTemplate& dialogTemplate, Window* parent) {
  const bool child = (dialogTemplate.style & WS_CHILD) != 0;
  // With base units of 6 by 13, a template of 200 by 100 becomes 200 * 6 / 4 = 300 by 100 * 13 / 8
  // = 162 pixels.
  const Rect client = dialogTemplate.MapDialogRect({0, 0, dialogTemplate.size.cx, dialogTemplate.size.cy});
  Style style = dialogTemplate.style & ~WS_VISIBLE;  // shown after the initialisation
  if (!Window::Create(parent, 0, client, style, dialogTemplate.caption, dialogTemplate.exStyle)) {
    return false;
  }
  if (!child) CenterWindow(parent);
  // Which members stand for which controls: the exchange in bind mode.
  bindings_.clear();
  {
    // Bind records members only while this flag is set, so later exchanges leave the bindings
    // alone. This has to come before CreateControls, which looks the members up.
    binding_ = true;
    DataExchange dx(*this, DataExchange::Mode::Bind);
    DoDataExchange(dx);
    binding_ = false;
  }
  if (!CreateControls(dialogTemplate)) {
    DestroyWindow();
    return false;
  }
  if (dialogTemplate.menuId != 0) SetMenu(Menu::Load(dialogTemplate.menuId));
  for (const ControlTemplate& control : dialogTemplate.controls) {
    // With several default buttons the last one wins; with none, defId_ keeps its value.
    if (control.kind == ControlKind::DefButton) defId_ = control.id;
  }
  // A false from OnInitDialog means that it has placed the focus itself. It may also have
  // destroyed the window, hence the check here and in the return value.
  if (OnInitDialog() && IsCreated() && GetFocus() == nullptr) {
    if (Window* first = GetNextDlgTabItem(nullptr)) GotoDlgCtrl(first);
  }
  return IsCreated();
}

bool Dialog::CreateControls(const DialogTemplate& dialogTemplate) {
  for (const ControlTemplate& control : dialogTemplate.controls) {
    Window* target = nullptr;
    for (const auto& [id, member] : bindings_) {
      // IDC_STATIC may be shared by many controls and so is never bound. If an id was bound twice,
      // the later member is used.
      if (id == control.id && control.id != IDC_STATIC) target = member;
    }
    if (target != nullptr && !detail::KindAccepts(control.kind, *target)) {
      Desktop::Get().ReportProblem("dialog " + std::to_string(dialogTemplate.id) + ": control " +
                                   std::to_string(control.id) + " is bound to a member of another kind (" +
                                   target->GetRuntimeClass()->className + ")");
      return false;
    }
    if (target == nullptr) target = AdoptChild(detail::MakeControl(control));
    // A member can stand for one control only: when two template controls share a bound id, the
    // second finds the member already created and the whole dialog fails.
    if (target->IsCreated() ||
        !target->Create(this, control.id, dialogTemplate.MapDialogRect(control.rect), control.style | WS_CHILD,
                        control.text, control.exStyle)) {
      Desktop::Get().ReportProblem("dialog " + std::to_string(dialogTemplate.id) + ": control " +
                                   std::to_string(control.id) + " could not be created");
      return false;
    }
    detail::FillControl(control, *target);
  }
  return true;
}

void Dialog::Bind(int id, Window& member) {
  if (binding_) bindings_.emplace_back(id, &member);
}

// ----- Running -----

void Dialog::EndDialog(int result) {
  result_ = result;
  ended_ = true;
  if (!modal_) ShowWindow(SW_HIDE);
}

bool Dialog::UpdateData(bool saveAndValidate) {
  // The earlier value is put back rather than false, so that a nested call does not lift the lock
  // of the outer one.
  const bool previous = lockout_;
  lockout_ = true;
  DataExchange dx(*this, saveAndValidate ? DataExchange::Mode::FromControls : DataExchange::Mode::ToControls);
  DoDataExchange(dx);
  lockout_ = previous;
  return !dx.Failed();
}

// Commands that come from no control have l == 0 and pass even during the exchange.
bool Dialog::OnCommand(WParam w, LParam l) {
  // While UpdateData runs, notifications of the controls are not answered.
  if (lockout_ && l != 0) return true;
  return Window::OnCommand(w, l);
}

bool Dialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void Dialog::DoDataExchange(DataExchange&) {}

// A failed exchange leaves the dialog open, so the user can correct the input.
void Dialog::OnOK() {
  if (!UpdateData(true)) return;
  EndDialog(IDOK);
}

void Dialog::OnCancel() { EndDialog(IDCANCEL); }

void Dialog::OnClose() { OnCancel(); }

void Dialog::OnActivate(bool active) {
  if (!active || (GetStyle() & WS_CHILD) != 0) return;
  // Walks up from the focused window; if it lies inside this dialog, the focus stays where it is.
  for (Window* f = GetFocus(); f != nullptr; f = f->GetParent()) {
    if (f == this) return;
  }
  GotoDlgCtrl(GetNextDlgTabItem(nullptr));
}

void Dialog::GotoDlgCtrl(Window* control) {
  if (control == nullptr) return;
  control->SetFocus();
  // 0 to -1 selects the whole text, so typing replaces it.
  if (auto* edit = dynamic_cast<Edit*>(control)) edit->SetSel(0, -1);
}

void Dialog::NextDlgCtrl() { GotoDlgCtrl(GetNextDlgTabItem(GetFocus())); }

void Dialog::PrevDlgCtrl() { GotoDlgCtrl(GetNextDlgTabItem(GetFocus(), true)); }

bool Dialog::PreTranslateMessage(const Message& msg) {
  if (Window::PreTranslateMessage(msg)) return true;
  // Child pages leave the dialog keys to the dialog that holds them.
  if (msg.message != WM_KEYDOWN || (GetStyle() & WS_CHILD) != 0) return false;
  Window* focus = GetFocus();
  switch (static_cast<int>(msg.wParam)) {
    case VK_RETURN: {
      // Such an edit needs Enter for its own line breaks.
      if (auto* edit = dynamic_cast<Edit*>(focus); edit != nullptr && edit->IsMultiLine() &&
                                                  (edit->GetStyle() & ES_WANTRETURN) != 0) {
        return false;
      }
      // Enter presses the focused push button if it is a direct child, otherwise the default
      // button. Check boxes and radio buttons do not count.
      int id = defId_;
      if (auto* button = dynamic_cast<Button*>(focus);
          button != nullptr && button->GetParent() == this && !button->IsCheckBox() && !button->IsRadioButton()) {
        id = button->GetDlgCtrlID();
      }
      Window* control = GetDlgItem(id);
      // The key is used up without a command when the button is disabled.
      if (control != nullptr && !control->IsWindowEnabled()) return true;
      SendMessage(WM_COMMAND, MakeWParam(id, BN_CLICKED), reinterpret_cast<LParam>(control));
      return true;
    }
    case VK_ESCAPE: {
      // The button is optional: without one the command is still sent, with a null control, so
      // Escape works in dialogs that have no Cancel.
      Window* cancel = GetDlgItem(IDCANCEL);
      if (cancel != nullptr && !cancel->IsWindowEnabled()) return true;
      SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, BN_CLICKED), reinterpret_cast<LParam>(cancel));
      return true;
    }
    case VK_TAB:
      if (Desktop::Get().Keys().IsDown(VK_SHIFT)) {
        PrevDlgCtrl();
      } else {
        NextDlgCtrl();
      }
      return true;
    default:
      return false;
  }
}

}  // namespace plat::ui
