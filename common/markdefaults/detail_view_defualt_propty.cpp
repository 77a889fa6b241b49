/*
 * Keeps the default styles of two mark kinds in step with the settings file, using one field table
 * per kind and the shared codec. The records themselves live as static members of
 * CKqDefualtPropty. Loading overwrites a record from an element and saving does the reverse. The
 * setters replace a record in full and then call CKqDefualtPropty::Save(); neither table has
 * setter rules, so arguments are stored exactly as given, zeros included.
 */
#include "markdefaults/detail_view_defualt_propty.h"

#include "markdefaults/default_record_codec.h"
#include "markdefaults/kq_defualt_propty.h"

namespace {

using markdefaults::FieldSpec;

// The frame colour, as the floats nearest to 0.984314, 0.027451, 0.972549.
constexpr double kFrameR = static_cast<float>(0.984314);
// Rounding to float first gives the double exactly the value the float member will hold, so the
// codec's later conversion changes nothing. It is still written as "0.027451".
constexpr double kFrameG = static_cast<float>(0.027451);
constexpr double kFrameB = static_cast<float>(0.972549);

using Detail = DetailViewDefualPropty;
// Row order sets the order in which attributes are written, and the member pointers tie each row
// to its field, so the arrow rows can come first although those members are last in the record.
// EareFrameType is the one row whose two values differ: 2 when compiled in, 1 when the attribute
// is missing or empty.
constexpr FieldSpec<Detail> kDetailView[] = {
    {"ArrowType", &Detail::ArrowType, {1}, {1}},
    {"ArrowSize", &Detail::ArrowSize, {5}, {5}},
    {"ShowType", &Detail::ShowType, {0}, {0}},
    {"FreeAlignment", &Detail::FreeAlignment, {1}, {1}},
    {"EdgeType", &Detail::EdgeType, {1}, {1}},
    {"EdgeWeight", &Detail::EdgeWeight, {20.0}, {20.0}},
    {"EdgeColorR", &Detail::EdgeColorR, {0.0}, {0.0}},
    {"EdgeColorG", &Detail::EdgeColorG, {0.0}, {0.0}},
    {"EdgeColorB", &Detail::EdgeColorB, {1.0}, {1.0}},
    {"EdgeTransp", &Detail::EdgeTransp, {0.0}, {0.0}},
    {"EareFrameType", &Detail::EareFrameType, {2}, {1}},
    {"EareFrameWeight", &Detail::EareFrameWeight, {10.0}, {10.0}},
    {"EareFrameColorR", &Detail::EareFrameColorR, {kFrameR}, {kFrameR}},
    {"EareFrameColorG", &Detail::EareFrameColorG, {kFrameG}, {kFrameG}},
    {"EareFrameColorB", &Detail::EareFrameColorB, {kFrameB}, {kFrameB}},
    {"EareFrameTransp", &Detail::EareFrameTransp, {0.0}, {0.0}},
    {"LeadLineType", &Detail::LeadLineType, {1}, {1}},
    {"LeadLineWeight", &Detail::LeadLineWeight, {10.0}, {10.0}},
    {"LeadLineColorR", &Detail::LeadLineColorR, {0.0}, {0.0}},
    {"LeadLineColorG", &Detail::LeadLineColorG, {0.0}, {0.0}},
    {"LeadLineColorB", &Detail::LeadLineColorB, {0.0}, {0.0}},
    {"LeadLineTransp", &Detail::LeadLineTransp, {0.0}, {0.0}},
};

using Image = MarkImageDefualPropty;
// A missing attribute does not always give the compiled-in style: the edge colour falls back to
// black instead of blue, and fEdgeTransp to 100 instead of 1.
constexpr FieldSpec<Image> kImage[] = {
    {"iEdgeType", &Image::iEdgeType, {1}, {1}},
    {"fEdgeColorR", &Image::fEdgeColorR, {0.0}, {0.0}},
    {"fEdgeColorG", &Image::fEdgeColorG, {0.0}, {0.0}},
    {"fEdgeColorB", &Image::fEdgeColorB, {1.0}, {0.0}},
    {"fEdgeTransp", &Image::fEdgeTransp, {1.0}, {100.0}},
    {"iEdgeShape", &Image::iEdgeShape, {0}, {0}},
    {"fEdgeWeight", &Image::fEdgeWeight, {20.0}, {20.0}},
    {"fImageHeight", &Image::fImageHeight, {40.0}, {40.0}},
    {"fImagePositionY", &Image::fImagePositionY, {210.0}, {210.0}},
    {"iImageOrRadio", &Image::iImageOrRadio, {1}, {1}},
};

}  // namespace

DetailViewDefualPropty CKqDetailViewDefualtPropty::CompiledIn() {
    return markdefaults::CompiledIn<Detail>(kDetailView);
}

bool CKqDetailViewDefualtPropty::Save(CKqFile::Element& element) {
    markdefaults::Write<Detail>(CKqDefualtPropty::m_pDetailViewDefualPropty, kDetailView, element);
    return true;
}

// Int members are read as whole numbers, so an ArrowSize of "7.9" loads as 7. An element without
// attributes still sets the full record, from the table's second values.
bool CKqDetailViewDefualtPropty::Onitial(CKqFile::Element& element) {
    markdefaults::Read<Detail>(CKqDefualtPropty::m_pDetailViewDefualPropty, kDetailView, element);
    return true;
}

bool CKqDetailViewDefualtPropty::SetDefualt(int ShowType, int FreeAlignment, int EdgeType, float EdgeWeight,
                                            const float* edgeColour, float EdgeTransp, int EareFrameType,
                                            float EareFrameWeight, const float* frameColour, float EareFrameTransp,
                                            int LeadLineType, float LeadLineWeight, const float* leadLineColour,
                                            float LeadLineTransp, int ArrowType, int ArrowSize) {
    // This list follows the struct, with the arrow fields at the end, and not the table, where
    // they lead. Each colour pointer must give three readable floats, as elements 0 to 2 are used
    // without a check.
    CKqDefualtPropty::m_pDetailViewDefualPropty = {
        ShowType,         FreeAlignment,   EdgeType,          EdgeWeight,        edgeColour[0],
        edgeColour[1],    edgeColour[2],   EdgeTransp,        EareFrameType,     EareFrameWeight,
        frameColour[0],   frameColour[1],  frameColour[2],    EareFrameTransp,   LeadLineType,
        LeadLineWeight,   leadLineColour[0], leadLineColour[1], leadLineColour[2], LeadLineTransp,
        ArrowType,        ArrowSize};
    // Only a result of 1 counts as success. The record has already changed by then and is not
    // rolled back.
    return CKqDefualtPropty::Save() == 1;
}

MarkImageDefualPropty CKqMarkImageDefualtPropty::CompiledIn() { return markdefaults::CompiledIn<Image>(kImage); }

bool CKqMarkImageDefualtPropty::Save(CKqFile::Element& element) {
    markdefaults::Write<Image>(CKqDefualtPropty::m_pMarkImageDefualPropty, kImage, element);
    return true;
}

bool CKqMarkImageDefualtPropty::Onitial(CKqFile::Element& element) {
    markdefaults::Read<Image>(CKqDefualtPropty::m_pMarkImageDefualPropty, kImage, element);
    return true;
}

bool CKqMarkImageDefualtPropty::SetDefualt(int iEdgeType, const float* edgeColour, float fEdgeWeight,
                                           float fEdgeTransp, int iEdgeShape, float fImageHeight,
                                           float fImagePositionY, int iImageOrRadio) {
    // Transparency and shape come before the weight here, as in the record, although the
    // parameters bring the weight first. Weight and transparency are both floats, so following the
    // parameter order for those two would swap them silently.
    CKqDefualtPropty::m_pMarkImageDefualPropty = {iEdgeType,     edgeColour[0], edgeColour[1], edgeColour[2],
                                                  fEdgeTransp,   iEdgeShape,    fEdgeWeight,   fImageHeight,
                                                  fImagePositionY, iImageOrRadio};
    return CKqDefualtPropty::Save() == 1;
}
