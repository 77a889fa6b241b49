#pragma once
// The displayed element face under a window point of the 3D view: of the
// faces whose window projection holds the point, the one whose plane lies
// nearest the model point under the cursor, so that a face on the far side of
// a body loses to the front face; at equal distances the face met first in
// element order wins. Faces of hidden elements and faces with a node missing
// from the node table are not displayed and never found.
#include "foundation/geometry_hpoint.h"

class CElement;
class CFileObject;
class CTqModelView;
class CWindowProjection;

struct CFaceUnderCursor {
    CElement* element = nullptr;  // null when no displayed face holds the point
    int face = -1;                // the element's local face, in CElement::GetFaceIds numbering
    // The model point under the cursor (CComFunction::TranslateWindowsPointToPartsPoint)
    // and its hit count: above 0 when the point lies on something drawn,
    // else the point lies on the camera's target plane. Set whenever the
    // model view has a view, whether a face was found or not.
    HPoint modelPoint;
    int hits = -1;
    // The face's plane: its first node P0 and (P0 - P1) x (P2 - P1) of its
    // first three nodes, not normalised.
    HPoint planePoint;
    HPoint normal;

    bool Found() const { return element != nullptr; }
};

// The face of the data set under the window point ("local window" of the
// model view's scene segment, as HEventInfo::GetMouseWindowPos gives it).
// Nothing is found without a model view with a view. Works on 2D data sets
// too, whose faces all lie in one plane: there the first face in element
// order that holds the point wins.
CFaceUnderCursor FindFaceUnderCursor(CTqModelView* modelView, const HPoint& windowPoint, const CFileObject& dataSet);

// Whether the window point lies inside (or on the border of) the window
// projection of the polygon of `count` world points; false below 3 points.
bool IsWindowPointInProjection(const CWindowProjection& projection, const HPoint& windowPoint, const HPoint* polygon,
                               int count);
