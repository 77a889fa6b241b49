#pragma once
// The two "TempDrawLine" segments in which the drawing tools show what the
// mouse is about to make: the cursor marker under the drawing sheet's 2D
// mark segment (sheet units) and the rubber band under its 3D mark segment
// (world coordinates). A tool owns only their contents.
#include "platform/scene/types.h"

class CTqModelView;

// The attribute strings of one temporary drawing; a weight of 0 is not set.
struct TempDrawLook {
    const char* visibility;
    const char* color;
    const char* rendering;
    double weight;
};

// Opens "TempDrawLine" (made on first use) under `parent`, empties it and
// sets the look; geometry inserted while it lives goes into it. Closes both
// segments when it goes. Does nothing for a parent that does not open.
class CTempDrawSegment {
public:
    CTempDrawSegment(plat::scene::Key parent, const TempDrawLook& look);
    ~CTempDrawSegment();
    CTempDrawSegment(const CTempDrawSegment&) = delete;
    CTempDrawSegment& operator=(const CTempDrawSegment&) = delete;
    bool IsOpen() const { return m_open; }

private:
    bool m_open = false;
};

// Empties "TempDrawLine" under `parent`.
void FlushTempDrawLine(plat::scene::Key parent);
// The sheet's 2D and 3D mark segments; -1 without a model view or sheet.
plat::scene::Key Temp2DParent(const CTqModelView* modelView);
plat::scene::Key Temp3DParent(const CTqModelView* modelView);
// Empties both temporary segments (2D first) when the view has a sheet.
void ClearTempDrawing(const CTqModelView* modelView);
