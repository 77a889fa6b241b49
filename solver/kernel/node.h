#pragma once
// A mesh node of the solver: coordinates, the loads and displacements of its
// unknowns, its boundary conditions and the per-node state of the analysis modes.
// Every field starts at zero; the records are built once by the model reader.
#include <array>
#include <vector>

namespace tirn {

// One value per unknown of a node (2 or 3 used; the scalar fields of the
// coupled mode use the first).
using DofVector = std::array<double, 3>;
using DofBlock = std::array<std::array<double, 3>, 3>;
// A point in space (x, y, z).
using Point3 = std::array<double, 3>;

// A node can belong to at most this many elements.
inline constexpr int kMaxElementsPerNode = 400;

struct Node {
    // The fields of the global solve first, together in the first cache
    // lines: the solver reads and writes them for every node of every solve.
    DofVector m_load{};  // right-hand side of the next solve
    std::array<int, 3> m_fixed{};  // 1 = the unknown is prescribed
    int m_flowFixed = 0;           // coupled mode: pore pressure held in the hydraulic solve
    std::array<double, 3> m_prescribed{};
    DofVector m_solution{};  // result of the last global solve
    // Indices of the elements that contain the node, each element once.
    std::vector<int> m_elementIds;

    DofVector m_loadIncrement{};  // equivalent forces of the current surface-load increment
    DofVector m_nodalForce{};     // forces of FN.txt
    DofVector m_displacement{};   // accumulated displacement
    Point3 m_coord{};
    DofBlock m_diagonalBlock{};  // sum of the node's diagonal blocks of the element stiffness
    double m_strainEnergy = 0.0;
    double m_energyRelease = 0.0;
    std::array<double, 6> m_nodalStrain{};  // Gauss-point strain extrapolated to the node
    std::array<double, 6> m_nodalOutput{};  // nodal result values of the result writer
    double m_heatLoad = 0.0;
    double m_flowLoad = 0.0;
    double m_temperature = 0.0;
    double m_prevTemperature = 0.0;
    double m_temperatureChange = 0.0;
    double m_porePressureBefore = 0.0;
    double m_porePressure = 0.0;
    double m_prevPorePressure = 0.0;
    double m_initialPorePressure = 0.0;
    double m_porePressureChange = 0.0;
};

}  // namespace tirn
