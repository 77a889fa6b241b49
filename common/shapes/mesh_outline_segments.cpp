/*
 * Draws, finds and empties the outlines of areas to be meshed, each in a named segment below a
 * data set's segment. Functions that take the data set's key go through OpenOutline, which holds
 * both segments open while it lives, so the scene calls made meanwhile act on the outline. No
 * outline is remembered here: a rectangle is read back from its polygon's points, a box from the
 * user options DrawBox stored with it.
 */
#include "shapes/mesh_outline_segments.h"

#include <algorithm>

#include "foundation/com_function.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/utility.h"
#include "platform/system/numbers.h"

namespace scene = plat::scene;

namespace mesh_outline {

namespace {

// BoxCorners looks the options up by these names and relies on their order, x, y, z of the first
// corner and then of the second. They have to match the names DrawBox writes.
constexpr const char* kCornerNames[6] = {"firstptx", "firstpty", "firstptz", "secondptx", "secondpty", "secondptz"};

// Opens the data set's segment and the named one under it for the scope.
class OpenOutline {
public:
    // The order matters: the named segment is opened inside the data set's, and the destructor
    // closes the two again.
    OpenOutline(scene::Key fileSegment, const char* name) {
        scene::Open_Segment_By_Key(fileSegment);
        m_key = scene::Open_Segment(name);
    }
    ~OpenOutline() {
        scene::Close_Segment();
        scene::Close_Segment();
    }
    // A copy would close the two segments a second time.
    OpenOutline(const OpenOutline&) = delete;
    OpenOutline& operator=(const OpenOutline&) = delete;
    scene::Key Key() const { return m_key; }

private:
    scene::Key m_key = scene::kNoKey;
};

scene::Key FindFirst(scene::Key fileSegment, const char* name, const char* type) {
    const OpenOutline outline(fileSegment, name);
    scene::Key found = scene::kNoKey;
    // The search covers the outline segment itself, so the preview in its subsegment is not met.
    scene::Begin_Contents_Search(".", type);
    std::string foundType;
    scene::Find_Contents(foundType, found);
    scene::End_Contents_Search();
    return found;
}

// Empties the open outline segment and sets the look of a plane outline:
// blue faces, red edges drawn over the model.
void StartPlaneOutline() {
    scene::Flush_Contents(".", "everything");
    scene::Set_Visibility("lines=on,edges=on,faces=on");
    scene::Set_Color("faces=(r=0 g=0 b=1.0),edges=(r= 1.0 g=0 b=0),lines=(r= 1.0 g=0 b=0)");
    scene::Set_Rendering_Options("depth range=(0,0)");
    scene::Set_Line_Weight(2);
    scene::Set_Edge_Weight(2);
}

}  // namespace

scene::Key DrawRectangle(scene::Key fileSegment, HPoint first, HPoint second) {
    const OpenOutline outline(fileSegment, kRectSegment);
    StartPlaneOutline();
    const float xmin = std::min(first.x, second.x), xmax = std::max(first.x, second.x);
    const float ymin = std::min(first.y, second.y), ymax = std::max(first.y, second.y);
    // Corners (5, 1) and (2, 4) give (2, 1), (5, 1), (5, 4), (2, 4), so point 0 holds both minima
    // and point 2 both maxima.
    const HPoint points[4] = {{xmin, ymin, 0}, {xmax, ymin, 0}, {xmax, ymax, 0}, {xmin, ymax, 0}};
    return scene::Insert_Polygon(4, points);
}

scene::Key DrawCircle(scene::Key fileSegment, HPoint centre, float radius) {
    const OpenOutline outline(fileSegment, kCircleSegment);
    StartPlaneOutline();
    // Only the direction is fixed here; the circle lies at the centre's own z.
    return scene::Insert_Circle_By_Radius(centre, radius, scene::Vector{0, 0, 1});
}

scene::Key DrawBox(scene::Key fileSegment, HPoint first, HPoint second) {
    const OpenOutline outline(fileSegment, kBoxSegment);
    scene::Flush_Contents(".", "everything");
    // The corners are stored unsorted and with six decimals, so a third comes back from BoxCorners
    // as 0.333333.
    scene::Set_User_Options(plat::sys::Format(
        "firstptx=%f,firstpty=%f,firstptz=%f,secondptx = %f, secondpty = %f, secondptz = %f", first.x, first.y,
        first.z, second.x, second.y, second.z));
    scene::Set_Visibility("everything=off,lines=on,edges=on,faces=on");
    scene::Set_Color("faces=(r=0 g=1.0 b=1.0),edges=(r= 1.0 g=0 b=0)");
    scene::Set_Rendering_Options("depth range=(0,0)");
    scene::Set_Line_Weight(1);
    return scene::HUtility::InsertBox(first, second);
}

// The type searched for has to match what the drawing function inserts, a polygon in DrawRectangle
// and a shell in DrawBox.
scene::Key FindRectangle(scene::Key fileSegment) { return FindFirst(fileSegment, kRectSegment, "polygon"); }
scene::Key FindBox(scene::Key fileSegment) { return FindFirst(fileSegment, kBoxSegment, "shell"); }

std::optional<std::array<HPoint, 4>> RectanglePoints(scene::Key polygon) {
    if (polygon == scene::kNoKey) return std::nullopt;
    std::vector<scene::Point> points;
    if (!scene::Show_Polygon(polygon, points) || points.size() != 4) return std::nullopt;
    return std::array<HPoint, 4>{points[0], points[1], points[2], points[3]};
}

std::optional<std::pair<HPoint, HPoint>> BoxCorners(scene::Key shell) {
    if (shell == scene::kNoKey) return std::nullopt;
    const scene::Key owner = scene::Show_Owner_By_Key(shell);
    if (owner == scene::kNoKey) return std::nullopt;
    scene::Open_Segment_By_Key(owner);
    float values[6] = {0, 0, 0, 0, 0, 0};
    const bool stored = !scene::Show_User_Options().empty();
    if (stored) {
        for (int n = 0; n < 6; ++n) values[n] = CComFunction::atof_Tool(scene::Show_One_User_Option(kCornerNames[n]));
    }
    // Closed before the answer is chosen, so that neither return leaves the segment open.
    scene::Close_Segment();
    if (!stored) return std::nullopt;
    return std::pair<HPoint, HPoint>{{values[0], values[1], values[2]}, {values[3], values[4], values[5]}};
}

void ShowPreview(scene::Key fileSegment, const char* outlineSegment,
                 const std::vector<std::pair<HPoint, HPoint>>& lines) {
    const OpenOutline outline(fileSegment, outlineSegment);
    scene::Open_Segment(kPreviewSegment);
    // Only the preview's subsegment is emptied, so the outline stays; an empty list of lines just
    // removes the old preview.
    scene::Flush_Contents(".", "everything");
    for (const auto& [start, end] : lines) scene::Insert_Line(start, end);
    // Closes the preview's segment alone; the destructor of outline closes the two around it.
    scene::Close_Segment();
}

void FlushOutline(scene::Key fileSegment, const char* outlineSegment) {
    const OpenOutline outline(fileSegment, outlineSegment);
    scene::Flush_Contents(".", "everything");
}

}  // namespace mesh_outline
