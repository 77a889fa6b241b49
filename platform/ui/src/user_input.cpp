/*
 * Simulates mouse and keyboard input by sending window messages directly. Presses and releases are
 * recorded in the desktop's key state before the message goes out, because mouse messages carry
 * flags taken from that state. Mouse clicks and moves go to the capture window or else the given
 * one, key input to the window with the focus.
 */
#include "platform/ui/user_input.h"

#include "platform/ui/desktop.h"
#include "platform/ui/window.h"

namespace plat::ui::user {

namespace {

unsigned DownMessage(int button) {
  return button == VK_RBUTTON ? WM_RBUTTONDOWN : button == VK_MBUTTON ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
}

unsigned UpMessage(int button) {
  return button == VK_RBUTTON ? WM_RBUTTONUP : button == VK_MBUTTON ? WM_MBUTTONUP : WM_LBUTTONUP;
}

// Offers the message to the target and its ancestors, then delivers it.
void Dispatch(const Message& msg) {
  // The walk starts at the target itself, and the first window to return true swallows the
  // message.
  for (Window* w = msg.hwnd; w != nullptr; w = w->GetParent()) {
    if (w->PreTranslateMessage(msg)) return;
    if (!msg.hwnd->IsCreated()) return;  // the window went away meanwhile
  }
  msg.hwnd->SendMessage(msg.message, msg.wParam, msg.lParam);
}

// Delivers a mouse message as the platform would: to the capture window when
// there is one, else to `window` when it may take input.
void SendMouse(Window& window, unsigned message, Point client) {
  Desktop& desktop = Desktop::Get();
  const Point screen = window.ClientToScreen(client);
  // The cursor moves even when the message is then dropped for a hidden or disabled window.
  desktop.SetCursorPos(screen);
  Window* target = desktop.GetCapture();
  if (target == nullptr) {
    if (!window.IsWindowVisible() || !window.IsWindowEnabled()) return;
    target = &window;
  }
  // The point is relative to the receiver: client (5,5) of a window at (150,120) is screen
  // (155,125), which a capture window at (100,100) gets as (55,25).
  const Point local = target->ScreenToClient(screen);
  Dispatch({target, message, desktop.Keys().MouseFlags(), PointToLParam(local), screen});
}

void SendKey(unsigned message, WParam key) {
  Desktop& desktop = Desktop::Get();
  Window* focus = desktop.GetFocus();
  if (focus == nullptr) return;
  Dispatch({focus, message, key, MakeLParam(1, 0), desktop.GetCursorPos()});
}

}  // namespace

void MouseDown(Window& window, Point client, int button) {
  Desktop::Get().Keys().SetDown(button, true);
  SendMouse(window, DownMessage(button), client);
}

void MouseUp(Window& window, Point client, int button) {
  Desktop::Get().Keys().SetDown(button, false);
  SendMouse(window, UpMessage(button), client);
}

void MouseMove(Window& window, Point client) { SendMouse(window, WM_MOUSEMOVE, client); }

void Click(Window& window, Point client) {
  MouseDown(window, client);
  // The release looks up its target afresh, so it follows a capture taken while the press was
  // handled.
  MouseUp(window, client);
}

void Click(Window& window) { Click(window, window.GetClientRect().Center()); }

void DoubleClick(Window& window, Point client) {
  Click(window, client);
  // The second press is sent by hand because MouseDown would send WM_LBUTTONDOWN; the sequence is
  // down, up, double click, up.
  Desktop::Get().Keys().SetDown(VK_LBUTTON, true);
  SendMouse(window, WM_LBUTTONDBLCLK, client);
  MouseUp(window, client);
}

void RightClick(Window& window, Point client) {
  MouseDown(window, client, VK_RBUTTON);
  MouseUp(window, client, VK_RBUTTON);
}

void Wheel(Window& window, int delta, Point client) {
  Desktop& desktop = Desktop::Get();
  const Point screen = window.ClientToScreen(client);
  desktop.SetCursorPos(screen);
  if (!window.IsWindowVisible() || !window.IsWindowEnabled()) return;
  // The wheel message carries the screen point, ignores the capture and skips the
  // PreTranslateMessage walk.
  window.SendMessage(WM_MOUSEWHEEL, MakeWParam(static_cast<int>(desktop.Keys().MouseFlags()), delta),
                     PointToLParam(screen));
}

void KeyDown(int key) {
  Desktop::Get().Keys().SetDown(key, true);
  SendKey(WM_KEYDOWN, static_cast<WParam>(key));
}

void KeyUp(int key) {
  Desktop::Get().Keys().SetDown(key, false);
  SendKey(WM_KEYUP, static_cast<WParam>(key));
}

void KeyPress(int key) {
  KeyDown(key);
  KeyUp(key);
}

// Characters are sent separately: KeyPress produces no WM_CHAR, and this leaves the key state
// alone.
void Char(unsigned ch) { SendKey(WM_CHAR, ch); }

}  // namespace plat::ui::user
