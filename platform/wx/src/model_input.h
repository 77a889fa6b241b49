#pragma once
// The user's input from the toolkit into the model, as plat::ui::user
// delivers it (mouse to the capture window or the window under the mouse,
// keys to the focus window, every message offered to PreTranslateMessage of
// its window and that window's ancestors first), but answering whether a
// PreTranslateMessage kept the message, which decides whether the native
// widget still gets the key, and with the double-click message alone (the
// toolkit reports the press and release before it apart).
#include <wx/event.h>

#include "platform/ui/types.h"

namespace plat::ui {
class Window;
}

namespace plat::wx::detail {

// The modifier keys and mouse buttons held, into the desktop's key table.
void TakeModifiers(const wxKeyboardState& state);
void TakeButtons(const wxMouseState& state);

// Mouse messages (WM_LBUTTONDOWN...) at a client point of `window`.
bool SendMouse(ui::Window& window, unsigned message, ui::Point client);
void SendWheel(ui::Window& window, int delta, ui::Point client);
// Key messages (WM_KEYDOWN, WM_KEYUP, WM_CHAR) to the focus window; true
// when a PreTranslateMessage kept it.
bool SendKey(unsigned message, unsigned key);

// The virtual-key code of a toolkit key, 0 when it has none.
int VirtualKey(int wxKeyCode);

}  // namespace plat::wx::detail
