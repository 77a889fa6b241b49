#pragma once
// Pictures of bitmap resources for painters, pictures and image lists:
// loaded once from the resource's file and kept by resource number.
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
// Image `index` of an image list: its cell of its bitmap, the mask colour
// made transparent.
wxBitmap ImageListBitmap(const ui::ImageList& list, int index);
// Forgets every loaded picture (the resources changed).
void ForgetBitmaps();
// The picture as RGBA rows, opaque where it has no alpha.
ui::Pixels ToPixels(const wxImage& image);

}  // namespace plat::wx::detail
