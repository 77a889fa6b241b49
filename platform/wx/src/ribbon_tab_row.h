#pragma once
// The elements beside the ribbon's tabs, at the right end of the tab row:
// buttons showing their label on the row's own ground in the tabs' font,
// with an arrow after the label of one that opens a menu. The toolkit's
// ribbon has no place for them, so each is a window of its own over the
// row (RibbonBarWidget::SetTabRowButtons), and the tabs keep clear of them.
// The quick-access buttons stand at the row's left end, each showing its
// picture where it has one: the window's caption, where they would stand
// above the ribbon, belongs to the window manager.
#include <wx/bitmap.h>
#include <wx/control.h>

namespace plat::wx::detail {

class RibbonBarWidget;

class TabRowButton final : public wxControl {
 public:
  // A click sends wxEVT_BUTTON from the button. A button with a picture
  // shows it instead of its label.
  TabRowButton(RibbonBarWidget* bar, const wxString& label, bool opensMenu, const wxBitmap& picture = wxNullBitmap);

 private:
  wxSize DoGetBestClientSize() const override;
  void Paint();
  void Released(const wxMouseEvent& event);

  RibbonBarWidget* bar_;
  bool opensMenu_;
  wxBitmap picture_;
  bool hovered_ = false;
  bool held_ = false;  // the mouse button went down on it
};

}  // namespace plat::wx::detail
