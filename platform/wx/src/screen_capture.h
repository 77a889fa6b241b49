#pragma once
// Reads a rectangle of the X display back, as the user sees it (tests and
// screenshots). Under Xvfb and X11 desktops; empty where there is no X
// display to read.
#include "platform/imaging/image.h"

namespace plat::wx::detail {

img::Image CaptureScreen(int x, int y, int width, int height);

}  // namespace plat::wx::detail
