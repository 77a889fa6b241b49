#pragma once
// One input event of a view, as the operators receive it: where the mouse
// is (in pixels of the window, in window coordinates and in world
// coordinates on the plane of the camera target), which buttons and
// modifier keys are down, or which key was pressed.
#include <cstdint>

#include "platform/scene/types.h"

namespace plat::scene {

class HBaseView;

enum HEventType {
    HE_NoEvent = 0,
    HE_LButtonDown = 1,
    HE_LButtonUp = 2,
    HE_LButtonDblClk = 3,
    HE_MButtonDown = 4,
    HE_MButtonUp = 5,
    HE_MButtonDblClk = 6,
    HE_RButtonDown = 7,
    HE_RButtonUp = 8,
    HE_RButtonDblClk = 9,
    HE_MouseMove = 10,
    HE_MouseWheel = 11,
    HE_Timer = 12,
    HE_MouseLeave = 14,
    HE_KeyDown = 15,
    HE_KeyUp = 16,
};

// Buttons and modifier keys held during a mouse event.
enum : unsigned int {
    MVO_LBUTTON = 0x01,
    MVO_RBUTTON = 0x02,
    MVO_SHIFT = 0x04,
    MVO_CONTROL = 0x08,
    MVO_MBUTTON = 0x10,
    MVO_ALT = 0x20,
};

class HEventInfo {
public:
    explicit HEventInfo(HBaseView* view) : view_(view) {}

    // A mouse event at pixel (x, y) of the view's window (from the upper
    // left corner); the window and world positions follow from the view.
    void SetPoint(HEventType type, int x, int y, unsigned int flags);
    // A key event: the key's code, how often it repeated, the key flags.
    void SetKey(HEventType type, unsigned int key, unsigned int repeatCount, unsigned int flags);
    // A wheel turn at pixel (x, y): `delta` in 120ths of a notch, away from the user positive.
    void SetMouseWheel(int x, int y, int delta, unsigned int flags);
    void SetTimer(double seconds);

    HBaseView* GetView() const { return view_; }
    HEventType GetType() const { return type_; }
    unsigned int GetFlags() const { return flags_; }
    const Point& GetMousePixelPos() const { return pixel_; }
    const Point& GetMouseWindowPos() const { return window_; }
    const Point& GetMouseWorldPos() const { return world_; }
    unsigned int GetChar() const { return key_; }
    unsigned int GetRepCnt() const { return repeat_; }
    int GetMouseWheelDelta() const { return wheelDelta_; }
    double GetTime() const { return time_; }

    bool LButton() const { return flags_ & MVO_LBUTTON; }
    bool MButton() const { return flags_ & MVO_MBUTTON; }
    bool RButton() const { return flags_ & MVO_RBUTTON; }
    bool Shift() const { return flags_ & MVO_SHIFT; }
    bool Control() const { return flags_ & MVO_CONTROL; }
    bool Alt() const { return flags_ & MVO_ALT; }

private:
    void Place(int x, int y);

    HBaseView* view_;
    HEventType type_ = HE_NoEvent;
    unsigned int flags_ = 0;
    Point pixel_, window_, world_;
    unsigned int key_ = 0;
    unsigned int repeat_ = 0;
    int wheelDelta_ = 0;
    double time_ = 0;
};

}  // namespace plat::scene
