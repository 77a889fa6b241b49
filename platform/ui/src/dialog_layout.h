#pragma once
// Places the controls of a dialog template from a layout of rows, columns
// and groups, in dialog units: a margin of 7 round the dialog, 4 between
// neighbours, rows centring their controls vertically, group boxes round
// their content. A control takes its natural size (from its kind and text)
// unless the layout gives one; `expand` stretches it across its column.
#include <vector>

#include "platform/ui/dialog_template.h"

namespace plat::ui::detail {

struct LayoutNode {
  enum class Type { Control, Row, Column, Group };
  Type type = Type::Column;
  int control = -1;  // the template control (a group's box)
  std::vector<LayoutNode> children;
  int spacing = 4;
  bool alignRight = false;  // rows: against the right edge
  bool expand = false;      // across the whole column
  Size size;                // a given size; 0 parts are measured
};

// Natural size of a control in dialog units.
Size NaturalSize(const ControlTemplate& control);
// Sets the rectangles of the template's controls; sets the dialog's size
// too unless it is given.
void LayOut(DialogTemplate& dialog, const LayoutNode& root);

}  // namespace plat::ui::detail
