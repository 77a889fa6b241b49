#pragma once
// The probes in the scene: a probe line's segment holds "line" (the segment
// from start to end) and "marker" (its division points); a probe point's
// segment holds a marker or a sphere. Thin display draws lines and markers,
// solid display cylinders and spheres.
#include <cstdint>

#include "output/probe_records.h"
#include "platform/scene/types.h"

// How probes are drawn: the radius of lines (their weight when thin), the
// radius of spheres, and whether they are drawn solid.
struct ProbeDisplay {
    double lineRadius = 1.0;
    double sphereRadius = 1.0;
    bool solid = false;
};

// The bolt display parameters as they stand, read at every drawing.
ProbeDisplay CurrentProbeDisplay();

// Builds the line's segment as a new nameless subsegment of `root` (its key
// stored in the record, any segment it had deleted first). Thin lines show
// the segment with their division markers hidden.
void DrawProbeLine(plat::scene::Key root, OutPutBLLineData& line, const ProbeDisplay& display);
// Builds the point's segment as a new nameless subsegment of `root`.
void DrawProbePoint(plat::scene::Key root, OutPutBLPointData& point, const ProbeDisplay& display);

// Whether the segment or the division markers of the line are visible.
bool IsLineShow(plat::scene::Key key);
void SetLineShow(plat::scene::Key key, bool line, bool marker);
bool IsPointShow(plat::scene::Key key);
void SetPointShow(plat::scene::Key key, bool show);
