#pragma once
// The main window's place, size and maximised state, kept in the profile
// store ("Workspace": "MainWindowRect" as "left,top,right,bottom" and
// "ShowCmd") from run to run.
#include <optional>

#include "platform/ui/frame_window.h"

// A minimised window is kept as a normal one: the program never starts
// minimised.
void StoreFramePlacement(const plat::ui::WindowPlacement& placement);
// Nothing when no place was kept or the kept one is unreadable or empty.
std::optional<plat::ui::WindowPlacement> StoredFramePlacement();
