#pragma once
// What the compute command checks in a data set before it writes the solver's
// input folder: what the solver would refuse at once is stopped here with a
// message saying what is wrong and where in the program to mend it.
#include <string>
#include <vector>

class CFileObject;

struct ComputeCheck {
    enum class Kind { Blocking, Question };
    Kind kind = Kind::Blocking;
    std::string message;  // in the program's language
};

// The materials: at least one, and every element's material number with a
// record the solver can find (it reads the materials by their position, so
// the number must also lie in 1..count). Empty when the solver will take them.
std::vector<ComputeCheck> CheckMaterials(const CFileObject& file);

// No displacement constraint, nodal force or surface load at all: the solver
// runs such a model (the loads may come from the set-up alone), so the user
// is asked rather than stopped.
std::vector<ComputeCheck> CheckBoundaryConditions(CFileObject& file);

// Nothing that loads the model: no surface pressure that is applied (a load
// code acts only through its channel's increment per step, typed under
// "General loading"), no initial stress, no prescribed displacement other
// than 0, no nodal force and no excavation. The solver would run every step
// on zero; the user is asked, with what is empty named.
std::vector<ComputeCheck> CheckLoads(CFileObject& file);
