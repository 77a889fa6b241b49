/*
 * Declares two value records and, for each, a class of static methods that builds, saves, loads or
 * replaces it. The records hold data without behaviour, and the current copies live in
 * CKqDefualtPropty. A setter call goes from arguments to the current record and on to the settings
 * file. The setters rely on the order of the struct members, so reordering a struct means
 * reordering its setter's list as well.
 */
#pragma once
// The default styles of the table ("MarkTableMXBPropty") and of the
// technical requirement ("MarkTechnicalRequirementPropty"). Both have two
// groups of text settings. Colours are R, G, B from 0 to 1.
#include <string>

#include "markdefaults/kq_file.h"

// The two text groups carry the prefixes BT and BG and hold the same set of settings: colour, font
// name, underline, strike-out, italic, weight and height. Unlike the record below, neither has a
// transparency or line spacing.
struct MarkTableMXBDefualPropty {
    int iEdgeType = 0;
    float fEdgeTransp = 0;
    float fEdgeWeight = 0;
    float fEdgeColorR = 0, fEdgeColorG = 0, fEdgeColorB = 0;
    // A weight of its own but no colour of its own; the grid-like BG line below has both.
    float fBTEdgeWeight = 0;
    float fBGLineWeight = 0;
    float fBGLineLineColorR = 0, fBGLineLineColorG = 0, fBGLineLineColorB = 0;
    float fJSFillColorR = 0, fJSFillColorG = 0, fJSFillColorB = 0;
    float fOSFillColorR = 0, fOSFillColorG = 0, fOSFillColorB = 0;
    float fBTTextColorR = 0, fBTTextColorG = 0, fBTTextColorB = 0;
    std::string strBTFontName;
    int iBTUnderline = 0;
    int iBTStrikeOut = 0;
    int iBTItalic = 0;
    int iBTTextWeight = 0;
    float fBTFontHight = 0;
    float fBGTextColorR = 0, fBGTextColorG = 0, fBGTextColorB = 0;
    std::string strBGFontName;
    int iBGUnderline = 0;
    int iBGStrikeOut = 0;
    int iBGItalic = 0;
    int iBGTextWeight = 0;
    float fBGFontHight = 0;
};

// Its text groups are prefixed BT and Content. They match member for member, except that the BT
// group ends with an alignment the Content group lacks.
struct MarkTechnicalDefualPropty {
    int iEdgeDisplay = 0;
    int iEdgeLineType = 0;
    float fEdgeWeight = 0;
    float fEdgeColorR = 0, fEdgeColorG = 0, fEdgeColorB = 0;
    float fEdgeTransp = 0;
    int iFilledDisplay = 0;
    float fFillColorR = 0, fFillColorG = 0, fFillColorB = 0;
    float fFillTransp = 0;
    float fBTTextColorR = 0, fBTTextColorG = 0, fBTTextColorB = 0;
    // Distinct from fBTTextTranps further down: both are stored, saved and loaded separately, so
    // code that sets one does not affect the other.
    float fBTTextTransp = 0;
    float fBTTextLineSpacing = 0;
    std::string strBTFontName;
    int iBTUnderline = 0;
    int iBTStrikeOut = 0;
    int iBTItalic = 0;
    int iBTTextWeight = 0;
    float fBTFontHight = 0;
    float fBTTextTranps = 0;
    int iBTTextAlignment = 0;
    float fContentTextColorR = 0, fContentTextColorG = 0, fContentTextColorB = 0;
    // Paired in the same way with fContentTextTranps, the last member.
    float fContentTextTransp = 0;
    float fContentTextLineSpacing = 0;
    std::string strContentFontName;
    int iContentUnderline = 0;
    int iContentStrikeOut = 0;
    int iContentItalic = 0;
    int iContentTextWeight = 0;
    float fContentFontHight = 0;
    float fContentTextTranps = 0;
};

// Each setter stores its arguments and rewrites the whole settings file;
// false when the file could not be written (the new values stay).
class CKqMarkTableMXBDefualtPropty {
public:
    // Gives the values to start from when nothing has been loaded; a default-constructed record
    // holds zeros and empty font names instead.
    static MarkTableMXBDefualPropty CompiledIn();
    static bool Save(CKqFile::Element& element);
    static bool Onitial(CKqFile::Element& element);
    // Needs a value for each member, with each colour given as a pointer to three floats. The font
    // names are taken by value, so a caller may move a string in.
    static bool SetDefualt(int iEdgeType, float fEdgeTransp, float fEdgeWeight, const float* fEdgeColor,
                           float fBTEdgeWeight, float fBGLineWeight, const float* fBGLineLineColor,
                           const float* fJSFillColor, const float* fOSFillColor, const float* fBTTextColor,
                           std::string strBTFontName, int iBTUnderline, int iBTStrikeOut, int iBTItalic,
                           int iBTTextWeight, float fBTFontHight, const float* fBGTextColor,
                           std::string strBGFontName, int iBGUnderline, int iBGStrikeOut, int iBGItalic,
                           int iBGTextWeight, float fBGFontHight);
};

// Has the same four operations as the table class but works on its own record, so setting one
// style leaves the other's values alone, although both end up in the same settings file.
class CKqMarkTechnicalDefualtPropty {
public:
    static MarkTechnicalDefualPropty CompiledIn();
    static bool Save(CKqFile::Element& element);
    static bool Onitial(CKqFile::Element& element);
    // The arguments follow the struct's order, with each colour triple folded into one pointer.
    static bool SetDefualt(int iEdgeDisplay, int iEdgeLineType, float fEdgeWeight, const float* fEdgeColor,
                           float fEdgeTransp, int iFilledDisplay, const float* fFillColor, float fFillTransp,
                           const float* fBTTextColor, float fBTTextTransp, float fBTTextLineSpacing,
                           std::string strBTFontName, int iBTUnderline, int iBTStrikeOut, int iBTItalic,
                           int iBTTextWeight, float fBTFontHight, float fBTTextTranps, int iBTTextAlignment,
                           const float* fContentTextColor, float fContentTextTransp,
                           float fContentTextLineSpacing, std::string strContentFontName, int iContentUnderline,
                           int iContentStrikeOut, int iContentItalic, int iContentTextWeight,
                           float fContentFontHight, float fContentTextTranps);
};
