#pragma once
// The driver of the screen: realises every model window as a widget when it
// is created and ends the widget with it, passes the model's changes on,
// runs modal loops, shows the common dialogs and popup menus, clocks the
// timers, pumps posted messages and sets the cursor.
#include <wx/event.h>
#include <wx/timer.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/ui/driver.h"
#include "realisation.h"

namespace plat::wx::detail {

class ScreenDriver : public ui::Driver, public wxEvtHandler {
 public:
  ScreenDriver();
  ~ScreenDriver() override;

  Realisation* Find(const ui::Window* window) const;
  wxWindow* WidgetOf(const ui::Window* window) const;
  // The model window a widget realises (or the nearest one above it).
  ui::Window* ModelOf(wxWindow* widget) const;
  // A top-level widget to own dialogs and menus of `owner` (may be null).
  wxWindow* OwnerWidget(ui::Window* owner) const;
  // Ends every widget (the screen closes); the model windows stay.
  void ForgetAll();

  // ui::Driver
  void WindowCreated(ui::Window& window) override;
  void WindowDestroyed(ui::Window& window) override;
  void WindowChanged(ui::Window& window, ui::WindowChange change) override;
  void InvalidateWindow(ui::Window& window) override;
  void PaintNow(ui::Window& window) override;
  std::unique_ptr<ui::Painter> CreateWindowPainter(ui::Window& window) override;
  std::optional<ui::Pixels> CaptureParentBackground(ui::Window& window) override;
  void RunModal(ui::Dialog& dialog) override;
  int ShowMessageBox(const ui::MessageBoxRequest& request) override;
  std::optional<ui::FileDialogResult> ShowFileDialog(const ui::FileDialogRequest& request) override;
  std::optional<std::filesystem::path> BrowseForFolder(const ui::FolderRequest& request) override;
  std::optional<ui::ColorRef> ChooseColor(const ui::ColorRequest& request) override;
  std::optional<ui::FontChoice> ChooseFont(const ui::FontRequest& request) override;
  bool PrintPicture(const ui::PrintRequest& request) override;
  int TrackPopupMenu(const ui::Menu& menu, unsigned flags, ui::Point screen, ui::Window* owner) override;
  void StartTimer(ui::Window& window, unsigned id, unsigned elapseMs) override;
  void StopTimer(ui::Window& window, unsigned id) override;
  void MessagePosted() override;
  void CursorChanged() override;
  void ProcessPendingInput() override;
  ui::Size ScreenSize() const override;
  unsigned DoubleClickTime() const override;
  ui::Size DragSize() const override;

  // Idle work: polled state, the model's focus onto the screen, the
  // toolkit's placement into the model.
  void OnIdle(wxIdleEvent& event);
  // Gives the keyboard to the widget of the model's focus window.
  void SyncFocus();

 private:
  class ModelTimer;
  std::unique_ptr<Realisation> MakeRealisation(ui::Window& window, wxWindow* host);
  wxWindow* HostFor(ui::Window& window) const;

  std::unordered_map<const ui::Window*, std::unique_ptr<Realisation>> realised_;
  std::unordered_map<const wxWindow*, ui::Window*> byWidget_;
  std::map<std::pair<const ui::Window*, unsigned>, std::unique_ptr<ModelTimer>> timers_;
  bool pumpQueued_ = false;
  const ui::Window* focusShown_ = nullptr;
};

}  // namespace plat::wx::detail
