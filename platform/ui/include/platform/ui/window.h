#pragma once
// A window of the model: a numbered child of its parent with text,
// visibility, enabled state, focus, a rectangle and a style; it answers
// messages through virtual handlers (its standard handling in the base) and
// its message map (commands, notifications, numbered messages). The object
// and its window are apart as in the class library: an object exists before
// `Create` makes its window and after `DestroyWindow` ends it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/message_map.h"
#include "platform/ui/messages.h"
#include "platform/ui/object.h"
#include "platform/ui/styles.h"
#include "platform/ui/types.h"

namespace plat::ui {

class Menu;
class Painter;

// What changed in a window, told to the realisation so that it can follow.
enum class WindowChange { Text, Visibility, Enabled, Geometry, Style, Content, Selection, State };

// What `Create` builds a window from; `PreCreateWindow` may change it.
struct CreateParams {
  Style style = 0;
  Style exStyle = 0;
  Rect rect;
  Window* parent = nullptr;
  int id = 0;
  std::string text;
};

// A message as it passes through PreTranslateMessage: the window it is
// for, its number and parameters, and the screen position of the cursor.
struct Message {
  Window* hwnd = nullptr;
  unsigned message = 0;
  WParam wParam = 0;
  LParam lParam = 0;
  Point pt;
};

// SetWindowPos flags.
inline constexpr unsigned SWP_NOSIZE = 0x1;
inline constexpr unsigned SWP_NOMOVE = 0x2;
inline constexpr unsigned SWP_NOZORDER = 0x4;
inline constexpr unsigned SWP_NOACTIVATE = 0x10;
inline constexpr unsigned SWP_SHOWWINDOW = 0x40;
inline constexpr unsigned SWP_HIDEWINDOW = 0x80;
// WM_SIZE types.
inline constexpr unsigned SIZE_RESTORED = 0;

class Window : public Object, public CommandTarget {
  PLAT_UI_DECLARE_DYNAMIC(Window)

 public:
  Window();
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // ----- Creation -----
  // Makes the window: a child of `parent` (with WS_CHILD) or a top-level
  // window whose rectangle is in screen pixels. False when OnCreate refuses.
  bool Create(Window* parent, int id, const Rect& rect, Style style = WS_CHILD | WS_VISIBLE,
              std::string_view text = {}, Style exStyle = 0);
  // Ends the window and those of its children; the object stays.
  virtual bool DestroyWindow();
  bool IsCreated() const { return created_; }

  // ----- Family -----
  Window* GetParent() const { return parent_; }
  Window* GetTopLevelParent();
  const std::vector<Window*>& GetChildren() const { return children_; }
  Window* GetDlgItem(int id) const;  // a direct child with that number
  template <class T>
  T* GetDlgItemAs(int id) const {
    return dynamic_cast<T*>(GetDlgItem(id));
  }
  int GetDlgCtrlID() const { return id_; }
  void SetDlgCtrlID(int id) { id_ = id; }
  // The next (or previous) enabled, visible tab stop after `control`.
  Window* GetNextDlgTabItem(Window* control, bool previous = false) const;
  // Takes a child window the parent owns (controls made from a template).
  Window* AdoptChild(std::unique_ptr<Window> child);
  Window* ChildWindowFromPoint(Point client) const;

  // ----- Text -----
  virtual void SetWindowText(std::string_view text);
  virtual std::string GetWindowText() const;
  int GetWindowTextLength() const { return static_cast<int>(GetWindowText().size()); }
  void SetDlgItemText(int id, std::string_view text);
  std::string GetDlgItemText(int id) const;
  void SetDlgItemInt(int id, long value, bool isSigned = true);
  // The leading whole number of the item's text; *ok tells whether there was one.
  long GetDlgItemInt(int id, bool* ok = nullptr, bool isSigned = true) const;

  // ----- State -----
  // Answers whether the window was visible before.
  bool ShowWindow(int command);
  bool IsWindowVisible() const;  // its own style and every ancestor's
  // Answers whether the window was disabled before.
  bool EnableWindow(bool enable = true);
  bool IsWindowEnabled() const { return (style_ & WS_DISABLED) == 0; }
  Style GetStyle() const { return style_; }
  Style GetExStyle() const { return exStyle_; }
  bool ModifyStyle(Style remove, Style add);
  bool ModifyStyleEx(Style remove, Style add);

  // ----- Focus and capture -----
  Window* SetFocus();  // answers the window that had the focus
  static Window* GetFocus();
  bool HasFocus() const { return GetFocus() == this; }
  Window* SetCapture();
  static void ReleaseCapture();
  static Window* GetCapture();

  // ----- Geometry (client pixels of the parent; screen for top-level) -----
  void MoveWindow(const Rect& rect, bool repaint = true);
  void MoveWindow(int x, int y, int cx, int cy, bool repaint = true) {
    MoveWindow(Rect::FromSize(x, y, cx, cy), repaint);
  }
  bool SetWindowPos(const Window* insertAfter, int x, int y, int cx, int cy, unsigned flags);
  Rect GetRect() const { return rect_; }  // in the parent's client pixels
  Rect GetWindowRect() const;             // in screen pixels
  Rect GetClientRect() const { return {0, 0, rect_.Width(), rect_.Height()}; }
  Point ClientToScreen(Point p) const;
  Rect ClientToScreen(const Rect& r) const;
  Point ScreenToClient(Point p) const;
  Rect ScreenToClient(const Rect& r) const;
  void CenterWindow(const Window* alternateOwner = nullptr);

  // ----- Painting -----
  void Invalidate(bool erase = true);
  void InvalidateRect(const Rect& rect, bool erase = true);
  void UpdateWindow();  // paint now when something is invalid
  void RedrawWindow() {
    Invalidate();
    UpdateWindow();
  }
  bool NeedsPaint() const { return needsPaint_; }
  Rect InvalidRect() const { return invalid_; }
  // The realisation paints the window through this.
  void Paint(Painter& painter);
  // Drawing outside a paint, as through a client device context.
  std::unique_ptr<Painter> GetPainter();

  // ----- Messages -----
  LResult SendMessage(unsigned message, WParam w = 0, LParam l = 0);
  bool PostMessage(unsigned message, WParam w = 0, LParam l = 0);
  // The window procedure: the message map, then the handlers below.
  virtual LResult WindowProc(unsigned message, WParam w, LParam l);
  // The user's keyboard and mouse messages pass here, from the window they
  // are for up through its parents and owners, before they are dispatched;
  // true keeps them from dispatch.
  virtual bool PreTranslateMessage(const Message& msg);
  // Runs the command's entry (or, with `ui`, its update entry) of this
  // window, then RouteCommand. With `run` false only says whether one would.
  bool OnCmdMsg(int id, int code, CmdUI* ui, bool run = true) override;
  // Commands and notifications to the parent, as a control sends them.
  LResult NotifyParent(NotifyHeader& header);
  void NotifyParentCommand(int code);

  // ----- Timers -----
  unsigned SetTimer(unsigned id, unsigned elapseMs);  // 0 when the window does not exist
  bool KillTimer(unsigned id);

  // ----- Menus and message boxes -----
  void SetMenu(std::unique_ptr<Menu> menu);
  Menu* GetMenu() const { return menu_.get(); }
  int MessageBox(std::string_view text, std::string_view caption = {}, unsigned type = 0);

  // ----- Buttons of a dialog by number -----
  void CheckDlgButton(int id, int check);
  int IsDlgButtonChecked(int id) const;
  void CheckRadioButton(int first, int last, int check);
  int GetCheckedRadioButton(int first, int last) const;

  MessageMap& Map() { return map_; }
  const MessageMap& Map() const { return map_; }

 protected:
  // ----- Handlers; the base gives the standard handling -----
  virtual bool PreCreateWindow(CreateParams& params);
  virtual int OnCreate(const CreateParams& params);  // -1 refuses the creation
  virtual void OnDestroy() {}
  virtual void OnSize(unsigned type, int cx, int cy);
  virtual void OnPaint(Painter& painter);
  virtual void OnShowWindow(bool show, int status);
  // The window became the active one (or stopped being it); the base does nothing.
  virtual void OnActivate(bool) {}
  virtual void OnClose();
  virtual void OnLButtonDown(unsigned flags, Point point);
  virtual void OnLButtonUp(unsigned flags, Point point);
  virtual void OnLButtonDblClk(unsigned flags, Point point);
  virtual void OnRButtonDown(unsigned flags, Point point);
  virtual void OnRButtonUp(unsigned flags, Point point);  // the base raises WM_CONTEXTMENU
  virtual void OnRButtonDblClk(unsigned flags, Point point);
  virtual void OnMButtonDown(unsigned flags, Point point);
  virtual void OnMButtonUp(unsigned flags, Point point);
  virtual void OnMouseMove(unsigned flags, Point point);
  virtual bool OnMouseWheel(unsigned flags, int delta, Point screen);
  virtual void OnMouseLeave() {}
  virtual void OnKeyDown(unsigned key, unsigned repeat, unsigned flags);
  virtual void OnKeyUp(unsigned key, unsigned repeat, unsigned flags);
  virtual void OnChar(unsigned ch, unsigned repeat, unsigned flags);
  virtual void OnTimer(unsigned id);
  virtual void OnSetFocus(Window* oldFocus);
  virtual void OnKillFocus(Window* newFocus);
  // The base hands the menu request to the parent.
  virtual void OnContextMenu(Window* window, Point screen);
  virtual void OnHScroll(int code, int pos, Window* bar);
  virtual void OnVScroll(int code, int pos, Window* bar);
  // WM_COMMAND: reflection to the sending control, then OnCmdMsg.
  virtual bool OnCommand(WParam w, LParam l);
  // WM_NOTIFY: reflection to the sending control, then the map.
  virtual bool OnNotify(NotifyHeader& header, LResult& result);
  // Where a command goes when this window's map has no entry (frames send
  // it on to their view and document). The base answers false.
  virtual bool RouteCommand(int id, int code, CmdUI* ui, bool run);

  // Tells the realisation that something it shows changed.
  void NotifyChanged(WindowChange change);

 private:
  friend class Desktop;
  void Link(Window* parent);
  void Unlink();
  void DestroyChildren();

  bool created_ = false;
  Window* parent_ = nullptr;
  std::vector<Window*> children_;
  std::vector<std::unique_ptr<Window>> owned_;
  int id_ = 0;
  std::string text_;
  Style style_ = 0;
  Style exStyle_ = 0;
  Rect rect_;
  bool needsPaint_ = false;
  Rect invalid_;
  std::unique_ptr<Menu> menu_;
  MessageMap map_;
};

}  // namespace plat::ui
