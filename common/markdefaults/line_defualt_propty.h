#pragma once
// The default style of plain lines: record and its element "LinePropty".
#include <string>

#include "markdefaults/kq_file.h"

struct LineDefualPropty {
    int LineType = 0;
    float LineWeight = 0;  // twentieths of a point
    float LineColorR = 0;
    float LineColorG = 0;
    float LineColorB = 0;
    int StartArrow = 0;
    int EndArrow = 0;
    int StartArrowSize = 0;
    int EndArrowSize = 0;
    float Transp = 0;
};

class CKqLineDefualtPropty {
public:
    static LineDefualPropty CompiledIn();
    static bool Save(CKqFile::Element& element);
    static bool Onitial(CKqFile::Element& element);
    // Stores the values (a weight of 0 as 1.0) and rewrites the settings
    // file; false when the file could not be written (the values stay).
    static bool SetDefualt(int lineType, float lineWeight, const float* colour, int startArrow, int endArrow,
                           int startArrowSize, int endArrowSize, float transp);
};
