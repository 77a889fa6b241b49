#pragma once
// Picks element faces of a 3D mesh for the surface loads of the
// boundary-condition dialog: a drag takes every displayed face whose nodes
// all lie in the rectangle, a click the one face under the cursor. Picked
// faces show as half-transparent yellow polygons.
#include <map>
#include <vector>

#include "operators/boundary_picker.h"

class CElement;

class HIOpSelectCellNodeByBoudaryFace : public CBoundaryPicker {
public:
    HIOpSelectCellNodeByBoudaryFace(CTqModelView* modelView, int id);

    const char* GetName() override { return "HIOpSelectCellNodeByBoudaryFace"; }
    int OnLButtonDown(plat::scene::HEventInfo& event) override;
    int OnLButtonDownAndMove(plat::scene::HEventInfo& event) override;
    int OnLButtonUp(plat::scene::HEventInfo& event) override;
    int OnRButtonDownAndMove(plat::scene::HEventInfo& event) override;

    void computeOrthographicCell() override;
    // The click: the face under the cursor (the same search in orthographic
    // and perspective views).
    void computeOrthographicCellByPoint();
    void showMakers() override;
    void DeSelectAll() override;

    // The picked local faces of each element that has any.
    const std::map<CElement*, std::vector<int>>& GetSelectedFaces() const { return m_selectedFaces; }

protected:
    void ForgetPicks() override { m_selectedFaces.clear(); }

private:
    void AddOrRemove(CElement* element, int face);
    void HandOver();

    bool m_leftDragged = false;
    std::map<CElement*, std::vector<int>> m_selectedFaces;
};
