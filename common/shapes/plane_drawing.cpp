/*
 * Redraws a data set's whole plane list into one child segment of the data set's own segment. The
 * child is emptied first, then each plane with a drawable outline gets a nameless segment inside
 * it, and that segment's key is kept in the plane so that it can later be hidden or deleted alone.
 * The drawing helpers leave their segment closed, so the next plane opens beside it and not within
 * it.
 */
#include "shapes/plane_drawing.h"

#include <vector>

#include "files/file_object.h"
#include "foundation/geometry_hpoint.h"
#include "platform/scene/kit.h"
#include "platform/system/numbers.h"
#include "shapes/plane_param.h"

namespace scene = plat::scene;

namespace {

// Opens a new segment of the plane inside the open "JGTElement".
void OpenPlaneSegment(PlaneParam& plane, int index) {
    plane.m_Key = scene::Open_Segment("");
    scene::Set_User_Options(plat::sys::Format("%d", index));
}

void DrawPolygon(PlaneParam& plane, int index, const std::vector<MPoint3>& outline) {
    OpenPlaneSegment(plane, index);
    scene::Set_Color("edges = black,faces=green,faces=(transmission=(r= 0.5 g=0.5 b=0.5))");
    scene::Set_Visibility("everything=on");
    scene::Set_Rendering_Options("depth range = (0, 0)");
    std::vector<HPoint> points;
    points.reserve(outline.size());
    for (const MPoint3& p : outline) {
        points.push_back({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)});
    }
    scene::Insert_Polygon(static_cast<int>(points.size()), points.data());
    scene::Close_Segment();
}

void DrawLine(PlaneParam& plane, int index, const std::vector<MPoint3>& outline) {
    OpenPlaneSegment(plane, index);
    scene::Set_Color("lines=(r= 1.0 g=0 b=1.0)");
    scene::Set_Visibility("everything=on");
    scene::Set_Rendering_Options("depth range = (0, 0)");
    scene::Set_Line_Weight(2);
    // Reached with exactly two points, so both subscripts are in range.
    scene::Insert_Line(outline[0].x, outline[0].y, 0, outline[1].x, outline[1].y, 0);
    scene::Close_Segment();
}

}  // namespace

void DrawJGElementPlanes(CFileObject& file) {
    if (!scene::Open_Segment_By_Key(file.GetKey())) return;
    scene::Open_Segment(kPlaneSegment);
    // Without the flush a second call would draw every plane twice.
    scene::Flush_Contents(".", "everything");
    int index = 0;
    for (const auto& plane : *file.GetJGElementPlaneParam()) {
        // Counted before the null check, so the number stays the position in the list: with entry
        // 1 absent, the others are still 0 and 2.
        const int at = index++;
        if (!plane) continue;
        // The flush took every segment the planes had.
        plane->ForgetSegment();
        const std::vector<MPoint3> outline = plane->GetOutlinePoints(file);
        if (outline.size() >= 3) {
            DrawPolygon(*plane, at, outline);
        } else if (outline.size() == 2) {
            DrawLine(*plane, at, outline);
        }
    }
    scene::Close_Segment();
    scene::Close_Segment();
}
