#pragma once
// Cursor shapes: the platform's standard ones by their numbers and the
// library's own cursor resources by resource number.
namespace plat::ui {

inline constexpr int IDC_ARROW = 32512;
inline constexpr int IDC_IBEAM = 32513;
inline constexpr int IDC_WAIT = 32514;
inline constexpr int IDC_CROSS = 32515;
inline constexpr int IDC_UPARROW = 32516;
inline constexpr int IDC_SIZENWSE = 32642;
inline constexpr int IDC_SIZENESW = 32643;
inline constexpr int IDC_SIZEWE = 32644;
inline constexpr int IDC_SIZENS = 32645;
inline constexpr int IDC_SIZEALL = 32646;
inline constexpr int IDC_NO = 32648;
inline constexpr int IDC_HAND = 32649;

struct Cursor {
  int id = 0;               // 0: no cursor
  bool fromResource = false;  // a cursor resource of a module, else standard
  bool IsNull() const { return id == 0; }
  friend bool operator==(const Cursor&, const Cursor&) = default;
};

Cursor LoadStandardCursor(int id);
// A cursor resource of the current resource modules; null when none has it.
Cursor LoadCursor(int resourceId);
// Answers the previous cursor.
Cursor SetCursor(Cursor cursor);
Cursor GetCursor();

// Shows the wait cursor for its lifetime.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  Cursor previous_;
};

}  // namespace plat::ui
