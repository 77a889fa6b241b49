#pragma once
// Controls shown by the toolkit's own widgets (labels, pictures, buttons,
// check boxes, radio buttons, group boxes, edit boxes, combo boxes, list
// boxes, progress bars), bound both ways to their models.
#include <memory>

#include "realisation.h"

namespace plat::wx::detail {

// The native realisation of the model control, or null when it has none.
std::unique_ptr<Realisation> MakeNative(ScreenDriver& driver, ui::Window& model, wxWindow* host);

}  // namespace plat::wx::detail
