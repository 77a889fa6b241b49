/*
 * Keeps the default properties of three kinds of mark: angle arrows, arrow labels and magnetic
 * force lines. One table per kind ties attribute names to record members and compiled-in values,
 * and the shared codec uses it to build, write and read a record. The live records are static
 * members of CKqDefualtPropty, so reading or setting a default changes it for all users of that
 * record. Setting one also saves through CKqDefualtPropty at once.
 */
#include "markdefaults/arrow_label_defualt_propty.h"

#include "markdefaults/default_record_codec.h"
#include "markdefaults/kq_defualt_propty.h"

namespace {

using markdefaults::FieldSpec;

// A view of a literal, which lives as long as the program, so the constant tables can hold it
// without owning a copy.
constexpr std::string_view kSongTi = "宋体";

// These three kinds read an empty attribute as the compiled-in value.
template <class Record>
constexpr FieldSpec<Record> Plain(std::string_view attribute, typename FieldSpec<Record>::Member member,
                                  markdefaults::FieldValue value) {
    // The value is given twice because a field spec keeps the compiled-in value apart from the one
    // an empty attribute stands for. An edge weight row with 10.0 thus yields 10 in both cases.
    return {attribute, member, value, value};
}

using Angle = MarkangleArrowDefualPropty;
// Rows find their field by member pointer, so their order does not decide which field gets a
// value. The attribute text is the name used in the stored element: change it and values saved
// under the old name are no longer found. The defaults give a black edge of weight 10 and a red
// fill.
constexpr FieldSpec<Angle> kAngleArrow[] = {
    Plain<Angle>("iEdgeDisplay", &Angle::iEdgeDisplay, 1),
    Plain<Angle>("iEdgeType", &Angle::iEdgeType, 1),
    Plain<Angle>("fEdgeWeight", &Angle::fEdgeWeight, 10.0),
    Plain<Angle>("fEdgeColorR", &Angle::fEdgeColorR, 0.0),
    Plain<Angle>("fEdgeColorG", &Angle::fEdgeColorG, 0.0),
    Plain<Angle>("fEdgeColorB", &Angle::fEdgeColorB, 0.0),
    Plain<Angle>("fEdgeTransp", &Angle::fEdgeTransp, 0.0),
    Plain<Angle>("iIsFill", &Angle::iIsFill, 1),
    Plain<Angle>("fFillColorR", &Angle::fFillColorR, 1.0),
    Plain<Angle>("fFillColorG", &Angle::fFillColorG, 0.0),
    Plain<Angle>("fFillColorB", &Angle::fFillColorB, 0.0),
    Plain<Angle>("fFillTransp", &Angle::fFillTransp, 0.0),
};

using ArrowLabel = MarkArrowLabelDefualPropty;
// The font name is the one text field, so its row passes a number and a text together where the
// others pass a number alone. The defaults give a blue edge of weight 20, a yellow fill and black
// text. A field added to the record needs a row here and a place in SetDefualt's list.
constexpr FieldSpec<ArrowLabel> kArrowLabel[] = {
    Plain<ArrowLabel>("iEdgeSizeByText", &ArrowLabel::iEdgeSizeByText, 0),
    Plain<ArrowLabel>("iEdgeDisplay", &ArrowLabel::iEdgeDisplay, 1),
    Plain<ArrowLabel>("iEdgeType", &ArrowLabel::iEdgeType, 1),
    Plain<ArrowLabel>("fEdgeWeight", &ArrowLabel::fEdgeWeight, 20.0),
    Plain<ArrowLabel>("fEdgeColorR", &ArrowLabel::fEdgeColorR, 0.0),
    Plain<ArrowLabel>("fEdgeColorG", &ArrowLabel::fEdgeColorG, 0.0),
    Plain<ArrowLabel>("fEdgeColorB", &ArrowLabel::fEdgeColorB, 1.0),
    Plain<ArrowLabel>("fEdgeTransp", &ArrowLabel::fEdgeTransp, 0.0),
    Plain<ArrowLabel>("iFilledDisplay", &ArrowLabel::iFilledDisplay, 1),
    Plain<ArrowLabel>("fFillColorR", &ArrowLabel::fFillColorR, 1.0),
    Plain<ArrowLabel>("fFillColorG", &ArrowLabel::fFillColorG, 1.0),
    Plain<ArrowLabel>("fFillColorB", &ArrowLabel::fFillColorB, 0.0),
    Plain<ArrowLabel>("fFillTransp", &ArrowLabel::fFillTransp, 0.0),
    Plain<ArrowLabel>("fTextColorR", &ArrowLabel::fTextColorR, 0.0),
    Plain<ArrowLabel>("fTextColorG", &ArrowLabel::fTextColorG, 0.0),
    Plain<ArrowLabel>("fTextColorB", &ArrowLabel::fTextColorB, 0.0),
    Plain<ArrowLabel>("fTextTransp", &ArrowLabel::fTextTransp, 0.0),
    Plain<ArrowLabel>("fTextLineSpacing", &ArrowLabel::fTextLineSpacing, 1.0),
    Plain<ArrowLabel>("strFontName", &ArrowLabel::strFontName, {0, kSongTi}),
    Plain<ArrowLabel>("iUnderline", &ArrowLabel::iUnderline, 0),
    Plain<ArrowLabel>("iStrikeOut", &ArrowLabel::iStrikeOut, 0),
    Plain<ArrowLabel>("iItalic", &ArrowLabel::iItalic, 0),
    Plain<ArrowLabel>("iTextWeight", &ArrowLabel::iTextWeight, 400),
    Plain<ArrowLabel>("fFontHight", &ArrowLabel::fFontHight, 14.0),
    Plain<ArrowLabel>("fTextTopSpacing", &ArrowLabel::fTextTopSpacing, 0.0),
    Plain<ArrowLabel>("fTextLeftSpacing", &ArrowLabel::fTextLeftSpacing, 0.0),
    Plain<ArrowLabel>("fTextRightSpacing", &ArrowLabel::fTextRightSpacing, 0.0),
    Plain<ArrowLabel>("fTextBottomSpacing", &ArrowLabel::fTextBottomSpacing, 0.0),
    Plain<ArrowLabel>("iTextVAlignment", &ArrowLabel::iTextVAlignment, 1),
    Plain<ArrowLabel>("iTextHAlignment", &ArrowLabel::iTextHAlignment, 1),
};

using Magnetic = MarkMagneticForceLineDefualPropty;
// This kind has no weight, transparency or fill, just spacing, type and a colour that starts as
// black.
constexpr FieldSpec<Magnetic> kMagneticForceLine[] = {
    Plain<Magnetic>("iLineSpacing", &Magnetic::iLineSpacing, 1),
    Plain<Magnetic>("iLineType", &Magnetic::iLineType, 2),
    Plain<Magnetic>("fLineColorR", &Magnetic::fLineColorR, 0.0),
    Plain<Magnetic>("fLineColorG", &Magnetic::fLineColorG, 0.0),
    Plain<Magnetic>("fLineColorB", &Magnetic::fLineColorB, 0.0),
};

}  // namespace

// Built from the table alone, so the shared record is neither read nor changed.
MarkangleArrowDefualPropty CKqMarkAngleArrowDefualtPropty::CompiledIn() {
    return markdefaults::CompiledIn<Angle>(kAngleArrow);
}

// Writes the shared record as it stands now, including changes made since it was last read. The
// result is true in every case.
bool CKqMarkAngleArrowDefualtPropty::Save(CKqFile::Element& element) {
    markdefaults::Write<Angle>(CKqDefualtPropty::m_pMarkAngleArrowDefualPropty, kAngleArrow, element);
    return true;
}

// Fills the shared record in place, so its earlier values are replaced by those of the element.
bool CKqMarkAngleArrowDefualtPropty::Onitial(CKqFile::Element& element) {
    markdefaults::Read<Angle>(CKqDefualtPropty::m_pMarkAngleArrowDefualPropty, kAngleArrow, element);
    return true;
}

// Both colour pointers must point to at least three floats, in the order red, green, blue; they
// are read without a null check.
bool CKqMarkAngleArrowDefualtPropty::SetDefualt(int iEdgeDisplay, int iEdgeType, float fEdgeWeight,
                                                const float* fEdgeColor, float fEdgeTransp, int iIsFill,
                                                const float* fFillColor, float fFillTransp) {
    // The values are matched to the members by position, so this list must follow the record's
    // declaration order.
    CKqDefualtPropty::m_pMarkAngleArrowDefualPropty = {
        iEdgeDisplay, iEdgeType,     fEdgeWeight,   fEdgeColor[0], fEdgeColor[1], fEdgeColor[2],
        fEdgeTransp,  iIsFill,       fFillColor[0], fFillColor[1], fFillColor[2], fFillTransp};
    // This is the save of CKqDefualtPropty, not the Save above that takes an element. Only a
    // result of 1 counts as success; on any other the record keeps its new values in memory
    // although false is returned.
    return CKqDefualtPropty::Save() == 1;
}

MarkArrowLabelDefualPropty CKqMarkArrowLabelDefualtPropty::CompiledIn() {
    return markdefaults::CompiledIn<ArrowLabel>(kArrowLabel);
}

bool CKqMarkArrowLabelDefualtPropty::Save(CKqFile::Element& element) {
    markdefaults::Write<ArrowLabel>(CKqDefualtPropty::m_pMarkArrowLabelDefualPropty, kArrowLabel, element);
    return true;
}

bool CKqMarkArrowLabelDefualtPropty::Onitial(CKqFile::Element& element) {
    markdefaults::Read<ArrowLabel>(CKqDefualtPropty::m_pMarkArrowLabelDefualPropty, kArrowLabel, element);
    return true;
}

// The three colours are each read as three floats. The font height arrives as a whole number,
// although the record holds a float.
bool CKqMarkArrowLabelDefualtPropty::SetDefualt(int iEdgeSizeByText, int iEdgeDisplay, int iEdgeType,
                                                float fEdgeWeight, const float* fEdgeColor, float fEdgeTransp,
                                                int iFilledDisplay, const float* fFillColor, float fFillTransp,
                                                const float* fTextColor, float fTextTransp, float fTextLineSpacing,
                                                std::string strFontName, int iUnderline, int iStrikeOut,
                                                int iItalic, int iTextWeight, int fFontHight, float fTextTopSpacing,
                                                float fTextLeftSpacing, float fTextRightSpacing,
                                                float fTextBottomSpacing, int iTextVAlignment,
                                                int iTextHAlignment) {
    // The order again follows the record's declaration. Neighbours of one type, such as iUnderline
    // and iStrikeOut, would compile just as well when swapped, so check the order by hand after a
    // change. The font height needs its cast because braces refuse to narrow an int variable to
    // float, and the font name is moved, leaving the parameter unusable afterwards.
    CKqDefualtPropty::m_pMarkArrowLabelDefualPropty = {
        iEdgeSizeByText,  iEdgeDisplay,     iEdgeType,     fEdgeWeight,           fEdgeColor[0],
        fEdgeColor[1],    fEdgeColor[2],    fEdgeTransp,   iFilledDisplay,        fFillColor[0],
        fFillColor[1],    fFillColor[2],    fFillTransp,   fTextColor[0],         fTextColor[1],
        fTextColor[2],    fTextTransp,      fTextLineSpacing, std::move(strFontName), iUnderline,
        iStrikeOut,       iItalic,          iTextWeight,   static_cast<float>(fFontHight), fTextTopSpacing,
        fTextLeftSpacing, fTextRightSpacing, fTextBottomSpacing, iTextVAlignment, iTextHAlignment};
    return CKqDefualtPropty::Save() == 1;
}

MarkMagneticForceLineDefualPropty CKqMarkMagneticForceLineDefualtPropty::CompiledIn() {
    return markdefaults::CompiledIn<Magnetic>(kMagneticForceLine);
}

bool CKqMarkMagneticForceLineDefualtPropty::Save(CKqFile::Element& element) {
    markdefaults::Write<Magnetic>(CKqDefualtPropty::m_pMarkMagneticForceLineDefualPropty, kMagneticForceLine,
                                  element);
    return true;
}

// Needed before the record is relied on, if stored values are to take the place of the present
// ones.
bool CKqMarkMagneticForceLineDefualtPropty::Onitial(CKqFile::Element& element) {
    markdefaults::Read<Magnetic>(CKqDefualtPropty::m_pMarkMagneticForceLineDefualPropty, kMagneticForceLine,
                                 element);
    return true;
}

// Replaces all five values at once, so a caller who wants to change only the colour must pass the
// present spacing and type along with it.
bool CKqMarkMagneticForceLineDefualtPropty::SetDefualt(int iLineSpacing, int iLineType, const float* fLineColor) {
    CKqDefualtPropty::m_pMarkMagneticForceLineDefualPropty = {iLineSpacing, iLineType, fLineColor[0],
                                                               fLineColor[1], fLineColor[2]};
    // The new values are already in the shared record when the save runs, so false means unsaved,
    // not unchanged.
    return CKqDefualtPropty::Save() == 1;
}
