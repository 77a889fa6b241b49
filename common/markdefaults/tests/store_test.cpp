// The settings file as a whole and the line kind, the model of every kind.
#include <gtest/gtest.h>

#include <fstream>

#include "foundation/com_file_func.h"
#include "platform/system/safe_write.h"
#include "store_fixture.h"

namespace {

using markdefaults_test::Store;
using testsupport::ReadBytes;

// The fixture has just reset the records, so the save needs no preparation. The last check makes
// sure that no ".new" file remains beside the finished one.
TEST_F(Store, SaveOfTheCompiledInRecordsMatchesTheGoldenFile) {
    ASSERT_EQ(CKqDefualtPropty::Save(), 1);
    EXPECT_EQ(ReadBytes(File()), ReadBytes(TEST_DATA_DIR "/MarkDefualtpropty.golden.xml"));
    EXPECT_TRUE(driver_.MessageBoxes().empty());
    EXPECT_FALSE(std::filesystem::exists(File().string() + ".new"));
}

TEST_F(Store, LineWeightReaderAndZeroRules) {
    struct Case {
        const char* element;
        float weight;
    };
    // For the line weight, a zero, a missing attribute and letters all end at 1, while real
    // weights such as 7.5 pass through unchanged. The last row also shows that the element name
    // matches in any letter case.
    const Case cases[] = {
        {"<LinePropty LineWeight=\"0\"/>", 1.0f},
        {"<LinePropty/>", 1.0f},
        {"<LinePropty LineWeight=\"20.000000\"/>", 20.0f},
        {"<LinePropty LineWeight=\"abc\"/>", 1.0f},
        {"<lINEpROPTY LineWeight=\"7.5\"/>", 7.5f},
    };
    for (const Case& c : cases) {
        // 99 is none of the expected weights, so a reader that left the field alone would fail in
        // every row.
        CKqDefualtPropty::m_pLineDefualtPropty.LineWeight = 99;
        EXPECT_EQ(ReadElement(c.element), 1);
        EXPECT_FLOAT_EQ(CKqDefualtPropty::m_pLineDefualtPropty.LineWeight, c.weight) << c.element;
    }
    // Looks at the state after the last row, whose element has a weight and nothing else. The
    // other fields must therefore come from the reader's fallbacks.
    const LineDefualPropty& line = CKqDefualtPropty::m_pLineDefualtPropty;
    EXPECT_EQ(line.StartArrow, -1) << "missing attributes take the reader values";
    EXPECT_EQ(line.EndArrowSize, 10);
    EXPECT_FLOAT_EQ(line.LineColorB, 1.0f);
}

TEST_F(Store, SetDefualtStoresAZeroWeightAsOneAndRewritesTheFile) {
    const float colour[3] = {0.5f, 0.25f, 0};
    EXPECT_TRUE(CKqLineDefualtPropty::SetDefualt(2, 0, colour, 1, 2, 3, 4, 5));
    EXPECT_FLOAT_EQ(CKqDefualtPropty::m_pLineDefualtPropty.LineWeight, 1.0f);
    const std::string written = ReadBytes(File());
    EXPECT_NE(written.find("LineWeight=\"1.000000\""), std::string::npos) << written;
    // No file existed before the setter ran, so finding another kind's element shows that setting
    // one kind saves the others too.
    EXPECT_NE(written.find("<MarkTextBoxPropty"), std::string::npos) << "every kind written again";
}

TEST_F(Store, ReadingTheFileFindsNoRootOrNoFile) {
    CKqDefualtPropty store;
    EXPECT_EQ(store.GetPath(), File());
    EXPECT_EQ(store.ReadSettingFile(folder_ / "missing.xml"), 0);
    EXPECT_EQ(store.ReadSettingFile(""), 0);
    // The line element is complete, but the document is cut off after it. The file is rejected as
    // a whole, so LineType keeps its compiled-in 1 and does not become 5.
    EXPECT_EQ(store.ReadSettingFile(folder_.Write("bad.xml", "<DefualtPropty><LinePropty LineType=\"5\">")), 0);
    EXPECT_EQ(CKqDefualtPropty::m_pLineDefualtPropty.LineType, 1);
}

TEST_F(Store, ACommentEndsTheReadingAndAnyRootNameIsRead) {
    const auto file = folder_.Write("c.xml",
                                    "<Other><LinePropty LineType=\"3\"/><!-- note -->"
                                    "<MarkTextBoxPropty iEdgeShape=\"4\"/></Other>");
    EXPECT_EQ(CKqDefualtPropty().ReadSettingFile(file), 1);
    EXPECT_EQ(CKqDefualtPropty::m_pLineDefualtPropty.LineType, 3);
    // The text box element stands after the comment and is not reached, so the field keeps its
    // compiled-in 0 instead of taking the 4.
    EXPECT_EQ(CKqDefualtPropty::m_pMarkTextBoxDefualPropty.iEdgeShape, 0);
}

TEST_F(Store, AReadOnlyFileIsReportedAndKeepsItsContent) {
    const std::string old = "<DefualtPropty/>";
    folder_.Write("config/MarkDefualtpropty.xml", old);
    std::filesystem::permissions(File(), std::filesystem::perms::owner_read, std::filesystem::perm_options::replace);
    const float colour[3] = {0, 0, 0};
    EXPECT_FALSE(CKqLineDefualtPropty::SetDefualt(4, 30, colour, 1, 1, 1, 1, 0));
    EXPECT_EQ(CKqDefualtPropty::m_pLineDefualtPropty.LineType, 4) << "the record keeps the new values";
    EXPECT_EQ(ReadBytes(File()), old);
    ASSERT_EQ(driver_.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver_.MessageBoxes()[0].text, "[文件:" + File().string() + "] 操作错误\n读写权限不对");
}

TEST_F(Store, AWriteThatFailsKeepsTheOldFile) {
    const std::string old = "<DefualtPropty><LinePropty LineType=\"2\"/></DefualtPropty>";
    folder_.Write("config/MarkDefualtpropty.xml", old);
    // Arms a failure of the first write that follows. The call with 0 below has to switch it off
    // again, or later saves could fail as well.
    plat::sys::FailNthWrite(1);  // the disk fills up halfway
    EXPECT_EQ(CKqDefualtPropty::Save(), 0);
    plat::sys::FailNthWrite(0);
    EXPECT_EQ(ReadBytes(File()), old);
    // Counts the entries in the config folder. One means that just the old settings file is there
    // and the failed attempt left no partial file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(File().parent_path()), {}), 1) << "a file left behind";
    EXPECT_EQ(driver_.MessageBoxes().size(), 1u);

    // A different cause of failure: the folder is missing. The count of message boxes carries on
    // from the first part, so the new message is at index 1.
    CKqDefualtPropty::OverrideSettingFilePath(folder_ / "no-such-folder" / "MarkDefualtpropty.xml");
    EXPECT_EQ(CKqDefualtPropty::Save(), 0);
    ASSERT_EQ(driver_.MessageBoxes().size(), 2u);
    EXPECT_NE(driver_.MessageBoxes()[1].text.find("文件路径不对"), std::string::npos);
}

// Works without the fixture, as neither records nor files are involved, and so connects its own
// driver to the desktop.
TEST(FileErrorMsg, CausesAndFurtherText) {
    plat::ui::HeadlessDriver driver;
    plat::ui::Desktop::Get().Reset();
    plat::ui::Desktop::Get().SetDriver(&driver);
    const std::string further = " (again)";
    // The further text follows the cause directly, with no separator added, which is why the
    // string brings its own leading blank.
    CComFileFunc::FileErrorMsg("a.xml", 13, &further);
    // A code without a known cause still gives the file name and the line break, with nothing
    // after it. A null pointer means that there is no further text.
    CComFileFunc::FileErrorMsg("b.xml", 99, nullptr);
    ASSERT_EQ(driver.MessageBoxes().size(), 2u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, "[文件:a.xml] 操作错误\n磁盘已满 (again)");
    EXPECT_EQ(driver.MessageBoxes()[1].text, "[文件:b.xml] 操作错误\n");
    plat::ui::Desktop::Get().Reset();
}

}  // namespace
