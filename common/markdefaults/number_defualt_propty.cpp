/*
 * Holds the defaults of two kinds of number mark as field tables and passes them to shared codec
 * functions, which build a compiled-in record, write a record to an element or read one back. The
 * current values live in static records of CKqDefualtPropty, so the classes here keep no state of
 * their own. A setter replaces the whole record and then calls CKqDefualtPropty::Save to rewrite
 * the settings file. Of the two setters, the 3D one runs ApplySetterRules in between.
 */
#include "markdefaults/number_defualt_propty.h"

#include "markdefaults/default_record_codec.h"
#include "markdefaults/kq_defualt_propty.h"

namespace {

using markdefaults::FieldSpec;

// A view of a string literal, which lives as long as the program, so the constexpr table can refer
// to it without owning a string.
constexpr std::string_view kSongTi = "宋体";

using Number = MarkNumberDefualPropty;
// Each row ties an attribute name to a member and carries two values, the compiled-in one and the
// one for an empty attribute. They need not agree: fWeldShapeSize pairs 5.0 with 0.0, iUnderline 1
// with 0. Rows name members by pointer, so their order may differ from the struct's: fWeldTranps
// follows iWeldPosition here but is the last member there. The attribute strings are the keys in
// the saved element, so a corrected spelling would no longer match values saved under the old one.
constexpr FieldSpec<Number> kNumber[] = {
    {"FreeAlignment", &Number::FreeAlignment, {1}, {1}},
    {"iDisplayType", &Number::iDisplayType, {0}, {0}},
    {"LineType", &Number::LineType, {1}, {1}},
    {"LineColorR", &Number::LineColorR, {0.0}, {0.0}},
    {"LineColorG", &Number::LineColorG, {0.0}, {0.0}},
    {"LineColorB", &Number::LineColorB, {0.0}, {0.0}},
    {"LineWeight", &Number::LineWeight, {20.0}, {20.0}, true},
    {"LineTransp", &Number::LineTransp, {0.0}, {0.0}},
    {"MarkColorR", &Number::MarkColorR, {0.0}, {0.0}},
    {"MarkColorG", &Number::MarkColorG, {0.0}, {0.0}},
    {"MarkColorB", &Number::MarkColorB, {0.0}, {0.0}},
    {"MarkSize", &Number::MarkSize, {10.0}, {10.0}},
    {"MarkTransp", &Number::MarkTransp, {0.0}, {0.0}},
    {"CircleLineType", &Number::CircleLineType, {1}, {1}},
    {"CircleLineWeight", &Number::CircleLineWeight, {20.0}, {20.0}},
    {"CircleLineColorR", &Number::CircleLineColorR, {0.0}, {0.0}},
    {"CircleLineColorG", &Number::CircleLineColorG, {0.0}, {0.0}},
    {"CircleLineColorB", &Number::CircleLineColorB, {0.0}, {0.0}},
    {"CircleLineTransp", &Number::CircleLineTransp, {0.0}, {0.0}},
    {"FillTransp", &Number::FillTransp, {0.0}, {0.0}},
    {"FillColorR", &Number::FillColorR, {1.0}, {1.0}},
    {"FillColorG", &Number::FillColorG, {1.0}, {1.0}},
    {"FillColorB", &Number::FillColorB, {1.0}, {1.0}},
    {"ShapeStyle", &Number::ShapeStyle, {0}, {0}},
    {"LeadLineType", &Number::LeadLineType, {1}, {1}},
    {"LeadLineWeight", &Number::LeadLineWeight, {20.0}, {20.0}},
    {"LeadLineColorR", &Number::LeadLineColorR, {0.0}, {0.0}},
    {"LeadLineColorG", &Number::LeadLineColorG, {0.0}, {0.0}},
    {"LeadLineColorB", &Number::LeadLineColorB, {0.0}, {0.0}},
    {"LeadLineTransp", &Number::LeadLineTransp, {0.0}, {0.0}},
    {"SameShowType", &Number::SameShowType, {1}, {1}},
    {"iWeldShapeType", &Number::iWeldShapeType, {0}, {0}},
    {"fWeldShapeSize", &Number::fWeldShapeSize, {5.0}, {0.0}},
    {"fWeldShapeEdgeWidth", &Number::fWeldShapeEdgeWidth, {0.5}, {0.0}},
    {"WeldShapeFillColorR", &Number::WeldShapeFillColorR, {1.0}, {0.0}},
    {"WeldShapeFillColorG", &Number::WeldShapeFillColorG, {0.0}, {0.0}},
    {"WeldShapeFillColorB", &Number::WeldShapeFillColorB, {0.0}, {0.0}},
    // Read back as well, so that a written file reads what it holds.
    {"WeldShapeEdgeColorR", &Number::WeldShapeEdgeColorR, {0.0}, {0.0}},
    {"WeldShapeEdgeColorG", &Number::WeldShapeEdgeColorG, {0.0}, {0.0}},
    {"WeldShapeEdgeColorB", &Number::WeldShapeEdgeColorB, {0.0}, {0.0}},
    {"iWeldPosition", &Number::iWeldPosition, {0}, {0}},
    {"fWeldTranps", &Number::fWeldTranps, {0.0}, {0.0}},
    {"TextTranps", &Number::TextTranps, {0.0}, {0.0}},
    {"fTextColorR", &Number::fTextColorR, {0.0}, {0.0}},
    {"fTextColorG", &Number::fTextColorG, {0.0}, {0.0}},
    {"fTextColorB", &Number::fTextColorB, {0.0}, {0.0}},
    {"strFontName", &Number::strFontName, {0, kSongTi}, {0, kSongTi}},
    {"iUnderline", &Number::iUnderline, {1}, {0}},
    {"iStrikeOut", &Number::iStrikeOut, {1}, {0}},
    {"iItalic", &Number::iItalic, {0}, {0}},
    {"iTextWeight", &Number::iTextWeight, {0}, {0}},
    {"fFontHight", &Number::fFontHight, {14.0}, {14.0}, false, true},
    {"fTextLineSpacing", &Number::fTextLineSpacing, {1.0}, {1.0}, false, true},
};

using Number3D = Mark3DNumberDefualPropty;
// Similar rows differ from kNumber, so the two tables cannot share them: MarkSize pairs 20.0 with
// 10.0 here but has 10.0 twice there, and the fill colours pair 0.0 with 1.0. A text value is
// written as {0, text}, with the number slot first. The 10.0 that closes the TextHeight row is the
// height the setter stores for 0.
constexpr FieldSpec<Number3D> kNumber3D[] = {
    {"FreeAlignment", &Number3D::FreeAlignment, {0}, {1}},
    {"LineType", &Number3D::LineType, {1}, {1}},
    {"LineColorR", &Number3D::LineColorR, {0.0}, {0.0}},
    {"LineColorG", &Number3D::LineColorG, {0.0}, {0.0}},
    {"LineColorB", &Number3D::LineColorB, {0.0}, {0.0}},
    {"LineWeight", &Number3D::LineWeight, {20.0}, {20.0}, true},
    {"LineTransp", &Number3D::LineTransp, {0.0}, {0.0}},
    {"MarkColorR", &Number3D::MarkColorR, {0.0}, {0.0}},
    {"MarkColorG", &Number3D::MarkColorG, {0.0}, {0.0}},
    {"MarkColorB", &Number3D::MarkColorB, {0.0}, {0.0}},
    {"MarkSize", &Number3D::MarkSize, {20.0}, {10.0}},
    {"MarkTransp", &Number3D::MarkTransp, {0.0}, {0.0}},
    {"CircleLineType", &Number3D::CircleLineType, {1}, {1}},
    {"CircleLineWeight", &Number3D::CircleLineWeight, {20.0}, {20.0}},
    {"CircleLineColorR", &Number3D::CircleLineColorR, {0.0}, {0.0}},
    {"CircleLineColorG", &Number3D::CircleLineColorG, {0.0}, {0.0}},
    {"CircleLineColorB", &Number3D::CircleLineColorB, {0.0}, {0.0}},
    {"CircleLineTransp", &Number3D::CircleLineTransp, {0.0}, {0.0}},
    {"FillTransp", &Number3D::FillTransp, {0.0}, {0.0}},
    {"FillColorR", &Number3D::FillColorR, {0.0}, {1.0}},
    {"FillColorG", &Number3D::FillColorG, {0.0}, {1.0}},
    {"FillColorB", &Number3D::FillColorB, {0.0}, {1.0}},
    {"strText", &Number3D::strText, {0, "A"}, {0, ""}},
    {"TextColorR", &Number3D::TextColorR, {0.0}, {0.0}},
    {"TextColorG", &Number3D::TextColorG, {0.0}, {0.0}},
    {"TextColorB", &Number3D::TextColorB, {0.0}, {0.0}},
    {"TextTranps", &Number3D::TextTranps, {0.0}, {0.0}},
    {"TextHeight", &Number3D::TextHeight, {20.0}, {20.0}, true, false, 10.0},
};

}  // namespace

// Builds a new record from the table alone; the current shared record is not passed in and stays
// as it is.
MarkNumberDefualPropty CKqMarkNumberDefualtPropty::CompiledIn() { return markdefaults::CompiledIn<Number>(kNumber); }

// Puts the current record into the caller's element and does not itself write the file. The result
// is true whatever the record holds.
bool CKqMarkNumberDefualtPropty::Save(CKqFile::Element& element) {
    markdefaults::Write<Number>(CKqDefualtPropty::m_pMarkNumberDefualtPropty, kNumber, element);
    return true;
}

// Loads the element straight into the shared record, so a later Save or setter call starts from
// what was read. Using the same table as Save keeps the names read and written in step.
bool CKqMarkNumberDefualtPropty::Onitial(CKqFile::Element& element) {
    markdefaults::Read<Number>(CKqDefualtPropty::m_pMarkNumberDefualtPropty, kNumber, element);
    return true;
}

// Replaces all fields at once, so a caller who wants to change one value must pass the present
// ones for the rest. Each colour pointer must give at least three floats, since elements 0 to 2
// are read unchecked. Values are stored as passed: a LineWeight of 0 stays 0 here.
bool CKqMarkNumberDefualtPropty::SetDefualt(
    int FreeAlignment, int iDisplayType, int LineType, const float* lineColour, float LineWeight, float LineTransp,
    const float* markColour, float MarkSize, float MarkTransp, int CircleLineType, float CircleLineWeight,
    const float* circleLineColour, float CircleLineTransp, float FillTransp, const float* fillColour, int ShapeStyle,
    int LeadLineType, float LeadLineWeight, const float* leadLineColour, float LeadLineTransp, int SameShowType,
    int iWeldShapeType, float fWeldShapeSize, float fWeldShapeEdgeWidth, const float* weldFillColour,
    const float* weldEdgeColour, int iWeldPosition, float TextTranps, const float* textColour,
    std::string strFontName, int iUnderline, int iStrikeOut, int iItalic, int iTextWeight, float fFontHight,
    float fTextLineSpacing, float fWeldTranps) {
    // The list fills members by position in struct order, not table order, which is why
    // fWeldTranps comes last. Two neighbours of the same type can be swapped without a compile
    // error, while an int in a float's place is rejected as narrowing. The new record is built in
    // full before it is assigned, so a colour pointer into the current record still reads the old
    // values.
    CKqDefualtPropty::m_pMarkNumberDefualtPropty = {
        FreeAlignment,       iDisplayType,        LineType,
        lineColour[0],       lineColour[1],       lineColour[2],
        LineWeight,          LineTransp,          markColour[0],
        markColour[1],       markColour[2],       MarkSize,
        MarkTransp,          CircleLineType,      CircleLineWeight,
        circleLineColour[0], circleLineColour[1], circleLineColour[2],
        CircleLineTransp,    FillTransp,          fillColour[0],
        fillColour[1],       fillColour[2],       ShapeStyle,
        LeadLineType,        LeadLineWeight,      leadLineColour[0],
        leadLineColour[1],   leadLineColour[2],   LeadLineTransp,
        SameShowType,        iWeldShapeType,      fWeldShapeSize,
        fWeldShapeEdgeWidth, weldFillColour[0],   weldFillColour[1],
        weldFillColour[2],   weldEdgeColour[0],   weldEdgeColour[1],
        weldEdgeColour[2],   iWeldPosition,       TextTranps,
        textColour[0],       textColour[1],       textColour[2],
        std::move(strFontName), iUnderline,       iStrikeOut,
        iItalic,             iTextWeight,         fFontHight,
        fTextLineSpacing,    fWeldTranps};
    // Only a result of 1 counts as success; any other value is reported as false.
    return CKqDefualtPropty::Save() == 1;
}

Mark3DNumberDefualPropty CKq3DMarkNumberDefualtPropty::CompiledIn() {
    return markdefaults::CompiledIn<Number3D>(kNumber3D);
}

// The table's member pointers are typed by record, so kNumber3D cannot be paired with the other
// number record by mistake.
bool CKq3DMarkNumberDefualtPropty::Save(CKqFile::Element& element) {
    markdefaults::Write<Number3D>(CKqDefualtPropty::m_pMark3DNumberDefualtPropty, kNumber3D, element);
    return true;
}

bool CKq3DMarkNumberDefualtPropty::Onitial(CKqFile::Element& element) {
    markdefaults::Read<Number3D>(CKqDefualtPropty::m_pMark3DNumberDefualtPropty, kNumber3D, element);
    return true;
}

bool CKq3DMarkNumberDefualtPropty::SetDefualt(int FreeAlignment, int LineType, const float* lineColour,
                                              float LineWeight, float LineTransp, const float* markColour,
                                              float MarkSize, float MarkTransp, int CircleLineType,
                                              float CircleLineWeight, const float* circleLineColour,
                                              float CircleLineTransp, float FillTransp, const float* fillColour,
                                              std::string strText, const float* textColour, float TextTranps,
                                              float TextHeight) {
    // A reference, not a copy: the rules applied below must change the very record that Save
    // writes.
    Number3D& record = CKqDefualtPropty::m_pMark3DNumberDefualtPropty;
    // strText stands between the fill and text colours because the list follows the struct. It is
    // a by-value parameter, so it can be moved into the record without a second copy.
    record = {FreeAlignment,       LineType,           lineColour[0],       lineColour[1],   lineColour[2],
              LineWeight,          LineTransp,         markColour[0],       markColour[1],   markColour[2],
              MarkSize,            MarkTransp,         CircleLineType,      CircleLineWeight, circleLineColour[0],
              circleLineColour[1], circleLineColour[2], CircleLineTransp,   FillTransp,      fillColour[0],
              fillColour[1],       fillColour[2],      std::move(strText),  textColour[0],   textColour[1],
              textColour[2],       TextTranps,         TextHeight};
    // Must run after the assignment and before Save. A TextHeight of 0 becomes 10.0 in the record
    // and 10.0 goes to the file; run earlier, its result would be overwritten by the raw 0.
    markdefaults::ApplySetterRules<Number3D>(record, kNumber3D);
    return CKqDefualtPropty::Save() == 1;
}
