#pragma once
// Pictures of bitmap resources for painters, pictures, image lists and
// ribbon buttons: loaded once from the resource's file (PNG, BMP, JPEG,
// TIFF or an SVG drawing) and kept by resource number.
#include <wx/bitmap.h>
#include <wx/image.h>

#include "platform/ui/driver.h"
#include "platform/ui/types.h"

namespace plat::ui {
class ImageList;
}

namespace plat::wx::detail {

// The bitmap resource `id` of the current resource modules; an invalid
// bitmap when no module has it or its file cannot be read.
wxBitmap ResourceBitmap(int id);
// The icon resource `id`; invalid when there is none or its file cannot
// be read.
wxBitmap ResourceIcon(int id);
// The bitmap resource `id` as a square picture of `side` pixels (a drawing
// drawn at that size, other pictures scaled); invalid when there is none.
wxBitmap ResourcePicture(int id, int side);
// Image `index` of an image list: its cell of its bitmap, the mask colour
// made transparent.
wxBitmap ImageListBitmap(const ui::ImageList& list, int index);
// Forgets every loaded picture (the resources changed).
void ForgetBitmaps();
// The picture as RGBA rows, opaque where it has no alpha.
ui::Pixels ToPixels(const wxImage& image);

}  // namespace plat::wx::detail
