#pragma once
// A dialog template as data: caption, size in dialog units, font, style and
// the controls with their numbers, kinds, texts, styles and rectangles in
// dialog units. Templates come from resource files, where a simple layout of
// rows, columns and groups places the controls (resources.h), or are built
// in code.
#include <string>
#include <vector>

#include "platform/ui/styles.h"
#include "platform/ui/types.h"

namespace plat::ui {

enum class ControlKind {
  Label,
  Picture,
  GroupBox,
  Button,
  DefButton,
  CheckBox,
  ThreeState,
  RadioButton,
  Edit,
  ComboBox,
  ListBox,
  ListCtrl,
  TreeCtrl,
  Slider,
  Spin,
  Progress,
  Tab,
  ColorButton,
  PropertyGrid,
  Custom,
};

// Number of controls that need none (labels, group boxes).
inline constexpr int IDC_STATIC = -1;

struct ControlTemplate {
  ControlKind kind = ControlKind::Label;
  int id = IDC_STATIC;
  std::string text;
  Style style = 0;  // WS_VISIBLE, WS_DISABLED, WS_GROUP, WS_TABSTOP and the kind's own bits
  Style exStyle = 0;
  Style listExStyle = 0;           // LVS_EX_* of a list control
  std::vector<std::string> items;  // first items of combo and list boxes
  int imageId = 0;                 // bitmap of a picture
  std::string className;           // run-time class that makes a custom control
  Rect rect;                       // dialog units, in the dialog's client area
};

struct DialogTemplate {
  int id = 0;
  std::string caption;
  Style style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  Style exStyle = 0;
  std::string fontName = "MS Shell Dlg";
  int fontSize = 8;
  Size size;  // client area, dialog units
  int menuId = 0;
  std::vector<ControlTemplate> controls;  // in creation (and tab) order

  // Pixels per four horizontal and eight vertical dialog units of the font.
  Size BaseUnits() const;
  Rect MapDialogRect(const Rect& dialogUnits) const;
  const ControlTemplate* FindControl(int id) const;
};

}  // namespace plat::ui
