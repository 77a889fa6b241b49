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

// Delivers a mouse message as the platform would: to the capture window when
// there is one, else to `window` when it may take input.
void SendMouse(Window& window, unsigned message, Point client, WParam extra = 0) {
  Desktop& desktop = Desktop::Get();
  const Point screen = window.ClientToScreen(client);
  desktop.SetCursorPos(screen);
  Window* target = desktop.GetCapture();
  if (target == nullptr) {
    if (!window.IsWindowVisible() || !window.IsWindowEnabled()) return;
    target = &window;
  }
  const Point local = target->ScreenToClient(screen);
  const WParam flags = desktop.Keys().MouseFlags() | extra;
  target->SendMessage(message, flags, PointToLParam(local));
}

void SendKey(unsigned message, WParam key) {
  Window* focus = Desktop::Get().GetFocus();
  if (focus == nullptr) return;
  const LParam data = MakeLParam(1, 0);
  for (Window* w = focus; w != nullptr; w = w->GetParent()) {
    if (w->PreTranslateMessage(message, key, data)) return;
    if (Desktop::Get().GetFocus() != focus) return;  // the window went away meanwhile
  }
  focus->SendMessage(message, key, data);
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
  MouseUp(window, client);
}

void Click(Window& window) { Click(window, window.GetClientRect().Center()); }

void DoubleClick(Window& window, Point client) {
  Click(window, client);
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

void Char(unsigned ch) { SendKey(WM_CHAR, ch); }

}  // namespace plat::ui::user
