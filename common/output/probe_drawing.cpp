/*
 * Draws probes into scene segments and later reads or switches their visibility by key. The
 * drawing functions replace a record's segment and store the new key in the record, which the show
 * functions are then given. No shown state is kept beside the scene: the Is functions search the
 * visibility text for the parts that the strings below switch on, so strings and searches must
 * change together. The names "line" and "marker" tie the drawing of a line to the functions that
 * show it.
 */
#include "output/probe_drawing.h"

#include <string>

#include "platform/scene/kit.h"
#include "platform/system/numbers.h"
#include "setup/anchor_bar_param.h"

namespace scene = plat::scene;

namespace {

// Lines and faces are both on, so the same string serves a thin line and a solid cylinder.
constexpr const char* kLineShown = "everything=off,lines=on,faces=on";
constexpr const char* kMarkersShown = "everything=off,markers=on,faces=on";

std::string Colour(const char* kind, std::uint32_t c) {
    // Red sits in the lowest byte: 0xFF0000 gives R=0, G=0, B=1, which is blue, and 0xFF gives
    // red.
    return plat::sys::Format("%s=(R=%f G=%f B=%f)", kind, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                             ((c >> 16) & 0xFF) / 255.0);
}

scene::Point At(const MPoint3& p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

// Replaces the probe's segment by a fresh nameless subsegment of root, left open.
void OpenFresh(scene::Key root, scene::Key& key) {
    // Deleting the old segment first keeps a redrawn probe from appearing twice. Root and the new
    // segment both stay open, so each call needs one CloseFresh.
    if (key != scene::kNoKey) scene::Delete_By_Key(key);
    scene::Open_Segment_By_Key(root);
    key = scene::Open_Segment("");
}

void CloseFresh() {
    scene::Close_Segment();
    scene::Close_Segment();
}

std::string VisibilityOf(scene::Key key, const char* child) {
    // An empty text contains none of the searched parts, so a segment that cannot be opened counts
    // as hidden.
    if (!scene::Open_Segment_By_Key(key)) return {};
    std::string visibility;
    if (child == nullptr) {
        visibility = scene::Show_Visibility();
    } else {
        scene::Open_Segment(child);
        visibility = scene::Show_Visibility();
        scene::Close_Segment();
    }
    scene::Close_Segment();
    return visibility;
}

void Revisible(const char* visibility) {
    // The earlier setting is removed first, so that the new string alone decides what is visible.
    scene::UnSet_Visibility();
    scene::Set_Visibility(visibility);
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

ProbeDisplay CurrentProbeDisplay() {
    const CAnchorBarParam& param = *CAnchorBarParam::GetInstance();
    // Filled by position, so the order must follow the fields of ProbeDisplay: line radius, sphere
    // radius, solid.
    return {param.m_fLineRadius, param.m_fPointRadius, param.m_nDrawSolid != 0};
}

void DrawProbeLine(scene::Key root, OutPutBLLineData& line, const ProbeDisplay& display) {
    if (root == scene::kNoKey) return;
    OpenFresh(root, line.key);
    const std::vector<MPoint3> points = line.GetDivisionPoints();
    scene::Open_Segment("line");
    scene::Set_Visibility(kLineShown);
    if (display.solid) {
        // A cylinder is made of faces, so the colour goes to the faces here and to the lines in
        // the thin case.
        scene::Set_Color(Colour("faces", line.lineColour));
        scene::Insert_Cylinder(At(line.start), At(line.end), display.lineRadius, "both");
    } else {
        scene::Set_Color(Colour("lines", line.lineColour));
        scene::Insert_Line(At(line.start), At(line.end));
        scene::Set_Line_Weight(display.lineRadius);
    }
    scene::Close_Segment();
    scene::Open_Segment("marker");
    if (display.solid) {
        scene::Set_Color(Colour("faces", line.pointColour));
        // The spheres need only faces=on, but markers=on matters as well, because IsLineShow looks
        // for it.
        scene::Set_Visibility(kMarkersShown);
        for (const MPoint3& p : points) scene::Insert_Sphere(At(p), display.sphereRadius);
    } else {
        // Thin lines show their division points only when asked.
        scene::Set_Color(Colour("markers", line.pointColour));
        scene::Set_Visibility("everything=off,markers=off,faces=on");
        scene::Set_Marker_Size(0.5);
        for (const MPoint3& p : points) scene::Insert_Marker(p.x, p.y, p.z);
    }
    scene::Close_Segment();
    CloseFresh();
}

void DrawProbePoint(scene::Key root, OutPutBLPointData& point, const ProbeDisplay& display) {
    if (root == scene::kNoKey) return;
    OpenFresh(root, point.key);
    scene::Set_Color(Colour("markers", point.colour) + "," + Colour("faces", point.colour));
    scene::Set_Visibility(kMarkersShown);
    scene::Set_Marker_Size(0.5);
    if (display.solid) scene::Insert_Sphere(At(point.point), display.sphereRadius);
    else scene::Insert_Marker(point.point.x, point.point.y, point.point.z);
    CloseFresh();
}

bool IsLineShow(scene::Key key) {
    if (key == scene::kNoKey) return false;
    // Either part is enough: a thin line whose division points are hidden still counts as shown.
    return Contains(VisibilityOf(key, "line"), "lines=on") || Contains(VisibilityOf(key, "marker"), "markers=on");
}

void SetLineShow(scene::Key key, bool line, bool marker) {
    if (key == scene::kNoKey || !scene::Open_Segment_By_Key(key)) return;
    scene::Open_Segment("line");
    Revisible(line ? kLineShown : "everything=off");
    scene::Close_Segment();
    scene::Open_Segment("marker");
    // On a thin line this also brings out the division markers that DrawProbeLine leaves off;
    // drawing the line again hides them once more.
    Revisible(marker ? kMarkersShown : "everything=off");
    scene::Close_Segment();
    scene::Close_Segment();
}

bool IsPointShow(scene::Key key) {
    if (key == scene::kNoKey) return false;
    const std::string visibility = VisibilityOf(key, nullptr);
    // kMarkersShown switches both on, so this holds for markers and spheres alike.
    return Contains(visibility, "markers=on") && Contains(visibility, "faces=on");
}

void SetPointShow(scene::Key key, bool show) {
    if (key == scene::kNoKey || !scene::Open_Segment_By_Key(key)) return;
    // A point has no child segments, so the visibility is set on its own segment.
    Revisible(show ? kMarkersShown : "everything=off");
    scene::Close_Segment();
}
