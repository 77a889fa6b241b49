/*
 * Draws a straight line into a segment of its own and changes it later through that segment's key.
 * CreateLineSegment needs an open segment to hang the new one in; the redraw and highlight
 * functions reopen it by key. Moved tells a caller whether a redraw is due, and AddPointGroup
 * builds the coordinate items that such edits come from.
 */
#include "markup/line_mark_segment.h"

#include <cmath>

#include "platform/scene/kit.h"
#include "propgrid/prop_collection.h"

namespace scene = plat::scene;

namespace line_mark {

namespace {

void InsertLine(const MPoint3& first, const MPoint3& second) {
    // The scene holds single-precision points, as the kit's line does.
    scene::Insert_Line(static_cast<float>(first.x), static_cast<float>(first.y), static_cast<float>(first.z),
                       static_cast<float>(second.x), static_cast<float>(second.y), static_cast<float>(second.z));
}

}  // namespace

scene::Key CreateLineSegment(const MPoint3& first, const MPoint3& second) {
    const scene::Key key = scene::Open_Segment("");
    scene::Set_Visibility("lines=on");
    scene::Set_Color(kLineColor);
    scene::Set_Rendering_Options("depth range=(0,0)");
    scene::Set_Line_Weight(2.0);
    InsertLine(first, second);
    scene::Close_Segment();
    return key;
}

void RedrawLine(scene::Key key, const MPoint3& first, const MPoint3& second) {
    if (key == scene::kNoKey || !scene::Open_Segment_By_Key(key)) return;
    // Only geometry is flushed, so colour, weight and key survive; flushing after the insert would
    // remove the new line too.
    scene::Flush_Contents(".", "geometry");
    InsertLine(first, second);
    scene::Close_Segment();
}

bool SetHighlight(scene::Key key, const std::string& highlightColor) {
    if (key == scene::kNoKey || !scene::Open_Segment_By_Key(key)) return false;
    scene::Set_Rendering_Options("attribute lock = color");
    scene::Set_Color(highlightColor);
    scene::Close_Segment();
    return true;
}

bool UnSetHighlight(scene::Key key, const std::string& ownColor) {
    if (key == scene::kNoKey || !scene::Open_Segment_By_Key(key)) return false;
    scene::UnSet_One_Rendering_Option("attribute lock =(color =(lines))");
    // ownColor may name lines alone, so the whole colour setting goes first; otherwise anything
    // else the highlight string coloured would stay.
    scene::UnSet_Color();
    scene::Set_Color(ownColor);
    scene::Close_Segment();
    return true;
}

bool Moved(const MPoint3& stored, const MPoint3& edited) {
    // The limit holds per axis, not for the distance. From 128 upwards neighbouring
    // single-precision values lie at least 0.000015 apart, so there any change of a float
    // coordinate counts as a move.
    constexpr double kTolerance = 1e-5;
    return std::fabs(stored.x - edited.x) >= kTolerance || std::fabs(stored.y - edited.y) >= kTolerance ||
           std::fabs(stored.z - edited.z) >= kTolerance;
}

template <class Prop>
void AddPointGroup(CKqPropCollection& props, const std::string& caption, Prop*& x, Prop*& y, Prop*& z) {
    CKqPropGroup* group = props.AddGroup(caption);
    const auto add = [group](const char* axis) {
        auto* prop = new Prop();
        prop->SetPropName(std::string(axis) + "坐标");
        prop->SetPropDisplayName(std::string(axis) + "坐标");
        prop->SetPropDescription(std::string("设置") + axis + "坐标。");
        prop->SetEditable(1);
        prop->SetValue(0);
        group->AddProp(prop);
        return prop;
    };
    x = add("x");
    y = add("y");
    z = add("z");
}

// The template's body is in a source file, so a property kind used elsewhere needs its
// instantiation here; without it the link fails.
template void AddPointGroup<CKqPropDouble>(CKqPropCollection&, const std::string&, CKqPropDouble*&, CKqPropDouble*&,
                                           CKqPropDouble*&);
template void AddPointGroup<CKqPropFloat>(CKqPropCollection&, const std::string&, CKqPropFloat*&, CKqPropFloat*&,
                                          CKqPropFloat*&);

}  // namespace line_mark
