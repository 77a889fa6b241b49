/*
 * Keeps images as references into bitmap resources rather than as pixels: an entry is a bitmap id,
 * a cell number and a mask colour. Create must succeed before Add accepts a bitmap, since the cell
 * width set there decides how a strip is cut.
 */
#include "platform/ui/image_list.h"

#include "platform/ui/desktop.h"
#include "platform/ui/resources.h"

namespace plat::ui {

bool ImageList::Create(int cx, int cy) {
  if (cx <= 0 || cy <= 0) return false;
  size_ = {cx, cy};
  images_.clear();
  created_ = true;
  return true;
}

// The cell height comes from the bitmap, or equals cx if the bitmap has none; the unnamed argument
// has no effect.
bool ImageList::Create(int bitmapId, int cx, int, ColorRef mask) {
  const BitmapResource* bitmap = Desktop::Get().GetResources().FindBitmap(bitmapId);
  if (bitmap == nullptr || cx <= 0) return false;
  size_ = {cx, bitmap->size.cy > 0 ? bitmap->size.cy : cx};
  images_.clear();
  created_ = true;
  return Add(bitmapId, mask) >= 0;
}

int ImageList::Add(int bitmapId, ColorRef mask) {
  const BitmapResource* bitmap = Desktop::Get().GetResources().FindBitmap(bitmapId);
  if (!created_ || bitmap == nullptr) return -1;
  const int first = GetImageCount();
  // A strip 70 wide with 16-wide cells gives 4 entries and the remainder is dropped; a bitmap
  // narrower than a cell still gives one.
  const int cells = bitmap->size.cx >= size_.cx ? bitmap->size.cx / size_.cx : 1;
  for (int cell = 0; cell < cells; ++cell) images_.push_back({bitmapId, cell, mask});
  return first;
}

bool ImageList::Remove(int index) {
  if (index == -1) {
    images_.clear();
    return true;
  }
  if (index < 0 || index >= GetImageCount()) return false;
  images_.erase(images_.begin() + index);
  return true;
}

const ImageList::Image* ImageList::GetImage(int index) const {
  return index >= 0 && index < GetImageCount() ? &images_[static_cast<std::size_t>(index)] : nullptr;
}

ColorRef ImageList::SetBkColor(ColorRef color) {
  const ColorRef previous = bkColor_;
  bkColor_ = color;
  return previous;
}

}  // namespace plat::ui
