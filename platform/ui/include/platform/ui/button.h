#pragma once
// Push buttons, check boxes (two- and three-state), radio buttons and group
// boxes: one class, the kind is the button style, as in the class library.
#include "platform/ui/owner_draw.h"
#include "platform/ui/window.h"

namespace plat::ui {

class Painter;

class Button : public Window {
  PLAT_UI_DECLARE_DYNAMIC(Button)

 public:
  // Check state (BST_*); setting it sends nothing.
  int GetCheck() const { return check_; }
  void SetCheck(int check);
  // The check state with BST_PUSHED while shown pressed and BST_FOCUS.
  unsigned GetState() const;
  void SetState(bool pushed);  // the pressed look
  Style GetButtonStyle() const { return GetStyle() & BS_TYPEMASK; }
  void SetButtonStyle(Style type, bool redraw = true);
  bool IsCheckBox() const;
  bool IsRadioButton() const;
  bool IsGroupBox() const { return GetButtonStyle() == BS_GROUPBOX; }

  // The buttons of this radio button's group, in creation order: from the
  // nearest sibling at or before it that starts a group (WS_GROUP) to the
  // next one that starts another.
  std::vector<Button*> RadioGroup() const;

  // The user clicks the button: the standard action (an automatic check box
  // toggles, an automatic radio button takes the check from its group), then
  // BN_CLICKED to the parent. Nothing for a disabled button or a group box.
  void UserClick();

  // Owner-drawn buttons (BS_OWNERDRAW) are drawn through this.
  virtual void DrawItem(Painter& painter, const DrawItemInfo& info);

 protected:
  void OnLButtonDown(unsigned flags, Point point) override;
  void OnLButtonUp(unsigned flags, Point point) override;
  void OnKeyUp(unsigned key, unsigned repeat, unsigned flags) override;
  void OnSetFocus(Window* oldFocus) override;
  void OnKillFocus(Window* newFocus) override;

 private:
  void Clicked();
  int check_ = BST_UNCHECKED;
  bool pushed_ = false;
};

}  // namespace plat::ui
