#pragma once
// Dialogs made from templates: modal (DoModal, through the driver's modal
// run) or modeless (Create, ShowWindow, DestroyWindow). Creation makes the
// template's controls (into the members that DoDataExchange binds with
// Control, else into controls the dialog owns), then OnInitDialog runs.
// IDOK and IDCANCEL reach OnOK and OnCancel unless the map answers them.
#include <optional>

#include "platform/ui/data_exchange.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/window.h"

namespace plat::ui {

class Dialog : public Window {
  PLAT_UI_DECLARE_DYNAMIC(Dialog)

 public:
  explicit Dialog(int templateId = 0, Window* parent = nullptr);
  ~Dialog() override;

  // Runs the dialog modally; answers what EndDialog was given, or -1 when
  // the template is missing or the window could not be made.
  virtual int DoModal();
  // Makes the modeless window; it shows when the template is visible or on
  // ShowWindow. The template is looked up in the current resource modules.
  bool Create(int templateId, Window* parent = nullptr);
  bool CreateIndirect(const DialogTemplate& dialogTemplate, Window* parent = nullptr);
  // Uses this template instead of looking one up (DoModal and Create).
  void SetTemplate(DialogTemplate dialogTemplate) { template_ = std::move(dialogTemplate); }

  // Ends a modal run with `result`; hides a modeless dialog.
  void EndDialog(int result);
  bool IsModal() const { return modal_; }
  bool IsEnded() const { return ended_; }
  int GetResult() const { return result_; }

  // The exchange towards the members (true) or the controls (false); false
  // when a conversion failed. Controls tell the dialog nothing meanwhile.
  bool UpdateData(bool saveAndValidate = true);

  int GetTemplateId() const { return templateId_; }
  int GetDefID() const { return defId_; }
  void SetDefID(int id) { defId_ = id; }
  void GotoDlgCtrl(Window* control);
  void NextDlgCtrl();
  void PrevDlgCtrl();
  // The colour the dialog's face is filled with; unset, the desktop's own
  // dialog colour.
  void SetBackgroundColor(ColorRef color);
  std::optional<ColorRef> GetBackgroundColor() const { return background_; }

  bool PreTranslateMessage(const Message& msg) override;

 protected:
  virtual bool OnInitDialog();  // the base shows the members in the controls
  virtual void DoDataExchange(DataExchange& dx);
  virtual void OnOK();      // UpdateData(true), then EndDialog(IDOK)
  virtual void OnCancel();  // EndDialog(IDCANCEL)
  void OnClose() override;  // as Cancel
  // Becoming active, a dialog takes the keyboard focus: a control of its
  // own keeps it, else its first control that takes Tab gets it.
  void OnActivate(bool active) override;
  bool OnCommand(WParam w, LParam l) override;

 private:
  friend class DataExchange;
  bool CreateFromTemplate(const DialogTemplate& dialogTemplate, Window* parent);
  bool CreateControls(const DialogTemplate& dialogTemplate);
  void Bind(int id, Window& member);

  int templateId_ = 0;
  Window* owner_ = nullptr;
  std::optional<DialogTemplate> template_;
  std::vector<std::pair<int, Window*>> bindings_;
  bool binding_ = false;
  bool modal_ = false;
  bool ended_ = false;
  int result_ = 0;
  int defId_ = IDOK;
  bool lockout_ = false;
  std::optional<ColorRef> background_;
};

}  // namespace plat::ui
