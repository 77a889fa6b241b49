#pragma once
// Virtual-key codes, mouse-message flags and the keyboard state table. The
// table is fed by whatever drives the windows (the screen layer, or a test)
// and read by handlers that ask whether Shift or Ctrl is held.
#include <array>
#include <cstdint>

namespace plat::ui {

inline constexpr int VK_LBUTTON = 0x01;
inline constexpr int VK_RBUTTON = 0x02;
inline constexpr int VK_MBUTTON = 0x04;
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_CAPITAL = 0x14;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_F1 = 0x70;
inline constexpr int VK_F2 = 0x71;
inline constexpr int VK_F5 = 0x74;
inline constexpr int VK_F11 = 0x7A;
inline constexpr int VK_F12 = 0x7B;
inline constexpr int VK_NUMLOCK = 0x90;
// Letters and digits are their upper-case ASCII codes ('A', '0').

// Flags carried by mouse messages.
inline constexpr unsigned MK_LBUTTON = 0x01;
inline constexpr unsigned MK_RBUTTON = 0x02;
inline constexpr unsigned MK_SHIFT = 0x04;
inline constexpr unsigned MK_CONTROL = 0x08;
inline constexpr unsigned MK_MBUTTON = 0x10;

// Which keys are down and which toggle keys are on.
class KeyState {
 public:
  void SetDown(int key, bool down);
  void SetToggled(int key, bool on);
  bool IsDown(int key) const;
  bool IsToggled(int key) const;
  void Clear();

  // The answer of the platform's key-state query: the high bit (negative
  // value) while the key is down, the low bit while a toggle key is on.
  std::int16_t GetKeyState(int key) const;

  // The modifier flags (MK_SHIFT, MK_CONTROL, mouse buttons) a mouse
  // message would carry now.
  unsigned MouseFlags() const;

 private:
  static bool Valid(int key) { return key >= 0 && key < 256; }
  std::array<bool, 256> down_{};
  std::array<bool, 256> toggled_{};
};

// The keyboard of the desktop (see desktop.h); shorthand for handlers.
std::int16_t GetKeyState(int key);

}  // namespace plat::ui
