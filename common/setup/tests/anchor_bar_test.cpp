// Rock bolts: the bolt file, the collection with its drawing, the crossings
// through the mesh, the report and the crossed-element list.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "mesh/tests/mesh_fixture.h"
#include "platform/scene/database.h"
#include "platform/scene/kit.h"
#include "platform/system/encoding.h"
#include "setup/anchor_bar.h"
#include "setup/anchor_bar_file.h"
#include "setup/anchor_bar_report.h"

namespace scene = plat::scene;

namespace {

// One kind with radius 0.025 and two bolts of that kind, each of length 1 along x, at y = 0 and y
// = 1.
constexpr const char* kTwoBolts = "1 2\n1 2.0e11 0.025\n1 1 0 0 0 1 0 0\n2 1 0 1 0 1 1 0\n";

// Runs accepted and refused texts through the parser. Numbers may be parted by any white space,
// and a refused text yields no rows at all rather than the rows read so far.
TEST(AnchorBarFile, Grammar) {
    struct Case {
        const char* text;
        int bolts;  // -1: refused
    };
    const Case cases[] = {
        {kTwoBolts, 2},
        {"0    0", 0},
        {"1 1 1 2e11 0.1 1 1 0 0 0 1 1 1 trailing words", 1},  // any white space, text after the last row
        {"1\t1\r\n1 2e11 0.1\r\n1 1 0 0 0 1 1 1\r\n", 1},
        {"1 1 1 2e11 0.1 1 0 0 0 0 1 1 1", -1},   // kind 0
        {"1 1 1 2e11 0.1 1 2 0 0 0 1 1 1", -1},   // kind K + 1
        {"-1 1 1 2e11 0.1 1 1 0 0 0 1 1 1", -1},  // negative kind count
        {"1 -1 1 2e11 0.1", -1},                  // negative bolt count
        {"1 2000000000 1 2e11 0.1 1 1 0 0 0 1 1 1", -1},  // more bolts than the text can hold
        {"99999999999999999999 1", -1},
        {"1 2 1 2e11 0.1 1 1 0 0 0 1 1 1", -1},   // a row short
        {"1 1 1 2e11 x 1 1 0 0 0 1 1 1", -1},     // not a number
        {"", -1},
    };
    for (const Case& c : cases) {
        const auto rows = ParseAnchorBarFile(c.text);
        // A refusal is mapped to -1 so that it differs from "0 0", which is a valid file with no
        // bolts.
        EXPECT_EQ(rows ? static_cast<int>(rows->size()) : -1, c.bolts) << c.text;
    }
    const auto rows = ParseAnchorBarFile(kTwoBolts);
    ASSERT_TRUE(rows);
    // Kinds count from 1, and the radius reaches each bolt row through its kind: the second row
    // names kind 1 and so gets 0.025.
    EXPECT_EQ((*rows)[1].kind, 1);
    EXPECT_DOUBLE_EQ((*rows)[1].radius, 0.025);
    EXPECT_DOUBLE_EQ((*rows)[1].end.y, 1.0);
}

TEST(AnchorBarFile, StoredTextDropsOnlyTheCarriageReturnOfALineEnd) {
    // The return inside "end\rx" is not followed by a line feed and must survive, while the two
    // before line feeds go.
    EXPECT_EQ(AnchorBarFileText("1 1\r\n1 2 3\r\nend\rx\n"), "1 1\n1 2 3\nend\rx\n");
}

// Gives the data set a segment in a fresh scene, so that drawing tests have a parent for the bolts
// and do not see geometry left by other tests.
class AnchorBars : public mesh_test::MeshFixture {
protected:
    AnchorBars() {
        scene::ResetDefaultDatabase();
        file_->SetKey(scene::Create_Segment("/FileObj_1"));
    }

    std::filesystem::path WriteBoltFile(const std::string& name, const std::string& text) {
        const std::filesystem::path path = folder_.path() / name;
        mesh_test::WriteFile(path, text);
        return path;
    }

    // Every geometry of a bolt's segment: (type, radius of a cylinder).
    static std::vector<std::pair<std::string, float>> GeometryOf(const CAnchorBar& bolt) {
        // Every item is collected, not just the last, so a redraw that added geometry instead of
        // replacing it would fail the comparison. Anything but a cylinder is listed with radius 0.
        std::vector<std::pair<std::string, float>> items;
        scene::Begin_Contents_Search(scene::Show_Segment(bolt.GetKey()), "geometry");
        std::string type;
        scene::Key key = scene::kNoKey;
        while (scene::Find_Contents(type, key)) {
            scene::Point a, b;
            float radius = 0;
            std::string caps;
            if (type == "cylinder") scene::Show_Cylinder(key, a, b, radius, caps);
            items.emplace_back(type, radius);
        }
        scene::End_Contents_Search();
        return items;
    }

    mesh_test::ScratchFolder folder_;
};

TEST_F(AnchorBars, AFileThatParsesReplacesTheTextAndTheBolts) {
    const auto path = WriteBoltFile("bolts.txt", "1 2\r\n1 2.0e11 0.025\r\n1 1 0 0 0 1 0 0\r\n2 1 0 1 0 1 1 0\r\nnotes\r\n");
    ASSERT_EQ(ReadAnchorBarFileInto(path, *file_), AnchorBarFileRead::Read);
    // The same file is read a second time on purpose: appending would give four bolts instead of
    // two.
    ASSERT_EQ(ReadAnchorBarFileInto(path, *file_), AnchorBarFileRead::Read);
    const CAnchorBarCollect& bolts = *file_->GetAnchorBarCol();
    ASSERT_EQ(bolts.GetAnchorBars().size(), 2u) << "a second read replaces the bolts, as it replaces the text";
    EXPECT_EQ(bolts.GetAnchorBars()[1]->GetName(), "锚杆2");
    // The text is stored without the carriage returns, but the words after the last bolt row are
    // kept.
    EXPECT_EQ(file_->GetAnchorFileInfo(), "1 2\n1 2.0e11 0.025\n1 1 0 0 0 1 0 0\n2 1 0 1 0 1 1 0\nnotes\n");

    // Two bolts are promised and one row is given. The parse has to fail before the old bolts are
    // dropped, or the size check below would not find them.
    const auto broken = WriteBoltFile("broken.txt", "1 2\n1 2.0e11 0.025\n1 1 0 0 0 1 0 0\n");
    EXPECT_EQ(ReadAnchorBarFileInto(broken, *file_), AnchorBarFileRead::Malformed);
    EXPECT_EQ(ReadAnchorBarFileInto(folder_.path() / "none.txt", *file_), AnchorBarFileRead::Missing);
    EXPECT_EQ(bolts.GetAnchorBars().size(), 2u) << "a malformed file changes nothing";
    EXPECT_EQ(file_->GetAnchorFileInfo().substr(0, 3), "1 2");
}

TEST_F(AnchorBars, NamesGroupsAndColours) {
    CAnchorBarCollect bolts;
    // The group numbers come back once each in order of first appearance, 2, 1, 7, and not sorted
    // as in the dialog.
    for (int group : {2, 1, 2, 7}) bolts.Append(new CAnchorBar(MPoint3(0, 0, 0), MPoint3(1, 0, 0), group));
    bolts.Append(nullptr);
    EXPECT_EQ(bolts.getGroupNumbers(), (std::vector<int>{2, 1, 7}));
    EXPECT_EQ(bolts.GetAnchorBars()[3]->GetName(), "锚杆4");
    // Three bolts are left after this, so the next one is named with 4. The earlier fourth bolt,
    // now at index 2, keeps that name too, so a name does not identify a bolt.
    bolts.Delete(bolts.GetAnchorBars()[1]);
    bolts.Append(new CAnchorBar(MPoint3(0, 0, 0), MPoint3(1, 0, 0), 3));
    EXPECT_EQ(bolts.GetAnchorBars()[3]->GetName(), "锚杆4") << "names count the bolts held";
    // The colours repeat after six groups: 7 looks like 1, and the pattern runs on below 1, so
    // that 0 looks like 6 and -5 like 1.
    const std::map<int, unsigned> colours{{1, 0xFF}, {2, 0xFF00}, {7, 0xFF}, {6, 0xFFFF00}, {0, 0xFFFF00}, {-5, 0xFF}};
    for (const auto& [group, colour] : colours) EXPECT_EQ(bolts.GetGroupColour(group), colour) << group;
}

TEST_F(AnchorBars, DrawingScalesTheRadiusAndHidingLocksTheFaces) {
    CAnchorBarCollect& bolts = *file_->GetAnchorBarCol();
    auto* bolt = new CAnchorBar(MPoint3(0, 0, 0), MPoint3(1, 0, 0), 2);
    bolt->SetRadius(0.05);
    bolts.Append(bolt);
    // Ratio 0 means a plain line, whatever the bolt's radius. Ratio 10 below turns the radius 0.05
    // into 0.5.
    bolts.SetRadiusRatio(0);
    bolts.Build(*file_);
    EXPECT_EQ(GeometryOf(*bolt), (std::vector<std::pair<std::string, float>>{{"line", 0.0f}}));
    EXPECT_EQ(scene::Show_Segment(bolts.GetKey()), "/FileObj_1/AnchorInput");
    bolts.SetRadiusRatio(10);
    // A second Build must replace the line, so exactly one geometry is expected afterwards.
    bolts.Build(*file_);
    EXPECT_EQ(GeometryOf(*bolt), (std::vector<std::pair<std::string, float>>{{"cylinder", 0.5f}}));
    scene::Open_Segment_By_Key(bolt->GetKey());
    // The bolt is in group 2, whose colour 0xFF00 has its value in the green byte.
    EXPECT_NE(scene::Show_One_Color("faces").find("g=1"), std::string::npos) << scene::Show_Color();
    scene::Close_Segment();

    // Hiding works on the collection's segment: its faces are switched off, and the attribute lock
    // keeps the settings of the bolts' own segments from overriding that.
    bolts.Show(false);
    scene::Open_Segment_By_Key(bolts.GetKey());
    EXPECT_NE(scene::Show_Rendering_Options().find("attribute lock"), std::string::npos);
    EXPECT_EQ(scene::Show_One_Visibility("faces"), "off");
    scene::Close_Segment();

    // The data set's segment rebuilt, as the data set does it: no key of the
    // deleted drawing, the bolt's nor its markers', reaches the scene again.
    bolt->ShowIntersectPoints();
    std::vector<std::string> log;
    // The sink collects whatever the scene database reports, so a call made with a deleted key
    // would leave a line in the log.
    scene::CurrentDatabase().SetLogSink([&log](std::string_view line) { log.emplace_back(line); });
    scene::Delete_By_Key(file_->GetKey());
    // Deleting the data set's segment took the segments below it along, so the stored keys must be
    // dropped before anything draws or hides again.
    bolts.ResetKey();
    bolt->Show(0);
    bolt->ShowIntersectPoints();
    bolts.Show(true);
    EXPECT_EQ(log, std::vector<std::string>{});
    // The bolt's own state is kept even without a segment, and showing the whole collection does
    // not overwrite it.
    EXPECT_EQ(bolt->IsShow(), 0);
    EXPECT_EQ(bolt->GetKey(), scene::kNoKey);
}

// Two unit squares side by side (elements 1 and 2) and a third beyond them.
class CrossingsIn2D : public AnchorBars {
protected:
    CrossingsIn2D() {
        file_->SetModeType(TIRN_MODE_2D);
        // The loop lays nodes 1 to 4 along y = 0 and 11 to 14 along y = 1. Each element names its
        // corners in order around the square.
        for (int i = 0; i <= 3; ++i) {
            AddNode(1 + i, i, 0, 0);
            AddNode(11 + i, i, 1, 0);
        }
        AddElement(1, {1, 2, 12, 11});
        AddElement(2, {2, 3, 13, 12});
        AddElement(3, {3, 4, 14, 13});
        file_->BuildModel();
    }
};

TEST_F(CrossingsIn2D, ASharedEdgePointIsRecordedOnceAndEachElementGetsItsPoints) {
    // The bolt joins the centres of elements 1 and 2 and meets only their common edge, at x = 1.
    // Both elements report that point, yet it counts as one intersection and appears in both
    // records.
    CAnchorBar bolt(MPoint3(0.5, 0.5, 0), MPoint3(1.5, 0.5, 0), 1);
    ASSERT_EQ(bolt.ComputeIntersectPoints(*file_), 1);
    EXPECT_EQ(bolt.GetElementList(), (std::list<int>{1, 2}));
    ASSERT_EQ(bolt.GetIntersectPoints().size(), 1u);
    EXPECT_DOUBLE_EQ(bolt.GetIntersectPoints()[0].x, 1.0);
    const std::list<AnchorBarData*> records = bolt.GetAnChorBardataList();
    ASSERT_EQ(records.size(), 2u);
    for (const AnchorBarData* record : records) {
        ASSERT_EQ(record->m_vecPoints.size(), 1u) << record->m_nElementID;
        EXPECT_DOUBLE_EQ(record->m_vecPoints[0].x, 1.0);
    }
    EXPECT_EQ(bolt.IsHasData(records.front()), 1);
    EXPECT_EQ(bolt.IsHasData(nullptr), 0);

    // Both ends lie within element 1, so no edge is met. An element that merely contains a bolt is
    // not listed.
    CAnchorBar inside(MPoint3(0.2, 0.2, 0), MPoint3(0.8, 0.7, 0), 1);
    inside.ComputeIntersectPoints(*file_);
    EXPECT_TRUE(inside.GetElementList().empty());
    EXPECT_TRUE(inside.GetAnChorBardataList().empty());
}

TEST_F(CrossingsIn2D, ReportAndCrossedListByteForByte) {
    CAnchorBarCollect& bolts = *file_->GetAnchorBarCol();
    // The crossings are at x = 1 and x = 2: element 1 gets the first, element 3 the second and
    // element 2 both.
    bolts.Append(new CAnchorBar(MPoint3(0.5, 0.5, 0), MPoint3(2.5, 0.5, 0), 1));  // elements 1, 2, 3
    bolts.Append(new CAnchorBar(MPoint3(1.5, 0.25, 0), MPoint3(1.5, 0.75, 0), 2));  // inside 2: no record
    const std::string text = AnchorBarReportText(bolts, *file_);
    const std::string header = text.substr(0, text.find('\n') + 1);
    EXPECT_TRUE(header.starts_with("//锚杆支护输出:序号、单元号")) << header;
    const std::string rows = text.substr(header.size());
    // Coordinates are 13 characters wide, here five blanks and eight digits with the point. The
    // angles are 0 because the bolt runs along x.
    const std::string start = "     0.500000     0.500000     0.000000     2.500000     0.500000     0.000000";
    const std::string angles = "     0.000000     0.000000";
    // An element with a single crossing still fills the columns of the second point, so that all
    // rows have the same number of fields.
    const std::string nulls = "         NULL         NULL         NULL";
    EXPECT_EQ(rows, "          1            1" + start + angles + "     1.000000     0.500000     0.000000" + nulls + "\n" +
                        "          2            2" + start + angles +
                        "     1.000000     0.500000     0.000000     2.000000     0.500000     0.000000\n" +
                        "          3            3" + start + angles + "     2.000000     0.500000     0.000000" + nulls + "\n");
    // The list opens with the number of crossed elements, followed by their ids. The second bolt
    // adds nothing, as it crosses no edge. The uneven line ends are part of the expected bytes.
    EXPECT_EQ(CrossedElementListBytes(bolts, *file_), "3\r\r\n\r\n1\r\n2\r\n3\r\n\r\r\n");

    const std::filesystem::path report = folder_.path() / "report.txt";
    ASSERT_TRUE(WriteAnchorBarReport(report, bolts, *file_));
    const std::string bytes = mesh_test::ReadFile(report);
    // In memory the report is UTF-8 with bare line feeds; on disk it is GBK with carriage returns,
    // so the header is converted before comparing.
    const std::string gbkHeader = plat::sys::Utf8ToGbk(header.substr(0, header.size() - 1)) + "\r\n";
    EXPECT_EQ(bytes.substr(0, gbkHeader.size()), gbkHeader);
    EXPECT_EQ(bytes.substr(gbkHeader.size(), 12), "          1 ");
}

// Both directions along y give 90, so the sign of the direction does not count there, while a bolt
// along negative x gives 180. A vertical bolt has no azimuth and gets 0.
TEST(AnchorBarAngles, AzimuthOfAnUndirectedLine) {
    struct Case {
        MPoint3 d;
        bool threeD;
        double azimuth, inclination;
    };
    const Case cases[] = {
        {MPoint3(0, 0, 5), true, 0, 90},   {MPoint3(0, 2, 0), true, 90, 0},    {MPoint3(0, -2, 0), true, 90, 0},
        {MPoint3(-1, 0, 0), true, 180, 0}, {MPoint3(1, 0, 1), true, 0, 45},    {MPoint3(1, 0, 1), false, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting from -1, which no case expects, shows up an output that is left unset.
        double azimuth = -1, inclination = -1;
        // Starting at (1, 1, 1) makes sure that the difference of the points is used. For (1, 0,
        // 1) the inclination is atan(1 / 1) = 45 degrees in 3D, and 0 in 2D, where z is ignored.
        AnchorBarAngles(MPoint3(1, 1, 1), MPoint3(1 + c.d.x, 1 + c.d.y, 1 + c.d.z), c.threeD, azimuth, inclination);
        EXPECT_NEAR(azimuth, c.azimuth, 1e-9) << c.d.x << " " << c.d.y << " " << c.d.z;
        EXPECT_NEAR(inclination, c.inclination, 1e-9);
    }
}

class CrossingsIn3D : public AnchorBars {
protected:
    CrossingsIn3D() {
        file_->SetModeType(TIRN_MODE_3D);
        AddBrick(6, 5, 4);
        file_->BuildModel();
        // The crossing search takes its candidates from this tree, so the tests wait until it has
        // been built.
        elements_->WaitForBVHBuild();
    }
};

// Compares the bolt's search with a plain pass over all elements. The bolts cover a slanted run,
// one that starts and ends outside, one along shared edges and one that stays inside a single
// brick.
TEST_F(CrossingsIn3D, TheCandidatesGiveWhatAPassOverEveryElementGives) {
    const std::pair<MPoint3, MPoint3> bolts[] = {
        {MPoint3(0.3, 0.4, 0.2), MPoint3(5.7, 4.1, 3.6)},
        {MPoint3(-1, 2.5, 2.5), MPoint3(7, 2.5, 2.5)},
        {MPoint3(2, 2, -1), MPoint3(2, 2, 5)},  // along an edge four bricks share
        {MPoint3(1.2, 1.2, 1.2), MPoint3(1.8, 1.7, 1.6)},
    };
    for (const auto& [start, end] : bolts) {
        // The points and keys are shared by all elements of one bolt, so a point on a face common
        // to two bricks is collected once.
        std::list<int> ids;
        std::vector<MPoint3> points;
        std::map<std::string, int> keys;
        for (const CElement* element : elements_->GetElements()) {
            if (element && element->IsCrossElementByLine(start, end, points, keys)) ids.push_back(element->GetElementID());
        }
        CAnchorBar bolt(start, end, 1);
        bolt.ComputeIntersectPoints(*file_);
        // The lists are compared in order, so the search must return the elements in the order of
        // the full pass, not in the order the tree yields them.
        EXPECT_EQ(bolt.GetElementList(), ids) << start.x;
        ASSERT_EQ(bolt.GetIntersectPoints().size(), points.size()) << start.x;
        for (std::size_t i = 0; i < points.size(); ++i) EXPECT_TRUE(bolt.GetIntersectPoints()[i].equal(points[i]));
        EXPECT_EQ(bolt.GetAnChorBardataList().size(), ids.size());
    }
}

TEST_F(CrossingsIn3D, MarkersAfterTheFirstDrawingOnly) {
    CAnchorBarCollect& bolts = *file_->GetAnchorBarCol();
    auto* bolt = new CAnchorBar(MPoint3(0.5, 0.5, 0.5), MPoint3(2.5, 0.5, 0.5), 1);
    bolts.Append(bolt);
    // Before the first Build the bolt has no segment to hold markers, and asking for them must not
    // create one.
    bolt->ShowIntersectPoints();
    EXPECT_EQ(bolt->GetKey(), scene::kNoKey);
    bolts.Build(*file_);
    bolt->ShowIntersectPoints();
    bolt->ShowIntersectPoints();
    scene::Open_Segment_By_Key(bolt->GetKey());
    // Two calls were made after drawing, so a count of 2 would mean that the markers pile up.
    EXPECT_EQ(scene::Show_Existence("segments"), 1) << "each call replaces the markers";
    scene::Close_Segment();
    // From x = 0.5 to x = 2.5 the bolt passes the faces at x = 1 and x = 2.
    EXPECT_EQ(bolt->GetIntersectPoints().size(), 2u);
}

TEST_F(CrossingsIn2D, AnAssignedBoltTakesTheOthersRecordsInsteadOfAddingThem) {
    CAnchorBar across(MPoint3(0.5, 0.5, 0), MPoint3(2.5, 0.5, 0), 1);  // elements 1, 2, 3
    CAnchorBar short_(MPoint3(0.5, 0.5, 0), MPoint3(1.5, 0.5, 0), 2);  // elements 1, 2
    across.ComputeIntersectPoints(*file_);
    short_.ComputeIntersectPoints(*file_);
    ASSERT_EQ(across.GetAnChorBardataList().size(), 3u);
    // The target already holds three records. They must go before the two of the other bolt are
    // copied in; appending would give five.
    across = short_;
    EXPECT_EQ(across.GetGroupNumber(), 2);
    EXPECT_EQ(across.GetElementList(), (std::list<int>{1, 2}));
    const std::list<AnchorBarData*> records = across.GetAnChorBardataList();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records.front()->m_nElementID, 1);
    EXPECT_EQ(records.back()->m_nElementID, 2);
    // The records are held by pointer, so each bolt needs copies: shared ones would tie the two
    // bolts to the same data.
    EXPECT_NE(records.front(), short_.GetAnChorBardataList().front()) << "records of its own";
}

}  // namespace
