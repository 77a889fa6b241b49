/*
 * Copies a rectangle of the X root window into an image. MaskShape and Channel turn each pixel's
 * colour bits into bytes, whatever their layout. The image keeps the requested size with black
 * where the rectangle leaves the screen, and is empty when nothing can be read.
 */
#include "screen_capture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace plat::wx::detail {

namespace {

// The lowest bit of a colour mask and how many bits it has.
void MaskShape(unsigned long mask, int& shift, int& bits) {
  shift = 0;
  bits = 0;
  // With no bit set, the first loop below would never end.
  if (mask == 0) return;
  while ((mask & 1u) == 0) {
    mask >>= 1;
    ++shift;
  }
  while ((mask & 1u) != 0) {
    mask >>= 1;
    ++bits;
  }
}

std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
  int shift = 0, bits = 0;
  MaskShape(mask, shift, bits);
  // A mask without bits would make the divisor below zero.
  if (bits == 0) return 0;
  const unsigned long value = (pixel & mask) >> shift;
  // Scales to the full byte: with 5 bits, 31 gives 255 and 16 gives 131.
  return static_cast<std::uint8_t>(value * 255 / ((1ul << bits) - 1));
}

}  // namespace

img::Image CaptureScreen(int x, int y, int width, int height) {
  // A connection of its own: the toolkit's may be busy drawing.
  std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
  if (!display || width <= 0 || height <= 0) return {};
  const Window root = DefaultRootWindow(display.get());
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display.get(), root, &attributes) == 0) return {};
  // Only the part on the screen can be read.
  const int left = std::max(0, x), top = std::max(0, y);
  // With x = -10 and width 100, columns 0 to 89 are read and land at 10 to 99 in the image.
  const int right = std::min(attributes.width, x + width), bottom = std::min(attributes.height, y + height);
  if (right <= left || bottom <= top) return {};
  XImage* shot = XGetImage(display.get(), root, left, top, static_cast<unsigned>(right - left),
                           static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
  if (shot == nullptr) return {};
  img::Image image = img::Image::Filled(width, height, 0, 0, 0);
  for (int row = top; row < bottom; ++row) {
    for (int column = left; column < right; ++column) {
      const unsigned long pixel = XGetPixel(shot, column - left, row - top);
      std::uint8_t* p = image.Pixel(column - x, row - y);
      p[0] = Channel(pixel, shot->red_mask);
      p[1] = Channel(pixel, shot->green_mask);
      p[2] = Channel(pixel, shot->blue_mask);
      p[3] = 255;
    }
  }
  XDestroyImage(shot);
  return image;
}

}  // namespace plat::wx::detail
