#pragma once
// The smallest model the compute command writes: a unit square of one
// quadrilateral of material 1, appended to the document as the current data
// set. Materials and conditions are the caller's.
#include <memory>

#include "files/file_object.h"
#include "frame/document.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"

namespace frame_test {

inline CFileObject* AddOneQuadModel(CTqDocument& document) {
    CFileObject* file = document.AppendFileObjToList(document.BuildFile("model.3dtirn"));
    file->GetCellTable()->SetCellSize(10);
    file->GetElementTable()->SetElementSize(10);
    for (int i = 0; i < 4; ++i) file->GetCellTable()->BuildCell(i + 1, i == 1 || i == 2, i >= 2, 0);
    auto element = std::make_unique<CElement>(file);
    element->SetElementID(1);
    element->SetMaterialId(1);
    for (int id : {1, 2, 3, 4}) element->AppendCellID(id);
    file->GetElementTable()->AddElement(std::move(element));
    return file;
}

}  // namespace frame_test
