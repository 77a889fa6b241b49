#pragma once
// The desktop the windows live on: the driver that realises them, the
// keyboard focus and mouse capture, the keyboard state, the cursor, the
// timers and the queue of posted messages, the resource modules and the
// language of the layer's own texts. One per process, reachable from
// anywhere as the class library's globals were; `Reset` puts it back to its
// start state so that every test begins alike.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/cursor.h"
#include "platform/ui/keys.h"
#include "platform/ui/types.h"

namespace plat::ui {

class Driver;
class HeadlessDriver;
class ResourceSet;
class Window;

// Language of the texts the layer shows itself (the number-entry messages,
// the titles of file dialogs that have none of their own).
enum class Language { Chinese, English };

class Desktop {
 public:
  static Desktop& Get();

  // Back to the start state: the built-in headless driver, no focus, no
  // capture, no timer, no queued message, no key down, the arrow cursor,
  // Chinese texts, no resource module. Windows should be destroyed first.
  void Reset();

  Driver& GetDriver();
  // Not owned; null puts the built-in headless driver back.
  void SetDriver(Driver* driver);
  Driver* GetInstalledDriver() const { return driver_; }  // null: the built-in one

  KeyState& Keys() { return keys_; }

  // Focus and capture. Changing the focus sends WM_KILLFOCUS to the old
  // window and WM_SETFOCUS to the new one; answers the old one.
  Window* GetFocus() const { return focus_; }
  Window* ChangeFocus(Window* window);
  Window* GetCapture() const { return capture_; }
  void SetCapture(Window* window) { capture_ = window; }

  // The cursor and where it is (screen pixels). The position is also the
  // position of the last mouse message (GetMessagePos).
  Cursor GetCursor() const { return cursor_; }
  Cursor SetCursor(Cursor cursor);
  Point GetCursorPos() const { return cursorPos_; }
  void SetCursorPos(Point screen) { cursorPos_ = screen; }

  // Timers, kept here and clocked by the driver.
  bool StartTimer(Window& window, unsigned id, unsigned elapseMs);
  bool StopTimer(Window& window, unsigned id);
  bool HasTimer(const Window& window, unsigned id) const;
  unsigned TimerElapse(const Window& window, unsigned id) const;  // 0 when none
  // Delivers WM_TIMER when that timer still runs.
  void FireTimer(Window& window, unsigned id);

  // Posted messages, delivered in order by PumpMessages.
  void Post(Window& window, unsigned message, WParam w, LParam l);
  std::size_t PendingMessages() const { return queue_.size(); }
  // Delivers every queued message, also those posted meanwhile; answers how many.
  std::size_t PumpMessages();
  // For loops that keep the UI thread busy: the driver handles pending
  // screen input, then the queue is pumped.
  void ProcessPendingInput();

  // Windows announce their life here; a destroyed window is forgotten by
  // the focus, the capture, the timers and the queue.
  void WindowCreated(Window& window);
  void WindowDestroyed(Window& window);
  const std::vector<Window*>& TopLevelWindows() const { return topLevel_; }

  Language GetLanguage() const { return language_; }
  void SetLanguage(Language language) { language_ = language; }
  // The texts of dialog templates, menus and string tables pass through the
  // translator when they are shown (the program's caption map for the
  // interface language); without one they are shown as written.
  using TextTranslator = std::function<std::string(const std::string&)>;
  void SetTextTranslator(TextTranslator translator) { translator_ = std::move(translator); }
  std::string TranslateText(const std::string& text) const { return translator_ ? translator_(text) : text; }
  // Caption of message boxes that name none.
  const std::string& GetAppTitle() const { return appTitle_; }
  void SetAppTitle(std::string title) { appTitle_ = std::move(title); }

  ResourceSet& GetResources() { return *resources_; }

  // The application's main window (owner of menus).
  Window* GetMainWindow() const { return mainWindow_; }
  // The top-level window that holds the focus (the main window when the
  // focus is nowhere or in a hidden window): the owner of a dialog or
  // message box opened without one, which then stands over the window the
  // user was in, not under it.
  Window* GetActiveWindow() const;
  void SetMainWindow(Window* window) { mainWindow_ = window; }

  // Faults of the program found by the layer (a template whose control does
  // not fit the member bound to it, a data exchange with a missing control):
  // kept here for tests and the screen layer's log.
  void ReportProblem(std::string problem) { problems_.push_back(std::move(problem)); }
  const std::vector<std::string>& Problems() const { return problems_; }
  void ClearProblems() { problems_.clear(); }

 private:
  Desktop();
  ~Desktop();

  struct Timer {
    Window* window;
    unsigned id;
    unsigned elapse;
  };
  struct Posted {
    Window* window;
    unsigned message;
    WParam w;
    LParam l;
  };

  std::unique_ptr<HeadlessDriver> builtIn_;
  Driver* driver_ = nullptr;
  KeyState keys_;
  Window* focus_ = nullptr;
  Window* capture_ = nullptr;
  Cursor cursor_;
  Point cursorPos_;
  std::vector<Timer> timers_;
  std::deque<Posted> queue_;
  std::vector<Window*> topLevel_;
  Language language_ = Language::Chinese;
  TextTranslator translator_;
  std::string appTitle_ = "Morvane";
  std::unique_ptr<ResourceSet> resources_;
  Window* mainWindow_ = nullptr;
  std::vector<std::string> problems_;
};

// Installs a driver for its lifetime and puts the previous one back.
class ScopedDriver {
 public:
  explicit ScopedDriver(Driver& driver);
  ~ScopedDriver();
  ScopedDriver(const ScopedDriver&) = delete;
  ScopedDriver& operator=(const ScopedDriver&) = delete;

 private:
  Driver* previous_;
};

// A text of the program as the desktop shows it (its translator): for the
// pieces of messages made in code and default names.
inline std::string ShownText(const std::string& text) { return Desktop::Get().TranslateText(text); }
// A text that may end in a running number ("3D圆1", "2D_文本框12"): the
// whole text when the translator knows it, else its stem as shown and the
// number as it is.
std::string ShownNumberedText(const std::string& text);

}  // namespace plat::ui
