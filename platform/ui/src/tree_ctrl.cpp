/*
 * Implements a tree control whose nodes are owned by their parent's child list, or by roots_ at
 * the top level. A TreeItem is the plain address of a node, and alive_ holds the addresses in use,
 * so a handle is looked up there before it is followed. Mouse and keyboard input goes through
 * ChangeCaret and ExpandByUser, which ask the parent window first. Its handlers may delete items,
 * so handles are checked again after such calls. Rows are counted by walking the expanded nodes,
 * and LayoutOf turns a row into the rectangles shared by hit testing, drawing and label editing.
 */
#include "platform/ui/tree_ctrl.h"

#include <algorithm>

#include "platform/ui/desktop.h"
#include "platform/ui/driver.h"
#include "platform/ui/edit.h"
#include "platform/ui/image_list.h"
#include "platform/ui/keys.h"
#include "platform/ui/list_ctrl.h"
#include "string_items.h"
#include "text_metrics.h"

namespace plat::ui {

// One item of the tree. The list that holds it owns it, and parent is a plain back pointer, null
// for a root. Because the lists hold unique_ptr, a node keeps its address when its siblings grow,
// move or are sorted, which lets that address serve as the handle.
struct TreeNode {
  std::string text;
  int image = 0;
  int selectedImage = 0;
  unsigned state = 0;
  ItemData data = 0;
  TreeNode* parent = nullptr;
  std::vector<std::unique_ptr<TreeNode>> children;
};

namespace {
constexpr int kImageWidth = 16;
constexpr int kImageGap = 3;
// A check box is kept as a state image number from bit 12 up: 1 is off and 2 is on, so
// StateImageOf returns 1 or 2 for them, and 0 means no state image.
constexpr unsigned kCheckOff = 1u << 12;
constexpr unsigned kCheckOn = 2u << 12;
int StateImageOf(const TreeNode& node) { return static_cast<int>((node.state & TVIS_STATEIMAGEMASK) >> 12); }
}  // namespace

// The edit box of a label edit: Enter takes the text, Escape drops it, and
// leaving the box takes it too.
class TreeCtrl::LabelEdit : public Edit {
 public:
  explicit LabelEdit(TreeCtrl& tree) : tree_(tree) {}

 protected:
  void OnKeyDown(unsigned key, unsigned repeat, unsigned flags) override {
    if (key == static_cast<unsigned>(VK_RETURN) || key == static_cast<unsigned>(VK_ESCAPE)) {
      // This call destroys the edit box it is called from, so the method must return without
      // touching the object again.
      tree_.EndEditLabelNow(key == static_cast<unsigned>(VK_ESCAPE));
      return;
    }
    Edit::OnKeyDown(key, repeat, flags);
  }
  void OnKillFocus(Window* newFocus) override {
    Edit::OnKillFocus(newFocus);
    // EndEditLabelNow empties the tree's pointer before it moves the focus. The test then fails
    // for the focus loss it causes itself, and the edit is not ended twice.
    if (tree_.GetEditControl() == this) tree_.EndEditLabelNow(false);
  }

 private:
  TreeCtrl& tree_;
};

// Horizontal bands of one row in client coordinates, from left to right: button, state image,
// icon, label. A state or icon band that is not shown has equal left and right edges.
struct TreeCtrl::Layout {
  Rect row;
  int level = 0;
  int buttonLeft = 0;  // the expand button takes [buttonLeft, stateLeft) when shown
  bool hasButton = false;
  int stateLeft = 0;
  int stateRight = 0;
  int iconLeft = 0;
  int iconRight = 0;
  int labelLeft = 0;
  int labelRight = 0;
};

PLAT_UI_IMPLEMENT_DYNAMIC(TreeCtrl, Window)

TreeCtrl::TreeCtrl() = default;

TreeCtrl::~TreeCtrl() {
  // Done here because the base destructor can no longer reach this class's DestroyWindow, and the
  // label edit needs the tree's members while it closes.
  if (IsCreated()) TreeCtrl::DestroyWindow();
}

bool TreeCtrl::DestroyWindow() {
  if (labelEdit_) {
    // With no edit item, an EndEditLabelNow set off by this teardown finds nothing valid, so it
    // neither notifies the parent nor stores text.
    editItem_ = nullptr;
    labelEdit_->DestroyWindow();
    labelEdit_.reset();
  }
  return Window::DestroyWindow();
}

// ----- Items -----

std::vector<std::unique_ptr<TreeNode>>& TreeCtrl::SiblingsOf(TreeNode* parent) {
  // A null parent stands for the top level, so roots and children share the same code.
  return parent != nullptr ? parent->children : roots_;
}

const std::vector<std::unique_ptr<TreeNode>>& TreeCtrl::SiblingsOf(TreeNode* parent) const {
  return parent != nullptr ? parent->children : roots_;
}

// Looks the address up without following it, so the handle of a deleted item may be passed in.
// Methods that take a handle from outside rely on this before they read the node.
bool TreeCtrl::IsValidItem(TreeItem item) const { return item != nullptr && alive_.contains(item); }

TreeItem TreeCtrl::InsertItem(std::string_view text, TreeItem parent, TreeInsert where) {
  return InsertItem(text, 0, 0, parent, where);
}

TreeItem TreeCtrl::InsertItem(std::string_view text, int image, int selectedImage, TreeItem parent, TreeInsert where) {
  if (parent != nullptr && !IsValidItem(parent)) return nullptr;
  auto& siblings = SiblingsOf(parent);
  auto position = siblings.end();
  if (where == TreeInsert::First) {
    position = siblings.begin();
  } else if (where == TreeInsert::Sort) {
    // Stops at the first sibling that sorts later, so equal texts keep their order of insertion.
    // The siblings must already be sorted for this to give a sorted list.
    position = std::find_if(siblings.begin(), siblings.end(), [&](const auto& node) {
      return detail::CompareNoCase(node->text, text) > 0;
    });
  }
  auto node = std::make_unique<TreeNode>();
  node->text = std::string(text);
  node->image = image;
  node->selectedImage = selectedImage;
  node->parent = parent;
  if ((GetStyle() & TVS_CHECKBOXES) != 0) node->state = kCheckOff;
  // Taken before the move below, which leaves node empty.
  TreeItem item = node.get();
  siblings.insert(position, std::move(node));
  alive_.insert(item);
  NotifyChanged(WindowChange::Content);
  return item;
}

TreeItem TreeCtrl::InsertItemAfter(std::string_view text, int image, int selectedImage, TreeItem parent, TreeItem after) {
  TreeItem item = InsertItem(text, image, selectedImage, parent, TreeInsert::Last);
  // If the given item is gone or has another parent, the new item simply stays last.
  if (item == nullptr || !IsValidItem(after) || after->parent != parent) return item;
  auto& siblings = SiblingsOf(parent);
  std::unique_ptr<TreeNode> moved = std::move(siblings.back());
  siblings.pop_back();
  auto at = std::find_if(siblings.begin(), siblings.end(), [&](const auto& node) { return node.get() == after; });
  // The new node was appended and is now put behind its neighbour: after A in [A, B], the list
  // goes [A, B, N], [A, B], [A, N, B].
  siblings.insert(at + 1, std::move(moved));
  return item;
}

void TreeCtrl::NotifyDelete(TreeNode& node) {
  // Children are reported before their parent, and before anything is freed, so the parent window
  // still gets each item's text and data, for example to release what the data points to.
  for (auto& child : node.children) NotifyDelete(*child);
  TreeViewNotify n;
  n.code = TVN_DELETEITEM;
  n.itemOld = InfoOf(&node);
  NotifyParent(n);
}

void TreeCtrl::ForgetReferencesInto(TreeNode& node) {
  for (auto& child : node.children) ForgetReferencesInto(*child);
  // The address leaves alive_ before the label edit is ended below. EndEditLabelNow then sees an
  // invalid item and closes the box without sending TVN_ENDLABELEDIT.
  alive_.erase(&node);
  if (dropHilite_ == &node) dropHilite_ = nullptr;
  if (pressItem_ == &node) pressItem_ = nullptr;
  if (editItem_ == &node) EndEditLabelNow(true);
}

// Deletes an item with its whole branch. The order matters: the caret leaves first, the parent is
// told while the nodes still exist, references into the branch are dropped, and only then is the
// owning entry erased, which frees the nodes.
bool TreeCtrl::DeleteItem(TreeItem item) {
  if (!IsValidItem(item)) return false;
  // The caret inside the deleted branch moves to a neighbour first.
  for (TreeItem p = caret_; p != nullptr; p = p->parent) {
    if (p == item) {
      TreeItem next = GetNextSiblingItem(item);
      if (next == nullptr) next = GetPrevSiblingItem(item);
      if (next == nullptr) next = item->parent;
      // The parent may refuse an ordinary caret change, but not this one, as the old caret item is
      // about to go.
      if (!ChangeCaret(next, TVC_UNKNOWN)) caret_ = next;
      break;
    }
  }
  if (!IsValidItem(item)) return true;  // a handler deleted it meanwhile
  NotifyDelete(*item);
  if (!IsValidItem(item)) return true;
  ForgetReferencesInto(*item);
  // Handlers may have deleted the chosen neighbour too, so the caret is kept only if its address
  // is still in use.
  if (caret_ != nullptr && !alive_.contains(caret_)) caret_ = nullptr;
  auto& siblings = SiblingsOf(item->parent);
  std::erase_if(siblings, [&](const auto& node) { return node.get() == item; });
  // The inner max gives an empty tree an upper bound of 0 instead of -1; clamp needs a bound not
  // below the lower one.
  scrollRow_ = std::clamp(scrollRow_, 0, std::max(GetVisibleCount() - 1, 0));
  NotifyChanged(WindowChange::Content);
  return true;
}

bool TreeCtrl::DeleteAllItems() {
  for (auto& root : roots_) NotifyDelete(*root);
  // A second pass, so that the parent hears of the items while their handles are still valid. The
  // caret is then cleared without TVN_SELCHANGING or TVN_SELCHANGED.
  for (auto& root : roots_) ForgetReferencesInto(*root);
  roots_.clear();
  alive_.clear();
  caret_ = dropHilite_ = pressItem_ = nullptr;
  scrollRow_ = 0;
  NotifyChanged(WindowChange::Content);
  return true;
}

unsigned TreeCtrl::GetCount() const { return static_cast<unsigned>(alive_.size()); }

// ----- Walking -----

TreeItem TreeCtrl::GetRootItem() const { return roots_.empty() ? nullptr : roots_.front().get(); }

TreeItem TreeCtrl::GetChildItem(TreeItem item) const {
  // Null asks for the children of the top level, so the first root is returned.
  if (item == nullptr) return GetRootItem();
  if (!IsValidItem(item) || item->children.empty()) return nullptr;
  return item->children.front().get();
}

TreeItem TreeCtrl::GetNextSiblingItem(TreeItem item) const {
  if (!IsValidItem(item)) return nullptr;
  const auto& siblings = SiblingsOf(item->parent);
  for (std::size_t i = 0; i + 1 < siblings.size(); ++i) {
    if (siblings[i].get() == item) return siblings[i + 1].get();
  }
  return nullptr;
}

TreeItem TreeCtrl::GetPrevSiblingItem(TreeItem item) const {
  if (!IsValidItem(item)) return nullptr;
  const auto& siblings = SiblingsOf(item->parent);
  for (std::size_t i = 1; i < siblings.size(); ++i) {
    if (siblings[i].get() == item) return siblings[i - 1].get();
  }
  return nullptr;
}

TreeItem TreeCtrl::GetParentItem(TreeItem item) const { return IsValidItem(item) ? item->parent : nullptr; }

TreeItem TreeCtrl::GetFirstVisibleItem() const { return ItemAtRow(scrollRow_); }

// Gives the item one row down, where visible means not hidden by a collapsed parent, even if
// scrolled out of view. With A expanded over B and C, and D after A, the order is A, B, C, D: C
// has no next sibling, so the climb to A finds D.
TreeItem TreeCtrl::GetNextVisibleItem(TreeItem item) const {
  if (!IsValidItem(item)) return nullptr;
  if ((item->state & TVIS_EXPANDED) != 0 && !item->children.empty()) return item->children.front().get();
  for (TreeItem p = item; p != nullptr; p = p->parent) {
    if (TreeItem next = GetNextSiblingItem(p)) return next;
  }
  return nullptr;
}

TreeItem TreeCtrl::GetPrevVisibleItem(TreeItem item) const {
  if (!IsValidItem(item)) return nullptr;
  TreeItem previous = GetPrevSiblingItem(item);
  if (previous == nullptr) return item->parent;
  // The row above is the deepest last item of the expanded previous sibling: from D, back to A and
  // down to its last child C. A first child instead goes up to its parent.
  while ((previous->state & TVIS_EXPANDED) != 0 && !previous->children.empty()) {
    previous = previous->children.back().get();
  }
  return previous;
}

TreeItem TreeCtrl::GetLastVisibleItem() const {
  TreeItem last = nullptr;
  for (TreeItem item = GetRootItem(); item != nullptr; item = GetNextVisibleItem(item)) last = item;
  return last;
}

TreeItem TreeCtrl::GetNextItem(TreeItem item, unsigned code) const {
  switch (code) {
    case TVGN_ROOT: return GetRootItem();
    case TVGN_NEXT: return GetNextSiblingItem(item);
    case TVGN_PREVIOUS: return GetPrevSiblingItem(item);
    case TVGN_PARENT: return GetParentItem(item);
    case TVGN_CHILD: return GetChildItem(item);
    case TVGN_FIRSTVISIBLE: return GetFirstVisibleItem();
    case TVGN_NEXTVISIBLE: return GetNextVisibleItem(item);
    case TVGN_PREVIOUSVISIBLE: return GetPrevVisibleItem(item);
    case TVGN_DROPHILITE: return dropHilite_;
    case TVGN_CARET: return caret_;
    case TVGN_LASTVISIBLE: return GetLastVisibleItem();
    default: return nullptr;
  }
}

bool TreeCtrl::ItemHasChildren(TreeItem item) const { return IsValidItem(item) && !item->children.empty(); }

int TreeCtrl::GetItemLevel(TreeItem item) const {
  int level = 0;
  if (!IsValidItem(item)) return 0;
  for (TreeItem p = item->parent; p != nullptr; p = p->parent) ++level;
  return level;
}

// ----- Attributes -----

std::string TreeCtrl::GetItemText(TreeItem item) const { return IsValidItem(item) ? item->text : std::string(); }

bool TreeCtrl::SetItemText(TreeItem item, std::string_view text) {
  if (!IsValidItem(item)) return false;
  item->text = std::string(text);
  NotifyChanged(WindowChange::Content);
  return true;
}

bool TreeCtrl::GetItemImage(TreeItem item, int& image, int& selectedImage) const {
  if (!IsValidItem(item)) return false;
  image = item->image;
  selectedImage = item->selectedImage;
  return true;
}

bool TreeCtrl::SetItemImage(TreeItem item, int image, int selectedImage) {
  if (!IsValidItem(item)) return false;
  item->image = image;
  item->selectedImage = selectedImage;
  NotifyChanged(WindowChange::Content);
  return true;
}

ItemData TreeCtrl::GetItemData(TreeItem item) const { return IsValidItem(item) ? item->data : 0; }

bool TreeCtrl::SetItemData(TreeItem item, ItemData data) {
  if (!IsValidItem(item)) return false;
  item->data = data;
  return true;
}

unsigned TreeCtrl::GetItemState(TreeItem item, unsigned mask) const {
  return IsValidItem(item) ? item->state & mask : 0;
}

bool TreeCtrl::SetItemState(TreeItem item, unsigned state, unsigned mask) {
  if (!IsValidItem(item)) return false;
  // Bits outside the mask are kept: checking an item with state 0x1020 gives 0x2020. Only the bits
  // are written, so TVIS_SELECTED set here does not move caret_.
  item->state = (item->state & ~mask) | (state & mask);
  NotifyChanged(WindowChange::State);
  return true;
}

bool TreeCtrl::GetCheck(TreeItem item) const { return GetItemState(item, TVIS_STATEIMAGEMASK) == kCheckOn; }

bool TreeCtrl::SetCheck(TreeItem item, bool check) {
  return SetItemState(item, check ? kCheckOn : kCheckOff, TVIS_STATEIMAGEMASK);
}

// Copies an item's data for a notice. A null or deleted item gives a default record instead of an
// error, so callers can pass an old caret or an item that a handler may have removed.
TreeItemInfo TreeCtrl::InfoOf(TreeItem item) const {
  TreeItemInfo info;
  if (item == nullptr || !alive_.contains(item)) return info;
  info.hItem = item;
  info.state = item->state;
  info.stateMask = 0xFFFF;
  info.lParam = item->data;
  info.text = item->text;
  info.hasText = true;
  info.image = item->image;
  info.selectedImage = item->selectedImage;
  return info;
}

// ----- Expansion and the caret -----

bool TreeCtrl::SetExpanded(TreeItem item, bool expand) {
  if (!IsValidItem(item)) return false;
  const bool was = (item->state & TVIS_EXPANDED) != 0;
  if (was == expand) return false;
  item->state = expand ? (item->state | TVIS_EXPANDED | TVIS_EXPANDEDONCE) : (item->state & ~TVIS_EXPANDED);
  if (!expand) {
    // A caret hidden by the collapse moves up to the collapsed item.
    for (TreeItem p = caret_ != nullptr ? caret_->parent : nullptr; p != nullptr; p = p->parent) {
      if (p == item) {
        ChangeCaret(item, TVC_UNKNOWN);
        break;
      }
    }
  }
  // A collapse can leave fewer rows than the scroll position, which is then pulled back to the
  // last row.
  scrollRow_ = std::clamp(scrollRow_, 0, std::max(GetVisibleCount() - 1, 0));
  NotifyChanged(WindowChange::Content);
  return true;
}

bool TreeCtrl::Expand(TreeItem item, unsigned code) {
  if (!IsValidItem(item)) return false;
  const bool expanded = (item->state & TVIS_EXPANDED) != 0;
  // The low two bits name the action and other flags are ignored. A known action returns true even
  // when the item is already in that state.
  switch (code & 0x3) {
    case TVE_EXPAND: SetExpanded(item, true); break;
    case TVE_COLLAPSE: SetExpanded(item, false); break;
    case TVE_TOGGLE: SetExpanded(item, !expanded); break;
    default: return false;
  }
  return true;
}

// The way in for mouse and keyboard: the parent may refuse with a nonzero answer to
// TVN_ITEMEXPANDING and hears TVN_ITEMEXPANDED afterwards. An item without children stops at the
// first line and sends neither.
bool TreeCtrl::ExpandByUser(TreeItem item, unsigned code) {
  if (!ItemHasChildren(item)) return false;
  const bool expanded = (item->state & TVIS_EXPANDED) != 0;
  unsigned action = code & 0x3;
  if (action == TVE_TOGGLE) action = expanded ? TVE_COLLAPSE : TVE_EXPAND;
  // Stops when nothing would change: expanding an expanded item, or collapsing a collapsed one.
  if ((action == TVE_EXPAND) == expanded) return false;
  TreeViewNotify n;
  n.code = TVN_ITEMEXPANDING;
  n.action = action;
  n.itemNew = InfoOf(item);
  if (NotifyParent(n) != 0 || !IsValidItem(item)) return false;
  SetExpanded(item, action == TVE_EXPAND);
  n.code = TVN_ITEMEXPANDED;
  // Read again so that the second notice carries the new state; if a handler deleted the item
  // meanwhile, the record is empty.
  n.itemNew = InfoOf(item);
  NotifyParent(n);
  return true;
}

// Moves the selection for program, mouse and keyboard alike; action tells the parent which. Null
// clears the selection. False means that the item is invalid or the parent refused, while choosing
// the present caret returns true without any notice.
bool TreeCtrl::ChangeCaret(TreeItem item, unsigned action) {
  if (item != nullptr && !IsValidItem(item)) return false;
  if (item == caret_) return true;
  TreeViewNotify n;
  n.code = TVN_SELCHANGING;
  n.action = action;
  n.itemOld = InfoOf(caret_);
  n.itemNew = InfoOf(item);
  if (NotifyParent(n) != 0) return false;
  if (item != nullptr && !IsValidItem(item)) return false;
  // The handler just called may have deleted the old caret, so it is looked up before its state is
  // touched.
  if (caret_ != nullptr && alive_.contains(caret_)) caret_->state &= ~TVIS_SELECTED;
  TreeItem old = caret_;
  caret_ = item;
  if (caret_ != nullptr) {
    caret_->state |= TVIS_SELECTED;
    // This opens closed parents directly, without asking the parent window.
    EnsureVisible(caret_);
  }
  NotifyChanged(WindowChange::Selection);
  n.code = TVN_SELCHANGED;
  // Both records are taken again, since TVIS_SELECTED has moved from one item to the other.
  n.itemOld = InfoOf(old);
  n.itemNew = InfoOf(caret_);
  NotifyParent(n);
  return true;
}

bool TreeCtrl::SelectItem(TreeItem item) { return ChangeCaret(item, TVC_UNKNOWN); }

bool TreeCtrl::Select(TreeItem item, unsigned code) {
  switch (code) {
    case TVGN_CARET: return SelectItem(item);
    case TVGN_DROPHILITE:
      if (item != nullptr && !IsValidItem(item)) return false;
      // Only one item is highlighted through this call at a time. The pointer can be followed
      // because ForgetReferencesInto clears it when its item is deleted.
      if (dropHilite_ != nullptr) dropHilite_->state &= ~TVIS_DROPHILITED;
      dropHilite_ = item;
      if (item != nullptr) item->state |= TVIS_DROPHILITED;
      NotifyChanged(WindowChange::State);
      return true;
    case TVGN_FIRSTVISIBLE: {
      const int row = VisibleRowOf(item);
      // An item inside a collapsed branch has no row, so it cannot become the first one shown.
      if (row < 0) return false;
      scrollRow_ = row;
      NotifyChanged(WindowChange::Content);
      return true;
    }
    default: return false;
  }
}

bool TreeCtrl::EnsureVisible(TreeItem item) {
  if (!IsValidItem(item)) return false;
  for (TreeItem p = item->parent; p != nullptr; p = p->parent) {
    // The parents must be open before the row is asked for, since a hidden item has no row.
    if ((p->state & TVIS_EXPANDED) == 0) p->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
  }
  const int row = VisibleRowOf(item);
  const int page = std::max(1, GetClientRect().Height() / itemHeight_);
  if (row < scrollRow_) scrollRow_ = row;
  // Scrolls just far enough: with 5 rows to a page and scroll row 0, row 7 gives 7 - 5 + 1 = 3, so
  // rows 3 to 7 are shown.
  if (row >= scrollRow_ + page) scrollRow_ = row - page + 1;
  NotifyChanged(WindowChange::Content);
  return true;
}

bool TreeCtrl::SortChildren(TreeItem item) {
  if (item != nullptr && !IsValidItem(item)) return false;
  auto& children = SiblingsOf(item);
  // Sorts one level only, or the roots for a null item. Equal texts keep their order, and handles
  // stay valid because just the owning pointers move.
  std::stable_sort(children.begin(), children.end(),
                   [](const auto& a, const auto& b) { return detail::CompareNoCase(a->text, b->text) < 0; });
  NotifyChanged(WindowChange::Content);
  return true;
}

// ----- Label editing -----

Edit* TreeCtrl::EditLabel(TreeItem item) {
  if (!IsValidItem(item) || !IsCreated()) return nullptr;
  // An edit still open is finished first as if accepted, so its text is offered to the parent
  // before the new edit begins.
  if (labelEdit_) EndEditLabelNow(false);
  EnsureVisible(item);
  TreeDispInfoNotify begin;
  begin.code = TVN_BEGINLABELEDIT;
  begin.item = InfoOf(item);
  // A nonzero answer refuses the edit, and the handler may also have deleted the item.
  if (NotifyParent(begin) != 0 || !IsValidItem(item)) return nullptr;
  Rect rect;
  GetItemRect(item, &rect, true);
  // A short label still gets a box 80 pixels wide to type in.
  rect.right = std::max(rect.right, rect.left + 80);
  labelEdit_ = std::make_unique<LabelEdit>(*this);
  editItem_ = item;
  labelEdit_->Create(this, 1, rect, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, item->text);
  labelEdit_->SetFocus();
  labelEdit_->SetSel(0, -1);
  return labelEdit_.get();
}

Edit* TreeCtrl::GetEditControl() const { return labelEdit_.get(); }

bool TreeCtrl::EndEditLabelNow(bool cancel) {
  if (!labelEdit_) return false;
  // Taking ownership first leaves labelEdit_ empty, so the focus change below cannot start this
  // method again. The box itself lives until the method returns.
  std::unique_ptr<LabelEdit> edit = std::move(labelEdit_);
  TreeItem item = editItem_;
  editItem_ = nullptr;
  // Read now, before the window of the box is destroyed.
  const std::string text = edit->GetWindowText();
  if (edit->HasFocus()) Desktop::Get().ChangeFocus(this);
  edit->DestroyWindow();
  if (!IsValidItem(item)) return false;
  TreeDispInfoNotify end;
  end.code = TVN_ENDLABELEDIT;
  end.item = InfoOf(item);
  end.item.text = cancel ? std::string() : text;
  end.item.hasText = !cancel;
  const LResult accepted = NotifyParent(end);
  // Here a nonzero answer accepts the text, the reverse of TVN_BEGINLABELEDIT. A cancelled edit is
  // reported with hasText false and changes nothing. The method returns true even if the parent
  // turns the text down.
  if (!cancel && accepted != 0 && IsValidItem(item)) SetItemText(item, text);
  return true;
}

// ----- Look -----

ImageList* TreeCtrl::SetImageList(ImageList* list, int which) {
  // The tree keeps a plain pointer and returns the old one. LayoutOf reads the normal list, so it
  // must stay alive while it is set here.
  ImageList** slot = which == TVSIL_STATE ? &stateImages_ : &normalImages_;
  ImageList* previous = *slot;
  *slot = list;
  NotifyChanged(WindowChange::Content);
  return previous;
}

ImageList* TreeCtrl::GetImageList(int which) const { return which == TVSIL_STATE ? stateImages_ : normalImages_; }

int TreeCtrl::SetItemHeight(int height) {
  const int previous = itemHeight_;
  // Zero and below are ignored, as the height is a divisor in hit testing, scrolling and drawing.
  if (height > 0) itemHeight_ = height;
  NotifyChanged(WindowChange::Content);
  return previous;
}

// ----- Geometry -----

int TreeCtrl::VisibleRowOf(TreeItem item) const {
  if (!IsValidItem(item)) return -1;
  int row = 0;
  // Rows count from the top of the tree, not from the scroll position. An item that the walk never
  // reaches lies in a collapsed branch and gives -1.
  for (TreeItem v = GetRootItem(); v != nullptr; v = GetNextVisibleItem(v), ++row) {
    if (v == item) return row;
  }
  return -1;
}

TreeItem TreeCtrl::ItemAtRow(int row) const {
  if (row < 0) return nullptr;
  TreeItem v = GetRootItem();
  for (int i = 0; v != nullptr && i < row; ++i) v = GetNextVisibleItem(v);
  return v;
}

int TreeCtrl::GetVisibleCount() const {
  int count = 0;
  for (TreeItem v = GetRootItem(); v != nullptr; v = GetNextVisibleItem(v)) ++count;
  return count;
}

// Works out the bands of one row; the item must be valid, as it is read without a check. With
// indent_ 20, TVS_LINESATROOT, check boxes and icons 16 wide, an item "Docs" at level 1 has its
// button at 20 to 40, state image at 40 to 56, icon at 56 to 75 and label at 75 to 105.
TreeCtrl::Layout TreeCtrl::LayoutOf(TreeItem item, int row) const {
  Layout l;
  const int top = (row - scrollRow_) * itemHeight_;
  l.row = {0, top, std::max(GetClientRect().Width(), 1), top + itemHeight_};
  l.level = GetItemLevel(item);
  const bool rootIndent = (GetStyle() & TVS_LINESATROOT) != 0;
  const int x0 = (l.level + (rootIndent ? 1 : 0)) * indent_;
  // Without TVS_LINESATROOT a root has no room to its left, so it gets no button.
  l.hasButton = (GetStyle() & TVS_HASBUTTONS) != 0 && !item->children.empty() && (l.level > 0 || rootIndent);
  l.buttonLeft = x0 - indent_;
  l.stateLeft = l.stateRight = x0;
  const bool stateIcons = stateImages_ != nullptr || (GetStyle() & TVS_CHECKBOXES) != 0;
  if (stateIcons && StateImageOf(*item) > 0) l.stateRight = l.stateLeft + kImageWidth;
  l.iconLeft = l.iconRight = l.stateRight;
  if (normalImages_ != nullptr) l.iconRight = l.iconLeft + normalImages_->GetImageSize().cx + kImageGap;
  l.labelLeft = l.iconRight;
  l.labelRight = l.labelLeft + detail::TextWidthPixels(item->text) + 6;
  return l;
}

bool TreeCtrl::GetItemRect(TreeItem item, Rect* rect, bool textOnly) const {
  if (rect == nullptr) return false;
  const int row = VisibleRowOf(item);
  if (row < 0) return false;
  const Layout l = LayoutOf(item, row);
  *rect = textOnly ? Rect{l.labelLeft, l.row.top, l.labelRight, l.row.bottom} : l.row;
  return true;
}

// Returns the item of the row even when the point is in the indent or right of the label, so
// callers must look at the flags to learn what was hit.
TreeItem TreeCtrl::HitTest(Point point, unsigned* flags) const {
  unsigned result = TVHT_NOWHERE;
  TreeItem hit = nullptr;
  // Needed because integer division rounds toward zero: -5 / 16 is 0 and would hit the first row.
  // With a height of 16 and scroll row 3, y 35 gives 3 + 2 = row 5.
  if (point.y >= 0) {
    const int row = scrollRow_ + point.y / itemHeight_;
    TreeItem item = ItemAtRow(row);
    if (item == nullptr) {
      result = TVHT_NOWHERE;
    } else {
      const Layout l = LayoutOf(item, row);
      hit = item;
      // Tested from right to left, so a left edge is enough for each band; bands of zero width are
      // passed over.
      if (point.x >= l.labelRight) {
        result = TVHT_ONITEMRIGHT;
      } else if (point.x >= l.labelLeft) {
        result = TVHT_ONITEMLABEL;
      } else if (point.x >= l.iconLeft && l.iconRight > l.iconLeft) {
        result = TVHT_ONITEMICON;
      } else if (point.x >= l.stateLeft && l.stateRight > l.stateLeft) {
        result = TVHT_ONITEMSTATEICON;
      } else if (l.hasButton && point.x >= l.buttonLeft) {
        result = TVHT_ONITEMBUTTON;
      } else {
        result = TVHT_ONITEMINDENT;
      }
    }
  }
  if (flags != nullptr) *flags = result;
  return hit;
}

// ----- Custom draw -----

void TreeCtrl::CustomDrawPass(Painter* painter, const std::function<void(const TreeItemDraw&)>& drawDefault) {
  CustomDrawNotify control;
  control.code = NM_CUSTOMDRAW;
  control.dwDrawStage = CDDS_PREPAINT;
  control.painter = painter;
  control.rc = GetClientRect();
  const LResult controlAnswer = NotifyParent(control);
  if ((controlAnswer & CDRF_SKIPDEFAULT) != 0) return;
  // One row more than fits, for a row cut off at the bottom: height 100 with rows of 16 gives 6 +
  // 1 = 7.
  const int page = GetClientRect().Height() / itemHeight_ + 1;
  TreeItem item = ItemAtRow(scrollRow_);
  for (int row = scrollRow_; item != nullptr && row < scrollRow_ + page; ++row) {
    const Layout l = LayoutOf(item, row);
    CustomDrawNotify draw;
    draw.code = NM_CUSTOMDRAW;
    draw.painter = painter;
    draw.rc = l.row;
    draw.dwItemSpec = reinterpret_cast<std::uintptr_t>(item);
    if ((item->state & TVIS_SELECTED) != 0) draw.uItemState |= CDIS_SELECTED;
    if (item == caret_ && HasFocus()) draw.uItemState |= CDIS_FOCUS;
    if (!IsWindowEnabled()) draw.uItemState |= CDIS_DISABLED;
    draw.lItemlParam = item->data;
    draw.clrText = kDefaultColor;
    draw.clrTextBk = kDefaultColor;
    draw.iLevel = l.level;
    LResult answer = CDRF_DODEFAULT;
    if ((controlAnswer & CDRF_NOTIFYITEMDRAW) != 0) {
      draw.dwDrawStage = CDDS_ITEMPREPAINT;
      answer = NotifyParent(draw);
      // The next row is found from this item, so the pass ends if the handler deleted it.
      if (!IsValidItem(item)) return;
    }
    if ((answer & CDRF_SKIPDEFAULT) == 0 && drawDefault) {
      const bool selected = (item->state & TVIS_SELECTED) != 0;
      drawDefault(TreeItemDraw{item, l.row, {l.labelLeft, l.row.top, l.labelRight, l.row.bottom}, item->text,
                               selected ? item->selectedImage : item->image, StateImageOf(*item), l.level,
                               draw.uItemState, draw.clrText, draw.clrTextBk});
    }
    if ((answer & CDRF_NOTIFYPOSTPAINT) != 0) {
      draw.dwDrawStage = CDDS_ITEMPOSTPAINT;
      NotifyParent(draw);
      if (!IsValidItem(item)) return;
    }
    item = GetNextVisibleItem(item);
  }
  if ((controlAnswer & CDRF_NOTIFYPOSTPAINT) != 0) {
    control.dwDrawStage = CDDS_POSTPAINT;
    NotifyParent(control);
  }
}

// ----- Standard handling -----

void TreeCtrl::OnLButtonDown(unsigned, Point point) {
  unsigned flags = 0;
  TreeItem item = HitTest(point, &flags);
  SetFocus();
  // A press anywhere, even on empty space, leads to NM_CLICK on release unless a drag begins.
  // Presses on a button or check box leave pressItem_ null, so no drag starts from them.
  clickPending_ = true;
  pressItem_ = nullptr;
  if (item == nullptr) return;
  if ((flags & TVHT_ONITEMBUTTON) != 0) {
    ExpandByUser(item, TVE_TOGGLE);
    return;
  }
  if ((flags & TVHT_ONITEMSTATEICON) != 0 && (GetStyle() & TVS_CHECKBOXES) != 0) {
    SetCheck(item, !GetCheck(item));
    return;
  }
  if ((flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL)) != 0 ||
      ((flags & TVHT_ONITEMRIGHT) != 0 && (GetStyle() & TVS_FULLROWSELECT) != 0)) {
    // Set before ChangeCaret, so that if a handler deletes the item, ForgetReferencesInto can
    // clear this pointer.
    pressItem_ = item;
    pressPoint_ = point;
    ChangeCaret(item, TVC_BYMOUSE);
  }
}

void TreeCtrl::OnLButtonUp(unsigned, Point point) {
  pressItem_ = nullptr;
  if (!clickPending_) return;
  clickPending_ = false;
  TreeViewNotify n;
  n.code = NM_CLICK;
  n.ptDrag = point;
  NotifyParent(n);
}

void TreeCtrl::OnMouseMove(unsigned flags, Point point) {
  if (pressItem_ == nullptr || (flags & MK_LBUTTON) == 0 || (GetStyle() & TVS_DISABLEDRAGDROP) != 0) return;
  const Size drag = Desktop::Get().GetDriver().DragSize();
  // The move must go beyond the drag size on one axis: with a size of 4, a move of 4 does nothing
  // and 5 starts the drag.
  if (std::abs(point.x - pressPoint_.x) <= drag.cx && std::abs(point.y - pressPoint_.y) <= drag.cy) return;
  TreeViewNotify n;
  n.code = TVN_BEGINDRAG;
  n.action = 0;
  n.itemNew = InfoOf(pressItem_);
  n.ptDrag = point;
  // Cleared before the notice, so one press starts at most one drag, even if more mouse moves
  // arrive while the handler runs, and the release is not reported as a click.
  pressItem_ = nullptr;
  clickPending_ = false;
  NotifyParent(n);
}

void TreeCtrl::OnLButtonDblClk(unsigned, Point point) {
  TreeViewNotify n;
  n.code = NM_DBLCLK;
  n.ptDrag = point;
  // A nonzero answer means the parent has dealt with it, and the branch is not toggled. The hit
  // test comes after, so it sees what the handler changed.
  if (NotifyParent(n) != 0) return;
  unsigned flags = 0;
  TreeItem item = HitTest(point, &flags);
  if (item != nullptr && (flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL)) != 0) ExpandByUser(item, TVE_TOGGLE);
}

void TreeCtrl::OnRButtonDown(unsigned, Point) {
  SetFocus();
  rightPending_ = true;
}

void TreeCtrl::OnRButtonUp(unsigned flags, Point point) {
  if (!rightPending_) return;
  rightPending_ = false;
  TreeViewNotify n;
  n.code = NM_RCLICK;
  n.ptDrag = point;
  // The base class gets the release only if the parent answers zero. The caret is not moved by the
  // right button.
  if (NotifyParent(n) == 0) Window::OnRButtonUp(flags, point);
}

void TreeCtrl::OnKeyDown(unsigned key, unsigned, unsigned flags) {
  TreeKeyDownNotify keyNotify;
  keyNotify.code = TVN_KEYDOWN;
  keyNotify.wVKey = static_cast<int>(key);
  keyNotify.flags = flags;
  NotifyParent(keyNotify);
  // Read after the notice, since the handler may have moved the caret or deleted its item.
  TreeItem caret = caret_;
  TreeItem target = nullptr;
  // One row less than fits, so a page step keeps a row in common: height 100 with rows of 16 moves
  // 6 - 1 = 5 rows.
  const int page = std::max(1, GetClientRect().Height() / itemHeight_ - 1);
  switch (static_cast<int>(key)) {
    case VK_UP: target = caret != nullptr ? GetPrevVisibleItem(caret) : GetRootItem(); break;
    case VK_DOWN: target = caret != nullptr ? GetNextVisibleItem(caret) : GetRootItem(); break;
    case VK_HOME: target = GetRootItem(); break;
    case VK_END: target = GetLastVisibleItem(); break;
    case VK_PRIOR:
      target = caret;
      // Looks one step ahead and so stops on the first item rather than running off to null.
      for (int i = 0; i < page && target != nullptr && GetPrevVisibleItem(target) != nullptr; ++i) target = GetPrevVisibleItem(target);
      break;
    case VK_NEXT:
      target = caret;
      for (int i = 0; i < page && target != nullptr && GetNextVisibleItem(target) != nullptr; ++i) target = GetNextVisibleItem(target);
      break;
    case VK_LEFT:
      if (caret == nullptr) return;
      // Left first closes an open branch, and only the next press goes to the parent. Right
      // mirrors this: it opens the branch, then enters its first child.
      if ((caret->state & TVIS_EXPANDED) != 0 && !caret->children.empty()) {
        ExpandByUser(caret, TVE_COLLAPSE);
        return;
      }
      target = caret->parent;
      break;
    case VK_RIGHT:
      if (caret == nullptr || caret->children.empty()) return;
      if ((caret->state & TVIS_EXPANDED) == 0) {
        ExpandByUser(caret, TVE_EXPAND);
        return;
      }
      target = caret->children.front().get();
      break;
    case VK_SPACE:
      if (caret != nullptr && (GetStyle() & TVS_CHECKBOXES) != 0) SetCheck(caret, !GetCheck(caret));
      return;
    default: return;
  }
  // No target, as with Up on the first row or Left on a closed root, leaves the caret where it is.
  if (target != nullptr && target != caret) ChangeCaret(target, TVC_BYKEYBOARD);
}

void TreeCtrl::OnSetFocus(Window*) {
  NotifyHeader n;
  n.code = NM_SETFOCUS;
  NotifyParent(n);
}

void TreeCtrl::OnKillFocus(Window*) {
  NotifyHeader n;
  n.code = NM_KILLFOCUS;
  NotifyParent(n);
}

}  // namespace plat::ui
