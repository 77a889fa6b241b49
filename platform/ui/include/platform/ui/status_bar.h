#pragma once
// The ribbon status bar: text panes, a progress bar, groups of buttons,
// left to right; extended elements stand at its right end.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/ribbon.h"

namespace plat::ui {

class StatusBar : public RibbonHost {
  PLAT_UI_DECLARE_DYNAMIC(StatusBar)

 public:
  StatusBar();
  ~StatusBar() override;

  RibbonElement* AddElement(std::unique_ptr<RibbonElement> element, std::string_view label, bool visible = true);
  RibbonElement* AddExtendedElement(std::unique_ptr<RibbonElement> element, std::string_view label, bool visible = true);
  void RemoveAll();
  int GetCount() const { return static_cast<int>(elements_.size()); }
  int GetExCount() const { return static_cast<int>(extended_.size()); }
  RibbonElement* GetElement(int index) const;
  RibbonElement* GetExElement(int index) const;
  RibbonElement* FindByID(int id) const;
  template <class T>
  T* FindByIDAs(int id) const {
    return dynamic_cast<T*>(FindByID(id));
  }
  // The label an element was added with (shown in the bar's customisation).
  std::string GetLabel(const RibbonElement* element) const;

  std::vector<RibbonElement*> AllElements() const override;

 private:
  struct Entry {
    std::unique_ptr<RibbonElement> element;
    std::string label;
    bool visible;
  };
  std::vector<Entry> elements_;
  std::vector<Entry> extended_;
};

}  // namespace plat::ui
