#pragma once
// Disp_Load.txt, the run's load-displacement record: per load step the
// specimen's mean strains and stresses, the number of damaged Gauss points and,
// per direction, the mean displacement and total force of the nodes driven by
// prescribed displacements.
#include <array>

namespace tirn {

class CCAKernal;

// Creates Disp_Load.txt with its header line and a row of zeros. Every mode
// writes this header: it names each column that AppendDispLoad writes, and the
// curve readers find the columns by these names.
void WriteDispLoadHeader(CCAKernal& kernel);

// Appends the row of step s (0-based; the row is numbered s + 1).
void AppendDispLoad(CCAKernal& kernel, int step);

// Means over the Gauss points of the specimen (in two dimensions the elements
// of the first material, in three every element) of strain 0, stress 0,
// strain 1, stress 1, strain 2, stress 2. The strain is the total strain of the
// accumulated displacement, the stress the stored one.
std::array<double, 6> AverageGaussPointStrainStress(const CCAKernal& kernel);

// Gauss points whose equivalent or tensile plastic strain is positive.
int CountDamagedGaussPoints(const CCAKernal& kernel);

}  // namespace tirn
