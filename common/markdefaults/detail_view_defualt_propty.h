#pragma once
// The default styles of the detail view ("DetailViewPropty") and of the
// image ("MarkImagePropty"). Colours are R, G, B from 0 to 1.
#include "markdefaults/kq_file.h"

struct DetailViewDefualPropty {
    int ShowType = 0;
    int FreeAlignment = 0;
    int EdgeType = 0;
    float EdgeWeight = 0;
    float EdgeColorR = 0, EdgeColorG = 0, EdgeColorB = 0;
    float EdgeTransp = 0;
    int EareFrameType = 0;
    float EareFrameWeight = 0;
    float EareFrameColorR = 0, EareFrameColorG = 0, EareFrameColorB = 0;
    float EareFrameTransp = 0;
    int LeadLineType = 0;
    float LeadLineWeight = 0;
    float LeadLineColorR = 0, LeadLineColorG = 0, LeadLineColorB = 0;
    float LeadLineTransp = 0;
    // Last in the record, but written first.
    int ArrowType = 0;
    int ArrowSize = 0;
};

struct MarkImageDefualPropty {
    int iEdgeType = 0;
    float fEdgeColorR = 0, fEdgeColorG = 0, fEdgeColorB = 0;
    float fEdgeTransp = 0;
    int iEdgeShape = 0;
    float fEdgeWeight = 0;
    float fImageHeight = 0;
    float fImagePositionY = 0;
    int iImageOrRadio = 0;
};

// Each setter stores its arguments and rewrites the whole settings file;
// false when the file could not be written (the new values stay).
class CKqDetailViewDefualtPropty {
public:
    static DetailViewDefualPropty CompiledIn();
    static bool Save(CKqFile::Element& element);
    static bool Onitial(CKqFile::Element& element);
    static bool SetDefualt(int ShowType, int FreeAlignment, int EdgeType, float EdgeWeight, const float* edgeColour,
                           float EdgeTransp, int EareFrameType, float EareFrameWeight, const float* frameColour,
                           float EareFrameTransp, int LeadLineType, float LeadLineWeight,
                           const float* leadLineColour, float LeadLineTransp, int ArrowType, int ArrowSize);
};

class CKqMarkImageDefualtPropty {
public:
    static MarkImageDefualPropty CompiledIn();
    static bool Save(CKqFile::Element& element);
    static bool Onitial(CKqFile::Element& element);
    // The weight comes before the transparency, unlike in the record.
    static bool SetDefualt(int iEdgeType, const float* edgeColour, float fEdgeWeight, float fEdgeTransp,
                           int iEdgeShape, float fImageHeight, float fImagePositionY, int iImageOrRadio);
};
