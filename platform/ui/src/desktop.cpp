/*
 * Keeps the state that windows share: focus, capture, cursor, timers, the queue of posted messages
 * and the list of top-level windows. Changes to the cursor, timers and queue are passed on to the
 * installed driver, or to a built-in headless one while none is installed. Timers and posted
 * messages refer to windows by address, so WindowDestroyed has to run before a window's memory
 * goes. ScopedDriver and WaitCursor replace one piece of this state for a scope and put the old
 * value back.
 */
#include "platform/ui/desktop.h"

#include <algorithm>

#include "platform/ui/driver.h"
#include "platform/ui/headless_driver.h"
#include "platform/ui/resources.h"
#include "platform/ui/window.h"

namespace plat::ui {

Desktop& Desktop::Get() {
  static Desktop desktop;
  return desktop;
}

Desktop::Desktop()
    : builtIn_(std::make_unique<HeadlessDriver>()),
      cursor_(LoadStandardCursor(IDC_ARROW)),
      resources_(std::make_unique<ResourceSet>()) {}

Desktop::~Desktop() = default;

// Drops the state silently: no window gets WM_KILLFOCUS and no driver hears that its timers
// stopped. The built-in driver is replaced, so a reference to it taken from GetDriver is dead
// afterwards.
void Desktop::Reset() {
  builtIn_ = std::make_unique<HeadlessDriver>();
  driver_ = nullptr;
  keys_.Clear();
  focus_ = nullptr;
  capture_ = nullptr;
  cursor_ = LoadStandardCursor(IDC_ARROW);
  cursorPos_ = {};
  timers_.clear();
  queue_.clear();
  topLevel_.clear();
  language_ = Language::Chinese;
  translator_ = nullptr;
  appTitle_ = "Morvane";
  resources_->Clear();
  mainWindow_ = nullptr;
  problems_.clear();
}

Driver& Desktop::GetDriver() { return driver_ != nullptr ? *driver_ : *builtIn_; }

// The driver is not owned and must outlive its installation; null brings the built-in one back.
void Desktop::SetDriver(Driver* driver) { driver_ = driver; }

// Falls back to the main window, which may be null, when nothing has the focus or the focused
// window's top-level parent is hidden.
Window* Desktop::GetActiveWindow() const {
  if (focus_ != nullptr) {
    Window* top = focus_->GetTopLevelParent();
    if (top != nullptr && top->IsWindowVisible()) return top;
  }
  return mainWindow_;
}

Window* Desktop::ChangeFocus(Window* window) {
  Window* old = focus_;
  if (old == window) return old;
  // Set before either message goes out, so that a handler asking for the focus sees the new
  // window.
  focus_ = window;
  if (old != nullptr) old->SendMessage(WM_KILLFOCUS, reinterpret_cast<WParam>(window), 0);
  // The kill-focus handler may have moved the focus elsewhere already.
  if (window != nullptr && focus_ == window) window->SendMessage(WM_SETFOCUS, reinterpret_cast<WParam>(old), 0);
  return old;
}

Cursor Desktop::SetCursor(Cursor cursor) {
  Cursor previous = cursor_;
  cursor_ = cursor;
  if (previous != cursor) GetDriver().CursorChanged();
  return previous;
}

// A timer is known by its window and id together; two windows may use the same id.
bool Desktop::StartTimer(Window& window, unsigned id, unsigned elapseMs) {
  auto found = std::find_if(timers_.begin(), timers_.end(),
                            [&](const Timer& t) { return t.window == &window && t.id == id; });
  if (found != timers_.end()) {
    found->elapse = elapseMs;  // setting a running timer again restarts it
  } else {
    timers_.push_back({&window, id, elapseMs});
  }
  GetDriver().StartTimer(window, id, elapseMs);
  return true;
}

bool Desktop::StopTimer(Window& window, unsigned id) {
  const auto removed = std::erase_if(timers_, [&](const Timer& t) { return t.window == &window && t.id == id; });
  if (removed == 0) return false;
  GetDriver().StopTimer(window, id);
  return true;
}

bool Desktop::HasTimer(const Window& window, unsigned id) const { return TimerElapse(window, id) != 0; }

// 0 means "not running", which HasTimer relies on, so a running timer set to 0 ms is reported as
// 1.
unsigned Desktop::TimerElapse(const Window& window, unsigned id) const {
  auto found = std::find_if(timers_.begin(), timers_.end(),
                            [&](const Timer& t) { return t.window == &window && t.id == id; });
  return found != timers_.end() ? std::max(found->elapse, 1u) : 0;
}

// A tick that arrives after StopTimer finds no entry and is dropped.
void Desktop::FireTimer(Window& window, unsigned id) {
  if (HasTimer(window, id)) window.SendMessage(WM_TIMER, id, 0);
}

void Desktop::Post(Window& window, unsigned message, WParam w, LParam l) {
  queue_.push_back({&window, message, w, l});
  GetDriver().MessagePosted();
}

void Desktop::ProcessPendingInput() {
  // Only an installed driver is asked for input; the queue is pumped either way.
  if (driver_ != nullptr) driver_->ProcessPendingInput();
  PumpMessages();
}

std::size_t Desktop::PumpMessages() {
  // A handler that posts again on every delivery would never let this end.
  constexpr std::size_t kMaxDeliveries = 100000;
  std::size_t delivered = 0;
  while (!queue_.empty() && delivered < kMaxDeliveries) {
    // Copied and removed before delivery, since the handler may post more or destroy a window, and
    // both change the queue.
    Posted next = queue_.front();
    queue_.pop_front();
    next.window->SendMessage(next.message, next.w, next.l);
    ++delivered;
  }
  return delivered;
}

void Desktop::WindowCreated(Window& window) {
  if ((window.GetStyle() & WS_CHILD) == 0) topLevel_.push_back(&window);
}

void Desktop::WindowDestroyed(Window& window) {
  if (focus_ == &window) focus_ = nullptr;
  if (capture_ == &window) capture_ = nullptr;
  // The driver is told while the entries still exist. Erasing the queued messages as well keeps
  // PumpMessages from calling a window that is gone.
  for (const Timer& t : timers_) {
    if (t.window == &window) GetDriver().StopTimer(window, t.id);
  }
  std::erase_if(timers_, [&](const Timer& t) { return t.window == &window; });
  std::erase_if(queue_, [&](const Posted& p) { return p.window == &window; });
  std::erase(topLevel_, &window);
  if (mainWindow_ == &window) mainWindow_ = nullptr;
}

// The initialiser reads the installed driver before the body replaces it. Nested scopes must end
// in reverse order to restore the right one.
ScopedDriver::ScopedDriver(Driver& driver) : previous_(Desktop::Get().GetInstalledDriver()) {
  Desktop::Get().SetDriver(&driver);
}

ScopedDriver::~ScopedDriver() { Desktop::Get().SetDriver(previous_); }

// ----- Cursors -----

Cursor LoadStandardCursor(int id) { return Cursor{id, false}; }

Cursor LoadCursor(int resourceId) {
  return Desktop::Get().GetResources().FindCursor(resourceId) != nullptr ? Cursor{resourceId, true} : Cursor{};
}

Cursor SetCursor(Cursor cursor) { return Desktop::Get().SetCursor(cursor); }

Cursor GetCursor() { return Desktop::Get().GetCursor(); }

WaitCursor::WaitCursor() : previous_(SetCursor(LoadStandardCursor(IDC_WAIT))) {}

WaitCursor::~WaitCursor() { SetCursor(previous_); }

std::string ShownNumberedText(const std::string& text) {
  std::string shown = ShownText(text);
  if (shown != text) return shown;
  // Only when the whole text has no translation is the number split off: "Layer12" gives digits =
  // 5, so "Layer" is translated and "12" appended. A text of digits alone gives npos + 1 = 0 and
  // stays whole.
  const std::size_t digits = text.find_last_not_of("0123456789") + 1;
  if (digits == 0 || digits == text.size()) return shown;
  return ShownText(text.substr(0, digits)) + text.substr(digits);
}

}  // namespace plat::ui
