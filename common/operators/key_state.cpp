/*
 * Takes a key as held when the high bit of GetKeyState is set, which makes the value negative.
 */
#include "operators/key_state.h"

#include "platform/ui/keys.h"

bool IsKeyHeld(int virtualKey) { return plat::ui::GetKeyState(virtualKey) < 0; }
