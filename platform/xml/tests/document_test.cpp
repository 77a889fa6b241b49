/*
 * Tests Document: creating, loading from files and strings, and saving. Expected results are given
 * as exact output text, as values read back after a round trip, or as a fragment the error message
 * must contain. Tests that need files of their own use a fixture with a scratch folder, while the
 * others work on strings in memory or on fixed paths. The load tests also pin what a failed load
 * leaves behind: an error and a document without a root.
 */
#include "platform/xml/document.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

using plat::xml::Document;
using plat::xml::Element;

// Gives each test a folder of its own, created before it and removed with its contents afterwards.
class DocumentFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together keep parallel runs and different tests out of each
        // other's files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("plat_xml_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path Write(const std::string& name, const std::string& bytes) const
    {
        const auto file = folder_ / name;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    static std::string Read(const std::filesystem::path& file)
    {
        // Binary mode leaves line ends untranslated, so comparisons see the exact bytes.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path folder_;
};

TEST(Document, CreateHeadsTheDocumentWithTheChosenDeclaration)
{
    Document withDeclaration = Document::Create();
    withDeclaration.CreateRoot("DefualtPropty");
    // rfind with position 0 can match only at the very start, so this is a prefix test; 0u means
    // the declaration comes first.
    EXPECT_EQ(withDeclaration.ToString().rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);

    Document bare = Document::Create(Document::Declaration::None);
    bare.CreateRoot("DefualtPropty");
    EXPECT_EQ(bare.ToString(), "<DefualtPropty />\n");
}

TEST(Document, HasOneRootAndRefusesInvalidNames)
{
    Document document = Document::Create();
    EXPECT_TRUE(document.Root().IsNull());
    // The refused names must leave the document without a root, or the valid CreateRoot below
    // would fail as a second one.
    EXPECT_TRUE(document.CreateRoot("1st").IsNull());
    EXPECT_TRUE(document.CreateRoot("").IsNull());
    Element root = document.CreateRoot("Root");
    ASSERT_FALSE(root.IsNull());
    EXPECT_EQ(document.Root(), root);
    EXPECT_TRUE(document.CreateRoot("Second").IsNull());
}

// A default-constructed Document has no tree at all, unlike one from Create(), which has a tree
// but no root yet.
TEST(Document, NullDocumentDoesNothing)
{
    Document none;
    EXPECT_TRUE(none.IsNull());
    EXPECT_TRUE(none.Root().IsNull());
    EXPECT_TRUE(none.CreateRoot("Root").IsNull());
    EXPECT_EQ(none.ToString(), "");
    std::string error;
    EXPECT_FALSE(none.SaveFile(std::filesystem::temp_directory_path() / "plat_xml_none.xml", &error));
    EXPECT_FALSE(error.empty());
}

TEST(Document, CopiesShareOneTree)
{
    Document a = Document::Create();
    Document b = a;
    // The root is made through one copy and looked up through the other, so the test fails if
    // copying duplicates the tree.
    b.CreateRoot("Root");
    EXPECT_FALSE(a.Root().IsNull());
}

TEST(Document, ElementKeepsItsDocumentAlive)
{
    // Declared outside the block so that it outlives the Document; from then on this handle alone
    // holds the tree.
    Element root;
    {
        Document document = Document::Create();
        root = document.CreateRoot("Root");
        root.SetAttribute("a", "1");
    }
    EXPECT_EQ(root.Attribute("a"), "1");
    EXPECT_FALSE(root.AppendChild("Child").IsNull());
}

TEST_F(DocumentFiles, SavedFileIsIndentedUtf8AndReadsBack)
{
    Document document = Document::Create();
    Element root = document.CreateRoot("DefualtPropty");
    Element line = root.AppendChild("LinePropty");
    line.SetAttribute("LineWeight", "20.000000");
    line.SetAttribute("strFontName", "楷体");
    // XML readers turn a raw newline or tab in an attribute into a space, so this value survives
    // only if both are saved as character references.
    line.SetAttribute("Odd", "a<b & \"c\" 'd'\nnext\tline");
    root.AppendChild("Note").SetText("温度 > 20");

    const auto file = folder_ / "MarkDefualtpropty.xml";
    std::string error;
    ASSERT_TRUE(document.SaveFile(file, &error)) << error;
    const std::string bytes = Read(file);
    // The line break and two spaces before the tag pin the indentation of a first-level child.
    EXPECT_NE(bytes.find("\n  <LinePropty "), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("楷体"), std::string::npos) << "written as UTF-8";

    const auto loaded = Document::LoadFile(file);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    const Element readLine = loaded.document.Root().FirstChild("LinePropty");
    EXPECT_EQ(readLine.Attribute("LineWeight"), "20.000000");
    EXPECT_EQ(readLine.Attribute("strFontName"), "楷体");
    EXPECT_EQ(readLine.Attribute("Odd"), "a<b & \"c\" 'd'\nnext\tline");
    EXPECT_EQ(loaded.document.Root().FirstChild("Note").Text(), "温度 > 20");
}

TEST_F(DocumentFiles, SavingOverAnExistingFileReplacesIt)
{
    // The old content is far longer than the new nine bytes, so anything left of it would show in
    // the comparison.
    const auto file = Write("a.xml", std::string(4096, 'x'));
    Document document = Document::Create(Document::Declaration::None);
    document.CreateRoot("Root");
    ASSERT_TRUE(document.SaveFile(file));
    EXPECT_EQ(Read(file), "<Root />\n");
}

TEST_F(DocumentFiles, SavingToAnUnwritablePlaceFails)
{
    Document document = Document::Create();
    document.CreateRoot("Root");
    // One target lies in a folder that does not exist, the other is itself a folder; in both cases
    // the message must name the path.
    for (const auto& target : {folder_ / "missing" / "a.xml", folder_}) {
        std::string error;
        EXPECT_FALSE(document.SaveFile(target, &error)) << target;
        EXPECT_NE(error.find(target.string()), std::string::npos) << error;
    }
}

TEST_F(DocumentFiles, LoadFailuresGiveAnErrorAndAnEmptyDocument)
{
    // The first two cases fail at reading the file, the others at its content; callers get the
    // same kind of result from both.
    const struct {
        const char* what;
        std::filesystem::path file;
    } cases[] = {
        {"missing file", folder_ / "missing.xml"},
        {"folder", folder_},
        {"empty file", Write("empty.xml", "")},
        {"not well-formed", Write("broken.xml", "<Root>\n  <A x=\"1\">\n</Root>\n")},
        {"truncated", Write("cut.xml", "<Root><A x=\"1")},
        {"text only", Write("text.xml", "just words")},
    };
    for (const auto& c : cases) {
        const auto loaded = Document::LoadFile(c.file);
        EXPECT_FALSE(loaded.ok()) << c.what;
        EXPECT_NE(loaded.error.find(c.file.string()), std::string::npos) << c.what << ": " << loaded.error;
        // A failed load still hands out a real document without a root, not a null one.
        EXPECT_FALSE(loaded.document.IsNull()) << c.what;
        EXPECT_TRUE(loaded.document.Root().IsNull()) << c.what;
    }
}

TEST_F(DocumentFiles, ParseErrorNamesTheLine)
{
    const auto loaded = Document::LoadFile(Write("broken.xml", "<Root>\n  <A x=\"1\">\n</Root>\n"));
    EXPECT_NE(loaded.error.find("line 3"), std::string::npos) << loaded.error;
}

TEST(DocumentString, MalformedTextGivesAnError)
{
    // The last three texts consist of valid pieces in the wrong place: a second root, text after
    // the root, and CDATA before it.
    for (const char* text : {"", "<a>", "<a></b>", "<a x=1/>", "<a/><b/>", "<a/>tail", "<![CDATA[x]]><a/>"}) {
        const auto loaded = Document::LoadString(text);
        EXPECT_FALSE(loaded.ok()) << text;
        EXPECT_TRUE(loaded.document.Root().IsNull()) << text;
    }
}

TEST(DocumentString, DeclarationCommentsAndDoctypeBeforeTheRootAreSkipped)
{
    const auto loaded = Document::LoadString(
        "<?xml version=\"1.0\"?>\n<!-- font heights -->\n<?app x?>\n<!DOCTYPE Table>\n<Table><fontvalue/></Table>");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    EXPECT_EQ(loaded.document.Root().Name(), "Table");
}

TEST(DocumentString, ReadsTheEncodingsTheFilesMayUse)
{
    // The same attribute value is stored in different encodings and must come out as the same
    // UTF-8 text. The GBK case also varies the declaration's quotes and spacing. The UTF-16
    // literal contains zero bytes, so its length of 30 is passed; without it the string would end
    // at the first zero.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"UTF-8 without declaration", "<F name=\"楷体\"/>"},
        {"UTF-8 with byte order mark", "\xEF\xBB\xBF<F name=\"楷体\"/>"},
        {"GB2312", "<?xml version=\"1.0\" encoding=\"gb2312\"?><F name=\"\xBF\xAC\xCC\xE5\"/>"},
        {"GBK", "<?xml version='1.0' encoding = 'GBK' ?>\r\n<F name=\"\xBF\xAC\xCC\xE5\"/>"},
        {"UTF-16LE with byte order mark",
         std::string("\xFF\xFE<\0F\0 \0n\0a\0m\0e\0=\0\"\0\x77\x69\x53\x4F\"\0/\0>\0", 30)},
    };
    for (const auto& c : cases) {
        const auto loaded = Document::LoadString(c.bytes);
        ASSERT_TRUE(loaded.ok()) << c.what << ": " << loaded.error;
        EXPECT_EQ(loaded.document.Root().Attribute("name"), "楷体") << c.what;
    }
    // Kept apart from the table because its expected text differs: a single byte above 0x7F must
    // become a two-byte UTF-8 character.
    const auto latin1 = Document::LoadString("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><F name=\"caf\xE9\"/>");
    ASSERT_TRUE(latin1.ok()) << latin1.error;
    EXPECT_EQ(latin1.document.Root().Attribute("name"), "café");
}

TEST(DocumentString, ATextReadFromAnotherEncodingIsDeclaredUtf8WhenSaved)
{
    const auto loaded = Document::LoadString("<?xml version=\"1.0\" encoding=\"GB2312\"?><F name=\"\xBF\xAC\xCC\xE5\"/>");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    // The text is converted on loading, so keeping the old encoding name in the output would make
    // the next reader decode UTF-8 as GB2312.
    EXPECT_EQ(loaded.document.ToString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<F name=\"楷体\" />\n");
}

TEST(DocumentString, UnknownEncodingIsRefused)
{
    const auto loaded = Document::LoadString("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><F/>");
    EXPECT_FALSE(loaded.ok());
    // The message must carry the encoding name as the text declared it.
    EXPECT_NE(loaded.error.find("Shift_JIS"), std::string::npos) << loaded.error;
    EXPECT_TRUE(loaded.document.Root().IsNull());
}

// A full disk shows only when the written bytes leave the buffer.
TEST(DocumentSave, AWriteThatFailsOnFlushIsReported)
{
    // /dev/full is a device that opens normally but fails writes with a full-disk error; where it
    // is absent the test is skipped.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    Document document = Document::Create();
    document.CreateRoot("Root").SetAttribute("a", "1");
    std::string error;
    EXPECT_FALSE(document.SaveFile("/dev/full", &error));
    // This wording separates an incomplete write from a file that could not be opened.
    EXPECT_NE(error.find("could not be written completely"), std::string::npos) << error;
}

}  // namespace
