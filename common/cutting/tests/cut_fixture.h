#pragma once
// A 2D data set to cut, with helpers that run one element's cut into a
// pass and read what the pass holds by node position.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "cutting/cut_pass.h"
#include "mesh/tests/mesh_fixture.h"

namespace cut_test {

class CutFixture : public mesh_test::MeshFixture {
protected:
    CutFixture() { file_->SetModeType(TIRN_MODE_2D); }

    // Nodes 1.. at the points, one element over all of them.
    CElement* Element(const std::vector<MPoint3>& points, int material = 3) {
        std::vector<int> ids;
        for (const MPoint3& p : points) {
            const int id = ++lastNode_;
            AddNode(id, p.x, p.y, 0);
            ids.push_back(id);
        }
        return ElementOf(ids, material);
    }
    CElement* ElementOf(const std::vector<int>& ids, int material = 3) {
        auto element = std::make_unique<CElement>(file_);
        element->SetElementID(++lastElement_);
        element->SetMaterialId(material);
        for (int id : ids) element->AppendCellID(id);
        CElement* stored = element.get();
        elements_->AddElement(std::move(element));
        return stored;
    }

    // The position of a node of the table or of the pass.
    MPoint3 At(int id) const {
        for (const auto& node : pass_.newNodes)
            if (node->GetCellId() == id) return node->GetCellPoint();
        const CCell* cell = cells_->GetCellById(id);
        return cell ? cell->GetCellPoint() : MPoint3(1e300, 1e300, 0);
    }

    // The node ids of a pass element as positions.
    std::vector<MPoint3> Corners(const CElement* element) const {
        std::vector<MPoint3> corners;
        for (int id : element->GetOrigCellIds()) corners.push_back(At(id));
        return corners;
    }

    bool IsInside(const CElement* element) const {
        for (const CElement* inside : pass_.insideElements)
            if (inside == element) return true;
        return false;
    }

    // Signed area of a pass element from its node positions.
    double Area(const CElement* element) const {
        const std::vector<MPoint3> c = Corners(element);
        double twice = 0;
        for (std::size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) twice += c[j].x * c[i].y - c[i].x * c[j].y;
        return twice / 2;
    }
    double InsideArea() const {
        double area = 0;
        for (const CElement* e : pass_.insideElements) area += Area(e);
        return area;
    }
    double TotalArea() const {
        double area = 0;
        for (const auto& e : pass_.newElements) area += Area(e.get());
        return area;
    }
    // The pieces as node id triples, in creation order.
    std::vector<std::vector<int>> Pieces() const {
        std::vector<std::vector<int>> pieces;
        for (const auto& e : pass_.newElements) pieces.push_back(e->GetOrigCellIds());
        return pieces;
    }
    std::vector<int> InsideIndexes() const {
        std::vector<int> indexes;
        for (const CElement* inside : pass_.insideElements)
            for (std::size_t i = 0; i < pass_.newElements.size(); ++i)
                if (pass_.newElements[i].get() == inside) indexes.push_back(static_cast<int>(i));
        return indexes;
    }

    OutlineCutPass pass_;
    int lastNode_ = 0;
    int lastElement_ = 0;
};

// A horseshoe outline as the cut takes it: the chord's ends, a point of the
// floor, the arc's radius.
struct Horseshoe {
    MPoint3 p1, p2, p3;
    double r;
};

// The tunnel of the worked example: chord (0,0)-(4,0), floor at y = -3,
// arc of radius 2 about (2,0) above the chord.
inline const Horseshoe kTunnel = {{0, 0, 0}, {4, 0, 0}, {0, -3, 0}, 2};

// Points equal as the cuts compare them.
inline bool Same(const MPoint3& a, const MPoint3& b, double tolerance = 1e-7) {
    return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance;
}

}  // namespace cut_test
