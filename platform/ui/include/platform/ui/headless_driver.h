#pragma once
// The driver of tests: no screen. A modal dialog runs the script the test
// queued for it; message boxes are recorded and answered as queued (else
// with their default button); file, folder, colour and font dialogs and
// popup menus return what was queued (else they are cancelled); timers tick
// when the test advances the clock; posted messages wait for PumpMessages.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/driver.h"

namespace plat::ui {

class HeadlessDriver : public Driver {
 public:
  using ModalScript = std::function<void(Dialog&)>;

  struct MessageBoxRecord {
    std::string text;
    std::string caption;
    unsigned type = 0;
    int answer = 0;
    Window* owner = nullptr;
  };
  struct ModalRecord {
    int templateId = 0;
    std::string caption;
    int result = 0;
  };
  struct MenuRecord {
    std::vector<int> commands;  // the enabled commands offered, in order
    std::vector<std::string> texts;
    unsigned flags = 0;
    Point screen;
    Window* owner = nullptr;
  };

  HeadlessDriver();
  ~HeadlessDriver() override;

  // ----- Modal dialogs -----
  // The next modal run calls `script` with the dialog shown; when the
  // script leaves it running, it ends with IDCANCEL.
  void QueueModal(ModalScript script);
  const std::vector<ModalRecord>& ModalRuns() const { return modalRuns_; }

  // ----- Message boxes -----
  void QueueMessageBoxAnswer(int answer);
  const std::vector<MessageBoxRecord>& MessageBoxes() const { return messageBoxes_; }
  void ClearMessageBoxes() { messageBoxes_.clear(); }

  // ----- Common dialogs and menus (nullopt / 0: the user cancels) -----
  void QueueFileDialog(std::optional<FileDialogResult> result);
  void QueueFiles(std::vector<std::filesystem::path> paths, int filterIndex = 1);
  const std::vector<FileDialogRequest>& FileDialogs() const { return fileDialogs_; }
  void QueueFolder(std::optional<std::filesystem::path> folder);
  const std::vector<FolderRequest>& FolderDialogs() const { return folderDialogs_; }
  void QueueColor(std::optional<ColorRef> color);
  const std::vector<ColorRequest>& ColorDialogs() const { return colorDialogs_; }
  void QueueFont(std::optional<FontChoice> font);
  const std::vector<FontRequest>& FontDialogs() const { return fontDialogs_; }
  // Every picture handed to the printer or the preview (each printed).
  const std::vector<PrintRequest>& Prints() const { return prints_; }
  void QueueMenuChoice(int command);
  const std::vector<MenuRecord>& PopupMenus() const { return popupMenus_; }

  // ----- Timers -----
  // Moves the clock on, firing every timer as often as it falls due, in
  // time order.
  void AdvanceTime(unsigned ms);
  unsigned long long Now() const { return now_; }

  // ----- Painting -----
  // How painters for windows are made (default: a RecordingPainter).
  void SetPainterFactory(std::function<std::unique_ptr<Painter>(Window&)> factory);
  // Windows invalidated since the last call.
  std::vector<Window*> TakeInvalidated();
  // What a parent shows under a window (default: nothing can be read).
  void SetBackgroundSource(std::function<std::optional<Pixels>(Window&)> source);

  // ----- Driver -----
  void WindowDestroyed(Window& window) override;
  void InvalidateWindow(Window& window) override;
  std::unique_ptr<Painter> CreateWindowPainter(Window& window) override;
  std::optional<Pixels> CaptureParentBackground(Window& window) override;
  void RunModal(Dialog& dialog) override;
  int ShowMessageBox(const MessageBoxRequest& request) override;
  std::optional<FileDialogResult> ShowFileDialog(const FileDialogRequest& request) override;
  std::optional<std::filesystem::path> BrowseForFolder(const FolderRequest& request) override;
  std::optional<ColorRef> ChooseColor(const ColorRequest& request) override;
  std::optional<FontChoice> ChooseFont(const FontRequest& request) override;
  bool PrintPicture(const PrintRequest& request) override;
  int TrackPopupMenu(const Menu& menu, unsigned flags, Point screen, Window* owner) override;
  void StartTimer(Window& window, unsigned id, unsigned elapseMs) override;
  void StopTimer(Window& window, unsigned id) override;

 private:
  template <class T>
  static std::optional<T> Take(std::deque<std::optional<T>>& queue);

  std::deque<ModalScript> modalScripts_;
  std::vector<ModalRecord> modalRuns_;
  std::deque<int> messageBoxAnswers_;
  std::vector<MessageBoxRecord> messageBoxes_;
  std::deque<std::optional<FileDialogResult>> files_;
  std::vector<FileDialogRequest> fileDialogs_;
  std::deque<std::optional<std::filesystem::path>> folders_;
  std::vector<FolderRequest> folderDialogs_;
  std::deque<std::optional<ColorRef>> colors_;
  std::vector<ColorRequest> colorDialogs_;
  std::deque<std::optional<FontChoice>> fonts_;
  std::vector<FontRequest> fontDialogs_;
  std::vector<PrintRequest> prints_;
  std::deque<int> menuChoices_;
  std::vector<MenuRecord> popupMenus_;
  unsigned long long now_ = 0;
  std::map<std::pair<Window*, unsigned>, unsigned long long> due_;
  std::function<std::unique_ptr<Painter>(Window&)> painterFactory_;
  std::function<std::optional<Pixels>(Window&)> backgroundSource_;
  std::vector<Window*> invalidated_;
};

}  // namespace plat::ui
