/*
 * Sets up a complete kernel holding a regular grid of quadrilaterals or bricks in one material,
 * and offers helpers to compute its stiffnesses and to support and load it. The model dimensions
 * are set first, because the node layers, the element type and the nodes per element follow from
 * them. The stiffnesses are left to a separate call, so a test can still move nodes or change
 * element values before it.
 */
#include "support/structured_mesh.h"

#include <algorithm>

#include "kernel/element_matrices.h"
#include "kernel/heterogeneity.h"
#include "kernel/model_input.h"

namespace tirn::testing {

namespace {

CMaterial MakeMaterial(const MeshMaterial& spec)
{
    CMaterial material;
    material.m_flag = material.m_flagCopy = 1;
    material.m_values.assign(20, 0.0);
    material.m_values[0] = spec.E;
    material.m_values[1] = spec.nu;
    material.m_values[2] = spec.thickness;
    material.m_values[3] = spec.density;
    material.m_values[12] = spec.problemType;
    material.m_values[16] = 2.0;
    material.m_thmValues.assign(6, 0.0);
    return material;
}

}  // namespace

void BuildStructuredMesh(CCAKernal& k, int nx, int ny, int nz, const MeshMaterial& spec, double spacing)
{
    SetKernelConstants(k);
    SetModelDimensions(k, spec.problemType, 2);
    k.m_materialValueCount = 20;
    k.m_thmValueCount = 6;
    k.m_materials = {MakeMaterial(spec)};
    k.m_materialCount = 1;

    // In two dimensions nz is ignored: there is one layer of nodes and one of elements.
    const bool bricks = k.m_dimension == 3;
    const int layers = bricks ? nz + 1 : 1;
    const int sx = nx + 1;
    const int sy = ny + 1;
    k.m_nodes.assign(static_cast<std::size_t>(sx) * sy * layers, Node{});
    for (int z = 0; z < layers; ++z)
        for (int y = 0; y < sy; ++y)
            for (int x = 0; x < sx; ++x)
                k.m_nodes[(z * sy + y) * sx + x].m_coord = {x * spacing, y * spacing, z * spacing};

    // Node numbers run fastest along x, then y, then z. With nx = 2 and ny = 1, sx is 3 and the
    // first element gets nodes 0, 1, 4, 3; a brick adds the same four shifted by sx * sy = 6, that
    // is 6, 7, 10, 9.
    auto id = [&](int x, int y, int z) { return (z * sy + y) * sx + x; };
    k.m_elements.clear();
    k.m_elements.reserve(static_cast<std::size_t>(nx) * ny * (bricks ? nz : 1));
    for (int z = 0; z < (bricks ? nz : 1); ++z) {
        for (int y = 0; y < ny; ++y) {
            for (int x = 0; x < nx; ++x) {
                CElement& element = k.m_elements.emplace_back();
                element.m_nodeIds[0] = id(x, y, z);
                element.m_nodeIds[1] = id(x + 1, y, z);
                element.m_nodeIds[2] = id(x + 1, y + 1, z);
                element.m_nodeIds[3] = id(x, y + 1, z);
                if (bricks)
                    for (int i = 0; i < 4; ++i)
                        element.m_nodeIds[4 + i] = element.m_nodeIds[i] + sx * sy;
                element.m_nodeCount = k.m_nodesPerElement;
            }
        }
    }
    k.m_nodeCount = static_cast<int>(k.m_nodes.size());
    k.m_elementCount = static_cast<int>(k.m_elements.size());
    ClassifyElementShapes(k.m_nodes, k.m_elements, k.m_dofPerNode);
    ApplyMaterialsToElements(k);
}

void RebuildAllStiffness(CCAKernal& k)
{
    // Reads the current coordinates and element values, so call it again after changing either.
    for (int e = 0; e < k.m_elementCount; ++e)
        BuildElementStiffness(k, e, k.m_problemType, k.m_elements[e].m_stiffness);
}

void HoldBottomLoadTop(CCAKernal& k, double topLoad)
{
    // The last axis is vertical: y in two dimensions, z in three.
    const int vertical = k.m_dimension - 1;
    double top = 0.0;
    for (const Node& node : k.m_nodes)
        top = std::max(top, node.m_coord[vertical]);
    for (Node& node : k.m_nodes) {
        if (node.m_coord[vertical] == 0.0)
            node.m_fixed = {1, 1, 1};
        // The exact comparison holds because top was copied from one of these coordinates. Each
        // top node receives the full topLoad, so nine top nodes carry nine times that value in
        // total.
        if (node.m_coord[vertical] == top)
            node.m_load[vertical] = topLoad;
    }
}

}  // namespace tirn::testing
