/*
 * Starts the toolkit, gives the desktop its driver, and runs the event loop or turns it by hand.
 * The constructor sets the ready flag as its last step, and the window queries test it, so without
 * a display they give empty answers. Run hands control to the toolkit's main loop, while
 * ProcessEventsUntil handles events for a limited time, inside or outside that loop. The
 * destructor detaches the driver before it ends the driver and then the toolkit.
 */
#include "platform/wx/screen.h"

#include <wx/app.h>

#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/ui/desktop.h"
#include "platform/ui/window.h"
#include "control_query.h"
#include "dialog_menu_bar.h"
#include "screen_capture.h"
#include "screen_driver.h"

namespace plat::wx {

namespace {

// The base OnInit would parse the command line; this one leaves the arguments alone and only
// reports success.
class Application : public wxApp {
 public:
  bool OnInit() override { return true; }
};

// A failed check inside the toolkit is a program fault: it is written down
// (standard error and the desktop's list of problems) instead of stopping
// the program with a dialog nobody may be there to answer.
void ReportAssert(const wxString& file, int line, const wxString& function, const wxString& condition, const wxString& message) {
  const wxString text = wxString::Format("toolkit check failed: %s (%s) in %s at %s:%d", condition, message, function, file, line);
  std::fprintf(stderr, "%s\n", text.utf8_str().data());
  ui::Desktop::Get().ReportProblem(std::string(text.utf8_str().data()));
}

}  // namespace

struct Screen::State {
  bool ready = false;
  // Zero also stands for "no code given": Run then returns the main loop's own code.
  int exitCode = 0;
  // The desktop holds a plain pointer to this driver, so it must be cleared there before the
  // driver ends.
  std::unique_ptr<detail::ScreenDriver> driver;
  std::unique_ptr<wxEvtHandler> controlQuery;
};

Screen::Screen(int& argc, char** argv) : state_(std::make_unique<State>()) {
  // Taken before wxEntryStart, which receives the arguments by reference and may change them.
  const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "program";
  // Set before wxEntryStart so that the toolkit uses this object; the toolkit owns it from here
  // on.
  wxApp::SetInstance(new Application);
  bool started = false;
  {
    // Without a display the toolkit cannot start, and it would report that
    // in a message box, which needs the display it lacks: one line instead.
    wxLogNull quiet;
    started = wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
    if (!started) wxEntryCleanup();
  }
  if (!started) {
    std::fprintf(stderr, "%s: no display to open windows on (DISPLAY is not set or cannot be opened)\n",
                 program.c_str());
    return;
  }
  // Numbers in text never depend on the locale; the toolkit set it from
  // the environment for its own texts.
  std::setlocale(LC_NUMERIC, "C");
  wxSetAssertHandler(ReportAssert);
  // SetActiveTarget returns the previous log target, which the caller has to delete.
  delete wxLog::SetActiveTarget(new wxLogStderr);
  wxLog::SetLogLevel(wxLOG_Message);
  wxInitAllImageHandlers();
  state_->driver = std::make_unique<detail::ScreenDriver>();
  ui::Desktop::Get().SetDriver(state_->driver.get());
  state_->controlQuery = detail::StartControlQuery(*state_->driver);
  state_->ready = true;
}

Screen::~Screen() {
  // After a failed start the constructor has already cleaned up.
  if (!state_->ready) return;
  // The control query was started on the driver, so it goes first.
  state_->controlQuery.reset();
  ui::Desktop::Get().SetDriver(nullptr);
  state_->driver.reset();
  wxTheApp->ProcessIdle();  // ends the widgets left for the idle time
  wxEntryCleanup();
}

bool Screen::IsReady() const { return state_->ready; }

int Screen::Run() {
  if (!state_->ready) return 1;
  if (wxWindow* main = state_->driver->WidgetOf(ui::Desktop::Get().GetMainWindow())) wxTheApp->SetTopWindow(main);
  wxTheApp->SetExitOnFrameDelete(true);
  const int code = wxTheApp->OnRun();
  // After Exit(3) this returns 3; after Exit(0) the loop's own code decides.
  return state_->exitCode != 0 ? state_->exitCode : code;
}

void Screen::Exit(int code) {
  // Stored before the loop is told to end, because Run reads it afterwards.
  state_->exitCode = code;
  if (wxTheApp != nullptr) wxTheApp->ExitMainLoop();
}

bool Screen::ProcessEventsUntil(const std::function<bool()>& done, int timeoutMs) {
  // Without a toolkit there is nothing to wait for, so the condition is asked just once.
  if (!state_->ready) return done();
  std::unique_ptr<wxGUIEventLoop> own;
  std::unique_ptr<wxEventLoopActivator> activate;
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  if (loop == nullptr) {
    // Outside Run no loop is active, so a temporary one is made. The activator is declared after
    // it and is therefore destroyed first, which puts the previous loop back while this one still
    // exists.
    own = std::make_unique<wxGUIEventLoop>();
    activate = std::make_unique<wxEventLoopActivator>(own.get());
    loop = own.get();
  }
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // The time is checked between events only, so a slow handler can run past the limit.
  while (!done() && std::chrono::steady_clock::now() < end) {
    if (loop->Pending()) {
      loop->Dispatch();
    } else {
      wxTheApp->ProcessPendingEvents();
      loop->ProcessIdle();
      // The idle work may have met the condition or brought new events; otherwise wait at most 10
      // ms, so that the condition and the clock are soon tested again.
      if (!done() && !loop->Pending()) loop->DispatchTimeout(10);
    }
  }
  return done();
}

void Screen::ProcessEventsFor(int milliseconds) {
  // The condition never holds, so the whole time is used; without a display it returns at once.
  ProcessEventsUntil([] { return false; }, milliseconds);
}

void Screen::CallSoon(std::function<void()> action) {
  // Without a running toolkit the action is dropped.
  if (state_->ready) wxTheApp->CallAfter(std::move(action));
}

img::Image Screen::Capture(const ui::Window& window) const {
  if (!state_->ready) return {};
  wxWindow* widget = state_->driver->WidgetOf(&window);
  // The picture is read from the screen, where a hidden widget's place would show something else.
  if (widget == nullptr || !widget->IsShownOnScreen()) return {};
  const wxPoint origin = widget->ClientToScreen(wxPoint(0, 0));
  const wxSize size = widget->GetClientSize();
  if (size.x <= 0 || size.y <= 0) return {};
  return detail::CaptureScreen(origin.x, origin.y, size.x, size.y);
}


std::string Screen::ShownText(const ui::Window& window) const {
  if (!state_->ready) return {};
  detail::Realisation* r = state_->driver->Find(&window);
  return r != nullptr ? r->ShownText() : std::string();
}

bool Screen::IsRealised(const ui::Window& window) const {
  return state_->ready && state_->driver->WidgetOf(&window) != nullptr;
}

bool Screen::IsShownOnScreen(const ui::Window& window) const {
  if (!state_->ready) return false;
  wxWindow* widget = state_->driver->WidgetOf(&window);
  return widget != nullptr && widget->IsShownOnScreen();
}

std::vector<std::string> Screen::ShownMenuBar(const ui::Window& window) const {
  return state_->ready ? detail::ShownDialogMenuBar(state_->driver->WidgetOf(&window)) : std::vector<std::string>{};
}

std::string Screen::ListControls() const { return state_->ready ? detail::ListControls(*state_->driver) : std::string(); }

void* Screen::NativeWidget(const ui::Window& window) const {
  // The widget still belongs to the driver, and the pointer ends with the window's realisation.
  return state_->ready ? static_cast<void*>(state_->driver->WidgetOf(&window)) : nullptr;
}

}  // namespace plat::wx
