#pragma once
// The segment both straight-line marks (the selection line and the
// reinforced line) draw into: one magenta line in front of the mesh, a
// highlight that locks the colour, and the two point groups of their
// property pages.
#include <string>

#include "foundation/mpoint3.h"
#include "platform/scene/types.h"

class CKqPropCollection;
class CKqPropObject;

namespace line_mark {

// The mark's own colour, as set on its segment.
inline constexpr const char* kLineColor = "lines=(r= 1.0 g=0 b=1.0)";

// A new nameless segment in the open one with the styled line; its key.
plat::scene::Key CreateLineSegment(const MPoint3& first, const MPoint3& second);
// Replaces the line's geometry, keeping the segment's sub-segments.
void RedrawLine(plat::scene::Key key, const MPoint3& first, const MPoint3& second);
// Both do nothing (and answer false) without a segment.
bool SetHighlight(plat::scene::Key key, const std::string& highlightColor);
bool UnSetHighlight(plat::scene::Key key, const std::string& ownColor);

// True when any coordinate moved by 1e-5 or more.
bool Moved(const MPoint3& stored, const MPoint3& edited);

// Adds the group "起点" or "终点" with the "x坐标", "y坐标", "z坐标" entries.
// `Prop` is the property kind of the mark's coordinates.
template <class Prop>
void AddPointGroup(CKqPropCollection& props, const std::string& caption, Prop*& x, Prop*& y, Prop*& z);

}  // namespace line_mark
