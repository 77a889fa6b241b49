#pragma once
// The values of all variables of a data set at a point inside one element,
// as the probes write them: "x y z" and then the value of every variable
// that is not a coordinate. In 2D the values are interpolated in the
// triangle or quadrilateral; in 3D along a line through the point, between
// its crossings with two faces of the element.
#include <string>

#include "foundation/mpoint3.h"

class CElement;

// "X", "Y" or "Z" in any case: the rows hold the coordinates already, so such
// a variable gets no column of its own.
bool IsCoordinateVariable(const std::string& name);

// A single probe point, the line through it along `direction` (3D). True
// with the line appended to `out`; false, with `out` unchanged, when no
// value could be interpolated (no node table or variables, a node that does
// not resolve, an element of another kind, or a line that does not cross
// exactly one or two faces): the caller writes no row for the point then.
bool GetPointBLValue(const CElement& element, const MPoint3& point, const MPoint3& direction, std::string& out);
// A point on a probe line given by its start and direction (3D).
bool GetLinePointBLValue(const CElement& element, const MPoint3& lineStart, const MPoint3& direction,
                         const MPoint3& point, std::string& out);
