/*
 * Turns a distinct node count and the 2D or 3D mode into a kind, and the kind into constant tables
 * of faces and axis normals. DistinctNodeIds supplies both the count and the list that the face
 * positions index.
 */
#include "mesh/element_shape.h"

#include <algorithm>

namespace {

// The winding is not uniform: the bottom face runs 0 1 2 3, turning inward, while the sides turn
// outward. A test that depends on the side of a face cannot use these orders.
constexpr LocalFace kHexahedron[] = {{{0, 1, 2, 3}, 4}, {{0, 1, 5, 4}, 4}, {{1, 2, 6, 5}, 4},
                                     {{2, 3, 7, 6}, 4}, {{3, 0, 4, 7}, 4}, {{4, 5, 6, 7}, 4}};
constexpr LocalFace kPrism[] = {{{0, 1, 2}, 3}, {{0, 1, 4, 3}, 4}, {{1, 2, 5, 4}, 4}, {{0, 2, 5, 3}, 4}, {{3, 4, 5}, 3}};
constexpr LocalFace kPyramid[] = {{{0, 1, 4}, 3}, {{1, 2, 4}, 3}, {{2, 3, 4}, 3}, {{3, 0, 4}, 3}, {{0, 1, 2, 3}, 4}};
constexpr LocalFace kTetrahedron[] = {{{0, 2, 1}, 3}, {{1, 3, 0}, 3}, {{1, 2, 3}, 3}, {{0, 3, 2}, 3}};
constexpr LocalFace kQuadrilateral[] = {{{0, 3, 2, 1}, 4}};
constexpr LocalFace kTriangle[] = {{{0, 1, 2}, 3}};

// Kept in step with the order of kHexahedron: face 3, nodes 1 2 6 5, has the normal (1,0,0).
// Reordering one table means reordering the other.
const HPoint kHexahedronNormals[] = {{0, 0, -1}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
const HPoint kPrismPyramidNormals[] = {{0, 0, -1}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}};

}  // namespace

// The mode is needed because 4 nodes mean a tetrahedron in 3D but a quadrilateral in 2D.
ElementKind KindOfElement(bool threeD, int distinctNodes) {
    if (threeD) {
        switch (distinctNodes) {
            case 8: return ElementKind::Hexahedron;
            case 6: return ElementKind::Prism;
            case 5: return ElementKind::Pyramid;
            case 4: return ElementKind::Tetrahedron;
            default: return ElementKind::Unknown;
        }
    }
    switch (distinctNodes) {
        case 4: return ElementKind::Quadrilateral;
        case 3: return ElementKind::Triangle;
        default: return ElementKind::Unknown;
    }
}

std::span<const LocalFace> LocalFacesOf(ElementKind kind) {
    switch (kind) {
        case ElementKind::Hexahedron: return kHexahedron;
        case ElementKind::Prism: return kPrism;
        case ElementKind::Pyramid: return kPyramid;
        case ElementKind::Tetrahedron: return kTetrahedron;
        case ElementKind::Quadrilateral: return kQuadrilateral;
        case ElementKind::Triangle: return kTriangle;
        case ElementKind::Unknown: break;
    }
    return {};
}

// Face numbers start at 1, hence face - 1. Tetrahedra and 2D kinds give one normal whatever the
// number.
HPoint NominalFaceNormal(ElementKind kind, int face) {
    switch (kind) {
        case ElementKind::Hexahedron:
            return face >= 1 && face <= 6 ? kHexahedronNormals[face - 1] : HPoint{};
        case ElementKind::Prism:
        case ElementKind::Pyramid:
            return face >= 1 && face <= 5 ? kPrismPyramidNormals[face - 1] : HPoint{};
        case ElementKind::Tetrahedron: return {0, 0, 1};
        case ElementKind::Quadrilateral:
        case ElementKind::Triangle: return {0, 0, -1};
        case ElementKind::Unknown: break;
    }
    return {};
}

DistinctNodeIds::DistinctNodeIds(std::span<const int> stored) {
    for (int id : stored) {
        if (count == kCapacity) break;
        if (PositionOf(id) < 0) ids[static_cast<std::size_t>(count++)] = id;
    }
}

int DistinctNodeIds::PositionOf(int id) const {
    // Only the filled part is searched: unused places hold 0 and would otherwise match a node id
    // of 0.
    const auto end = ids.begin() + count;
    const auto found = std::find(ids.begin(), end, id);
    return found == end ? -1 : static_cast<int>(found - ids.begin());
}
