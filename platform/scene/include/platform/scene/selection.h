#pragma once
// Selection: which geometry lies under a point, inside a window rectangle or
// along a polyline of a display, walking from a start segment down through
// subsegments and includes. Each piece of geometry is tested where it is
// drawn (its net camera, modelling matrix, handedness and camera mask, as
// WindowMapping gives them), if it is visible and selectable for the action;
// large shells are searched through their FaceIndex.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/scene/item.h"
#include "platform/scene/net.h"
#include "platform/scene/selection_hit.h"
#include "platform/scene/status.h"
#include "platform/scene/text_extent.h"

namespace plat::scene {

enum class SelectionLevel { Segment, Entity };

struct SelectionOptions {
    // The selectability an item needs: "v" (button down), "^" (up), "*" (moving).
    char action = 'v';
    // Only what can be seen there: a face nearer to the viewer hides what
    // lies behind it.
    bool visual = false;
    // Hits ordered by their distance from the pick, then by depth; else in
    // the order the walk meets them.
    bool sorting = true;
    // How many hits beyond the first are kept ("related selections"); nullopt
    // for no limit.
    std::optional<int> relatedLimit = 0;
    SelectionLevel level = SelectionLevel::Segment;
    // How near (in pixels) a line, edge or marker must pass to a pick point.
    double proximityPixels = 3;

    // Reads the options "visual selection", "selection sorting", "related
    // selection limit" ("no related selection limit"), "selection level"
    // ("segment", "entity", "geometry", "segment tree") and "selection
    // proximity" (pixels) from heuristics or an action text; an action text
    // may instead be an action word ("v", "^", "*", "v!"). Other names are
    // refused.
    Status Read(std::string_view text);
    // The same from the net heuristics of a display.
    void ReadHeuristics(const NetResolver& display);
};

// Where to look, in window coordinates of the display (x and y from -1 to 1).
struct SelectionRegion {
    enum class Shape { Point, Area, Polyline };
    Shape shape = Shape::Point;
    std::vector<Point> points;  // the point; two corners of the area; the polyline's points

    static SelectionRegion AtPoint(double x, double y);
    static SelectionRegion Area(double left, double right, double bottom, double top);
    static SelectionRegion Polyline(std::vector<Point> points);
};

// The hits, best first when sorting. `display` gives the window (its size
// from Database::WindowOf) in which the region lies; `start` is where the
// walk begins (the display or a segment below it).
std::vector<SelectionHit> ComputeSelection(const Segment& display, const Segment& start, MeasureWindow window,
                                           const SelectionOptions& options, const SelectionRegion& region,
                                           const FontMetrics& metrics);

}  // namespace plat::scene
