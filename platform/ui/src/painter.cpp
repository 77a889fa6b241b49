/*
 * Draws a one-pixel frame from four filled strips, treating right and bottom as exclusive;
 * bottomRight also colours the top-right and bottom-left corners.
 */
#include "platform/ui/painter.h"

namespace plat::ui {

void Painter::Draw3dRect(const Rect& rect, ColorRef topLeft, ColorRef bottomRight) {
  FillRect({rect.left, rect.top, rect.right - 1, rect.top + 1}, topLeft);
  FillRect({rect.left, rect.top, rect.left + 1, rect.bottom - 1}, topLeft);
  FillRect({rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
  FillRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
}

}  // namespace plat::ui
