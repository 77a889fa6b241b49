#pragma once
// The screen: starts the toolkit (wxWidgets on GTK 3), installs the driver
// that realises the windows of platform/ui as real widgets, and runs the
// event loop. One per process, made by main() before any window. Everything
// here works through plat::ui windows; no toolkit header is needed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/imaging/image.h"
#include "platform/ui/types.h"

namespace plat::ui {
class Window;
}

namespace plat::wx {

class Screen {
 public:
  // Starts the toolkit with the program's arguments; IsReady() tells
  // whether a display was found.
  Screen(int& argc, char** argv);
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  bool IsReady() const;
  // Runs the event loop until the application's main window ends (or Exit);
  // answers the exit code.
  int Run();
  void Exit(int code = 0);

  // Lets the toolkit work until `done` answers true or `timeoutMs` passes;
  // answers `done()`. For tests and scripted runs.
  bool ProcessEventsUntil(const std::function<bool()>& done, int timeoutMs);
  void ProcessEventsFor(int milliseconds);
  // Runs `action` once the event loop (or a modal loop) is running.
  void CallSoon(std::function<void()> action);

  // What the window shows on screen now, read back from the display; an
  // empty image when it is not realised or not on screen.
  img::Image Capture(const ui::Window& window) const;
  // The text its widget shows ("" when it shows none or is not realised).
  std::string ShownText(const ui::Window& window) const;
  // Whether the window has a widget, and whether that widget is shown.
  bool IsRealised(const ui::Window& window) const;
  bool IsShownOnScreen(const ui::Window& window) const;
  // The entries of a dialog's menu bar shown on screen, left to right
  // (none for a window without one).
  std::vector<std::string> ShownMenuBar(const ui::Window& window) const;
  // Every shown window and control, one a line, as the program answers
  // tests that drive it from outside (src/control_query.h).
  std::string ListControls() const;
  // The toolkit widget (a wxWindow*) that realises the window, null when
  // none: for tests of this layer that act as the user on the widget.
  void* NativeWidget(const ui::Window& window) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace plat::wx
