/*
 * Ties the plain-line default record to its settings element through one field table, which gives
 * the compiled-in values, drives reading and writing, and supplies the rule the setter applies.
 * The methods share one static record in CKqDefualtPropty, so a setter call changes what the next
 * Save writes.
 */
#include "markdefaults/line_defualt_propty.h"

#include "markdefaults/default_record_codec.h"
#include "markdefaults/kq_defualt_propty.h"

namespace {

using Field = markdefaults::FieldSpec<LineDefualPropty>;
using R = LineDefualPropty;

// A weight of 20.0 is one point. The closing 1.0 of that row is what SetDefualt stores for 0.
constexpr Field kFields[] = {
    {"LineType", &R::LineType, {1}, {1}},
    {"LineWeight", &R::LineWeight, {20.0}, {1.0}, true, false, 1.0},
    {"LineColorR", &R::LineColorR, {0.0}, {0.0}},
    {"LineColorG", &R::LineColorG, {0.0}, {0.0}},
    {"LineColorB", &R::LineColorB, {1.0}, {1.0}},
    {"StartArrow", &R::StartArrow, {-1}, {-1}},
    {"EndArrow", &R::EndArrow, {-1}, {-1}},
    {"StartArrowSize", &R::StartArrowSize, {10}, {10}},
    {"EndArrowSize", &R::EndArrowSize, {10}, {10}},
    {"Transp", &R::Transp, {0.0}, {0.0}},
};

LineDefualPropty& Record() { return CKqDefualtPropty::m_pLineDefualtPropty; }

}  // namespace

LineDefualPropty CKqLineDefualtPropty::CompiledIn() { return markdefaults::CompiledIn<R>(kFields); }

bool CKqLineDefualtPropty::Save(CKqFile::Element& element) {
    markdefaults::Write<R>(Record(), kFields, element);
    return true;
}

bool CKqLineDefualtPropty::Onitial(CKqFile::Element& element) {
    markdefaults::Read<R>(Record(), kFields, element);
    return true;
}

bool CKqLineDefualtPropty::SetDefualt(int lineType, float lineWeight, const float* colour, int startArrow,
                                      int endArrow, int startArrowSize, int endArrowSize, float transp) {
    // Values go to members by position, so this list must keep the struct's order. The rule step
    // has to precede Save, or a weight of 0 would reach the file.
    Record() = {lineType, lineWeight, colour[0], colour[1], colour[2], startArrow, endArrow, startArrowSize,
                endArrowSize, transp};
    markdefaults::ApplySetterRules<R>(Record(), kFields);
    return CKqDefualtPropty::Save() == 1;
}
