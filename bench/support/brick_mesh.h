#pragma once
// A brick of side³ hexahedra with unit spacing, nodes numbered along x, then
// y, then z from 1; every node carries T = x + y + z. Topology is left to the
// caller, which may want to time it.
#include <memory>

#include "display/contour_data.h"
#include "files/file_object.h"
#include "mesh/cell.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"

namespace bench {

inline void FillBrick(CFileObject& file, int side) {
    const auto nodeId = [side](int i, int j, int k) { return 1 + i + (side + 1) * (j + (side + 1) * k); };
    CCellTable& cells = *file.GetCellTable();
    CElementTable& elements = *file.GetElementTable();
    CContourData* t = file.GetContourDatas()->CreateContourData("T");
    cells.SetCellSize((side + 1) * (side + 1) * (side + 1));
    elements.SetElementSize(side * side * side);
    for (int k = 0; k <= side; ++k)
        for (int j = 0; j <= side; ++j)
            for (int i = 0; i <= side; ++i) {
                cells.BuildCell(nodeId(i, j, k), i, j, k);
                cells.GetCellById(nodeId(i, j, k))->AddCellData(i + j + k);
                t->UpdateMinMaxValue(i + j + k);
            }
    int id = 0;
    for (int k = 0; k < side; ++k)
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i) {
                auto element = std::make_unique<CElement>(&file);
                element->SetElementID(++id);
                element->SetMaterialId(1);
                for (int node : {nodeId(i, j, k), nodeId(i + 1, j, k), nodeId(i + 1, j + 1, k), nodeId(i, j + 1, k),
                                 nodeId(i, j, k + 1), nodeId(i + 1, j, k + 1), nodeId(i + 1, j + 1, k + 1),
                                 nodeId(i, j + 1, k + 1)}) {
                    element->AppendCellID(node);
                }
                elements.AddElement(std::move(element));
            }
}

}  // namespace bench
