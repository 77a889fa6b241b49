#pragma once
// Which ANSYS element types become elements of a data set: the solid and
// plane families (structural, thermal, coupled or pore-pressure alike; only
// the shape matters), each by its element number as an "ET" line names it.
// Beams, links, shells, surface-effect, contact, mass and every other type
// are left out.
#include <optional>

enum class AnsysElementShape {
    PlaneQuadrilateral,  // 4 or 8 nodes; 3 or 6 nodes make a triangle
    PlaneTriangle,       // 3 or 6 nodes
    SolidBrick,          // 8 or 20 nodes, with their degenerate prisms, pyramids and tetrahedra
    SolidTetrahedron,    // 4 or 10 nodes
};

// The shape of an element number; nullopt for a type that is not read.
std::optional<AnsysElementShape> ShapeOfElementNumber(int number);

bool IsPlaneShape(AnsysElementShape shape);

// The corner nodes kept of an element of the shape whose row lists that
// many nodes (0 when the row does not say): the corners come first, and the
// solver knows linear elements only.
int CornerNodeCount(AnsysElementShape shape, int listedNodes);
