/*
 * Stands in for the user and the screen: dialogs, message boxes, pickers and popup menus are
 * answered from queues filled beforehand, and each such request is logged. An answer is taken from
 * the front of its queue; with an empty queue the request gets a fixed result, such as cancel or
 * the default button. Timers run on a simulated clock that AdvanceTime moves forward, asking
 * Desktop for each interval and letting it fire the timer. Invalidated windows are collected until
 * TakeInvalidated hands them over.
 */
#include "platform/ui/headless_driver.h"

#include <algorithm>
#include <utility>

#include "platform/ui/desktop.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/recording_painter.h"

namespace plat::ui {

HeadlessDriver::HeadlessDriver() = default;
HeadlessDriver::~HeadlessDriver() = default;

// The queue holds optionals so that a cancelled dialog can be queued too. A queued nullopt uses up
// one turn, while an empty queue gives the same nullopt without using anything.
template <class T>
std::optional<T> HeadlessDriver::Take(std::deque<std::optional<T>>& queue) {
  std::optional<T> next;
  if (!queue.empty()) {
    next.swap(queue.front());
    queue.pop_front();
  }
  return next;
}

// ----- Modal dialogs -----

void HeadlessDriver::QueueModal(ModalScript script) { modalScripts_.push_back(std::move(script)); }

void HeadlessDriver::RunModal(Dialog& dialog) {
  ModalScript script;
  // The script leaves the queue before it runs, so a dialog opened from inside it takes the next
  // script. That inner dialog is also logged first, because the outer entry is written after its
  // script returns.
  if (!modalScripts_.empty()) {
    script = std::move(modalScripts_.front());
    modalScripts_.pop_front();
  }
  if (script) script(dialog);
  // Without a script, or with one that leaves the dialog open, the dialog ends as cancelled, so
  // the result logged below is that of an ended dialog.
  if (!dialog.IsEnded()) dialog.EndDialog(IDCANCEL);
  modalRuns_.push_back({dialog.GetTemplateId(), dialog.GetWindowText(), dialog.GetResult()});
}

// ----- Message boxes -----

void HeadlessDriver::QueueMessageBoxAnswer(int answer) { messageBoxAnswers_.push_back(answer); }

// A queued answer is returned as it is, without a check that the box has such a button.
int HeadlessDriver::ShowMessageBox(const MessageBoxRequest& request) {
  int answer = 0;
  if (!messageBoxAnswers_.empty()) {
    answer = messageBoxAnswers_.front();
    messageBoxAnswers_.pop_front();
  } else {
    // The default button of the style.
    static const int buttons[][3] = {{IDOK, IDOK, IDOK},         {IDOK, IDCANCEL, IDOK},
                                     {IDABORT, IDRETRY, IDIGNORE}, {IDYES, IDNO, IDCANCEL},
                                     {IDYES, IDNO, IDYES},         {IDRETRY, IDCANCEL, IDRETRY}};
    // The low bits pick the row and the default-button bits the column: MB_YESNO | MB_DEFBUTTON2
    // gives row 4, column 1, which is IDNO. Both indexes are clamped to stay inside the table.
    const unsigned type = std::min(request.type & MB_TYPEMASK, 5u);
    const unsigned which = std::min((request.type & MB_DEFMASK) >> 8, 2u);
    answer = buttons[type][which];
  }
  messageBoxes_.push_back({request.text, request.caption, request.type, answer, request.owner});
  return answer;
}

// ----- Common dialogs and menus -----

void HeadlessDriver::QueueFileDialog(std::optional<FileDialogResult> result) { files_.push_back(std::move(result)); }

void HeadlessDriver::QueueFiles(std::vector<std::filesystem::path> paths, int filterIndex) {
  QueueFileDialog(FileDialogResult{std::move(paths), filterIndex});
}

std::optional<FileDialogResult> HeadlessDriver::ShowFileDialog(const FileDialogRequest& request) {
  // Logged before the answer is taken, so cancelled requests appear in the log as well.
  fileDialogs_.push_back(request);
  return Take(files_);
}

void HeadlessDriver::QueueFolder(std::optional<std::filesystem::path> folder) { folders_.push_back(std::move(folder)); }

std::optional<std::filesystem::path> HeadlessDriver::BrowseForFolder(const FolderRequest& request) {
  folderDialogs_.push_back(request);
  return Take(folders_);
}

void HeadlessDriver::QueueColor(std::optional<ColorRef> color) { colors_.push_back(color); }

std::optional<ColorRef> HeadlessDriver::ChooseColor(const ColorRequest& request) {
  colorDialogs_.push_back(request);
  return Take(colors_);
}

void HeadlessDriver::QueueFont(std::optional<FontChoice> font) { fonts_.push_back(std::move(font)); }

std::optional<FontChoice> HeadlessDriver::ChooseFont(const FontRequest& request) {
  fontDialogs_.push_back(request);
  return Take(fonts_);
}

bool HeadlessDriver::PrintPicture(const PrintRequest& request) {
  prints_.push_back(request);
  return true;
}

void HeadlessDriver::QueueMenuChoice(int command) { menuChoices_.push_back(command); }

// Logs the top-level commands; separators and submenu entries are skipped, and the items inside a
// submenu are not listed. The queued choice is not compared with the menu, and 0 means nothing was
// chosen.
int HeadlessDriver::TrackPopupMenu(const Menu& menu, unsigned flags, Point screen, Window* owner) {
  MenuRecord record;
  record.flags = flags;
  record.screen = screen;
  record.owner = owner;
  for (const Menu::Item& item : menu.Items()) {
    if (item.popup || (item.flags & MF_SEPARATOR) != 0) continue;
    record.commands.push_back(item.id);
    record.texts.push_back(item.text);
  }
  popupMenus_.push_back(std::move(record));
  if (menuChoices_.empty()) return 0;
  const int choice = menuChoices_.front();
  menuChoices_.pop_front();
  return choice;
}

// ----- Timers -----

void HeadlessDriver::StartTimer(Window& window, unsigned id, unsigned elapseMs) {
  // Keyed by window and id, so starting a running timer again replaces its due time.
  due_[{&window, id}] = now_ + std::max(elapseMs, 1u);
}

void HeadlessDriver::StopTimer(Window& window, unsigned id) { due_.erase({&window, id}); }

// With a 100 ms timer started at 0, AdvanceTime(250) fires it at 100 and 200, leaves it due at 300
// and sets the clock to 250.
void HeadlessDriver::AdvanceTime(unsigned ms) {
  const unsigned long long end = now_ + ms;
  while (true) {
    // The search starts afresh each round because a timer handler may start or stop timers.
    auto next = std::min_element(due_.begin(), due_.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    if (next == due_.end() || next->second > end) break;
    const auto [window, id] = next->first;
    now_ = next->second;
    const unsigned elapse = Desktop::Get().TimerElapse(*window, id);
    if (elapse == 0) {
      due_.erase(next);
      continue;
    }
    // Must come before FireTimer: the handler may stop the timer or destroy the window, which
    // erases this entry and leaves next invalid. Counting from the due time rather than from end
    // keeps the period exact.
    next->second = now_ + elapse;
    Desktop::Get().FireTimer(*window, id);
  }
  now_ = end;
}

// ----- Painting -----

void HeadlessDriver::WindowDestroyed(Window& window) {
  // The keys hold raw window pointers, and AdvanceTime would dereference a destroyed window if its
  // entries stayed.
  std::erase_if(due_, [&](const auto& entry) { return entry.first.first == &window; });
  std::erase(invalidated_, &window);
}

void HeadlessDriver::InvalidateWindow(Window& window) {
  // A window is listed once, at the place of its first invalidation.
  if (std::find(invalidated_.begin(), invalidated_.end(), &window) == invalidated_.end()) invalidated_.push_back(&window);
}

std::vector<Window*> HeadlessDriver::TakeInvalidated() { return std::exchange(invalidated_, {}); }

void HeadlessDriver::SetPainterFactory(std::function<std::unique_ptr<Painter>(Window&)> factory) {
  painterFactory_ = std::move(factory);
}

std::unique_ptr<Painter> HeadlessDriver::CreateWindowPainter(Window& window) {
  if (painterFactory_) return painterFactory_(window);
  return std::make_unique<RecordingPainter>();
}

void HeadlessDriver::SetBackgroundSource(std::function<std::optional<Pixels>(Window&)> source) {
  backgroundSource_ = std::move(source);
}

std::optional<Pixels> HeadlessDriver::CaptureParentBackground(Window& window) {
  if (backgroundSource_) return backgroundSource_(window);
  return std::nullopt;
}

}  // namespace plat::ui
