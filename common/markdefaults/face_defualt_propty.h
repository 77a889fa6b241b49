#pragma once
// The default styles of the machined face ("MarkMachFacePropty"), the
// ground (no element in the settings file) and the section
// ("MarkSectionPropty"). Colours are R, G, B from 0 to 1.
#include "markdefaults/kq_file.h"

struct MarkMachFaceDefualPropty {
    float fColorR = 0, fColorG = 0, fColorB = 0;
};

struct GroundDefualPropty {
    float fGroundColorR = 0, fGroundColorG = 0, fGroundColorB = 0;
    float fGroundTranps = 0;
    float fGroundMirror = 0;
    float fGroundShodow = 0;
    float fGroundDecay = 0;
};

struct MarkSectionDefualtPropty {
    float fBackGroundTransp = 0;
    float fLineWeight = 0;
    int iLineType = 0;
    float fEdgeColorR = 0, fEdgeColorG = 0, fEdgeColorB = 0;
    float fEdgeWeight = 0;
    int iEdgeType = 0;
};

// Each setter stores its arguments and rewrites the whole settings file;
// false when the file could not be written (the new values stay).
class CKqMarkMachFaceDefualtPropty {
public:
    static MarkMachFaceDefualPropty CompiledIn();
    static bool Save(CKqFile::Element& element);
    static bool Onitial(CKqFile::Element& element);
    static bool SetDefualt(const float* fColor);
};

// The store never writes or reads this kind: Save and Onitial serve a
// caller's own element, and the setter's values live in the record only.
class CKqGroundDefualtPropty {
public:
    static GroundDefualPropty CompiledIn();
    static bool Save(CKqFile::Element& element);
    static bool Onitial(CKqFile::Element& element);
    static bool SetDefualt(const float* fGroundColor, float fGroundTranps, float fGroundMirror, float fGroundShodow,
                           float fGroundDecay);
};

class CKqMarkSectionDefualtPropty {
public:
    static MarkSectionDefualtPropty CompiledIn();
    static bool Save(CKqFile::Element& element);
    static bool Onitial(CKqFile::Element& element);
    static bool SetDefualt(float fBackGroundTransp, float fLineWeight, int iLineType, const float* fEdgeColor,
                           float fEdgeWeight, int iEdgeType);
};
