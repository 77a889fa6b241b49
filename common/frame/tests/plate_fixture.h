#pragma once
// A view stack with one 2D data set, "plate.3dtirn", that a test fills with
// a grid of nx x ny quadrilaterals of material 1 whose lower left corner is
// at (x0, y0); node and element ids run x fastest from 1.
#include <memory>

#include "files/file_object.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "view_stack_fixture.h"

namespace view_test {

class Plate : public ViewStack {
protected:
    Plate() {
        Init();
        file_ = document_.AppendFileObjToList(document_.BuildFile("plate.3dtirn"));
        file_->SetModeType(TIRN_MODE_2D);
    }

    void Grid(int nx, int ny, double x0 = 0, double y0 = 0, double size = 1) {
        CCellTable* cells = file_->GetCellTable();
        CElementTable* elements = file_->GetElementTable();
        const auto node = [&](int i, int j) { return 1 + i + (nx + 1) * j; };
        cells->SetCellSize((nx + 1) * (ny + 1));
        elements->SetElementSize(nx * ny);
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i) cells->BuildCell(node(i, j), x0 + i * size, y0 + j * size, 0);
        int id = 0;
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                auto element = std::make_unique<CElement>(file_);
                element->SetElementID(++id);
                element->SetMaterialId(1);
                for (int n : {node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)}) element->AppendCellID(n);
                elements->AddElement(std::move(element));
            }
    }

    CFileObject* file_ = nullptr;
};

}  // namespace view_test
