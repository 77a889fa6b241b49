/*
 * Feeds the econ reader stored samples and short texts written to a scratch folder, then checks
 * the mesh, the values per element and the messages. In these texts a variable line comes first,
 * then a zone line with the node and element counts, then the element rows and last the node rows.
 * An element row holds the material, the node ids and the values. Values are stored behind three
 * leading places for X, Y and Z, so the file's first column has index 3. Refused files are
 * recognised by a return of 0 and one box in the headless driver.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/contour_data.h"
#include "files/econ_file_io.h"
#include "files/file_object.h"
#include "frame/document.h"
#include "frame/system_config.h"
#include "frame/tests/services_sandbox.h"
#include "frame/tq_application.h"
#include "mesh/cell_table.h"
#include "mesh/element_table.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "setup/material_table.h"
#include "testsupport/scratch_folder.h"

namespace {

const std::filesystem::path kData = std::filesystem::path(TEST_DATA_DIR) / "econ";

// The message driver must be in place before a read and is removed before driver_ is destroyed.
// The CFileObjects in the tests are built from an id and a path without a document, so the active
// one is set here, and it is document_ whose show mode is checked after a read.
class EconReader : public ::testing::Test {
protected:
    EconReader() {
        plat::ui::Desktop::Get().SetDriver(&driver_);
        app_.setActiveDocument(&document_);
    }
    ~EconReader() override { plat::ui::Desktop::Get().SetDriver(nullptr); }

    services_test::Sandbox sandbox_;
    plat::ui::HeadlessDriver driver_;
    CTqApplication app_;
    CTqDocument document_;
    testsupport::ScratchFolder folder_;
};

TEST_F(EconReader, APlaneFile) {
    CFileObject file(1, kData / "plane_quad.econ");
    ASSERT_EQ(file.ReadFile(file.GetFileName(), TIRN_FILE_ECON), 1);
    // X, Y and Z are put in front of the file's own columns. The names and the values of an
    // element share these positions, so the order matters and not just the set of names.
    std::vector<std::string> names;
    for (const auto& variable : file.GetContourDatas()->GetContourDatas()) names.push_back(variable->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"X", "Y", "Z", "Youngs", "Cohesion", "s1", "s3", "RFD", "epstn",
                                               "epttn", "dispx", "dispy"}));
    EXPECT_EQ(file.GetModeType(), TIRN_MODE_2D);
    const CElement* quad = file.GetElementTable()->GetElementById(1);
    ASSERT_NE(quad, nullptr);
    // Twelve values for the twelve names. The three places of X, Y and Z hold 0 for an element,
    // and Youngs follows at index 3.
    EXPECT_EQ(quad->GetElementDatas(), (std::vector<double>{0, 0, 0, 1.0e10, 2.0e6, -1, -2, 0.5, 0, 0, 1e-3, 2e-3}));
    EXPECT_EQ(file.GetElementTable()->GetElementById(2), nullptr) << "a row of one piece is one of the rows";
    EXPECT_EQ(file.GetCellTable()->GetCellById(3)->GetCellPoint().x, 1.0);
    EXPECT_EQ(file.GetCellTable()->GetLastCellId(), 4);
    EXPECT_EQ(file.GetFileType(), TIRN_FILE_ECON);
    EXPECT_EQ(document_.GetShowProp().m_showMode, ELEMENT_MODE);
    EXPECT_EQ(file.GetContourDatas()->GetContourData("s1")->GetMinValue(), -1.0);
}

TEST_F(EconReader, ABrickWithTabsAndCrLf) {
    CFileObject file(1, kData / "brick.econ");
    ASSERT_EQ(CEconFileIO().ReadFile(&file), 1);
    EXPECT_EQ(file.GetModeType(), TIRN_MODE_3D);
    const CElement* brick = file.GetElementTable()->GetElementById(1);
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(brick->GetOrigCellIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(brick->GetMaterialId(), 1) << "material 0 becomes 1";
    EXPECT_EQ(file.GetMaterialTable()->FindMaterialById(1) != nullptr, true);
    // Skips the three places of X, Y and Z, then takes column 10 of the file, counted from zero.
    EXPECT_EQ(brick->GetData(3 + 10), 3e-3);
    EXPECT_EQ(file.GetCellTable()->GetCellById(7)->GetCellPoint().z, 1.0) << "a fourth number keeps z";
    // A single brick has no neighbour to cover a face, so all six are visible.
    EXPECT_EQ(brick->GetVisibleFaceSize(), 6);
}

// The row "2 1 2 3 5.5" is material 2, nodes 1, 2 and 3, and the value 5.5. The zone's element
// type makes the model plane, and the node rows give two coordinates.
TEST_F(EconReader, TriangleZonesArePlane) {
    CFileObject file(1, folder_.Write("tri.econ", "variable=a\nZONE N=3, E=1, F=FEPOINT, ET=TRIANGLE\n"
                                                  "2 1 2 3 5.5\n0 0\n1 0\n0 1\n"));
    ASSERT_EQ(CEconFileIO().ReadFile(&file), 1);
    EXPECT_EQ(file.GetModeType(), TIRN_MODE_2D);
    EXPECT_EQ(file.GetElementTable()->GetElementById(1)->GetElementDatas(), (std::vector<double>{0, 0, 0, 5.5}));
}

TEST_F(EconReader, AnElementRowOverTwoLines) {
    // Two quadrilaterals side by side, three value columns; the first row is
    // cut after its node ids, inside its values, or is short and stays so.
    struct Case {
        const char* firstRow;
        std::vector<double> firstValues;
    };
    // A full row has eight numbers: the material, four nodes and three values. The first case
    // continues after five of them, the second after six and past a blank line, with a tab between
    // the rest. In the third, two are missing but the next line brings eight, so it is a row of
    // its own and the first element keeps its single value.
    const Case cases[] = {
        {"1 1 2 5 4\n1.5 2.5 3.5", {0, 0, 0, 1.5, 2.5, 3.5}},
        {"1 1 2 5 4 1.5\n\n2.5\t3.5", {0, 0, 0, 1.5, 2.5, 3.5}},
        {"1 1 2 5 4 1.5", {0, 0, 0, 1.5}},
    };
    for (const Case& c : cases) {
        CFileObject file(1, folder_.Write("split.econ", std::string("variable=a, b, c\n"
                                                                    "ZONE N=6, E=2, F=FEPOINT, ET=QUADRILATERAL\n") +
                                                            c.firstRow +
                                                            "\n2 2 3 6 5 4.5 5.5 6.5\n"
                                                            "0 0\n1 0\n2 0\n0 1\n1 1\n2 1\nend\n"));
        ASSERT_EQ(CEconFileIO().ReadFile(&file), 1) << c.firstRow;
        const CElement* first = file.GetElementTable()->GetElementById(1);
        const CElement* second = file.GetElementTable()->GetElementById(2);
        ASSERT_TRUE(first && second) << c.firstRow;
        EXPECT_EQ(first->GetOrigCellIds(), (std::vector<int>{1, 2, 5, 4})) << c.firstRow;
        EXPECT_EQ(first->GetElementDatas(), c.firstValues) << c.firstRow;
        // Taking too much for the first element would damage the second, so its material and
        // values are checked as well. The node count and the place of node 6 then show that the
        // node rows still start where they should.
        EXPECT_EQ(second->GetMaterialId(), 2) << c.firstRow;
        EXPECT_EQ(second->GetElementDatas(), (std::vector<double>{0, 0, 0, 4.5, 5.5, 6.5})) << c.firstRow;
        EXPECT_EQ(file.GetCellTable()->GetLastCellId(), 6) << c.firstRow;
        EXPECT_EQ(file.GetCellTable()->GetCellById(6)->GetCellPoint().x, 2.0) << c.firstRow;
    }
}

// The solver's short element contour files: a value row per element, no
// zone and no mesh. Opened alone they say so and what to open instead.
TEST_F(EconReader, AFileWithoutAMeshSaysWhatToOpenInstead) {
    // Three ways of having no mesh: no zone line at all, a zone without nodes and elements, and a
    // zone that announces eight nodes but no element. All of them must give the same message and
    // not the general one about the data format.
    for (const char* text : {"variable=E,C,s1,s3,RFD,dispx,dispy\n"
                             "3.000000e+004 2.000000e+000 1.543592e+005 -4.243592e+005 1.187000e+000 6.2e-004 -2e-004\n"
                             "null null null null null null null\nend\n",
                             "variable=a\nZONE N=0, E=0, F=FEPOINT, ET=BRICK\n",
                             "variable=a\nZONE N=8, E=0, F=FEPOINT, ET=BRICK\n"}) {
        driver_.ClearMessageBoxes();
        CFileObject file(1, folder_.Write("Elem_contour3-0.econ", text));
        EXPECT_EQ(file.ReadFile(file.GetFileName(), TIRN_FILE_ECON), 0) << text;
        ASSERT_EQ(driver_.MessageBoxes().size(), 1u) << text;
        EXPECT_EQ(driver_.MessageBoxes()[0].text,
                  "该单元云图文件只有单元的值，没有网格，不能单独打开。请打开同一计算步的结果文件 stress_strain*.3dtirn，"
                  "它含有网格和这些值。");
    }
    // The configuration is a single shared object, so the language outlives this test unless it is
    // put back. The check before the reset is an EXPECT, which does not leave the test, and the
    // ASSERT comes after it; otherwise a failure could leave English set for tests that compare
    // Chinese texts.
    CSystemConfig::GetInstance()->SetLanguage("ENG");
    driver_.ClearMessageBoxes();
    CFileObject file(1, folder_.Write("Elem_contour3-0.econ", "variable=a\nZONE N=0, E=0, F=FEPOINT, ET=BRICK\n"));
    EXPECT_EQ(file.ReadFile(file.GetFileName(), TIRN_FILE_ECON), 0);
    CSystemConfig::GetInstance()->SetLanguage("CHS");
    ASSERT_EQ(driver_.MessageBoxes().size(), 1u);
    // Finding the text at position 0 means the message starts with it; the rest of the sentence is
    // left open.
    EXPECT_EQ(driver_.MessageBoxes()[0].text.rfind("This element contour file holds the values of the elements but no mesh", 0),
              0u);
}

TEST_F(EconReader, RefusedFiles) {
    struct Case {
        const char* text;
        const char* message;
    };
    // In order: a first line that is not the expected variable line, a zone line without the
    // element count and type, a node count far beyond what the file holds, and an element that
    // names node 9 in a zone of three nodes. The last message names both the element and the
    // missing node.
    const Case cases[] = {
        {"VARIABLES = X, Y\n", "请加载正确的强度变量文件!"},
        {"variable=a\nZONE N=3\n", "读取文件错误，请仔细检查文件的数据格式!"},
        {"variable=a\nZONE N=300000000, E=1, F=FEPOINT, ET=BRICK\n1 1 2\n", "读取文件错误，请仔细检查文件的数据格式!"},
        {"variable=a\nZONE N=3, E=1, F=FEPOINT, ET=TRIANGLE\n1 1 2 9 5\n0 0\n1 0\n0 1\n", "读取文件错误，单元1的节点9不存在!"},
    };
    for (const Case& c : cases) {
        driver_.ClearMessageBoxes();
        CFileObject file(1, folder_.Write("bad.econ", c.text));
        EXPECT_EQ(CEconFileIO().ReadFile(&file), 0) << c.text;
        ASSERT_EQ(driver_.MessageBoxes().size(), 1u) << c.text;
        EXPECT_EQ(driver_.MessageBoxes()[0].text, c.message);
        // A refused file must not be marked as an econ file; a successful read in APlaneFile ends
        // with TIRN_FILE_ECON.
        EXPECT_EQ(file.GetFileType(), TIRN_FILE_RESULT);
    }
}

}  // namespace
