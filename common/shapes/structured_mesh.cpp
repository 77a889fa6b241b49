/*
 * Turns a structured grid into the nodes and elements of a data set. BuildStructuredMesh checks
 * the tables, the absence of elements and both counts before it changes anything, then sizes the
 * tables, fills nodes before elements and adds the material last. One ProgressSteps runs through
 * both fills, so the percentage covers them together. A false from the progress callback travels
 * back through the fill's return value and ends in ClearMesh.
 */
#include "shapes/structured_mesh.h"

#include <memory>

#include "files/file_object.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "setup/material_table.h"

namespace {

constexpr int kMaterial = 1;

// Null entries are skipped, so a table of nothing but null slots counts as empty.
bool HasAnyElement(const CElementTable& elements) {
    for (const CElement* element : elements.GetElements()) {
        if (element != nullptr) return true;
    }
    return false;
}

// Reports every hundredth of the work; answers false once asked to stop.
class ProgressSteps {
public:
    // Below 100 items total / 100 is 0; the step then becomes 1, or the modulo in Done would
    // divide by zero. 250 items give a step of 2. The callback is held by reference and must
    // outlive this object.
    ProgressSteps(const MeshProgress& progress, std::int64_t total)
        : m_progress(progress), m_total(total), m_step(total / 100 > 0 ? total / 100 : 1) {}
    bool Done(std::int64_t done) {
        if (!m_progress || done % m_step != 0) return true;
        return m_progress(static_cast<int>(done * 100 / m_total));
    }

private:
    const MeshProgress& m_progress;
    std::int64_t m_total;
    std::int64_t m_step;
};

bool FillNodes(CCellTable& cells, const structured_grid::Grid& grid, ProgressSteps& steps) {
    // The loops include their upper bound, since n cells have n + 1 nodes along an axis; 0 leaves
    // a flat grid its single layer.
    const std::int64_t nz = grid.solid ? grid.cells[2] : 0;
    std::int64_t done = 0;
    for (std::int64_t k = 0; k <= nz; ++k) {
        for (std::int64_t j = 0; j <= grid.cells[1]; ++j) {
            for (std::int64_t i = 0; i <= grid.cells[0]; ++i) {
                const HPoint p = grid.NodeAt(i, j, k);
                cells.BuildCell(static_cast<int>(grid.NodeId(i, j, k)), p.x, p.y, p.z);
                if (!steps.Done(++done)) return false;
            }
        }
    }
    return true;
}

bool FillElements(CFileObject& file, CElementTable& elements, const structured_grid::Grid& grid,
                  ProgressSteps& steps, std::int64_t offset) {
    // Here the bound is exclusive, so a flat grid needs 1 to run its one layer of cells.
    const std::int64_t nz = grid.solid ? grid.cells[2] : 1;
    int id = 0;
    for (std::int64_t k = 0; k < nz; ++k) {
        for (std::int64_t j = 0; j < grid.cells[1]; ++j) {
            for (std::int64_t i = 0; i < grid.cells[0]; ++i) {
                auto element = std::make_unique<CElement>(&file);
                for (std::int64_t node : grid.ElementNodes(i, j, k)) element->AppendCellID(static_cast<int>(node));
                element->SetElementID(++id);
                element->SetMaterialId(kMaterial);
                element->BuildTopo();
                elements.AddElement(std::move(element));
                // The offset is the node count: after 9 nodes the first element reports item 10.
                if (!steps.Done(offset + id)) return false;
            }
        }
    }
    return true;
}

}  // namespace

bool HasMesh(const CFileObject& file) {
    const CElementTable* elements = file.GetElementTable();
    return elements != nullptr && HasAnyElement(*elements);
}

// A missing table is passed over. After a stopped fill this also drops the part already built.
void ClearMesh(CFileObject& file) {
    CElementTable* elements = file.GetElementTable();
    CCellTable* cells = file.GetCellTable();
    if (elements != nullptr) {
        elements->RemoveAllElement();
        elements->SetElementSize(0);
    }
    if (cells != nullptr) {
        cells->Clear();
        cells->SetCellSize(0);
    }
}

StructuredMeshResult BuildStructuredMesh(CFileObject& file, const structured_grid::Grid& grid,
                                         const MeshProgress& progress) {
    CElementTable* elements = file.GetElementTable();
    CCellTable* cells = file.GetCellTable();
    CMaterialTable* materials = file.GetMaterialTable();
    if (elements == nullptr || cells == nullptr || materials == nullptr) return StructuredMeshResult::NoTables;
    if (HasAnyElement(*elements)) return StructuredMeshResult::HasElements;
    const std::int64_t nodeCount = grid.NodeCount();
    const std::int64_t elementCount = grid.ElementCount();
    // Compared in 64 bits, before the casts to int below and in the fills could cut the counts
    // short.
    if (nodeCount > CCellTable::kMaxCellCount || elementCount > CElementTable::kMaxElementCount) {
        return StructuredMeshResult::TooMany;
    }
    // The mesh decides the data set's kind: quadrilaterals are plane elements
    // even in a data set a box tool once made 3D, hexahedra are solid.
    file.SetModeType(grid.solid ? TIRN_MODE_3D : TIRN_MODE_2D);
    ProgressSteps steps(progress, nodeCount + elementCount);
    cells->SetCellSize(static_cast<int>(nodeCount));
    elements->SetElementSize(static_cast<int>(elementCount));
    // A stopped node fill skips the element fill altogether.
    if (!FillNodes(*cells, grid, steps) || !FillElements(file, *elements, grid, steps, nodeCount)) {
        ClearMesh(file);
        return StructuredMeshResult::Stopped;
    }
    materials->BuildDefualtMaterial(kMaterial);
    return StructuredMeshResult::Built;
}
