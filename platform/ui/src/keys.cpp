/*
 * Stores which keys are down and which are toggled on, and packs that into the platform's
 * key-state word and mouse-message flags. Codes that fail Valid are ignored when set and read as
 * up and off. The free GetKeyState reads the one KeyState held by Desktop.
 */
#include "platform/ui/keys.h"

#include "platform/ui/desktop.h"

namespace plat::ui {

void KeyState::SetDown(int key, bool down) {
  if (Valid(key)) down_[static_cast<std::size_t>(key)] = down;
}

void KeyState::SetToggled(int key, bool on) {
  if (Valid(key)) toggled_[static_cast<std::size_t>(key)] = on;
}

bool KeyState::IsDown(int key) const { return Valid(key) && down_[static_cast<std::size_t>(key)]; }

bool KeyState::IsToggled(int key) const { return Valid(key) && toggled_[static_cast<std::size_t>(key)]; }

void KeyState::Clear() {
  down_.fill(false);
  toggled_.fill(false);
}

// The down bit is the sign bit, so callers can test for a negative result; down and toggled
// together give 0x8001.
std::int16_t KeyState::GetKeyState(int key) const {
  std::uint16_t state = 0;
  if (IsDown(key)) state |= 0x8000;
  if (IsToggled(key)) state |= 0x0001;
  return static_cast<std::int16_t>(state);
}

unsigned KeyState::MouseFlags() const {
  unsigned flags = 0;
  if (IsDown(VK_LBUTTON)) flags |= MK_LBUTTON;
  if (IsDown(VK_RBUTTON)) flags |= MK_RBUTTON;
  if (IsDown(VK_MBUTTON)) flags |= MK_MBUTTON;
  if (IsDown(VK_SHIFT)) flags |= MK_SHIFT;
  if (IsDown(VK_CONTROL)) flags |= MK_CONTROL;
  return flags;
}

std::int16_t GetKeyState(int key) { return Desktop::Get().Keys().GetKeyState(key); }

}  // namespace plat::ui
