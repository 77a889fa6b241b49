/*
 * Holds a lettering in two forms, the separate members and the LOGFONTA m_font, and converts it to
 * and from option text. Write uses the separate members, while Read and the first SetFontValue set
 * them and then rebuild m_font through FillFont. The second SetFontValue fills both forms itself,
 * because they may differ in sign. Code that changes one form must bring the other along.
 */
#include "propgrid/prop_truetype_font.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "foundation/com_function.h"
#include "platform/scene/kit.h"
#include "platform/scene/unicode.h"
#include "platform/system/numbers.h"
#include "propgrid/quoted_option_text.h"

namespace scene = plat::scene;

namespace {

std::string NetOption(const std::string& name) {
    return scene::ToUtf8(scene::PShow_One_Net_Unicode_Opt(scene::ToUtf16(name)));
}

// A component of 0..1 as its byte; rounded, so that every byte printed with
// six decimals comes back as itself.
COLORREF ComponentByte(const std::string& text) {
    // Byte 50 is written as 0.196078, which times 255 is 49.99989; rounding gives 50 where
    // truncation would give 49.
    const long byte = std::lround(static_cast<float>(plat::sys::AtoF(text)) * 255.0f);
    // The mask keeps a component from spilling into its neighbours when Read joins the three. It
    // wraps and does not clamp: 2.0 gives 510 and is kept as 254.
    return static_cast<COLORREF>(byte) & 0xFF;
}

}  // namespace

CKqPropTrueTypeFont::CKqPropTrueTypeFont() { m_nPropType = kTypeCode; }

CKqPropTrueTypeFont::CKqPropTrueTypeFont(CKqPropTrueTypeFont* src) : CKqPropObject(src) { Clone(src); }

void CKqPropTrueTypeFont::Clone(CKqPropObject* src) {
    // The type code is what makes the static_cast below valid. A null source or one of another
    // type leaves this object unchanged.
    if (src == nullptr || src->GetType() != kTypeCode) return;
    const auto* font = static_cast<CKqPropTrueTypeFont*>(src);
    m_font = font->m_font;
    m_color = font->m_color;
    m_faceName = font->m_faceName;
    m_underline = font->m_underline;
    m_strikeOut = font->m_strikeOut;
    m_italic = font->m_italic;
    m_weight = font->m_weight;
    m_propHeight = font->m_propHeight;
}

void CKqPropTrueTypeFont::SetFontValue(COLORREF colour, long height, int underline, int strikeout, int italic,
                                       int bold, std::string faceName) {
    m_propHeight = height;
    m_underline = underline;
    m_strikeOut = strikeout;
    m_italic = italic;
    m_weight = bold != 0 ? 700 : 400;
    m_faceName = std::move(faceName);
    // FillFont copies from the members, so it has to come after they are set.
    FillFont();
    m_color = colour;
}

void CKqPropTrueTypeFont::SetFontValue(COLORREF colour, const LOGFONTA* font) {
    if (font == nullptr) return;
    m_font.lfHeight = font->lfHeight;
    m_font.lfUnderline = font->lfUnderline;
    m_font.lfStrikeOut = font->lfStrikeOut;
    m_font.lfItalic = font->lfItalic;
    m_font.lfWeight = font->lfWeight;
    std::memcpy(m_font.lfFaceName, font->lfFaceName, sizeof m_font.lfFaceName);
    // The source name may fill its array without a terminator. It is ended here because m_faceName
    // is built from this array as a C string below.
    m_font.lfFaceName[sizeof m_font.lfFaceName - 1] = '\0';
    // m_font keeps the sign and the member does not: a height of -16 stays -16 in m_font while
    // m_propHeight becomes 16. Since Write stores the member, lettering that is written and read
    // back has 16 in both.
    m_propHeight = std::labs(font->lfHeight);
    m_underline = font->lfUnderline;
    m_strikeOut = font->lfStrikeOut;
    m_italic = font->lfItalic;
    m_weight = std::abs(font->lfWeight);
    m_faceName = m_font.lfFaceName;
    m_color = colour;
}

int CKqPropTrueTypeFont::GetTextColor(float& r, float& g, float& b) const {
    r = static_cast<float>(m_color & 0xFF) / 255.0f;
    g = static_cast<float>((m_color >> 8) & 0xFF) / 255.0f;
    b = static_cast<float>((m_color >> 16) & 0xFF) / 255.0f;
    return 1;
}

std::string CKqPropTrueTypeFont::Write(const std::string& suffix) const {
    float r = 0, g = 0, b = 0;
    GetTextColor(r, g, b);
    // Joins name, suffix and value, with a comma after all but the last pair. With suffix "add" a
    // full red component becomes "textcolorradd=1.000000,".
    const auto pair = [&](const char* name, const std::string& value, bool last = false) {
        return std::string(name) + suffix + "=" + value + (last ? "" : ",");
    };
    const auto real = [](float value) { return plat::sys::Format("%f", static_cast<double>(value)); };
    const auto whole = [](long value) { return plat::sys::Format("%ld", value); };
    return pair("textcolorr", real(r)) + pair("textcolorg", real(g)) + pair("textcolorb", real(b)) +
           pair("textfontname", "'" + EncodeQuotedOptionText(m_faceName) + "'") +
           pair("textunderline", whole(m_underline)) + pair("textstrikeout", whole(m_strikeOut)) +
           pair("textitalic", whole(m_italic)) + pair("textweight", whole(m_weight)) +
           pair("textfonthight", whole(m_propHeight), true);
}

void CKqPropTrueTypeFont::Read(scene::Key key, const std::string& s) {
    // With no key, or a segment that does not open, the present values stay. Past this line the
    // segment is open, and the function must reach Close_Segment at its end.
    if (key == scene::kNoKey || !scene::Open_Segment_By_Key(key)) return;
    m_color = ComponentByte(NetOption("textcolorr" + s)) | ComponentByte(NetOption("textcolorg" + s)) << 8 |
              ComponentByte(NetOption("textcolorb" + s)) << 16;
    std::string face;
    // The face name is decoded because Write encoded it. If the option can't be read, the default
    // face is taken.
    m_faceName = CComFunction::Readstr("textfontname" + s, face) != 0 ? DecodeQuotedOptionText(face) : "宋体";
    m_underline = plat::sys::AtoI(NetOption("textunderline" + s));
    m_strikeOut = plat::sys::AtoI(NetOption("textstrikeout" + s));
    m_italic = plat::sys::AtoI(NetOption("textitalic" + s));
    m_weight = plat::sys::AtoI(NetOption("textweight" + s));
    // Zero stands for a missing weight, so a stored weight of 0 also comes back as 400; in the
    // same way a height of 0 becomes 14.
    if (m_weight == 0) m_weight = 400;
    m_propHeight = plat::sys::AtoI(NetOption("textfonthight" + s));
    if (m_propHeight == 0) m_propHeight = 14;
    FillFont();
    scene::Close_Segment();
}

void CKqPropTrueTypeFont::FillFont() {
    m_font.lfHeight = static_cast<std::int32_t>(m_propHeight);
    m_font.lfUnderline = static_cast<std::uint8_t>(m_underline);
    m_font.lfStrikeOut = static_cast<std::uint8_t>(m_strikeOut);
    m_font.lfItalic = static_cast<std::uint8_t>(m_italic);
    m_font.lfWeight = m_weight;
    // Clearing the array and copying one byte less than its size guarantees the terminator. A
    // longer name is cut in m_font but stays whole in m_faceName, which is the one written out.
    std::memset(m_font.lfFaceName, 0, sizeof m_font.lfFaceName);
    std::strncpy(m_font.lfFaceName, m_faceName.c_str(), sizeof m_font.lfFaceName - 1);
}
