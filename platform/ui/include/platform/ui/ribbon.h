#pragma once
// The ribbon: categories of panels of elements (buttons with menus, check
// boxes, combo boxes, edits with spin buttons, labels, groups), the
// application menu, quick-access items and the elements beside the tabs.
// An element the user presses sends its command number to the bar's command
// target (the frame); the frame's update handlers decide what is enabled,
// checked or marked as the chosen radio item (UpdateCommandUI). The same
// elements make up the ribbon status bar (status_bar.h).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/message_map.h"
#include "platform/ui/ribbon_template.h"
#include "platform/ui/window.h"

namespace plat::ui {

class RibbonBar;
class RibbonHost;
class RibbonPanel;

class RibbonElement {
 public:
  RibbonElement(RibbonElementKind kind, int id, std::string_view text);
  virtual ~RibbonElement();
  RibbonElement(const RibbonElement&) = delete;
  RibbonElement& operator=(const RibbonElement&) = delete;
  // An element of the kind the template names, with its sub-items.
  static std::unique_ptr<RibbonElement> FromTemplate(const RibbonElementTemplate& element);

  RibbonElementKind GetKind() const { return kind_; }
  int GetID() const { return id_; }
  const std::string& GetText() const { return text_; }
  void SetText(std::string_view text);
  const std::string& GetKeys() const { return keys_; }
  void SetKeys(std::string_view keys) { keys_ = std::string(keys); }
  int GetImage() const { return image_; }
  void SetImage(int image, bool large = false);
  bool IsLarge() const { return large_; }
  const std::string& GetDescription() const { return description_; }
  void SetDescription(std::string_view description) { description_ = std::string(description); }

  // State as the last update left it (no update handler leaves it alone).
  bool IsDisabled() const { return disabled_; }
  void SetDisabled(bool disabled) { disabled_ = disabled; }
  bool IsChecked() const { return checked_; }
  void SetChecked(bool checked) { checked_ = checked; }
  // An item of a choice (SetRadio), chosen or not: IsChecked says which.
  bool IsRadio() const { return radio_; }

  // Menu items of a button, members of a group.
  RibbonElement* AddSubItem(std::unique_ptr<RibbonElement> item, int index = -1);
  bool RemoveSubItem(int index);
  int GetSubItemCount() const { return static_cast<int>(subItems_.size()); }
  RibbonElement* GetSubItem(int index) const;
  RibbonElement* GetParentElement() const { return parent_; }
  RibbonPanel* GetParentPanel() const;
  RibbonHost* GetHost() const { return host_; }
  RibbonBar* GetParentRibbonBar() const;

  // The user presses the element: its command goes to the bar's target.
  // Nothing for a disabled element or one without a number.
  virtual void UserClick();

  // Applies what an update handler decided.
  void ApplyUpdate(const CmdUI& ui);
  // This element and its sub-items, depth first.
  void Collect(std::vector<RibbonElement*>& out);

 protected:
  void SendCommand();

 private:
  friend class RibbonPanel;
  friend class RibbonHost;
  RibbonElementKind kind_;
  int id_;
  std::string text_;
  std::string keys_;
  std::string description_;
  int image_ = -1;
  bool large_ = false;
  bool disabled_ = false;
  bool checked_ = false;
  bool radio_ = false;
  std::vector<std::unique_ptr<RibbonElement>> subItems_;
  RibbonElement* parent_ = nullptr;
  RibbonPanel* panel_ = nullptr;
  RibbonHost* host_ = nullptr;
};

class RibbonComboBox : public RibbonElement {
 public:
  RibbonComboBox(int id, bool hasEditBox, int width, std::string_view label = {});
  int AddItem(std::string_view text, ItemData data = 0);
  void RemoveAllItems();
  int GetCount() const { return static_cast<int>(items_.size()); }
  std::string GetItem(int index) const;
  ItemData GetItemData(int index) const;
  int FindItem(std::string_view text) const;  // whole text, regard to case; -1 none
  bool SelectItem(int index);
  bool SelectItem(std::string_view text);
  int GetCurSel() const { return current_; }
  std::string GetEditText() const;
  void SetEditText(std::string_view text);
  bool HasEditBox() const { return hasEdit_; }
  int GetWidth() const { return width_; }

  // The user picks an item (or types into the edit and presses Enter);
  // the command goes to the bar's target.
  void UserSelect(int index);
  void UserType(std::string_view text);

 private:
  struct Item {
    std::string text;
    ItemData data;
  };
  std::vector<Item> items_;
  int current_ = -1;
  std::string editText_;
  bool hasEdit_;
  int width_;
};

class RibbonEdit : public RibbonElement {
 public:
  RibbonEdit(int id, int width, std::string_view label = {});
  std::string GetEditText() const { return editText_; }
  void SetEditText(std::string_view text);
  void EnableSpinButtons(int minimum, int maximum);
  bool HasSpinButtons() const { return spin_; }
  int GetRangeMin() const { return minimum_; }
  int GetRangeMax() const { return maximum_; }
  int GetWidth() const { return width_; }

  // The user types a text and commits it with Enter: the command is sent.
  void UserType(std::string_view text);
  // The user presses a spin button: the number steps within the range and
  // the command is sent.
  void UserSpin(int delta);

 private:
  std::string editText_;
  int width_;
  bool spin_ = false;
  int minimum_ = 0;
  int maximum_ = 0;
};

class RibbonProgressBar : public RibbonElement {
 public:
  RibbonProgressBar(int id, int width = 90, int height = 22);
  void SetRange(int minimum, int maximum);
  int GetRangeMin() const { return minimum_; }
  int GetRangeMax() const { return maximum_; }
  void SetPos(int pos, bool redraw = true);  // clamped to the range
  int GetPos() const { return pos_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }

 private:
  int minimum_ = 0;
  int maximum_ = 100;
  int pos_ = 0;
  int width_;
  int height_;
};

// A text pane of the status bar; a fixed width keeps it from following
// the length of its text.
class RibbonStatusBarPane : public RibbonElement {
 public:
  RibbonStatusBarPane(int id, std::string_view text, bool isStatic = true);
  void SetFixedTextWidth(int pixels) { fixedWidth_ = pixels; }
  int GetFixedTextWidth() const { return fixedWidth_; }  // 0: follows the text
  bool IsStatic() const { return static_; }

 private:
  int fixedWidth_ = 0;
  bool static_;
};

class RibbonCategory;

class RibbonPanel {
 public:
  RibbonPanel(std::string_view name, RibbonCategory* category);
  ~RibbonPanel();
  const std::string& GetName() const { return name_; }
  RibbonCategory* GetParentCategory() const { return category_; }
  RibbonElement* Add(std::unique_ptr<RibbonElement> element);
  RibbonElement* Insert(std::unique_ptr<RibbonElement> element, int index);
  int GetCount() const { return static_cast<int>(elements_.size()); }
  RibbonElement* GetElement(int index) const;
  bool Remove(int index);  // deletes the element
  RibbonElement* FindByID(int id) const;

 private:
  friend class RibbonBar;
  std::string name_;
  RibbonCategory* category_;
  std::vector<std::unique_ptr<RibbonElement>> elements_;
};

class RibbonCategory {
 public:
  RibbonCategory(std::string_view name, RibbonBar* bar);
  ~RibbonCategory();
  const std::string& GetName() const { return name_; }
  RibbonBar* GetParentRibbonBar() const { return bar_; }
  RibbonPanel* AddPanel(std::string_view name);
  int GetPanelCount() const { return static_cast<int>(panels_.size()); }
  RibbonPanel* GetPanel(int index) const;

 private:
  std::string name_;
  RibbonBar* bar_;
  std::vector<std::unique_ptr<RibbonPanel>> panels_;
};

// A window that holds ribbon elements (the ribbon bar, the status bar)
// and passes their commands on.
class RibbonHost : public Window {
  PLAT_UI_DECLARE_DYNAMIC(RibbonHost)

 public:
  // Where pressed elements send their commands; the parent window when none.
  void SetCommandTarget(CommandTarget* target) { target_ = target; }
  CommandTarget* GetCommandTarget() const;
  void SendCommand(int id);
  // Every element held, depth first.
  virtual std::vector<RibbonElement*> AllElements() const = 0;
  // Asks `target` how every element with a number looks now: its update
  // handler decides; without one the element is enabled when the target
  // has a command handler for it and disabled otherwise.
  void UpdateCommandUI(CommandTarget& target);
  void UpdateCommandUI();  // with the command target

  // Makes the element (and its sub-items) one of this host's.
  void Adopt(RibbonElement& element);

 private:
  CommandTarget* target_ = nullptr;
};

class RibbonBar : public RibbonHost {
  PLAT_UI_DECLARE_DYNAMIC(RibbonBar)

 public:
  RibbonBar();
  ~RibbonBar() override;

  // Replaces the whole ribbon by the resource `id` (or the template);
  // false (nothing changed) when no module has it.
  bool LoadFromResource(int id);
  void LoadFromTemplate(const RibbonTemplate& ribbon);
  void RemoveAll();
  int GetResourceId() const { return resourceId_; }

  RibbonCategory* AddCategory(std::string_view name);
  int GetCategoryCount() const { return static_cast<int>(categories_.size()); }
  RibbonCategory* GetCategory(int index) const;
  // The category whose tab is open: the first one until another is chosen
  // (in code, or by the user on the screen); null when there is none.
  bool SetActiveCategory(RibbonCategory* category);
  RibbonCategory* GetActiveCategory() const;
  // The application menu.
  void SetMainCategory(std::string_view name) { mainCategory_ = std::string(name); }
  const std::string& GetMainCategory() const { return mainCategory_; }
  RibbonElement* AddMainItem(std::unique_ptr<RibbonElement> item, bool bottom = false);
  const std::vector<std::unique_ptr<RibbonElement>>& GetMainItems() const { return mainItems_; }
  const std::vector<std::unique_ptr<RibbonElement>>& GetMainBottomItems() const { return mainBottom_; }
  void SetRecentFiles(std::string_view label, int width);
  const std::string& GetRecentLabel() const { return recentLabel_; }
  // The files listed under the recent label, newest first: entry i is the
  // button "<i + 1> <name>" of the command kFirstRecentFileCommand + i.
  static constexpr int kFirstRecentFileCommand = 57616;
  void SetRecentFileNames(const std::vector<std::string>& names);
  const std::vector<std::unique_ptr<RibbonElement>>& GetRecentItems() const { return recentItems_; }
  // Elements beside the tabs.
  RibbonElement* AddToTabs(std::unique_ptr<RibbonElement> element);
  const std::vector<std::unique_ptr<RibbonElement>>& GetTabElements() const { return tabElements_; }
  // The quick-access buttons; from a template each has the text of the
  // ribbon's element of its number unless its own.
  RibbonElement* AddToQuickAccess(std::unique_ptr<RibbonElement> element);
  const std::vector<std::unique_ptr<RibbonElement>>& GetQuickAccessElements() const { return quickAccess_; }
  void EnableToolTips(bool on = true, bool descriptions = true);
  void EnableKeyTips(bool on = true) { keyTips_ = on; }
  void EnablePrintPreview(bool on = true) { printPreview_ = on; }

  // The first element with the number: the application menu, the
  // categories in order (panels, elements, their menus), then the elements
  // beside the tabs. Null when none.
  RibbonElement* FindByID(int id) const;
  std::vector<RibbonElement*> GetElementsByID(int id) const;
  template <class T>
  T* FindByIDAs(int id) const {
    return dynamic_cast<T*>(FindByID(id));
  }
  // The first panel named `name` (without regard to case), the categories
  // in order and, within one, from its last panel to its first.
  RibbonPanel* FindPanel(std::string_view name) const;
  std::vector<RibbonElement*> AllElements() const override;

 private:
  int resourceId_ = 0;
  std::vector<std::unique_ptr<RibbonCategory>> categories_;
  RibbonCategory* active_ = nullptr;
  std::string mainCategory_;
  std::vector<std::unique_ptr<RibbonElement>> mainItems_;
  std::vector<std::unique_ptr<RibbonElement>> mainBottom_;
  std::string recentLabel_;
  int recentWidth_ = 0;
  std::vector<std::unique_ptr<RibbonElement>> recentItems_;
  std::vector<std::unique_ptr<RibbonElement>> tabElements_;
  std::vector<std::unique_ptr<RibbonElement>> quickAccess_;
  bool toolTips_ = false;
  bool keyTips_ = false;
  bool printPreview_ = false;
};

}  // namespace plat::ui
