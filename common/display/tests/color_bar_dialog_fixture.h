/*
 * Sets the whole scene up in the constructor, where the order matters: the desktop is reset before
 * the resources are loaded, and the variables exist before one is chosen and the contour map is
 * updated. Bar and Variable look their object up through the document on each call, so a test sees
 * the current one.
 */
#pragma once
// A document with a data set, the variables "Sx" (0 to 100) and "Sy"
// (-5 to 5), "Sx" shown by node, its colour bar drawn on the view, the
// library's colour-bar templates loaded, and a host window for the pages.
#include <filesystem>
#include <string>

#include "display/color_bar.h"
#include "display/contour_data.h"
#include "files/file_object.h"
#include "frame/contour_object.h"
#include "frame/system_config.h"
#include "frame/tq_resource_guard.h"
#include "platform/ui/desktop.h"
#include "platform/ui/resources.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "view_stack_fixture.h"

namespace display_test {

class ColorBarDocument : public view_test::ViewStack {
protected:
    ColorBarDocument() {
        plat::ui::Desktop::Get().Reset();
        std::string error;
        // gtest's ASSERT macros cannot be used in a constructor, so a failed load is recorded with
        // its error text and the set-up goes on.
        EXPECT_TRUE(plat::ui::Desktop::Get().GetResources().AddModule(CTqResourceGuard::kModuleName).LoadFile(
            std::filesystem::path(LIBRARY_RES_DIR) / "color_bar_setting.uires", &error))
            << error;
        Init();
        CSystemConfig::GetInstance()->SetColorBarParam(100, 12);
        document_.AppendFileObjToList(document_.BuildFile("f"));
        CContourDatas& variables = *document_.GetTirnContour().GetContourDataCol();
        AddVariable(variables, "Sx", 0, 100);
        AddVariable(variables, "Sy", -5, 5);
        variables.SetContourDataName("Sx", nullptr);
        document_.GetShowProp().SetShowMode(NODE_MODE);
        document_.UpdateContourMap();
        host_.Create(nullptr, 0, {0, 0, 600, 600}, plat::ui::WS_POPUP | plat::ui::WS_VISIBLE);
    }
    ~ColorBarDocument() override {
        // The window goes first, while the desktop it was created on is still set up.
        host_.DestroyWindow();
        plat::ui::Desktop::Get().Reset();
    }

    // The range is set before InitColorMapValue, which thus runs on a variable with its final
    // minimum and maximum.
    static void AddVariable(CContourDatas& variables, const std::string& name, double min, double max) {
        CContourData* variable = variables.CreateContourData(name);
        variable->SetMinValue(min);
        variable->SetMaxValue(max);
        variable->InitColorMapValue();
    }
    CColorBar& Bar() { return *document_.GetTirnContour().GetColorBar(); }
    // The name must be that of an existing variable, as the result of the lookup is dereferenced
    // unchecked.
    CContourData& Variable(const std::string& name) {
        return *document_.GetTirnContour().GetContourDataCol()->GetContourData(name);
    }

    plat::ui::Window host_;
};

}  // namespace display_test
