#pragma once
// The output handlers of pictures: an image geometry written to a BMP, PNG,
// JPEG or TIFF file.
#include "platform/scene/view/io_manager.h"

namespace plat::scene {

void RegisterImageOutputHandlers(HIOManager& manager);

}  // namespace plat::scene
