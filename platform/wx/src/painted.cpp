/*
 * Keeps a picture of a model window in a bitmap and shows it on a bare toolkit widget. Model
 * changes and resizes only mark the picture as stale; the next paint, buffer painter or picture
 * request then redraws it through Draw, which subclasses replace. A painter handed out by
 * BufferPainter adds to the same bitmap, so its drawing lasts until the next full redraw. Mouse
 * and key events travel the other way, translated into window messages for the model. A handler
 * may end the window while such a message is sent, so code after the call checks Alive() before it
 * touches the object again.
 */
#include "painted.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include "bitmaps.h"
#include "model_input.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialog.h"
#include "screen_driver.h"
#include "wx_text.h"

namespace plat::wx::detail {

namespace {

// A painter into the buffer that shows what was drawn when it ends.
class BufferPainterImpl : public ui::Painter {
 public:
  BufferPainterImpl(wxBitmap& buffer, wxWindow* widget) : widget_(widget) {
    dc_.SelectObject(buffer);
    painter_ = std::make_unique<DcPainter>(dc_);
  }
  ~BufferPainterImpl() override {
    // DcPainter draws through dc_, so it goes first. The bitmap is then released, because a bitmap
    // can be selected into only one device context at a time and the next paint needs it.
    painter_.reset();
    dc_.SelectObject(wxNullBitmap);
    // Asks for a paint without setting dirty_, so OnPaint copies the buffer with the new drawing
    // in it instead of redrawing the model over it.
    if (widget_ != nullptr) widget_->Refresh(false);
  }
  void SetPen(const ui::Pen& pen) override { painter_->SetPen(pen); }
  void SetBrush(const ui::Brush& brush) override { painter_->SetBrush(brush); }
  void SetFont(const ui::Font& font) override { painter_->SetFont(font); }
  void SetTextColor(ui::ColorRef color) override { painter_->SetTextColor(color); }
  void SetBkColor(ui::ColorRef color) override { painter_->SetBkColor(color); }
  void SetBkTransparent(bool transparent) override { painter_->SetBkTransparent(transparent); }
  void DrawLine(ui::Point from, ui::Point to) override { painter_->DrawLine(from, to); }
  void DrawPolyline(const std::vector<ui::Point>& points) override { painter_->DrawPolyline(points); }
  void DrawPolygon(const std::vector<ui::Point>& points) override { painter_->DrawPolygon(points); }
  void DrawRectangle(const ui::Rect& rect) override { painter_->DrawRectangle(rect); }
  void DrawEllipse(const ui::Rect& rect) override { painter_->DrawEllipse(rect); }
  void FillRect(const ui::Rect& rect, ui::ColorRef color) override { painter_->FillRect(rect, color); }
  void SetPixel(ui::Point point, ui::ColorRef color) override { painter_->SetPixel(point, color); }
  void DrawText(std::string_view text, const ui::Rect& box, unsigned format) override {
    painter_->DrawText(text, box, format);
  }
  void TextOut(ui::Point origin, std::string_view text) override { painter_->TextOut(origin, text); }
  ui::Size GetTextExtent(std::string_view text) override { return painter_->GetTextExtent(text); }
  void DrawImage(const ui::ImageList& list, int index, ui::Point origin) override {
    painter_->DrawImage(list, index, origin);
  }
  void DrawBitmap(int bitmapId, const ui::Rect& dest) override { painter_->DrawBitmap(bitmapId, dest); }
  void DrawPixels(const ui::Rect& dest, int width, int height, const std::vector<std::uint8_t>& rgba) override {
    painter_->DrawPixels(dest, width, height, rgba);
  }

 private:
  // Declared before painter_, so that it is built first and outlives the painter that draws on it.
  wxMemoryDC dc_;
  std::unique_ptr<DcPainter> painter_;
  wxWindow* widget_;
};

// Gives the window message for a toolkit mouse event, or 0 for one that has none. A middle double
// click counts as a plain press. The wheel never gets here, as OnMouse deals with it first.
unsigned MouseMessage(const wxMouseEvent& event) {
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_LEFT_DOWN) return ui::WM_LBUTTONDOWN;
  if (type == wxEVT_LEFT_UP) return ui::WM_LBUTTONUP;
  if (type == wxEVT_LEFT_DCLICK) return ui::WM_LBUTTONDBLCLK;
  if (type == wxEVT_RIGHT_DOWN) return ui::WM_RBUTTONDOWN;
  if (type == wxEVT_RIGHT_UP) return ui::WM_RBUTTONUP;
  if (type == wxEVT_RIGHT_DCLICK) return ui::WM_RBUTTONDBLCLK;
  if (type == wxEVT_MIDDLE_DOWN || type == wxEVT_MIDDLE_DCLICK) return ui::WM_MBUTTONDOWN;
  if (type == wxEVT_MIDDLE_UP) return ui::WM_MBUTTONUP;
  if (type == wxEVT_MOTION) return ui::WM_MOUSEMOVE;
  if (type == wxEVT_LEAVE_WINDOW) return ui::WM_MOUSELEAVE;
  return 0;
}

}  // namespace

PaintedRealisation::PaintedRealisation(ScreenDriver& driver, ui::Window& model, wxWindow* host)
    : Realisation(driver, model) {
  auto* widget = new wxWindow(host, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE | wxBORDER_NONE);
  // Tells the toolkit not to erase the background; OnPaint covers the client area from the buffer,
  // which avoids flicker.
  widget->SetBackgroundStyle(wxBG_STYLE_PAINT);
  Listen(widget, wxEVT_PAINT, [this](wxPaintEvent&) { OnPaint(); });
  Listen(widget, wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    dirty_ = true;
    // The handlers are bound before Attach is called, so a size event may come while there is no
    // widget yet.
    if (Widget() != nullptr) Widget()->Refresh(false);
  });
  for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP,
                           wxEVT_RIGHT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_MIDDLE_DCLICK, wxEVT_MOTION,
                           wxEVT_LEAVE_WINDOW, wxEVT_MOUSEWHEEL}) {
    Listen(widget, wxEventTypeTag<wxMouseEvent>(type), [this](wxMouseEvent& event) { OnMouse(event); });
  }
  // The toolkit insists that a window which captures the mouse also handles losing it. Nothing
  // needs undoing, since OnMouse asks HasCapture each time.
  widget->Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
  Listen(widget, wxEVT_KEY_UP, [this](wxKeyEvent& event) { OnKey(event, ui::WM_KEYUP); });
  Listen(widget, wxEVT_CHAR, [this](wxKeyEvent& event) { OnKey(event, ui::WM_CHAR); });
  Attach(widget);
  ApplyVisibility();
}

void PaintedRealisation::Changed(ui::WindowChange change) {
  Realisation::Changed(change);
  // Moving or showing a window does not alter its picture; a new size marks it stale through the
  // size handler.
  if (change != ui::WindowChange::Geometry && change != ui::WindowChange::Visibility) Invalidated();
}

void PaintedRealisation::Invalidated() {
  // Set before the base call, so that a paint arising from it already redraws the buffer.
  dirty_ = true;
  Realisation::Invalidated();
}

void PaintedRealisation::PaintNow() {
  dirty_ = true;
  Realisation::PaintNow();
}

std::string PaintedRealisation::ShownText() const { return Model().GetWindowText(); }

wxColour PaintedRealisation::Background() const {
  if (const auto* dialog = dynamic_cast<const ui::Dialog*>(&Model()); dialog != nullptr && dialog->GetBackgroundColor()) {
    return ToWx(*dialog->GetBackgroundColor());
  }
  return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
}

void PaintedRealisation::Draw(DcPainter& painter, wxDC&) { Model().Paint(painter); }

void PaintedRealisation::Repaint() {
  wxWindow* widget = Widget();
  const wxSize size = widget->GetClientSize();
  // With no client area nothing is drawn and dirty_ stays set, so the picture is made once the
  // widget has a size.
  if (size.x <= 0 || size.y <= 0) return;
  if (!buffer_.IsOk() || buffer_.GetSize() != size) buffer_.Create(size, 24);
  wxMemoryDC dc(buffer_);
  dc.SetBackground(wxBrush(Background()));
  dc.Clear();
  DcPainter painter(dc);
  Draw(painter, dc);
  dc.SelectObject(wxNullBitmap);
  dirty_ = false;
}

void PaintedRealisation::OnPaint() {
  wxWindow* widget = Widget();
  // A paint handler must create this object even when it draws nothing, or the system keeps asking
  // for the paint.
  wxPaintDC dc(widget);
  if (dirty_ || !buffer_.IsOk() || buffer_.GetSize() != widget->GetClientSize()) Repaint();
  if (buffer_.IsOk()) dc.DrawBitmap(buffer_, 0, 0, false);
}

std::unique_ptr<ui::Painter> PaintedRealisation::BufferPainter() {
  // A pending redraw is done now; left for the next paint, it would wipe out what the caller is
  // about to draw. The result is null if the window has had no client area to make a buffer for.
  if (dirty_ || !buffer_.IsOk()) Repaint();
  if (!buffer_.IsOk()) return nullptr;
  return std::make_unique<BufferPainterImpl>(buffer_, Widget());
}

ui::Pixels PaintedRealisation::PictureOf(const ui::Rect& area) {
  if (dirty_ || !buffer_.IsOk()) Repaint();
  const wxColour back = Background();
  // An image needs at least one pixel each way, so an empty area gives a 1 by 1 picture in the
  // background colour.
  wxImage picture(std::max(area.Width(), 1), std::max(area.Height(), 1));
  picture.SetRGB(wxRect(0, 0, picture.GetWidth(), picture.GetHeight()), back.Red(), back.Green(), back.Blue());
  if (buffer_.IsOk()) {
    // Only the part inside the buffer is copied. For an area from x = -5 to 20 the copied part
    // starts at 0 and is pasted at 0 - (-5) = 5, leaving five columns of background.
    const wxRect drawn = ToWx(area).Intersect(wxRect(wxPoint(0, 0), buffer_.GetSize()));
    if (!drawn.IsEmpty()) picture.Paste(buffer_.GetSubBitmap(drawn).ConvertToImage(), drawn.x - area.left, drawn.y - area.top);
  }
  return ToPixels(picture);
}

void PaintedRealisation::OnMouse(wxMouseEvent& event) {
  TakeButtons(event);
  wxWindow* widget = Widget();
  const ui::Point point{event.GetX(), event.GetY()};
  if (event.GetEventType() == wxEVT_MOUSEWHEEL) {
    // Scales the rotation to 120 a notch: with a delta of 40, a rotation of 80 becomes 80 * 120 /
    // 40 = 240. A delta of zero is replaced to avoid dividing by it.
    const int step = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
    SendWheel(Model(), event.GetWheelRotation() * 120 / step, point);
    return;
  }
  if (event.ButtonDown() || event.ButtonDClick()) {
    if (FocusOnClick() && !widget->HasFocus()) widget->SetFocus();
    // With the mouse captured, a drag that leaves the widget still delivers its moves and the
    // final release.
    if (!widget->HasCapture()) widget->CaptureMouse();
  }
  const unsigned message = MouseMessage(event);
  const std::weak_ptr<int> alive = Alive();
  if (message == ui::WM_MOUSELEAVE) {
    Model().SendMessage(message);
  } else if (message != 0) {
    SendMouse(Model(), message, point);
  }
  // The handler may have ended the window.
  if (alive.expired()) {
    // This object may be gone here, so the branch uses locals only.
    if (widget->HasCapture()) widget->ReleaseMouse();
    return;
  }
  // The capture is kept until the last button is up: releasing the left one while the right is
  // held does not end it.
  if (Widget() != nullptr && event.ButtonUp() && !event.LeftIsDown() && !event.RightIsDown() &&
      !event.MiddleIsDown() && Widget()->HasCapture()) {
    Widget()->ReleaseMouse();
  }
}

void PaintedRealisation::OnKey(wxKeyEvent& event, unsigned message) {
  TakeModifiers(event);
  if (message == ui::WM_CHAR) {
    const wxChar ch = event.GetUnicodeKey();
    if (ch == WXK_NONE || ch < 0x20 || ch == 0x7F) {
      // Control characters: the key messages carried them already.
      event.Skip();
      return;
    }
    // SendKey is given no window, so the model's focus is first moved here if it is elsewhere.
    if (ui::Desktop::Get().GetFocus() != &Model()) ui::Desktop::Get().ChangeFocus(&Model());
    SendKey(message, static_cast<unsigned>(ch));
    return;
  }
  // Zero stands for a key without a virtual code. The event is passed on either way, so the
  // toolkit's own handling still runs.
  const int key = VirtualKey(event.GetKeyCode());
  if (key != 0) SendKey(message, static_cast<unsigned>(key));
  event.Skip();
}

}  // namespace plat::wx::detail
