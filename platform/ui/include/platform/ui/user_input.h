#pragma once
// The user's mouse and keyboard, as the screen layer feeds them in and as
// tests act them out. Mouse input goes to the window under it, or to the
// window that holds the capture; a disabled or hidden window gets none.
// Keyboard input goes to the focus window. Every message is first offered
// to its window and that window's parents and owners (PreTranslateMessage).
#include "platform/ui/keys.h"
#include "platform/ui/types.h"

namespace plat::ui {
class Window;
}

namespace plat::ui::user {

// `button` is VK_LBUTTON, VK_RBUTTON or VK_MBUTTON.
void MouseDown(Window& window, Point client, int button = VK_LBUTTON);
void MouseUp(Window& window, Point client, int button = VK_LBUTTON);
void MouseMove(Window& window, Point client);
void Click(Window& window, Point client);
void Click(Window& window);  // at the middle of the window
void DoubleClick(Window& window, Point client);
void RightClick(Window& window, Point client);  // the release raises WM_CONTEXTMENU
void Wheel(Window& window, int delta, Point client);

void KeyDown(int key);
void KeyUp(int key);
void KeyPress(int key);  // down and up
void Char(unsigned ch);

}  // namespace plat::ui::user
