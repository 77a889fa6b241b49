// Topology and boundary faces of a 100 x 100 x 100 brick of hexahedra, in
// elements per second, against the same toggling with text face keys in an
// ordered map (one heap-allocated key per face).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "brick_mesh.h"
#include "files/file_object.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_shape.h"
#include "mesh/element_table.h"
#include "mesh/face_key.h"

namespace {

// Finds the boundary faces of one brick in two ways and compares their speed. Both rest on the
// same idea: a face met a second time lies between two elements and cancels out, so what remains
// is the surface. The two ways run on the same file one after the other, which works because the
// timing helper clears the visible faces before each round. It also checks the face count after
// each round.
constexpr int kSide = 100;
constexpr int kRounds = 3;

// Needed before each round because both ways add to the elements' visible faces; left-overs from
// the round before would spoil the count.
void ResetVisibleFaces(CElementTable& elements) {
    for (CElement* element : elements.GetElements()) {
        if (element) element->ResetVisibleFaceIndexs();
    }
}

int VisibleFaces(const CElementTable& elements) {
    int count = 0;
    for (const CElement* element : elements.GetElements()) {
        if (element) count += element->GetVisibleFaceSize();
    }
    return count;
}

// The library's way: every element toggles its faces, then the survivors
// become visible faces.
void Topology(CFileObject& file) {
    CElementTable& elements = *file.GetElementTable();
    for (CElement* element : elements.GetElements()) {
        if (element) element->BuildTopo();
    }
    // Has to wait for the whole loop: until its second owner has been visited, an interior face
    // still looks like a boundary face.
    elements.SignElementFace();
}

// The same with a text key per face in an ordered map.
void TextKeyTopology(CFileObject& file) {
    CElementTable& elements = *file.GetElementTable();
    // Holds only the faces seen an odd number of times so far, each with its face number and
    // element id.
    std::map<std::string, std::pair<int, int>> faces;
    for (CElement* element : elements.GetElements()) {
        if (element == nullptr) continue;
        const DistinctNodeIds distinct(element->GetOrigCellIds());
        // The shape follows from the number of different node ids, so an element that repeats a
        // node is not treated as a full hexahedron.
        const auto local = LocalFacesOf(KindOfElement(true, distinct.count));
        for (std::size_t f = 0; f < local.size(); ++f) {
            std::vector<int> ids;
            for (int position : local[f].Positions()) ids.push_back(distinct.ids[static_cast<std::size_t>(position)]);
            // Two neighbours list a shared face's nodes in different orders, so the pairing
            // depends on both getting the same key.
            std::string key = MakeFaceKey(ids);
            const auto found = faces.find(key);
            // The brick gives 6,000,000 face visits; 2,970,000 shared faces are entered and erased
            // again, which leaves 60,000.
            if (found != faces.end()) {
                faces.erase(found);
            } else {
                // Face numbers are stored from 1, while f counts from 0.
                faces.emplace(std::move(key), std::make_pair(static_cast<int>(f) + 1, element->GetElementID()));
            }
        }
    }
    for (const auto& [key, entry] : faces) elements.GetElementById(entry.second)->AddVisibleFaceIndex(entry.first);
}

double BestSeconds(CFileObject& file, const std::function<void(CFileObject&)>& run) {
    double best = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        // The reset comes before the clock starts and the check below after it stops, so neither
        // is charged to the measured way.
        ResetVisibleFaces(*file.GetElementTable());
        const auto start = std::chrono::steady_clock::now();
        run(file);
        const auto end = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double>(end - start).count());
        // Six sides of 100 x 100 faces make 60,000. A mismatch is only printed; the round's time
        // still counts.
        if (VisibleFaces(*file.GetElementTable()) != 6 * kSide * kSide) std::printf("wrong boundary face count\n");
    }
    return best;
}

}  // namespace

int main() {
    CFileObject file(1, "brick");
    file.SetModeType(TIRN_MODE_3D);
    bench::FillBrick(file, kSide);
    const double elements = double(kSide) * kSide * kSide;
    const double baseline = BestSeconds(file, TextKeyTopology);
    const double measured = BestSeconds(file, Topology);
    std::printf("%-38s %12.0f elements/s\n", "topology and boundary faces, 100^3", elements / measured);
    std::printf("%-38s %12.0f elements/s\n", "the same with text keys (baseline)", elements / baseline);
    std::printf("%-38s %12.2f\n", "time ratio to baseline", measured / baseline);
    return 0;
}
