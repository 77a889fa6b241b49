#pragma once
// List controls in report view: columns, rows with sub-item texts, item
// data, images, check boxes and states (selected, focused, state image).
// Every state change, by the program or by the user, tells the parent
// (LVN_ITEMCHANGING, LVN_ITEMCHANGED) as the platform does. Geometry is the
// model's own: a header row, rows of equal height, columns of their widths.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/window.h"

namespace plat::ui {

class ImageList;
class Painter;

struct ListHitTestInfo {
  Point pt;
  unsigned flags = 0;  // LVHT_*
  int iItem = -1;
  int iSubItem = -1;
};

// One cell as the realisation is to draw it by default, after custom draw.
struct ListCellDraw {
  int item = 0;
  int subItem = 0;
  Rect rect;
  std::string text;
  int image = -1;
  unsigned itemState = 0;  // CDIS_*
  ColorRef textColor = 0;  // kDefaultColor: the realisation's own
  ColorRef backColor = 0;
};
// "Use the standard colour" in custom-draw colours.
inline constexpr ColorRef kDefaultColor = 0xFF000000u;

class ListCtrl : public Window {
  PLAT_UI_DECLARE_DYNAMIC(ListCtrl)

 public:
  // ----- Columns -----
  int InsertColumn(int column, std::string_view heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
  bool DeleteColumn(int column);
  int GetColumnCount() const { return static_cast<int>(columns_.size()); }
  int GetColumnWidth(int column) const;
  bool SetColumnWidth(int column, int width);
  std::string GetColumnText(int column) const;

  // ----- Rows -----
  int InsertItem(int index, std::string_view text, int image = -1);  // answers the index, -1 on failure
  bool DeleteItem(int index);
  bool DeleteAllItems();
  int GetItemCount() const { return static_cast<int>(rows_.size()); }
  bool SetItemText(int item, int subItem, std::string_view text);
  std::string GetItemText(int item, int subItem) const;
  bool SetItemData(int item, ItemData data);
  ItemData GetItemData(int item) const;
  bool SetItemImage(int item, int image);
  int GetItemImage(int item) const;
  // Finds the row whose item data equals `data` after `start` (-1: from the first).
  int FindItemByData(ItemData data, int start = -1) const;

  // ----- States -----
  // `item` -1 changes every row. Answers false when the parent refused.
  bool SetItemState(int item, unsigned state, unsigned mask);
  unsigned GetItemState(int item, unsigned mask) const;
  bool GetCheck(int item) const;
  bool SetCheck(int item, bool check = true);
  // The next row after `start` (-1: from the first) with every LVNI_* flag.
  int GetNextItem(int start, unsigned flags) const;
  int GetSelectedCount() const;
  int GetSelectionMark() const { return selectionMark_; }
  int SetSelectionMark(int item);
  bool EnsureVisible(int item, bool partialOk = false);
  int GetTopIndex() const { return top_; }
  int GetCountPerPage() const;

  // ----- Look -----
  Style GetExtendedStyle() const { return extended_; }
  Style SetExtendedStyle(Style style);  // answers the previous one
  ImageList* SetImageList(ImageList* list, int which);  // LVSIL_*; answers the previous one
  ImageList* GetImageList(int which) const;

  // ----- Geometry -----
  int GetHeaderHeight() const;
  int GetRowHeight() const;
  bool GetItemRect(int item, Rect* rect, int code) const;  // LVIR_*
  // Column 0 with LVIR_BOUNDS is the whole row, as on the platform.
  bool GetSubItemRect(int item, int subItem, int code, Rect* rect) const;
  int HitTest(Point point, unsigned* flags = nullptr) const;
  int SubItemHitTest(ListHitTestInfo& info) const;
  bool RedrawItems(int first, int last);
  bool Update(int item) { return RedrawItems(item, item); }

  // Custom drawing of the visible rows: NM_CUSTOMDRAW is sent for every
  // stage the answers ask for (reflected to the list, then to its parent);
  // `drawDefault` is called for each cell whose default drawing was not
  // skipped, between the pre-paint and post-paint stages.
  void CustomDrawPass(Painter* painter, const std::function<void(const ListCellDraw&)>& drawDefault);

 protected:
  // Standard handling of the mouse and keyboard.
  void OnLButtonDown(unsigned flags, Point point) override;
  void OnLButtonUp(unsigned flags, Point point) override;
  void OnLButtonDblClk(unsigned flags, Point point) override;
  void OnRButtonDown(unsigned flags, Point point) override;
  void OnRButtonUp(unsigned flags, Point point) override;
  void OnMouseMove(unsigned flags, Point point) override;
  void OnKeyDown(unsigned key, unsigned repeat, unsigned flags) override;
  void OnSetFocus(Window* oldFocus) override;
  void OnKillFocus(Window* newFocus) override;

 private:
  // The width that shows the heading whole.
  int HeadingWidth(std::string_view heading);
  struct Column {
    std::string heading;
    int format = LVCFMT_LEFT;
    int width = 0;
  };
  struct Row {
    std::vector<std::string> texts;
    int image = -1;
    unsigned state = 0;
    ItemData data = 0;
  };
  bool Valid(int item) const { return item >= 0 && item < GetItemCount(); }
  bool HasCheckBoxes() const { return (extended_ & LVS_EX_CHECKBOXES) != 0; }
  bool HasStateIcons() const { return HasCheckBoxes() || stateImages_ != nullptr; }
  bool SingleSelection() const { return (GetStyle() & LVS_SINGLESEL) != 0; }
  // One row's state change with its notifications; false when refused.
  bool ChangeState(int item, unsigned state);
  void SelectOnly(int item);
  void SelectRange(int from, int to, bool keepOthers);
  void Focus(int item);
  int ColumnLeft(int column) const;
  int TotalWidth() const;
  Rect RowRect(int item) const;
  ListViewNotify MakeNotify(int code, int item, int subItem, Point point) const;
  LResult SendCustomDraw(CustomDrawNotify& draw);

  std::vector<Column> columns_;
  std::vector<Row> rows_;
  Style extended_ = 0;
  ImageList* normalImages_ = nullptr;
  ImageList* smallImages_ = nullptr;
  ImageList* stateImages_ = nullptr;
  int selectionMark_ = -1;
  int top_ = 0;
  // The press that may become a click or a drag.
  int pressItem_ = -1;
  int pressSubItem_ = -1;
  Point pressPoint_;
  bool clickPending_ = false;
};

}  // namespace plat::ui
