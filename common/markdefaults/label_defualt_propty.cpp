#include "markdefaults/label_defualt_propty.h"

#include "markdefaults/default_record_codec.h"
#include "markdefaults/kq_defualt_propty.h"

namespace {

using markdefaults::FieldSpec;

constexpr std::string_view kSongTi = "宋体";

using Label = MarkLabelDefualPropty;
constexpr FieldSpec<Label> kLabel[] = {
    {"FreeAlignment", &Label::FreeAlignment, {1}, {1}},
    {"LineType", &Label::LineType, {1}, {1}},
    {"LineColorR", &Label::LineColorR, {0.0}, {0.0}},
    {"LineColorG", &Label::LineColorG, {0.0}, {0.0}},
    {"LineColorB", &Label::LineColorB, {0.0}, {0.0}},
    {"LineWeight", &Label::LineWeight, {20.0}, {20.0}},
    {"LineTransp", &Label::LineTransp, {0.0}, {0.0}},
    {"MarkColorR", &Label::MarkColorR, {0.0}, {0.0}},
    {"MarkColorG", &Label::MarkColorG, {0.0}, {0.0}},
    {"MarkColorB", &Label::MarkColorB, {0.0}, {0.0}},
    {"MarkSize", &Label::MarkSize, {10.0}, {10.0}},
    {"MarkTrans", &Label::MarkTrans, {0.0}, {0.0}},
    {"CircleLineType", &Label::CircleLineType, {1}, {1}},
    {"CircleLineWeight", &Label::CircleLineWeight, {30.0}, {20.0}},
    {"CircleLineColorR", &Label::CircleLineColorR, {0.0}, {0.0}},
    {"CircleLineColorG", &Label::CircleLineColorG, {0.0}, {0.0}},
    {"CircleLineColorB", &Label::CircleLineColorB, {0.0}, {0.0}},
    {"CircleLineTransp", &Label::CircleLineTransp, {0.0}, {0.0}},
    {"CircleFillTransp", &Label::CircleFillTransp, {0.0}, {0.0}},
    {"CircleFillColorR", &Label::CircleFillColorR, {1.0}, {1.0}},
    {"CircleFillColorG", &Label::CircleFillColorG, {1.0}, {1.0}},
    {"CircleFillColorB", &Label::CircleFillColorB, {0.0}, {0.0}},
    {"ShapeStyle", &Label::ShapeStyle, {0}, {0}},
    {"LeadLineType", &Label::LeadLineType, {1}, {1}},
    {"LeadLineWeight", &Label::LeadLineWeight, {20.0}, {20.0}},
    {"LeadLineColorR", &Label::LeadLineColorR, {0.0}, {0.0}},
    {"LeadLineColorG", &Label::LeadLineColorG, {0.0}, {0.0}},
    {"LeadLineColorB", &Label::LeadLineColorB, {0.0}, {0.0}},
    {"LeadLineTransp", &Label::LeadLineTransp, {0.0}, {0.0}},
    {"TextTranps", &Label::TextTranps, {0.0}, {0.0}},
    {"fTextColorR", &Label::fTextColorR, {0.0}, {0.0}},
    {"fTextColorG", &Label::fTextColorG, {0.0}, {0.0}},
    {"fTextColorB", &Label::fTextColorB, {0.0}, {0.0}},
    {"strFontName", &Label::strFontName, {0, kSongTi}, {0, kSongTi}},
    {"iUnderline", &Label::iUnderline, {1}, {0}},
    {"iStrikeOut", &Label::iStrikeOut, {1}, {0}},
    {"iItalic", &Label::iItalic, {0}, {0}},
    {"iTextWeight", &Label::iTextWeight, {0}, {0}},
    {"fFontHight", &Label::fFontHight, {14.0}, {14.0}, false, true},
    {"fTextLineSpacing", &Label::fTextLineSpacing, {1.0}, {1.0}, false, true},
};

using NoBrand = MarkNoBrandLabelDefaultPropty;
constexpr FieldSpec<NoBrand> kNoBrand[] = {
    {"FreeAlignment", &NoBrand::FreeAlignment, {1}, {1}},
    {"LineType", &NoBrand::LineType, {1}, {1}},
    {"LineColorR", &NoBrand::LineColorR, {0.0}, {0.0}},
    {"LineColorG", &NoBrand::LineColorG, {0.0}, {0.0}},
    {"LineColorB", &NoBrand::LineColorB, {0.0}, {0.0}},
    {"LineWeight", &NoBrand::LineWeight, {20.0}, {20.0}},
    {"LineTransp", &NoBrand::LineTransp, {0.0}, {0.0}},
    {"MarkColorR", &NoBrand::MarkColorR, {0.0}, {0.0}},
    {"MarkColorG", &NoBrand::MarkColorG, {0.0}, {0.0}},
    {"MarkColorB", &NoBrand::MarkColorB, {0.0}, {0.0}},
    {"MarkSize", &NoBrand::MarkSize, {10.0}, {10.0}},
    {"MarkTrans", &NoBrand::MarkTrans, {0.0}, {0.0}},
    {"TextTranps", &NoBrand::TextTranps, {0.0}, {0.0}},
    {"fTextColorR", &NoBrand::fTextColorR, {0.0}, {0.0}},
    {"fTextColorG", &NoBrand::fTextColorG, {0.0}, {0.0}},
    {"fTextColorB", &NoBrand::fTextColorB, {0.0}, {0.0}},
    {"strFontName", &NoBrand::strFontName, {0, kSongTi}, {0, kSongTi}},
    {"iUnderline", &NoBrand::iUnderline, {0}, {0}},
    {"iStrikeOut", &NoBrand::iStrikeOut, {0}, {0}},
    {"iItalic", &NoBrand::iItalic, {0}, {0}},
    {"iTextWeight", &NoBrand::iTextWeight, {0}, {0}},
    {"fFontHight", &NoBrand::fFontHight, {14.0}, {14.0}, false, true},
    {"fTextLineSpacing", &NoBrand::fTextLineSpacing, {1.0}, {1.0}, false, true},
};

}  // namespace

MarkLabelDefualPropty CKqMarkLaberDefualtPropty::CompiledIn() { return markdefaults::CompiledIn<Label>(kLabel); }

bool CKqMarkLaberDefualtPropty::Save(CKqFile::Element& element) {
    markdefaults::Write<Label>(CKqDefualtPropty::m_pMarkLabelDefualtPropty, kLabel, element);
    return true;
}

bool CKqMarkLaberDefualtPropty::Onitial(CKqFile::Element& element) {
    markdefaults::Read<Label>(CKqDefualtPropty::m_pMarkLabelDefualtPropty, kLabel, element);
    return true;
}

bool CKqMarkLaberDefualtPropty::SetDefualt(int FreeAlignment, int LineType, const float* lineColour,
                                           float LineWeight, float LineTransp, const float* markColour,
                                           float MarkSize, float MarkTrans, int CircleLineType,
                                           float CircleLineWeight, const float* circleLineColour,
                                           float CircleLineTransp, float CircleFillTransp,
                                           const float* circleFillColour, int ShapeStyle, int LeadLineType,
                                           float LeadLineWeight, const float* leadLineColour, float LeadLineTransp,
                                           float TextTranps, const float* textColour, std::string strFontName,
                                           int iUnderline, int iStrikeOut, int iItalic, int iTextWeight,
                                           float fFontHight, float fTextLineSpacing) {
    CKqDefualtPropty::m_pMarkLabelDefualtPropty = {
        FreeAlignment,       LineType,            lineColour[0],       lineColour[1],
        lineColour[2],       LineWeight,          LineTransp,          markColour[0],
        markColour[1],       markColour[2],       MarkSize,            MarkTrans,
        CircleLineType,      CircleLineWeight,    circleLineColour[0], circleLineColour[1],
        circleLineColour[2], CircleLineTransp,    CircleFillTransp,    circleFillColour[0],
        circleFillColour[1], circleFillColour[2], ShapeStyle,          LeadLineType,
        LeadLineWeight,      leadLineColour[0],   leadLineColour[1],   leadLineColour[2],
        LeadLineTransp,      TextTranps,          textColour[0],       textColour[1],
        textColour[2],       std::move(strFontName), iUnderline,       iStrikeOut,
        iItalic,             iTextWeight,         fFontHight,          fTextLineSpacing};
    return CKqDefualtPropty::Save() == 1;
}

MarkNoBrandLabelDefaultPropty CKqMarkNoBrandLaberDefualtPropty::CompiledIn() {
    return markdefaults::CompiledIn<NoBrand>(kNoBrand);
}

bool CKqMarkNoBrandLaberDefualtPropty::Save(CKqFile::Element& element) {
    markdefaults::Write<NoBrand>(CKqDefualtPropty::m_pMarkNoBrandLabelPropty, kNoBrand, element);
    return true;
}

bool CKqMarkNoBrandLaberDefualtPropty::Onitial(CKqFile::Element& element) {
    markdefaults::Read<NoBrand>(CKqDefualtPropty::m_pMarkNoBrandLabelPropty, kNoBrand, element);
    return true;
}

bool CKqMarkNoBrandLaberDefualtPropty::SetDefualt(int FreeAlignment, int LineType, const float* lineColour,
                                                  float LineWeight, float LineTransp, const float* markColour,
                                                  float MarkSize, float MarkTrans, float TextTranps,
                                                  const float* textColour, std::string strFontName,
                                                  int iUnderline, int iStrikeOut, int iItalic, int iTextWeight,
                                                  float fFontHight, float fTextLineSpacing) {
    CKqDefualtPropty::m_pMarkNoBrandLabelPropty = {
        FreeAlignment, LineType,      lineColour[0],          lineColour[1], lineColour[2], LineWeight,
        LineTransp,    markColour[0], markColour[1],          markColour[2], MarkSize,      MarkTrans,
        TextTranps,    textColour[0], textColour[1],          textColour[2], std::move(strFontName),
        iUnderline,    iStrikeOut,    iItalic,                iTextWeight,   fFontHight,    fTextLineSpacing};
    return CKqDefualtPropty::Save() == 1;
}
