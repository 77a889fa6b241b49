#pragma once
// The input handlers of pictures: a PNG, JPEG or BMP file read into an
// image geometry.
#include "platform/scene/view/io_manager.h"

namespace plat::scene {

void RegisterImageInputHandlers(HIOManager& manager);

}  // namespace plat::scene
