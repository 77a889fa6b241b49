#pragma once
// Image lists of trees, lists and toolbars: equal-sized images cut from
// bitmap resources. The layer keeps which bitmap and which cell each image
// is; the realisation loads the pixels.
#include <vector>

#include "platform/ui/types.h"

namespace plat::ui {

class ImageList {
 public:
  struct Image {
    int bitmapId = 0;  // bitmap resource the image is cut from
    int cell = 0;      // index of the image-sized cell in that bitmap
    ColorRef mask = kNoColor;
  };

  // An empty list of `cx` × `cy` images.
  bool Create(int cx, int cy);
  // A list of `cx`-wide images cut from bitmap resource `bitmapId` (its
  // height is the image height; the width of the bitmap gives the count).
  bool Create(int bitmapId, int cx, int grow, ColorRef mask);
  bool IsCreated() const { return created_; }
  // Adds the images of bitmap resource `bitmapId`; answers the index of the
  // first, -1 when the bitmap is not among the resources.
  int Add(int bitmapId, ColorRef mask = kNoColor);
  bool Remove(int index);  // -1: all
  int GetImageCount() const { return static_cast<int>(images_.size()); }
  Size GetImageSize() const { return size_; }
  const Image* GetImage(int index) const;
  ColorRef SetBkColor(ColorRef color);
  ColorRef GetBkColor() const { return bkColor_; }

 private:
  bool created_ = false;
  Size size_{16, 16};
  ColorRef bkColor_ = kNoColor;
  std::vector<Image> images_;
};

}  // namespace plat::ui
