#pragma once
// A listing of every control the screen shows, for tests that drive the
// program from outside with real input: each shown top-level window (title,
// place on the screen) and its controls, the items of trees, lists, tabs and
// property grids, the ribbon's tabs, panels and elements, dialog menu strips
// and open popup menus, each with its kind, number, label, place on the
// screen, enabled and checked state and value.
//
// Asked for only when the environment names a folder of the asker's
// (MORVANE_CONTROL_QUERY): a file "request" appearing there is answered
// with the listing in "controls" (written whole under another name first),
// from the event loop, also while a modal window or a menu is open. The
// folder must be a directory of this user that nobody else may write to;
// nothing read from it changes what the program does.
#include <wx/event.h>
#include <wx/timer.h>

#include <filesystem>
#include <memory>
#include <string>

namespace plat::wx::detail {

class ScreenDriver;

// One line a window or control, fields split by tabs (texts escaped: \t,
// \n, \\):
//   window  <title> <x> <y> <width> <height>
//   control <kind> <number> <label> <x> <y> <width> <height> <enabled> <checked> <value>
// Controls follow the window that holds them; places are screen pixels.
// A message box, which the toolkit shows outside its widget tree, is a
// window of its caption (place 0 0 0 0) with one control "message" whose
// label is its text.
std::string ListControls(const ScreenDriver& driver);

// Lists a message box while it is on the screen (for the time of its life).
class ListedMessageBox {
 public:
  ListedMessageBox(std::string caption, std::string text);
  ~ListedMessageBox();
  ListedMessageBox(const ListedMessageBox&) = delete;
  ListedMessageBox& operator=(const ListedMessageBox&) = delete;
  const std::string caption, text;
};

// The folder named by the environment, when it is fit to answer in;
// otherwise a line to standard error says why and there is none.
std::unique_ptr<wxEvtHandler> StartControlQuery(const ScreenDriver& driver);

}  // namespace plat::wx::detail
