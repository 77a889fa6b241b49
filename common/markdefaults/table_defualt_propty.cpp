/*
 * Keeps the default styles of the table and of the technical requirement as two field tables, and
 * runs each style's four operations from its own table. CompiledIn builds a record from the table,
 * Save and Onitial move the current record to and from an element, and SetDefualt replaces the
 * current record and rewrites the settings file. The current records are static members of
 * CKqDefualtPropty, so the methods work on shared state. Neither setter adjusts its arguments, so
 * what is passed is what gets saved.
 */
#include "markdefaults/table_defualt_propty.h"

#include "markdefaults/default_record_codec.h"
#include "markdefaults/kq_defualt_propty.h"

namespace {

using markdefaults::FieldSpec;

// Font of both text groups in kTable. The views point at string literals, so they stay valid for
// as long as the tables do.
constexpr std::string_view kSongTi = "宋体";
// Font of both text groups in kTechnical.
constexpr std::string_view kKaiTi = "楷体";

using Table = MarkTableMXBDefualPropty;
// The table reads an empty attribute as its compiled-in value.
constexpr FieldSpec<Table> Plain(std::string_view attribute, FieldSpec<Table>::Member member,
                                 markdefaults::FieldValue value) {
    // One value fills both slots, so the compiled-in default and the reading of an empty attribute
    // cannot drift apart: fEdgeWeight is 20.0 in either case. The trailing parts of the row keep
    // the defaults FieldSpec gives them.
    return {attribute, member, value, value};
}

// Numbers are passed bare and turned into a FieldValue by the call, while a font name needs the
// braced form {0, text}. The two text groups are not alike: iBTTextWeight is 1 but iBGTextWeight
// is 0, with a height of 14.0 for both. Likewise fBGLineWeight is 10.0, half of the two edge
// weights.
constexpr FieldSpec<Table> kTable[] = {
    Plain("iEdgeType", &Table::iEdgeType, 1),
    Plain("fEdgeTransp", &Table::fEdgeTransp, 0.0),
    Plain("fEdgeWeight", &Table::fEdgeWeight, 20.0),
    Plain("fEdgeColorR", &Table::fEdgeColorR, 0.0),
    Plain("fEdgeColorG", &Table::fEdgeColorG, 0.0),
    Plain("fEdgeColorB", &Table::fEdgeColorB, 0.0),
    Plain("fBTEdgeWeight", &Table::fBTEdgeWeight, 20.0),
    Plain("fBGLineWeight", &Table::fBGLineWeight, 10.0),
    Plain("fBGLineLineColorR", &Table::fBGLineLineColorR, 0.0),
    Plain("fBGLineLineColorG", &Table::fBGLineLineColorG, 0.0),
    Plain("fBGLineLineColorB", &Table::fBGLineLineColorB, 0.0),
    Plain("fJSFillColorR", &Table::fJSFillColorR, 1.0),
    Plain("fJSFillColorG", &Table::fJSFillColorG, 1.0),
    Plain("fJSFillColorB", &Table::fJSFillColorB, 0.0),
    Plain("fOSFillColorR", &Table::fOSFillColorR, 1.0),
    Plain("fOSFillColorG", &Table::fOSFillColorG, 1.0),
    Plain("fOSFillColorB", &Table::fOSFillColorB, 1.0),
    Plain("fBTTextColorR", &Table::fBTTextColorR, 0.0),
    Plain("fBTTextColorG", &Table::fBTTextColorG, 0.0),
    Plain("fBTTextColorB", &Table::fBTTextColorB, 0.0),
    Plain("strBTFontName", &Table::strBTFontName, {0, kSongTi}),
    Plain("iBTUnderline", &Table::iBTUnderline, 0),
    Plain("iBTStrikeOut", &Table::iBTStrikeOut, 0),
    Plain("iBTItalic", &Table::iBTItalic, 0),
    Plain("iBTTextWeight", &Table::iBTTextWeight, 1),
    Plain("fBTFontHight", &Table::fBTFontHight, 14.0),
    Plain("fBGTextColorR", &Table::fBGTextColorR, 0.0),
    Plain("fBGTextColorG", &Table::fBGTextColorG, 0.0),
    Plain("fBGTextColorB", &Table::fBGTextColorB, 0.0),
    Plain("strBGFontName", &Table::strBGFontName, {0, kSongTi}),
    Plain("iBGUnderline", &Table::iBGUnderline, 0),
    Plain("iBGStrikeOut", &Table::iBGStrikeOut, 0),
    Plain("iBGItalic", &Table::iBGItalic, 0),
    Plain("iBGTextWeight", &Table::iBGTextWeight, 0),
    Plain("fBGFontHight", &Table::fBGFontHight, 14.0),
};

using Tech = MarkTechnicalDefualPropty;
// Written out without Plain because some rows need two different values: iEdgeLineType pairs 1
// with 0, fBTFontHight 17.0 with 18.0, iBTTextWeight 1 with 700 and iContentTextWeight 0 with 400.
// Folding these into one value would change what an empty attribute reads as. fBTTextTransp and
// fBTTextTranps are separate rows with separate members, as are the two Content ones, so neither
// spelling may be merged into the other.
constexpr FieldSpec<Tech> kTechnical[] = {
    {"iEdgeDisplay", &Tech::iEdgeDisplay, {1}, {1}},
    {"iEdgeLineType", &Tech::iEdgeLineType, {1}, {0}},
    {"fEdgeWeight", &Tech::fEdgeWeight, {20.0}, {20.0}},
    {"fEdgeColorR", &Tech::fEdgeColorR, {0.0}, {0.0}},
    {"fEdgeColorG", &Tech::fEdgeColorG, {0.0}, {0.0}},
    {"fEdgeColorB", &Tech::fEdgeColorB, {1.0}, {1.0}},
    {"fEdgeTransp", &Tech::fEdgeTransp, {0.0}, {0.0}},
    {"iFilledDisplay", &Tech::iFilledDisplay, {1}, {1}},
    {"fFillColorR", &Tech::fFillColorR, {1.0}, {1.0}},
    {"fFillColorG", &Tech::fFillColorG, {1.0}, {1.0}},
    {"fFillColorB", &Tech::fFillColorB, {0.0}, {0.0}},
    {"fFillTransp", &Tech::fFillTransp, {0.0}, {0.0}},
    {"fBTTextColorR", &Tech::fBTTextColorR, {0.0}, {0.0}},
    {"fBTTextColorG", &Tech::fBTTextColorG, {0.0}, {0.0}},
    {"fBTTextColorB", &Tech::fBTTextColorB, {0.0}, {0.0}},
    {"fBTTextTransp", &Tech::fBTTextTransp, {0.0}, {0.0}},
    {"fBTTextLineSpacing", &Tech::fBTTextLineSpacing, {1.0}, {1.0}},
    {"strBTFontName", &Tech::strBTFontName, {0, kKaiTi}, {0, kKaiTi}},
    {"iBTUnderline", &Tech::iBTUnderline, {0}, {0}},
    {"iBTStrikeOut", &Tech::iBTStrikeOut, {0}, {0}},
    {"iBTItalic", &Tech::iBTItalic, {0}, {0}},
    {"iBTTextWeight", &Tech::iBTTextWeight, {1}, {700}},
    {"fBTFontHight", &Tech::fBTFontHight, {17.0}, {18.0}},
    {"fBTTextTranps", &Tech::fBTTextTranps, {0.0}, {0.0}},
    {"iBTTextAlignment", &Tech::iBTTextAlignment, {1}, {1}},
    {"fContentTextColorR", &Tech::fContentTextColorR, {0.0}, {0.0}},
    {"fContentTextColorG", &Tech::fContentTextColorG, {0.0}, {0.0}},
    {"fContentTextColorB", &Tech::fContentTextColorB, {0.0}, {0.0}},
    {"fContentTextTransp", &Tech::fContentTextTransp, {0.0}, {0.0}},
    {"fContentTextLineSpacing", &Tech::fContentTextLineSpacing, {0.0}, {0.0}},
    {"strContentFontName", &Tech::strContentFontName, {0, kKaiTi}, {0, kKaiTi}},
    {"iContentUnderline", &Tech::iContentUnderline, {0}, {0}},
    {"iContentStrikeOut", &Tech::iContentStrikeOut, {0}, {0}},
    {"iContentItalic", &Tech::iContentItalic, {0}, {0}},
    {"iContentTextWeight", &Tech::iContentTextWeight, {0}, {400}},
    {"fContentFontHight", &Tech::fContentFontHight, {14.0}, {14.0}},
    {"fContentTextTranps", &Tech::fContentTextTranps, {0.0}, {0.0}},
};

}  // namespace

// Depends on the table alone, so the result is the same whatever has been loaded or set before.
MarkTableMXBDefualPropty CKqMarkTableMXBDefualtPropty::CompiledIn() { return markdefaults::CompiledIn<Table>(kTable); }

// Writes the current record into the element under the attribute names of kTable. Putting the
// element on disk is left to the caller.
bool CKqMarkTableMXBDefualtPropty::Save(CKqFile::Element& element) {
    markdefaults::Write<Table>(CKqDefualtPropty::m_pMarkTableMXBDefualPropty, kTable, element);
    return true;
}

// Changes the shared record in place and does not save, so loading by itself does not rewrite the
// settings file.
bool CKqMarkTableMXBDefualtPropty::Onitial(CKqFile::Element& element) {
    markdefaults::Read<Table>(CKqDefualtPropty::m_pMarkTableMXBDefualPropty, kTable, element);
    return true;
}

// All five fill, line and text colours and the edge colour are pointers to at least three floats,
// read without a check. There is no way to leave a field unchanged: the whole record is replaced.
bool CKqMarkTableMXBDefualtPropty::SetDefualt(int iEdgeType, float fEdgeTransp, float fEdgeWeight,
                                              const float* fEdgeColor, float fBTEdgeWeight, float fBGLineWeight,
                                              const float* fBGLineLineColor, const float* fJSFillColor,
                                              const float* fOSFillColor, const float* fBTTextColor,
                                              std::string strBTFontName, int iBTUnderline, int iBTStrikeOut,
                                              int iBTItalic, int iBTTextWeight, float fBTFontHight,
                                              const float* fBGTextColor, std::string strBGFontName,
                                              int iBGUnderline, int iBGStrikeOut, int iBGItalic, int iBGTextWeight,
                                              float fBGFontHight) {
    // Members are filled by position, so the order must follow MarkTableMXBDefualPropty exactly.
    // Both font names are by-value parameters and are moved in. A swap of the two would compile,
    // as would one between neighbouring floats such as fBTEdgeWeight and fBGLineWeight.
    CKqDefualtPropty::m_pMarkTableMXBDefualPropty = {
        iEdgeType,           fEdgeTransp,         fEdgeWeight,         fEdgeColor[0],       fEdgeColor[1],
        fEdgeColor[2],       fBTEdgeWeight,       fBGLineWeight,       fBGLineLineColor[0], fBGLineLineColor[1],
        fBGLineLineColor[2], fJSFillColor[0],     fJSFillColor[1],     fJSFillColor[2],     fOSFillColor[0],
        fOSFillColor[1],     fOSFillColor[2],     fBTTextColor[0],     fBTTextColor[1],     fBTTextColor[2],
        std::move(strBTFontName), iBTUnderline,   iBTStrikeOut,        iBTItalic,           iBTTextWeight,
        fBTFontHight,        fBGTextColor[0],     fBGTextColor[1],     fBGTextColor[2],     std::move(strBGFontName),
        iBGUnderline,        iBGStrikeOut,        iBGItalic,           iBGTextWeight,       fBGFontHight};
    // Comes after the assignment, because Save takes no arguments and has to find the new values
    // in the shared record.
    return CKqDefualtPropty::Save() == 1;
}

// The first of each pair of unequal rows matters to a maintainer here too: a record built from the
// table need not equal one read from an element with empty attributes.
MarkTechnicalDefualPropty CKqMarkTechnicalDefualtPropty::CompiledIn() {
    return markdefaults::CompiledIn<Tech>(kTechnical);
}

// Both members of each Transp and Tranps pair are written, since each has its own row.
bool CKqMarkTechnicalDefualtPropty::Save(CKqFile::Element& element) {
    markdefaults::Write<Tech>(CKqDefualtPropty::m_pMarkTechnicalDefualPropty, kTechnical, element);
    return true;
}

// Reads through the same table as Save, so a row added there is both written and read without a
// change here.
bool CKqMarkTechnicalDefualtPropty::Onitial(CKqFile::Element& element) {
    markdefaults::Read<Tech>(CKqDefualtPropty::m_pMarkTechnicalDefualPropty, kTechnical, element);
    return true;
}

// Takes the edge, fill, BT and Content settings in struct order. The text weights are stored as
// given, with no mapping between values such as 1 and 700.
bool CKqMarkTechnicalDefualtPropty::SetDefualt(
    int iEdgeDisplay, int iEdgeLineType, float fEdgeWeight, const float* fEdgeColor, float fEdgeTransp,
    int iFilledDisplay, const float* fFillColor, float fFillTransp, const float* fBTTextColor, float fBTTextTransp,
    float fBTTextLineSpacing, std::string strBTFontName, int iBTUnderline, int iBTStrikeOut, int iBTItalic,
    int iBTTextWeight, float fBTFontHight, float fBTTextTranps, int iBTTextAlignment, const float* fContentTextColor,
    float fContentTextTransp, float fContentTextLineSpacing, std::string strContentFontName, int iContentUnderline,
    int iContentStrikeOut, int iContentItalic, int iContentTextWeight, float fContentFontHight,
    float fContentTextTranps) {
    // Positional again: fBTTextTransp follows the BT colour, while fBTTextTranps follows the BT
    // font height. Both are floats, so exchanging them would compile and save each value under the
    // other's attribute.
    CKqDefualtPropty::m_pMarkTechnicalDefualPropty = {
        iEdgeDisplay,        iEdgeLineType,       fEdgeWeight,        fEdgeColor[0],
        fEdgeColor[1],       fEdgeColor[2],       fEdgeTransp,        iFilledDisplay,
        fFillColor[0],       fFillColor[1],       fFillColor[2],      fFillTransp,
        fBTTextColor[0],     fBTTextColor[1],     fBTTextColor[2],    fBTTextTransp,
        fBTTextLineSpacing,  std::move(strBTFontName), iBTUnderline,  iBTStrikeOut,
        iBTItalic,           iBTTextWeight,       fBTFontHight,       fBTTextTranps,
        iBTTextAlignment,    fContentTextColor[0], fContentTextColor[1], fContentTextColor[2],
        fContentTextTransp,  fContentTextLineSpacing, std::move(strContentFontName), iContentUnderline,
        iContentStrikeOut,   iContentItalic,      iContentTextWeight, fContentFontHight,
        fContentTextTranps};
    // A false result concerns the file; the record assigned above is not rolled back.
    return CKqDefualtPropty::Save() == 1;
}
