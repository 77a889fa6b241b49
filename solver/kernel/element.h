#pragma once
// A finite element of the solver: a four-node quadrilateral or an eight-node
// brick (degenerate shapes repeat node ids), with its own copy of its material's
// values, its Gauss-point state and its element matrices.
#include <array>
#include <memory>
#include <vector>

#include "kernel/dense_matrix.h"

namespace tirn {

inline constexpr int kMaxElementNodes = 8;
inline constexpr int kMaxGaussPoints = 8;
inline constexpr int kMaxElementDof = 24;
// Rows of the per-Gauss-point stress: the six components of three
// dimensions (two dimensions keep four).
inline constexpr int kStressRows = 6;
// Rows of the per-Gauss-point strain: the stress components and, in the
// creep mode, the accumulated equivalent creep strain after them.
inline constexpr int kStrainRows = kStressRows + 1;

using GaussRow = std::array<double, kMaxGaussPoints>;
using ElementDofVector = std::array<double, kMaxElementDof>;
using SmallMatrix8 = std::array<std::array<double, 8>, 8>;

// The piece of one rock bolt inside an element.
struct BoltPiece {
    int m_boltIndex = 0;      // index in the kernel's m_bolts
    int m_materialIndex = 0;  // the bolt's material (CBolt_Mat)
    std::array<double, 3> m_start{};  // the earlier end along the bolt
    std::array<double, 3> m_end{};
    double m_length = 0.0;
    double m_slope = 0.0;  // angle of the bolt to the x axis (two dimensions)
};

// Element matrices of the thermo-hydro-mechanical mode; allocated by that mode only.
struct ThmElementMatrices {
    SmallMatrix8 m_thmMatrix{};
    SmallMatrix8 m_heatCapacity{};
    SmallMatrix8 m_storageMatrix{};
    SmallMatrix8 m_thermalVapourMatrix{};
    SmallMatrix8 m_isothermalVapourMatrix{};
    std::array<std::array<double, 24>, 8> m_couplingMatrix{};
};

// The state of an element's Gauss points and its internal forces, the bulk of
// an element: a distributed run keeps it only on the processes that read it.
struct ElementState {
    GaussRow m_equivStrain{};         // accumulated equivalent plastic strain
    GaussRow m_tensileStrain{};       // accumulated tensile plastic strain
    std::array<GaussRow, kStressRows> m_stress{};  // [component][Gauss point]
    std::array<GaussRow, kStrainRows> m_strain{};
    GaussRow m_effectiveStress{};
    ElementDofVector m_elementForce{};  // internal nodal forces, node-major
};

class CElement {
public:
    // Clears the per-step state of the first gaussPointCount points (stress,
    // plastic strains, effective stress) where it is kept; the strains stay.
    void ResetStepState(int gaussPointCount);

    // The fields of the global solve first, on one cache line: the solver
    // reads them from every element of every solve.
    std::array<int, kMaxElementNodes> m_nodeIds{};  // node indices, 0-based
    SquareMatrix m_stiffness;  // element dof count square where a mode keeps its element matrices
    unsigned char m_removed = 0;  // 1 = excavated
    unsigned char m_collapsed = 0;  // 1 = dropped from the split output

    int m_materialIndex = 0;
    std::vector<double> m_values;     // the element's own mechanical values
    std::vector<double> m_thmValues;  // the element's own THM values
    std::unique_ptr<ElementState> m_state = std::make_unique<ElementState>();  // null where not kept
    std::unique_ptr<ThmElementMatrices> m_thm;
    double m_referenceStrain = 0.0;
    double m_failureDegree = 0.0;
    double m_porePressure = 0.0;
    double m_temperature = 0.0;
    double m_sgValue = 0.0;
    double m_cpValue = 0.0;
    double m_thmValue15 = 0.0;  // coupled mode: current porosity
    // 4 or 8, or after shape classification 3 (triangle), 4 (tetrahedron or
    // pyramid), 5 or 7 (other degenerate bricks).
    int m_nodeCount = 0;
    // The pieces of the installed rock bolts that cross the element, at most
    // one per bolt.
    std::vector<BoltPiece> m_boltPieces;
    SquareMatrix m_mass;  // allocated by the dynamic mode
};

}  // namespace tirn
