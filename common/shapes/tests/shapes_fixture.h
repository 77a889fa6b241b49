#pragma once
// A document with a model view and one data set: a 2D grid of nx x ny
// quadrilaterals (ids x fastest from 1) or a brick of hexahedra. Marks are
// made where the entry dialogs make them, under the sheet's "3DSymbol".
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "../../frame/tests/plate_fixture.h"
#include "files/file_object.h"
#include "markup/kq_paper.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "platform/ui/keys.h"
#include "testsupport/escape_driver.h"

namespace shapes_test {

namespace scene = plat::scene;

using testsupport::EscapeDriver;

// Made before the view stack and gone after it: dialogs the UI manager
// keeps are destroyed with the application.
struct HeadlessUi {
    EscapeDriver driver_;
    plat::ui::ScopedDriver scopedDriver_{driver_};
};

class Shapes : public HeadlessUi, public view_test::Plate {
public:
    using Plate::file_;
    using Plate::Grid;

    void Brick(int side) {
        file_->SetModeType(TIRN_MODE_3D);
        const auto node = [side](int i, int j, int k) { return 1 + i + (side + 1) * (j + (side + 1) * k); };
        CCellTable* cells = file_->GetCellTable();
        CElementTable* elements = file_->GetElementTable();
        cells->SetCellSize((side + 1) * (side + 1) * (side + 1));
        elements->SetElementSize(side * side * side);
        for (int k = 0; k <= side; ++k)
            for (int j = 0; j <= side; ++j)
                for (int i = 0; i <= side; ++i) cells->BuildCell(node(i, j, k), i, j, k);
        int id = 0;
        for (int k = 0; k < side; ++k)
            for (int j = 0; j < side; ++j)
                for (int i = 0; i < side; ++i) {
                    auto element = std::make_unique<CElement>(file_);
                    element->SetElementID(++id);
                    element->SetMaterialId(1);
                    for (int n : {node(i, j, k), node(i + 1, j, k), node(i + 1, j + 1, k), node(i, j + 1, k),
                                  node(i, j, k + 1), node(i + 1, j, k + 1), node(i + 1, j + 1, k + 1),
                                  node(i, j + 1, k + 1)}) {
                        element->AppendCellID(n);
                    }
                    elements->AddElement(std::move(element));
                }
    }

    // The road after reading: faces, variables, drawing; the data set gets its segment.
    void Complete() {
        file_->GetElementTable()->SignElementFace();
        document_.OpenFileCompleted(file_);
    }

    scene::Key SymbolKey() const { return modelView_->GetPaper()->Get3DSymbolKey(); }

    // Makes the mark inside "3DSymbol" as a dialog does; `create` calls its Create.
    template <class Mark, class CreateFn>
    std::unique_ptr<Mark> Make(CreateFn create) {
        auto mark = std::make_unique<Mark>(&view_);
        scene::Open_Segment_By_Key(SymbolKey());
        create(*mark);
        scene::Close_Segment();
        return mark;
    }
};

}  // namespace shapes_test
