/*
 * Turns the default text-box record into option texts and sets them on a segment given by key.
 */
#include "operators/text_box_default_look.h"

#include "markdefaults/kq_defualt_propty.h"
#include "markup/mark_style.h"
#include "platform/scene/kit.h"
#include "platform/system/numbers.h"

namespace scene = plat::scene;

TextBoxDefaultLook MakeTextBoxDefaultLook(const MarkTextBoxDefualPropty& d) {
    // The record holds transparencies in percent and the colour option takes fractions: 30 becomes
    // 0.30, written alike for r, g and b so that the transmission has no tint.
    const double fill = d.fFillTransp / 100.0;
    const double edge = d.fEdgeTransp / 100.0;
    TextBoxDefaultLook look;
    look.color = plat::sys::Format(
        "edges = (r=%f g=%f b=%f),faces=(r=%f g=%f b=%f),faces=(transmission=(r=%.2f g=%.2f b=%.2f)),"
        "edges=(transmission=(r=%.2f g=%.2f b=%.2f))",
        d.fEdgeColorR, d.fEdgeColorG, d.fEdgeColorB, d.fFillColorR, d.fFillColorG, d.fFillColorB, fill, fill, fill,
        edge, edge, edge);
    look.weight = CMarkStyle::FrameWeightText(d.fEdgeWeight);
    look.pattern = CMarkStyle::GetLineTypeProp(d.iEdgeType);
    return look;
}

int SetTextBoxDefaultLook(scene::Key key) {
    if (key == scene::kNoKey) return 0;
    const TextBoxDefaultLook look = MakeTextBoxDefaultLook(CKqDefualtPropty::m_pMarkTextBoxDefualPropty);
    if (!scene::Open_Segment_By_Key(key)) return 1;
    scene::Set_Color(look.color);
    scene::Set_Variable_Edge_Weight(look.weight);
    // With an empty pattern the call is skipped, so the segment keeps whatever edge pattern it
    // had.
    if (!look.pattern.empty()) scene::Set_Edge_Pattern(look.pattern);
    scene::Close_Segment();
    return 1;
}
