// Pictures printed with the toolkit's printing framework: the print dialog,
// the default printer, or the preview window with its own print and close
// buttons. The picture is one page, scaled to fit it.
#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>
#include <wx/print.h>
#include <wx/printdlg.h>

#include <memory>

#include "screen_driver.h"
#include "wx_text.h"

namespace plat::wx::detail {

namespace {

wxImage ImageOf(const ui::PrintRequest& request) {
  wxImage image(request.width, request.height, false);
  image.InitAlpha();
  unsigned char* rgb = image.GetData();
  unsigned char* alpha = image.GetAlpha();
  const std::size_t pixels = static_cast<std::size_t>(request.width) * static_cast<std::size_t>(request.height);
  for (std::size_t i = 0; i < pixels; ++i) {
    rgb[3 * i] = request.rgba[4 * i];
    rgb[3 * i + 1] = request.rgba[4 * i + 1];
    rgb[3 * i + 2] = request.rgba[4 * i + 2];
    alpha[i] = request.rgba[4 * i + 3];
  }
  return image;
}

class PicturePrintout : public wxPrintout {
 public:
  PicturePrintout(const wxString& title, const wxBitmap& picture) : wxPrintout(title), picture_(picture) {}

  bool HasPage(int page) override { return page == 1; }
  void GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage) override {
    *minPage = *maxPage = *fromPage = *toPage = 1;
  }
  bool OnPrintPage(int) override {
    wxDC* dc = GetDC();
    if (dc == nullptr) return false;
    FitThisSizeToPage(picture_.GetSize());
    dc->DrawBitmap(picture_, 0, 0);
    return true;
  }

 private:
  wxBitmap picture_;
};

}  // namespace

bool ScreenDriver::PrintPicture(const ui::PrintRequest& request) {
  const wxBitmap picture(ImageOf(request));
  const wxString title = ToWx(request.title);
  wxWindow* owner = OwnerWidget(request.owner);
  if (request.kind == ui::PrintKind::Preview) {
    // The preview and its frame own the printouts and each other.
    auto* preview = new wxPrintPreview(new PicturePrintout(title, picture), new PicturePrintout(title, picture));
    if (!preview->IsOk()) {
      delete preview;
      return false;
    }
    auto* frame = new wxPreviewFrame(preview, owner, title);
    frame->Initialize();
    frame->Show();
    return true;
  }
  wxPrinter printer;
  PicturePrintout printout(title, picture);
  return printer.Print(owner, &printout, request.kind == ui::PrintKind::Print);
}

}  // namespace plat::wx::detail
