#pragma once
// A toolbar of a pane (its buttons from a toolbar resource) and a tip
// control showing a text over the windows it knows. The realisation draws
// them; the model keeps what they are and where their commands go.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/dock_pane.h"
#include "platform/ui/message_map.h"
#include "platform/ui/window.h"

namespace plat::ui {

inline constexpr unsigned AFX_DEFAULT_TOOLBAR_STYLE = CBRS_TOP | CBRS_GRIPPER | CBRS_HIDE_INPLACE;

class ToolBar : public Window {
  PLAT_UI_DECLARE_DYNAMIC(ToolBar)

 public:
  // Makes the bar's window in `parent` with its pane (bar) style.
  bool CreateEx(Window* parent, int id, unsigned paneStyle = AFX_DEFAULT_TOOLBAR_STYLE);
  // Takes the buttons of toolbar resource `id`; false when there is none.
  bool LoadToolBar(int resourceId, bool locked = false);
  bool IsLocked() const { return locked_; }
  int GetCount() const { return static_cast<int>(commands_.size()); }
  int GetItemID(int index) const;  // 0 for a separator
  int CommandToIndex(int id) const;
  Size GetButtonSize() const { return {buttonSize_.cx + 7, buttonSize_.cy + 6}; }
  Rect GetItemRect(int index) const;
  // The bar's size when docked: one row of buttons.
  Size CalcFixedLayout(bool stretch, bool horizontal) const;
  unsigned GetPaneStyle() const { return paneStyle_; }
  void SetPaneStyle(unsigned style) { paneStyle_ = style; }

  // Where the buttons' commands go: the owner (the parent when unset); with
  // routing via the frame, the top-level window.
  void SetOwner(Window* owner) { owner_ = owner; }
  Window* GetOwner() const { return owner_ != nullptr ? owner_ : GetParent(); }
  void SetRouteCommandsViaFrame(bool viaFrame) { viaFrame_ = viaFrame; }
  bool GetRouteCommandsViaFrame() const { return viaFrame_; }

  // A button without a command handler at `target` shows disabled.
  void UpdateCommandUI(CommandTarget& target);
  bool IsButtonDisabled(int index) const;
  bool IsButtonChecked(int index) const;
  // The user presses button `index`.
  void UserClickButton(int index);

 private:
  Window* CommandWindow();
  unsigned paneStyle_ = AFX_DEFAULT_TOOLBAR_STYLE;
  Size buttonSize_{16, 16};
  std::vector<int> commands_;
  std::vector<bool> disabled_;
  std::vector<bool> checked_;
  bool locked_ = false;
  Window* owner_ = nullptr;
  bool viaFrame_ = true;
};

class ToolTipCtrl : public Window {
  PLAT_UI_DECLARE_DYNAMIC(ToolTipCtrl)

 public:
  bool Create(Window* parent);
  // A tool is a window (or a rectangle of one) with a text.
  bool AddTool(Window* tool, std::string_view text, const Rect& rect = {});
  int GetToolCount() const { return static_cast<int>(tools_.size()); }
  std::string GetToolText(const Window* tool) const;
  void SetDelayTime(unsigned ms) { delay_ = ms; }
  unsigned GetDelayTime() const { return delay_; }
  void SetTipBkColor(ColorRef color) { background_ = color; }
  ColorRef GetTipBkColor() const { return background_; }
  void SetTipTextColor(ColorRef color) { text_ = color; }
  ColorRef GetTipTextColor() const { return text_; }
  void Activate(bool active) { active_ = active; }
  bool IsActive() const { return active_; }
  // Mouse messages relayed from the owner: a move over a tool makes it the
  // current one, whose text the realisation shows after the delay.
  void RelayEvent(const Message& msg);
  const Window* GetCurrentTool() const { return current_; }

 private:
  struct Tool {
    Window* window;
    std::string text;
    Rect rect;
  };
  std::vector<Tool> tools_;
  const Window* current_ = nullptr;
  unsigned delay_ = 500;
  ColorRef background_ = Rgb(255, 255, 225);
  ColorRef text_ = 0;
  bool active_ = false;
};

}  // namespace plat::ui
