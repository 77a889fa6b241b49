#pragma once
// The node picker of the boundary-condition dialog. A rectangle adds or
// removes the boundary nodes (or all nodes) inside it; on a 2D mesh a
// rectangle in the boundary scope takes the nodes of one side of the mesh
// boundary, and a click (the dialog's point style) takes a whole straight
// side. Picked nodes are marked with green "+" and handed to the dialog.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/line.h"
#include "operators/boundary_picker.h"

class CCellTable;
class CElement;

class HIOpSelectCellNodeByBoudary : public CBoundaryPicker {
public:
    HIOpSelectCellNodeByBoudary(CTqModelView* modelView, int id);

    const char* GetName() override { return "HIOpSelectCellNodeByBoudary"; }

    void computeOrthographicCell() override;
    void computeOrthographicCell_3D();
    void computeOrthographicCell_2D();
    void showMakers() override;
    void DeSelectAll() override;

    // The edges of the 2D mesh, each element's node loop in order; an edge
    // met a second time (shared by two elements) is an inner one (type 1),
    // the others outer ones (type 2).
    void InitAllLine();
    std::unique_ptr<CLine> BuildLine(int elementId, int nodeA, int nodeB, int order) const;
    // "a_b" and "b_a" of the line's end nodes a and b; unchanged for null.
    static void CreateLineId(const CLine* line, std::string& key, std::string& reverseKey);
    // The click: the side of the mesh boundary by the press point.
    void SelectCellInLine();
    // The point in the element's x-y box widened by a tenth of its size.
    bool PointIsInElement(HPoint point, const CElement* element) const;
    // The element edge between the two nodes nearest the point (in x-y),
    // each within the element's size (the larger of its x and y extents);
    // `sum` their two distances. Null when those nodes are no edge of the
    // element.
    CLine* GetCloseLine(const CCellTable* cells, HPoint point, const CElement* element, double& sum) const;
    // Selects the line's nodes and walks on along the edges of the same
    // order from both ends: one straight side of a structured mesh.
    void GetCoLine(const CLine* line);

    const std::map<int, CCell*>& GetSelectedNodes() const { return m_selectedNodes; }
    const std::map<int, CElement*>& GetNodeElements() const { return m_nodeElements; }
    std::size_t GetLineCount() const { return m_allLines.size(); }
    const CLine* GetLine(const std::string& key) const;

protected:
    void ForgetPicks() override;

private:
    void Select(const CCellTable& cells, int id);
    void AddOrRemove(const CCellTable& cells, int id);
    void HandOver();

    std::map<int, CCell*> m_selectedNodes;
    std::map<int, CElement*> m_nodeElements;
    std::vector<std::unique_ptr<CLine>> m_allLines;
    std::map<int, std::vector<CLine*>> m_linesByNode;
    std::map<std::string, CLine*> m_linesByKey;
    // The margin of the element box test, as a part of the element's size.
    double m_dTolerance = 0.1;
};
