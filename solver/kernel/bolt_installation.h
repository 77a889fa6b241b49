#pragma once
// Rock bolts as embedded bars: each piece of a bolt inside an element adds the
// stiffness of an axial bar between its two ends, tied to the element's nodes
// through the shape functions.
#include "kernel/bolt_intersection.h"

namespace tirn {

class CCAKernal;

// Stores the pieces of every bolt of group `stepIndex` in the elements they
// cross (CElement::m_boltPieces), then adds the bar stiffness of every piece
// installed so far, each with its own bolt's material, to the stiffness
// matrices of the elements this process updates (element_share.h), which the
// caller has just rebuilt. Called in every
// excavation increment n >= 2 with stepIndex n - 2. A piece whose ends cannot
// be placed in its element is skipped with a warning in the run log.
void InstallBolts(CCAKernal& kernel, int stepIndex);

// Stores the piece of bolt `boltIndex` that `record` describes in its element,
// with the bolt's material; an earlier piece of the same bolt there is
// replaced, pieces of other bolts are kept. False, and nothing stored, when
// an end of the piece cannot be placed in the element.
bool StoreBoltPiece(CCAKernal& kernel, const CrossedElementRecord& record, int boltIndex);

}  // namespace tirn
