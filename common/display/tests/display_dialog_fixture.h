#pragma once
// The display dialogs on a drawn 4 x 1 x 1 brick whose nodes carry two
// variables: "Sx" = 2x and "Disp-x" = x / 10 (a displacement along x), with
// the library's resources loaded and the interface in Chinese unless a test
// says otherwise. A 2D plate can be added as a second, shown data set.
#include <gtest/gtest.h>

#include <string>

#include "display/tests/contour_line_fixture.h"
#include "files/file_object.h"
#include "frame/document.h"
#include "frame/system_config.h"
#include "frame/tq_resources.h"
#include "frame/ui_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/desktop.h"
#include "platform/ui/slider_ctrl.h"

namespace display_test {

class DisplayDialogFixture : public DisplayFixture {
protected:
    DisplayDialogFixture() {
        std::string error;
        EXPECT_TRUE(LoadTqResources(LIBRARY_RES_DIR, &error)) << error;
        CSystemConfig::GetInstance()->SetLanguage("CHS");
    }
    ~DisplayDialogFixture() override {
        CSystemConfig::GetInstance()->SetLanguage("CHS");
        plat::ui::Desktop::Get().Reset();
    }

    void Brick() {
        Renew();
        AddBrick(4, 1, 1);
        AddNodeVariable("Sx", [](const CCell& c) { return 2 * c.GetData(0); });
        AddNodeVariable("Disp-x", [](const CCell& c) { return c.GetData(0) / 10; });
        MakeCurrent("Sx", {"1", "2", "3"});
    }

    // A shown 2D plate of two quadrilaterals after the brick, which stays current.
    CFileObject* AddPlateDataSet() {
        CFileObject* const brick = file_;
        file_ = document_.AppendFileObjToList(document_.BuildFile("plate.3dtirn"));
        cells_ = file_->GetCellTable();
        elements_ = file_->GetElementTable();
        cells_->SetCellSize(kSlots);
        elements_->SetElementSize(kSlots);
        AddPlate(2);
        AddNodeVariable("Sx", [](const CCell& c) { return 2 * c.GetData(0); });
        AddNodeVariable("Disp-x", [](const CCell& c) { return c.GetData(0) / 10; });
        Complete();
        file_->ShowFile(1);
        CFileObject* const plate = file_;
        file_ = brick;
        cells_ = brick->GetCellTable();
        elements_ = brick->GetElementTable();
        document_.SetCurrentFile(brick->GetFileID());
        return plate;
    }

    // A click on a spin's arrow: the upper one reports a change of -1, the lower one +1.
    static void Spin(plat::ui::Dialog& dialog, int spin, bool up) {
        auto* control = static_cast<plat::ui::SpinButtonCtrl*>(dialog.GetDlgItem(spin));
        up ? control->UserClickUp() : control->UserClickDown();
    }
    static void Click(plat::ui::Dialog& dialog, int id) {
        static_cast<plat::ui::Button*>(dialog.GetDlgItem(id))->UserClick();
    }
    static plat::ui::ComboBox& Combo(plat::ui::Dialog& dialog, int id) {
        return *static_cast<plat::ui::ComboBox*>(dialog.GetDlgItem(id));
    }
    static bool Enabled(plat::ui::Dialog& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled(); }
};

}  // namespace display_test
