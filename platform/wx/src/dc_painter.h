#pragma once
// The model's Painter on a toolkit device context: paint handlers, owner
// drawing and custom drawing of realised windows draw through it.
#include <wx/dc.h>

#include "platform/ui/painter.h"

namespace plat::wx::detail {

// The font the layer shows text in: the GUI font of the desktop (a CJK
// font from Debian covers Chinese), at the size asked for.
wxFont ScreenFont(const ui::Font& font);

class DcPainter : public ui::Painter {
 public:
  explicit DcPainter(wxDC& dc);

  void SetPen(const ui::Pen& pen) override;
  void SetBrush(const ui::Brush& brush) override;
  void SetFont(const ui::Font& font) override;
  void SetTextColor(ui::ColorRef color) override;
  void SetBkColor(ui::ColorRef color) override;
  void SetBkTransparent(bool transparent) override;

  void DrawLine(ui::Point from, ui::Point to) override;
  void DrawPolyline(const std::vector<ui::Point>& points) override;
  void DrawPolygon(const std::vector<ui::Point>& points) override;
  void DrawRectangle(const ui::Rect& rect) override;
  void DrawEllipse(const ui::Rect& rect) override;
  void FillRect(const ui::Rect& rect, ui::ColorRef color) override;
  void SetPixel(ui::Point point, ui::ColorRef color) override;

  void DrawText(std::string_view text, const ui::Rect& box, unsigned format) override;
  void TextOut(ui::Point origin, std::string_view text) override;
  ui::Size GetTextExtent(std::string_view text) override;

  void DrawImage(const ui::ImageList& list, int index, ui::Point origin) override;
  void DrawBitmap(int bitmapId, const ui::Rect& dest) override;
  void DrawPixels(const ui::Rect& dest, int width, int height, const std::vector<std::uint8_t>& rgba) override;

 private:
  void DrawTextLine(const wxString& line, const ui::Rect& box, unsigned format, int top);
  wxDC& dc_;
};

}  // namespace plat::wx::detail
