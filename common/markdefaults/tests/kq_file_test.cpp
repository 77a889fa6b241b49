// The XML helpers: loading, the element-only walk, number forms, texts.
#include <gtest/gtest.h>

#include "markdefaults/kq_file.h"
#include "testsupport/scratch_folder.h"

namespace {

using testsupport::ScratchFolder;

// The file loader hands back a usable document in each of these cases, so a caller detects the
// failure by the missing root and cannot tell a missing file from a broken one.
TEST(KqFile, MissingAndBrokenFilesAlikeGiveADocumentWithoutRoot) {
    ScratchFolder folder;
    for (const auto& file : {folder / "missing.xml", folder.Write("broken.xml", "<a><b></a>"),
                             folder.Write("empty.xml", "")}) {
        const CKqFile::Document document = CKqFile::LoadXMLFile(file);
        EXPECT_TRUE(document) << file;
        EXPECT_FALSE(CKqFile::XmlGetFirstChild(document)) << file;
    }
    // A default-constructed document is accepted too and gives an empty element.
    EXPECT_FALSE(CKqFile::XmlGetFirstChild(CKqFile::Document()));
}

// Unlike the file loader, the string loader reports broken or empty input through the document
// itself, which then tests false.
TEST(KqFile, ABrokenStringGivesNoDocument) {
    EXPECT_FALSE(CKqFile::LoadXMLFileFromString("<a><b></a>"));
    EXPECT_FALSE(CKqFile::LoadXMLFileFromString(""));
    EXPECT_TRUE(CKqFile::LoadXMLFileFromString("<a/>"));
}

// The declaration and the comment before the root are passed over when the root is looked up, and
// the line breaks between elements do not end the walk. A comment among the children does, so the
// c element is not reached.
TEST(KqFile, TheWalkStopsAtTheFirstNodeThatIsNoElement) {
    const CKqFile::Document document = CKqFile::LoadXMLFileFromString(
        "<?xml version=\"1.0\"?><!-- before the root --><r>\n  <a/>\n  <b/>\n  <!-- stop --><c/></r>");
    const CKqFile::Element root = CKqFile::XmlGetFirstChild(document);
    ASSERT_TRUE(root);
    std::string names;
    for (CKqFile::Element e = CKqFile::XmlGetFirstChild(root); e; e = CKqFile::XmlGetNextNode(e)) {
        names += CKqFile::XmlGetElementName(e);
    }
    EXPECT_EQ(names, "ab");
    const CKqFile::Document commentFirst = CKqFile::LoadXMLFileFromString("<r><!-- x --><a/></r>");
    // The inner call gives the root, the outer one its first child. The comment comes first, so
    // the walk is over before it starts, although an element follows.
    EXPECT_FALSE(CKqFile::XmlGetFirstChild(CKqFile::XmlGetFirstChild(commentFirst)));
}

TEST(KqFile, NumberFormsAndTexts) {
    CKqFile::Document document = CKqFile::CreateXmlDoc();
    const CKqFile::Element root = CKqFile::XmlAddChild(document, {}, "root");
    ASSERT_TRUE(root);
    struct Case {
        CKqFile::Element element;
        const char* text;
    };
    // Real numbers get six decimals and are rounded, so 0.1234567 becomes 0.123457. Whole numbers
    // are written without a decimal point.
    const Case cases[] = {
        {CKqFile::XmlAddChild(document, root, "d", 20.0), "20.000000"},
        {CKqFile::XmlAddChild(document, root, "f", 0.1234567f), "0.123457"},
        {CKqFile::XmlAddChild(document, root, "i", -3), "-3"},
        {CKqFile::XmlAddChild(document, root, "l", 7L), "7"},
        {CKqFile::XmlAddChild(document, root, "s", std::string_view("楷体")), "楷体"},
    };
    for (const Case& c : cases) EXPECT_EQ(CKqFile::XmlGetElementText(c.element), c.text);
    // A blank is not allowed in an XML name, and the refusal comes back as an empty element.
    EXPECT_FALSE(CKqFile::XmlAddChild(document, root, "not a name"));
    EXPECT_EQ(document.ToString().find("<?xml"), std::string::npos) << "no declaration";
}

TEST(KqFile, AttributesRoundTripThroughAFile) {
    ScratchFolder folder;
    CKqFile::Document document = CKqFile::CreateXmlDoc();
    CKqFile::Element root = CKqFile::XmlAddChild(document, {}, "root");
    CKqFile::XmlSetAttribute(root, "FontName", "楷体");
    CKqFile::XmlSetAttribute(root, "empty", "");
    CKqFile::XmlSetAttribute(root, "fColorR", "1");
    ASSERT_TRUE(document.SaveFile(folder / "a.xml"));
    const CKqFile::Element read = CKqFile::XmlGetFirstChild(CKqFile::LoadXMLFile(folder / "a.xml"));
    EXPECT_EQ(CKqFile::XmlGetElementAttribute(read, "FontName"), "楷体");
    EXPECT_EQ(CKqFile::XmlGetElementAttribute(read, "empty"), "");
    // An absent attribute looks the same as an empty one. Readers built on this call cannot tell
    // them apart, so both lead to the fallback.
    EXPECT_EQ(CKqFile::XmlGetElementAttribute(read, "absent"), "");
    // Attribute names need the exact case, whereas the settings reader accepts element names in
    // any case.
    EXPECT_EQ(CKqFile::XmlGetElementAttribute(read, "fcolorr"), "") << "names match with case";
}

}  // namespace
