#pragma once
// The default styles of the label ("MarkLabelPropty") and of the no-brand
// label, a label without circle, shape or lead line, which has no element
// in the settings file. Colours are R, G, B from 0 to 1.
#include <string>

#include "markdefaults/kq_file.h"

struct MarkLabelDefualPropty {
    int FreeAlignment = 0;
    int LineType = 0;
    float LineColorR = 0, LineColorG = 0, LineColorB = 0;
    float LineWeight = 0;
    float LineTransp = 0;
    float MarkColorR = 0, MarkColorG = 0, MarkColorB = 0;
    float MarkSize = 0;
    float MarkTrans = 0;
    int CircleLineType = 0;
    float CircleLineWeight = 0;
    float CircleLineColorR = 0, CircleLineColorG = 0, CircleLineColorB = 0;
    float CircleLineTransp = 0;
    float CircleFillTransp = 0;
    float CircleFillColorR = 0, CircleFillColorG = 0, CircleFillColorB = 0;
    int ShapeStyle = 0;
    int LeadLineType = 0;
    float LeadLineWeight = 0;
    float LeadLineColorR = 0, LeadLineColorG = 0, LeadLineColorB = 0;
    float LeadLineTransp = 0;
    float TextTranps = 0;
    float fTextColorR = 0, fTextColorG = 0, fTextColorB = 0;
    std::string strFontName;
    int iUnderline = 0;
    int iStrikeOut = 0;
    int iItalic = 0;
    int iTextWeight = 0;
    float fFontHight = 0;
    float fTextLineSpacing = 0;
};

struct MarkNoBrandLabelDefaultPropty {
    int FreeAlignment = 0;
    int LineType = 0;
    float LineColorR = 0, LineColorG = 0, LineColorB = 0;
    float LineWeight = 0;
    float LineTransp = 0;
    float MarkColorR = 0, MarkColorG = 0, MarkColorB = 0;
    float MarkSize = 0;
    float MarkTrans = 0;
    float TextTranps = 0;
    float fTextColorR = 0, fTextColorG = 0, fTextColorB = 0;
    std::string strFontName;
    int iUnderline = 0;
    int iStrikeOut = 0;
    int iItalic = 0;
    int iTextWeight = 0;
    float fFontHight = 0;
    float fTextLineSpacing = 0;
};

// Each setter stores its arguments and rewrites the whole settings file;
// false when the file could not be written (the new values stay).
class CKqMarkLaberDefualtPropty {
public:
    static MarkLabelDefualPropty CompiledIn();
    static bool Save(CKqFile::Element& element);
    static bool Onitial(CKqFile::Element& element);
    static bool SetDefualt(int FreeAlignment, int LineType, const float* lineColour, float LineWeight,
                           float LineTransp, const float* markColour, float MarkSize, float MarkTrans,
                           int CircleLineType, float CircleLineWeight, const float* circleLineColour,
                           float CircleLineTransp, float CircleFillTransp, const float* circleFillColour,
                           int ShapeStyle, int LeadLineType, float LeadLineWeight, const float* leadLineColour,
                           float LeadLineTransp, float TextTranps, const float* textColour, std::string strFontName,
                           int iUnderline, int iStrikeOut, int iItalic, int iTextWeight, float fFontHight,
                           float fTextLineSpacing);
};

// The store never writes or reads this kind: Save and Onitial serve a
// caller's own element, and the setter's values live in the record only.
class CKqMarkNoBrandLaberDefualtPropty {
public:
    static MarkNoBrandLabelDefaultPropty CompiledIn();
    static bool Save(CKqFile::Element& element);
    static bool Onitial(CKqFile::Element& element);
    static bool SetDefualt(int FreeAlignment, int LineType, const float* lineColour, float LineWeight,
                           float LineTransp, const float* markColour, float MarkSize, float MarkTrans,
                           float TextTranps, const float* textColour, std::string strFontName, int iUnderline,
                           int iStrikeOut, int iItalic, int iTextWeight, float fFontHight, float fTextLineSpacing);
};
