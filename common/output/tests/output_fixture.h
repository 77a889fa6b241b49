#pragma once
// Data sets drawn in a headless view, the library's output dialogs loaded,
// a headless driver that records messages and answers file dialogs, and a
// scratch installation with its own profile store.
#include <filesystem>
#include <string>
#include <vector>

#include "files/file_object.h"
#include "files/tests/drawing_fixture.h"
#include "frame/tq_model_view.h"
#include "frame/tq_resource_guard.h"
#include "platform/ui/button.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "platform/ui/keys.h"
#include "services_sandbox.h"
#include "testsupport/escape_driver.h"

namespace output_test {

using testsupport::EscapeDriver;

class OutputFixture : public drawing_test::DrawingFixture {
protected:
    OutputFixture() {
        plat::ui::Desktop::Get().SetDriver(&driver_);
        std::string error;
        EXPECT_TRUE(plat::ui::Desktop::Get().GetResources().AddModule(CTqResourceGuard::kModuleName).LoadFile(
            std::filesystem::path(LIBRARY_RES_DIR) / "output.uires", &error))
            << error;
    }
    ~OutputFixture() override { plat::ui::Desktop::Get().Reset(); }

    // One data set per name, each a plate of `n` squares coloured by x,
    // the last one current, seen whole.
    // With `growing`, data set k is a plate of n + k squares.
    void LoadDataSets(const std::vector<std::string>& names, int n = 3, bool growing = false) {
        document_.ClearFile();
        for (const std::string& name : names) {
            if (growing) ++n;
            file_ = document_.AppendFileObjToList(document_.BuildFile(name));
            cells_ = file_->GetCellTable();
            elements_ = file_->GetElementTable();
            cells_->SetCellSize(kSlots);
            elements_->SetElementSize(kSlots);
            AddPlate(n);
            AddNodeVariable("T", [](const CCell& c) { return c.GetData(0); });
            Complete();
        }
        document_.getModelView()->OnViewZoomwindow();
    }

    static void Click(plat::ui::Window& dialog, int id) {
        static_cast<plat::ui::Button*>(dialog.GetDlgItem(id))->UserClick();
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& box : driver_.MessageBoxes()) texts.push_back(box.text);
        return texts;
    }

    services_test::Sandbox sandbox_;
    EscapeDriver driver_;
};

}  // namespace output_test
