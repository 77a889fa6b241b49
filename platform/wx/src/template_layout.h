#pragma once
// Lays a dialog's controls out with sizers. The template's layout of rows,
// columns and groups is read back from where it put the controls: bands of
// controls one above the other make a column, controls side by side in a
// band make a row, controls inside a group box make that group. The widgets
// then take the room their texts and fonts need on this desktop, while the
// template's sizes stay their least sizes.
#include <wx/window.h>

#include <vector>

#include "platform/ui/types.h"

namespace plat::wx::detail {

struct PlacedControl {
  wxWindow* widget = nullptr;
  ui::Rect rect;          // where the template put it, pixels of the dialog
  bool groupBox = false;  // holds the controls inside its rectangle
  bool grows = false;     // lists, trees, multi-line edits: take spare room
};

// Sets the sizer of `dialog` for the controls; false when there are none.
bool LayOutTemplate(wxWindow* dialog, const std::vector<PlacedControl>& controls);

}  // namespace plat::wx::detail
