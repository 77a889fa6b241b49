/*
 * Implements the base window: its life cycle, its place among parents and owners, state, geometry,
 * painting and message handling. Create links the window and reports it to the desktop and the
 * driver; DestroyWindow takes it down again together with its owned windows and children. Changes
 * in between alter the fields first and then reach the driver through NotifyChanged. Messages
 * enter at SendMessage, try the message map in WindowProc and then fall to the On handlers, some
 * of which pass them on to the parent. parent_ holds the parent of a child window but the owner of
 * a top-level one, so code that climbs tests WS_CHILD where the difference counts.
 */
#include "platform/ui/window.h"

#include <algorithm>

#include "platform/ui/common_dialogs.h"
#include "platform/ui/desktop.h"
#include "platform/ui/driver.h"
#include "platform/ui/menu.h"
#include "platform/ui/notify.h"
#include "platform/ui/painter.h"
#include "platform/ui/button.h"

namespace plat::ui {

PLAT_UI_IMPLEMENT_DYNAMIC(Window, Object)

Window::Window() = default;

Window::~Window() {
  // The derived part is already gone here, so virtual calls made on the way, such as OnDestroy,
  // reach the Window versions. A derived class that needs its own OnDestroy to run must destroy
  // the window before its destructor ends.
  if (created_) Window::DestroyWindow();
}

// ----- Creation -----

bool Window::Create(Window* parent, int id, const Rect& rect, Style style, std::string_view text,
                    Style exStyle) {
  if (created_) return false;
  CreateParams params{style, exStyle, rect, parent, id, std::string(text)};
  // The hook may change the parameters or refuse. The fields are copied only afterwards, so a
  // refusal leaves the object as it was.
  if (!PreCreateWindow(params)) return false;
  style_ = params.style;
  exStyle_ = params.exStyle;
  rect_ = params.rect;
  id_ = params.id;
  text_ = params.text;
  // Set before OnCreate, so that the handler can already send messages, start timers and own
  // top-level windows.
  created_ = true;
  Link((style_ & WS_CHILD) != 0 ? params.parent : nullptr);
  // The owner of a top-level window; only a window that exists can own one.
  if ((style_ & WS_CHILD) == 0 && params.parent != nullptr && params.parent->created_) parent_ = params.parent;
  Desktop::Get().WindowCreated(*this);
  // A result of -1 vetoes the creation; the window is by then linked and known to the desktop, so
  // it goes through the full DestroyWindow.
  if (OnCreate(params) == -1) {
    DestroyWindow();
    return false;
  }
  Desktop::Get().GetDriver().WindowCreated(*this);
  // The handler is called directly, so a message map entry for WM_SIZE does not see this first
  // size.
  OnSize(SIZE_RESTORED, rect_.Width(), rect_.Height());
  return true;
}

bool Window::PreCreateWindow(CreateParams&) { return true; }

int Window::OnCreate(const CreateParams&) { return 0; }

bool Window::DestroyWindow() {
  if (!created_) return false;
  // Runs while the window still counts as created and its children exist, so a handler can still
  // read its controls.
  OnDestroy();
  // Top-level windows owned by this one end with it, as its children do.
  std::vector<Window*> owned;
  // Collected first, so that the walk over the desktop's list is over before any window is
  // destroyed.
  for (Window* w : Desktop::Get().TopLevelWindows()) {
    if (w != this && w->parent_ == this) owned.push_back(w);
  }
  for (Window* w : owned) w->DestroyWindow();
  DestroyChildren();
  Desktop::Get().GetDriver().WindowDestroyed(*this);
  Desktop::Get().WindowDestroyed(*this);
  // Comes after the children and owned windows are gone, since their own teardown may still use
  // this window as parent.
  Unlink();
  created_ = false;
  needsPaint_ = false;
  return true;
}

void Window::DestroyChildren() {
  // A copy is needed because each child's Unlink erases it from children_. The children go in
  // reverse order, the last linked first.
  std::vector<Window*> children = children_;
  for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->DestroyWindow();
  // Deletes the adopted children only now, after their windows have been destroyed.
  owned_.clear();
}

void Window::Link(Window* parent) {
  parent_ = parent;
  if (parent_ != nullptr) parent_->children_.push_back(this);
}

void Window::Unlink() {
  // Only windows with WS_CHILD are listed in children_; an owned top-level window just forgets its
  // owner.
  if (parent_ != nullptr && (style_ & WS_CHILD) != 0) std::erase(parent_->children_, this);
  parent_ = nullptr;
}

// ----- Family -----

Window* Window::GetTopLevelParent() {
  // The climb ends at the first window without WS_CHILD, so it does not go on to that window's
  // owner.
  Window* w = this;
  while ((w->style_ & WS_CHILD) != 0 && w->parent_ != nullptr) w = w->parent_;
  return w;
}

Window* Window::GetDlgItem(int id) const {
  // Searches direct children only; with duplicate ids the one linked first wins.
  for (Window* child : children_) {
    if (child->id_ == id) return child;
  }
  return nullptr;
}

Window* Window::GetNextDlgTabItem(Window* control, bool previous) const {
  const auto n = static_cast<int>(children_.size());
  if (n == 0) return nullptr;
  // Stays -1 when the control is null or not a direct child; the search then begins at the first
  // child, or at the last one when going back.
  int start = -1;
  for (int i = 0; i < n; ++i) {
    if (children_[static_cast<std::size_t>(i)] == control) start = i;
  }
  for (int step = 1; step <= n; ++step) {
    // The added n keeps the index from going negative: with n = 3 and start = 0, one step back
    // gives (-1 % 3 + 3) % 3 = 2. The last step, n, comes back to the start, so a control that is
    // the only tab stop is returned itself.
    int i = start < 0 ? (previous ? n - step : step - 1) : ((start + (previous ? -step : step)) % n + n) % n;
    Window* w = children_[static_cast<std::size_t>(i)];
    if ((w->style_ & (WS_TABSTOP | WS_VISIBLE)) == (WS_TABSTOP | WS_VISIBLE) && w->IsWindowEnabled()) return w;
  }
  return nullptr;
}

Window* Window::AdoptChild(std::unique_ptr<Window> child) {
  // Takes ownership only; the child joins children_ through its own Create.
  owned_.push_back(std::move(child));
  return owned_.back().get();
}

Window* Window::ChildWindowFromPoint(Point client) const {
  // Goes backwards so that the child linked last counts as topmost where children overlap. The
  // point and each rect_ are both in this window's client coordinates, and disabled children are
  // found too.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    if ((*it)->IsWindowVisible() && (*it)->rect_.Contains(client)) return *it;
  }
  return nullptr;
}

// ----- Text -----

void Window::SetWindowText(std::string_view text) {
  text_ = std::string(text);
  NotifyChanged(WindowChange::Text);
}

std::string Window::GetWindowText() const { return text_; }

void Window::SetDlgItemText(int id, std::string_view text) {
  if (Window* item = GetDlgItem(id)) item->SetWindowText(text);
}

std::string Window::GetDlgItemText(int id) const {
  const Window* item = GetDlgItem(id);
  return item != nullptr ? item->GetWindowText() : std::string();
}

void Window::SetDlgItemInt(int id, long value, bool isSigned) {
  // Unsigned output reinterprets the value, so -1 is written as the largest unsigned long.
  SetDlgItemText(id, isSigned ? std::to_string(value) : std::to_string(static_cast<unsigned long>(value)));
}

long Window::GetDlgItemInt(int id, bool* ok, bool isSigned) const {
  const Window* item = GetDlgItem(id);
  std::string text = item != nullptr ? item->GetWindowText() : std::string();
  // Skips blanks and tabs, then reads digits up to the first other character: " -42" gives -42 and
  // "12px" gives 12, both with ok set. Text without leading digits gives 0 with ok false, as does
  // "-5" when isSigned is false.
  std::size_t i = text.find_first_not_of(" \t");
  bool negative = false;
  if (i != std::string::npos && isSigned && text[i] == '-') {
    negative = true;
    ++i;
  }
  long value = 0;
  bool digits = false;
  for (; i != std::string::npos && i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    digits = true;
  }
  // This flag is what tells a real 0 from a missing control or text that is no number.
  if (ok != nullptr) *ok = item != nullptr && digits;
  return negative ? -value : value;
}

// ----- State -----

bool Window::ShowWindow(int command) {
  const bool wasVisible = (style_ & WS_VISIBLE) != 0;
  const bool show = command != SW_HIDE;
  if (show != wasVisible) {
    // The style changes before WM_SHOWWINDOW goes out, so handlers already see the new state. A
    // window not yet created just keeps the bit.
    style_ = show ? (style_ | WS_VISIBLE) : (style_ & ~WS_VISIBLE);
    if (created_) {
      SendMessage(WM_SHOWWINDOW, show ? 1 : 0, 0);
      if (!show) {
        Desktop& desktop = Desktop::Get();
        // A hidden window must not keep the focus, nor may anything inside it. The climb follows
        // parent_ without testing WS_CHILD, so hiding an owner also takes the focus from the
        // windows it owns.
        for (Window* f = desktop.GetFocus(); f != nullptr; f = f->parent_) {
          if (f == this) {
            desktop.ChangeFocus(nullptr);
            break;
          }
        }
      }
    }
    NotifyChanged(WindowChange::Visibility);
  }
  // Shown, a top-level window becomes the active one, as on the desktop,
  // also when it was shown already.
  if (show && created_ && (style_ & WS_CHILD) == 0 && command != SW_SHOWNOACTIVATE && command != SW_SHOWNA) {
    SendMessage(WM_ACTIVATE, 1, 0);
  }
  // Returns the earlier visibility, not whether the call succeeded.
  return wasVisible;
}

bool Window::IsWindowVisible() const {
  if (!created_) return false;
  // Every ancestor up to the top-level window must be visible too; the state of an owner does not
  // matter.
  for (const Window* w = this; w != nullptr; w = (w->style_ & WS_CHILD) != 0 ? w->parent_ : nullptr) {
    if ((w->style_ & WS_VISIBLE) == 0) return false;
  }
  return true;
}

bool Window::EnableWindow(bool enable) {
  const bool wasDisabled = (style_ & WS_DISABLED) != 0;
  // The flags have opposite senses, so equal values mean a change: enabling a disabled window or
  // disabling an enabled one. The result is the earlier disabled state.
  if (enable == wasDisabled) {
    style_ = enable ? (style_ & ~WS_DISABLED) : (style_ | WS_DISABLED);
    NotifyChanged(WindowChange::Enabled);
  }
  return wasDisabled;
}

bool Window::ModifyStyle(Style remove, Style add) {
  const Style before = style_;
  // Removal comes first, so a bit given in both arguments ends up set.
  style_ = (style_ & ~remove) | add;
  if (style_ != before) NotifyChanged(WindowChange::Style);
  return style_ != before;
}

bool Window::ModifyStyleEx(Style remove, Style add) {
  const Style before = exStyle_;
  exStyle_ = (exStyle_ & ~remove) | add;
  if (exStyle_ != before) NotifyChanged(WindowChange::Style);
  return exStyle_ != before;
}

// ----- Focus and capture -----

Window* Window::SetFocus() { return Desktop::Get().ChangeFocus(created_ ? this : nullptr); }

Window* Window::GetFocus() { return Desktop::Get().GetFocus(); }

Window* Window::SetCapture() {
  Window* previous = Desktop::Get().GetCapture();
  Desktop::Get().SetCapture(created_ ? this : nullptr);
  return previous;
}

void Window::ReleaseCapture() { Desktop::Get().SetCapture(nullptr); }

Window* Window::GetCapture() { return Desktop::Get().GetCapture(); }

// ----- Geometry -----

void Window::MoveWindow(const Rect& rect, bool repaint) {
  // Compared before rect_ is overwritten; a pure move leads to no OnSize.
  const bool resized = rect.Width() != rect_.Width() || rect.Height() != rect_.Height();
  rect_ = rect;
  NotifyChanged(WindowChange::Geometry);
  if (created_ && resized) OnSize(SIZE_RESTORED, rect_.Width(), rect_.Height());
  if (repaint) Invalidate();
}

bool Window::SetWindowPos(const Window*, int x, int y, int cx, int cy, unsigned flags) {
  Rect r = rect_;
  // Position first, then size from the moved corner: a rectangle (10,10)-(110,60) sent to (20,30)
  // with size 50 by 20 becomes (20,30)-(70,50). The window given for the stacking order is
  // ignored.
  if ((flags & SWP_NOMOVE) == 0) r = r.Offset(x - r.left, y - r.top);
  if ((flags & SWP_NOSIZE) == 0) r = Rect::FromSize(r.left, r.top, cx, cy);
  if (r != rect_) MoveWindow(r, true);
  // SW_SHOWNA makes the window visible without activating it.
  if ((flags & SWP_SHOWWINDOW) != 0) ShowWindow(SW_SHOWNA);
  if ((flags & SWP_HIDEWINDOW) != 0) ShowWindow(SW_HIDE);
  return created_;
}

Rect Window::GetWindowRect() const { return ClientToScreen(GetClientRect()); }

Point Window::ClientToScreen(Point p) const {
  // Adds up the origins as far as the top-level window, whose rect_ is already in screen
  // coordinates. Point (1,2) in a child at (10,20) of a window at (100,50) becomes (111,72).
  for (const Window* w = this; w != nullptr; w = (w->style_ & WS_CHILD) != 0 ? w->parent_ : nullptr) {
    p = p + w->rect_.TopLeft();
  }
  return p;
}

Rect Window::ClientToScreen(const Rect& r) const {
  const Point origin = ClientToScreen(Point{0, 0});
  return r.Offset(origin.x, origin.y);
}

Point Window::ScreenToClient(Point p) const { return p - ClientToScreen(Point{0, 0}); }

Rect Window::ScreenToClient(const Rect& r) const {
  const Point origin = ClientToScreen(Point{0, 0});
  return r.Offset(-origin.x, -origin.y);
}

void Window::CenterWindow(const Window* alternateOwner) {
  // Without an alternate, a child is centered on its parent and a top-level window on its owner;
  // if that window is absent or not created, the screen is used.
  const Window* owner = alternateOwner != nullptr ? alternateOwner : parent_;
  Rect area = owner != nullptr && owner->created_
                  ? owner->GetWindowRect()
                  : Rect{0, 0, Desktop::Get().GetDriver().ScreenSize().cx, Desktop::Get().GetDriver().ScreenSize().cy};
  Point center = area.Center();
  // In screen coordinates: a 200 by 100 window over an area centered at (300,250) gets its corner
  // at (200,200).
  Rect r = Rect::FromSize(center.x - rect_.Width() / 2, center.y - rect_.Height() / 2, rect_.Width(), rect_.Height());
  // The rect_ of a child is relative to its parent, so the result has to be converted back.
  if ((style_ & WS_CHILD) != 0 && parent_ != nullptr) r = parent_->ScreenToClient(r);
  MoveWindow(r, false);
}

// ----- Painting -----

void Window::Invalidate(bool erase) { InvalidateRect(GetClientRect(), erase); }

void Window::InvalidateRect(const Rect& rect, bool) {
  if (!created_) return;
  // Pending areas merge into one bounding box: (0,0)-(10,10) and (5,5)-(20,8) give (0,0)-(20,10).
  // With nothing pending, the old invalid_ is not used.
  invalid_ = needsPaint_ ? Rect{std::min(invalid_.left, rect.left), std::min(invalid_.top, rect.top),
                                std::max(invalid_.right, rect.right), std::max(invalid_.bottom, rect.bottom)}
                         : rect;
  needsPaint_ = true;
  Desktop::Get().GetDriver().InvalidateWindow(*this);
}

void Window::UpdateWindow() {
  if (created_ && needsPaint_) Desktop::Get().GetDriver().PaintNow(*this);
}

void Window::Paint(Painter& painter) {
  // Cleared before OnPaint, so that an Invalidate made while painting is kept for the next round.
  needsPaint_ = false;
  invalid_ = {};
  OnPaint(painter);
}

std::unique_ptr<Painter> Window::GetPainter() { return Desktop::Get().GetDriver().CreateWindowPainter(*this); }

void Window::NotifyChanged(WindowChange change) {
  if (created_) Desktop::Get().GetDriver().WindowChanged(*this, change);
}

// ----- Messages -----

LResult Window::SendMessage(unsigned message, WParam w, LParam l) {
  // Runs the handler at once and returns its result; a window that is not created answers 0 to
  // everything.
  if (!created_) return 0;
  return WindowProc(message, w, l);
}

bool Window::PostMessage(unsigned message, WParam w, LParam l) {
  if (!created_) return false;
  // Only queues the message with the desktop, so no result comes back, unlike SendMessage.
  Desktop::Get().Post(*this, message, w, l);
  return true;
}

LResult Window::WindowProc(unsigned message, WParam w, LParam l) {
  LResult result = 0;
  // The message map goes first; an entry that handles the message keeps the On handler below from
  // running.
  if (map_.DispatchMessage(message, w, l, result)) return result;
  // Decoded for every message, but used only by those whose l holds a point. It is in client
  // coordinates for buttons and moves, in screen coordinates for the wheel and the context menu.
  const Point point = PointFromLParam(l);
  const auto flags = static_cast<unsigned>(w);
  switch (message) {
    case WM_COMMAND:
      return OnCommand(w, l) ? 1 : 0;
    case WM_NOTIFY:
      if (auto* header = reinterpret_cast<NotifyHeader*>(l)) OnNotify(*header, result);
      return result;
    case WM_LBUTTONDOWN: OnLButtonDown(flags, point); return 0;
    case WM_LBUTTONUP: OnLButtonUp(flags, point); return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(flags, point); return 0;
    case WM_RBUTTONDOWN: OnRButtonDown(flags, point); return 0;
    case WM_RBUTTONUP: OnRButtonUp(flags, point); return 0;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(flags, point); return 0;
    case WM_MBUTTONDOWN: OnMButtonDown(flags, point); return 0;
    case WM_MBUTTONUP: OnMButtonUp(flags, point); return 0;
    case WM_MOUSEMOVE: OnMouseMove(flags, point); return 0;
    case WM_MOUSEWHEEL:
      // The cast restores the sign of the distance: a high word of 0xFF88 is -120.
      return OnMouseWheel(static_cast<unsigned>(LowWord(w)), static_cast<std::int16_t>(HighWord(w)), point) ? 1 : 0;
    case WM_MOUSELEAVE: OnMouseLeave(); return 0;
    // The low word of l is the repeat count and the high word the key flags; SendKey in
    // user_input.cpp packs them as 1 and 0.
    case WM_KEYDOWN: OnKeyDown(flags, static_cast<unsigned>(LowWord(static_cast<std::uintptr_t>(l))), static_cast<unsigned>(HighWord(static_cast<std::uintptr_t>(l)))); return 0;
    case WM_KEYUP: OnKeyUp(flags, static_cast<unsigned>(LowWord(static_cast<std::uintptr_t>(l))), static_cast<unsigned>(HighWord(static_cast<std::uintptr_t>(l)))); return 0;
    case WM_CHAR: OnChar(flags, static_cast<unsigned>(LowWord(static_cast<std::uintptr_t>(l))), static_cast<unsigned>(HighWord(static_cast<std::uintptr_t>(l)))); return 0;
    case WM_TIMER: OnTimer(flags); return 0;
    case WM_SETFOCUS: OnSetFocus(reinterpret_cast<Window*>(w)); return 0;
    case WM_KILLFOCUS: OnKillFocus(reinterpret_cast<Window*>(w)); return 0;
    case WM_CONTEXTMENU: OnContextMenu(reinterpret_cast<Window*>(w), point); return 0;
    case WM_HSCROLL: OnHScroll(LowWord(w), static_cast<std::int16_t>(HighWord(w)), reinterpret_cast<Window*>(l)); return 0;
    case WM_VSCROLL: OnVScroll(LowWord(w), static_cast<std::int16_t>(HighWord(w)), reinterpret_cast<Window*>(l)); return 0;
    case WM_SIZE: OnSize(flags, LowWord(static_cast<std::uintptr_t>(l)), HighWord(static_cast<std::uintptr_t>(l))); return 0;
    case WM_SHOWWINDOW: OnShowWindow(w != 0, static_cast<int>(l)); return 0;
    case WM_ACTIVATE: OnActivate(w != 0); return 0;
    case WM_CLOSE: OnClose(); return 0;
    default: return 0;
  }
}

bool Window::PreTranslateMessage(const Message&) { return false; }

bool Window::OnCmdMsg(int id, int code, CmdUI* ui, bool run) {
  // One route serves both purposes: the update code asks for the state of a command through ui,
  // any other code carries the command out or, with run false, is passed on as such.
  if (code == CN_UPDATE_COMMAND_UI) {
    if (map_.DispatchUpdate(id, ui, run)) return true;
  } else if (map_.DispatchCommand(id, code, run)) {
    return true;
  }
  // Reached only when the own map has no answer; a derived class overrides RouteCommand to offer
  // the command to further targets.
  return RouteCommand(id, code, ui, run);
}

bool Window::RouteCommand(int, int, CmdUI*, bool) { return false; }

bool Window::OnCommand(WParam w, LParam l) {
  const int id = LowWord(w);
  const int code = HighWord(w);
  if (auto* control = reinterpret_cast<Window*>(l); control != nullptr && control->created_) {
    // The control that sent the command may handle it itself; only if it does not does the command
    // go through OnCmdMsg.
    if (control->map_.DispatchControlReflect(code)) return true;
  }
  return OnCmdMsg(id, code, nullptr, true);
}

bool Window::OnNotify(NotifyHeader& header, LResult& result) {
  // The test against this keeps a window from reflecting its own notification back to itself; its
  // ordinary notify entries are still tried.
  if (header.hwndFrom != nullptr && header.hwndFrom != this && header.hwndFrom->created_) {
    if (header.hwndFrom->map_.DispatchNotifyReflect(header, result)) return true;
  }
  return map_.DispatchNotify(header, result);
}

LResult Window::NotifyParent(NotifyHeader& header) {
  header.hwndFrom = this;
  header.idFrom = id_;
  if (parent_ != nullptr && parent_->created_) {
    // The header is passed by address, which works because SendMessage returns only after the
    // parent has handled it. The caller fills in the code; sender and id are set here.
    return parent_->SendMessage(WM_NOTIFY, static_cast<WParam>(id_), reinterpret_cast<LParam>(&header));
  }
  LResult result = 0;
  map_.DispatchNotifyReflect(header, result);  // without a parent the control still answers itself
  return result;
}

void Window::NotifyParentCommand(int code) {
  if (parent_ != nullptr && parent_->created_) {
    // The id travels in the low word and the code in the high word, as OnCommand unpacks them. An
    // owned top-level window reports to its owner this way.
    parent_->SendMessage(WM_COMMAND, MakeWParam(id_, code), reinterpret_cast<LParam>(this));
  }
}

// ----- Standard handling -----

void Window::OnSize(unsigned, int, int) {}
void Window::OnPaint(Painter&) {}
void Window::OnShowWindow(bool, int) {}
void Window::OnClose() { DestroyWindow(); }
void Window::OnLButtonDown(unsigned, Point) {}
void Window::OnLButtonUp(unsigned, Point) {}
void Window::OnLButtonDblClk(unsigned, Point) {}
void Window::OnRButtonDown(unsigned, Point) {}
void Window::OnRButtonUp(unsigned, Point point) {
  const Point screen = ClientToScreen(point);
  // The context menu request arises here, so an override that does not call this version
  // suppresses it. The point is turned into screen coordinates so that it stays valid as the
  // request climbs.
  SendMessage(WM_CONTEXTMENU, reinterpret_cast<WParam>(this), PointToLParam(screen));
}
void Window::OnRButtonDblClk(unsigned, Point) {}
void Window::OnMButtonDown(unsigned, Point) {}
void Window::OnMButtonUp(unsigned, Point) {}
void Window::OnMouseMove(unsigned, Point) {}
bool Window::OnMouseWheel(unsigned flags, int delta, Point screen) {
  if ((style_ & WS_CHILD) != 0 && parent_ != nullptr) {
    // An unhandled wheel turn climbs from child to parent until a window handles it or the
    // top-level window is reached. The point is passed on unchanged because it is in screen
    // coordinates.
    return parent_->SendMessage(WM_MOUSEWHEEL, MakeWParam(static_cast<int>(flags), delta), PointToLParam(screen)) != 0;
  }
  return false;
}
void Window::OnKeyDown(unsigned, unsigned, unsigned) {}
void Window::OnKeyUp(unsigned, unsigned, unsigned) {}
void Window::OnChar(unsigned, unsigned, unsigned) {}
void Window::OnTimer(unsigned) {}
void Window::OnSetFocus(Window*) {}
void Window::OnKillFocus(Window*) {}
void Window::OnContextMenu(Window* window, Point screen) {
  if ((style_ & WS_CHILD) != 0 && parent_ != nullptr) {
    // Passes on the window first clicked, not this one, so an ancestor can tell where the request
    // came from.
    parent_->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WParam>(window), PointToLParam(screen));
  }
}
void Window::OnHScroll(int, int, Window*) {}
void Window::OnVScroll(int, int, Window*) {}

// ----- Timers, menus, message boxes -----

unsigned Window::SetTimer(unsigned id, unsigned elapseMs) {
  // Returns 0 on failure, so a timer with id 0 cannot be told from one that did not start.
  return created_ && Desktop::Get().StartTimer(*this, id, elapseMs) ? id : 0;
}

bool Window::KillTimer(unsigned id) { return Desktop::Get().StopTimer(*this, id); }

void Window::SetMenu(std::unique_ptr<Menu> menu) {
  // Takes ownership and deletes the menu held before; a null pointer removes the menu.
  menu_ = std::move(menu);
  NotifyChanged(WindowChange::Content);
}

int Window::MessageBox(std::string_view text, std::string_view caption, unsigned type) {
  return ShowMessageBox(text, caption, type, this);
}

// ----- Buttons by number -----

void Window::CheckDlgButton(int id, int check) {
  // Does nothing when the id is missing or belongs to something other than a Button.
  if (auto* button = GetDlgItemAs<Button>(id)) button->SetCheck(check);
}

int Window::IsDlgButtonChecked(int id) const {
  auto* button = GetDlgItemAs<Button>(id);
  return button != nullptr ? button->GetCheck() : 0;
}

void Window::CheckRadioButton(int first, int last, int check) {
  for (Window* child : children_) {
    if (child->id_ >= first && child->id_ <= last) {
      // Each button in the range is set, so with ids 10 to 12 and check 11, 10 and 12 are cleared.
      // A check outside the range clears them all.
      if (auto* button = dynamic_cast<Button*>(child)) button->SetCheck(child->id_ == check ? BST_CHECKED : BST_UNCHECKED);
    }
  }
}

int Window::GetCheckedRadioButton(int first, int last) const {
  for (Window* child : children_) {
    if (child->id_ >= first && child->id_ <= last) {
      // With several checked, the first in child order wins, which need not be the lowest id; 0
      // means none.
      if (auto* button = dynamic_cast<Button*>(child); button != nullptr && button->GetCheck() == BST_CHECKED) {
        return child->id_;
      }
    }
  }
  return 0;
}

}  // namespace plat::ui
