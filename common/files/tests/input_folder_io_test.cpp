/*
 * Reads folders of input text files through CInputFolderIO into a CFileObject and checks the
 * nodes, elements, materials and loads that arrive. A sample folder kept with the tests covers the
 * normal case; small folders written on the spot cover missing, malformed and extreme files. The
 * fixture catches message boxes with a headless driver and progress with a listener, so the tests
 * compare a failed read by its exact text. The splitting of a row into tokens is tested by itself,
 * without a data set.
 */
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "files/file_object.h"
#include "files/input_folder_io.h"
#include "frame/tests/services_sandbox.h"
#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "frame/tq_common_listener.h"
#include "mesh/cell_table.h"
#include "mesh/element_table.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "setup/material_prop_kinds.h"
#include "setup/material_table.h"
#include "testsupport/scratch_folder.h"

namespace {

// Shared by the tests and never written to; a test that needs a changed file copies the folder
// first.
const std::filesystem::path kFolder = std::filesystem::path(TEST_DATA_DIR) / "input_folder";

// Finds a material's record of type Kind by the name under which that type is listed. Gives null
// when the material is unknown or when the record found is of another type, so assert on the
// result before reading a record that may be absent.
template <class Kind>
const Kind* Record(const CFileObject& file, int material) {
    const CMaterial* found = file.GetMaterialTable()->FindMaterialById(material);
    return found ? dynamic_cast<const Kind*>(found->FindByPropName(Kind::DisplayName())) : nullptr;
}

struct ProgressListener : CTqCommonListener {
    bool SetStatusBarTipAndProgress(std::string text, int progress) override {
        reports.push_back(text + " " + std::to_string(progress));
        return true;
    }
    std::vector<std::string> reports;
};

// Puts the driver and the listener in place before a test body runs, so that no read opens a real
// window.
class InputFolderReader : public ::testing::Test {
protected:
    InputFolderReader() {
        plat::ui::Desktop::Get().SetDriver(&driver_);
        app_.setListener(&listener_);
    }
    // The desktop holds a plain pointer to the driver. It is cleared here, before the members are
    // destroyed, so that it does not outlive its target.
    ~InputFolderReader() override { plat::ui::Desktop::Get().SetDriver(nullptr); }

    services_test::Sandbox sandbox_;
    plat::ui::HeadlessDriver driver_;
    CTqApplication app_;
    ProgressListener listener_;
    CFileObject file_{1, "input_folder_file"};
};

TEST_F(InputFolderReader, AWrittenFolderReadsBack) {
    CInputFolderIO reader(&file_);
    ASSERT_TRUE(reader.Read(kFolder));
    EXPECT_TRUE(driver_.MessageBoxes().empty());
    EXPECT_EQ(listener_.reports.front(), "正在加载Node对象数据... 25");

    const CCellTable& cells = *file_.GetCellTable();
    EXPECT_EQ(cells.GetLastCellId(), 4) << "ids run with the rows; the short row takes none";
    // Compared exactly, not with a tolerance: the digits of the file have to survive the reading
    // in full double precision.
    EXPECT_EQ(cells.GetCellById(2)->GetData(0), 1.23456789);
    EXPECT_EQ(cells.GetCellById(3)->GetData(1), 0.987654321);

    const CElement* triangle = file_.GetElementTable()->GetElementById(7);
    ASSERT_NE(triangle, nullptr);
    EXPECT_EQ(triangle->GetMaterialId(), 2);
    std::vector<int> distinct;
    // Gives each node of the element once, so a triangle shows three ids.
    triangle->GetCellIds(distinct);
    EXPECT_EQ(distinct, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(file_.GetModeType(), TIRN_MODE_2D);
    EXPECT_EQ(file_.GetElementTable()->GetElementById(9)->GetMaterialId(), 1) << "material 0 becomes 1";

    const auto* strength = Record<CTirnQDParamProp>(file_, 2);
    ASSERT_NE(strength, nullptr);
    EXPECT_EQ(strength->GetQFZZParam(), 4.0);
    EXPECT_EQ(strength->m_dC0, 1.0e7);
    EXPECT_EQ(Record<CTirnBXAndWLProp>(file_, 2)->m_dE, 2.0e10);
    EXPECT_TRUE(Record<CTirnBGModelParamProp>(file_, 2)->m_bSoftening);
    EXPECT_EQ(Record<CTirnBGModelParamProp>(file_, 2)->m_dFrictionLimitStrain, 0.006);
    EXPECT_FALSE(Record<CTirnFJZXXParamProp>(file_, 2)->m_bHomogeneous);
    EXPECT_EQ(file_.GetAnsisTypeValue(), 2);

    // A row cut short before the model column keeps a model.
    const auto* shortRow = Record<CTirnBGModelParamProp>(file_, 1);
    // The reads of material 1 that follow depend on this record being there.
    ASSERT_NE(shortRow, nullptr);
    EXPECT_TRUE(shortRow->m_bIdealPlastic);
    EXPECT_EQ(shortRow->m_dCohesionLimitStrain, 0.002);
    EXPECT_EQ(Record<CTirnQDParamProp>(file_, 1)->GetQFZZParam(), 5.0);
    EXPECT_EQ(file_.GetMaterialTable()->FindMaterialById(5), nullptr) << "no element names material 5";

    // Loads are kept as lines of text in file order. The value appears twice, rewritten with six
    // decimals and an exponent, so 1.5e-03 becomes 1.500000e-03.
    EXPECT_EQ(file_.GetUDatas(), (std::list<std::string>{"D, 12, UX, 1.500000e-03, 1.500000e-03",
                                                         "F, 3, FY, -1.000000e+03, -1.000000e+03"}));
}

TEST_F(InputFolderReader, MissingAndMalformedFilesAreReportedInTheLanguageShown) {
    testsupport::ScratchFolder folder;
    // A null for nodes or elements means that the file is not written at all, unlike a file that
    // is there but says "0".
    struct Case {
        const char* language;
        const char* nodes;
        const char* elements;
        const char* message;
    };
    // Three nodes are given, but the element names node 7. The message has to tell both numbers.
    const char* const unknownNode[] = {"\t3\n 1 0 0 0\n 2 1 0 0\n 3 0 1 0\n", "\t1\n 1 1 1 2 7 7\n"};
    // The counts 900000000 and -4 don't fit the rows that follow. They must end in the plain
    // format message, not in an attempt to reserve that much room.
    const Case cases[] = {
        {"CHS", nullptr, "\t0\n", "Nodes.txt文件不存在"},
        {"CHS", "\t0\n", nullptr, "elements.txt文件不存在"},
        {"CHS", "\t900000000\n      1  0.0  0.0  0.0\n", "\t0\n", "读取文件错误，请仔细检查文件的数据格式!"},
        {"CHS", "\t1\n      1  0.0  0.0  0.0\n", "\t-4\n", "读取文件错误，请仔细检查文件的数据格式!"},
        {"CHS", unknownNode[0], unknownNode[1], "读取文件错误，单元1的节点7不存在!"},
        {"ENG", nullptr, "\t0\n", "Nodes.txt does not exist"},
        {"ENG", unknownNode[0], unknownNode[1], "Error reading the file: element 1 names node 7, which does not exist!"},
    };
    for (const Case& c : cases) {
        CSystemConfig::GetInstance()->SetLanguage(c.language);
        // A file left over from the row before would hide the one that is meant to be missing.
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        // Written in another letter case than the messages use. The rows with both files present
        // get past the "does not exist" message, so the files are found whatever their case.
        if (c.nodes) folder.Write("nodes.TXT", c.nodes);
        if (c.elements) folder.Write("Elements.txt", c.elements);
        driver_.ClearMessageBoxes();
        CFileObject file(1, "input_folder_file");
        EXPECT_FALSE(CInputFolderIO(&file).Read(folder.path())) << c.message;
        ASSERT_EQ(driver_.MessageBoxes().size(), 1u) << c.message;
        EXPECT_EQ(driver_.MessageBoxes()[0].text, c.message);
    }
}

// Found by fuzzing: a material flag too large for an int (here infinite)
// was converted without a range check.
TEST_F(InputFolderReader, OutOfRangeMaterialFlagsReadWithoutOverflow) {
    testsupport::ScratchFolder folder;
    // The whole valid folder is copied and one file replaced, so nothing but the materials can
    // affect the outcome.
    std::filesystem::copy(kFolder, folder.path(), std::filesystem::copy_options::recursive);
    // An exponent of 503 is beyond the range of a double, which is how the flag becomes infinite.
    // The row is also cut short and ends in a control character, and still the read has to succeed
    // with the flag left off.
    folder.Write("Materials.txt", "3\n1 1.20e+0503 \x19");
    EXPECT_TRUE(CInputFolderIO(&file_).Read(folder.path()));
    ASSERT_NE(Record<CTirnFJZXXParamProp>(file_, 1), nullptr);
    EXPECT_FALSE(Record<CTirnFJZXXParamProp>(file_, 1)->m_bHomogeneous);
}

TEST(InputFolderRows, TokensAtBlanksAndTabs) {
    std::vector<std::string> texts;
    // Blanks at the ends and runs of blanks produce no empty tokens.
    CInputFolderIO::ParseRowData(texts, "  12\tUX   1.5e-03  ");
    EXPECT_EQ(texts, (std::vector<std::string>{"12", "UX", "1.5e-03"}));
    std::vector<int> numbers;
    CInputFolderIO::ParseRowData(numbers, "7 2 x 3.9");
    // In the integer form a token that is no number becomes 0 and keeps its place, so the columns
    // after it don't shift. A fraction is cut off, not rounded: 3.9 gives 3.
    EXPECT_EQ(numbers, (std::vector<int>{7, 2, 0, 3}));
}

}  // namespace
