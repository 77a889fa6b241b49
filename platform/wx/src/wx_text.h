#pragma once
// Conversions between the model's values (UTF-8 text, 0x00BBGGRR colours,
// rectangles with exclusive right and bottom) and the toolkit's.
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <string>
#include <string_view>

#include "platform/ui/types.h"

namespace plat::wx::detail {

inline wxString ToWx(std::string_view text) { return wxString::FromUTF8(text.data(), text.size()); }
inline std::string FromWx(const wxString& text) {
  const wxScopedCharBuffer utf8 = text.utf8_str();
  return std::string(utf8.data(), utf8.length());
}

inline wxColour ToWx(ui::ColorRef c) { return wxColour(static_cast<unsigned char>(ui::RedOf(c)), static_cast<unsigned char>(ui::GreenOf(c)), static_cast<unsigned char>(ui::BlueOf(c))); }
inline ui::ColorRef FromWx(const wxColour& c) { return ui::Rgb(c.Red(), c.Green(), c.Blue()); }

inline wxRect ToWx(const ui::Rect& r) { return wxRect(r.left, r.top, r.Width(), r.Height()); }
inline ui::Rect FromWx(const wxRect& r) { return ui::Rect::FromSize(r.x, r.y, r.width, r.height); }
inline wxPoint ToWx(ui::Point p) { return wxPoint(p.x, p.y); }
inline ui::Point FromWx(const wxPoint& p) { return {p.x, p.y}; }

// A label as shown by a widget that draws its text as given (the ribbon's
// buttons, pages, panels and labels): the model's "&" mnemonic marker is
// dropped and "&&" shows one "&". Widgets that take mnemonics themselves
// (menus, buttons, check boxes) get the model's label unchanged: their
// marker is the same.
std::string WithoutMnemonics(std::string_view label);

// The captions of a message box's buttons, by the answer each one gives, in
// the interface language: the toolkit's own captions follow the desktop's
// locale, not the program's language.
struct MessageBoxCaptions {
  std::string yes, no, ok, cancel;
};
MessageBoxCaptions MessageBoxButtonCaptions(unsigned buttons, bool chinese);

// Byte offsets of UTF-8 text and character positions of the toolkit's.
long CharPosition(std::string_view utf8, int byteOffset);
int ByteOffset(std::string_view utf8, long charPosition);

}  // namespace plat::wx::detail
