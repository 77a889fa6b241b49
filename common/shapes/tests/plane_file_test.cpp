// The plane file: its tokenizer, its reader over one table of files, the
// outline of a plane given by node ids, and the drawing of a plane list.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "mesh_outline_fixture.h"
#include "platform/scene/kit.h"
#include "shapes/kq_mark3d_plane.h"
#include "shapes/plane_drawing.h"
#include "shapes/plane_file.h"
#include "shapes/plane_param.h"

namespace shapes_test {
namespace {

// Two planes in the form the reader takes: the number of planes, then for each plane a header
// "point count, type" and that many lines "index, x, y, z". The first plane is level at z = 0.058,
// the second tilts from 0.015 to 0.035, so a mix-up of the two blocks shows in z.
const char* const kSample =
    "2\n"
    "4\t0\n"
    "0\t-0.025\t-0.025\t0.058\n"
    "1\t0.025\t-0.025\t0.058\n"
    "2\t0.025\t0.025\t0.058\n"
    "3\t-0.025\t0.025\t0.058\n"
    "4\t0\n"
    "0\t-0.025\t-0.025\t0.015\n"
    "1\t0.025\t-0.025\t0.015\n"
    "2\t0.025\t0.025\t0.035\n"
    "3\t-0.025\t0.025\t0.035\n";

// Puts "\r" before each "\n". The insert moves the found "\n" to at + 1, so the search goes on at
// at + 2; from at + 1 it would find the same "\n" again and not end. In "a\nb\n" the first hit is
// 1, the next search starts at 3 and hits 4.
std::string WithCrLf(std::string text) {
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) text.insert(at, "\r");
    return text;
}

// A tab left at the front of a token is part of the expected result, not noise: the reader cases
// with two tabs further down depend on how many tokens such a line gives.
TEST(PlaneFile, SplitsAtBlanksAndSingleTabs) {
    const struct {
        std::string line;
        std::vector<std::string> tokens;
    } cases[] = {
        {"  1  2   3 ", {"1", "2", "3"}},
        {"0\t-0.025\t-0.025\t0.058", {"0", "-0.025", "-0.025", "0.058"}},
        {"1\t\t2", {"1", "\t2"}},        // two tabs: the second stays in the token
        {"1 2\t\t3", {"1", "2", "\t3"}},   // a tab after the last blank still splits once
        {"\t1 2", {"\t1", "2"}},           // only blanks are trimmed
        {"   ", {}},
        {"", {}},
        {"7", {"7"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitPlaneLine(c.line), c.tokens) << c.line;
}

// One text to load and what it must append. The points and types run in parallel, one entry for
// each appended plane, so the length of the points is also the expected return value. An empty
// inner list is a plane appended without points, not a missing plane.
struct ReadCase {
    const char* name;
    std::string text;
    int present;  // planes in the list before the load
    std::vector<std::vector<MPoint3>> points;  // of the planes appended
    // Must be as long as the points, because the check reads both with the same index.
    std::vector<int> types;
};

// Each case goes through the whole load. In the annotated case the line ending in "//x" is passed
// over and the next line gives the plane's one point (4, 5, 6); a count of 0 on the first line
// still gives one plane, but without points.
TEST(PlaneFile, ReadsPlanesAsTheFileDeclaresThem) {
    const MPoint3 a{-0.025, -0.025, 0.058}, b{0.025, -0.025, 0.058}, c{0.025, 0.025, 0.058}, d{-0.025, 0.025, 0.058};
    const MPoint3 e{-0.025, -0.025, 0.015}, f{0.025, -0.025, 0.015}, g{0.025, 0.025, 0.035}, h{-0.025, 0.025, 0.035};
    const ReadCase cases[] = {
        {"the sample", kSample, 0, {{a, b, c, d}, {e, f, g, h}}, {0, 0}},
        {"CR LF", WithCrLf(kSample), 0, {{a, b, c, d}, {e, f, g, h}}, {0, 0}},
        {"the help text verbatim", kPlaneFileHelpText, 0, {{}}, {0}},
        {"an annotated point line", "1\n2 0\n0 1 2 3 //x\n1 4 5 6\n", 0, {{{4, 5, 6}}}, {0}},
        // Two tabs after the index leave two tokens: a header of type 1 ("\t1\t2\t3" reads 1).
        {"two tabs after the index", "2\n1 0\n0\t\t1\t2\t3\n4 5 6\n", 0, {{}, {}}, {0, 1}},
        {"two tabs between values", "1\n1 0\n0\t1\t\t2\t3\n0 4 5 6\n", 0, {{{4, 5, 6}}}, {0}},
        {"no count before the header", "1 0\n0 1 2 3\n", 0, {{}}, {0}},
        {"count 0", "0\n1 0\n0 1 2 3\n", 0, {{}}, {0}},
        {"a header of count 0", "2\n0 0\n1 0\n0 1 2 3\n", 0, {{}, {{1, 2, 3}}}, {0, 0}},
        {"type 2 takes nothing", "2\n1 2\n0 1 2 3\n1 0\n0 4 5 6\n", 0, {{}, {{4, 5, 6}}}, {2, 0}},
        {"extra point lines", "1\n1 0\n0 1 2 3\n1 4 5 6\n", 0, {{{1, 2, 3}}}, {0}},
        // The count is of this file's planes: one plane already listed must not end the load early.
        {"one plane present", kSample, 1, {{a, b, c, d}, {e, f, g, h}}, {0, 0}},
    };
    for (const ReadCase& rc : cases) {
        SCOPED_TRACE(rc.name);
        PlaneParamList planes;
        // Fills the list with empty planes first. They keep the places 0 to present - 1, which is
        // why the appended ones are read from rc.present onwards.
        for (int n = 0; n < rc.present; ++n) planes.push_back(std::make_unique<PlaneParam>());
        // The result counts the appended planes alone: with one plane present the sample returns 2
        // while the list holds 3.
        EXPECT_EQ(AppendPlanesFromText(rc.text, planes), static_cast<int>(rc.points.size()));
        // Stops here on a wrong size, since the loop below would index past the end of the list.
        ASSERT_EQ(planes.size(), rc.present + rc.points.size());
        for (std::size_t n = 0; n < rc.points.size(); ++n) {
            const PlaneParam& plane = *planes[rc.present + n];
            EXPECT_EQ(plane.m_nType, rc.types[n]) << n;
            ASSERT_EQ(plane.m_Points.size(), rc.points[n].size()) << n;
            for (std::size_t p = 0; p < plane.m_Points.size(); ++p) {
                EXPECT_DOUBLE_EQ(plane.m_Points[p].x, rc.points[n][p].x);
                EXPECT_DOUBLE_EQ(plane.m_Points[p].y, rc.points[n][p].y);
                EXPECT_DOUBLE_EQ(plane.m_Points[p].z, rc.points[n][p].z);
            }
        }
    }
}

// Four corners in any of these orders must come back as a walk round the outline that keeps the
// first two in place. In the third case the fourth corner, at z = 0.5, is also brought back to z =
// 0, the plane of the other three. Two points are left as they are.
TEST(PlaneCorners, FourCornersFollowTheirPerimeter) {
    // Compares with a tolerance of 1e-9 because a corner may be computed and not just moved. The
    // sizes come first so that b[n] stays in range.
    const auto same = [](const std::vector<MPoint3>& a, const std::vector<MPoint3>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t n = 0; n < a.size(); ++n) {
            if (std::abs(a[n].x - b[n].x) > 1e-9 || std::abs(a[n].y - b[n].y) > 1e-9 || std::abs(a[n].z - b[n].z) > 1e-9) {
                return false;
            }
        }
        return true;
    };
    const struct {
        std::vector<MPoint3> in, out;
    } cases[] = {
        {{{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0.5}}, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
        // The widest angle at the second corner is between the first and the
        // fourth, whichever of the other two angles is the wider.
        {{{1, 0, 0}, {0, 0, 0}, {2, 1, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {2, 1, 0}}},
        {{{1, 0, 0}, {0, 0, 0}, {1, 2, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 2, 0}}},
        {{{0, 0, 0}, {1, 1, 0}}, {{0, 0, 0}, {1, 1, 0}}},
    };
    // Traced for the fourth case: seen from (0, 0), the corners (1, 0) and (0, 1) are 90 degrees
    // apart, while (2, 1) lies between them at about 27 degrees. The widest pair are the
    // neighbours of the second corner, so (2, 1) is opposite to it and goes last.
    for (const auto& c : cases) {
        std::vector<MPoint3> points = c.in;
        CKqMark3DPlane::ReOrderVectorPts(points);
        EXPECT_TRUE(same(points, c.out));
        CKqMark3DPlane::ReOrderVectorPts(points);
        EXPECT_TRUE(same(points, c.out)) << "a second ordering changes nothing";
    }
}

class PlaneRecords : public MeshOutlineFixture {
protected:
    // Gives node id the x value id, so the x of an outline point tells which node it came from.
    void Nodes(int count) {
        cells_->SetCellSize(count);
        for (int id = 1; id <= count; ++id) AddNode(id, id, 10 * id, 0);
    }
    // Hands the plane to the data set's list and returns a reference to it. The list holds
    // pointers, so adding more planes leaves the reference valid; erasing the plane's entry ends
    // it.
    PlaneParam& Add(std::vector<MPoint3> points, int type = 0) {
        auto plane = std::make_unique<PlaneParam>();
        plane->m_nType = type;
        plane->m_Points = std::move(points);
        file_->GetJGElementPlaneParam()->push_back(std::move(plane));
        return *file_->GetJGElementPlaneParam()->back();
    }
};

TEST_F(PlaneRecords, ANodePlaneIsOutlinedByItsDistinctNodesInIdOrder) {
    Nodes(8);
    PlaneParamList planes;
    AppendPlanesFromText("1\n2 1\n0 7 3 7\n1 5 5 5\n", planes);
    ASSERT_EQ(planes.size(), 1u);
    // A plane of type 1 keeps the ids as read, repeats included; the index at the start of each
    // line is dropped. Sorting and removing repeats happens only when the outline is asked for: 7,
    // 3, 7, 5, 5, 5 gives 3, 5, 7.
    EXPECT_EQ(planes[0]->m_CellIds, (std::vector<int>{7, 3, 7, 5, 5, 5}));
    const std::vector<MPoint3> outline = planes[0]->GetOutlinePoints(*file_);
    ASSERT_EQ(outline.size(), 3u);
    EXPECT_EQ(outline[0].x, 3);
    EXPECT_EQ(outline[1].x, 5);
    EXPECT_EQ(outline[2].x, 7);
    // Two different existing nodes (and one missing) make no outline.
    planes[0]->m_CellIds = {3, 5, 5, 99, 3, 3};
    // Of these six ids only 3 and 5 name nodes, as the nodes end at 8. Two points bound no area,
    // so the outline is empty and not a line.
    EXPECT_TRUE(planes[0]->GetOutlinePoints(*file_).empty());
}

// The number of points decides what is drawn: four give a polygon, two a line, one nothing. All
// three records have the same type 0.
TEST_F(PlaneRecords, DrawingGivesPolygonsLinesOrNothing) {
    PlaneParam& polygon = Add({{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}});
    PlaneParam& line = Add({{0, 0, 5}, {2, 3, 5}});
    PlaneParam& point = Add({{0, 0, 0}});
    point.m_Key = 12345;  // a key left from before must not survive a redraw
    DrawJGElementPlanes(*file_);
    ASSERT_NE(polygon.m_Key, scene::kNoKey);
    ASSERT_NE(line.m_Key, scene::kNoKey);
    EXPECT_EQ(point.m_Key, scene::kNoKey);

    scene::Open_Segment_By_Key(polygon.m_Key);
    EXPECT_EQ(scene::Show_User_Options(), "0");
    EXPECT_NE(scene::Show_Color().find("green"), std::string::npos) << scene::Show_Color();
    scene::Close_Segment();
    scene::Open_Segment_By_Key(line.m_Key);
    EXPECT_EQ(scene::Show_User_Options(), "1");
    EXPECT_EQ(scene::Show_Color(), "lines=(r=1 g=0 b=1)");
    scene::Close_Segment();
    const std::vector<scene::Key> lines = KeysIn(std::string(kPlaneSegment) + "/*", "line");
    ASSERT_EQ(lines.size(), 1u);
    scene::Point start, end;
    ASSERT_TRUE(scene::Show_Line(lines[0], start, end));
    // The line was given z = 5 at both ends but is drawn at z = 0, while its y of 3 is kept.
    EXPECT_EQ(start.z, 0);
    EXPECT_EQ(end.z, 0);
    EXPECT_EQ(end.y, 3);
    EXPECT_EQ(KeysIn(std::string(kPlaneSegment) + "/*", "polygon").size(), 1u);

    // Drawing again replaces the drawings; a record deletes its own segment.
    DrawJGElementPlanes(*file_);
    // A redraw that left the old segments in place would count two polygons here.
    EXPECT_EQ(KeysIn(std::string(kPlaneSegment) + "/*", "polygon").size(), 1u);
    // The first entry is the polygon, as it was added first. Erasing it destroys the record, so
    // the reference to it must not be used from here on.
    file_->GetJGElementPlaneParam()->erase(file_->GetJGElementPlaneParam()->begin());
    EXPECT_TRUE(KeysIn(std::string(kPlaneSegment) + "/*", "polygon").empty());
    EXPECT_EQ(KeysIn(std::string(kPlaneSegment) + "/*", "line").size(), 1u);
}

// The records outlive the rebuild, but the segments their keys named do not. Each key must
// therefore be reset, and the next drawing gives a new one.
TEST_F(PlaneRecords, ARebuiltDataSetLeavesTheRecordsWithoutKeys) {
    PlaneParam& polygon = Add({{0, 0, 1}, {1, 0, 1}, {1, 1, 1}});
    DrawJGElementPlanes(*file_);
    ASSERT_NE(polygon.m_Key, scene::kNoKey);
    file_->BuildHoops();
    EXPECT_EQ(polygon.m_Key, scene::kNoKey);
    DrawJGElementPlanes(*file_);
    EXPECT_NE(polygon.m_Key, scene::kNoKey);
}

// A cut renumbers every element: crossed elements found before it name
// other elements afterwards and must be found again.
TEST_F(PlaneRecords, CrossedElementsOfAnotherTableStateAreDropped) {
    cells_->SetCellSize(kSlots);
    elements_->SetElementSize(kSlots);
    AddPlate(3);
    PlaneParam& plane = Add({{0.5, 0, 0}, {0.5, 1, 0}});
    // The id is set by hand, with no search. The table is passed along so that the record can tell
    // later whether the ids still belong to the same state of it.
    plane.SetCrossElementIds({1}, *elements_);
    EXPECT_EQ(plane.CrossElementIdsFor(*elements_), std::vector<int>{1});
    elements_->RemoveAllElement();
    // An empty list here tells the caller to search again; returning the old 1 would name whatever
    // element gets that id next.
    EXPECT_TRUE(plane.CrossElementIdsFor(*elements_).empty());
}

}  // namespace
}  // namespace shapes_test
