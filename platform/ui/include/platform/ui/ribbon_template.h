#pragma once
// A ribbon as data, as a resource file describes it (resources.h): the
// application menu, the quick-access items, the elements beside the tabs
// and the categories with their panels and elements. RibbonBar builds
// itself from it.
#include <string>
#include <vector>

namespace plat::ui {

enum class RibbonElementKind {
  Button,
  CheckBox,
  ComboBox,
  Edit,
  Label,
  Separator,
  ButtonsGroup,
  ProgressBar,
  StatusPane,
};

struct RibbonElementTemplate {
  RibbonElementKind kind = RibbonElementKind::Button;
  int id = 0;
  std::string text;
  std::string keys;  // key tip
  int image = -1;
  bool large = false;
  int width = 0;                   // combo boxes and edits
  bool dropDownList = false;       // a combo box the user cannot type into
  bool spin = false;               // an edit with spin buttons
  int minimum = 0;
  int maximum = 0;
  std::string value;               // first text of an edit
  std::vector<std::string> items;  // first items of a combo box
  std::vector<RibbonElementTemplate> subItems;  // menu of a button, members of a group
};

struct RibbonPanelTemplate {
  std::string name;
  std::vector<RibbonElementTemplate> elements;
};

struct RibbonCategoryTemplate {
  std::string name;
  std::vector<RibbonPanelTemplate> panels;
};

struct RibbonTemplate {
  int id = 0;
  std::string mainCategory;
  std::vector<RibbonElementTemplate> mainItems;
  std::vector<RibbonElementTemplate> mainBottomItems;
  std::string recentLabel;
  int recentWidth = 0;
  // Buttons by number; a text where the ribbon has none for the number.
  std::vector<RibbonElementTemplate> quickAccess;
  std::vector<RibbonElementTemplate> tabElements;
  std::vector<RibbonCategoryTemplate> categories;
};

}  // namespace plat::ui
