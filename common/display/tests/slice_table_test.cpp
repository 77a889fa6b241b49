/*
 * Cuts small meshes with planes across an axis and checks the resulting polygons, first as plain
 * geometry and then as drawn in the scene. A test builds nodes, elements and variables, completes
 * the data set and asks its slice table for a cut by axis name and position. The faces that come
 * back hold ids of nodes kept in the slice table itself, and those nodes carry coordinates and
 * variable values worked out for the plane. The drawing tests go through the document's slice
 * settings or the scene's segments instead and count shells and lines.
 */
#include "display/slice_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "display/slices_object.h"
#include "display/tests/contour_line_fixture.h"
#include "files/file_object.h"
#include "frame/document.h"
#include "mesh/cell.h"
#include "mesh/face.h"

namespace display_test {
namespace {

class SliceTest : public DisplayFixture {
protected:
    // Looked up through file_ on every call rather than kept, as file_ can come to point at
    // another data set.
    CSliceTable& Slice() { return *file_->GetSliceTable(); }
    std::vector<std::vector<MPoint3>> Polygons() {
        std::vector<std::vector<MPoint3>> polygons;
        for (const CFace* face : Slice().GetFaces()) {
            auto& polygon = polygons.emplace_back();
            // Points are taken in the order of the face's ids, which is the outline order that
            // ShoelaceYZ measures.
            for (int id : face->GetCellIds()) polygon.push_back(Slice().GetCellById(id)->GetCellPoint());
        }
        return polygons;
    }
    // A unit cube turned so that world x runs along `direction`.
    void AddTurnedCube(MPoint3 direction) {
        direction.normalize();
        MPoint3 side = direction.cross(MPoint3(0, 0, 1));
        // A direction along z gives a zero cross product, which cannot be normalized; the y axis
        // then serves instead.
        if (side.length() < 1e-6) side = direction.cross(MPoint3(0, 1, 0));
        side.normalize();
        const MPoint3 third = direction.cross(side);
        int id = 0;
        for (const MPoint3& c : {MPoint3(0, 0, 0), MPoint3(1, 0, 0), MPoint3(1, 1, 0), MPoint3(0, 1, 0),
                                 MPoint3(0, 0, 1), MPoint3(1, 0, 1), MPoint3(1, 1, 1), MPoint3(0, 1, 1)}) {
            // The dot products are the corner's coordinates in the turned axes, so a corner's new
            // x is its distance along the direction. Ids run from 1 to 8 in the corner order the
            // element lists.
            AddNode(++id, c.dot(direction), c.dot(side), c.dot(third));
        }
        AddElement(1, {1, 2, 3, 4, 5, 6, 7, 8});
    }
};

// Twice the area of the polygon in the y-z plane; a crossed quadrilateral
// has less than the outline it should have.
double ShoelaceYZ(const std::vector<MPoint3>& polygon) {
    double sum = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const MPoint3& a = polygon[i];
        // The remainder joins the last point to the first and closes the outline.
        const MPoint3& b = polygon[(i + 1) % polygon.size()];
        sum += a.y * b.z - b.y * a.z;
    }
    // The sign tells only the sense of rotation, so it is dropped.
    return std::fabs(sum);
}

TEST_F(SliceTest, ABrickIsCutIntoOneQuadrilateralPerCrossedElement) {
    Renew();
    AddBrick(2, 2, 2);
    // T is linear in the coordinates, so interpolating along an edge must give it exactly; the
    // check on each plane node below relies on that.
    AddNodeVariable("T", [](const CCell& c) { return c.GetData(0) + 10 * c.GetData(1); });
    Complete();
    const int t = DocumentVariable("T")->GetIndex();
    struct Case {
        float position;
        double x;
    } cases[] = {{0.5f, 0.5}, {1.0f, 1.0}, {0.0f, 0.0}};  // between layers, on a layer, at the minimum
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        Slice().ComputeSlices("X", c.position);
        const auto faces = Slice().GetFaces();
        // One layer of 2 x 2 elements is cut. At x = 1 the plane touches the layers on both sides,
        // yet there must be four faces, not eight.
        ASSERT_EQ(faces.size(), 4u);
        std::set<int> ids;
        for (const CFace* face : faces) {
            ASSERT_EQ(face->GetCellIds().size(), 4u);
            ids.insert(face->GetCellIds().begin(), face->GetCellIds().end());
        }
        // Four quadrilaterals have 16 corners, but on a 3 x 3 grid only 9 are distinct.
        EXPECT_EQ(ids.size(), 9u);  // neighbours share their plane nodes
        for (int id : ids) {
            const CCell* node = Slice().GetCellById(id);
            EXPECT_NEAR(node->GetData(0), c.x, 1e-12);
            EXPECT_NEAR(node->GetData(t), c.x + 10 * node->GetData(1), 1e-9);
        }
    }
    // Beyond the brick nothing is cut, and the faces of the last round must be gone.
    Slice().ComputeSlices("X", 7.0f);
    EXPECT_TRUE(Slice().GetFaces().empty());
    // The position would cut the brick; the unknown axis name alone leaves the result empty.
    Slice().ComputeSlices("X-Plane", 0.5f);
    EXPECT_TRUE(Slice().GetFaces().empty());
}

TEST_F(SliceTest, ATetrahedronGivesATriangleOrAQuadrilateralInPolygonOrder) {
    Renew();
    AddNode(1, 0, 0, 0);
    AddNode(2, 1, 0, 0);
    AddNode(3, 0, 1, 0);
    AddNode(4, 1, 1, 1);
    AddElement(1, {1, 2, 3, 4});
    Complete();
    Slice().ComputeSlices("Y", 0.75f);  // node 3... and 4 above: two from two
    auto polygons = Polygons();
    ASSERT_EQ(polygons.size(), 1u);
    ASSERT_EQ(polygons[0].size(), 4u);
    Slice().ComputeSlices("X", 0.5f);  // nodes 1, 3 | 2, 4
    polygons = Polygons();
    ASSERT_EQ(polygons.size(), 1u);
    ASSERT_EQ(polygons[0].size(), 4u);
    // The cut edges give (y, z) = (0, 0), (0.5, 0), (1, 0.5) and (0.5, 0.5), whose sum is 0.25 +
    // 0.25 = 0.5. With the last two swapped the parts cancel to 0.
    EXPECT_NEAR(ShoelaceYZ(polygons[0]), 0.5, 1e-9);  // the parallelogram, not a crossed outline
    Slice().ComputeSlices("Z", 0.5f);  // node 4 alone above
    polygons = Polygons();
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].size(), 3u);
}

TEST_F(SliceTest, AnObliqueHexagonGivesFourTrianglesAndAPentagonNothing) {
    Renew();
    AddTurnedCube(MPoint3(1, 1, 1));
    Complete();
    // Along the diagonal the corners lie at 0, 1, 2 and 3 over the root of 3. The plane at 1.5
    // passes between the middle groups and cuts six edges, and a hexagon splits into four
    // triangles.
    Slice().ComputeSlices("X", static_cast<float>(1.5 / std::sqrt(3.0)));
    EXPECT_EQ(Slice().GetFaces().size(), 4u);
    EXPECT_EQ(Slice().GetCellCount(), 6);

    Renew();
    AddTurnedCube(MPoint3(1, 0.6, 0.3));
    Complete();
    // Before scaling the corners lie at 0, 1, 1.6, 0.6, 0.3, 1.3, 1.9 and 0.9. The plane at 0.8
    // has three of them below it and crosses five edges: the nodes are made but no face is.
    Slice().ComputeSlices("X", static_cast<float>(0.8 / MPoint3(1, 0.6, 0.3).length()));
    EXPECT_EQ(Slice().GetCellCount(), 5);
    EXPECT_TRUE(Slice().GetFaces().empty());
}

TEST_F(SliceTest, SlicesAreDrawnRemovedOnceAndDrawnAgainAfterARebuild) {
    Renew();
    AddBrick(2, 2, 2);
    AddNodeVariable("T", [](const CCell& c) { return c.GetData(2); });
    Complete();
    ASSERT_TRUE(file_->Is3DMode());
    CSlicesObject& slices = *document_.GetSlicesObj();
    slices.Show(1);
    slices.SetPlaneType("X");
    slices.SetValue(0.5f);
    slices.UpdateSlices(true);
    ASSERT_NE(file_->GetSliceKey(), scene::kNoKey);
    EXPECT_EQ(CountIn("SliceObj", "shell"), 1);

    file_->BuildHoops();  // the slice went with the data set's segment
    // The settings made above still hold, so this draws the slice again, and once only.
    slices.UpdateSlices(false);
    ASSERT_NE(file_->GetSliceKey(), scene::kNoKey);
    EXPECT_EQ(CountIn("SliceObj", "shell"), 1);

    slices.Show(0);
    slices.UpdateSlices(false);
    EXPECT_EQ(file_->GetSliceKey(), scene::kNoKey);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log_.empty()) << log_.front();
    EXPECT_EQ(scene::Find_Segment_Key(scene::Show_Segment(file_->GetKey()) + "/SliceObj"), scene::kNoKey);
    // Drops whatever the test's own search for the removed segment may have logged, so the last
    // check sees only the second update.
    log_.clear();
    slices.UpdateSlices(false);
    EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(SliceTest, IsoValueLinesLieOnTheSliceFaces) {
    Renew();
    AddBrick(2, 2, 2);
    AddNodeVariable("T", [](const CCell& c) { return c.GetData(1); });  // y
    Complete();
    file_->GetContourDatas()->SetContourDataName("T");
    file_->GetContourDatas()->GetContourData("T")->SetValueList({"0.5", "1.5"});
    Slice().ComputeSlices("X", 0.5f);
    scene::Open_Segment_By_Key(file_->GetKey());
    const scene::Key lines = scene::Open_Segment("isolines");
    // The segment is opened just to create it and get its key; the two closes match the two opens.
    scene::Close_Segment();
    scene::Close_Segment();
    file_->ShowSameValueLineOnSlicesFace(lines);
    const auto drawn = LinesIn("isolines");
    ASSERT_EQ(drawn.size(), 4u);  // two quadrilaterals cross each level
    for (const auto& [a, b] : drawn) {
        EXPECT_FLOAT_EQ(a.x, 0.5f);
        EXPECT_FLOAT_EQ(b.x, 0.5f);
        EXPECT_FLOAT_EQ(a.y, b.y);
    }
    file_->ShowSameValueLineOnSlicesFace(0);
    // With key 0 no lines are added, and the four drawn before stay.
    EXPECT_EQ(LinesIn("isolines").size(), 4u);
}

TEST_F(SliceTest, ADataSetWithAnotherListIsCutWithinItsOwnValues) {
    Renew();
    AddBrick(1, 1, 1);
    Complete();
    // A second, shown data set whose nodes hold fewer values than the
    // current data set's list names.
    CFileObject* first = file_;
    // The values 1 and 2 differ from 0, so the 0 read at the end cannot come from these variables.
    AddNodeVariable("T", [](const CCell&) { return 1.0; });
    AddNodeVariable("U", [](const CCell&) { return 2.0; });
    document_.GetTirnContour().SetPeferenceFile(first);
    CFileObject* second = document_.AppendFileObjToList(document_.BuildFile("other.3dtirn"));
    // The fixture's pointers move to the second data set, so that AddBrick and Seal build there.
    file_ = second;
    cells_ = second->GetCellTable();
    elements_ = second->GetElementTable();
    AddBrick(1, 1, 1);
    Seal();
    second->GetSliceTable()->ComputeSlices("X", 0.5f);
    ASSERT_EQ(second->GetSliceTable()->GetFaces().size(), 1u);
    // Slice nodes are numbered from 0, unlike the mesh nodes added above from 1.
    const CCell* node = second->GetSliceTable()->GetCellById(0);
    EXPECT_NEAR(node->GetData(0), 0.5, 1e-12);
    // U's index lies past the values this node holds, and reading it must give 0.
    EXPECT_EQ(node->GetData(DocumentVariable("U")->GetIndex()), 0.0);
}

}  // namespace
}  // namespace display_test
