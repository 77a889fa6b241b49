/*
 * Keeps a tool bar's buttons and their states, and a tool tip control's list of tools. LoadToolBar
 * fills commands_, disabled_ and checked_, which run in parallel by button index; command 0 marks
 * a separator. UpdateCommandUI refreshes the states from a command target, and UserClickButton
 * uses them before it sends WM_COMMAND. ToolTipCtrl learns from relayed mouse moves which tool is
 * under the pointer.
 */
#include "platform/ui/tool_bar.h"

#include "platform/ui/desktop.h"
#include "platform/ui/resources.h"

namespace plat::ui {

PLAT_UI_IMPLEMENT_DYNAMIC(ToolBar, Window)
PLAT_UI_IMPLEMENT_DYNAMIC(ToolTipCtrl, Window)

bool ToolBar::CreateEx(Window* parent, int id, unsigned paneStyle) {
  paneStyle_ = paneStyle;
  return Create(parent, id, {}, WS_CHILD | WS_VISIBLE);
}

bool ToolBar::LoadToolBar(int resourceId, bool locked) {
  const ToolbarResource* resource = Desktop::Get().GetResources().FindToolbar(resourceId);
  if (resource == nullptr) return false;
  buttonSize_ = resource->buttonSize;
  commands_ = resource->commands;
  // Both state lists must be as long as commands_, since the button methods check an index against
  // the button count alone.
  disabled_.assign(commands_.size(), false);
  checked_.assign(commands_.size(), false);
  locked_ = locked;
  NotifyChanged(WindowChange::Content);
  return true;
}

int ToolBar::GetItemID(int index) const {
  return index >= 0 && index < GetCount() ? commands_[static_cast<std::size_t>(index)] : 0;
}

int ToolBar::CommandToIndex(int id) const {
  for (int i = 0; i < GetCount(); ++i) {
    // Id 0 is refused, or it would find the first separator.
    if (commands_[static_cast<std::size_t>(i)] == id && id != 0) return i;
  }
  return -1;
}

Rect ToolBar::GetItemRect(int index) const {
  if (index < 0 || index >= GetCount()) return {};
  constexpr int kSeparator = 8;
  int x = 2;
  // With buttons 24 wide and commands {10, 0, 11}, the third item starts at 2 + 24 + 8 = 34.
  for (int i = 0; i < index; ++i) x += commands_[static_cast<std::size_t>(i)] == 0 ? kSeparator : GetButtonSize().cx;
  const int width = commands_[static_cast<std::size_t>(index)] == 0 ? kSeparator : GetButtonSize().cx;
  return Rect::FromSize(x, 2, width, GetButtonSize().cy);
}

Size ToolBar::CalcFixedLayout(bool stretch, bool horizontal) const {
  const Rect last = GetItemRect(GetCount() - 1);
  // The last right edge already holds the left margin, so only the right one is added: two buttons
  // 24 wide give 50 + 2 = 52.
  const int length = last.right + 2;
  const int thickness = GetButtonSize().cy + 4;
  if (horizontal) return {stretch && GetParent() != nullptr ? GetParent()->GetClientRect().Width() : length, thickness};
  return {thickness, length};
}

void ToolBar::UpdateCommandUI(CommandTarget& target) {
  for (int i = 0; i < GetCount(); ++i) {
    const int id = commands_[static_cast<std::size_t>(i)];
    if (id == 0) continue;
    CmdUI ui(id);
    if (target.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, true)) {
      // A value the handler did not set leaves the old state in place.
      if (ui.enabled) disabled_[static_cast<std::size_t>(i)] = !*ui.enabled;
      if (ui.check) checked_[static_cast<std::size_t>(i)] = *ui.check != 0;
    } else {
      // With no update handler, the button is enabled just when the target answers true for the
      // command itself.
      disabled_[static_cast<std::size_t>(i)] = !target.OnCmdMsg(id, CN_COMMAND, nullptr, false);
    }
  }
  NotifyChanged(WindowChange::State);
}

bool ToolBar::IsButtonDisabled(int index) const {
  return index >= 0 && index < GetCount() && disabled_[static_cast<std::size_t>(index)];
}

bool ToolBar::IsButtonChecked(int index) const {
  return index >= 0 && index < GetCount() && checked_[static_cast<std::size_t>(index)];
}

Window* ToolBar::CommandWindow() {
  if (viaFrame_) return GetTopLevelParent();
  return GetOwner();
}

void ToolBar::UserClickButton(int index) {
  const int id = GetItemID(index);
  // GetItemID gives 0 for a separator and for a bad index, so one test stops both.
  if (id == 0 || IsButtonDisabled(index) || !IsWindowEnabled()) return;
  if (Window* target = CommandWindow()) target->SendMessage(WM_COMMAND, MakeWParam(id, CN_COMMAND), 0);
}

bool ToolTipCtrl::Create(Window* parent) { return Window::Create(parent, 0, {}, WS_POPUP); }

bool ToolTipCtrl::AddTool(Window* tool, std::string_view text, const Rect& rect) {
  if (tool == nullptr) return false;
  tools_.push_back({tool, std::string(text), rect});
  return true;
}

std::string ToolTipCtrl::GetToolText(const Window* tool) const {
  for (const Tool& t : tools_) {
    if (t.window == tool) return t.text;
  }
  return {};
}

void ToolTipCtrl::RelayEvent(const Message& msg) {
  if (msg.message != WM_MOUSEMOVE) return;
  current_ = nullptr;
  for (const Tool& t : tools_) {
    if (t.window != msg.hwnd) continue;
    // An empty rectangle stands for the whole window. The loop goes on after a match, so the last
    // matching tool wins, while a move over no tool leaves current_ null.
    if (t.rect.IsEmpty() || t.rect.Contains(PointFromLParam(msg.lParam))) current_ = t.window;
  }
}

}  // namespace plat::ui
