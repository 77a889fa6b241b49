#pragma once
// What a control tells its parent in a WM_NOTIFY message: a header naming
// the control and the code, extended per kind of control. A handler gets the
// header and casts it to the kind its code implies, as the library's
// handlers are written.
#include <string>

#include "platform/ui/types.h"

namespace plat::ui {

class Painter;
class Window;
struct TreeNode;
using TreeItem = TreeNode*;  // a tree control's item; null is none

struct NotifyHeader {
  Window* hwndFrom = nullptr;
  int idFrom = 0;
  int code = 0;
  virtual ~NotifyHeader() = default;
};

// List controls: LVN_ITEMCHANGING/ED, LVN_INSERTITEM, LVN_DELETEITEM,
// LVN_COLUMNCLICK, LVN_BEGINDRAG, NM_CLICK, NM_DBLCLK, NM_RCLICK.
struct ListViewNotify : NotifyHeader {
  int iItem = -1;
  int iSubItem = 0;
  unsigned uNewState = 0;
  unsigned uOldState = 0;
  unsigned uChanged = 0;  // LVIF_STATE when the state changed
  Point ptAction;
  ItemData lParam = 0;
};
inline constexpr unsigned LVIF_TEXT = 0x1;
inline constexpr unsigned LVIF_IMAGE = 0x2;
inline constexpr unsigned LVIF_PARAM = 0x4;
inline constexpr unsigned LVIF_STATE = 0x8;

struct ListKeyDownNotify : NotifyHeader {
  int wVKey = 0;
  unsigned flags = 0;
};

// A tree item as notifications carry it.
struct TreeItemInfo {
  TreeItem hItem = nullptr;
  unsigned state = 0;
  unsigned stateMask = 0;
  ItemData lParam = 0;
  std::string text;
  bool hasText = false;  // false where the item carries no text (a cancelled label edit)
  int image = 0;
  int selectedImage = 0;
};

// Trees: TVN_SELCHANGING/ED, TVN_ITEMEXPANDING/ED, TVN_BEGINDRAG,
// TVN_DELETEITEM, NM_CLICK, NM_DBLCLK, NM_RCLICK.
struct TreeViewNotify : NotifyHeader {
  unsigned action = 0;  // TVC_* for selections, TVE_* for expansion
  TreeItemInfo itemOld;
  TreeItemInfo itemNew;
  Point ptDrag;
};

struct TreeKeyDownNotify : NotifyHeader {
  int wVKey = 0;
  unsigned flags = 0;
};

// TVN_BEGINLABELEDIT and TVN_ENDLABELEDIT. On the end, `item.hasText` is
// false when the edit was cancelled; a non-zero result accepts the text.
struct TreeDispInfoNotify : NotifyHeader {
  TreeItemInfo item;
};

// UDN_DELTAPOS of a spin: a non-zero result refuses the change.
struct UpDownNotify : NotifyHeader {
  int iPos = 0;
  int iDelta = 0;
};

// NM_CUSTOMDRAW of lists, trees and sliders. `painter` is null while the
// realisation only asks for colours.
struct CustomDrawNotify : NotifyHeader {
  unsigned dwDrawStage = 0;
  Painter* painter = nullptr;
  Rect rc;
  std::uintptr_t dwItemSpec = 0;  // row, tree item (as an integer) or slider part
  unsigned uItemState = 0;        // CDIS_*
  ItemData lItemlParam = 0;
  ColorRef clrText = 0;
  ColorRef clrTextBk = 0;
  int iSubItem = 0;  // lists
  int iLevel = 0;    // trees
};

}  // namespace plat::ui
