// Every kind of the settings file: the file's elements, the readers'
// fallbacks and zero rules, the setters' rules and the round trip.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <sstream>
#include <vector>

#include "store_fixture.h"

namespace {

using markdefaults_test::ResetRecords;
using markdefaults_test::Store;
using testsupport::ReadBytes;
using Db = CKqDefualtPropty;

// Expected bytes of a save made from the compiled-in records. It serves both as the text to
// compare against and as a file to read, so a change to a default value, an attribute name or the
// number format needs a new golden file as well.
constexpr const char* kGolden = TEST_DATA_DIR "/MarkDefualtpropty.golden.xml";

// Splits at line feeds, which std::getline drops. A line feed at the very end adds no empty last
// entry, so the last entry is the closing root line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Lists the root's child elements in file order. The walk ends at the first node that is no
// element, so a comment inside the root would shorten the list instead of being skipped.
std::vector<std::string> ElementNames(const std::filesystem::path& file) {
    std::vector<std::string> names;
    // The loaded document is a temporary that ends with this statement, so the loop below depends
    // on an Element staying usable without the Document it came from.
    const CKqFile::Element root = CKqFile::XmlGetFirstChild(CKqFile::LoadXMLFile(file));
    for (CKqFile::Element e = CKqFile::XmlGetFirstChild(root); e; e = CKqFile::XmlGetNextNode(e)) {
        names.push_back(CKqFile::XmlGetElementName(e));
    }
    return names;
}

// The order is part of what is checked, since the tests compare the whole vector. A new kind in
// the file needs its name added here at the position where Save writes it. The odd spellings
// belong to the file format.
const std::vector<std::string> kElementOrder = {
    "LinePropty",           "CirclePropty",         "GradllyCirclePropty",
    "GradllyArrowPropty",   "MarkNumberPropty",     "MarkLabelPropty",
    "DetailViewPropty",     "MarkImagePropty",      "MarkTextBoxPropty",
    "Mark2DTextPropty",     "MarkTextArrowPropty",  "MarkAngleArrowPropty",
    "MarkArrowLabelPropty", "MarkMagneticForceLinePropty", "MarkTableMXBPropty",
    "Mark3DNumberPropty",   "MarkTechnicalRequirementPropty", "MarkMachFacePropty",
    "PicFromLib",           "MarkSectionPropty"};

TEST_F(Store, TheFileHoldsTheTwentyElementsInOrderWithTheirTexts) {
    ASSERT_EQ(Db::Save(), 1);
    EXPECT_EQ(ElementNames(File()), kElementOrder);
    const std::string written = ReadBytes(File());
    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // prefix test.
    EXPECT_EQ(written.rfind("<DefualtPropty>", 0), 0u) << "no declaration before the root";
    // Several fragments span neighbouring attributes, so they fix the order of attributes as well
    // as their values. They also show the two number forms: real fields carry six decimals, as in
    // 30.000000, while whole-number fields such as ArrowSize are written plainly as 5.
    for (const char* text : {"<MarkLabelPropty FreeAlignment=\"1\"", "CircleLineWeight=\"30.000000\"",
                             "strText=\"A\"", "<DetailViewPropty ArrowType=\"1\" ArrowSize=\"5\" ShowType=\"0\"",
                             "fBGLineLineColorR=\"0.000000\"", "GradllyColorR=\"1.000000\" fGradllyColorG",
                             "MarkTrans=\"0.000000\"", "EareFrameColorR=\"0.984314\"", "strBTFontName=\"楷体\"",
                             "fWeldShapeEdgeWidth=\"0.500000\"", "iWeldPosition=\"0\" fWeldTranps=\"0.000000\""}) {
        EXPECT_NE(written.find(text), std::string::npos) << text;
    }
    // The ground and no-brand label kinds have records but no element in the file, so no trace of
    // their names may turn up in it.
    EXPECT_EQ(written.find("fGround"), std::string::npos);
    EXPECT_EQ(written.find("NoBrand"), std::string::npos);
    EXPECT_EQ(written.find("<?xml"), std::string::npos);
}

// Proves that the golden file carries the full state of the written kinds. The records are first
// moved away from their compiled-in values, so that a match at the end can come only from the
// reading.
TEST_F(Store, ReadingTheGoldenFileRestoresEveryCompiledInValue) {
    // Every record first takes its fallbacks, which differ from the
    // compiled-in values in many fields.
    std::string empty = "<DefualtPropty>";
    // An element without attributes still reaches its reader, which then fills the record with
    // fallbacks. Leaving the element out would not do that: the record would keep its old values.
    for (const std::string& name : kElementOrder) empty += "<" + name + "/>";
    // The records are static members, so reading through a temporary store object changes the same
    // data that Save writes next.
    ASSERT_EQ(Db().ReadSettingFile(folder_.Write("empty.xml", empty + "</DefualtPropty>")), 1);
    ASSERT_EQ(Db::Save(), 1);
    // Guards the test itself. If the fallbacks happened to equal the compiled-in values, the
    // comparison below would pass even with a reader that did nothing.
    ASSERT_NE(ReadBytes(File()), ReadBytes(kGolden));

    ASSERT_EQ(Db().ReadSettingFile(kGolden), 1);
    ASSERT_EQ(Db::Save(), 1);
    // Comparing bytes covers each written field at once, without a list of fields that would have
    // to grow with every new attribute.
    EXPECT_EQ(ReadBytes(File()), ReadBytes(kGolden));
}

// Runs one small element at a time through the real file reader and looks at a single field. The
// table keeps three inputs apart: a missing attribute, a zero, and text that is no number.
TEST_F(Store, ReadersTakeFallbacksAndZeroRules) {
    struct Case {
        const char* element;
        // Called after the element has been read, so it fetches the current value of the static
        // record. Returning double lets whole-number and real fields share one table.
        std::function<double()> field;
        double expected;
    };
    // A missing attribute takes the fallback, and text without a number converts to 0. A zero rule
    // then acts on that 0 where the kind has one: Mark3DNumberPropty turns LineWeight "abc" into 0
    // and then 20, but keeps MarkSize "0" at 0 although a missing MarkSize gives 10. Whole-number
    // readings cut off the fraction, so 14.7 becomes 14, and trailing letters are ignored, so
    // "12.5px" becomes 12.5. A misspelt attribute name counts as missing.
    const Case cases[] = {
        // Elements without attributes: the fallbacks.
        {"<MarkTechnicalRequirementPropty/>", [] { return Db::m_pMarkTechnicalDefualPropty.iBTTextWeight; }, 700},
        {"<MarkTechnicalRequirementPropty/>", [] { return Db::m_pMarkTechnicalDefualPropty.fBTFontHight; }, 18},
        {"<MarkTechnicalRequirementPropty/>", [] { return Db::m_pMarkTechnicalDefualPropty.iEdgeLineType; }, 0},
        {"<MarkSectionPropty/>", [] { return Db::m_pMarkSectionDefualtPropty.fLineWeight; }, 20},
        {"<MarkSectionPropty iLineType=\"3\"/>", [] { return Db::m_pMarkSectionDefualtPropty.fEdgeColorB; }, 1},
        {"<MarkSectionPropty iLineType=\"3\"/>", [] { return Db::m_pMarkSectionDefualtPropty.iEdgeType; }, 0},
        {"<MarkImagePropty/>", [] { return Db::m_pMarkImageDefualPropty.fEdgeTransp; }, 100},
        {"<MarkImagePropty/>", [] { return Db::m_pMarkImageDefualPropty.fEdgeColorB; }, 0},
        {"<Mark3DNumberPropty/>", [] { return Db::m_pMark3DNumberDefualtPropty.FreeAlignment; }, 1},
        {"<Mark3DNumberPropty/>", [] { return Db::m_pMark3DNumberDefualtPropty.MarkSize; }, 10},
        {"<Mark3DNumberPropty/>", [] { return Db::m_pMark3DNumberDefualtPropty.FillColorG; }, 1},
        {"<MarkNumberPropty/>", [] { return Db::m_pMarkNumberDefualtPropty.iUnderline; }, 0},
        {"<MarkNumberPropty/>", [] { return Db::m_pMarkNumberDefualtPropty.fWeldShapeSize; }, 0},
        {"<MarkLabelPropty/>", [] { return Db::m_pMarkLabelDefualtPropty.CircleLineWeight; }, 20},
        {"<MarkLabelPropty/>", [] { return Db::m_pMarkLabelDefualtPropty.iStrikeOut; }, 0},
        {"<DetailViewPropty/>", [] { return Db::m_pDetailViewDefualPropty.EareFrameType; }, 1},
        {"<GradllyCirclePropty/>", [] { return Db::m_pGradllyCircleDefualPropty.CircleEdgeColorR; }, 1},
        {"<GradllyArrowPropty/>", [] { return Db::m_pGrallyArrowDefualPropty.ArrowTranps; }, 40},
        {"<CirclePropty/>", [] { return Db::m_pCircleDefualtPropty.FillColorR; }, 0},
        {"<PicFromLib/>", [] { return Db::m_pMarkPicFromLibDefaultPropty.fEdgeTransp; }, 100},
        {"<MarkTableMXBPropty/>", [] { return Db::m_pMarkTableMXBDefualPropty.iBTTextWeight; }, 1},
        {"<MarkMagneticForceLinePropty/>", [] { return Db::m_pMarkMagneticForceLineDefualPropty.iLineType; }, 2},
        // Zero rules of the readers.
        {"<MarkNumberPropty LineWeight=\"0\"/>", [] { return Db::m_pMarkNumberDefualtPropty.LineWeight; }, 20},
        {"<Mark3DNumberPropty LineWeight=\"abc\"/>", [] { return Db::m_pMark3DNumberDefualtPropty.LineWeight; }, 20},
        {"<Mark3DNumberPropty TextHeight=\"0\"/>", [] { return Db::m_pMark3DNumberDefualtPropty.TextHeight; }, 20},
        {"<Mark3DNumberPropty MarkSize=\"0\"/>", [] { return Db::m_pMark3DNumberDefualtPropty.MarkSize; }, 0},
        {"<MarkLabelPropty LineWeight=\"0\"/>", [] { return Db::m_pMarkLabelDefualtPropty.LineWeight; }, 0},
        {"<GradllyArrowPropty ArrowHight=\"0\"/>", [] { return Db::m_pGrallyArrowDefualPropty.ArrowHight; }, 8},
        {"<GradllyArrowPropty TypeRadio=\"0\"/>", [] { return Db::m_pGrallyArrowDefualPropty.TypeRadio; }, 20},
        {"<CirclePropty CircleWeight=\"abc\"/>", [] { return Db::m_pCircleDefualtPropty.CircleWeight; }, 1},
        {"<GradllyCirclePropty CircleEdgeWidth=\"0\"/>",
         [] { return Db::m_pGradllyCircleDefualPropty.CircleEdgeWidth; }, 1},
        // Whole-number readings, and the kinds that read a real.
        {"<MarkNumberPropty fFontHight=\"14.7\"/>", [] { return Db::m_pMarkNumberDefualtPropty.fFontHight; }, 14},
        {"<MarkNumberPropty fTextLineSpacing=\"1.500000\"/>",
         [] { return Db::m_pMarkNumberDefualtPropty.fTextLineSpacing; }, 1},
        {"<MarkLabelPropty fFontHight=\"14.7\"/>", [] { return Db::m_pMarkLabelDefualtPropty.fFontHight; }, 14},
        {"<MarkArrowLabelPropty fFontHight=\"12.5\"/>", [] { return Db::m_pMarkArrowLabelDefualPropty.fFontHight; },
         12.5},
        {"<MarkTechnicalRequirementPropty iBTTextWeight=\"1.9\"/>",
         [] { return Db::m_pMarkTechnicalDefualPropty.iBTTextWeight; }, 1},
        {"<MarkTechnicalRequirementPropty fEdgeWeight=\"12.5px\"/>",
         [] { return Db::m_pMarkTechnicalDefualPropty.fEdgeWeight; }, 12.5},
        // A blank is no empty attribute; letters read as 0.
        {"<MarkTableMXBPropty fEdgeWeight=\" \"/>", [] { return Db::m_pMarkTableMXBDefualPropty.fEdgeWeight; }, 0},
        {"<MarkSectionPropty fLineWeight=\" \"/>", [] { return Db::m_pMarkSectionDefualtPropty.fLineWeight; }, 0},
        {"<MarkTableMXBPropty iBTTextWeight=\"abc\"/>",
         [] { return Db::m_pMarkTableMXBDefualPropty.iBTTextWeight; }, 0},
        // The weld edge colour is read back like every written attribute.
        {"<MarkNumberPropty WeldShapeEdgeColorG=\"0.5\"/>",
         [] { return Db::m_pMarkNumberDefualtPropty.WeldShapeEdgeColorG; }, 0.5},
        // Element names in any letter case; attribute names only as spelt.
        {"<markimagepropty fEdgeTransp=\"30\"/>", [] { return Db::m_pMarkImageDefualPropty.fEdgeTransp; }, 30},
        {"<PICFROMLIB fEdgeWeight=\"7\"/>", [] { return Db::m_pMarkPicFromLibDefaultPropty.fEdgeWeight; }, 7},
        {"<MarkImagePropty FEDGETRANSP=\"30\"/>", [] { return Db::m_pMarkImageDefualPropty.fEdgeTransp; }, 100},
        {"<MarkTableMXBPropty fBGLineColorR=\"1\"/>",
         [] { return Db::m_pMarkTableMXBDefualPropty.fBGLineLineColorR; }, 0},
        {"<MarkAngleArrowPropty iFilledDisplay=\"0\"/>", [] { return Db::m_pMarkAngleArrowDefualPropty.iIsFill; }, 1},
    };
    for (const Case& c : cases) {
        // Without the reset, a value left by an earlier row for the same kind could satisfy this
        // one.
        ResetRecords();
        ASSERT_EQ(ReadElement(c.element), 1) << c.element;
        // The fields hold floats or whole numbers and are widened to double, so the comparison
        // allows a small tolerance.
        EXPECT_NEAR(c.field(), c.expected, 1e-6) << c.element;
    }
}

// Texts have no zero rule. What matters here is the difference between an empty attribute, which
// takes the fallback, and a blank, which is kept as it is.
TEST_F(Store, ReadersOfTexts) {
    struct Case {
        const char* element;
        // Returns a copy of the text, so the result does not depend on the record staying
        // unchanged.
        std::function<std::string()> field;
        const char* expected;
    };
    // The two rows with strBGFontName belong together. The first shows that the name arrives in
    // its own field, the second that it does not spill into strBTFontName, which takes its
    // fallback.
    const Case cases[] = {
        {"<Mark3DNumberPropty/>", [] { return Db::m_pMark3DNumberDefualtPropty.strText; }, ""},
        {"<MarkNumberPropty/>", [] { return Db::m_pMarkNumberDefualtPropty.strFontName; }, "宋体"},
        {"<MarkTechnicalRequirementPropty strBTFontName=\"\"/>",
         [] { return Db::m_pMarkTechnicalDefualPropty.strBTFontName; }, "楷体"},
        {"<MarkTechnicalRequirementPropty strBTFontName=\" \"/>",
         [] { return Db::m_pMarkTechnicalDefualPropty.strBTFontName; }, " "},
        {"<MarkTableMXBPropty strBGFontName=\"黑体\"/>", [] { return Db::m_pMarkTableMXBDefualPropty.strBGFontName; },
         "黑体"},
        {"<MarkTableMXBPropty strBGFontName=\"黑体\"/>", [] { return Db::m_pMarkTableMXBDefualPropty.strBTFontName; },
         "宋体"},
        {"<MarkArrowLabelPropty strFontName=\"\"/>", [] { return Db::m_pMarkArrowLabelDefualPropty.strFontName; },
         "宋体"},
    };
    for (const Case& c : cases) {
        ResetRecords();
        ASSERT_EQ(ReadElement(c.element), 1) << c.element;
        EXPECT_EQ(c.field(), c.expected) << c.element;
    }
}

TEST_F(Store, ElementsWithoutAPlaceInTheFileAreNeitherReadNorWritten) {
    // The helper puts its argument between root tags unchanged, so two sibling elements can be
    // passed in one call.
    ReadElement("<GroundPropty fGroundMirror=\"1\"/><MarkNoBrandLabelPropty MarkSize=\"1\"/>");
    // 50 and 10 are the compiled-in values. They differ from the 1 in the file, so reading either
    // element would show here.
    EXPECT_FLOAT_EQ(Db::m_pGroundDefualPropty.fGroundMirror, 50);
    EXPECT_FLOAT_EQ(Db::m_pMarkNoBrandLabelPropty.MarkSize, 10);

    const float colour[3] = {0.25f, 0.5f, 0.75f};
    // These setters change a record that has no element, yet they still save the whole file and
    // return the outcome of that save.
    EXPECT_TRUE(CKqGroundDefualtPropty::SetDefualt(colour, 5, 60, 30, 70));
    EXPECT_TRUE(CKqMarkNoBrandLaberDefualtPropty::SetDefualt(2, 3, colour, 30, 5, colour, 12, 6, 7, colour, "楷体", 1,
                                                             1, 1, 700, 16, 2));
    // The file now exists because the setters above wrote it, and it still holds just the twenty
    // known elements.
    EXPECT_EQ(ElementNames(File()), kElementOrder);
    EXPECT_FLOAT_EQ(Db::m_pGroundDefualPropty.fGroundDecay, 70) << "the values live in the record";
    EXPECT_EQ(Db::m_pMarkNoBrandLabelPropty.strFontName, "楷体");
}

// The two kinds outside the settings file can still be stored by a caller who supplies the
// element. The test takes both through their own Save and Onitial functions, with no settings file
// read in between.
TEST_F(Store, TheGroundAndNoBrandLabelFunctionsWorkOnACallersElement) {
    const float colour[3] = {0.25f, 0.5f, 0.75f};
    CKqGroundDefualtPropty::SetDefualt(colour, 5, 60, 30, 70);
    CKqMarkNoBrandLaberDefualtPropty::SetDefualt(2, 3, colour, 30, 5, colour, 12, 6, 7, colour, "楷体", 1, 1, 1, 700,
                                                 16.5f, 2);
    CKqFile::Document document = CKqFile::CreateXmlDoc();
    // An empty parent makes the new element the root of the document.
    const CKqFile::Element root = CKqFile::XmlAddChild(document, {}, "r");
    CKqFile::Element ground = CKqFile::XmlAddChild(document, root, "g");
    CKqFile::Element label = CKqFile::XmlAddChild(document, root, "n");
    // The order matters: save the changed records into the elements, reset the records, then read
    // back. Values found afterwards can then come only from the elements.
    CKqGroundDefualtPropty::Save(ground);
    CKqMarkNoBrandLaberDefualtPropty::Save(label);
    EXPECT_EQ(CKqFile::XmlGetElementAttribute(label, "fFontHight"), "16.500000");
    ResetRecords();
    CKqGroundDefualtPropty::Onitial(ground);
    CKqMarkNoBrandLaberDefualtPropty::Onitial(label);
    EXPECT_FLOAT_EQ(Db::m_pGroundDefualPropty.fGroundColorB, 0.75f);
    EXPECT_FLOAT_EQ(Db::m_pGroundDefualPropty.fGroundShodow, 30);
    // The trip through an element is not exact for this field. 16.5 is written as "16.500000" and
    // the reader drops the fraction, giving 16.
    EXPECT_FLOAT_EQ(Db::m_pMarkNoBrandLabelPropty.fFontHight, 16) << "read as a whole number";
    EXPECT_EQ(Db::m_pMarkNoBrandLabelPropty.iTextWeight, 700);
    EXPECT_EQ(Db::m_pMarkNoBrandLabelPropty.iItalic, 1);
}

// Setters have their own replacements for zero, and these need not match the readers'. For
// ArrowHight 0 the setter stores 1 while the reader gives 8; for TypeRadio 0 the setter stores 2
// while the reader gives 20.
TEST_F(Store, SetterRules) {
    const float colour[3] = {0.25f, 0.5f, 0.75f};
    ASSERT_TRUE(CKqGradllyArrowDefualtPropty::SetDefualt(2, 0, 0, 0, colour, 30, 1));
    // A reference to the static record, so it shows the values the setter has just stored.
    const GrallyArrowDefualPropty& arrow = Db::m_pGrallyArrowDefualPropty;
    EXPECT_FLOAT_EQ(arrow.ArrowHight, 1);
    EXPECT_FLOAT_EQ(arrow.ArrowLenght, 1);
    EXPECT_FLOAT_EQ(arrow.TypeRadio, 2);
    std::string written = ReadBytes(File());
    // The replacement must reach the file too. If a raw 0 were written, the next reading would
    // turn it into the reader's 8, 8 and 20 or similar instead of what the record holds now.
    EXPECT_NE(written.find("ArrowHight=\"1.000000\" ArrowLenght=\"1.000000\" TypeRadio=\"2.000000\""),
              std::string::npos);

    ASSERT_TRUE(CKq3DMarkNumberDefualtPropty::SetDefualt(1, 1, colour, 20, 0, colour, 20, 0, 1, 20, colour, 0, 0,
                                                          colour, "B", colour, 0, 0));
    // Again different from the reader, which turns a TextHeight of 0 into 20.
    EXPECT_FLOAT_EQ(Db::m_pMark3DNumberDefualtPropty.TextHeight, 10);
    EXPECT_NE(ReadBytes(File()).find("TextHeight=\"10.000000\""), std::string::npos);

    ASSERT_TRUE(CKqCircleDefualtPropty::SetDefualt(1, 0, colour, 0, 1, 0, colour));
    // Here both sides agree: the reader also ends at 1 when the attribute converts to 0.
    EXPECT_FLOAT_EQ(Db::m_pCircleDefualtPropty.CircleWeight, 1);

    // The label keeps a zero weight; only the kinds with a rule replace it.
    ASSERT_TRUE(CKqMarkLaberDefualtPropty::SetDefualt(1, 1, colour, 0, 0, colour, 10, 0, 1, 30, colour, 0, 0, colour,
                                                      0, 1, 20, colour, 0, 0, colour, "宋体", 1, 1, 0, 0, 14, 1));
    EXPECT_FLOAT_EQ(Db::m_pMarkLabelDefualtPropty.LineWeight, 0);

    // Bound once and checked after both calls below, since the second call has to leave part of
    // the first one's result in place.
    const MarkPicFromLibDefaultPropty& picture = Db::m_pMarkPicFromLibDefaultPropty;
    // The leading flag picks which height the 12 goes to. With false it becomes the small image
    // height, and the big one stays at 15.
    ASSERT_TRUE(CKqPicFromLibDefaultPropty::SetDefault(false, 2, colour, 5, 30, 1, 12, 200, 0));
    EXPECT_FLOAT_EQ(picture.fSmallImageHeight, 12);
    EXPECT_FLOAT_EQ(picture.fBigImageHeight, 15);
    EXPECT_FLOAT_EQ(picture.fEdgeWeight, 5);
    EXPECT_FLOAT_EQ(picture.fEdgeTransp, 30);
    // With true the 25 goes to the big height, and the small one keeps the 12 from the previous
    // call.
    ASSERT_TRUE(CKqPicFromLibDefaultPropty::SetDefault(true, 2, colour, 5, 30, 1, 25, 200, 0));
    EXPECT_FLOAT_EQ(picture.fSmallImageHeight, 12);
    EXPECT_FLOAT_EQ(picture.fBigImageHeight, 25);

    ASSERT_TRUE(CKqMarkImageDefualtPropty::SetDefualt(2, colour, 5, 30, 1, 50, 100, 0));
    // Weight and transparency are neighbouring numeric arguments that the language would let
    // anyone swap unnoticed. The different values 5 and 30 make a swap fail.
    EXPECT_FLOAT_EQ(Db::m_pMarkImageDefualPropty.fEdgeWeight, 5);
    EXPECT_FLOAT_EQ(Db::m_pMarkImageDefualPropty.fEdgeTransp, 30);

    ASSERT_TRUE(CKqMarkArrowLabelDefualtPropty::SetDefualt(0, 1, 1, 20, colour, 0, 1, colour, 0, colour, 0, 1, "宋体",
                                                           0, 0, 0, 400, 12, 0, 0, 0, 0, 1, 1));
    // The height sits in a long row of numeric arguments. 12 occurs just once among them, so an
    // argument shifted by one place would be noticed.
    EXPECT_FLOAT_EQ(Db::m_pMarkArrowLabelDefualPropty.fFontHight, 12);
}

// Checks what a setter leaves behind when its save fails: a false result, an untouched file, a
// changed record and one message.
TEST_F(Store, SettersReportAFileThatCouldNotBeWritten) {
    // The file has to exist before its permissions can be narrowed, and its short content makes a
    // later change easy to detect.
    folder_.Write("config/MarkDefualtpropty.xml", "<DefualtPropty/>");
    std::filesystem::permissions(File(), std::filesystem::perms::owner_read, std::filesystem::perm_options::replace);
    const float colour[3] = {0, 0, 1};
    // The ground setter is in the list although its values have no element, because it rewrites
    // the file as well and so can fail in the same way.
    const std::function<bool()> setters[] = {
        [&] { return CKqMarkSectionDefualtPropty::SetDefualt(1, 2, 3, colour, 4, 5); },
        [&] { return CKqMarkMachFaceDefualtPropty::SetDefualt(colour); },
        [&] { return CKqMarkMagneticForceLineDefualtPropty::SetDefualt(3, 4, colour); },
        [&] { return CKqGroundDefualtPropty::SetDefualt(colour, 1, 2, 3, 4); },
    };
    for (const auto& setter : setters) EXPECT_FALSE(setter());
    EXPECT_EQ(ReadBytes(File()), "<DefualtPropty/>");
    // The record is filled before the save and is not rolled back, so after a failure memory and
    // file differ until a later save succeeds.
    EXPECT_EQ(Db::m_pMarkSectionDefualtPropty.iEdgeType, 5) << "the record keeps the new values";
    // One box for each of the four failed saves.
    EXPECT_EQ(driver_.MessageBoxes().size(), 4u);
}

// Every kind with an element set to values other than its compiled-in ones
// (no zeros where a zero rule applies, whole numbers where a field is read
// as one), written, read into reset records and written again.
TEST_F(Store, EveryKindRoundTripsThroughTheFile) {
    // The components within each array differ, and so do the arrays, so a swapped channel or a
    // mixed-up colour changes the result. 0.1234567 has more decimals than the file keeps: it is
    // written as 0.123457, read back as that, and written the same way again, which is why the
    // byte comparison below can hold.
    const float a[3] = {0.25f, 0.5f, 0.75f}, b[3] = {0.125f, 0.375f, 0.625f}, c[3] = {0.1234567f, 0.9f, 0.3f};
    ASSERT_TRUE(CKqLineDefualtPropty::SetDefualt(2, 15.5f, a, 1, 2, 11, 12, 5));
    ASSERT_TRUE(CKqCircleDefualtPropty::SetDefualt(2, 3.5f, a, 10, 0, 50, b));
    ASSERT_TRUE(CKqGradllyCircleDefualtPropty::SetDefualt(0, a, 25, 60, b, 2.5f, 15));
    ASSERT_TRUE(CKqGradllyArrowDefualtPropty::SetDefualt(2, 6, 7, 15, a, 35, 0));
    // The font height 16 and the line spacing 2 are whole on purpose. This kind reads both as
    // whole numbers, so 16.5 would come back as 16 and the second file would differ.
    ASSERT_TRUE(CKqMarkNumberDefualtPropty::SetDefualt(0, 1, 2, a, 25, 5, b, 12, 6, 3, 22, c, 7, 8, a, 1, 2, 24, b, 9,
                                                       0, 2, 6.5f, 0.75f, b, c, 1, 11, a, "楷体", 0, 0, 1, 700, 16, 2,
                                                       13));
    ASSERT_TRUE(CKqMarkLaberDefualtPropty::SetDefualt(0, 2, a, 25, 5, b, 12, 6, 3, 22, c, 7, 8, a, 1, 2, 24, b, 9, 11,
                                                      c, "黑体", 0, 0, 1, 700, 18, 3));
    // The single 0 and the final 8 are looked up again after the reading, as FreeAlignment and
    // ArrowSize.
    ASSERT_TRUE(CKqDetailViewDefualtPropty::SetDefualt(1, 0, 2, 25, a, 5, 3, 12, b, 6, 2, 15, c, 7, 2, 8));
    ASSERT_TRUE(CKqMarkImageDefualtPropty::SetDefualt(2, a, 25, 30, 1, 45, 200, 0));
    ASSERT_TRUE(CKqMarkTextBoxDefualtPropty::SetDefualt(1, 0, 2, 2, 25, a, 5, 0, b, 6, c, 7, 2, "楷体", 1, 1, 1, 700,
                                                         16, 1, 2, 3, 4, 0, 2));
    ASSERT_TRUE(CKqMark2DTextDefualtPropty::SetDefualt(a, 5, 2.5f, "黑体", 1, 1, 1, 700, 16));
    // This kind is given the height 16.5, so the round trip holds only if its reader keeps the
    // fraction, unlike those for the number and the label.
    ASSERT_TRUE(CKqMarkTextArrowDefualtPropty::SetDefualt(2, 25, a, 5, 0, b, 6, 0, 2.5f, c, "楷体", 1, 1, 1, 700,
                                                           16.5f, 0, 3));
    ASSERT_TRUE(CKqMarkAngleArrowDefualtPropty::SetDefualt(0, 2, 15, a, 5, 0, b, 6));
    ASSERT_TRUE(CKqMarkArrowLabelDefualtPropty::SetDefualt(1, 0, 2, 25, a, 5, 0, b, 6, c, 7, 2.5f, "楷体", 1, 1, 1,
                                                           700, 16, 1, 2, 3, 4, 0, 2));
    ASSERT_TRUE(CKqMarkMagneticForceLineDefualtPropty::SetDefualt(3, 4, a));
    ASSERT_TRUE(CKqMarkTableMXBDefualtPropty::SetDefualt(2, 5, 25, a, 22, 12, b, c, a, b, "楷体", 1, 1, 1, 700, 16, c,
                                                         "黑体", 1, 0, 1, 400, 18));
    ASSERT_TRUE(CKq3DMarkNumberDefualtPropty::SetDefualt(1, 2, a, 25, 5, b, 12, 6, 3, 22, c, 7, 8, a, "B", b, 9, 24));
    ASSERT_TRUE(CKqMarkTechnicalDefualtPropty::SetDefualt(0, 2, 25, a, 5, 0, b, 6, c, 7, 2, "宋体", 1, 1, 1, 400, 16,
                                                          8, 2, a, 9, 1.5f, "黑体", 1, 1, 1, 700, 12, 3));
    ASSERT_TRUE(CKqMarkMachFaceDefualtPropty::SetDefualt(a));
    // The flag is true, so the 20 goes to the big image height and the small height is left alone
    // by this call.
    ASSERT_TRUE(CKqPicFromLibDefaultPropty::SetDefault(true, 2, a, 25, 30, 1, 20, 200, 0));
    ASSERT_TRUE(CKqMarkSectionDefualtPropty::SetDefualt(5, 25, 2, a, 22, 3));

    const std::string written = ReadBytes(File());
    const std::vector<std::string> writtenLines = Lines(written), goldenLines = Lines(ReadBytes(kGolden));
    // Asserted, not just expected, because the loop below indexes both vectors with the same
    // counter.
    ASSERT_EQ(writtenLines.size(), goldenLines.size());
    // Leaves out the first and last line, which hold the root's tags and are the same in both
    // files. Writing the bound as i + 1 avoids subtracting from an unsigned size, which would wrap
    // around for an empty vector.
    for (size_t i = 1; i + 1 < writtenLines.size(); ++i) {
        // An element equal to its golden line would prove nothing: after the reset the record
        // holds those values anyway, even if its reader were never called.
        EXPECT_NE(writtenLines[i], goldenLines[i]) << "every element carries new values: " << writtenLines[i];
    }

    // A copy, because the reset on the next line overwrites the static record that it is compared
    // with later.
    const MarkNumberDefualPropty number = Db::m_pMarkNumberDefualtPropty;
    ResetRecords();
    ASSERT_EQ(Db().ReadSettingFile(File()), 1);
    ASSERT_EQ(Db::Save(), 1);
    // The second save is made from what was read, so any attribute that is written but not read
    // back, or read into the wrong field, shows as a difference.
    EXPECT_EQ(ReadBytes(File()), written);

    const MarkNumberDefualPropty& read = Db::m_pMarkNumberDefualtPropty;
    // The value lost its seventh decimal in the file. The difference of about 3e-7 lies within
    // 1e-6 but would be far too large for EXPECT_FLOAT_EQ.
    EXPECT_NEAR(read.WeldShapeEdgeColorR, number.WeldShapeEdgeColorR, 1e-6);
    EXPECT_FLOAT_EQ(read.WeldShapeEdgeColorG, 0.9f);
    EXPECT_FLOAT_EQ(read.fWeldTranps, 13);
    EXPECT_FLOAT_EQ(read.fTextLineSpacing, 2);
    EXPECT_EQ(read.strFontName, "楷体");
    EXPECT_NEAR(Db::m_pMarkLabelDefualtPropty.CircleLineColorR, 0.123457, 1e-6) << "six decimals";
    EXPECT_EQ(Db::m_pDetailViewDefualPropty.FreeAlignment, 0);
    EXPECT_EQ(Db::m_pDetailViewDefualPropty.ArrowSize, 8);
    EXPECT_EQ(Db::m_pMark3DNumberDefualtPropty.strText, "B");
    EXPECT_EQ(Db::m_pMarkTableMXBDefualPropty.strBGFontName, "黑体");

    const MarkArrowLabelDefualPropty& arrow = Db::m_pMarkArrowLabelDefualPropty;
    // Puts the three colours of one record next to the arrays they were set from, so that a
    // failure names the colour and the channel.
    const struct {
        const char* name;
        std::array<float, 3> read;
        const float* set;
    } colours[] = {{"edge", {arrow.fEdgeColorR, arrow.fEdgeColorG, arrow.fEdgeColorB}, a},
                   {"fill", {arrow.fFillColorR, arrow.fFillColorG, arrow.fFillColorB}, b},
                   {"text", {arrow.fTextColorR, arrow.fTextColorG, arrow.fTextColorB}, c}};
    for (const auto& colour : colours)
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(colour.read[i], colour.set[i], 1e-6) << colour.name << " " << i;
}

}  // namespace
