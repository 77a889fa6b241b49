/*
 * Declares two plain value records for number marks and two classes of static methods that build,
 * save, load and replace them. The classes have no data members, because the current records are
 * kept in CKqDefualtPropty. The setters fill the structs by position, so member order matters as
 * much as member names. The zeros and empty strings given here are just starting values; the
 * working defaults come from CompiledIn.
 */
#pragma once
// The default styles of the number mark ("MarkNumberPropty") and the 3D
// number mark ("Mark3DNumberPropty"). Colours are R, G, B from 0 to 1.
#include <string>

#include "markdefaults/kq_file.h"

// An aggregate without constructors, which lets SetDefualt assign it from one braced list. A
// member added in the middle shifts all later values of that list, so struct, setter list and
// field table must change together.
struct MarkNumberDefualPropty {
    int FreeAlignment = 0;
    int iDisplayType = 0;
    int LineType = 0;
    float LineColorR = 0, LineColorG = 0, LineColorB = 0;
    float LineWeight = 0;
    float LineTransp = 0;
    float MarkColorR = 0, MarkColorG = 0, MarkColorB = 0;
    float MarkSize = 0;
    float MarkTransp = 0;
    int CircleLineType = 0;
    float CircleLineWeight = 0;
    float CircleLineColorR = 0, CircleLineColorG = 0, CircleLineColorB = 0;
    float CircleLineTransp = 0;
    float FillTransp = 0;
    float FillColorR = 0, FillColorG = 0, FillColorB = 0;
    int ShapeStyle = 0;
    int LeadLineType = 0;
    float LeadLineWeight = 0;
    float LeadLineColorR = 0, LeadLineColorG = 0, LeadLineColorB = 0;
    float LeadLineTransp = 0;
    int SameShowType = 0;
    int iWeldShapeType = 0;
    float fWeldShapeSize = 0;
    float fWeldShapeEdgeWidth = 0;
    float WeldShapeFillColorR = 0, WeldShapeFillColorG = 0, WeldShapeFillColorB = 0;
    float WeldShapeEdgeColorR = 0, WeldShapeEdgeColorG = 0, WeldShapeEdgeColorB = 0;
    int iWeldPosition = 0;
    float TextTranps = 0;
    float fTextColorR = 0, fTextColorG = 0, fTextColorB = 0;
    // Empty in a record made with {}, while CompiledIn puts a font name here.
    std::string strFontName;
    int iUnderline = 0;
    int iStrikeOut = 0;
    int iItalic = 0;
    int iTextWeight = 0;
    float fFontHight = 0;
    float fTextLineSpacing = 0;
    // Last in the record, but written after "iWeldPosition".
    float fWeldTranps = 0;
};

// Shares the line, mark, circle and fill members with the record above but has no display type,
// lead line or weld members. Instead of font settings it keeps a text with its colour,
// transparency and height.
struct Mark3DNumberDefualPropty {
    int FreeAlignment = 0;
    int LineType = 0;
    float LineColorR = 0, LineColorG = 0, LineColorB = 0;
    float LineWeight = 0;
    float LineTransp = 0;
    float MarkColorR = 0, MarkColorG = 0, MarkColorB = 0;
    float MarkSize = 0;
    float MarkTransp = 0;
    int CircleLineType = 0;
    float CircleLineWeight = 0;
    float CircleLineColorR = 0, CircleLineColorG = 0, CircleLineColorB = 0;
    float CircleLineTransp = 0;
    float FillTransp = 0;
    float FillColorR = 0, FillColorG = 0, FillColorB = 0;
    // The text itself is part of the default style: the field table pairs "A" with an empty
    // string.
    std::string strText;
    float TextColorR = 0, TextColorG = 0, TextColorB = 0;
    float TextTranps = 0;
    float TextHeight = 0;
};

// Each setter stores its arguments and rewrites the whole settings file;
// false when the file could not be written (the new values stay).
class CKqMarkNumberDefualtPropty {
public:
    // Returns a fresh record by value and does not change the current one; a caller must assign
    // the result for it to take effect.
    static MarkNumberDefualPropty CompiledIn();
    // Fills the given element from the current record. The settings file is written by
    // CKqDefualtPropty::Save, which the setter calls.
    static bool Save(CKqFile::Element& element);
    static bool Onitial(CKqFile::Element& element);
    // Each colour argument is a pointer to at least three floats in R, G, B order. fWeldTranps is
    // the last parameter, well away from iWeldPosition, as in the record.
    static bool SetDefualt(int FreeAlignment, int iDisplayType, int LineType, const float* lineColour,
                           float LineWeight, float LineTransp, const float* markColour, float MarkSize,
                           float MarkTransp, int CircleLineType, float CircleLineWeight,
                           const float* circleLineColour, float CircleLineTransp, float FillTransp,
                           const float* fillColour, int ShapeStyle, int LeadLineType, float LeadLineWeight,
                           const float* leadLineColour, float LeadLineTransp, int SameShowType, int iWeldShapeType,
                           float fWeldShapeSize, float fWeldShapeEdgeWidth, const float* weldFillColour,
                           const float* weldEdgeColour, int iWeldPosition, float TextTranps,
                           const float* textColour, std::string strFontName, int iUnderline, int iStrikeOut,
                           int iItalic, int iTextWeight, float fFontHight, float fTextLineSpacing,
                           float fWeldTranps);
};

class CKq3DMarkNumberDefualtPropty {
public:
    static Mark3DNumberDefualPropty CompiledIn();
    static bool Save(CKqFile::Element& element);
    static bool Onitial(CKqFile::Element& element);
    // A text height of 0 is stored as 10.
    static bool SetDefualt(int FreeAlignment, int LineType, const float* lineColour, float LineWeight,
                           float LineTransp, const float* markColour, float MarkSize, float MarkTransp,
                           int CircleLineType, float CircleLineWeight, const float* circleLineColour,
                           float CircleLineTransp, float FillTransp, const float* fillColour, std::string strText,
                           const float* textColour, float TextTranps, float TextHeight);
};
