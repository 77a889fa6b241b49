#pragma once
// Picks element edges of a 2D mesh for the surface loads of the
// boundary-condition dialog: every edge of a displayed element whose two
// ends lie in the rectangle is added or removed, drawn as a green line and
// handed to the dialog as (first node, second node, element).
#include <vector>

#include "operators/boundary_picker.h"

class CElement;

class HIOpSelectCellNodeByBoudary2DFace : public CBoundaryPicker {
public:
    HIOpSelectCellNodeByBoudary2DFace(CTqModelView* modelView, int id);

    const char* GetName() override { return "HIOpSelectCellNodeByBoudary2DFace"; }

    void computeOrthographicCell() override;
    void showMakers() override;
    void DeSelectAll() override;

    const std::vector<CCell*>& GetFirstNodes() const { return m_firstNodes; }
    const std::vector<CCell*>& GetSecondNodes() const { return m_secondNodes; }
    const std::vector<CElement*>& GetEdgeElements() const { return m_elements; }

protected:
    void ForgetPicks() override;

private:
    void AddOrRemove(CCell* first, CCell* second, CElement* element);

    std::vector<CCell*> m_firstNodes;
    std::vector<CCell*> m_secondNodes;
    std::vector<CElement*> m_elements;
};
