#pragma once
// The common start of every outline cut routine: the element, its owner and
// tables must exist and its distinct node count be the routine's own; the
// corners are read as (x, y, 0) and the pass's next node id is fixed.
#include <vector>

#include "foundation/mpoint3.h"

class CCellTable;
class CElement;
struct OutlineCutPass;

struct ElementCorners {
    std::vector<int> ids;
    std::vector<MPoint3> points;  // (0, 0, 0) for a missing node
    std::vector<bool> present;
    CCellTable* cells = nullptr;

    bool AllPresent() const;
    int Count() const { return static_cast<int>(ids.size()); }
    // No two corners at one position (an edge of zero length has no line).
    bool Distinct() const;
};

// False (nothing to do) when a precondition fails.
bool ReadElementCorners(const std::vector<int>& ids, const CElement* element, int count, ElementCorners& out);
// The last node id of the owner's table plus the nodes made so far.
int FirstNodeCounter(const ElementCorners& corners, const OutlineCutPass& pass);
