#pragma once
// The main frame: the ribbon along the top, the status bar along the
// bottom, docking panes round the active view through the toolkit's docking
// manager (the user drags, floats, closes and resizes them). Update
// handlers of the ribbon and the status bar run whenever the loop is idle.
#include <memory>

class wxWindow;

#include "realisation.h"

namespace plat::wx::detail {

std::unique_ptr<Realisation> MakeFrame(ScreenDriver& driver, ui::Window& model);
std::unique_ptr<Realisation> MakeRibbon(ScreenDriver& driver, ui::Window& model, wxWindow* host);
std::unique_ptr<Realisation> MakeStatusBar(ScreenDriver& driver, ui::Window& model, wxWindow* host);
// The panel that holds a status bar's texts, progress bars and buttons.
bool IsStatusBarPanel(const wxWindow* widget);

}  // namespace plat::wx::detail
