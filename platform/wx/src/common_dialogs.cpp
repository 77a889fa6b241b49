// What the driver asks of the user: modal runs of the model's dialogs,
// message boxes, the file, folder, colour and font choosers, popup menus.
#include <wx/app.h>
#include <wx/colordlg.h>
#include <wx/dirdlg.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/fontdlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <functional>
#include <map>

#include "control_query.h"
#include "file_filters.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/window.h"
#include "screen_driver.h"
#include "wx_text.h"

namespace plat::wx::detail {

namespace {
wxString PathToWx(const std::filesystem::path& path) {
  // Going through UTF-8 keeps names outside the current locale's character set intact.
  const std::u8string text = path.u8string();
  return wxString::FromUTF8(reinterpret_cast<const char*>(text.data()), text.size());
}
// A window that starts a modal loop from its mouse handler (a double
// click on a tree item) still holds the mouse: the dialog would get no
// click, and its owner none after it. As on Windows, a modal window takes
// the mouse from whoever held it.
void EndMouseCapture() {
  while (wxWindow* holder = wxWindow::GetCapture()) holder->ReleaseMouse();
  // The model records a capture of its own beside the toolkit's, so it is released separately.
  if (ui::Window::GetCapture() != nullptr) ui::Window::ReleaseCapture();
}

}  // namespace

// Returns once the dialog has ended or lost its window, by running a nested event loop. A dialog
// without a widget returns at once. The Dialog object must outlive the call, since the loop
// condition reads it after each round of events.
void ScreenDriver::RunModal(ui::Dialog& dialog) {
  wxWindow* widget = WidgetOf(&dialog);
  if (widget == nullptr) return;
  EndMouseCapture();
  // Every other window waits; the model disabled the owner already.
  wxWindowDisabler others(widget);
  wxGUIEventLoop loop;
  // Makes the nested loop the active one and puts the previous loop back when the function
  // returns.
  wxEventLoopActivator active(&loop);
  auto running = [&dialog] { return dialog.IsCreated() && !dialog.IsEnded(); };
  while (running()) {
    if (loop.Pending()) {
      loop.Dispatch();
    } else {
      // Idle time runs the calls posted for later and the update handlers.
      wxTheApp->ProcessPendingEvents();
      loop.ProcessIdle();
      // The condition is tested again because the idle work above may have ended the dialog. The
      // 50 ms limit brings control back to the loop condition even when no event arrives.
      if (running() && !loop.Pending()) loop.DispatchTimeout(50);
    }
  }
}

// Expresses the request in the toolkit's OK, Yes, No and Cancel buttons, relabels them, and
// translates the answer back. Retry/Cancel borrows OK and Cancel; Abort/Retry/Ignore borrows Yes,
// No and Cancel in that order. The style switch, the labels and the answer mapping must therefore
// agree.
int ScreenDriver::ShowMessageBox(const ui::MessageBoxRequest& request) {
  EndMouseCapture();
  const unsigned buttons = request.type & ui::MB_TYPEMASK;
  long style = 0;
  switch (buttons) {
    case ui::MB_OKCANCEL: style = wxOK | wxCANCEL; break;
    case ui::MB_YESNOCANCEL: style = wxYES_NO | wxCANCEL; break;
    case ui::MB_YESNO: style = wxYES_NO; break;
    case ui::MB_RETRYCANCEL: style = wxOK | wxCANCEL; break;
    case ui::MB_ABORTRETRYIGNORE: style = wxYES_NO | wxCANCEL; break;
    default: style = wxOK; break;
  }
  switch (request.type & ui::MB_ICONMASK) {
    case ui::MB_ICONERROR: style |= wxICON_ERROR; break;
    case ui::MB_ICONQUESTION: style |= wxICON_QUESTION; break;
    case ui::MB_ICONWARNING: style |= wxICON_WARNING; break;
    case ui::MB_ICONINFORMATION: style |= wxICON_INFORMATION; break;
    default: break;
  }
  const unsigned defaultButton = request.type & ui::MB_DEFMASK;
  // The second button of a box with Yes and No is No, which stands for Retry in an
  // Abort/Retry/Ignore box.
  if (defaultButton == ui::MB_DEFBUTTON2 && (style & wxYES_NO) != 0) style |= wxNO_DEFAULT;
  if (defaultButton == ui::MB_DEFBUTTON2 && style == (wxOK | wxCANCEL)) style |= wxCANCEL_DEFAULT;
  wxMessageDialog box(OwnerWidget(request.owner), ToWx(request.text), ToWx(request.caption), style);
  const MessageBoxCaptions captions =
      MessageBoxButtonCaptions(buttons, ui::Desktop::Get().GetLanguage() == ui::Language::Chinese);
  // The three-button case must come first, because a style with Yes, No and Cancel would also
  // satisfy each of the two narrower tests below.
  if ((style & wxYES_NO) != 0 && (style & wxCANCEL) != 0) {
    box.SetYesNoCancelLabels(ToWx(captions.yes), ToWx(captions.no), ToWx(captions.cancel));
  } else if ((style & wxYES_NO) != 0) {
    box.SetYesNoLabels(ToWx(captions.yes), ToWx(captions.no));
  } else if ((style & wxCANCEL) != 0) {
    box.SetOKCancelLabels(ToWx(captions.ok), ToWx(captions.cancel));
  } else {
    box.SetOKLabel(ToWx(captions.ok));
  }
  // Registers the box for the control listing while ShowModal blocks; its destructor takes it out
  // again on return.
  const ListedMessageBox listed(FromWx(box.GetTitle()), request.text);
  const int answer = box.ShowModal();
  switch (buttons) {
    // The borrowed buttons are translated here, before the general mapping below would report them
    // as OK, Yes or No.
    case ui::MB_RETRYCANCEL: return answer == wxID_OK ? ui::IDRETRY : ui::IDCANCEL;
    case ui::MB_ABORTRETRYIGNORE: return answer == wxID_YES ? ui::IDABORT : answer == wxID_NO ? ui::IDRETRY : ui::IDIGNORE;
    default: break;
  }
  switch (answer) {
    case wxID_YES: return ui::IDYES;
    case wxID_NO: return ui::IDNO;
    // Closing a box that has just an OK button can come back as a cancel, which is reported as OK,
    // the one answer its caller expects.
    case wxID_CANCEL: return buttons == ui::MB_OK ? ui::IDOK : ui::IDCANCEL;
    default: return ui::IDOK;
  }
}

std::optional<ui::FileDialogResult> ScreenDriver::ShowFileDialog(const ui::FileDialogRequest& request) {
  EndMouseCapture();
  const wxString wildcard = ToWx(ToolkitWildcard(request.filters, request.open));
  long style = request.open ? wxFD_OPEN : wxFD_SAVE;
  // Multiple selection and the must-exist check apply to opening, the overwrite prompt to saving;
  // a flag given for the other kind is dropped.
  if ((request.flags & ui::OFN_ALLOWMULTISELECT) != 0 && request.open) style |= wxFD_MULTIPLE;
  if ((request.flags & ui::OFN_FILEMUSTEXIST) != 0 && request.open) style |= wxFD_FILE_MUST_EXIST;
  if ((request.flags & ui::OFN_OVERWRITEPROMPT) != 0 && !request.open) style |= wxFD_OVERWRITE_PROMPT;
  wxFileDialog dialog(OwnerWidget(request.owner), ToWx(request.title), PathToWx(request.initialFolder),
                      ToWx(request.fileName), wildcard, style);
  // The request counts filters from 1 and the toolkit from 0: 3 becomes 2, and an unset 0 is held
  // at the first filter. The result adds the 1 back.
  dialog.SetFilterIndex(std::max(0, request.filterIndex - 1));
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  ui::FileDialogResult result;
  wxArrayString paths;
  // A dialog with multiple selection must be asked through GetPaths; GetPath serves single
  // selection.
  if ((style & wxFD_MULTIPLE) != 0) {
    dialog.GetPaths(paths);
  } else {
    paths.Add(dialog.GetPath());
  }
  for (const wxString& path : paths) result.paths.emplace_back(std::filesystem::u8path(FromWx(path)));
  result.filterIndex = dialog.GetFilterIndex() + 1;
  return result;
}

std::optional<std::filesystem::path> ScreenDriver::BrowseForFolder(const ui::FolderRequest& request) {
  EndMouseCapture();
  wxDirDialog dialog(OwnerWidget(request.owner), ToWx(request.title), PathToWx(request.initialFolder),
                     wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  // Cancelling gives an empty optional, which callers can tell apart from a chosen path.
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return std::filesystem::u8path(FromWx(dialog.GetPath()));
}

std::optional<ui::ColorRef> ScreenDriver::ChooseColor(const ui::ColorRequest& request) {
  EndMouseCapture();
  wxColourData data;
  data.SetChooseFull((request.flags & ui::CC_FULLOPEN) != 0);
  data.SetColour(ToWx(request.initial));
  wxColourDialog dialog(OwnerWidget(request.owner), &data);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  // The choice is read from the dialog's own data, because the dialog works on a copy and leaves
  // the local `data` as it was.
  return FromWx(dialog.GetColourData().GetColour());
}

namespace {

// Heights of the font description are pixels of the character at 96 dots
// per inch, negative for the character height without leading.
wxFont FontOf(const ui::LogFont& font) {
  // The sign is dropped and pixels become points: -16 gives 16 * 72 / 96 = 12 points. A height of
  // 0 gives 9 points.
  const double points = font.lfHeight != 0 ? std::abs(static_cast<double>(font.lfHeight)) * 72.0 / 96.0 : 9.0;
  wxFontInfo info(points);
  // An empty face name leaves the choice of face to the toolkit.
  if (font.lfFaceName[0] != '\0') info.FaceName(wxString::FromUTF8(font.lfFaceName));
  info.Bold(font.lfWeight >= 600).Italic(font.lfItalic != 0).Underlined(font.lfUnderline != 0).Strikethrough(font.lfStrikeOut != 0);
  return wxFont(info);
}

// The inverse of FontOf. `base` arrives by value and carries the caller's description, so fields
// not set here keep the values they had in the request.
ui::LogFont LogFontOf(const wxFont& font, ui::LogFont base) {
  // Points return to pixels as a negative character height: 12 points give -16. Rounding keeps
  // fractional sizes at the nearest pixel.
  base.lfHeight = -static_cast<long>(std::lround(font.GetFractionalPointSize() * 96.0 / 72.0));
  base.lfWeight = font.GetWeight() >= wxFONTWEIGHT_BOLD ? 700 : 400;
  base.lfItalic = font.GetStyle() == wxFONTSTYLE_ITALIC ? 1 : 0;
  base.lfUnderline = font.GetUnderlined() ? 1 : 0;
  base.lfStrikeOut = font.GetStrikethrough() ? 1 : 0;
  const std::string face = FromWx(font.GetFaceName());
  // Clearing the whole array removes the former name and leaves a terminating zero after the bytes
  // copied below.
  std::fill(std::begin(base.lfFaceName), std::end(base.lfFaceName), '\0');
  // At most 31 bytes, cut before a partial UTF-8 character.
  std::size_t length = std::min<std::size_t>(face.size(), sizeof(base.lfFaceName) - 1);
  while (length > 0 && length < face.size() && (static_cast<unsigned char>(face[length]) & 0xC0) == 0x80) --length;
  std::copy_n(face.begin(), length, base.lfFaceName);
  return base;
}

}  // namespace

std::optional<ui::FontChoice> ScreenDriver::ChooseFont(const ui::FontRequest& request) {
  EndMouseCapture();
  wxFontData data;
  data.SetInitialFont(FontOf(request.font));
  data.SetColour(ToWx(request.color));
  data.EnableEffects((request.flags & ui::CF_EFFECTS) != 0);
  wxFontDialog dialog(OwnerWidget(request.owner), data);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  const wxFontData& chosen = dialog.GetFontData();
  return ui::FontChoice{LogFontOf(chosen.GetChosenFont(), request.font), FromWx(chosen.GetColour())};
}

// Shows the menu, waits for the choice and answers the model's command number, or 0 when the user
// dismisses the menu or there is no widget to show it on. A command numbered 0 looks the same as
// no choice.
int ScreenDriver::TrackPopupMenu(const ui::Menu& menu, unsigned, ui::Point screen, ui::Window* owner) {
  wxWindow* widget = owner != nullptr && WidgetOf(owner) != nullptr ? WidgetOf(owner) : OwnerWidget(owner);
  if (widget == nullptr) return 0;
  // Toolkit numbers stand for the model's commands, which may be any int.
  std::map<int, int> commands;
  std::function<void(wxMenu&, const ui::Menu&)> fill = [&](wxMenu& into, const ui::Menu& from) {
    for (const ui::Menu::Item& item : from.Items()) {
      if ((item.flags & ui::MF_SEPARATOR) != 0) {
        into.AppendSeparator();
      } else if (item.popup) {
        // AppendSubMenu hands the submenu to its parent, so destroying `popup` frees the whole
        // tree.
        auto* sub = new wxMenu;
        fill(*sub, *item.popup);
        wxMenuItem* added = into.AppendSubMenu(sub, ToWx(item.text));
        added->Enable((item.flags & (ui::MF_GRAYED | ui::MF_DISABLED)) == 0);
      } else {
        // Numbers run from 1 across all levels, since the recursive calls share `commands`.
        // Separators and submenu headings take none: a command after two others gets 3, even
        // inside a submenu.
        const int id = static_cast<int>(commands.size()) + 1;
        commands[id] = item.id;
        wxMenuItem* added = (item.flags & ui::MF_CHECKED) != 0 ? into.AppendCheckItem(id, ToWx(item.text))
                                                               : into.Append(id, ToWx(item.text));
        if ((item.flags & ui::MF_CHECKED) != 0) added->Check(true);
        added->Enable((item.flags & (ui::MF_GRAYED | ui::MF_DISABLED)) == 0);
      }
    }
  };
  wxMenu popup;
  fill(popup, menu);
  // The toolkit wants the position relative to the widget. A dismissed menu answers wxID_NONE,
  // which is not in `commands`, so the lookup below yields 0.
  const int chosen = widget->GetPopupMenuSelectionFromUser(popup, widget->ScreenToClient(wxPoint(screen.x, screen.y)));
  auto it = commands.find(chosen);
  return it != commands.end() ? it->second : 0;
}

}  // namespace plat::wx::detail
