/*
 * Turns toolkit input into model messages. The Take functions copy the held keys and buttons into
 * the desktop's key table, and the Send functions read their mouse flags from it, so the state has
 * to be taken before the message is sent. Mouse and key messages go through Dispatch; the wheel
 * goes straight to its window.
 */
#include "model_input.h"

#include <wx/defs.h>

#include "platform/ui/desktop.h"
#include "platform/ui/keys.h"
#include "platform/ui/window.h"

namespace plat::wx::detail {

namespace {

// Climbs from the target through its parents; the first PreTranslateMessage that returns true ends
// the walk, and the target never gets the message. False means it was sent, whatever the target
// did with it.
bool Dispatch(const ui::Message& msg) {
  for (ui::Window* w = msg.hwnd; w != nullptr; w = w->GetParent()) {
    if (w->PreTranslateMessage(msg)) return true;
    // A handler may destroy the target and still return false. That counts as kept, since there is
    // no window left to send to.
    if (!msg.hwnd->IsCreated()) return true;
  }
  msg.hwnd->SendMessage(msg.message, msg.wParam, msg.lParam);
  return false;
}

}  // namespace

void TakeModifiers(const wxKeyboardState& state) {
  ui::KeyState& keys = ui::Desktop::Get().Keys();
  keys.SetDown(ui::VK_SHIFT, state.ShiftDown());
  // ControlDown would report the Command key on macOS; the raw form is the Control key itself.
  keys.SetDown(ui::VK_CONTROL, state.RawControlDown());
  keys.SetDown(ui::VK_MENU, state.AltDown());
}

void TakeButtons(const wxMouseState& state) {
  TakeModifiers(state);
  ui::KeyState& keys = ui::Desktop::Get().Keys();
  keys.SetDown(ui::VK_LBUTTON, state.LeftIsDown());
  keys.SetDown(ui::VK_RBUTTON, state.RightIsDown());
  keys.SetDown(ui::VK_MBUTTON, state.MiddleIsDown());
}

// A capture window gets the message without the visibility and enabled tests. Client point (5,7)
// of a window at screen (100,200) is screen (105,207), and (15,17) for a capture window at
// (90,190).
bool SendMouse(ui::Window& window, unsigned message, ui::Point client) {
  ui::Desktop& desktop = ui::Desktop::Get();
  const ui::Point screen = window.ClientToScreen(client);
  desktop.SetCursorPos(screen);
  ui::Window* target = desktop.GetCapture();
  if (target == nullptr) {
    if (!window.IsWindowVisible() || !window.IsWindowEnabled()) return false;
    target = &window;
  }
  const ui::Point local = target->ScreenToClient(screen);
  return Dispatch({target, message, desktop.Keys().MouseFlags(), ui::PointToLParam(local), screen});
}

void SendWheel(ui::Window& window, int delta, ui::Point client) {
  ui::Desktop& desktop = ui::Desktop::Get();
  const ui::Point screen = window.ClientToScreen(client);
  desktop.SetCursorPos(screen);
  if (!window.IsWindowVisible() || !window.IsWindowEnabled()) return;
  // Unlike SendMouse, this ignores the capture and passes the point in screen coordinates.
  window.SendMessage(ui::WM_MOUSEWHEEL, ui::MakeWParam(static_cast<int>(desktop.Keys().MouseFlags()), delta),
                     ui::PointToLParam(screen));
}

bool SendKey(unsigned message, unsigned key) {
  ui::Desktop& desktop = ui::Desktop::Get();
  // Recorded before the focus test, so the table stays right when no window has the focus. WM_CHAR
  // leaves it alone.
  if (message == ui::WM_KEYDOWN) desktop.Keys().SetDown(static_cast<int>(key), true);
  if (message == ui::WM_KEYUP) desktop.Keys().SetDown(static_cast<int>(key), false);
  ui::Window* focus = desktop.GetFocus();
  if (focus == nullptr) return false;
  return Dispatch({focus, message, key, ui::MakeLParam(1, 0), desktop.GetCursorPos()});
}

// Letters become capitals, so 'a' (97) gives 65, and numpad 3 gives 0x63. The numpad's navigation
// keys share the codes of the main ones.
int VirtualKey(int code) {
  if (code >= 'a' && code <= 'z') return code - 'a' + 'A';
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return code;
  if (code >= WXK_F1 && code <= WXK_F24) return ui::VK_F1 + (code - WXK_F1);
  if (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9) return 0x60 + (code - WXK_NUMPAD0);
  switch (code) {
    case WXK_BACK: return ui::VK_BACK;
    case WXK_TAB: return ui::VK_TAB;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: return ui::VK_RETURN;
    case WXK_SHIFT: return ui::VK_SHIFT;
    case WXK_CONTROL: return ui::VK_CONTROL;
    case WXK_ALT: return ui::VK_MENU;
    case WXK_CAPITAL: return ui::VK_CAPITAL;
    case WXK_ESCAPE: return ui::VK_ESCAPE;
    case WXK_SPACE: return ui::VK_SPACE;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP: return ui::VK_PRIOR;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN: return ui::VK_NEXT;
    case WXK_END:
    case WXK_NUMPAD_END: return ui::VK_END;
    case WXK_HOME:
    case WXK_NUMPAD_HOME: return ui::VK_HOME;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT: return ui::VK_LEFT;
    case WXK_UP:
    case WXK_NUMPAD_UP: return ui::VK_UP;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT: return ui::VK_RIGHT;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: return ui::VK_DOWN;
    case WXK_INSERT:
    case WXK_NUMPAD_INSERT: return ui::VK_INSERT;
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE: return ui::VK_DELETE;
    case WXK_NUMLOCK: return ui::VK_NUMLOCK;
    default: return 0;
  }
}

}  // namespace plat::wx::detail
