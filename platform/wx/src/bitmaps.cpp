/*
 * Turns bitmap, icon and image-list resources, found by number, into toolkit bitmaps. Whole bitmap
 * resources are decoded once into one cache, and the cells of image lists are cut from them into a
 * second. Failed results are cached too, so an unreadable resource stays invalid until
 * ForgetBitmaps empties both. Icons, and drawings asked for at a particular size, bypass the
 * caches and are read again on each call.
 */
#include "bitmaps.h"

#include <wx/bmpbndl.h>
#include <wx/image.h>

#include <filesystem>
#include <map>
#include <tuple>

#include "platform/imaging/image_file.h"
#include "platform/ui/desktop.h"
#include "platform/ui/image_list.h"
#include "platform/ui/resources.h"

namespace plat::wx::detail {

namespace {

std::map<int, wxImage>& Loaded() {
  static std::map<int, wxImage> loaded;
  return loaded;
}

// The key holds bitmap number, cell, cell width, cell height and mask colour but not the list, so
// two lists cut the same way from one bitmap share their entries.
std::map<std::tuple<int, int, int, int, ui::ColorRef>, wxBitmap>& Cells() {
  static std::map<std::tuple<int, int, int, int, ui::ColorRef>, wxBitmap> cells;
  return cells;
}

bool IsSvg(const ui::BitmapResource& resource) { return resource.file.extension() == ".svg"; }

// Drawings are drawn at the size asked for, so they stay sharp at any size.
wxImage DrawSvg(const ui::BitmapResource& resource, wxSize size) {
  const wxBitmapBundle bundle = wxBitmapBundle::FromSVGFile(resource.file.string(), size);
  return bundle.IsOk() ? bundle.GetBitmap(size).ConvertToImage() : wxImage();
}

// Read through platform/imaging so that every format the library writes
// (BMP, PNG, JPEG, TIFF) loads the same way here.
wxImage ReadPicture(const std::filesystem::path& file) {
  wxImage image;
  const img::LoadResult result = img::Load(file);
  if (const auto& picture = result.image; picture && !picture->empty()) {
    image.Create(picture->width, picture->height, false);
    // SetAlpha needs an alpha plane to write to. Neither plane needs clearing first, because the
    // loops below write each pixel.
    image.InitAlpha();
    for (int y = 0; y < picture->height; ++y) {
      for (int x = 0; x < picture->width; ++x) {
        const std::uint8_t* p = picture->Pixel(x, y);
        image.SetRGB(x, y, p[0], p[1], p[2]);
        image.SetAlpha(x, y, p[3]);
      }
    }
  }
  return image;
}

// Drawings (SVG) at the size the resource gives.
wxImage LoadImage(int id) {
  auto& loaded = Loaded();
  if (auto it = loaded.find(id); it != loaded.end()) return it->second;
  wxImage image;
  const ui::BitmapResource* resource = ui::Desktop::Get().GetResources().FindBitmap(id);
  if (resource != nullptr && IsSvg(*resource)) {
    // A dimension the resource leaves at zero becomes 16, separately for width and height: 24 x 0
    // is drawn at 24 x 16.
    image = DrawSvg(*resource, wxSize(resource->size.cx > 0 ? resource->size.cx : 16, resource->size.cy > 0 ? resource->size.cy : 16));
  } else if (resource != nullptr) {
    image = ReadPicture(resource->file);
  }
  // An invalid image is stored as well, which spares a repeated search and file read for a missing
  // resource.
  loaded.emplace(id, image);
  return image;
}

}  // namespace

wxBitmap ResourceBitmap(int id) {
  const wxImage image = LoadImage(id);
  return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

wxBitmap ResourceIcon(int id) {
  const std::filesystem::path* file = ui::Desktop::Get().GetResources().FindIcon(id);
  const wxImage image = file != nullptr ? ReadPicture(*file) : wxImage();
  return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

wxBitmap ResourcePicture(int id, int side) {
  const ui::BitmapResource* resource = ui::Desktop::Get().GetResources().FindBitmap(id);
  if (resource == nullptr || side <= 0) return wxBitmap();
  // Drawings are redrawn at the requested side, while pictures come from the cache. Rescale then
  // replaces this local image and leaves the cached one at its own size.
  wxImage image = IsSvg(*resource) ? DrawSvg(*resource, wxSize(side, side)) : LoadImage(id);
  if (!image.IsOk()) return wxBitmap();
  if (image.GetWidth() != side || image.GetHeight() != side) image.Rescale(side, side, wxIMAGE_QUALITY_HIGH);
  return wxBitmap(image);
}

wxBitmap ImageListBitmap(const ui::ImageList& list, int index) {
  const ui::ImageList::Image* entry = list.GetImage(index);
  if (entry == nullptr) return wxBitmap();
  const ui::Size size = list.GetImageSize();
  const auto key = std::make_tuple(entry->bitmapId, entry->cell, size.cx, size.cy, entry->mask);
  auto& cells = Cells();
  if (auto it = cells.find(key); it != cells.end()) return it->second;
  wxBitmap cell;
  const wxImage strip = LoadImage(entry->bitmapId);
  if (strip.IsOk() && size.cx > 0 && size.cy > 0) {
    // Cells stand side by side: cell 3 of a 16-pixel list covers x 48 to 63. GetRight is
    // inclusive, so a strip 64 pixels wide still holds that cell (63 < 64). A cell beyond the
    // strip leaves the bitmap invalid.
    const wxRect area(entry->cell * size.cx, 0, size.cx, std::min(size.cy, strip.GetHeight()));
    if (area.GetRight() < strip.GetWidth()) {
      wxImage part = strip.GetSubImage(area);
      if (!part.HasAlpha()) part.InitAlpha();
      if (entry->mask != ui::kNoColor) {
        for (int y = 0; y < part.GetHeight(); ++y) {
          for (int x = 0; x < part.GetWidth(); ++x) {
            if (ui::Rgb(part.GetRed(x, y), part.GetGreen(x, y), part.GetBlue(x, y)) == entry->mask) part.SetAlpha(x, y, 0);
          }
        }
      }
      cell = wxBitmap(part);
    }
  }
  cells.emplace(key, cell);
  return cell;
}

void ForgetBitmaps() {
  // Both go together, since the cells are copies cut from the loaded images and would otherwise
  // outlive their source.
  Loaded().clear();
  Cells().clear();
}

ui::Pixels ToPixels(const wxImage& image) {
  ui::Pixels pixels;
  if (!image.IsOk()) return pixels;
  pixels.width = image.GetWidth();
  pixels.height = image.GetHeight();
  pixels.rgba.resize(static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4);
  const unsigned char* rgb = image.GetData();
  // wxImage keeps colour and alpha in separate planes, three bytes and one byte a pixel, which the
  // loop interleaves into four.
  const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
  for (std::size_t i = 0, n = pixels.rgba.size() / 4; i < n; ++i) {
    pixels.rgba[i * 4] = rgb[i * 3];
    pixels.rgba[i * 4 + 1] = rgb[i * 3 + 1];
    pixels.rgba[i * 4 + 2] = rgb[i * 3 + 2];
    pixels.rgba[i * 4 + 3] = alpha != nullptr ? alpha[i] : 255;
  }
  return pixels;
}

}  // namespace plat::wx::detail
