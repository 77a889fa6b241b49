#pragma once
// A workspace of the console solver holding an elastic cube of n x n x n
// bricks (side 1 m, E = 30000 MPa, nu = 0.2) whose bottom face is held and
// whose top face carries 1 MPa as consistent nodal forces, in one static
// load step.
#include <filesystem>

namespace bench {

// Writes `folder`/input (the folder is created) and returns the number of unknowns.
long WriteCubeWorkspace(const std::filesystem::path& folder, int n);

}  // namespace bench
