/*
 * Draws pens, brushes, text and pictures onto a wxDC held by reference, so the context must
 * outlive the painter. The setters change the context itself, and later drawing calls use whatever
 * pen, brush, font and text colours are then current. Calls that need another colour for a moment
 * put the old pen and brush back. Text that is not single-line is first split into lines by
 * measuring with the current font, then placed line by line inside a clip.
 */
#include "dc_painter.h"

#include <wx/control.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/tokenzr.h>

#include "bitmaps.h"
#include "wx_text.h"

namespace plat::wx::detail {

namespace {

// Both dash-dot styles map to one toolkit style, so they look the same on screen. A style not
// listed here draws solid.
wxPenStyle PenStyle(int style) {
  switch (style) {
    case ui::PS_DASH: return wxPENSTYLE_SHORT_DASH;
    case ui::PS_DOT: return wxPENSTYLE_DOT;
    case ui::PS_DASHDOT:
    case ui::PS_DASHDOTDOT: return wxPENSTYLE_DOT_DASH;
    case ui::PS_NULL: return wxPENSTYLE_TRANSPARENT;
    default: return wxPENSTYLE_SOLID;
  }
}

std::vector<wxPoint> ToWxPoints(const std::vector<ui::Point>& points) {
  std::vector<wxPoint> out;
  out.reserve(points.size());
  for (const ui::Point& p : points) out.push_back(ToWx(p));
  return out;
}

// Word-wrapped lines of `text` that fit `width` pixels.
std::vector<wxString> WrapLines(wxDC& dc, const wxString& text, int width, bool wrap) {
  std::vector<wxString> lines;
  // Empty tokens are kept so that blank lines take up height: "a\n\nb" gives three lines.
  wxStringTokenizer paragraphs(text, "\n", wxTOKEN_RET_EMPTY_ALL);
  while (paragraphs.HasMoreTokens()) {
    wxString paragraph = paragraphs.GetNextToken();
    paragraph.Replace("\r", "");
    if (!wrap) {
      lines.push_back(paragraph);
      continue;
    }
    wxString line;
    // The line grows by one character at a time and is measured whole. With room for five equal
    // characters, "one two" reaches "one t"; adding "w" is too wide, so "one" is stored and "tw"
    // carries on.
    for (wxUniChar ch : paragraph) {
      wxString candidate = line + ch;
      // An empty line takes its first character even when that alone is wider than the box;
      // otherwise an empty line would be stored ahead of it.
      if (!line.empty() && dc.GetTextExtent(candidate).x > width) {
        // Break at the last space when there is one, else inside the word
        // (Chinese text has no spaces).
        const int space = line.Find(' ', true);
        if (space != wxNOT_FOUND && ch != ' ') {
          lines.push_back(line.Left(static_cast<size_t>(space)));
          line = line.Mid(static_cast<size_t>(space) + 1) + ch;
        } else {
          lines.push_back(line);
          // A space that falls on the break is dropped, so the next line does not begin with it.
          line = ch == ' ' ? wxString() : wxString(ch);
        }
      } else {
        line = candidate;
      }
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

wxFont ScreenFont(const ui::Font& font) {
  wxFont result = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  // Dialog templates name the Windows dialog font ("MS Shell Dlg" and its
  // kin), which means the desktop's own font here; a named face is asked for
  // as it is.
  if (font.faceName != "MS Shell Dlg" && font.faceName != "MS Shell Dlg 2" && !font.faceName.empty()) {
    result.SetFaceName(ToWx(font.faceName));
  }
  // A size of zero or less keeps the desktop font's own size.
  if (font.pointSize > 0) result.SetFractionalPointSize(font.pointSize);
  result.SetWeight(font.bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
  result.SetStyle(font.italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
  result.SetUnderlined(font.underline);
  return result;
}

// The context may carry state from earlier drawing; setting these here gives each painter the same
// start, with black text on an opaque white background.
DcPainter::DcPainter(wxDC& dc) : dc_(dc) {
  dc_.SetFont(ScreenFont(ui::Font{}));
  dc_.SetPen(*wxBLACK_PEN);
  dc_.SetBrush(*wxWHITE_BRUSH);
  dc_.SetTextForeground(*wxBLACK);
  dc_.SetTextBackground(*wxWHITE);
  dc_.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
}

void DcPainter::SetPen(const ui::Pen& pen) {
  // A width below one is raised to one, so a pen of width 0 still draws a one-pixel line unless
  // its style is PS_NULL.
  dc_.SetPen(wxPen(ToWx(pen.color), std::max(1, pen.width), PenStyle(pen.style)));
}

void DcPainter::SetBrush(const ui::Brush& brush) {
  dc_.SetBrush(brush.hollow ? *wxTRANSPARENT_BRUSH : wxBrush(ToWx(brush.color)));
}

void DcPainter::SetFont(const ui::Font& font) { dc_.SetFont(ScreenFont(font)); }

void DcPainter::SetTextColor(ui::ColorRef color) { dc_.SetTextForeground(ToWx(color)); }

void DcPainter::SetBkColor(ui::ColorRef color) {
  dc_.SetTextBackground(ToWx(color));
}

// Decides whether text is drawn straight over what lies beneath it or on a background of the
// SetBkColor colour.
void DcPainter::SetBkTransparent(bool transparent) {
  dc_.SetBackgroundMode(transparent ? wxBRUSHSTYLE_TRANSPARENT : wxBRUSHSTYLE_SOLID);
}

void DcPainter::DrawLine(ui::Point from, ui::Point to) { dc_.DrawLine(ToWx(from), ToWx(to)); }

void DcPainter::DrawPolyline(const std::vector<ui::Point>& points) {
  if (points.size() < 2) return;
  const std::vector<wxPoint> p = ToWxPoints(points);
  dc_.DrawLines(static_cast<int>(p.size()), p.data());
}

void DcPainter::DrawPolygon(const std::vector<ui::Point>& points) {
  if (points.size() < 3) return;
  const std::vector<wxPoint> p = ToWxPoints(points);
  // The winding rule also fills areas that a self-crossing outline goes round twice, such as the
  // middle of a five-pointed star.
  dc_.DrawPolygon(static_cast<int>(p.size()), p.data(), 0, 0, wxWINDING_RULE);
}

void DcPainter::DrawRectangle(const ui::Rect& rect) { dc_.DrawRectangle(ToWx(rect)); }

void DcPainter::DrawEllipse(const ui::Rect& rect) { dc_.DrawEllipse(ToWx(rect)); }

// Fills without an outline: DrawRectangle would otherwise edge the area with the current pen. The
// caller's pen and brush are restored afterwards.
void DcPainter::FillRect(const ui::Rect& rect, ui::ColorRef color) {
  if (rect.IsEmpty()) return;
  const wxPen pen = dc_.GetPen();
  const wxBrush brush = dc_.GetBrush();
  dc_.SetPen(*wxTRANSPARENT_PEN);
  dc_.SetBrush(wxBrush(ToWx(color)));
  dc_.DrawRectangle(ToWx(rect));
  dc_.SetPen(pen);
  dc_.SetBrush(brush);
}

// DrawPoint takes its colour from the pen, so the pen is swapped for this one call.
void DcPainter::SetPixel(ui::Point point, ui::ColorRef color) {
  const wxPen pen = dc_.GetPen();
  dc_.SetPen(wxPen(ToWx(color)));
  dc_.DrawPoint(ToWx(point));
  dc_.SetPen(pen);
}

void DcPainter::DrawTextLine(const wxString& line, const ui::Rect& box, unsigned format, int top) {
  const wxSize extent = dc_.GetTextExtent(line);
  int x = box.left;
  if ((format & ui::DT_CENTER) != 0) x = box.left + (box.Width() - extent.x) / 2;
  if ((format & ui::DT_RIGHT) != 0) x = box.right - extent.x;
  dc_.DrawText(line, x, top);
}

// Measures and wraps with the font now set, so SetFont has to come first. Mnemonic marks are
// removed unless DT_NOPREFIX is given. The clip to the box ends when the function returns.
void DcPainter::DrawText(std::string_view text, const ui::Rect& box, unsigned format) {
  const wxString shown = (format & ui::DT_NOPREFIX) == 0 ? ToWx(WithoutMnemonics(text)) : ToWx(text);
  wxDCClipper clip(dc_, ToWx(box));
  const bool single = (format & ui::DT_SINGLELINE) != 0;
  std::vector<wxString> lines =
      single ? std::vector<wxString>{shown} : WrapLines(dc_, shown, box.Width(), (format & ui::DT_WORDBREAK) != 0);
  if (single && (format & ui::DT_END_ELLIPSIS) != 0) {
    lines[0] = wxControl::Ellipsize(lines[0], dc_, wxELLIPSIZE_END, box.Width());
  }
  const int lineHeight = dc_.GetCharHeight();
  const int total = lineHeight * static_cast<int>(lines.size());
  int top = box.top;
  if ((format & ui::DT_VCENTER) != 0 && single) top = box.top + (box.Height() - total) / 2;
  if ((format & ui::DT_BOTTOM) != 0 && single) top = box.bottom - total;
  for (const wxString& line : lines) {
    DrawTextLine(line, box, format, top);
    top += lineHeight;
  }
}

void DcPainter::TextOut(ui::Point origin, std::string_view text) { dc_.DrawText(ToWx(text), ToWx(origin)); }

ui::Size DcPainter::GetTextExtent(std::string_view text) {
  const wxSize extent = dc_.GetTextExtent(ToWx(text));
  return {extent.x, extent.y};
}

void DcPainter::DrawImage(const ui::ImageList& list, int index, ui::Point origin) {
  const wxBitmap bitmap = ImageListBitmap(list, index);
  if (bitmap.IsOk()) dc_.DrawBitmap(bitmap, ToWx(origin), true);
}

void DcPainter::DrawBitmap(int bitmapId, const ui::Rect& dest) {
  const wxBitmap bitmap = ResourceBitmap(bitmapId);
  if (!bitmap.IsOk()) return;
  // The bitmap keeps its own size and starts at the top left of dest; what reaches beyond dest is
  // cut off, not shrunk.
  wxDCClipper clip(dc_, ToWx(dest));
  dc_.DrawBitmap(bitmap, dest.left, dest.top, true);
}

void DcPainter::DrawPixels(const ui::Rect& dest, int width, int height, const std::vector<std::uint8_t>& rgba) {
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // The buffer must hold exactly four bytes a pixel, so a 2 by 3 picture needs 24. Anything else
  // draws nothing, which keeps the loop below inside the buffer.
  if (width <= 0 || height <= 0 || rgba.size() != pixels * 4 || dest.Width() <= 0 || dest.Height() <= 0) return;
  wxImage image(width, height);
  // GetAlpha returns null until the image has an alpha plane, so this has to come first.
  image.InitAlpha();
  unsigned char* rgb = image.GetData();
  unsigned char* alpha = image.GetAlpha();
  // wxImage keeps colour and alpha in separate planes, so the interleaved bytes are split: pixel 2
  // reads bytes 8 to 11 and fills colour bytes 6 to 8 and alpha byte 2.
  for (std::size_t i = 0; i < pixels; ++i) {
    rgb[i * 3] = rgba[i * 4];
    rgb[i * 3 + 1] = rgba[i * 4 + 1];
    rgb[i * 3 + 2] = rgba[i * 4 + 2];
    alpha[i] = rgba[i * 4 + 3];
  }
  image.Rescale(dest.Width(), dest.Height(), wxIMAGE_QUALITY_HIGH);
  dc_.DrawBitmap(wxBitmap(image), dest.left, dest.top, true);
}

}  // namespace plat::wx::detail
