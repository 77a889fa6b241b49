#pragma once
// The pieces of one case of the line cut, written as text rows: elements
// separated by ';', node tokens by spaces, the crack element marked with a
// leading '*'. A token is a corner "k" or its duplicate "k'", the node of
// the pair on edge k that the row's own numbering puts on the face, "Xkl"
// (smaller id) or "Xkh" (larger id), or the tip node "T". Which node of a
// corner or a pair a piece really takes is decided by the side of the
// segment the piece lies on; the marks only say on which face a crack
// element starts.
#include <vector>

struct LineCutToken {
    enum Kind : char { Corner, Crossing, Tip } kind = Corner;
    int index = 0;
    bool duplicate = false;  // "k'"
    bool high = false;       // "Xkh"
};

struct LineCutPiece {
    bool crack = false;
    std::vector<LineCutToken> tokens;
};

using LineCutRows = std::vector<LineCutPiece>;

LineCutRows ParseLineCutRows(const char* text);
