/*
 * Builds a one-brick model in memory, writes it with WriteModelFile and reads it back through
 * CFileObject to compare variables, nodes, elements and values. A second save of the loaded model
 * must match the first byte for byte. The failure cases check that a refused or interrupted write
 * returns false, leaves an existing file as it was and adds nothing to the folder. The tests share
 * a fixture whose headless driver stands in for the desktop while they run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/contour_data.h"
#include "files/file_object.h"
#include "files/model_file_writer.h"
#include "files/tirn3d_file_io.h"
#include "frame/tests/services_sandbox.h"
#include "mesh/cell_table.h"
#include "mesh/element_table.h"
#include "platform/system/safe_write.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "testsupport/scratch_folder.h"
#include "testsupport/as_vector.h"

namespace {

class ModelWriter : public ::testing::Test {
protected:
    ModelWriter() { plat::ui::Desktop::Get().SetDriver(&driver_); }
    // The desktop is a singleton that outlives the test, so it has to let go of driver_ before the
    // members are destroyed.
    ~ModelWriter() override { plat::ui::Desktop::Get().SetDriver(nullptr); }

    // A brick whose node ids have a gap (ids 1-4 and 6-9) and three variables.
    void FillBrick(CFileObject& file) {
        CContourDatas& variables = *file.GetContourDatas();
        variables.CreateContourData("Disp, x");
        variables.CreateContourData("水头");
        variables.CreateContourData("a=b%");
        // The size follows the highest id, 9, not the eight nodes.
        file.GetCellTable()->SetCellSize(9);
        const double corners[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                      {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
        const int ids[8] = {1, 2, 3, 4, 6, 7, 8, 9};
        for (int i = 0; i < 8; ++i) {
            file.GetCellTable()->BuildCell(ids[i], corners[i][0], corners[i][1], corners[i][2]);
            CCell* cell = file.GetCellTable()->GetCellById(ids[i]);
            // The values tell the nodes apart: id 6 is at i = 4 and gets 5e-9, 4.1 and the
            // constant.
            cell->AddCellData(1e-9 * (i + 1));
            cell->AddCellData(0.1 + i);
            cell->AddCellData(-123456789.125);
        }
        file.GetElementTable()->SetElementSize(1);
        auto element = std::make_unique<CElement>(&file);
        for (int id : ids) element->AppendCellID(id);
        element->SetElementID(1);
        element->SetMaterialId(1);
        file.GetElementTable()->AddElement(std::move(element));
    }

    services_test::Sandbox sandbox_;
    plat::ui::HeadlessDriver driver_;
    testsupport::ScratchFolder folder_;
};

TEST_F(ModelWriter, SaveAndLoadKeepVariablesNodesElementsAndValues) {
    CFileObject saved(1, "");
    FillBrick(saved);
    const auto path = folder_ / "model.3dtirn";
    ASSERT_TRUE(WriteModelFile(saved, path));

    CFileObject loaded(2, path);
    ASSERT_EQ(loaded.ReadFile(path, TIRN_FILE_RESULT), 1);
    std::vector<std::string> names;
    for (const auto& variable : loaded.GetContourDatas()->GetContourDatas()) names.push_back(variable->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"X", "Y", "Z", "Disp, x", "水头", "a=b%"}));
    EXPECT_EQ(loaded.GetCellTable()->GetCellNum(), 8);
    EXPECT_EQ(testsupport::AsVector(loaded.GetCellTable()->GetCellById(5)->GetCellDatas()),
              (std::vector<double>{0, 0, 1, 5e-9, 4.1, -123456789.125}))
        << "saved node 6 is row 5; tiny values survive";
    // Saving closes the gap in the ids, so nodes 6-9 come back as 5-8 and the element refers to
    // the new ids.
    EXPECT_EQ(loaded.GetElementTable()->GetElementById(1)->GetOrigCellIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    const auto again = folder_ / "again.3dtirn";
    ASSERT_TRUE(WriteModelFile(loaded, again));
    // The loaded ids have no gap left, so a second save has nothing to renumber and must give the
    // same bytes.
    EXPECT_EQ(services_test::ReadFile(path), services_test::ReadFile(again));
    EXPECT_NE(services_test::ReadFile(path).find("ET=BRICK \r\n"), std::string::npos);
}

TEST_F(ModelWriter, FailuresAreReportedAndKeepTheOldFile) {
    CFileObject file(1, "");
    FillBrick(file);
    EXPECT_FALSE(WriteModelFile(file, folder_ / "no" / "such" / "folder" / "model.3dtirn"));
    const auto existing = folder_.Write("old.3dtirn", "old");
    plat::sys::FailNthWrite(1);  // the disk fills up halfway
    EXPECT_FALSE(WriteModelFile(file, existing));
    // The failure setting is global and would otherwise reach later writes.
    plat::sys::FailNthWrite(0);
    EXPECT_EQ(services_test::ReadFile(existing), "old");
    // The single entry is old.3dtirn, so neither a temporary file nor the missing "no" folder was
    // created.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 1) << "a file left behind";

    auto dangling = std::make_unique<CElement>(&file);
    for (int id : {1, 2, 5}) dangling->AppendCellID(id);  // no node 5
    dangling->SetElementID(2);
    file.GetElementTable()->AddElement(std::move(dangling));
    EXPECT_FALSE(WriteModelFile(file, folder_ / "dangling.3dtirn"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "dangling.3dtirn"));
    // This overload takes no data set and depends on the active document, which the fixture never
    // sets.
    EXPECT_FALSE(WriteModelFile(folder_ / "current.3dtirn")) << "no active document";
}

}  // namespace
