#pragma once
// The boundary-condition dialog made as the UI manager makes it, on a
// document whose data set can draw itself, with a scratch work folder.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "files/tests/drawing_fixture.h"
#include "frame/system_config.h"
#include "frame/tq_resource_guard.h"
#include "frame/tq_resources.h"
#include "mesh/cell_table.h"
#include "platform/ui/messages.h"
#include "setup/dlg_boundary_settings.h"
#include "testsupport/scratch_folder.h"

namespace setup_test {

namespace scene = plat::scene;

class BoundaryFixture : public drawing_test::DrawingFixture {
protected:
    BoundaryFixture() {
        std::string error;
        EXPECT_TRUE(LoadTqResources(COMMON_RES_DIR, &error)) << error;
        CSystemConfig::GetInstance()->SetWorkPath(work_.path().string());
        CSystemConfig::GetInstance()->SetLanguage("CHS");
    }

    void Open() {
        const CTqResourceGuard resources;
        ASSERT_TRUE(dialog_.Create(CDlgBoundarySettings::IDD));
        dialog_.ShowWindow(plat::ui::SW_SHOW);
    }
    void Click(int id) { dialog_.SendMessage(plat::ui::WM_COMMAND, static_cast<plat::ui::WParam>(id), 0); }

    // Picks the nodes of the ids of the current data set.
    void PickNodes(std::initializer_list<int> ids) {
        std::map<int, CCell*> nodes;
        for (int id : ids) nodes[id] = document_.GetCurrentFile()->GetCellTable()->GetCellById(id);
        dialog_.SetSelectNodeData(nodes, {});
    }
    // Ticks the directions (0 UX, 1 UY, 2 UZ) with their value texts.
    void Tick(std::initializer_list<std::pair<int, const char*>> values) {
        for (const auto& [axis, text] : values) {
            dialog_.CheckDlgButton(CDlgBoundarySettings::kDirectionIds[axis], plat::ui::BST_CHECKED);
            dialog_.SetDlgItemText(CDlgBoundarySettings::kValueIds[axis], text);
        }
    }
    void PickFaces(CElement* element, std::vector<int> faces) {
        dialog_.SetSelectFaceData({{element, &faces}});
    }
    void PickEdge(int start, int end, int element) {
        dialog_.Set2DFaceData({cells_->GetCellById(start)}, {cells_->GetCellById(end)},
                              {elements_->GetElementById(element)});
    }
    void ChooseLabel(int position) { dialog_.GetDlgItemAs<plat::ui::ComboBox>(CDlgBoundarySettings::kLabelId)->SetCurSel(position); }

    std::filesystem::path InputFolder() const { return work_.path() / "input"; }

    testsupport::ScratchFolder work_;
    CDlgBoundarySettings dialog_;
};

}  // namespace setup_test
