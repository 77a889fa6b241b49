#pragma once
#include "platform/imaging/image.h"

namespace plat::img {

// Resamples to the new size, each axis on its own: an area average (box
// filter) along an axis that shrinks, bilinear along one that grows. Colours
// are weighted by alpha, so transparent pixels do not bleed into their
// neighbours. Empty when the source is empty or a new side is not positive.
Image Scale(const Image& image, int newWidth, int newHeight);

}  // namespace plat::img
