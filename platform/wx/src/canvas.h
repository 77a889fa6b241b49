#pragma once
// The 3D canvas: shows the frames a ViewWindow renders. Input never renders:
// an update request marks the frame stale and the next idle moment renders
// one, so that a burst of mouse moves costs one frame and the last frame
// stays up meanwhile. While the user drags or turns the wheel over a view
// whose frames take long, frames are rendered smaller and stretched; the
// full-size frame follows when the input rests.
#include <memory>

#include "realisation.h"

namespace plat::wx::detail {

std::unique_ptr<Realisation> MakeCanvas(ScreenDriver& driver, ui::Window& model, wxWindow* host);

}  // namespace plat::wx::detail
