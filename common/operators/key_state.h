#pragma once
// Whether a key was down when the message being handled was sent: the key
// table the screen layer fills from every event, not the keyboard as it is
// now. The camera styles and the view's selection set ask it about Ctrl,
// Shift and Alt.
bool IsKeyHeld(int virtualKey);
