#pragma once
// The face list of the surface loads (SFELI.lis, SFELID.lis): a flag line, a
// title and blank lines, then per loaded face a first row "element face node
// p q" and one row "node p q" for every further node of the face.
#include <array>
#include <filesystem>
#include <vector>

namespace tirn {

struct FaceLoadRecord {
    int elementIndex = 0;  // 0-based
    // 2 (an edge of a quadrilateral), 3 (a triangle) or 4 (a quadrilateral).
    int cornerCount = 0;
    // 0-based node indices; a triangle repeats its third corner as the fourth.
    std::array<int, 4> nodeIndices{};
    std::array<double, 4> pressure{};  // normal pressure per corner
    std::array<double, 4> traction{};  // tangential traction per corner (edges only)
    int line = 0;                      // of the face's first row
};

// The faces of the list, none when its flag is 0. Rows are told apart by
// their number of values (2 + 3k for a first row, 3k for a further row), so a
// face may list its nodes on one line or on several. Two dimensions need two
// nodes per face, three dimensions three or four (a triangle may also repeat
// its third node). A missing file, a malformed value, a face with the wrong
// number of nodes, or an element or node id out of range ends the run with a
// message naming the file and the line.
std::vector<FaceLoadRecord> ReadFaceList(const std::filesystem::path& path, int dimension, int elementCount,
                                         int nodeCount);

}  // namespace tirn
