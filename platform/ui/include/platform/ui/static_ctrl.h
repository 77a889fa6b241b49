#pragma once
// Labels and pictures. A picture shows a bitmap or icon resource by number.
#include "platform/ui/window.h"

namespace plat::ui {

class Static : public Window {
  PLAT_UI_DECLARE_DYNAMIC(Static)

 public:
  // The bitmap resource shown (SS_BITMAP); answers the previous one, 0 none.
  int SetBitmap(int bitmapId);
  int GetBitmap() const { return bitmap_; }

 private:
  int bitmap_ = 0;
};

}  // namespace plat::ui
