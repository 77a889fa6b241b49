#pragma once
// Drawing views and image drivers through the software renderer.
//
// A display segment whose driver options say "use window id = <key>" (the
// key of an rgb, rgba or bgra image, written as a pointer in hexadecimal)
// is an image driver: Update_One_Display on it draws what the
// segment holds and includes into that image, at the image's size, with the
// segment's window colours and pattern and the resolution of its driver
// option "hardcopy resolution" (96 without). Update_One_Display on a
// view's segment updates the view.
#include "platform/imaging/image.h"
#include "platform/scene/database.h"

namespace plat::scene {

class HBaseView;

// Makes the database draw image drivers and views as above and measure
// text with the renderer's fonts. Views install it; calling it again
// changes nothing.
void InstallDisplayDrivers(Database& database);

// The picture of the view at its window size (or the size given).
img::Image RenderView(HBaseView& view);
img::Image RenderView(HBaseView& view, int width, int height);

}  // namespace plat::scene
