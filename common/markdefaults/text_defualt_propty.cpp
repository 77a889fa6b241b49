/*
 * Describes each text kind by one constexpr table that ties an attribute name to a record member
 * and its default values. The same table drives building the defaults, writing an element and
 * reading one, so these cannot disagree about a field. The records themselves are static members
 * of CKqDefualtPropty, shared by all the methods here. A setter replaces its whole record first
 * and then calls CKqDefualtPropty::Save(), which writes the file from the records, so that order
 * matters.
 */
#include "markdefaults/text_defualt_propty.h"

#include "markdefaults/default_record_codec.h"
#include "markdefaults/kq_defualt_propty.h"

namespace {

// For the three text kinds the empty-attribute value is the compiled-in one.
template <class Record>
constexpr markdefaults::FieldSpec<Record> Plain(std::string_view attribute,
                                                typename markdefaults::FieldSpec<Record>::Member member,
                                                double value) {
    // The value is given twice because a field has separate entries for the compiled-in and the
    // empty-attribute case. An edge weight of 20 is therefore used both in a fresh record and for
    // fEdgeWeight="".
    return {attribute, member, {value}, {value}};
}

// The font height of the text box and the 2D text is read as a whole number.
template <class Record>
constexpr markdefaults::FieldSpec<Record> Whole(std::string_view attribute, float Record::*member, double value) {
    // The closing true is what sets these fields apart from Plain: a stored 10.5 is read as 10. It
    // acts on reading, so a setter can still leave a fraction in the record until the next read.
    return {attribute, member, {value}, {value}, false, true};
}

// A view of a string literal, which lives as long as the program, so the constexpr tables can hold
// it without owning a string.
constexpr std::string_view kSongTi = "宋体";

// Text fields take their default from the second slot of each value pair; the number in front is
// only a filler. An empty font attribute thus yields this font name and not an empty string.
template <class Record>
constexpr markdefaults::FieldSpec<Record> Font(std::string_view attribute, std::string Record::*member) {
    return {attribute, member, {0, kSongTi}, {0, kSongTi}};
}

using Box = MarkTextBoxDefualPropty;
// The strings are the names in the settings file. After renaming one, files written earlier no
// longer match it and the field silently takes its default. Each row carries its own member
// pointer, so row order does not decide which member a value reaches. Note the capital L in
// iUnderLine, which the other two kinds spell iUnderline.
constexpr markdefaults::FieldSpec<Box> kTextBox[] = {
    Plain<Box>("iEdgeSizeByText", &Box::iEdgeSizeByText, 0),
    Plain<Box>("iEdgeDisplay", &Box::iEdgeDisplay, 1),
    Plain<Box>("iEdgeShape", &Box::iEdgeShape, 0),
    Plain<Box>("iEdgeType", &Box::iEdgeType, 1),
    Plain<Box>("fEdgeWeight", &Box::fEdgeWeight, 20.0),
    Plain<Box>("fEdgeColorR", &Box::fEdgeColorR, 0.0),
    Plain<Box>("fEdgeColorG", &Box::fEdgeColorG, 0.0),
    Plain<Box>("fEdgeColorB", &Box::fEdgeColorB, 1.0),
    Plain<Box>("fEdgeTransp", &Box::fEdgeTransp, 0.0),
    Plain<Box>("iFilledDisplay", &Box::iFilledDisplay, 1),
    Plain<Box>("fFillColorR", &Box::fFillColorR, 1.0),
    Plain<Box>("fFillColorG", &Box::fFillColorG, 1.0),
    Plain<Box>("fFillColorB", &Box::fFillColorB, 0.0),
    Plain<Box>("fFillTransp", &Box::fFillTransp, 0.0),
    Plain<Box>("fTextColorR", &Box::fTextColorR, 0.0),
    Plain<Box>("fTextColorG", &Box::fTextColorG, 0.0),
    Plain<Box>("fTextColorB", &Box::fTextColorB, 0.0),
    Plain<Box>("fTextTransp", &Box::fTextTransp, 0.0),
    Plain<Box>("fTextLineSpacing", &Box::fTextLineSpacing, 0.0),
    Font<Box>("FontName", &Box::FontName),
    Plain<Box>("iUnderLine", &Box::iUnderLine, 0),
    Plain<Box>("iStrikeOut", &Box::iStrikeOut, 0),
    Plain<Box>("iItalic", &Box::iItalic, 0),
    Plain<Box>("iTextWeight", &Box::iTextWeight, 0),
    Whole<Box>("fFontHight", &Box::fFontHight, 14.0),
    Plain<Box>("fTextTopSpacing", &Box::fTextTopSpacing, 0.0),
    Plain<Box>("fTextLeftSpacing", &Box::fTextLeftSpacing, 0.0),
    Plain<Box>("fTextRightSpacing", &Box::fTextRightSpacing, 0.0),
    Plain<Box>("fTextBottomSpacing", &Box::fTextBottomSpacing, 0.0),
    Plain<Box>("iTextVAlignment", &Box::iTextVAlignment, 1),
    Plain<Box>("iTextHAlignment", &Box::iTextHAlignment, 1),
};

using Text2D = Mark2DTextDefualPropty;
// This kind has no edge, fill, spacing or alignment fields. It shares the whole-number font height
// with the text box, but its line spacing starts at 1 instead of 0.
constexpr markdefaults::FieldSpec<Text2D> kText2D[] = {
    Plain<Text2D>("fTextColorR", &Text2D::fTextColorR, 0.0),
    Plain<Text2D>("fTextColorG", &Text2D::fTextColorG, 0.0),
    Plain<Text2D>("fTextColorB", &Text2D::fTextColorB, 0.0),
    Plain<Text2D>("fTextTransp", &Text2D::fTextTransp, 0.0),
    Plain<Text2D>("fTextLineSpacing", &Text2D::fTextLineSpacing, 1.0),
    Font<Text2D>("FontName", &Text2D::FontName),
    Plain<Text2D>("iUnderline", &Text2D::iUnderline, 0),
    Plain<Text2D>("iStrikeOut", &Text2D::iStrikeOut, 0),
    Plain<Text2D>("iItalic", &Text2D::iItalic, 0),
    Plain<Text2D>("iTextWeight", &Text2D::iTextWeight, 0),
    Whole<Text2D>("fFontHight", &Text2D::fFontHight, 14.0),
};

using Arrow = MarkTextArrowDefualPropty;
// Three rows differ from the other kinds in ways that are easy to miss: the font attribute is
// strFontName, the text weight starts at 400, and the font height is a Plain field that keeps its
// fraction.
constexpr markdefaults::FieldSpec<Arrow> kTextArrow[] = {
    Plain<Arrow>("iEdgeType", &Arrow::iEdgeType, 1),
    Plain<Arrow>("fEdgeWeight", &Arrow::fEdgeWeight, 20.0),
    Plain<Arrow>("fEdgeColorR", &Arrow::fEdgeColorR, 0.0),
    Plain<Arrow>("fEdgeColorG", &Arrow::fEdgeColorG, 0.0),
    Plain<Arrow>("fEdgeColorB", &Arrow::fEdgeColorB, 1.0),
    Plain<Arrow>("fEdgeTransp", &Arrow::fEdgeTransp, 0.0),
    Plain<Arrow>("iFilledDisplay", &Arrow::iFilledDisplay, 1),
    Plain<Arrow>("fFillColorR", &Arrow::fFillColorR, 1.0),
    Plain<Arrow>("fFillColorG", &Arrow::fFillColorG, 1.0),
    Plain<Arrow>("fFillColorB", &Arrow::fFillColorB, 0.0),
    Plain<Arrow>("fFillTransp", &Arrow::fFillTransp, 0.0),
    Plain<Arrow>("iTextDisplay", &Arrow::iTextDisplay, 1),
    Plain<Arrow>("fTextLineSpacing", &Arrow::fTextLineSpacing, 1.0),
    Plain<Arrow>("fTextColorR", &Arrow::fTextColorR, 0.0),
    Plain<Arrow>("fTextColorG", &Arrow::fTextColorG, 0.0),
    Plain<Arrow>("fTextColorB", &Arrow::fTextColorB, 0.0),
    Font<Arrow>("strFontName", &Arrow::strFontName),
    Plain<Arrow>("iUnderline", &Arrow::iUnderline, 0),
    Plain<Arrow>("iStrikeOut", &Arrow::iStrikeOut, 0),
    Plain<Arrow>("iItalic", &Arrow::iItalic, 0),
    Plain<Arrow>("iTextWeight", &Arrow::iTextWeight, 400),
    Plain<Arrow>("fFontHight", &Arrow::fFontHight, 14.0),
    Plain<Arrow>("iTextOnMid", &Arrow::iTextOnMid, 1),
    Plain<Arrow>("fLeftSpace", &Arrow::fLeftSpace, 0.0),
};

}  // namespace

// A default-constructed record is all zeros with an empty font name, so usable defaults come from
// this call and not from the struct's initialisers.
MarkTextBoxDefualPropty CKqMarkTextBoxDefualtPropty::CompiledIn() { return markdefaults::CompiledIn<Box>(kTextBox); }

// Fills the element from the shared record, not from an argument. The result is a constant true;
// whether the file was written is known only from CKqDefualtPropty::Save().
bool CKqMarkTextBoxDefualtPropty::Save(CKqFile::Element& element) {
    markdefaults::Write<Box>(CKqDefualtPropty::m_pMarkTextBoxDefualPropty, kTextBox, element);
    return true;
}

// Overwrites the shared record in place. Fields absent from the element get their table value, so
// nothing set earlier survives a partial element, and bad text still ends in true.
bool CKqMarkTextBoxDefualtPropty::Onitial(CKqFile::Element& element) {
    markdefaults::Read<Box>(CKqDefualtPropty::m_pMarkTextBoxDefualPropty, kTextBox, element);
    return true;
}

// Each colour pointer must lead to at least three floats, as they are read without a null check.
bool CKqMarkTextBoxDefualtPropty::SetDefualt(int iEdgeSizeByText, int iEdgeDisplay, int iEdgeShape, int iEdgeType,
                                             float fEdgeWeight, const float* edgeColour, float fEdgeTransp,
                                             int iFilledDisplay, const float* fillColour, float fFillTransp,
                                             const float* textColour, float fTextTransp, float fTextLineSpacing,
                                             std::string fontName, int iUnderLine, int iStrikeOut, int iItalic,
                                             int iTextWeight, float fFontHight, float fTextTopSpacing,
                                             float fTextLeftSpacing, float fTextRightSpacing,
                                             float fTextBottomSpacing, int iTextVAlignment, int iTextHAlignment) {
    // The values are matched to the members by position, so this list must follow the declaration
    // order of MarkTextBoxDefualPropty exactly. Two swapped neighbours of the same type, such as
    // the left and right spacing, would compile and be stored wrongly.
    CKqDefualtPropty::m_pMarkTextBoxDefualPropty = {
        iEdgeSizeByText, iEdgeDisplay,  iEdgeShape,     iEdgeType,      fEdgeWeight,
        edgeColour[0],   edgeColour[1], edgeColour[2],  fEdgeTransp,    iFilledDisplay,
        fillColour[0],   fillColour[1], fillColour[2],  fFillTransp,    textColour[0],
        textColour[1],   textColour[2], fTextTransp,    fTextLineSpacing, std::move(fontName),
        iUnderLine,      iStrikeOut,    iItalic,        iTextWeight,    fFontHight,
        fTextTopSpacing, fTextLeftSpacing, fTextRightSpacing, fTextBottomSpacing, iTextVAlignment,
        iTextHAlignment};
    // Runs before Save() so that any change it makes to the record also reaches the file. It
    // leaves the font height alone: 18.5 is still 18.5 afterwards and becomes 18 only when read
    // back.
    markdefaults::ApplySetterRules<Box>(CKqDefualtPropty::m_pMarkTextBoxDefualPropty, kTextBox);
    return CKqDefualtPropty::Save() == 1;
}

Mark2DTextDefualPropty CKqMark2DTextDefualtPropty::CompiledIn() { return markdefaults::CompiledIn<Text2D>(kText2D); }

bool CKqMark2DTextDefualtPropty::Save(CKqFile::Element& element) {
    markdefaults::Write<Text2D>(CKqDefualtPropty::m_pMark2DTextDefualPropty, kText2D, element);
    return true;
}

bool CKqMark2DTextDefualtPropty::Onitial(CKqFile::Element& element) {
    markdefaults::Read<Text2D>(CKqDefualtPropty::m_pMark2DTextDefualPropty, kText2D, element);
    return true;
}

// The font height is stored as given, but the table reads it back whole: 12.9 set here is 12 after
// the next read of the file.
bool CKqMark2DTextDefualtPropty::SetDefualt(const float* textColour, float fTextTransp, float fTextLineSpacing,
                                            std::string fontName, int iUnderline, int iStrikeOut, int iItalic,
                                            int iTextWeight, float fFontHight) {
    // Positional as well: the font name has to stay sixth, between the line spacing and the
    // underline flag.
    CKqDefualtPropty::m_pMark2DTextDefualPropty = {textColour[0], textColour[1],      textColour[2],
                                                   fTextTransp,   fTextLineSpacing,   std::move(fontName),
                                                   iUnderline,    iStrikeOut,         iItalic,
                                                   iTextWeight,   fFontHight};
    // Save() reports success as 1; any other result becomes false.
    return CKqDefualtPropty::Save() == 1;
}

MarkTextArrowDefualPropty CKqMarkTextArrowDefualtPropty::CompiledIn() {
    return markdefaults::CompiledIn<Arrow>(kTextArrow);
}

bool CKqMarkTextArrowDefualtPropty::Save(CKqFile::Element& element) {
    markdefaults::Write<Arrow>(CKqDefualtPropty::m_pMarkTextArrowDefualPropty, kTextArrow, element);
    return true;
}

// Unlike the other two readers, this one keeps a fractional font height, so 9.5 comes back as 9.5.
bool CKqMarkTextArrowDefualtPropty::Onitial(CKqFile::Element& element) {
    markdefaults::Read<Arrow>(CKqDefualtPropty::m_pMarkTextArrowDefualPropty, kTextArrow, element);
    return true;
}

// The line spacing comes before the text colour here, while the text box setter takes it after the
// text transparency. Arguments cannot be carried over from one call to the other unchanged.
bool CKqMarkTextArrowDefualtPropty::SetDefualt(int iEdgeType, float fEdgeWeight, const float* edgeColour,
                                               float fEdgeTransp, int iFilledDisplay, const float* fillColour,
                                               float fFillTransp, int iTextDisplay, float fTextLineSpacing,
                                               const float* textColour, std::string fontName, int iUnderline,
                                               int iStrikeOut, int iItalic, int iTextWeight, float fFontHight,
                                               int iTextOnMid, float fLeftSpace) {
    // The order is that of MarkTextArrowDefualPropty, which has no text transparency between the
    // colour and the font name.
    CKqDefualtPropty::m_pMarkTextArrowDefualPropty = {
        iEdgeType,     fEdgeWeight,   edgeColour[0], edgeColour[1],    edgeColour[2],       fEdgeTransp,
        iFilledDisplay, fillColour[0], fillColour[1], fillColour[2],   fFillTransp,         iTextDisplay,
        fTextLineSpacing, textColour[0], textColour[1], textColour[2], std::move(fontName), iUnderline,
        iStrikeOut,    iItalic,       iTextWeight,   fFontHight,       iTextOnMid,          fLeftSpace};
    return CKqDefualtPropty::Save() == 1;
}
