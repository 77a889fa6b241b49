#pragma once
// What the mesh pickers share: the rubber-band rectangle in the view's
// window space, the press-drag-release handling, the test of a node against
// the rectangle in window coordinates, the "selectMarkers" segment in which
// picks are marked, and forgetting the picks when the data set they point
// into is no longer the current one.
#include <optional>
#include <vector>

#include "foundation/geometry_hpoint.h"
#include "frame/my_base_op.h"
#include "operators/window_projection.h"

class CCell;
class CFileObject;
class CTqDocument;

class CRectanglePicker : public CMyBaseOp {
public:
    CRectanglePicker(CTqModelView* modelView, int id);
    // Deletes the rubber band and the markers.
    ~CRectanglePicker() override;

    int OnLButtonDown(plat::scene::HEventInfo& event) override;
    int OnLButtonDownAndMove(plat::scene::HEventInfo& event) override;
    int OnLButtonUp(plat::scene::HEventInfo& event) override;

    void createSelectRect();
    void removeSelectRect();
    // The pick with the rectangle from the press to the release point (the
    // same in orthographic and perspective views).
    virtual void computeOrthographicCell() = 0;
    // Inside when the node's window point lies in the rectangle, borders
    // included, whatever its depth; a null node is outside.
    bool cellIsInSelectRect(const CCell* node, float minX, float minY, float maxX, float maxY) const;
    HPoint computeToWindowPt(const HPoint& world) const;
    virtual void showMakers() = 0;
    // The "selectMarkers" segment; -1 while there is none.
    plat::scene::Key GetMarkerKey() const { return m_markerKey; }

protected:
    struct Rect {
        float minX, minY, maxX, maxY;
    };
    // The rectangle spanned by the press and the release point, with the
    // view's projection taken once for the pick that follows.
    Rect BeginRectanglePick();
    bool IsInRect(const CCell* node, const Rect& rect) const {
        return cellIsInSelectRect(node, rect.minX, rect.minY, rect.maxX, rect.maxY);
    }
    // Whether the view's camera projection is one a pick works in
    // ("orthographic" or "perspective").
    bool CanPickInProjection() const;
    // The release of the rectangle: the release point, the rubber band
    // gone, the pick when the projection allows.
    void ReleaseRectangle(plat::scene::HEventInfo& event);

    // The current data set to pick in. When it is another one than at the
    // last pick, or the document's data sets changed since, ForgetPicks runs
    // first: the picks point into tables that may be gone.
    CFileObject* PickDataSet();
    virtual void ForgetPicks() = 0;

    // Opens "selectMarkers" under the view's overwrite segment afresh
    // (the old one deleted); CloseMarkers closes it again.
    void OpenMarkers();
    void CloseMarkers();
    void DeleteMarkers();
    // Green "+" markers at the nodes; the view updated.
    void ShowNodeMarkers(const std::vector<const CCell*>& nodes);

    plat::scene::Key m_rectKey = plat::scene::kNoKey;
    plat::scene::Key m_markerKey = plat::scene::kNoKey;
    HPoint m_pressPoint;
    HPoint m_releasePoint;
    std::optional<CWindowProjection> m_projection;

private:
    const CTqDocument* m_pickDocument = nullptr;
    const CFileObject* m_pickDataSet = nullptr;
    unsigned m_pickVersion = 0;
};
