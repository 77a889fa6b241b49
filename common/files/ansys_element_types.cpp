/*
 * Maps ANSYS element numbers to one of four shapes and tells how many leading nodes of an element
 * row are its corners. A reader first asks ShapeOfElementNumber, which sorts out the types that
 * are not read, and passes the shape it gets to the other two functions.
 */
#include "files/ansys_element_types.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

using Shape = AnsysElementShape;

// Searched from the front, so a number belongs here once. Elements whose type is missing from the
// table are left out.
constexpr std::pair<int, Shape> kReadTypes[] = {
    {2, Shape::PlaneTriangle},         // PLANE2
    {13, Shape::PlaneQuadrilateral},   // PLANE13
    {25, Shape::PlaneQuadrilateral},   // PLANE25
    {35, Shape::PlaneTriangle},        // PLANE35
    {42, Shape::PlaneQuadrilateral},   // PLANE42
    {55, Shape::PlaneQuadrilateral},   // PLANE55
    {77, Shape::PlaneQuadrilateral},   // PLANE77
    {82, Shape::PlaneQuadrilateral},   // PLANE82
    {83, Shape::PlaneQuadrilateral},   // PLANE83
    {182, Shape::PlaneQuadrilateral},  // PLANE182
    {183, Shape::PlaneQuadrilateral},  // PLANE183
    {212, Shape::PlaneQuadrilateral},  // CPT212
    {213, Shape::PlaneQuadrilateral},  // CPT213
    {223, Shape::PlaneQuadrilateral},  // PLANE223
    {5, Shape::SolidBrick},            // SOLID5
    {45, Shape::SolidBrick},           // SOLID45
    {65, Shape::SolidBrick},           // SOLID65
    {70, Shape::SolidBrick},           // SOLID70
    {90, Shape::SolidBrick},           // SOLID90
    {95, Shape::SolidBrick},           // SOLID95
    {164, Shape::SolidBrick},          // SOLID164
    {185, Shape::SolidBrick},          // SOLID185
    {186, Shape::SolidBrick},          // SOLID186
    {190, Shape::SolidBrick},          // SOLSH190: a brick in shape
    {215, Shape::SolidBrick},          // CPT215
    {216, Shape::SolidBrick},          // CPT216
    {226, Shape::SolidBrick},          // SOLID226
    {87, Shape::SolidTetrahedron},     // SOLID87
    {92, Shape::SolidTetrahedron},     // SOLID92
    {98, Shape::SolidTetrahedron},     // SOLID98
    {168, Shape::SolidTetrahedron},    // SOLID168
    {187, Shape::SolidTetrahedron},    // SOLID187
    {217, Shape::SolidTetrahedron},    // CPT217
    {227, Shape::SolidTetrahedron},    // SOLID227
    {285, Shape::SolidTetrahedron},    // SOLID285
};

}  // namespace

std::optional<AnsysElementShape> ShapeOfElementNumber(int number) {
    const auto found = std::find_if(std::begin(kReadTypes), std::end(kReadTypes), [number](const auto& t) { return t.first == number; });
    if (found == std::end(kReadTypes)) return std::nullopt;
    return found->second;
}

bool IsPlaneShape(AnsysElementShape shape) {
    return shape == Shape::PlaneQuadrilateral || shape == Shape::PlaneTriangle;
}

int CornerNodeCount(AnsysElementShape shape, int listedNodes) {
    int corners = 0;
    switch (shape) {
        // Six listed nodes are a triangle with midside nodes and three a plain one; other counts,
        // 0 included, are taken as four corners.
        case Shape::PlaneQuadrilateral: corners = listedNodes == 3 || listedNodes == 6 ? 3 : 4; break;
        case Shape::PlaneTriangle: corners = 3; break;
        case Shape::SolidBrick: corners = 8; break;
        case Shape::SolidTetrahedron: corners = 4; break;
    }
    // Never more corners than nodes listed: a brick row with 20 nodes keeps 8, one with 6 keeps
    // min(8, 6) = 6. With 0 the row gives no count and the shape's full number stands, which the
    // caller has to bound by the nodes it really has.
    return listedNodes > 0 ? std::min(corners, listedNodes) : corners;
}
