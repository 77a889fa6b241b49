#pragma once
// Pressure loads on element faces (SFELI.lis, SFELID.lis) turned into
// equivalent nodal forces.
#include <array>
#include <filesystem>

namespace tirn {

class CCAKernal;

// Sets every node's m_loadIncrement to the equivalent nodal forces of the face
// list at `path` (found without regard to case); the caller adds them to its
// load. Faces of removed elements are skipped. With `substitute`, the
// pressures 111 and 222 become patternValues[0] and [1]; in three dimensions
// 333 and 444 become [2] and [3], in two dimensions 333 becomes [3].
// Two dimensions: an edge with normal pressure and tangential traction,
// integrated with the kernel's m_gaussOrder; three dimensions: the first
// corner's pressure on the face, along the normal turned into the element.
// A face corner that cannot be placed in its element is skipped with a
// warning in the run log. A missing or malformed file, an element or node id
// out of range, or a degenerate face ends the run.
void ReadSurfaceLoads(CCAKernal& kernel, const std::filesystem::path& path, const std::array<double, 4>& patternValues,
                      bool substitute);

}  // namespace tirn
