/*
 * Loads, stores and changes four default styles, each described by a constant table that the
 * shared codec walks. The live records are static members of CKqDefualtPropty, so a load or a
 * setter call changes what later users of those records see. Onitial() fills a record from an
 * element and Save() writes it to one. A setter first updates the record, then applies the zero
 * rules if its table has any, and last calls CKqDefualtPropty::Save(), so the file receives the
 * adjusted values.
 */
#include "markdefaults/circle_defualt_propty.h"

#include "markdefaults/default_record_codec.h"
#include "markdefaults/kq_defualt_propty.h"

namespace {

using markdefaults::FieldSpec;

using Circle = CircleDefualPropty;
// The first value in braces is the compiled-in one, the second is used when the attribute is
// missing or empty. They differ for the fill: it is white (1, 1, 1) when compiled in, but black
// (0, 0, 0) when the attributes are absent. A weight of 0 becomes 1 both on reading and in the
// setter.
constexpr FieldSpec<Circle> kCircle[] = {
    {"CircleType", &Circle::CircleType, {1}, {1}},
    {"CircleWeight", &Circle::CircleWeight, {1.0}, {1.0}, true, false, 1.0},
    {"CircleColorR", &Circle::CircleColorR, {0.0}, {0.0}},
    {"CircleColorG", &Circle::CircleColorG, {0.0}, {0.0}},
    {"CircleColorB", &Circle::CircleColorB, {1.0}, {1.0}},
    {"CircleTransp", &Circle::CircleTransp, {0.0}, {0.0}},
    {"HasFrame", &Circle::HasFrame, {1}, {1}},
    {"FillTransp", &Circle::FillTransp, {100.0}, {100.0}},
    {"FillColorR", &Circle::FillColorR, {1.0}, {0.0}},
    {"FillColorG", &Circle::FillColorG, {1.0}, {0.0}},
    {"FillColorB", &Circle::FillColorB, {1.0}, {0.0}},
};

using GCircle = GrallyCircleDefualPropty;
// The attribute strings are the keys in saved files, uneven prefixes included; after a rename, old
// files would yield the empty-attribute value. For the edge colour that is red, while the
// compiled-in edge is black. The edge width has only the reading rule: a stored 0 reads as 1, but
// a 0 given to the setter stays 0 in memory.
constexpr FieldSpec<GCircle> kGradllyCircle[] = {
    {"ShowFront", &GCircle::ShowFront, {1}, {1}},
    {"GradllyColorR", &GCircle::GradllyColorR, {1.0}, {1.0}},
    {"fGradllyColorG", &GCircle::fGradllyColorG, {0.0}, {0.0}},
    {"fGradllyColorB", &GCircle::fGradllyColorB, {0.0}, {0.0}},
    {"GradllyWidth", &GCircle::GradllyWidth, {30.0}, {30.0}},
    {"GradllyTranps", &GCircle::GradllyTranps, {70.0}, {70.0}},
    {"CircleEdgeColorR", &GCircle::CircleEdgeColorR, {0.0}, {1.0}},
    {"CircleEdgeColorG", &GCircle::CircleEdgeColorG, {0.0}, {0.0}},
    {"CircleEdgeColorB", &GCircle::CircleEdgeColorB, {0.0}, {0.0}},
    {"CircleEdgeWidth", &GCircle::CircleEdgeWidth, {1.0}, {1.0}, true},
    {"CircleEdgeTranps", &GCircle::CircleEdgeTranps, {0.0}, {0.0}},
};

using GArrow = GrallyArrowDefualPropty;
// Reading and setting treat 0 differently here. A TypeRadio of "0" in the file reads as 20,
// whereas 0 passed to the setter becomes 2 and is written as "2.000000". Height and length
// likewise give 8 on reading and 1 in the setter. ArrowEdgesWeight has neither rule, so its 0 is
// kept.
constexpr FieldSpec<GArrow> kGradllyArrow[] = {
    {"ArrowEdgesWeight", &GArrow::ArrowEdgesWeight, {1.0}, {1.0}},
    {"ArrowHight", &GArrow::ArrowHight, {8.0}, {8.0}, true, false, 1.0},
    {"ArrowLenght", &GArrow::ArrowLenght, {8.0}, {8.0}, true, false, 1.0},
    {"TypeRadio", &GArrow::TypeRadio, {20.0}, {20.0}, true, false, 2.0},
    {"ArrowColorR", &GArrow::ArrowColorR, {1.0}, {1.0}},
    {"ArrowColorG", &GArrow::ArrowColorG, {0.0}, {0.0}},
    {"ArrowColorB", &GArrow::ArrowColorB, {0.0}, {0.0}},
    {"ArrowTranps", &GArrow::ArrowTranps, {30.0}, {40.0}},
    {"IsGradlly", &GArrow::IsGradlly, {1}, {1}},
};

using Pic = MarkPicFromLibDefaultPropty;
// No row has a zero rule, so a stored 0 is read as 0. A missing fEdgeTransp gives 100, not the
// compiled-in 1.
constexpr FieldSpec<Pic> kPicFromLib[] = {
    {"iEdgeType", &Pic::iEdgeType, {1}, {1}},
    {"fEdgeColorR", &Pic::fEdgeColorR, {0.0}, {0.0}},
    {"fEdgeColorG", &Pic::fEdgeColorG, {0.0}, {0.0}},
    {"fEdgeColorB", &Pic::fEdgeColorB, {1.0}, {0.0}},
    {"fEdgeTransp", &Pic::fEdgeTransp, {1.0}, {100.0}},
    {"iEdgeShape", &Pic::iEdgeShape, {0}, {0}},
    {"fEdgeWeight", &Pic::fEdgeWeight, {20.0}, {20.0}},
    {"fBigImageHeight", &Pic::fBigImageHeight, {15.0}, {15.0}},
    {"fSmallImageHeight", &Pic::fSmallImageHeight, {10.0}, {10.0}},
    {"fImagePositionY", &Pic::fImagePositionY, {210.0}, {210.0}},
    {"iImageOrRadio", &Pic::iImageOrRadio, {1}, {1}},
};

}  // namespace

// The record type must be named explicitly, because the compiler cannot deduce it from an array
// where the codec expects a span.
CircleDefualPropty CKqCircleDefualtPropty::CompiledIn() { return markdefaults::CompiledIn<Circle>(kCircle); }

bool CKqCircleDefualtPropty::Save(CKqFile::Element& element) {
    markdefaults::Write<Circle>(CKqDefualtPropty::m_pCircleDefualtPropty, kCircle, element);
    return true;
}

// Each field in the table is overwritten, since a missing attribute stores its empty value.
// Nothing from the record's earlier state survives a load.
bool CKqCircleDefualtPropty::Onitial(CKqFile::Element& element) {
    markdefaults::Read<Circle>(CKqDefualtPropty::m_pCircleDefualtPropty, kCircle, element);
    return true;
}

bool CKqCircleDefualtPropty::SetDefualt(int CircleType, float CircleWeight, const float* circleColour,
                                        float CircleTransp, int HasFrame, float FillTransp,
                                        const float* fillColour) {
    Circle& record = CKqDefualtPropty::m_pCircleDefualtPropty;
    // The values are matched by position to the record's declaration order, not to the table.
    // Moving a float member in the struct would shift values without a compile error.
    record = {CircleType, CircleWeight,  circleColour[0], circleColour[1], circleColour[2], CircleTransp,
              HasFrame,   FillTransp,    fillColour[0],   fillColour[1],   fillColour[2]};
    // Has to run before the save; otherwise the file would get a weight of 0 while the rule calls
    // for 1.
    markdefaults::ApplySetterRules<Circle>(record, kCircle);
    return CKqDefualtPropty::Save() == 1;
}

GrallyCircleDefualPropty CKqGradllyCircleDefualtPropty::CompiledIn() {
    return markdefaults::CompiledIn<GCircle>(kGradllyCircle);
}

bool CKqGradllyCircleDefualtPropty::Save(CKqFile::Element& element) {
    markdefaults::Write<GCircle>(CKqDefualtPropty::m_pGradllyCircleDefualPropty, kGradllyCircle, element);
    return true;
}

bool CKqGradllyCircleDefualtPropty::Onitial(CKqFile::Element& element) {
    markdefaults::Read<GCircle>(CKqDefualtPropty::m_pGradllyCircleDefualPropty, kGradllyCircle, element);
    return true;
}

bool CKqGradllyCircleDefualtPropty::SetDefualt(int ShowFront, const float* gradllyColour, float GradllyWidth,
                                               float GradllyTranps, const float* edgeColour, float CircleEdgeWidth,
                                               float CircleEdgeTranps) {
    GCircle& record = CKqDefualtPropty::m_pGradllyCircleDefualPropty;
    record = {ShowFront,     gradllyColour[0], gradllyColour[1], gradllyColour[2], GradllyWidth,    GradllyTranps,
              edgeColour[0], edgeColour[1],    edgeColour[2],    CircleEdgeWidth,  CircleEdgeTranps};
    // No row of this table sets a setter value, so this pass currently leaves the record as it is.
    // It takes effect once a row gains one.
    markdefaults::ApplySetterRules<GCircle>(record, kGradllyCircle);
    return CKqDefualtPropty::Save() == 1;
}

GrallyArrowDefualPropty CKqGradllyArrowDefualtPropty::CompiledIn() {
    return markdefaults::CompiledIn<GArrow>(kGradllyArrow);
}

bool CKqGradllyArrowDefualtPropty::Save(CKqFile::Element& element) {
    markdefaults::Write<GArrow>(CKqDefualtPropty::m_pGrallyArrowDefualPropty, kGradllyArrow, element);
    return true;
}

bool CKqGradllyArrowDefualtPropty::Onitial(CKqFile::Element& element) {
    markdefaults::Read<GArrow>(CKqDefualtPropty::m_pGrallyArrowDefualPropty, kGradllyArrow, element);
    return true;
}

bool CKqGradllyArrowDefualtPropty::SetDefualt(float ArrowEdgesWeight, float ArrowHight, float ArrowLenght,
                                              float TypeRadio, const float* arrowColour, float ArrowTranps,
                                              int IsGradlly) {
    GArrow& record = CKqDefualtPropty::m_pGrallyArrowDefualPropty;
    record = {ArrowEdgesWeight, ArrowHight,     ArrowLenght, TypeRadio, arrowColour[0],
              arrowColour[1],   arrowColour[2], ArrowTranps, IsGradlly};
    // Turns an exact 0 in height, length or ratio into 1, 1 or 2; small values such as 0.5 pass
    // unchanged.
    markdefaults::ApplySetterRules<GArrow>(record, kGradllyArrow);
    return CKqDefualtPropty::Save() == 1;
}

MarkPicFromLibDefaultPropty CKqPicFromLibDefaultPropty::CompiledIn() {
    return markdefaults::CompiledIn<Pic>(kPicFromLib);
}

bool CKqPicFromLibDefaultPropty::Save(CKqFile::Element& element) {
    markdefaults::Write<Pic>(CKqDefualtPropty::m_pMarkPicFromLibDefaultPropty, kPicFromLib, element);
    return true;
}

bool CKqPicFromLibDefaultPropty::Onitial(CKqFile::Element& element) {
    markdefaults::Read<Pic>(CKqDefualtPropty::m_pMarkPicFromLibDefaultPropty, kPicFromLib, element);
    return true;
}

bool CKqPicFromLibDefaultPropty::SetDefault(bool bigImage, int iEdgeType, const float* edgeColour,
                                            float fEdgeWeight, float fEdgeTransp, int iEdgeShape,
                                            float imageHeight, float fImagePositionY, int iImageOrRadio) {
    // Fields are assigned one by one because the call sets just one of the two heights. A brace
    // list would reset the other to 0. With heights 15 and 10, a call with bigImage true and
    // imageHeight 12 leaves 12 and 10.
    Pic& record = CKqDefualtPropty::m_pMarkPicFromLibDefaultPropty;
    record.iEdgeType = iEdgeType;
    record.fEdgeColorR = edgeColour[0];
    record.fEdgeColorG = edgeColour[1];
    record.fEdgeColorB = edgeColour[2];
    record.fEdgeWeight = fEdgeWeight;
    record.fEdgeTransp = fEdgeTransp;
    record.iEdgeShape = iEdgeShape;
    (bigImage ? record.fBigImageHeight : record.fSmallImageHeight) = imageHeight;
    record.fImagePositionY = fImagePositionY;
    record.iImageOrRadio = iImageOrRadio;
    return CKqDefualtPropty::Save() == 1;
}
