#pragma once
// The split of an element that no case of the cut tables describes: its
// boundary with every point where the outline meets an edge, divided along
// the outline (a rectangle's sides and its corners inside the element, a
// circle's chords) and cut into triangles. The new nodes are shared with
// the neighbours through the pass, so the mesh stays conforming.
class CElement;
class OutlineShape;
struct ElementCorners;
struct OutlineCutPass;

enum class SplitResult {
    NotDivided,  // the outline meets the element nowhere but inside: nothing added
    Outside,     // kept whole, outside
    Inside,      // kept whole, inside
    Split,       // pieces, the inside ones marked
};

// Needs every corner present and distinct.
SplitResult SplitConformingly(const CElement& element, const ElementCorners& corners, const OutlineShape& outline,
                              OutlineCutPass& pass);
