#pragma once
// The kinds of elements, told by the number of distinct nodes and the mode
// of the data set, and their local tables: faces as positions in the
// distinct node list, and the nominal face normals.
#include <array>
#include <span>

#include "foundation/geometry_hpoint.h"

enum class ElementKind { Unknown, Hexahedron, Prism, Pyramid, Tetrahedron, Quadrilateral, Triangle };

ElementKind KindOfElement(bool threeD, int distinctNodes);

struct LocalFace {
    std::array<int, 4> positions;
    int count;
    std::span<const int> Positions() const { return {positions.data(), static_cast<std::size_t>(count)}; }
};

// Faces 1, 2, ... of a kind, in the order GetFaceIds returns their nodes.
// A 2D element is its own single face (quadrilateral N0 N3 N2 N1, triangle
// N0 N1 N2). Empty for Unknown.
std::span<const LocalFace> LocalFacesOf(ElementKind kind);

// The fixed axis direction of a face (not computed from coordinates); (0,0,0)
// for a face number the kind does not have.
HPoint NominalFaceNormal(ElementKind kind, int face);

// The distinct node ids of an element: its stored ids in order with later
// repetitions dropped, kept without a heap allocation.
struct DistinctNodeIds {
    static constexpr int kCapacity = 8;
    std::array<int, kCapacity> ids{};
    int count = 0;

    explicit DistinctNodeIds(std::span<const int> stored);
    // Position of the id in the list, -1 when absent.
    int PositionOf(int id) const;
};
