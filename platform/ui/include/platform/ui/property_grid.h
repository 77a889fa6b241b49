#pragma once
// Property grids: groups of typed properties (Boolean, integer, real,
// text, options, colour, font), each a row with a name and a value. The
// user's edit of a value goes to the grid's OnPropertyChanged, which by
// default tells the owner with WM_PROPERTY_CHANGED; setting a value in code
// tells nobody. Item classes add their own editing (a button, a drawing of
// the value) by overriding the hooks.
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/ui/window.h"

namespace plat::ui {

class ComboBox;
class Painter;
class PropertyGridCtrl;

// The value of an item: nothing, a Boolean, a 4-byte integer, a real or a text.
using PropertyValue = std::variant<std::monostate, bool, int, double, std::string>;
// The standard conversion of a value to text: a Boolean true is "-1", false "0".
std::string PropertyValueToText(const PropertyValue& value);

inline constexpr unsigned AFX_PROP_HAS_LIST = 0x1;
inline constexpr unsigned AFX_PROP_HAS_BUTTON = 0x2;
inline constexpr unsigned AFX_PROP_HAS_SPIN = 0x4;

class PropertyGridProperty {
 public:
  // A group named `groupName`.
  explicit PropertyGridProperty(std::string_view groupName, ItemData data = 0);
  // A value item.
  PropertyGridProperty(std::string_view name, PropertyValue value, std::string_view description = {}, ItemData data = 0);
  virtual ~PropertyGridProperty();
  PropertyGridProperty(const PropertyGridProperty&) = delete;
  PropertyGridProperty& operator=(const PropertyGridProperty&) = delete;

  const std::string& GetName() const { return name_; }
  void SetName(std::string_view name);
  const PropertyValue& GetValue() const { return value_; }
  void SetValue(PropertyValue value);  // tells nobody
  const PropertyValue& GetOriginalValue() const { return original_; }
  bool IsModified() const { return value_ != original_; }
  void SetOriginalValue(PropertyValue value) { original_ = std::move(value); }
  void ResetOriginalValue() { value_ = original_; }
  const std::string& GetDescription() const { return description_; }
  void SetDescription(std::string_view description) { description_ = std::string(description); }
  // The name and the description as the grid shows them, in the desktop's
  // language: the program keeps finding its items by their own names.
  std::string ShownName() const;
  std::string ShownDescription() const;
  // The value and the options as the grid shows them, in the desktop's
  // language (a name with a running number by its stem); the value and the
  // options keep their own texts.
  virtual std::string ShownValue() const;
  std::string ShownOption(int index) const;
  ItemData GetData() const { return data_; }
  void SetData(ItemData data) { data_ = data; }
  bool IsEnabled() const { return enabled_; }
  void Enable(bool enable = true);
  bool IsAllowEdit() const { return allowEdit_; }
  void AllowEdit(bool allow = true) { allowEdit_ = allow; }
  bool IsVisible() const { return visible_; }
  void Show(bool show = true, bool adjustLayout = true);
  bool IsGroup() const { return group_; }
  bool IsExpanded() const { return expanded_; }
  void Expand(bool expand = true);
  unsigned GetFlags() const { return flags_; }
  void SetFlags(unsigned flags) { flags_ = flags; }

  // Options of a drop-down list (added only once each when `unique`).
  bool AddOption(std::string_view option, bool unique = true);
  void RemoveAllOptions() { options_.clear(); }
  int GetOptionCount() const { return static_cast<int>(options_.size()); }
  std::string GetOption(int index) const;
  void EnableSpinControl(bool enable = true, int minimum = 0, int maximum = 0);
  bool HasSpin() const { return (flags_ & AFX_PROP_HAS_SPIN) != 0; }
  int GetSpinMin() const { return spinMin_; }
  int GetSpinMax() const { return spinMax_; }

  // Sub-items; the item owns them. Answers the item added.
  PropertyGridProperty* AddSubItem(std::unique_ptr<PropertyGridProperty> item);
  int GetSubItemsCount() const { return static_cast<int>(subItems_.size()); }
  PropertyGridProperty* GetSubItem(int index) const;
  PropertyGridProperty* GetParent() const { return parent_; }
  PropertyGridCtrl* GetGrid() const { return grid_; }
  // The row in the grid's client pixels; empty while not shown.
  Rect GetRect() const;

  // The value as the grid shows it.
  virtual std::string FormatProperty() const;
  // Hooks of the item classes.
  virtual void OnClickButton(Point point);
  // In-place editing begins (the grid's EditItem): answers whether the item
  // takes it. The base leaves the editor to the realisation; an item with a
  // list box of its own kind opens it here (OpenComboBox).
  virtual bool OnEdit();
  // Makes and creates the item's own list box in `parent` over `rect` (the
  // drop-down extent); the base has none.
  virtual std::unique_ptr<ComboBox> CreateCombo(Window* parent, Rect rect);
  // The list box the item opened for the edit under way; null otherwise.
  ComboBox* GetComboBox() const { return combo_.get(); }
  // Draws the value; answers false to let the realisation draw the text.
  virtual bool OnDrawValue(Painter& painter, const Rect& rect);

  // The user types `text` as the new value: it is converted to the value's
  // kind (a whole number for integers, clamped to a spin's range; a number
  // for reals, both by the rule of number_entry.h; an option or True/False
  // for Booleans) and, when it changed, the grid's OnPropertyChanged runs.
  // False when the item takes no input or refused it (a number refused
  // shows the number-entry message, the value stays).
  bool UserEditText(std::string_view text);
  bool UserSelectOption(int index);
  void UserClickButton();
  void UserSpin(int delta);

 protected:
  // Tells the grid about a change the user made.
  void NotifyGridChanged();
  // For OnEdit: the item's list box from CreateCombo, filled with the
  // options in order, nothing selected; it lives until the edit ends.
  ComboBox* OpenComboBox(Rect rect);

 private:
  friend class PropertyGridCtrl;
  void Attach(PropertyGridCtrl* grid, PropertyGridProperty* parent);
  bool RefuseNumber(std::string_view message);

  std::string name_;
  PropertyValue value_;
  PropertyValue original_;
  std::string description_;
  ItemData data_ = 0;
  bool group_ = false;
  bool enabled_ = true;
  bool allowEdit_ = true;
  bool visible_ = true;
  bool expanded_ = true;
  unsigned flags_ = 0;
  std::vector<std::string> options_;
  int spinMin_ = 0;
  int spinMax_ = 0;
  std::vector<std::unique_ptr<PropertyGridProperty>> subItems_;
  PropertyGridProperty* parent_ = nullptr;
  PropertyGridCtrl* grid_ = nullptr;
  std::unique_ptr<ComboBox> combo_;
};

// A colour item: a palette, an "automatic" entry and an "other" entry that
// opens the colour dialog.
class PropertyGridColorProperty : public PropertyGridProperty {
 public:
  PropertyGridColorProperty(std::string_view name, ColorRef color, std::string_view description = {}, ItemData data = 0);
  ColorRef GetColor() const { return color_; }
  void SetColor(ColorRef color) { color_ = color; }
  void EnableAutomaticButton(std::string_view label, ColorRef automatic, bool enable = true);
  void EnableOtherButton(std::string_view label, bool enable = true);
  const std::string& GetAutomaticLabel() const { return automaticLabel_; }
  ColorRef GetAutomaticColor() const { return automatic_; }
  const std::string& GetOtherLabel() const { return otherLabel_; }
  std::string FormatProperty() const override;

  // The user picks a colour (kNoColor: the automatic one), or the "other"
  // entry and then a colour of the colour dialog.
  void UserChooseColor(ColorRef color);
  void UserChooseOther();

 private:
  ColorRef color_;
  ColorRef automatic_ = kNoColor;
  bool automaticEnabled_ = false;
  std::string automaticLabel_;
  bool otherEnabled_ = false;
  std::string otherLabel_;
};

// A font item: its button opens the font dialog.
class PropertyGridFontProperty : public PropertyGridProperty {
 public:
  PropertyGridFontProperty(std::string_view name, const LogFont& font, unsigned dialogFlags, std::string_view description = {},
                           ItemData data = 0, ColorRef color = kNoColor);
  const LogFont& GetLogFont() const { return font_; }
  ColorRef GetColor() const { return color_; }
  unsigned GetDialogFlags() const { return dialogFlags_; }
  std::string FormatProperty() const override;
  // The face in the desktop's language.
  std::string ShownValue() const override;
  void OnClickButton(Point point) override;

 private:
  LogFont font_;
  unsigned dialogFlags_;
  ColorRef color_;
};

enum class PropertyArea { None, Expand, Name, Value, Button };

class PropertyGridCtrl : public Window {
  PLAT_UI_DECLARE_DYNAMIC(PropertyGridCtrl)

 public:
  PropertyGridCtrl();
  ~PropertyGridCtrl() override;

  // The grid owns its items. Answers the item added.
  PropertyGridProperty* AddProperty(std::unique_ptr<PropertyGridProperty> property, bool redraw = true,
                                    bool adjustLayout = true);
  void RemoveAll();
  bool DeleteProperty(PropertyGridProperty* property);
  int GetPropertyCount() const { return static_cast<int>(properties_.size()); }
  PropertyGridProperty* GetProperty(int index) const;
  PropertyGridProperty* FindItemByData(ItemData data, bool searchSubItems = true) const;
  void ExpandAll(bool expand = true, bool redraw = true);

  void EnableHeaderCtrl(bool enable = true, std::string_view left = "Property", std::string_view right = "Value");
  bool IsHeaderCtrl() const { return header_; }
  void EnableDescriptionArea(bool enable = true);
  bool IsDescriptionArea() const { return description_; }
  void SetVSDotNetLook(bool on = true) { dotNetLook_ = on; }
  bool IsVSDotNetLook() const { return dotNetLook_; }
  void MarkModifiedProperties(bool mark = true) { markModified_ = mark; }
  // The width of the name column.
  int GetPropertyColumnWidth() const { return leftColumnWidth_; }
  void SetPropertyColumnWidth(int width);
  Rect GetListRect() const;
  int GetRowHeight() const { return rowHeight_; }
  void AdjustLayout();

  PropertyGridProperty* GetCurSel() const { return current_; }
  void SetCurSel(PropertyGridProperty* property);
  // The shown item under the point and the part of its row.
  PropertyGridProperty* HitTest(Point point, PropertyArea* area = nullptr) const;
  // Rows of the shown items, top to bottom.
  std::vector<PropertyGridProperty*> ShownProperties() const;

  // In-place editing of an item's value (a click on it): any other edit
  // ends, the item becomes the selection and its OnEdit runs. Answers
  // whether the item took the edit.
  bool EditItem(PropertyGridProperty* property);
  // Ends the edit under way; the list box an item opened for it goes. Its
  // list closing up ends the edit once the message queue is pumped.
  void EndEditItem();
  PropertyGridProperty* GetEditedItem() const { return edited_; }

  // After the user changed an item's value. The base tells the parent with
  // WM_PROPERTY_CHANGED (wParam the grid's number, lParam the item).
  virtual void OnPropertyChanged(PropertyGridProperty* property) const;

 protected:
  // A click on a value edits it; a list box the item opened drops down.
  void OnLButtonDown(unsigned flags, Point point) override;
  void OnLButtonDblClk(unsigned flags, Point point) override;
  bool OnCommand(WParam w, LParam l) override;

 private:
  friend class PropertyGridProperty;
  void Forget(PropertyGridProperty* property);
  std::vector<std::unique_ptr<PropertyGridProperty>> properties_;
  PropertyGridProperty* current_ = nullptr;
  PropertyGridProperty* edited_ = nullptr;
  WParam editCount_ = 0;  // edits begun, to tell a stale end from the current edit
  bool header_ = true;
  bool description_ = true;
  bool dotNetLook_ = false;
  bool markModified_ = false;
  std::string headerLeft_ = "Property";
  std::string headerRight_ = "Value";
  int leftColumnWidth_ = 100;
  int rowHeight_ = 20;
};

}  // namespace plat::ui
