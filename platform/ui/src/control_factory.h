#pragma once
// Controls made from template entries: which class each kind makes, which
// member classes a kind accepts, and the template data poured into a new
// control (the items of a combo box, the bitmap of a picture).
#include <memory>

#include "platform/ui/dialog_template.h"

namespace plat::ui {
class Window;
}

namespace plat::ui::detail {

std::unique_ptr<Window> MakeControl(const ControlTemplate& control);
bool KindAccepts(ControlKind kind, const Window& member);
void FillControl(const ControlTemplate& control, Window& window);

}  // namespace plat::ui::detail
