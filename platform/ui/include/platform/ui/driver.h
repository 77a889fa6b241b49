#pragma once
// What realises the window model: the screen layer (wxWidgets) or the
// headless driver of tests. The model tells it what changed and asks it for
// whatever needs a user: modal runs, message boxes, file, folder, colour and
// font choices, popup menus; it also keeps the clock of the timers.
#include <filesystem>
#include <memory>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/types.h"
#include "platform/ui/window.h"

namespace plat::ui {

class Dialog;
class Menu;
class Painter;

struct MessageBoxRequest {
  std::string text;
  std::string caption;
  unsigned type = 0;  // MB_* buttons, icon and default button
  Window* owner = nullptr;
};

// One entry of a file dialog's filter: "TXT File (*.txt)" and "*.txt".
struct FileFilter {
  std::string description;
  std::vector<std::string> patterns;
};

struct FileDialogRequest {
  bool open = true;
  std::string title;
  std::string defaultExtension;  // without the dot
  std::string fileName;          // proposed name
  std::filesystem::path initialFolder;
  std::vector<FileFilter> filters;
  int filterIndex = 1;  // 1-based
  unsigned flags = 0;   // OFN_*
  Window* owner = nullptr;
};

struct FileDialogResult {
  std::vector<std::filesystem::path> paths;  // several with OFN_ALLOWMULTISELECT
  int filterIndex = 1;
};

struct FolderRequest {
  std::string title;
  std::filesystem::path initialFolder;
  unsigned flags = 0;  // BIF_*
  Window* owner = nullptr;
};

struct ColorRequest {
  ColorRef initial = 0;
  unsigned flags = 0;  // CC_*
  Window* owner = nullptr;
};

struct FontRequest {
  LogFont font;
  ColorRef color = 0;
  unsigned flags = 0;  // CF_*
  Window* owner = nullptr;
};

struct FontChoice {
  LogFont font;
  ColorRef color = 0;
};

// How a picture is printed: after the print dialog, straight to the default
// printer, or in a preview window first (whose own buttons print or close).
enum class PrintKind { Print, PrintDirect, Preview };

// A picture to print, 8-bit RGBA rows top to bottom, fitted to the page.
struct PrintRequest {
  PrintKind kind = PrintKind::Print;
  std::string title;  // the print job's name
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4
  Window* owner = nullptr;
};

// An RGBA picture, rows top to bottom, width * height * 4 bytes.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

class Driver {
 public:
  virtual ~Driver() = default;

  // The model changed; the realisation follows (all optional).
  virtual void WindowCreated(Window&) {}
  virtual void WindowDestroyed(Window&) {}
  virtual void WindowChanged(Window&, WindowChange) {}
  virtual void InvalidateWindow(Window&) {}
  // Paint the window now (UpdateWindow); the headless driver does nothing.
  virtual void PaintNow(Window&) {}
  // A painter for drawing on the window outside a paint.
  virtual std::unique_ptr<Painter> CreateWindowPainter(Window& window) = 0;
  // What the parent of `window` draws under it, as large as the window's
  // client area, so that a control can look transparent; nothing when the
  // driver cannot tell.
  virtual std::optional<Pixels> CaptureParentBackground(Window&) { return std::nullopt; }

  // Runs the modal loop of `dialog` until it ends (Dialog::EndDialog).
  virtual void RunModal(Dialog& dialog) = 0;
  virtual int ShowMessageBox(const MessageBoxRequest& request) = 0;
  virtual std::optional<FileDialogResult> ShowFileDialog(const FileDialogRequest& request) = 0;
  virtual std::optional<std::filesystem::path> BrowseForFolder(const FolderRequest& request) = 0;
  virtual std::optional<ColorRef> ChooseColor(const ColorRequest& request) = 0;
  virtual std::optional<FontChoice> ChooseFont(const FontRequest& request) = 0;
  // The command the user picked from the menu, 0 when none.
  // True when the picture went to the printer or the preview opened; false
  // when the user cancelled or the driver cannot print.
  virtual bool PrintPicture(const PrintRequest&) { return false; }
  virtual int TrackPopupMenu(const Menu& menu, unsigned flags, Point screen, Window* owner) = 0;

  // The clock of the timers: the driver calls Desktop::FireTimer when due.
  virtual void StartTimer(Window& window, unsigned id, unsigned elapseMs) = 0;
  virtual void StopTimer(Window& window, unsigned id) = 0;
  // A message was posted; the driver will pump the queue (Desktop).
  virtual void MessagePosted() {}
  // The cursor shape changed (Desktop::SetCursor).
  virtual void CursorChanged() {}
  // A long run on the UI thread lets the screen handle what is pending
  // (paints, key presses into the desktop's key state) and comes back.
  virtual void ProcessPendingInput() {}

  // System measures.
  virtual Size ScreenSize() const { return {1920, 1080}; }
  virtual unsigned DoubleClickTime() const { return 500; }
  virtual Size DragSize() const { return {4, 4}; }
};

}  // namespace plat::ui
