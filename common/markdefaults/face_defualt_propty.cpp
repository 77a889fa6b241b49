/*
 * Holds the field tables and the load, save and set functions for three default styles, whose live
 * records are static members of CKqDefualtPropty. The codec moves values between a record and an
 * element by table row. Setters rebuild the whole record from their arguments without any zero
 * rule, then have CKqDefualtPropty::Save() write the settings, so the record must be filled before
 * that call.
 */
#include "markdefaults/face_defualt_propty.h"

#include "markdefaults/default_record_codec.h"
#include "markdefaults/kq_defualt_propty.h"

namespace {

using markdefaults::FieldSpec;

using Face = MarkMachFaceDefualPropty;
// Both values agree in each row, so an element without these attributes gives the compiled-in red.
constexpr FieldSpec<Face> kMachFace[] = {
    {"fColorR", &Face::fColorR, {1.0}, {1.0}},
    {"fColorG", &Face::fColorG, {0.0}, {0.0}},
    {"fColorB", &Face::fColorB, {0.0}, {0.0}},
};

using Ground = GroundDefualPropty;
// Only blue differs between the two values: the compiled-in ground is white (1, 1, 1), but an
// element lacking the colour attributes gives yellow (1, 1, 0).
constexpr FieldSpec<Ground> kGround[] = {
    {"fGroundColorR", &Ground::fGroundColorR, {1.0}, {1.0}},
    {"fGroundColorG", &Ground::fGroundColorG, {1.0}, {1.0}},
    {"fGroundColorB", &Ground::fGroundColorB, {1.0}, {0.0}},
    {"fGroundTranps", &Ground::fGroundTranps, {0.0}, {0.0}},
    {"fGroundMirror", &Ground::fGroundMirror, {50.0}, {50.0}},
    {"fGroundShodow", &Ground::fGroundShodow, {40.0}, {40.0}},
    {"fGroundDecay", &Ground::fGroundDecay, {80.0}, {80.0}},
};

using Section = MarkSectionDefualtPropty;
// Here the two values differ in most rows. Compiled in, both weights are 1, the edge is black and
// its type is 1; from an element with no attributes, the weights are 20, the edge is blue and its
// type is 0. Changing one column therefore leaves the other case untouched.
constexpr FieldSpec<Section> kSection[] = {
    {"fBackGroundTransp", &Section::fBackGroundTransp, {1.0}, {0.0}},
    {"fLineWeight", &Section::fLineWeight, {1.0}, {20.0}},
    {"iLineType", &Section::iLineType, {1}, {1}},
    {"fEdgeColorR", &Section::fEdgeColorR, {0.0}, {0.0}},
    {"fEdgeColorG", &Section::fEdgeColorG, {0.0}, {0.0}},
    {"fEdgeColorB", &Section::fEdgeColorB, {0.0}, {1.0}},
    {"fEdgeWeight", &Section::fEdgeWeight, {1.0}, {20.0}},
    {"iEdgeType", &Section::iEdgeType, {1}, {0}},
};

}  // namespace

MarkMachFaceDefualPropty CKqMarkMachFaceDefualtPropty::CompiledIn() {
    return markdefaults::CompiledIn<Face>(kMachFace);
}

bool CKqMarkMachFaceDefualtPropty::Save(CKqFile::Element& element) {
    markdefaults::Write<Face>(CKqDefualtPropty::m_pMarkMachFaceDefualPropty, kMachFace, element);
    return true;
}

bool CKqMarkMachFaceDefualtPropty::Onitial(CKqFile::Element& element) {
    markdefaults::Read<Face>(CKqDefualtPropty::m_pMarkMachFaceDefualPropty, kMachFace, element);
    return true;
}

bool CKqMarkMachFaceDefualtPropty::SetDefualt(const float* fColor) {
    // Reads elements 0 to 2 of the array, so the caller must pass at least three floats.
    CKqDefualtPropty::m_pMarkMachFaceDefualPropty = {fColor[0], fColor[1], fColor[2]};
    return CKqDefualtPropty::Save() == 1;
}

GroundDefualPropty CKqGroundDefualtPropty::CompiledIn() { return markdefaults::CompiledIn<Ground>(kGround); }

bool CKqGroundDefualtPropty::Save(CKqFile::Element& element) {
    markdefaults::Write<Ground>(CKqDefualtPropty::m_pGroundDefualPropty, kGround, element);
    return true;
}

bool CKqGroundDefualtPropty::Onitial(CKqFile::Element& element) {
    markdefaults::Read<Ground>(CKqDefualtPropty::m_pGroundDefualPropty, kGround, element);
    return true;
}

bool CKqGroundDefualtPropty::SetDefualt(const float* fGroundColor, float fGroundTranps, float fGroundMirror,
                                        float fGroundShodow, float fGroundDecay) {
    // The four values after the colour are all floats matched by position, so a changed order
    // would compile and mix them up.
    CKqDefualtPropty::m_pGroundDefualPropty = {fGroundColor[0], fGroundColor[1], fGroundColor[2], fGroundTranps,
                                               fGroundMirror,   fGroundShodow,   fGroundDecay};
    return CKqDefualtPropty::Save() == 1;
}

MarkSectionDefualtPropty CKqMarkSectionDefualtPropty::CompiledIn() {
    return markdefaults::CompiledIn<Section>(kSection);
}

bool CKqMarkSectionDefualtPropty::Save(CKqFile::Element& element) {
    markdefaults::Write<Section>(CKqDefualtPropty::m_pMarkSectionDefualtPropty, kSection, element);
    return true;
}

bool CKqMarkSectionDefualtPropty::Onitial(CKqFile::Element& element) {
    markdefaults::Read<Section>(CKqDefualtPropty::m_pMarkSectionDefualtPropty, kSection, element);
    return true;
}

bool CKqMarkSectionDefualtPropty::SetDefualt(float fBackGroundTransp, float fLineWeight, int iLineType,
                                             const float* fEdgeColor, float fEdgeWeight, int iEdgeType) {
    // A weight of 0 is stored as 0 and also reads back as 0, because the table has no zero rule
    // for it.
    CKqDefualtPropty::m_pMarkSectionDefualtPropty = {fBackGroundTransp, fLineWeight,   iLineType,  fEdgeColor[0],
                                                     fEdgeColor[1],     fEdgeColor[2], fEdgeWeight, iEdgeType};
    return CKqDefualtPropty::Save() == 1;
}
