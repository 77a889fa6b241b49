#pragma once
// Kernels built in memory, as the model reader would leave them, for tests
// and benchmarks.
#include "kernel/kernel.h"

namespace tirn::testing {

struct MeshMaterial {
    int problemType = 2;  // 4 makes a brick mesh
    double E = 1000.0;
    double nu = 0.25;
    double thickness = 0.0;
    double density = 2000.0;
};

// nx x ny quadrilaterals (problem types 1 to 3) or nx x ny x nz bricks (type 4)
// of side `spacing`, nodes numbered x fastest, one material; materials applied,
// element lists built, stiffness matrices allocated (zero).
void BuildStructuredMesh(CCAKernal& kernel, int nx, int ny, int nz, const MeshMaterial& material,
                         double spacing = 1.0);

// Every element's stiffness, as the analysis loops rebuild it before their solves.
void RebuildAllStiffness(CCAKernal& kernel);

// The bottom face (lowest last coordinate) held in every direction, every node
// of the top face loaded by `topLoad` along the last coordinate.
void HoldBottomLoadTop(CCAKernal& kernel, double topLoad);

}  // namespace tirn::testing
