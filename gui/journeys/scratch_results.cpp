/*
 * Turns files back into plain numbers. MaterialArea parses the solver's text files itself: node
 * coordinates go into arrays indexed by id, and the elements then look their corners up there.
 * NodeValuesAt lets a document of its own load a result file and picks out the nodes on one
 * horizontal line. The two share no state.
 */
#include "scratch_results.h"

#include <cmath>
#include <fstream>
#include <vector>

#include "display/contour_data.h"
#include "files/file_object.h"
#include "frame/document.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"

namespace fs = std::filesystem;

namespace journey {

double MaterialArea(const fs::path& inputFolder, int material) {
    std::ifstream nodesFile(inputFolder / "Nodes.txt"), elementsFile(inputFolder / "elements.txt");
    int count = 0;
    if (!(nodesFile >> count) || count <= 0) return 0;
    // Ids count 1, 2, 3 ... in the solver's files.
    std::vector<double> x(static_cast<std::size_t>(count) + 1), y(x.size());
    for (int n = 0; n < count; ++n) {
        int id = 0;
        double z = 0;
        if (!(nodesFile >> id) || id < 1 || id > count) return 0;
        if (!(nodesFile >> x[static_cast<std::size_t>(id)] >> y[static_cast<std::size_t>(id)] >> z)) return 0;
    }
    if (!(elementsFile >> count)) return 0;
    double area = 0;
    for (int e = 0; e < count; ++e) {
        int id = 0, its = 0, corners[4];
        if (!(elementsFile >> id >> its >> corners[0] >> corners[1] >> corners[2] >> corners[3])) return 0;
        if (its != material) continue;
        // A triangle repeats its third corner: an edge of no length.
        double twice = 0;
        // Shoelace formula, summing twice the signed area. A square with corners (0,0), (0.5,0),
        // (0.5,0.5), (0,0.5) gives 0 + 0.25 + 0.25 + 0 = 0.5, hence an area of 0.25.
        for (int c = 0; c < 4; ++c) {
            const int a = corners[c], b = corners[(c + 1) % 4];
            // By now count holds the number of elements, so the highest node id comes from the
            // array size, whose slot 0 is unused.
            if (a < 1 || a > static_cast<int>(x.size()) - 1 || b < 1 || b > static_cast<int>(x.size()) - 1) return 0;
            twice += x[static_cast<std::size_t>(a)] * y[static_cast<std::size_t>(b)] -
                     x[static_cast<std::size_t>(b)] * y[static_cast<std::size_t>(a)];
        }
        // The absolute value lets corners run clockwise or anticlockwise.
        area += std::fabs(twice) / 2;
    }
    return area;
}

std::map<double, double> NodeValuesAt(const fs::path& resultFile, double y, const char* name) {
    std::map<double, double> values;
    CTqDocument document;
    const CFileObject* result = document.OpenFile(resultFile, TIRN_FILE_RESULT);
    const CContourData* variable = result ? result->GetContourDatas()->GetContourData(name) : nullptr;
    if (variable == nullptr) return values;
    for (const CCell* node : result->GetCellTable()->GetCellList()) {
        // The comparison is exact, with no tolerance. Of several nodes with the same x, the last
        // one listed keeps its value.
        if (node != nullptr && node->GetCellPoint().y == y) values[node->GetCellPoint().x] = node->GetData(variable->GetIndex());
    }
    return values;
}

}  // namespace journey
