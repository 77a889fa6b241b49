#pragma once
// The numbers that views take for their modes. They are kept as plain ints
// in the calls (SetViewMode(7), SetRenderMode(10)), as callers store them in
// settings files; these names say what each number means here.
namespace plat::scene {

// Standard directions (HBaseView::SetViewMode). Each puts the camera on the
// line through its target from the given side, at the same distance, with
// the given up vector; the field is kept.
enum ViewMode {
    HViewNone = 0,      // the camera stays
    HViewXY = 1,        // looking along -z, y up (x right when right-handed)
    HViewYX = 2,        // looking along +z, x up
    HViewXZ = 3,        // looking along +y, z up
    HViewZX = 4,        // looking along -y, x up
    HViewYZ = 5,        // looking along -x, z up
    HViewZY = 6,        // looking along +x, y up
    HViewIso = 7,       // from the (1, 1, 1) side, y up
    HViewIsoZUp = 8,    // from the (1, -1, 1) side, z up: the initial view of models with z upwards
    HViewFront = 20,    // looking along -z, y up
    HViewBack = 21,     // looking along +z, y up
    HViewRight = 22,    // looking along -x, y up
    HViewLeft = 23,     // looking along +x, y up
    HViewTop = 24,      // looking along -y, -z up
    HViewBottom = 25,   // looking along +y, z up
    HViewUserDefined = 26,  // the camera was moved freely (the camera stays)
};

// How faces and edges are drawn (HBaseView::SetRenderMode); the view sets
// visibility, lighting interpolation and, for the hidden-line modes, the
// faces colour (locked) on its scene segment.
enum HRenderMode {
    HRenderWireframe = 1,             // edges and lines, no faces
    HRenderHiddenLine = 4,            // faces in the hidden-line colour with edges
    HRenderFakeHiddenLine = 6,        // the same (the quick form used while dragging)
    HRenderFlat = 8,                  // faces, one light value per face
    HRenderFlatWithLines = 9,         // and edges
    HRenderGouraud = 10,              // faces, light interpolated across them
    HRenderGouraudWithLines = 11,     // and edges
    HRenderShadedHiddenLine = 20,     // shaded faces with edges
    HRenderShadedHiddenLineFast = 21, // the same (the quick form used while dragging)
};

// The camera projection the view keeps (HBaseView::SetProjMode).
enum ProjMode { ProjPerspective = 1, ProjOrthographic = 2, ProjStretched = 3 };

// The axis triad (HBaseView::SetAxisMode).
enum AxisMode {
    AxisOff = 0,
    AxisOn = 1,      // labelled triad in the lower left corner
    AxisCenter = 2,  // labelled triad in the middle of the window
    AxisSimple = 3,  // triad without labels in the lower left corner
};

// World handedness (HBaseView::SetHandedness).
enum HandednessMode { HandednessLeft = 0, HandednessRight = 1 };

// What a selection selects (HBaseView::SetViewSelectionLevel,
// HSelectionSet::SetSelectionLevel).
enum HSelectLevel { HSelectionLevelSegment = 0, HSelectionLevelEntity = 1 };

// How selected items look (HSelectionSet::SetHighlightMode). Every mode
// gives selected items the selection colours here.
enum HSelectionHighlightMode { HighlightDefault = 0, HighlightQuickmoves = 1 };

}  // namespace plat::scene
