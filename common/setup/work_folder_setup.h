#pragma once
// Making a folder the solver's workspace: the folder with its input and data
// folders, the configured work folder (remembered for the next start),
// task.txt for the solver, and the workflow tree's work-folder item.
#include <string>

namespace plat::ui {
class Window;
}

// Runs the set-up for the folder text as given (the caller trims it). An
// empty text is refused; a missing folder is created only after the user
// agrees. Every failure is told in a message box owned by `owner`, and
// nothing is stored or written after the first one. True when the folder is
// the configured work folder and task.txt names it.
bool SetUpWorkFolder(const std::string& folder, plat::ui::Window* owner);
