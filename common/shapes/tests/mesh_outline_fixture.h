#pragma once
// A document with one current, empty data set drawn in its segment, a
// model view on an 800 x 400 view without a window, the library's
// resources loaded and the interface in Chinese.
#include <gtest/gtest.h>

#include <string>

#include "drawing_fixture.h"
#include "frame/system_config.h"
#include "frame/tq_resources.h"
#include "frame/ui_manager.h"
#include "mesh/cell_table.h"
#include "mesh/element_table.h"
#include "platform/ui/button.h"
#include "platform/ui/dialog.h"
#include "platform/ui/desktop.h"
#include "testsupport/scene_contents.h"

namespace shapes_test {

namespace scene = plat::scene;

class MeshOutlineFixture : public drawing_test::DrawingFixture {
protected:
    MeshOutlineFixture() {
        std::string error;
        EXPECT_TRUE(LoadTqResources(COMMON_RES_DIR, &error)) << error;
        CSystemConfig::GetInstance()->SetLanguage("CHS");
        EmptyDataSet();
    }
    ~MeshOutlineFixture() override {
        app_.getUIManager()->ClearUI();
        // The data sets' planes delete their segments while the scene is there.
        document_.ClearFile();
        plat::ui::Desktop::Get().Reset();
    }

    // A fresh, empty and drawn data set, made current.
    void EmptyDataSet() {
        document_.ClearFile();
        file_ = document_.AppendFileObjToList(document_.BuildFile(""));
        cells_ = file_->GetCellTable();
        elements_ = file_->GetElementTable();
        document_.SetCurrentFile(file_->GetFileID());
        document_.OpenFileCompleted(file_);
        ASSERT_NE(file_->GetKey(), scene::kNoKey);
    }

    static void Click(plat::ui::Dialog& dialog, int id) {
        static_cast<plat::ui::Button*>(dialog.GetDlgItem(id))->UserClick();
    }

    // The keys of the items of the type in the segment below the data set's segment.
    std::vector<scene::Key> KeysIn(const std::string& segment, const std::string& type) const {
        return testsupport::KeysOfContents(scene::Show_Segment(file_->GetKey()) + "/" + segment, type);
    }

    int NodeCount() const {
        int count = 0;
        for (const CCell* cell : cells_->GetCellList()) count += cell != nullptr;
        return count;
    }
    int ElementCount() const {
        int count = 0;
        for (const CElement* element : elements_->GetElements()) count += element != nullptr;
        return count;
    }
};

}  // namespace shapes_test
