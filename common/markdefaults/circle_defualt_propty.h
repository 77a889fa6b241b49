#pragma once
// The default styles of the circle ("CirclePropty"), the gradient circle
// ("GradllyCirclePropty"), the gradient arrow ("GradllyArrowPropty") and the
// library picture ("PicFromLib"). Colours are R, G, B from 0 to 1.
#include "markdefaults/kq_file.h"

struct CircleDefualPropty {
    int CircleType = 0;
    float CircleWeight = 0;
    float CircleColorR = 0, CircleColorG = 0, CircleColorB = 0;
    float CircleTransp = 0;
    int HasFrame = 0;
    float FillTransp = 0;
    float FillColorR = 0, FillColorG = 0, FillColorB = 0;
};

struct GrallyCircleDefualPropty {
    int ShowFront = 0;
    float GradllyColorR = 0, fGradllyColorG = 0, fGradllyColorB = 0;
    float GradllyWidth = 0;
    float GradllyTranps = 0;
    float CircleEdgeColorR = 0, CircleEdgeColorG = 0, CircleEdgeColorB = 0;
    float CircleEdgeWidth = 0;
    float CircleEdgeTranps = 0;
};

struct GrallyArrowDefualPropty {
    float ArrowEdgesWeight = 0;
    float ArrowHight = 0;
    float ArrowLenght = 0;
    float TypeRadio = 0;
    float ArrowColorR = 0, ArrowColorG = 0, ArrowColorB = 0;
    float ArrowTranps = 0;
    int IsGradlly = 0;
};

struct MarkPicFromLibDefaultPropty {
    int iEdgeType = 0;
    float fEdgeColorR = 0, fEdgeColorG = 0, fEdgeColorB = 0;
    float fEdgeTransp = 0;
    int iEdgeShape = 0;
    float fEdgeWeight = 0;
    float fBigImageHeight = 0;
    float fSmallImageHeight = 0;
    float fImagePositionY = 0;
    int iImageOrRadio = 0;
};

// Each setter stores its arguments and rewrites the whole settings file;
// false when the file could not be written (the new values stay).
class CKqCircleDefualtPropty {
public:
    static CircleDefualPropty CompiledIn();
    static bool Save(CKqFile::Element& element);
    static bool Onitial(CKqFile::Element& element);
    // A weight of 0 is stored as 1.
    static bool SetDefualt(int CircleType, float CircleWeight, const float* circleColour, float CircleTransp,
                           int HasFrame, float FillTransp, const float* fillColour);
};

class CKqGradllyCircleDefualtPropty {
public:
    static GrallyCircleDefualPropty CompiledIn();
    static bool Save(CKqFile::Element& element);
    static bool Onitial(CKqFile::Element& element);
    static bool SetDefualt(int ShowFront, const float* gradllyColour, float GradllyWidth, float GradllyTranps,
                           const float* edgeColour, float CircleEdgeWidth, float CircleEdgeTranps);
};

class CKqGradllyArrowDefualtPropty {
public:
    static GrallyArrowDefualPropty CompiledIn();
    static bool Save(CKqFile::Element& element);
    static bool Onitial(CKqFile::Element& element);
    // A height, length or ratio of 0 is stored as 1, 1 and 2.
    static bool SetDefualt(float ArrowEdgesWeight, float ArrowHight, float ArrowLenght, float TypeRadio,
                           const float* arrowColour, float ArrowTranps, int IsGradlly);
};

class CKqPicFromLibDefaultPropty {
public:
    static MarkPicFromLibDefaultPropty CompiledIn();
    static bool Save(CKqFile::Element& element);
    static bool Onitial(CKqFile::Element& element);
    // `bigImage` picks the height that `imageHeight` sets; the other keeps
    // its value.
    static bool SetDefault(bool bigImage, int iEdgeType, const float* edgeColour, float fEdgeWeight,
                           float fEdgeTransp, int iEdgeShape, float imageHeight, float fImagePositionY,
                           int iImageOrRadio);
};
