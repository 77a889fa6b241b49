#pragma once
// The colour-level tool: a click on the model adds the value of the current
// contour variable at the clicked point as a new level, so that a colour
// boundary passes through the spot; a yellow "+" marks the last click. In
// node mode the value is interpolated from the node values of the face under
// the cursor, in element mode it is the value of the element owning that
// face; in the other modes a click only moves the marker.
#include <optional>

#include "foundation/geometry_hpoint.h"
#include "foundation/mpoint3.h"
#include "frame/my_base_op.h"

class CCell;
class CElement;
class CFileObject;
struct CFaceUnderCursor;

class HIOpAddColorLevel : public CMyBaseOp {
public:
    // Opens the marker segment "TempAddColorLevel" in the drawing sheet's
    // 3D symbol segment.
    HIOpAddColorLevel(CTqModelView* modelView, int id);
    // Deletes the marker and restores the arrow cursor.
    ~HIOpAddColorLevel() override;

    const char* GetName() override { return "HIOpAddColorLevel"; }
    int OnLButtonDown(plat::scene::HEventInfo&) override { return 0; }
    int OnLButtonUp(plat::scene::HEventInfo& event) override;
    int OnLButtonDownAndMove(plat::scene::HEventInfo& event) override;
    int OnNoButtonDownAndMove(plat::scene::HEventInfo& event) override;

    // The value of the node variable interpolated over a face of three or
    // four nodes (p0 ... p3 with values f0 ... f3) at the point; none when an
    // interpolation would divide by a zero length or the face has another
    // number of nodes.
    static std::optional<double> InterpolateOnFace(const MPoint3* corners, const double* values, int count,
                                                   const MPoint3& point);

protected:
    void computeValueOnCellMode(MPoint3 point);
    void computeValueOnElemMode(MPoint3 point);
    void AddValueToContour(double value);

private:
    void MoveMarker(const MPoint3& point);
    // The face under the click in the current data set, null without one.
    const CFileObject* FaceUnderClick(CFaceUnderCursor& face) const;

    int m_nDragged = 0;
    plat::scene::Key m_markerKey = plat::scene::kNoKey;
    HPoint m_clickPoint;
};
