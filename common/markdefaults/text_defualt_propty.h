#pragma once
// The default styles of the three text kinds: text box ("MarkTextBoxPropty"),
// 2D text ("Mark2DTextPropty") and text arrow ("MarkTextArrowPropty").
// Weights are in twentieths of a point, transparencies in percent, colours
// R, G, B from 0 to 1. The text box record is the one read outside the
// store: by every new text box and by the drawing operators' rubber bands.
#include <string>

#include "markdefaults/kq_file.h"

struct MarkTextBoxDefualPropty {
    int iEdgeSizeByText = 0;
    int iEdgeDisplay = 0;
    int iEdgeShape = 0;
    int iEdgeType = 0;
    float fEdgeWeight = 0;
    float fEdgeColorR = 0, fEdgeColorG = 0, fEdgeColorB = 0;
    float fEdgeTransp = 0;
    int iFilledDisplay = 0;
    float fFillColorR = 0, fFillColorG = 0, fFillColorB = 0;
    float fFillTransp = 0;
    float fTextColorR = 0, fTextColorG = 0, fTextColorB = 0;
    float fTextTransp = 0;
    float fTextLineSpacing = 0;  // index of the line-spacing choice
    std::string FontName;
    int iUnderLine = 0;
    int iStrikeOut = 0;
    int iItalic = 0;
    int iTextWeight = 0;
    float fFontHight = 0;
    float fTextTopSpacing = 0;
    float fTextLeftSpacing = 0;
    float fTextRightSpacing = 0;
    float fTextBottomSpacing = 0;
    int iTextVAlignment = 0;
    int iTextHAlignment = 0;
};

struct Mark2DTextDefualPropty {
    float fTextColorR = 0, fTextColorG = 0, fTextColorB = 0;
    float fTextTransp = 0;
    float fTextLineSpacing = 0;
    std::string FontName;
    int iUnderline = 0;
    int iStrikeOut = 0;
    int iItalic = 0;
    int iTextWeight = 0;
    float fFontHight = 0;
};

struct MarkTextArrowDefualPropty {
    int iEdgeType = 0;
    float fEdgeWeight = 0;
    float fEdgeColorR = 0, fEdgeColorG = 0, fEdgeColorB = 0;
    float fEdgeTransp = 0;
    int iFilledDisplay = 0;
    float fFillColorR = 0, fFillColorG = 0, fFillColorB = 0;
    float fFillTransp = 0;
    int iTextDisplay = 0;
    float fTextLineSpacing = 0;
    float fTextColorR = 0, fTextColorG = 0, fTextColorB = 0;
    std::string strFontName;
    int iUnderline = 0;
    int iStrikeOut = 0;
    int iItalic = 0;
    int iTextWeight = 0;
    float fFontHight = 0;
    int iTextOnMid = 0;
    float fLeftSpace = 0;
};

// Each SetDefualt stores its arguments (colours as three floats R, G, B)
// and rewrites the whole settings file; false when the file could not be
// written, in which case the new values stay in the record all the same.
class CKqMarkTextBoxDefualtPropty {
public:
    static MarkTextBoxDefualPropty CompiledIn();
    static bool Save(CKqFile::Element& element);
    static bool Onitial(CKqFile::Element& element);
    static bool SetDefualt(int iEdgeSizeByText, int iEdgeDisplay, int iEdgeShape, int iEdgeType, float fEdgeWeight,
                           const float* edgeColour, float fEdgeTransp, int iFilledDisplay, const float* fillColour,
                           float fFillTransp, const float* textColour, float fTextTransp, float fTextLineSpacing,
                           std::string fontName, int iUnderLine, int iStrikeOut, int iItalic, int iTextWeight,
                           float fFontHight, float fTextTopSpacing, float fTextLeftSpacing, float fTextRightSpacing,
                           float fTextBottomSpacing, int iTextVAlignment, int iTextHAlignment);
};

class CKqMark2DTextDefualtPropty {
public:
    static Mark2DTextDefualPropty CompiledIn();
    static bool Save(CKqFile::Element& element);
    static bool Onitial(CKqFile::Element& element);
    static bool SetDefualt(const float* textColour, float fTextTransp, float fTextLineSpacing, std::string fontName,
                           int iUnderline, int iStrikeOut, int iItalic, int iTextWeight, float fFontHight);
};

class CKqMarkTextArrowDefualtPropty {
public:
    static MarkTextArrowDefualPropty CompiledIn();
    static bool Save(CKqFile::Element& element);
    static bool Onitial(CKqFile::Element& element);
    static bool SetDefualt(int iEdgeType, float fEdgeWeight, const float* edgeColour, float fEdgeTransp,
                           int iFilledDisplay, const float* fillColour, float fFillTransp, int iTextDisplay,
                           float fTextLineSpacing, const float* textColour, std::string fontName, int iUnderline,
                           int iStrikeOut, int iItalic, int iTextWeight, float fFontHight, int iTextOnMid,
                           float fLeftSpace);
};
