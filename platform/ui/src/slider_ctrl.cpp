/*
 * Holds the state of the slider, spin buttons and progress bar and, for the first two, reports
 * user actions to the parent window. Setters keep the position inside the range by clamping it.
 * The slider turns points into positions and back through its channel rectangle, and mouse
 * handling sets the position before sending scroll messages, so the parent reads the new value. A
 * spin step asks the parent first, then moves and reports. The progress bar only keeps and shows
 * its value.
 */
#include "platform/ui/slider_ctrl.h"

#include <algorithm>

#include "platform/ui/edit.h"
#include "platform/ui/notify.h"

namespace plat::ui {

PLAT_UI_IMPLEMENT_DYNAMIC(SliderCtrl, Window)
PLAT_UI_IMPLEMENT_DYNAMIC(SpinButtonCtrl, Window)
PLAT_UI_IMPLEMENT_DYNAMIC(ProgressCtrl, Window)

namespace {
constexpr int kChannelMargin = 8;
constexpr int kThumbWidth = 10;
}  // namespace

// ----- Slider -----

void SliderCtrl::SetRange(int minimum, int maximum, bool redraw) {
  min_ = minimum;
  // A maximum below the minimum is raised to it and not swapped: (10, 3) gives the range 10 to 10.
  max_ = std::max(minimum, maximum);
  pos_ = std::clamp(pos_, min_, max_);
  NotifyChanged(WindowChange::State);
  if (redraw) Invalidate();
}

// Sends the parent no scroll message; user actions call Scroll separately.
void SliderCtrl::SetPos(int pos) {
  pos_ = std::clamp(pos, min_, max_);
  NotifyChanged(WindowChange::State);
}

Rect SliderCtrl::GetChannelRect() const {
  const Rect c = GetClientRect();
  if (IsVertical()) {
    const int x = c.Width() / 2;
    // In a window shorter than its two margins the far end is held at the near one, so the channel
    // has length 0 and never a negative one.
    return {x - 2, kChannelMargin, x + 2, std::max(kChannelMargin, c.bottom - kChannelMargin)};
  }
  const int y = c.Height() / 2;
  return {kChannelMargin, y - 2, std::max(kChannelMargin, c.right - kChannelMargin), y + 2};
}

Rect SliderCtrl::GetThumbRect() const {
  const Rect channel = GetChannelRect();
  const Rect c = GetClientRect();
  // An empty range would divide by zero below; with 1 the thumb sits at the start of the channel.
  const int span = std::max(max_ - min_, 1);
  if (IsVertical()) {
    const int y = channel.top + (channel.Height() * (pos_ - min_)) / span;
    return {c.left + 2, y - kThumbWidth / 2, c.right - 2, y + kThumbWidth / 2};
  }
  // In a client area 200 wide the channel runs from 8 to 192. Position 25 of 0 to 100 gives 8 +
  // 184 * 25 / 100 = 54, and the thumb spans 49 to 59.
  const int x = channel.left + (channel.Width() * (pos_ - min_)) / span;
  return {x - kThumbWidth / 2, c.top + 2, x + kThumbWidth / 2, c.bottom - 2};
}

int SliderCtrl::PosFromPoint(Point point) const {
  const Rect channel = GetChannelRect();
  const int length = IsVertical() ? channel.Height() : channel.Width();
  const int offset = IsVertical() ? point.y - channel.top : point.x - channel.left;
  if (length <= 0) return min_;
  // Half the length is added so that the division rounds to the nearest position. Offset 47 in a
  // channel of 184 over 0 to 100 gives 4792 / 184 = 26, where plain division would give 25. Points
  // beyond the channel's ends are clamped.
  const int pos = min_ + (offset * (max_ - min_) + length / 2) / length;
  return std::clamp(pos, min_, max_);
}

void SliderCtrl::Scroll(int code) {
  if (GetParent() == nullptr) return;
  // The slider passes itself along, so a parent with several sliders can tell which one moved.
  GetParent()->SendMessage(IsVertical() ? WM_VSCROLL : WM_HSCROLL, MakeWParam(code, pos_), reinterpret_cast<LParam>(this));
}

void SliderCtrl::CustomDrawPass(Painter* painter, const std::function<void(unsigned, const Rect&)>& drawDefault) {
  CustomDrawNotify control;
  control.code = NM_CUSTOMDRAW;
  control.dwDrawStage = CDDS_PREPAINT;
  control.painter = painter;
  control.rc = GetClientRect();
  const LResult answer = NotifyParent(control);
  // A parent that draws the whole control itself ends the pass here, with no notices for the parts
  // or after painting.
  if ((answer & CDRF_SKIPDEFAULT) != 0) return;
  const bool ticks = (GetStyle() & TBS_NOTICKS) == 0;
  // The order is the drawing order: the thumb comes last and lies over the channel and ticks.
  for (unsigned part : {TBCD_TICS, TBCD_CHANNEL, TBCD_THUMB}) {
    if (part == TBCD_TICS && !ticks) continue;
    const Rect rect = part == TBCD_THUMB ? GetThumbRect() : part == TBCD_CHANNEL ? GetChannelRect() : GetClientRect();
    LResult partAnswer = CDRF_DODEFAULT;
    // The parent hears about single parts only if its first answer asked for it; otherwise each
    // part is drawn by default.
    if ((answer & CDRF_NOTIFYITEMDRAW) != 0) {
      CustomDrawNotify draw;
      draw.code = NM_CUSTOMDRAW;
      draw.dwDrawStage = CDDS_ITEMPREPAINT;
      draw.painter = painter;
      draw.rc = rect;
      draw.dwItemSpec = part;
      if (HasFocus()) draw.uItemState |= CDIS_FOCUS;
      partAnswer = NotifyParent(draw);
    }
    if ((partAnswer & CDRF_SKIPDEFAULT) == 0 && drawDefault) drawDefault(part, rect);
  }
  if ((answer & CDRF_NOTIFYPOSTPAINT) != 0) {
    control.dwDrawStage = CDDS_POSTPAINT;
    NotifyParent(control);
  }
}

// Plays a whole drag in one call, with the same scroll codes in the same order as tracking,
// dropping and ending by mouse.
void SliderCtrl::UserMoveTo(int pos) {
  if (!IsCreated() || !IsWindowEnabled()) return;
  SetFocus();
  SetPos(pos);
  Scroll(SB_THUMBTRACK);
  Scroll(SB_THUMBPOSITION);
  Scroll(SB_ENDSCROLL);
}

void SliderCtrl::OnLButtonDown(unsigned, Point point) {
  SetFocus();
  if (GetThumbRect().Contains(point)) {
    dragging_ = true;
    // With the capture, moves and the release still arrive when the mouse leaves the slider during
    // a drag.
    SetCapture();
    return;
  }
  // A click beside the thumb moves by a page towards the click.
  const int towards = PosFromPoint(point);
  SetPos(towards > pos_ ? pos_ + pageSize_ : pos_ - pageSize_);
  Scroll(towards > pos_ ? SB_PAGEDOWN : SB_PAGEUP);
  Scroll(SB_ENDSCROLL);
}

void SliderCtrl::OnMouseMove(unsigned, Point point) {
  if (!dragging_) return;
  SetPos(PosFromPoint(point));
  Scroll(SB_THUMBTRACK);
}

void SliderCtrl::OnLButtonUp(unsigned, Point point) {
  if (!dragging_) return;
  dragging_ = false;
  // The capture may have gone to another window meanwhile, and that one must keep it.
  if (GetCapture() == this) ReleaseCapture();
  SetPos(PosFromPoint(point));
  Scroll(SB_THUMBPOSITION);
  Scroll(SB_ENDSCROLL);
  NotifyHeader released;
  released.code = NM_RELEASEDCAPTURE;
  NotifyParent(released);
}

// ----- Spin -----

void SpinButtonCtrl::SetRange(int lower, int upper) {
  // The ends are kept as given, even with lower above upper, because Step reads the direction from
  // them. Clamping sorts them each time.
  lower_ = lower;
  upper_ = upper;
  pos_ = std::clamp(pos_, std::min(lower, upper), std::max(lower, upper));
}

int SpinButtonCtrl::SetPos(int pos) {
  const int previous = pos_;
  pos_ = std::clamp(pos, std::min(lower_, upper_), std::max(lower_, upper_));
  // With this style the buddy shows each new position as a number, including those set by the
  // program.
  if (buddy_ != nullptr && (GetStyle() & UDS_SETBUDDYINT) != 0) buddy_->SetWindowText(std::to_string(pos_));
  return previous;
}

int SpinButtonCtrl::OnCreate(const CreateParams&) {
  if ((GetStyle() & UDS_AUTOBUDDY) != 0 && GetParent() != nullptr) {
    const auto& siblings = GetParent()->GetChildren();
    // The buddy is the sibling just before this control in the parent's list, so the order of
    // creation matters. The loop starts at 1 as the first child has none before it.
    for (std::size_t i = 1; i < siblings.size(); ++i) {
      if (siblings[i] == this) buddy_ = siblings[i - 1];
    }
  }
  return 0;
}

Window* SpinButtonCtrl::SetBuddy(Window* buddy) {
  Window* previous = buddy_;
  buddy_ = buddy;
  return previous;
}

void SpinButtonCtrl::Step(bool up) {
  if (!IsCreated() || !IsWindowEnabled()) return;
  // The upper arrow moves towards the upper end of the range, whichever
  // number that is.
  const int delta = (upper_ >= lower_) == up ? 1 : -1;
  UpDownNotify n;
  n.code = UDN_DELTAPOS;
  n.iPos = pos_;
  n.iDelta = delta;
  // Any answer but 0 from the parent cancels the step.
  if (NotifyParent(n) != 0) return;
  const int low = std::min(lower_, upper_);
  const int high = std::max(lower_, upper_);
  // The delta is read back from the notice, so a handler can change the size of the step.
  int next = pos_ + n.iDelta;
  if (next < low || next > high) {
    if ((GetStyle() & UDS_WRAP) == 0) {
      next = std::clamp(next, low, high);
    } else {
      // Wrapping lands on the opposite end whatever the overshoot: in 0 to 10, a step of 3 from 9
      // gives 0.
      next = next < low ? high : low;
    }
  }
  SetPos(next);
  if (GetParent() != nullptr) {
    GetParent()->SendMessage((GetStyle() & UDS_HORZ) != 0 ? WM_HSCROLL : WM_VSCROLL, MakeWParam(SB_THUMBPOSITION, pos_),
                             reinterpret_cast<LParam>(this));
    GetParent()->SendMessage((GetStyle() & UDS_HORZ) != 0 ? WM_HSCROLL : WM_VSCROLL, MakeWParam(SB_ENDSCROLL, pos_),
                             reinterpret_cast<LParam>(this));
  }
}

// ----- Progress -----

void ProgressCtrl::SetRange(int lower, int upper) {
  lower_ = lower;
  // As with the slider, an upper end below the lower one is raised to it.
  upper_ = std::max(lower, upper);
  pos_ = std::clamp(pos_, lower_, upper_);
  NotifyChanged(WindowChange::State);
}

int ProgressCtrl::SetPos(int pos) {
  const int previous = pos_;
  pos_ = std::clamp(pos, lower_, upper_);
  NotifyChanged(WindowChange::State);
  return previous;
}

int ProgressCtrl::SetStep(int step) {
  const int previous = step_;
  step_ = step;
  return previous;
}

int ProgressCtrl::StepIt() {
  const int previous = pos_;
  int next = pos_ + step_;
  // The overshoot carries over: in 0 to 100, a step of 10 from 95 gives 105 and then 5. Landing
  // exactly on the upper end stays there, and a negative step stops at the lower end through the
  // clamp in SetPos.
  if (next > upper_) next = lower_ + (next - upper_);
  SetPos(next);
  return previous;
}

}  // namespace plat::ui
