#pragma once
// Tab controls. TabCtrl is the plain strip of tabs whose owner shows the
// pages itself (changing the tab in code sends nothing; the user's change
// sends TCN_SELCHANGING, which may refuse, and TCN_SELCHANGE). TabWindow is
// the strip that holds its pages as child windows and shows the active one,
// as the output pane uses it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/window.h"

namespace plat::ui {

class TabCtrl : public Window {
  PLAT_UI_DECLARE_DYNAMIC(TabCtrl)

 public:
  int InsertItem(int index, std::string_view text, int image = -1);  // answers the index, -1 on failure
  bool DeleteItem(int index);
  bool DeleteAllItems();
  int GetItemCount() const { return static_cast<int>(tabs_.size()); }
  std::string GetItemText(int index) const;
  bool SetItemText(int index, std::string_view text);
  int GetCurSel() const { return current_; }
  int SetCurSel(int index);  // answers the previous tab, -1 for a wrong index
  // The model's geometry: tabs 24 pixels high along the top (the bottom
  // with TCS_BOTTOM), each as wide as its text and a margin.
  bool GetItemRect(int index, Rect* rect) const;
  // The display area for a window rectangle, or the window for a display area.
  Rect AdjustRect(bool larger, const Rect& rect) const;
  int HitTest(Point point) const;

  // The user picks tab `index`.
  void UserSelect(int index);

 protected:
  void OnLButtonDown(unsigned flags, Point point) override;

 private:
  struct Tab {
    std::string text;
    int image = -1;
  };
  std::vector<Tab> tabs_;
  int current_ = -1;
};

class TabWindow : public Window {
  PLAT_UI_DECLARE_DYNAMIC(TabWindow)

 public:
  // Adds a page; the first page added becomes the active one. The window
  // stays owned by the caller and is made a child of this one when created.
  int AddTab(Window* page, std::string_view label, int image = -1, bool detachable = true);
  bool RemoveTab(int index);
  int GetTabsNum() const { return static_cast<int>(pages_.size()); }
  Window* GetTabWnd(int index) const;
  std::string GetTabLabel(int index) const;
  int GetActiveTab() const { return active_; }
  bool SetActiveTab(int index);  // shows that page and hides the others

 protected:
  void OnSize(unsigned type, int cx, int cy) override;

 private:
  struct Page {
    Window* window;
    std::string label;
    int image;
    bool detachable;
  };
  void PlacePages();
  std::vector<Page> pages_;
  int active_ = -1;
};

}  // namespace plat::ui
