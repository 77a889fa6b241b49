/*
 * Checks what a CFileObject holds and decides around the reading of a model: its state when new,
 * its 2D or 3D mode, the reader chosen for a file, the messages after a failed read, the analysis
 * type code, the boundary faces and the first contour variable. Tests that look at texts set up a
 * services sandbox before the application. A headless driver or a listener then catches what a
 * user would see, so it can be compared as a string. The contour tests share one document, because
 * a data set's choice there can depend on the one added before it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "display/contour_data.h"
#include "files/file_object.h"
#include "files/reader_choice.h"
#include "frame/tests/services_sandbox.h"
#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "frame/tq_common_listener.h"
#include "frame/document.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "platform/system/guid.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "testsupport/scratch_folder.h"

namespace {

using ScratchFolder = testsupport::ScratchFolder;

TEST(FileObject, ANewDataSet) {
    const CFileObject file(3, "model.3dtirn");
    EXPECT_EQ(file.GetFileID(), 3);
    EXPECT_EQ(file.GetFileName(), "model.3dtirn");
    EXPECT_EQ(file.Is3DMode(), 0);
    EXPECT_FALSE(file.IsOnitialModeType());
    EXPECT_EQ(file.GetFileType(), TIRN_FILE_RESULT);
    EXPECT_EQ(file.IsShow(), 0);
    // A key of -1 means that nothing has been drawn yet. The tables below, in contrast, exist from
    // the start, so a reader can fill them at once.
    EXPECT_EQ(file.GetKey(), -1);
    EXPECT_EQ(file.GetMeshKey(), -1);
    EXPECT_EQ(file.GetSliceKey(), -1);
    ASSERT_NE(file.GetCellTable(), nullptr);
    ASSERT_NE(file.GetElementTable(), nullptr);
    ASSERT_NE(file.GetMaterialTable(), nullptr);
    ASSERT_NE(file.GetFaceTable(), nullptr);
    ASSERT_NE(file.GetContourDatas(), nullptr);
    // Three variables are there before any file is read; X is the first, as the contour choice
    // tests rely on.
    EXPECT_EQ(file.GetContourDatas()->GetContourDataSize(), 3);
}

TEST(FileObject, ModeIsSetOnce) {
    CFileObject file(1, "");
    file.SetModeTypeByCellNum(false);
    EXPECT_EQ(file.GetModeType(), TIRN_MODE_3D);
    EXPECT_TRUE(file.IsOnitialModeType());
    file.SetModeTypeByCellNum(true);
    // Is3DMode gives 0 for a 3D data set, and also for a new one whose mode is not yet chosen.
    // IsOnitialModeType tells these two apart. The argument true would have meant 2D, so a 0 here
    // shows that the second call changed nothing.
    EXPECT_EQ(file.Is3DMode(), 0);
}

TEST(ReaderChoice, ByExtensionAndFirstLine) {
    ScratchFolder folder;
    struct Case {
        std::string name;
        std::string firstLine;
        std::optional<ReaderKind> reader;
    };
    // For .txt the first line decides: ANSYS further along the line means a CDB deck, but a line
    // that begins with it is an ordinary text result. For .cdb and .econ the extension is enough,
    // in either letter case and even with an empty file. The other names here, including one with
    // no extension, go to the text reader.
    const Case cases[] = {
        {"cdb.txt", "/COM,ANSYS RELEASE 12.1\n", ReaderKind::AnsysCdb},
        {"CDB.TXT", "/COM,ANSYS RELEASE 12.1\r\n", ReaderKind::AnsysCdb},
        {"starts.txt", "ANSYS first\n", ReaderKind::TextResult},
        {"head1.txt", "VARIABLES = \"X\", \"Y\"\n", ReaderKind::TextResult},
        {"result.3dtirn", "", ReaderKind::TextResult},
        {"step.ECON", "", ReaderKind::ElementContour},
        {"deck.cdb", "", ReaderKind::AnsysCdb},
        {"DECK.CDB", "/NOPR\n", ReaderKind::AnsysCdb},
        {"model.dat", "", ReaderKind::TextResult},
        {"noextension", "", ReaderKind::TextResult},
    };
    // Each file is written just before its reader is chosen, so names differing only in case don't
    // disturb each other where the file system treats them as one.
    for (const Case& c : cases) EXPECT_EQ(ChooseReader(folder.Write(c.name, c.firstLine)), c.reader) << c.name;
    EXPECT_EQ(ChooseReader("/no/such/folder/model.txt"), std::nullopt);
}

TEST(FileObject, AFileThatWasNotReadIsReportedSo) {
    ScratchFolder folder;
    CFileObject file(1, "");
    EXPECT_EQ(file.ReadFile("/no/such/folder/model.txt", TIRN_FILE_RESULT), 0);
    // This file exists and has a header but no zone, so reading fails on its content and not on
    // opening.
    EXPECT_EQ(file.ReadFile(folder.Write("model.3dtirn", "VARIABLES = X, Y, Z\n"), TIRN_FILE_RESULT), 0);
}

// A file of bytes opened as a model, whichever reader its name chooses, says
// it is no text model file, in the interface language; a text file that
// merely fails to read does not say so.
TEST(FileObject, ABinaryFileIsNotATextModelFile) {
    services_test::Sandbox sandbox;
    plat::ui::HeadlessDriver driver;
    plat::ui::ScopedDriver scoped(driver);
    CTqApplication app;
    ScratchFolder folder;
    // The length is given because the bytes contain zeros: built from the literal alone, the
    // string would stop after its first 8 bytes.
    const std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x20\0", 20);
    for (const char* name : {"picture.3dtirn", "picture.cdb", "picture.econ", "picture.txt", "picture.png"}) {
        driver.ClearMessageBoxes();
        CFileObject file(1, "");
        EXPECT_EQ(file.ReadFile(folder.Write(name, bytes), TIRN_FILE_RESULT), 0) << name;
        // Exactly one box per file, so a reader and its caller must not both report the failure.
        // The assert also guards the access to the first box.
        ASSERT_EQ(driver.MessageBoxes().size(), 1u) << name;
        EXPECT_EQ(driver.MessageBoxes()[0].text, std::string(name) + "不是文本格式的模型文件，不能打开。");
    }
    CSystemConfig::GetInstance()->SetLanguage("ENG");
    driver.ClearMessageBoxes();
    CFileObject file(1, "");
    EXPECT_EQ(file.ReadFile(folder.Write("picture.3dtirn", bytes), TIRN_FILE_RESULT), 0);
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, "picture.3dtirn is not a text model file and cannot be opened.");
    // The last check looks for the Chinese wording to be absent. Left in English, it would pass
    // whatever the message said.
    CSystemConfig::GetInstance()->SetLanguage("CHS");

    driver.ClearMessageBoxes();
    EXPECT_EQ(file.ReadFile(folder.Write("empty_zone.3dtirn", "VARIABLES = X, Y\nZONE N=0, E=0\n"), TIRN_FILE_RESULT), 0);
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text.find("不是文本格式"), std::string::npos);
}

TEST(FileObject, AnalysisTypeCode) {
    struct Case {
        std::vector<double> list;
        bool threeD;
        int code;
    };
    // The code is the place, counted from 1, of the entry that is 1 once its fraction is dropped:
    // {0, 0, 1, 0} gives 3, {2, 1, 0, 0} gives 2, and 1.5 counts as 1. Without such an entry a 2D
    // data set falls back to 1, while the empty list in 3D gives 4. The 1e300 is far outside the
    // range of int and must simply not match.
    const Case cases[] = {
        {{0, 0, 1, 0}, false, 3}, {{0, 0, 0, 0}, false, 1}, {{2, 1, 0, 0}, false, 2}, {{1.5, 0, 0, 0}, true, 1},
        {{}, true, 4},            {{}, false, 1},           {{0, 0, 0, 1e300}, false, 1},
    };
    for (const Case& c : cases) {
        CFileObject file(1, "");
        // Negated because the argument true stands for 2D.
        file.SetModeTypeByCellNum(!c.threeD);
        file.SetAnalysisTypeDataList(c.list);
        EXPECT_EQ(file.GetAnsisTypeValue(), c.code) << c.list.size();
    }
    CFileObject file(1, "");
    file.SetAnsisTypeValue(2);
    // The other direction: code 2 puts a 1 in the second of four places. Code 5 has no place in
    // the list and empties it.
    EXPECT_EQ(file.GetAnalysisTypeDataList(), (std::vector<double>{0, 1, 0, 0}));
    file.SetAnsisTypeValue(5);
    EXPECT_TRUE(file.GetAnalysisTypeDataList().empty());
}

// Keeps each report as its text, a space and the number, so that order, wording and percentage are
// compared in one go.
struct ProgressListener : CTqCommonListener {
    bool SetStatusBarTipAndProgress(std::string text, int progress) override {
        reports.push_back(text + " " + std::to_string(progress));
        return true;
    }
    std::vector<std::string> reports;
};

TEST(FileObject, BuildModelReportsItsProgress) {
    services_test::Sandbox sandbox;
    CTqApplication app;
    ProgressListener listener;
    app.setListener(&listener);
    for (const char* language : {"CHS", "ENG"}) {
        CSystemConfig::GetInstance()->SetLanguage(language);
        // The report names the file without its folders and keeps the blank in the name. The data
        // set with an empty name gets a sentence that leaves the name out.
        CFileObject(1, "/data/work/step 3.3dtirn").BuildModel();
        CFileObject(2, "").BuildModel();
    }
    EXPECT_EQ(listener.reports, (std::vector<std::string>{"读取step 3.3dtirn,正在建立三维模型... 60", "正在建立三维模型... 60",
                                                          "Reading step 3.3dtirn, building the 3D model... 60",
                                                          "Building the 3D model... 60"}));
}

TEST(FileObject, BuildModelMarksTheBoundaryFaces) {
    CFileObject file(1, "");
    CCellTable& cells = *file.GetCellTable();
    cells.SetCellSize(4);
    cells.BuildCell(1, 0, 0, 0);
    cells.BuildCell(2, 1, 0, 0);
    cells.BuildCell(3, 0, 1, 0);
    file.GetElementTable()->SetElementSize(1);
    auto element = std::make_unique<CElement>(&file);
    element->SetElementID(1);
    for (int id : {1, 2, 3}) element->AppendCellID(id);
    // The plain pointer is taken before ownership moves to the table; it stays valid as long as
    // the table keeps the element.
    CElement* triangle = element.get();
    file.GetElementTable()->AddElement(std::move(element));
    // Has to come after the node ids are appended, since the faces are made from them. It marks no
    // face as visible; that is left to BuildModel, which sees the whole mesh.
    triangle->BuildTopo();
    EXPECT_EQ(triangle->GetVisibleFaceSize(), 0);
    file.BuildModel();
    // A lone triangle has no neighbour to cover its single face, so face 1 lies on the boundary.
    EXPECT_EQ(triangle->GetVisibleFaceIndexs(), std::vector<int>{1});
}

// Holds one document to which the tests add data sets in turn. The document is made the active one
// before any is added.
class ContourChoice : public ::testing::Test {
protected:
    ContourChoice() { app_.setActiveDocument(&document_); }

    // Declared ahead of the application and the document, so it is built before them and outlives
    // them.
    services_test::Sandbox sandbox_;

    // Appends a data set behind those already in the document, which makes the last one added its
    // predecessor. The extra variables come after the built-in three.
    CFileObject* Add(std::initializer_list<const char*> extraVariables) {
        CFileObject* file = document_.AppendFileObjToList(document_.BuildFile("f"));
        for (const char* name : extraVariables) file->GetContourDatas()->CreateContourData(name);
        return file;
    }

    CTqApplication app_;
    CTqDocument document_;
};

TEST_F(ContourChoice, TheFirstDataSetTakesItsFirstVariable) {
    CFileObject* file = Add({"Sx"});
    file->OnitialContourCol();
    EXPECT_EQ(file->GetContourDatas()->GetCurrentContourDataName(), "X");
    // Levels are prepared for a variable that was not chosen, too, so that switching to it later
    // finds them ready.
    EXPECT_FALSE(file->GetContourDatas()->GetContourData("Sx")->GetValueList().empty()) << "default levels";
}

TEST_F(ContourChoice, ADataSetWithNodeNumbersKeepsThatVariable) {
    CFileObject* file = Add({"Node Num"});
    file->OnitialContourCol();
    // Node Num is preferred although X stands before it in the list.
    EXPECT_EQ(file->GetContourDatas()->GetCurrentContourDataName(), "Node Num");
}

TEST_F(ContourChoice, ALaterDataSetFollowsItsPredecessor) {
    CFileObject* first = Add({"Sx", "Sy"});
    // Moves the first data set off its default, so that the second can only arrive at Sy by
    // looking at its predecessor.
    first->GetContourDatas()->SetContourDataName("Sy");
    CFileObject* second = Add({"Sy"});
    second->OnitialContourCol();
    EXPECT_EQ(second->GetContourDatas()->GetCurrentContourDataName(), "Sy");
    // The data set before this one shows Sy, which is missing here. The choice then falls back to
    // X and not to the data set's own S1.
    CFileObject* third = Add({"S1"});
    third->OnitialContourCol();
    EXPECT_EQ(third->GetContourDatas()->GetCurrentContourDataName(), "X") << "its predecessor's Sy is not in it";
}

}  // namespace
