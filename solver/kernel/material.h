#pragma once
// Materials and rock bolts as read from the input folder.
#include <array>
#include <vector>

namespace tirn {

// Material flags (m_flag).
inline constexpr int kHeterogeneousMaterial = 2;
inline constexpr int kTransverselyIsotropicMaterial = 3;
// A transversely isotropic material carries these values after its regular ones:
// E', nu', G', and two angles in degrees.
inline constexpr int kTransverseIsotropyValueCount = 5;

class CMaterial {
public:
    std::vector<double> m_values;     // regular values, then the five of flag 3
    std::vector<double> m_thmValues;
    int m_flag = 0;      // 2 heterogeneous, 3 transversely isotropic
    int m_flagCopy = 0;  // tested by the THM heterogeneity
};

class CBolt_Mat {
public:
    std::vector<double> m_values;
};

class CRock_Bolt {
public:
    int m_materialIndex = 0;         // bolt material, also the installation group
    std::array<double, 6> m_ends{};  // x, y, z of the first end, then of the second
};

}  // namespace tirn
