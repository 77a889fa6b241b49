/*
 * Turns mouse and keyboard input into clicks and keeps a button's check and pushed state. A press
 * takes focus and capture and marks the button pushed; a release inside the client area, or the
 * space bar going up, ends in `Clicked`. That changes the check as the button's type demands and
 * then sends BN_CLICKED to the parent. Group boxes ignore presses and the space bar.
 */
#include "platform/ui/button.h"

#include "platform/ui/keys.h"
#include "platform/ui/user_input.h"

namespace plat::ui {

PLAT_UI_IMPLEMENT_DYNAMIC(Button, Window)

void Button::SetCheck(int check) {
  if (check_ == check) return;
  check_ = check;
  NotifyChanged(WindowChange::State);
}

unsigned Button::GetState() const {
  // The low two bits carry the check value (0 to 2); pushed and focus are added as flags above
  // them.
  unsigned state = static_cast<unsigned>(check_) & 0x3;
  if (pushed_) state |= BST_PUSHED;
  if (HasFocus()) state |= BST_FOCUS;
  return state;
}

void Button::SetState(bool pushed) {
  if (pushed_ == pushed) return;
  pushed_ = pushed;
  NotifyChanged(WindowChange::State);
}

void Button::SetButtonStyle(Style type, bool redraw) {
  // Masked on both sides, so a new type cannot disturb the other style bits.
  ModifyStyle(BS_TYPEMASK, type & BS_TYPEMASK);
  if (redraw) Invalidate();
}

bool Button::IsCheckBox() const {
  const Style type = GetButtonStyle();
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}

bool Button::IsRadioButton() const {
  const Style type = GetButtonStyle();
  return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// The group runs from the nearest sibling at or before this one with WS_GROUP (or the first
// sibling) up to the next WS_GROUP. With siblings A(group) B C D(group), asking C gives A, B, C.
// Siblings that are not radio buttons are skipped without ending the group; a button without a
// parent gets an empty list.
std::vector<Button*> Button::RadioGroup() const {
  std::vector<Button*> group;
  const Window* parent = GetParent();
  if (parent == nullptr) return group;
  const auto& siblings = parent->GetChildren();
  std::size_t self = 0;
  while (self < siblings.size() && siblings[self] != this) ++self;
  if (self == siblings.size()) return group;
  std::size_t first = self;
  while (first > 0 && (siblings[first]->GetStyle() & WS_GROUP) == 0) --first;
  for (std::size_t i = first; i < siblings.size(); ++i) {
    if (i > first && (siblings[i]->GetStyle() & WS_GROUP) != 0) break;
    if (auto* button = dynamic_cast<Button*>(siblings[i]); button != nullptr && button->IsRadioButton()) {
      group.push_back(button);
    }
  }
  return group;
}

void Button::UserClick() {
  if (IsGroupBox()) return;
  user::Click(*this);
}

void Button::Clicked() {
  switch (GetButtonStyle()) {
    case BS_AUTOCHECKBOX:
      SetCheck(check_ == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
      break;
    case BS_AUTO3STATE:
      // Cycles 0, 1, 2 and back to 0.
      SetCheck((check_ + 1) % 3);
      break;
    case BS_AUTORADIOBUTTON:
      for (Button* other : RadioGroup()) {
        if (other != this && other->GetButtonStyle() == BS_AUTORADIOBUTTON) other->SetCheck(BST_UNCHECKED);
      }
      SetCheck(BST_CHECKED);
      break;
    // The types without "AUTO" keep their check; the parent has to change it when BN_CLICKED
    // arrives.
    default:
      break;
  }
  NotifyParentCommand(BN_CLICKED);
}

void Button::DrawItem(Painter&, const DrawItemInfo&) {}

void Button::OnLButtonDown(unsigned, Point) {
  if (IsGroupBox()) return;
  SetFocus();
  SetCapture();
  SetState(true);
}

void Button::OnLButtonUp(unsigned, Point point) {
  if (!pushed_) return;
  // Pushed state and capture are given up before `Clicked`, so the parent's handler already finds
  // the button released. A release outside the rectangle cancels the click.
  SetState(false);
  if (GetCapture() == this) ReleaseCapture();
  if (GetClientRect().Contains(point)) Clicked();
}

void Button::OnKeyUp(unsigned key, unsigned, unsigned) {
  if (key == static_cast<unsigned>(VK_SPACE) && !IsGroupBox()) Clicked();
}

void Button::OnSetFocus(Window*) { NotifyChanged(WindowChange::State); }

void Button::OnKillFocus(Window*) { NotifyChanged(WindowChange::State); }

}  // namespace plat::ui
