#pragma once
// Sliders (track bars) and spins (up-down controls): positions in a range.
// A slider moved by the user sends WM_HSCROLL (WM_VSCROLL when vertical) to
// its parent; a spin clicked by the user sends UDN_DELTAPOS (which may
// refuse), then the scroll message, and writes its position into its buddy
// when it has UDS_SETBUDDYINT.
#include <functional>

#include "platform/ui/window.h"

namespace plat::ui {

class Painter;

class SliderCtrl : public Window {
  PLAT_UI_DECLARE_DYNAMIC(SliderCtrl)

 public:
  void SetRange(int minimum, int maximum, bool redraw = false);
  void SetRangeMin(int minimum, bool redraw = false) { SetRange(minimum, max_, redraw); }
  void SetRangeMax(int maximum, bool redraw = false) { SetRange(min_, maximum, redraw); }
  int GetRangeMin() const { return min_; }
  int GetRangeMax() const { return max_; }
  void SetPos(int pos);  // clamped to the range; sends nothing
  int GetPos() const { return pos_; }
  void SetTicFreq(int frequency) { ticFrequency_ = frequency; }
  void SetPageSize(int size) { pageSize_ = size; }
  int GetPageSize() const { return pageSize_; }
  void SetLineSize(int size) { lineSize_ = size; }
  int GetLineSize() const { return lineSize_; }
  bool IsVertical() const { return (GetStyle() & TBS_VERT) != 0; }
  // The model's geometry: the channel across the control with 8-pixel
  // margins, a thumb 10 pixels wide centred on the position.
  Rect GetChannelRect() const;
  Rect GetThumbRect() const;

  // The user drags the thumb to `pos` and lets it go: SB_THUMBTRACK,
  // SB_THUMBPOSITION, SB_ENDSCROLL to the parent.
  void UserMoveTo(int pos);

  // Custom drawing: NM_CUSTOMDRAW for the stages the answers ask for (the
  // item stages name the part, TBCD_TICS, TBCD_CHANNEL, TBCD_THUMB, in
  // dwItemSpec); `drawDefault` for each part whose default was not skipped.
  void CustomDrawPass(Painter* painter, const std::function<void(unsigned part, const Rect& rect)>& drawDefault);

 protected:
  void OnLButtonDown(unsigned flags, Point point) override;
  void OnMouseMove(unsigned flags, Point point) override;
  void OnLButtonUp(unsigned flags, Point point) override;

 private:
  int PosFromPoint(Point point) const;
  void Scroll(int code);
  int min_ = 0;
  int max_ = 100;
  int pos_ = 0;
  int ticFrequency_ = 1;
  int pageSize_ = 20;
  int lineSize_ = 1;
  bool dragging_ = false;
};

class SpinButtonCtrl : public Window {
  PLAT_UI_DECLARE_DYNAMIC(SpinButtonCtrl)

 public:
  // The platform's default range runs from 100 down to 0, so that the upper
  // arrow lowers the position (it reports a change of -1).
  void SetRange(int lower, int upper);
  void SetRange32(int lower, int upper) { SetRange(lower, upper); }
  int GetLower() const { return lower_; }
  int GetUpper() const { return upper_; }
  int SetPos(int pos);  // answers the previous position; sends nothing
  int GetPos() const { return pos_; }
  Window* SetBuddy(Window* buddy);  // answers the previous buddy
  Window* GetBuddy() const { return buddy_; }

  // The user clicks the upper or lower arrow.
  void UserClickUp() { Step(true); }
  void UserClickDown() { Step(false); }

 protected:
  // With UDS_AUTOBUDDY the window created just before the spin is its buddy.
  int OnCreate(const CreateParams& params) override;

 private:
  void Step(bool up);
  int lower_ = 100;
  int upper_ = 0;
  int pos_ = 0;
  Window* buddy_ = nullptr;
};

class ProgressCtrl : public Window {
  PLAT_UI_DECLARE_DYNAMIC(ProgressCtrl)

 public:
  void SetRange(int lower, int upper);
  void SetRange32(int lower, int upper) { SetRange(lower, upper); }
  int GetLower() const { return lower_; }
  int GetUpper() const { return upper_; }
  int SetPos(int pos);  // clamped; answers the previous position
  int GetPos() const { return pos_; }
  int SetStep(int step);
  int StepIt();  // advances by the step, wrapping to the start past the end

 private:
  int lower_ = 0;
  int upper_ = 100;
  int pos_ = 0;
  int step_ = 10;
};

}  // namespace plat::ui
