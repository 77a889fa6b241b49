/*
 * Gives every part of the UI layer one set of compile-time integers for window messages, control
 * notifications, custom drawing, scrolling, showing windows, message boxes and text layout. There
 * is no state or control flow here; the numbers become keys when handlers are registered in a
 * MessageMap and are matched again when it dispatches. A value is unique only within its own
 * group, so the same integer may mean different things in different groups. Some groups are plain
 * codes to be compared whole, others are bit flags to be combined, and message-box styles pack
 * several small codes into one integer.
 */
#pragma once
// Message numbers, notification codes and result codes. The values are those
// the library's code and its resource numbers were written against (a user
// message 1025 is WM_USER + 1, the tree's edit posts WM_USER + 1002), so they
// are kept as they are.
#include <climits>

namespace plat::ui {

// Window messages.
inline constexpr unsigned WM_NULL = 0x0000;
inline constexpr unsigned WM_CREATE = 0x0001;
inline constexpr unsigned WM_DESTROY = 0x0002;
inline constexpr unsigned WM_MOVE = 0x0003;
inline constexpr unsigned WM_SIZE = 0x0005;
inline constexpr unsigned WM_ACTIVATE = 0x0006;  // wParam 1: the window became the active one
inline constexpr unsigned WM_SETFOCUS = 0x0007;
inline constexpr unsigned WM_KILLFOCUS = 0x0008;
inline constexpr unsigned WM_ENABLE = 0x000A;
inline constexpr unsigned WM_SETTEXT = 0x000C;
inline constexpr unsigned WM_PAINT = 0x000F;
inline constexpr unsigned WM_CLOSE = 0x0010;
inline constexpr unsigned WM_SHOWWINDOW = 0x0018;
inline constexpr unsigned WM_NOTIFY = 0x004E;
inline constexpr unsigned WM_CONTEXTMENU = 0x007B;
inline constexpr unsigned WM_KEYDOWN = 0x0100;
inline constexpr unsigned WM_KEYUP = 0x0101;
inline constexpr unsigned WM_CHAR = 0x0102;
inline constexpr unsigned WM_INITDIALOG = 0x0110;
inline constexpr unsigned WM_COMMAND = 0x0111;
inline constexpr unsigned WM_TIMER = 0x0113;
inline constexpr unsigned WM_HSCROLL = 0x0114;
inline constexpr unsigned WM_VSCROLL = 0x0115;
inline constexpr unsigned WM_MOUSEMOVE = 0x0200;
inline constexpr unsigned WM_LBUTTONDOWN = 0x0201;
inline constexpr unsigned WM_LBUTTONUP = 0x0202;
inline constexpr unsigned WM_LBUTTONDBLCLK = 0x0203;
inline constexpr unsigned WM_RBUTTONDOWN = 0x0204;
inline constexpr unsigned WM_RBUTTONUP = 0x0205;
inline constexpr unsigned WM_RBUTTONDBLCLK = 0x0206;
inline constexpr unsigned WM_MBUTTONDOWN = 0x0207;
inline constexpr unsigned WM_MBUTTONUP = 0x0208;
inline constexpr unsigned WM_MOUSEWHEEL = 0x020A;
inline constexpr unsigned WM_MOUSELEAVE = 0x02A3;
inline constexpr unsigned WM_USER = 0x0400;
// WM_PROPERTY_CHANGED is counted from this base and comes to 0xBF00, so another message numbered
// from WM_APP must not use the offset 0x3F00.
inline constexpr unsigned WM_APP = 0x8000;
// The property grid tells its owner about an edit with this message
// (wParam the grid's id, lParam the property).
inline constexpr unsigned WM_PROPERTY_CHANGED = WM_APP + 0x3F00;

// Command notifications (high word of WM_COMMAND's wParam).
inline constexpr int BN_CLICKED = 0;
// The value 5 is also CBN_EDITCHANGE and LBN_KILLFOCUS. A command notification is therefore
// identified by code and control id together, never by the code alone.
inline constexpr int BN_DOUBLECLICKED = 5;
inline constexpr int EN_SETFOCUS = 0x0100;
inline constexpr int EN_KILLFOCUS = 0x0200;
// The edit codes are multiples of 0x100 and so meet none of the small button, combo or list codes.
// With the code in the high word and the id in the low word, this one from control 1025 (0x0401)
// makes wParam 0x03000401.
inline constexpr int EN_CHANGE = 0x0300;
inline constexpr int EN_UPDATE = 0x0400;
inline constexpr int CBN_SELCHANGE = 1;
inline constexpr int CBN_DBLCLK = 2;
inline constexpr int CBN_SETFOCUS = 3;
inline constexpr int CBN_KILLFOCUS = 4;
inline constexpr int CBN_EDITCHANGE = 5;
inline constexpr int CBN_DROPDOWN = 7;
inline constexpr int CBN_CLOSEUP = 8;
inline constexpr int CBN_SELENDOK = 9;
inline constexpr int LBN_SELCHANGE = 1;
inline constexpr int LBN_DBLCLK = 2;
inline constexpr int LBN_SETFOCUS = 4;
inline constexpr int LBN_KILLFOCUS = 5;
// Code of a command from a menu, a ribbon element or an accelerator.
inline constexpr int CN_COMMAND = 0;

// WM_NOTIFY codes.
inline constexpr int NM_CLICK = -2;
// WM_NOTIFY codes are negative and NotifyHeader::code is a signed int, so keep them signed when
// storing or comparing them; as a 32-bit unsigned value, -3 would read 4294967293.
inline constexpr int NM_DBLCLK = -3;
inline constexpr int NM_RETURN = -4;
inline constexpr int NM_RCLICK = -5;
inline constexpr int NM_RDBLCLK = -6;
inline constexpr int NM_SETFOCUS = -7;
inline constexpr int NM_KILLFOCUS = -8;
inline constexpr int NM_CUSTOMDRAW = -12;
inline constexpr int NM_RELEASEDCAPTURE = -16;
inline constexpr int LVN_ITEMCHANGING = -100;
inline constexpr int LVN_ITEMCHANGED = -101;
inline constexpr int LVN_INSERTITEM = -102;
inline constexpr int LVN_DELETEITEM = -103;
inline constexpr int LVN_DELETEALLITEMS = -104;
inline constexpr int LVN_COLUMNCLICK = -108;
inline constexpr int LVN_BEGINDRAG = -109;
inline constexpr int LVN_KEYDOWN = -155;
inline constexpr int TVN_SELCHANGING = -401;
inline constexpr int TVN_SELCHANGED = -402;
inline constexpr int TVN_ITEMEXPANDING = -405;
inline constexpr int TVN_ITEMEXPANDED = -406;
inline constexpr int TVN_BEGINDRAG = -407;
inline constexpr int TVN_BEGINRDRAG = -408;
inline constexpr int TVN_DELETEITEM = -409;
// The two label-edit codes come with a TreeDispInfoNotify, which is a sibling of TreeViewNotify
// and not derived from it. A static cast to the wrong one of the two is undefined behaviour.
inline constexpr int TVN_BEGINLABELEDIT = -410;
inline constexpr int TVN_ENDLABELEDIT = -411;
inline constexpr int TVN_KEYDOWN = -412;
inline constexpr int TCN_KEYDOWN = -550;
inline constexpr int TCN_SELCHANGE = -551;
inline constexpr int TCN_SELCHANGING = -552;
// The result has the opposite sense to that of TVN_ENDLABELEDIT: non-zero refuses here, while
// there it accepts.
inline constexpr int UDN_DELTAPOS = -722;

// Custom draw stages, answers and item states.
inline constexpr unsigned CDDS_PREPAINT = 0x00001;
inline constexpr unsigned CDDS_POSTPAINT = 0x00002;
inline constexpr unsigned CDDS_ITEM = 0x10000;
// This is 0x10001, so it still contains the CDDS_PREPAINT bit. Compare the whole stage, because a
// test of that bit alone also matches the item stage.
inline constexpr unsigned CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
inline constexpr unsigned CDDS_ITEMPOSTPAINT = CDDS_ITEM | CDDS_POSTPAINT;
// A modifier added to an item stage: CDDS_ITEMPREPAINT | CDDS_SUBITEM is 0x30001, which no longer
// equals CDDS_ITEMPREPAINT.
inline constexpr unsigned CDDS_SUBITEM = 0x20000;
inline constexpr long CDRF_DODEFAULT = 0x00;
inline constexpr long CDRF_NEWFONT = 0x02;
inline constexpr long CDRF_SKIPDEFAULT = 0x04;
inline constexpr long CDRF_NOTIFYPOSTPAINT = 0x10;
inline constexpr long CDRF_NOTIFYITEMDRAW = 0x20;
// Same bit as CDRF_NOTIFYITEMDRAW, so the answer alone cannot tell the two requests apart; the
// draw stage being answered decides which is meant.
inline constexpr long CDRF_NOTIFYSUBITEMDRAW = 0x20;
// The CDIS_* bits have the same values as the ODS_* bits in owner_draw.h, so changing one set
// alone would break code that passes a state from one to the other.
inline constexpr unsigned CDIS_SELECTED = 0x0001;
inline constexpr unsigned CDIS_GRAYED = 0x0002;
inline constexpr unsigned CDIS_DISABLED = 0x0004;
inline constexpr unsigned CDIS_CHECKED = 0x0008;
inline constexpr unsigned CDIS_FOCUS = 0x0010;
// Parts of a slider asked for in its item stages.
inline constexpr unsigned TBCD_TICS = 1;
inline constexpr unsigned TBCD_THUMB = 2;
inline constexpr unsigned TBCD_CHANNEL = 3;

// Scroll codes of WM_HSCROLL / WM_VSCROLL (sliders and spins send them).
inline constexpr int SB_LINEUP = 0;
inline constexpr int SB_LINEDOWN = 1;
inline constexpr int SB_PAGEUP = 2;
inline constexpr int SB_PAGEDOWN = 3;
inline constexpr int SB_THUMBPOSITION = 4;
inline constexpr int SB_THUMBTRACK = 5;
inline constexpr int SB_TOP = 6;
inline constexpr int SB_BOTTOM = 7;
inline constexpr int SB_ENDSCROLL = 8;

// Show commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;

// Dialog and message-box results.
inline constexpr int IDOK = 1;
// Cancelling is non-zero just as IDOK is, so compare a result with the named value instead of
// testing it as true or false.
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Message-box styles.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_RETRYCANCEL = 0x5;
// The button set is a number and not a set of flags: MB_YESNOCANCEL (3) holds the bits of both 1
// and 2. Mask first, then compare for equality.
inline constexpr unsigned MB_TYPEMASK = 0xF;
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;
// Equal to MB_ICONEXCLAMATION, so a switch cannot have a case for both. The value also covers the
// bits of MB_ICONERROR and MB_ICONQUESTION, so the icon too must be masked and compared whole.
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_ICONMASK = 0xF0;
inline constexpr unsigned MB_DEFBUTTON1 = 0x000;
inline constexpr unsigned MB_DEFBUTTON2 = 0x100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x200;
// The three masks do not overlap, which lets one style be taken apart: MB_YESNO | MB_ICONQUESTION
// | MB_DEFBUTTON2 is 0x124, giving 0x4 for the type, 0x20 for the icon and 0x100 for the default
// button.
inline constexpr unsigned MB_DEFMASK = 0xF00;

// Error answers of list and combo boxes.
inline constexpr int CB_ERR = -1;
// Negative, so it can never be a valid row index; check for it before using an answer as an index.
inline constexpr int LB_ERR = -1;

// Drawing-text flags (used by painters and owner-drawn items).
inline constexpr unsigned DT_LEFT = 0x0;
// DT_LEFT is 0 and cannot be tested as a bit; left alignment is the absence of DT_CENTER and
// DT_RIGHT. The others combine, as in DT_CENTER | DT_VCENTER | DT_SINGLELINE, which is 0x25.
inline constexpr unsigned DT_CENTER = 0x1;
inline constexpr unsigned DT_RIGHT = 0x2;
inline constexpr unsigned DT_VCENTER = 0x4;
inline constexpr unsigned DT_BOTTOM = 0x8;
inline constexpr unsigned DT_WORDBREAK = 0x10;
inline constexpr unsigned DT_SINGLELINE = 0x20;
inline constexpr unsigned DT_NOPREFIX = 0x800;
inline constexpr unsigned DT_END_ELLIPSIS = 0x8000;

}  // namespace plat::ui
