#pragma once
// Top-level windows: dialogs (modal and modeless) and other popups. A
// dialog lays its template's controls out with sizers when it is first
// shown; the template's size is its least size.
#include <memory>

#include "realisation.h"

namespace plat::wx::detail {

class TopLevelRealisation : public Realisation {
 public:
  TopLevelRealisation(ScreenDriver& driver, ui::Window& model, wxWindow* owner);
  void Changed(ui::WindowChange change) override;
  std::string ShownText() const override;

 private:
  void Show(bool show);
  void LayOutOnce();
  void ApplyBackground();
  bool laidOut_ = false;
};

// Binds what every top-level widget does for its model: the keys a dialog
// answers (Enter, Escape, Tab) and whatever PreTranslateMessage keeps go
// through the model first; closing asks the model (WM_CLOSE).
void BindTopLevel(Realisation& realisation, wxWindow* widget, ScreenDriver& driver);

// Child dialogs (pages) lay their controls out the same way when shown.
void LayOutDialogControls(ScreenDriver& driver, ui::Window& dialog, wxWindow* widget);

}  // namespace plat::wx::detail
