#pragma once
// Most elements of a pass lie clearly inside or clearly away from the
// outline; their standing is read from their corners alone, with the same
// result the full cut gives them, before any of its work is done.
#include "foundation/mpoint3.h"

class CElement;
class HorseshoeOutline;

enum class QuickStanding {
    Unknown,  // the full cut decides
    Outside,  // kept whole, outside
    Inside,   // kept whole, inside
};

QuickStanding QuickStandingByRectangle(const CElement& element, const MPoint3& c1, const MPoint3& c2);
QuickStanding QuickStandingByCircle(const CElement& element, const MPoint3& centre, double radius);
QuickStanding QuickStandingByHorseshoe(const CElement& element, const HorseshoeOutline& outline);
