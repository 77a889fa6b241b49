#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "display/contour_data.h"
#include "files/ansys_file_io.h"
#include "files/file_object.h"
#include "frame/tests/services_sandbox.h"
#include "mesh/cell_table.h"
#include "mesh/element_table.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "setup/material_table.h"
#include "testsupport/scratch_folder.h"

namespace {

const std::filesystem::path kSmallDeck = std::filesystem::path(TEST_DATA_DIR) / "cdb" / "plane_triangle_quad.txt";

class AnsysReader : public ::testing::Test {
protected:
    AnsysReader() { plat::ui::Desktop::Get().SetDriver(&driver_); }
    ~AnsysReader() override { plat::ui::Desktop::Get().SetDriver(nullptr); }

    services_test::Sandbox sandbox_;
    plat::ui::HeadlessDriver driver_;
};

TEST_F(AnsysReader, ASmallDeckWithATriangleAndTheAttributeSection) {
    CFileObject file(1, kSmallDeck);
    ASSERT_EQ(file.ReadFile(kSmallDeck, TIRN_FILE_ANSYS), 1);
    EXPECT_EQ(file.GetFileType(), TIRN_FILE_ANSYS);
    const CCellTable& cells = *file.GetCellTable();
    EXPECT_EQ(cells.GetLastCellId(), 4);
    EXPECT_EQ(cells.GetCellById(2)->GetCellPoint().x, 1.0);
    EXPECT_EQ(cells.GetCellById(2)->GetCellPoint().y, 0.0) << "a row ending before y";
    EXPECT_EQ(cells.GetCellById(3)->GetData(file.GetContourDatas()->GetContourData("Node Num")->GetIndex()), 3.0);

    const CElement* triangle = file.GetElementTable()->GetElementById(1);
    ASSERT_NE(triangle, nullptr);
    EXPECT_EQ(triangle->GetOrigCellIds(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(triangle->GetMaterialId(), 1) << "material 0 becomes 1";
    EXPECT_EQ(file.GetElementTable()->GetElementById(2)->GetMaterialId(), 2);
    EXPECT_EQ(file.GetMaterialTable()->FindMaterialById(0), nullptr);
    EXPECT_NE(file.GetMaterialTable()->FindMaterialById(1), nullptr);
    EXPECT_NE(file.GetMaterialTable()->FindMaterialById(2), nullptr);
    EXPECT_EQ(file.GetModeType(), TIRN_MODE_2D);

    EXPECT_EQ(file.GetUDatas(), (std::list<std::string>{"D,       1,UX  ,  0.00000000    ,  0.00000000",
                                                        "D,       4,UY  ,  0.00000000    ,  0.00000000",
                                                        "F,       3,FX  ,  1000.00000    ,  0.00000000"}))
        << "the line inside the attribute section is not kept";
    EXPECT_EQ(file.GetLisDatas(), (std::vector<std::string>{"SFE,       2,   3,PRES,1,R5.0",
                                                            "1.00000000      0.00000000      0.00000000      0.00000000"}));
}

TEST_F(AnsysReader, RealDecks) {
    struct Case {
        const char* path;
        int lastNode;
        int elementId;
        std::size_t distinctNodes;
        std::size_t boundaryLines;
    };
    const Case cases[] = {
        {"/real/cdb/pymapdl-reader/HexBeam.cdb", 321, 40, 8, 0},
        {"/real/cdb/pymapdl-reader/TetBeam.cdb", 1041, 3913, 4, 0},
        {"/real/cdb/pymapdl-reader/hypermesh.cdb", 105, 80, 4, 0},
        {"/real/cdb/pymapdl-reader/mixed_missing_midside.cdb", 434813, 431984, 0, 0},
        {"/real/cdb/pymapdl/VM228-1.CDB", 768, 304, 3, 0},
        {"/real/cdb/pymapdl/vmfebsta-le1-181.cdb", 154, 130, 4, 166},
        {"/real/cdb/pymapdl/vmr029-t4-190.cdb", 615, 320, 8, 46},  // not its "MPDATA,...,NUXY" line
    };
    for (const Case& c : cases) {
        const std::filesystem::path path = std::string(SHARED_TESTDATA_DIR) + c.path;
        CFileObject file(1, path);
        ASSERT_EQ(CAnsysFileIO().readFile_New(&file), 1) << c.path;
        EXPECT_EQ(file.GetCellTable()->GetLastCellId(), c.lastNode) << c.path;
        const CElement* element = file.GetElementTable()->GetElementById(c.elementId);
        ASSERT_NE(element, nullptr) << c.path;
        std::vector<int> distinct;
        element->GetCellIds(distinct);
        if (c.distinctNodes != 0) {
            EXPECT_EQ(distinct.size(), c.distinctNodes) << c.path;
        }
        EXPECT_EQ(file.GetUDatas().size(), c.boundaryLines) << c.path;
    }
    EXPECT_TRUE(driver_.MessageBoxes().empty());
}

TEST_F(AnsysReader, BadHeadsAndRowsCloseTheirBlock) {
    testsupport::ScratchFolder folder;
    const std::string nodes = "NBLOCK,6,SOLID,3,3\n(3i8,6e20.13)\n       1       0       0 0.0\n"
                              "       2       0       0 1.0\n       3       0       0 0.0                 1.0\n";
    const std::string row = "       1       1       1       1       0       0       0       0       3       0       1"
                            "       1       2       3\n";
    struct Case {
        std::string text;
        int result;
        bool element;
    };
    const Case cases[] = {
        {nodes + "EBLOCK,19,SOLID,1,1\n(19i8)\n" + row, 1, true},
        {nodes + "EBLOCK,19,SOLID,0,0\n(19i8)\n" + row, 1, false},                  // no count
        {nodes + "EBLOCK,19,SOLID,99999999,99999999\n(19i8)\n" + row, 1, false},    // beyond the file
        {nodes + "EBLOCK,19,SOLID,1,1\n(14i8)\n" + row, 1, false},                  // too few fields
        {nodes + "EBLOCK,19,SOLID,1,1\n(19x8)\n" + row, 1, false},                  // no integer format
        {"NBLOCK,6,SOLID,2,2\n(3i8,6e20.13)\n       1       0       0 0.0\n       2       0       0 1.0\n"
         "EBLOCK,19,SOLID,1,1\n(19i8)\n" + row, 0, true},                                  // node 3 missing
    };
    for (const Case& c : cases) {
        CFileObject file(1, folder.Write("deck.txt", c.text));
        EXPECT_EQ(CAnsysFileIO().readFile_New(&file), c.result) << c.text;
        EXPECT_EQ(file.GetElementTable()->GetElementById(1) != nullptr, c.element) << c.text;
    }
    CFileObject missing(1, "/no/such/folder/deck.txt");
    EXPECT_EQ(CAnsysFileIO().readFile_New(&missing), 0);
}

}  // namespace
