#pragma once
// The TrueType lettering of a text mark: a font description, a text colour
// (COLORREF: red in the low byte) and the style flags. It writes itself into
// the mark's segment as user options and reads itself back from them:
//   textcolorr=%f,textcolorg=%f,textcolorb=%f,textfontname='%s',
//   textunderline=%d,textstrikeout=%d,textitalic=%d,textweight=%d,
//   textfonthight=%d
// (and the same names with "add" appended for a second lettering). The
// property height is the font size key of the font table, not a drawing
// size.
#include <cstdint>
#include <string>

#include "platform/scene/types.h"
#include "propgrid/prop_object.h"

using COLORREF = std::uint32_t;

class CKqPropTrueTypeFont : public CKqPropObject {
public:
    static constexpr int kTypeCode = 10;

    CKqPropTrueTypeFont();
    explicit CKqPropTrueTypeFont(CKqPropTrueTypeFont* src);
    CKqPropTrueTypeFont(const CKqPropTrueTypeFont&) = default;
    CKqPropTrueTypeFont& operator=(const CKqPropTrueTypeFont&) = default;
    void Clone(CKqPropObject* src) override;

    // Weight 700 when `bold` is not 0, else 400.
    void SetFontValue(COLORREF colour, long height, int underline, int strikeout, int italic, int bold,
                      std::string faceName);
    // From the grid's font chooser: height and weight as absolute values.
    void SetFontValue(COLORREF colour, const LOGFONTA* font);
    LOGFONTA GetFontValue() const { return m_font; }
    COLORREF GetTextColor() const { return m_color; }
    // Each component is its byte divided by 255; returns 1.
    int GetTextColor(float& r, float& g, float& b) const;
    std::string GetFontName() const { return m_faceName; }
    long GetPropHight() const { return m_propHeight; }
    int GetUnderLine() const { return m_underline != 0 ? 1 : 0; }
    int GetStrikeOut() const { return m_strikeOut != 0 ? 1 : 0; }
    int GetItalic() const { return m_italic != 0 ? 1 : 0; }
    // 1 when the weight is not 400: a bold test, not the weight.
    int GetWeight() const { return m_weight != 400 ? 1 : 0; }

    std::string WriteString() const { return Write(""); }
    std::string WriteString_Add() const { return Write("add"); }
    // Reads the net options at the segment; nothing for key -1. Missing
    // options give "宋体", weight 400, height 14 and 0 for the rest.
    void ReadStringByKey(plat::scene::Key key) { Read(key, ""); }
    void ReadStringByKey_Add(plat::scene::Key key) { Read(key, "add"); }

private:
    std::string Write(const std::string& suffix) const;
    void Read(plat::scene::Key key, const std::string& suffix);
    void FillFont();

    LOGFONTA m_font;
    COLORREF m_color = 0;
    std::string m_faceName;
    int m_underline = 0;
    int m_strikeOut = 0;
    int m_italic = 0;
    int m_weight = 0;
    long m_propHeight = 0;
};
