#pragma once
// The document's display switches, shared by all its data sets. Switches
// are 0 or 1.

// What the colours of the faces mean. Stored as an int, so a value beyond
// these (a mode a caller passed on) is held and read back as such.
enum MShowMode : int {
    NODE_MODE = 0,      // contour of the current node variable
    MATERIAL_MODE = 1,  // colour by material number
    STRENGTH_MODE = 2,  // colour by element strength (result playback)
    ELEMENT_MODE = 3,   // contour of an element variable (.econ files)
};

class CTIRN3DShowProp {
public:
    CTIRN3DShowProp() { InitialParam(); }

    // Every switch back to its value at start.
    void InitialParam();
    void SetShowMode(MShowMode mode) { m_showMode = mode; }
    // Copies every switch of the other record except the transparency percentage.
    void Clone(const CTIRN3DShowProp& other);

    int m_nBoundaryMesh;        // boundary mesh shown; exclusive with the mesh
    int m_nMesh;                // element mesh shown
    int m_nContour;             // contour colours shown
    int m_nLighting;            // three lights instead of two
    int m_nTransparency;        // faces drawn with transmission
    int m_nAxisTriad;           // the view's axis triad shown
    int m_nSameValueLine;       // contour lines shown
    int m_nElementId;           // element numbers shown
    int m_nCellId;              // node numbers shown
    int m_nCoordinate;          // 2D coordinate axes shown
    float m_fTransparency;      // transmission in percent
    MShowMode m_showMode;
    int m_nPlayback;            // the step-result playback has loaded its results
};
