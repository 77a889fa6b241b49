/*
 * Supplies the UI layer with the platform's style bits, state bits and codes as typed compile-time
 * constants, so that they can stand in static initialisers, templates and case labels. A window's
 * style is one 32-bit word: the high half holds the general window styles, and the low half is
 * read according to the kind of window. The same low bit therefore means different things to
 * different controls, and code has to know the control's class before testing it. Some groups are
 * independent flags to be combined with OR, while others are numbers in a field, to be cut out
 * with the group's mask and compared whole.
 */
#pragma once
// Window and control styles, item states and hit-test codes. The numbers are
// the ones the library's templates and code pass (for example 0x5080000C for
// the property grid's window), so they keep their values.
#include <cstdint>

namespace plat::ui {

using Style = std::uint32_t;

// Window styles.
inline constexpr Style WS_OVERLAPPED = 0x00000000;
inline constexpr Style WS_POPUP = 0x80000000;
// The property grid's 0x5080000C splits into WS_CHILD 0x40000000, WS_VISIBLE 0x10000000, WS_BORDER
// 0x00800000 and 0xC, which is left for the control itself to read.
inline constexpr Style WS_CHILD = 0x40000000;
inline constexpr Style WS_VISIBLE = 0x10000000;
inline constexpr Style WS_DISABLED = 0x08000000;
inline constexpr Style WS_CLIPSIBLINGS = 0x04000000;
inline constexpr Style WS_CLIPCHILDREN = 0x02000000;
// Two bits, one of which is WS_BORDER. A window with only a border gives 0x00800000 when masked
// with this, which is not zero, so a test for a title bar must compare the masked value with
// WS_CAPTION.
inline constexpr Style WS_CAPTION = 0x00C00000;
inline constexpr Style WS_BORDER = 0x00800000;
inline constexpr Style WS_VSCROLL = 0x00200000;
inline constexpr Style WS_HSCROLL = 0x00100000;
inline constexpr Style WS_SYSMENU = 0x00080000;
inline constexpr Style WS_THICKFRAME = 0x00040000;
inline constexpr Style WS_GROUP = 0x00020000;
inline constexpr Style WS_TABSTOP = 0x00010000;

// Extended window styles.
inline constexpr Style WS_EX_CLIENTEDGE = 0x00000200;  // sunken edge round the client area

// Dialog styles.
inline constexpr Style DS_SETFONT = 0x40;
inline constexpr Style DS_MODALFRAME = 0x80;
// Dialog bits reuse numbers of the control styles, for example DS_CENTER and ES_READONLY are both
// 0x800, so they have meaning only in a dialog's style.
inline constexpr Style DS_CONTROL = 0x400;
inline constexpr Style DS_CENTER = 0x800;

// Buttons.
inline constexpr Style BS_PUSHBUTTON = 0x0;
inline constexpr Style BS_DEFPUSHBUTTON = 0x1;
inline constexpr Style BS_CHECKBOX = 0x2;
inline constexpr Style BS_AUTOCHECKBOX = 0x3;
inline constexpr Style BS_RADIOBUTTON = 0x4;
inline constexpr Style BS_3STATE = 0x5;
inline constexpr Style BS_AUTO3STATE = 0x6;
inline constexpr Style BS_GROUPBOX = 0x7;
inline constexpr Style BS_AUTORADIOBUTTON = 0x9;
inline constexpr Style BS_OWNERDRAW = 0xB;
// The button kind is a number in the low four bits. A push-like auto check box has 0x1003, and
// 0x1003 & 0xF gives 3, BS_AUTOCHECKBOX. Testing single bits would go wrong, since
// BS_AUTORADIOBUTTON (9) also contains the bit of BS_DEFPUSHBUTTON (1).
inline constexpr Style BS_TYPEMASK = 0xF;
inline constexpr Style BS_PUSHLIKE = 0x1000;
inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;
inline constexpr int BST_INDETERMINATE = 2;
// A flag that lies above the check value in the same state word: 0x5 is a button both checked and
// pushed, so mask with 0x3 before comparing with the BST_ check values.
inline constexpr unsigned BST_PUSHED = 0x4;
inline constexpr unsigned BST_FOCUS = 0x8;

// Edits.
inline constexpr Style ES_LEFT = 0x0;
inline constexpr Style ES_CENTER = 0x1;
inline constexpr Style ES_RIGHT = 0x2;
inline constexpr Style ES_MULTILINE = 0x4;
inline constexpr Style ES_PASSWORD = 0x20;
inline constexpr Style ES_AUTOVSCROLL = 0x40;
inline constexpr Style ES_AUTOHSCROLL = 0x80;
inline constexpr Style ES_READONLY = 0x800;
inline constexpr Style ES_WANTRETURN = 0x1000;
inline constexpr Style ES_NUMBER = 0x2000;

// Statics.
inline constexpr Style SS_LEFT = 0x0;
inline constexpr Style SS_CENTER = 0x1;
inline constexpr Style SS_RIGHT = 0x2;
inline constexpr Style SS_ICON = 0x3;
inline constexpr Style SS_BITMAP = 0xE;
// Needed because SS_ICON (3) has the bits of both SS_CENTER and SS_RIGHT. A bitmap that notifies
// has 0x10E, and 0x10E & 0x1F gives 0xE, SS_BITMAP.
inline constexpr Style SS_TYPEMASK = 0x1F;
inline constexpr Style SS_NOTIFY = 0x100;

// Combo boxes.
inline constexpr Style CBS_SIMPLE = 0x1;
inline constexpr Style CBS_DROPDOWN = 0x2;
// Equals CBS_SIMPLE | CBS_DROPDOWN, so compare the value under CBS_TYPEMASK instead of testing
// either bit.
inline constexpr Style CBS_DROPDOWNLIST = 0x3;
inline constexpr Style CBS_TYPEMASK = 0x3;
inline constexpr Style CBS_OWNERDRAWFIXED = 0x10;
inline constexpr Style CBS_OWNERDRAWVARIABLE = 0x20;
inline constexpr Style CBS_AUTOHSCROLL = 0x40;
inline constexpr Style CBS_SORT = 0x100;
inline constexpr Style CBS_HASSTRINGS = 0x200;
inline constexpr Style CBS_NOINTEGRALHEIGHT = 0x400;

// List boxes.
inline constexpr Style LBS_NOTIFY = 0x1;
inline constexpr Style LBS_SORT = 0x2;
inline constexpr Style LBS_MULTIPLESEL = 0x8;
inline constexpr Style LBS_HASSTRINGS = 0x40;
inline constexpr Style LBS_NOINTEGRALHEIGHT = 0x100;
inline constexpr Style LBS_EXTENDEDSEL = 0x800;

// List controls.
inline constexpr Style LVS_ICON = 0x0;
inline constexpr Style LVS_REPORT = 0x1;
inline constexpr Style LVS_SMALLICON = 0x2;
inline constexpr Style LVS_LIST = 0x3;
inline constexpr Style LVS_TYPEMASK = 0x3;
inline constexpr Style LVS_SINGLESEL = 0x4;
inline constexpr Style LVS_SHOWSELALWAYS = 0x8;
inline constexpr Style LVS_OWNERDRAWFIXED = 0x400;
inline constexpr Style LVS_NOCOLUMNHEADER = 0x4000;
// The LVS_EX_ values belong to a separate extended style word. Put into the window style,
// LVS_EX_CHECKBOXES (0x4) would read as LVS_SINGLESEL.
inline constexpr Style LVS_EX_GRIDLINES = 0x1;
inline constexpr Style LVS_EX_CHECKBOXES = 0x4;
inline constexpr Style LVS_EX_FULLROWSELECT = 0x20;
inline constexpr unsigned LVIS_FOCUSED = 0x1;
inline constexpr unsigned LVIS_SELECTED = 0x2;
// Holds the state image's one-based index in bits 12 to 15, with 0 for no image: image 2 is stored
// as 2 << 12 = 0x2000. Four bits allow indexes up to 15.
inline constexpr unsigned LVIS_STATEIMAGEMASK = 0xF000;
inline constexpr unsigned LVNI_ALL = 0x0;
inline constexpr unsigned LVNI_FOCUSED = 0x1;
inline constexpr unsigned LVNI_SELECTED = 0x2;
inline constexpr unsigned LVHT_NOWHERE = 0x1;
inline constexpr unsigned LVHT_ONITEMICON = 0x2;
inline constexpr unsigned LVHT_ONITEMLABEL = 0x4;
inline constexpr unsigned LVHT_ONITEMSTATEICON = 0x8;
// The union of icon, label and state icon (0x2 | 0x4 | 0x8), so test it with & and not with ==.
inline constexpr unsigned LVHT_ONITEM = 0xE;
inline constexpr unsigned LVHT_BELOW = 0x10;
inline constexpr unsigned LVHT_TORIGHT = 0x20;
inline constexpr int LVCFMT_LEFT = 0;
// Right is 1 and centre is 2 here, the reverse of the ES_ and SS_ alignments, so the values cannot
// be passed across unchanged.
inline constexpr int LVCFMT_RIGHT = 1;
inline constexpr int LVCFMT_CENTER = 2;
inline constexpr int LVSIL_NORMAL = 0;
inline constexpr int LVSIL_SMALL = 1;
inline constexpr int LVSIL_STATE = 2;
inline constexpr int LVIR_BOUNDS = 0;
inline constexpr int LVIR_ICON = 1;
inline constexpr int LVIR_LABEL = 2;

// Tree controls.
inline constexpr Style TVS_HASBUTTONS = 0x1;
inline constexpr Style TVS_HASLINES = 0x2;
inline constexpr Style TVS_LINESATROOT = 0x4;
inline constexpr Style TVS_EDITLABELS = 0x8;
inline constexpr Style TVS_DISABLEDRAGDROP = 0x10;
inline constexpr Style TVS_SHOWSELALWAYS = 0x20;
inline constexpr Style TVS_CHECKBOXES = 0x100;
inline constexpr Style TVS_FULLROWSELECT = 0x1000;
inline constexpr unsigned TVIS_SELECTED = 0x2;
inline constexpr unsigned TVIS_DROPHILITED = 0x8;
inline constexpr unsigned TVIS_BOLD = 0x10;
inline constexpr unsigned TVIS_EXPANDED = 0x20;
inline constexpr unsigned TVIS_EXPANDEDONCE = 0x40;
inline constexpr unsigned TVIS_STATEIMAGEMASK = 0xF000;
inline constexpr unsigned TVE_COLLAPSE = 0x1;
inline constexpr unsigned TVE_EXPAND = 0x2;
// Has the bits of both TVE_COLLAPSE and TVE_EXPAND. Compare codes as whole numbers, or a toggle
// will be taken for an expansion.
inline constexpr unsigned TVE_TOGGLE = 0x3;
inline constexpr unsigned TVC_UNKNOWN = 0x0;
inline constexpr unsigned TVC_BYMOUSE = 0x1;
inline constexpr unsigned TVC_BYKEYBOARD = 0x2;
inline constexpr unsigned TVHT_NOWHERE = 0x1;
inline constexpr unsigned TVHT_ONITEMICON = 0x2;
inline constexpr unsigned TVHT_ONITEMLABEL = 0x4;
inline constexpr unsigned TVHT_ONITEMINDENT = 0x8;
inline constexpr unsigned TVHT_ONITEMBUTTON = 0x10;
inline constexpr unsigned TVHT_ONITEMRIGHT = 0x20;
inline constexpr unsigned TVHT_ONITEMSTATEICON = 0x40;
// Icon, label and state icon only (0x2 | 0x4 | 0x40). A hit on the expand button, 0x10, gives 0
// under this mask, as do the indent and the space to the right.
inline constexpr unsigned TVHT_ONITEM = 0x46;
inline constexpr unsigned TVHT_BELOW = 0x200;
inline constexpr int TVSIL_NORMAL = 0;
inline constexpr int TVSIL_STATE = 2;

// Sliders, spins, progress bars, tabs.
inline constexpr Style TBS_HORZ = 0x0;
inline constexpr Style TBS_VERT = 0x2;
inline constexpr Style TBS_NOTICKS = 0x10;
inline constexpr Style UDS_WRAP = 0x1;
inline constexpr Style UDS_SETBUDDYINT = 0x2;
inline constexpr Style UDS_ALIGNRIGHT = 0x4;
inline constexpr Style UDS_AUTOBUDDY = 0x10;
inline constexpr Style UDS_ARROWKEYS = 0x20;
// Spins are vertical unless this is set, whereas sliders are horizontal unless TBS_VERT is set.
inline constexpr Style UDS_HORZ = 0x40;
inline constexpr Style UDS_NOTHOUSANDS = 0x80;
inline constexpr Style PBS_SMOOTH = 0x1;
inline constexpr Style PBS_VERTICAL = 0x4;
inline constexpr Style TCS_BOTTOM = 0x2;

// Popup menus.
inline constexpr unsigned TPM_LEFTBUTTON = 0x0;
inline constexpr unsigned TPM_RIGHTBUTTON = 0x2;
inline constexpr unsigned TPM_LEFTALIGN = 0x0;
inline constexpr unsigned TPM_CENTERALIGN = 0x4;
inline constexpr unsigned TPM_RIGHTALIGN = 0x8;
inline constexpr unsigned TPM_NONOTIFY = 0x80;
inline constexpr unsigned TPM_RETURNCMD = 0x100;
inline constexpr unsigned MF_BYCOMMAND = 0x0;
// Without this bit a menu call takes its number as a command id, because MF_BYCOMMAND is 0 and
// cannot be tested for.
inline constexpr unsigned MF_BYPOSITION = 0x400;
inline constexpr unsigned MF_ENABLED = 0x0;
inline constexpr unsigned MF_GRAYED = 0x1;
inline constexpr unsigned MF_DISABLED = 0x2;
inline constexpr unsigned MF_UNCHECKED = 0x0;
inline constexpr unsigned MF_CHECKED = 0x8;
inline constexpr unsigned MF_POPUP = 0x10;
inline constexpr unsigned MF_SEPARATOR = 0x800;

// Common dialogs.
inline constexpr unsigned OFN_READONLY = 0x1;
inline constexpr unsigned OFN_OVERWRITEPROMPT = 0x2;
inline constexpr unsigned OFN_HIDEREADONLY = 0x4;
inline constexpr unsigned OFN_NOCHANGEDIR = 0x8;
inline constexpr unsigned OFN_ALLOWMULTISELECT = 0x200;
inline constexpr unsigned OFN_PATHMUSTEXIST = 0x800;
inline constexpr unsigned OFN_FILEMUSTEXIST = 0x1000;
inline constexpr unsigned OFN_EXPLORER = 0x80000;
inline constexpr unsigned BIF_RETURNONLYFSDIRS = 0x1;
inline constexpr unsigned BIF_EDITBOX = 0x10;
inline constexpr unsigned BIF_NEWDIALOGSTYLE = 0x40;
inline constexpr unsigned CC_RGBINIT = 0x1;
inline constexpr unsigned CC_FULLOPEN = 0x2;
inline constexpr unsigned CF_SCREENFONTS = 0x1;
inline constexpr unsigned CF_EFFECTS = 0x100;

// Pen styles of painters.
inline constexpr int PS_SOLID = 0;
// Pen styles are successive numbers and not flags: PS_DASH | PS_DOT would give 3, which is
// PS_DASHDOT.
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
inline constexpr int PS_NULL = 5;

}  // namespace plat::ui
