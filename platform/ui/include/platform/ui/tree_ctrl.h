#pragma once
// Tree controls: items with text, images, state (selected, expanded, bold,
// state image / check box) and item data; a caret item (the control's own
// selection); expansion; label editing; hit testing on the model's own
// geometry (rows of equal height, one indent per level). Changes made by the
// program behave as on the platform: the caret's change is told
// (TVN_SELCHANGING, TVN_SELCHANGED), an expansion by the program is not,
// one by the user is (TVN_ITEMEXPANDING, TVN_ITEMEXPANDED).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/ui/notify.h"
#include "platform/ui/window.h"

namespace plat::ui {

class Edit;
class ImageList;
class Painter;

enum class TreeInsert { First, Last, Sort };

inline constexpr unsigned TVGN_ROOT = 0x0;
inline constexpr unsigned TVGN_NEXT = 0x1;
inline constexpr unsigned TVGN_PREVIOUS = 0x2;
inline constexpr unsigned TVGN_PARENT = 0x3;
inline constexpr unsigned TVGN_CHILD = 0x4;
inline constexpr unsigned TVGN_FIRSTVISIBLE = 0x5;
inline constexpr unsigned TVGN_NEXTVISIBLE = 0x6;
inline constexpr unsigned TVGN_PREVIOUSVISIBLE = 0x7;
inline constexpr unsigned TVGN_DROPHILITE = 0x8;
inline constexpr unsigned TVGN_CARET = 0x9;
inline constexpr unsigned TVGN_LASTVISIBLE = 0xA;

// One visible item as the realisation is to draw it by default.
struct TreeItemDraw {
  TreeItem item = nullptr;
  Rect rect;      // the row
  Rect textRect;  // the label
  std::string text;
  int image = 0;
  int stateImage = 0;
  int level = 0;
  unsigned itemState = 0;  // CDIS_*
  ColorRef textColor = 0;  // kDefaultColor (list_ctrl.h): the realisation's own
  ColorRef backColor = 0;
};

class TreeCtrl : public Window {
  PLAT_UI_DECLARE_DYNAMIC(TreeCtrl)

 public:
  TreeCtrl();
  ~TreeCtrl() override;
  bool DestroyWindow() override;

  // ----- Items -----
  TreeItem InsertItem(std::string_view text, TreeItem parent = nullptr, TreeInsert where = TreeInsert::Last);
  TreeItem InsertItem(std::string_view text, int image, int selectedImage, TreeItem parent = nullptr,
                      TreeInsert where = TreeInsert::Last);
  // After the sibling `after` (a child of `parent`); at the end when it is not one.
  TreeItem InsertItemAfter(std::string_view text, int image, int selectedImage, TreeItem parent, TreeItem after);
  bool DeleteItem(TreeItem item);
  bool DeleteAllItems();
  unsigned GetCount() const;

  // ----- Walking -----
  TreeItem GetRootItem() const;
  TreeItem GetChildItem(TreeItem item) const;  // null item: the first root
  TreeItem GetNextSiblingItem(TreeItem item) const;
  TreeItem GetPrevSiblingItem(TreeItem item) const;
  TreeItem GetParentItem(TreeItem item) const;
  TreeItem GetFirstVisibleItem() const;
  TreeItem GetNextVisibleItem(TreeItem item) const;
  TreeItem GetPrevVisibleItem(TreeItem item) const;
  TreeItem GetLastVisibleItem() const;
  TreeItem GetNextItem(TreeItem item, unsigned code) const;  // TVGN_*
  TreeItem GetSelectedItem() const { return caret_; }
  TreeItem GetDropHilightItem() const { return dropHilite_; }
  bool ItemHasChildren(TreeItem item) const;
  int GetItemLevel(TreeItem item) const;  // 0 for a root
  bool IsValidItem(TreeItem item) const;

  // ----- Attributes (no notification) -----
  std::string GetItemText(TreeItem item) const;
  bool SetItemText(TreeItem item, std::string_view text);
  bool GetItemImage(TreeItem item, int& image, int& selectedImage) const;
  bool SetItemImage(TreeItem item, int image, int selectedImage);
  ItemData GetItemData(TreeItem item) const;
  bool SetItemData(TreeItem item, ItemData data);
  unsigned GetItemState(TreeItem item, unsigned mask) const;
  bool SetItemState(TreeItem item, unsigned state, unsigned mask);
  // Check boxes are state images 1 (clear) and 2 (checked).
  bool GetCheck(TreeItem item) const;
  bool SetCheck(TreeItem item, bool check = true);

  // ----- Expansion and the caret -----
  bool Expand(TreeItem item, unsigned code);  // TVE_*; sends nothing
  // Makes `item` the caret (null: none): TVN_SELCHANGING, which may refuse,
  // then TVN_SELCHANGED, with the action TVC_UNKNOWN.
  bool SelectItem(TreeItem item);
  bool Select(TreeItem item, unsigned code);  // TVGN_CARET, TVGN_DROPHILITE, TVGN_FIRSTVISIBLE
  bool SelectDropTarget(TreeItem item) { return Select(item, TVGN_DROPHILITE); }
  bool EnsureVisible(TreeItem item);  // expands the ancestors and scrolls
  bool SortChildren(TreeItem item);   // null: the roots

  // ----- Label editing -----
  // TVN_BEGINLABELEDIT (a non-zero answer refuses), then an edit box over
  // the label with the focus. Null when refused.
  Edit* EditLabel(TreeItem item);
  Edit* GetEditControl() const;
  // TVN_ENDLABELEDIT; the text is taken when not cancelled and the answer is
  // non-zero. Enter, Escape and the loss of focus of the box end it too.
  bool EndEditLabelNow(bool cancel);

  // ----- Look -----
  ImageList* SetImageList(ImageList* list, int which);  // TVSIL_*; answers the previous one
  ImageList* GetImageList(int which) const;
  int SetItemHeight(int height);  // answers the previous one
  int GetItemHeight() const { return itemHeight_; }
  unsigned GetIndent() const { return static_cast<unsigned>(indent_); }
  void SetIndent(unsigned indent) { indent_ = static_cast<int>(indent); }

  // ----- Geometry -----
  bool GetItemRect(TreeItem item, Rect* rect, bool textOnly) const;
  TreeItem HitTest(Point point, unsigned* flags = nullptr) const;
  int GetVisibleCount() const;

  // Custom drawing of the visible items: NM_CUSTOMDRAW for the stages the
  // answers ask for (reflected to the tree, then its parent); `drawDefault`
  // for each item whose default drawing was not skipped.
  void CustomDrawPass(Painter* painter, const std::function<void(const TreeItemDraw&)>& drawDefault);

 protected:
  void OnLButtonDown(unsigned flags, Point point) override;
  void OnLButtonUp(unsigned flags, Point point) override;
  void OnLButtonDblClk(unsigned flags, Point point) override;
  void OnRButtonDown(unsigned flags, Point point) override;
  void OnRButtonUp(unsigned flags, Point point) override;
  void OnMouseMove(unsigned flags, Point point) override;
  void OnKeyDown(unsigned key, unsigned repeat, unsigned flags) override;
  void OnSetFocus(Window* oldFocus) override;
  void OnKillFocus(Window* newFocus) override;

  // An expansion by the user: TVN_ITEMEXPANDING (which may refuse), the
  // change, TVN_ITEMEXPANDED.
  bool ExpandByUser(TreeItem item, unsigned code);
  // A caret change with the notifications and the given action (TVC_*).
  bool ChangeCaret(TreeItem item, unsigned action);

 private:
  class LabelEdit;
  struct Layout;
  Layout LayoutOf(TreeItem item, int row) const;
  int VisibleRowOf(TreeItem item) const;
  TreeItem ItemAtRow(int row) const;
  TreeItemInfo InfoOf(TreeItem item) const;
  void NotifyDelete(TreeNode& node);
  void ForgetReferencesInto(TreeNode& node);
  bool SetExpanded(TreeItem item, bool expand);
  std::vector<std::unique_ptr<TreeNode>>& SiblingsOf(TreeNode* parent);
  const std::vector<std::unique_ptr<TreeNode>>& SiblingsOf(TreeNode* parent) const;

  std::vector<std::unique_ptr<TreeNode>> roots_;
  std::unordered_set<const TreeNode*> alive_;
  TreeItem caret_ = nullptr;
  TreeItem dropHilite_ = nullptr;
  int scrollRow_ = 0;
  ImageList* normalImages_ = nullptr;
  ImageList* stateImages_ = nullptr;
  int itemHeight_ = 18;
  int indent_ = 19;
  // The press that may become a click or a drag.
  TreeItem pressItem_ = nullptr;
  Point pressPoint_;
  bool clickPending_ = false;
  bool rightPending_ = false;
  std::unique_ptr<LabelEdit> labelEdit_;
  TreeItem editItem_ = nullptr;
};

}  // namespace plat::ui
