/*
 * Three groups of default-style values, each a plain record paired with a class of static
 * functions. CompiledIn() hands back a record by value, while Save() and Onitial() work on an
 * element of the settings file that the caller supplies. The classes declare no data members, so
 * an object of them carries no style.
 */
#pragma once
// The default styles of the angle arrow ("MarkAngleArrowPropty"), the arrow
// label ("MarkArrowLabelPropty") and the magnetic-force line
// ("MarkMagneticForceLinePropty"). Colours are R, G, B from 0 to 1.
#include <string>

#include "markdefaults/kq_file.h"

// The zeros only give a new record a defined state. They are separate from the compiled-in style,
// which CompiledIn() returns.
struct MarkangleArrowDefualPropty {
    int iEdgeDisplay = 0;
    int iEdgeType = 0;
    float fEdgeWeight = 0;
    float fEdgeColorR = 0, fEdgeColorG = 0, fEdgeColorB = 0;
    float fEdgeTransp = 0;
    int iIsFill = 0;
    float fFillColorR = 0, fFillColorG = 0, fFillColorB = 0;
    float fFillTransp = 0;
};

struct MarkArrowLabelDefualPropty {
    int iEdgeSizeByText = 0;
    int iEdgeDisplay = 0;
    int iEdgeType = 0;
    float fEdgeWeight = 0;
    float fEdgeColorR = 0, fEdgeColorG = 0, fEdgeColorB = 0;
    float fEdgeTransp = 0;
    int iFilledDisplay = 0;
    float fFillColorR = 0, fFillColorG = 0, fFillColorB = 0;
    float fFillTransp = 0;
    float fTextColorR = 0, fTextColorG = 0, fTextColorB = 0;
    float fTextTransp = 0;
    float fTextLineSpacing = 0;
    // This string member means the record has to be copied by assignment, not as raw bytes.
    std::string strFontName;
    int iUnderline = 0;
    int iStrikeOut = 0;
    int iItalic = 0;
    int iTextWeight = 0;
    // Held as a float although the setter takes an int, so 12 becomes 12.0. A brace list needs an
    // explicit cast for that conversion.
    float fFontHight = 0;
    float fTextTopSpacing = 0;
    float fTextLeftSpacing = 0;
    float fTextRightSpacing = 0;
    float fTextBottomSpacing = 0;
    int iTextVAlignment = 0;
    int iTextHAlignment = 0;
};

struct MarkMagneticForceLineDefualPropty {
    int iLineSpacing = 0;
    int iLineType = 0;
    float fLineColorR = 0, fLineColorG = 0, fLineColorB = 0;
};

// Each setter stores its arguments and rewrites the whole settings file;
// false when the file could not be written (the new values stay).
class CKqMarkAngleArrowDefualtPropty {
public:
    static MarkangleArrowDefualPropty CompiledIn();
    static bool Save(CKqFile::Element& element);
    static bool Onitial(CKqFile::Element& element);
    // The arguments follow the record's field order, with each colour passed as one pointer. The
    // pointer carries no length, so the type does not show that three floats are meant.
    static bool SetDefualt(int iEdgeDisplay, int iEdgeType, float fEdgeWeight, const float* fEdgeColor,
                           float fEdgeTransp, int iIsFill, const float* fFillColor, float fFillTransp);
};

class CKqMarkArrowLabelDefualtPropty {
public:
    static MarkArrowLabelDefualPropty CompiledIn();
    static bool Save(CKqFile::Element& element);
    static bool Onitial(CKqFile::Element& element);
    // The font height comes as a whole number.
    static bool SetDefualt(int iEdgeSizeByText, int iEdgeDisplay, int iEdgeType, float fEdgeWeight,
                           const float* fEdgeColor, float fEdgeTransp, int iFilledDisplay, const float* fFillColor,
                           float fFillTransp, const float* fTextColor, float fTextTransp, float fTextLineSpacing,
                           std::string strFontName, int iUnderline, int iStrikeOut, int iItalic, int iTextWeight,
                           int fFontHight, float fTextTopSpacing, float fTextLeftSpacing, float fTextRightSpacing,
                           float fTextBottomSpacing, int iTextVAlignment, int iTextHAlignment);
};

class CKqMarkMagneticForceLineDefualtPropty {
public:
    static MarkMagneticForceLineDefualPropty CompiledIn();
    static bool Save(CKqFile::Element& element);
    static bool Onitial(CKqFile::Element& element);
    // Spacing and type are both ints, so swapping them still compiles.
    static bool SetDefualt(int iLineSpacing, int iLineType, const float* fLineColor);
};
