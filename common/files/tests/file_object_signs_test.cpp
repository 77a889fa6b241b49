// Boundary-condition signs: their size on the screen and their geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "drawing_fixture.h"
#include "foundation/com_function.h"
#include "frame/load_commands.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "testsupport/scene_contents.h"

namespace drawing_test {
namespace {

// Adds helpers that fetch drawn signs from the scene and measure them in pixels. Sign lengths are
// laid down on the screen, not in model units, so both the drawn line and the expected length are
// converted through the view before they are compared.
class Signs : public DrawingFixture {
protected:
    // Builds the path from the data set's present key at each call, so it follows file_ when a
    // test points it at another data set. The type is a scene type name; "everything" takes all of
    // them.
    std::vector<scene::Key> Items(const std::string& segment, const std::string& type) const {
        return testsupport::KeysOfContents(scene::Show_Segment(file_->GetKey()) + "/" + segment, type);
    }
    // The answer depends on the camera at the time of the call, so pixel lengths measured before a
    // zoom must not be compared with ones measured after it.
    scene::Point ToPixels(const char* system, scene::Point p) const {
        scene::Point out;
        scene::Compute_Coordinates(scene::Show_Segment(view_.GetOverwriteKey()), system, p, "local pixels", out);
        return out;
    }
    static float Distance(scene::Point a, scene::Point b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }
    // Pixel length of a line of the given world points.
    float PixelLength(scene::Key line) const {
        // Both ends are projected first and the depth is then ignored: a line pointing straight at
        // the viewer has length 0 here, however long it is in the model.
        scene::Point a;
        scene::Point b;
        scene::Show_Line(line, a, b);
        const scene::Point pa = ToPixels("world", a);
        const scene::Point pb = ToPixels("world", b);
        return std::hypot(pa.x - pb.x, pa.y - pb.y);
    }
    // Pixel length of a stretch of the drawing sheet.
    float SheetPixels(float length) const {
        // Measures from the sheet's origin along its x axis. The points skip the world system,
        // going from sheet to window to pixels.
        const scene::Point a = ToPixels("local window", CComFunction::NoCamaraPtToWindowPt({0, 0, 0}));
        const scene::Point b = ToPixels("local window", CComFunction::NoCamaraPtToWindowPt({length, 0, 0}));
        return std::hypot(a.x - b.x, a.y - b.y);
    }
    // A face of the element whose nominal normal lies in the screen plane (x-y).
    static int SideFace(const CElement& element) {
        // Returns the first match of the face numbers 1 to 6, or -1 if there is none. A sign along
        // a normal with a z part would look shortened on the screen and spoil the length checks.
        // Comparing with exactly 0 works for the axis-aligned bricks used here.
        for (int face = 1; face <= 6; ++face) {
            if (element.GetFaceNormal(face).z == 0) return face;
        }
        return -1;
    }
};

TEST_F(Signs, SurfaceSignsKeepTheirScreenSizeAtTheZoomTheyAreDrawnAt) {
    AddBrick(2, 1, 1);
    Complete();
    view_.SetViewMode(1, false, false);
    view_.FitWorld();
    CElement* first = elements_->GetElementById(1);
    CElement* second = elements_->GetElementById(2);
    (*file_->GetFacesData())[first] = std::make_unique<std::map<int, std::string>>(
        std::map<int, std::string>{{SideFace(*first), "111"}});
    (*file_->GetFacesData())[second] = std::make_unique<std::map<int, std::string>>(
        std::map<int, std::string>{{SideFace(*second), "222"}});
    for (double zoom : {1.0, 2.5}) {
        SCOPED_TRACE(zoom);
        view_.ZoomCamera(zoom);
        // Pressing again redraws the signs at the new zoom. The count of two lines must hold in
        // the second round as well, which shows that the old signs are replaced and not added to.
        file_->OnBnClickedButtonFaceWyysAdd();
        const std::vector<scene::Key> lines = Items("SurfaceCondition", "lines");
        ASSERT_EQ(lines.size(), 2u);
        const float plain = SheetPixels(10);
        // Keeps the tolerance of 1.5 pixels meaningful: above 5 pixels, a single and a double
        // length are too far apart to be taken for one another.
        ASSERT_GT(plain, 5.0f);
        // The face loads are kept by element address, so the drawing order is the heap's.
        const auto [shorter, longer] = std::minmax({PixelLength(lines[0]), PixelLength(lines[1])});
        EXPECT_NEAR(shorter, plain, 1.5);
        // One load has twice the value of the other, 222 against 111, and its sign is twice as
        // long: 20 units of the sheet against 10, at either zoom.
        EXPECT_NEAR(longer, 2 * plain, 1.5);
    }
    EXPECT_TRUE(file_->IsShowSurfaceCondition());
    EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(Signs, TwoDimensionalSideSignStartsMidSideAndTurnsRightAngled) {
    AddPlate(1);
    Complete();
    // Start node, end node and value are kept in three parallel lists. Entries at the same
    // position make up one loaded side, so the three have to grow together.
    file_->Get2DStartCellFaceDatas()->push_back(cells_->GetCellById(1));
    file_->Get2DEndCellFaceDatas()->push_back(cells_->GetCellById(2));
    file_->Get2DFacesDataValues()->push_back("111");
    file_->OnBnClickedButtonFaceWyysAdd();
    const std::vector<scene::Key> lines = Items("SurfaceCondition", "lines");
    ASSERT_EQ(lines.size(), 1u);
    scene::Point start;
    scene::Point end;
    scene::Show_Line(lines[0], start, end);
    // The side runs from (0, 0, 0) to (1, 0, 0), so its middle is (0.5, 0, 0). A sign at right
    // angles keeps x at 0.5 and z at 0 and differs in y alone.
    EXPECT_EQ(start, scene::Point(0.5f, 0, 0));
    EXPECT_FLOAT_EQ(end.x, 0.5f);
    EXPECT_GT(end.y, 0.0f);
    EXPECT_FLOAT_EQ(end.z, 0.0f);
}

TEST_F(Signs, DisplacementSignsAreTrianglesOnTheNegativeSideOfTheirAxis) {
    AddBrick(1, 1, 1);
    Complete();
    (*file_->GetSelectCellsUxDatas())[8] = 0;
    (*file_->GetSelectCellsUzDatas())[8] = 0;
    // An unknown node draws nothing.
    (*file_->GetSelectCellsUyDatas())[99] = 0;
    file_->OnBnClickedButtonWyysAdd();
    const std::vector<scene::Key> triangles = Items("DisplacementBoundary", "polygons");
    ASSERT_EQ(triangles.size(), 2u);
    EXPECT_EQ(Items("DisplacementBoundary", "lines").size(), 2u);
    const scene::Point node(1, 1, 1);
    std::vector<scene::Point> ux;
    std::vector<scene::Point> uz;
    // Relies on the signs being listed in drawing order, Ux before Uz.
    scene::Show_Polygon(triangles[0], ux);
    scene::Show_Polygon(triangles[1], uz);
    ASSERT_EQ(ux.size(), 3u);
    ASSERT_EQ(uz.size(), 3u);
    EXPECT_EQ(ux[0], node);
    EXPECT_EQ(uz[0], node);
    // Corner 0 is the tip, on the node itself. The other two form the base, set back along the
    // sign's own axis: the Ux triangle stays in the plane z = 1 with its base at x below 1, and
    // the Uz triangle stays at x = 1 with its base at z below 1.
    for (int i : {1, 2}) {
        EXPECT_FLOAT_EQ(ux[i].z, 1.0f);
        EXPECT_LT(ux[i].x, 1.0f);
        EXPECT_FLOAT_EQ(uz[i].x, 1.0f);
        EXPECT_LT(uz[i].z, 1.0f);
    }
    EXPECT_TRUE(file_->IsShowDisplacementBoundary());
}

TEST_F(Signs, EmptyConditionsEmptyTheSegmentsAndClearTheFlags) {
    AddBrick(1, 1, 1);
    Complete();
    (*file_->GetSelectCellsUxDatas())[1] = 0;
    file_->OnBnClickedButtonWyysAdd();
    // The signs were drawn once, so there is something to remove. Pressing with no data left must
    // clear both the geometry and the flag, not just return early.
    file_->GetSelectCellsUxDatas()->clear();
    file_->OnBnClickedButtonWyysAdd();
    file_->OnBnClickedButtonFaceWyysAdd();
    EXPECT_TRUE(Items("DisplacementBoundary", "everything").empty());
    EXPECT_FALSE(file_->IsShowDisplacementBoundary());
    EXPECT_FALSE(file_->IsShowSurfaceCondition());
}

TEST_F(Signs, NormalAtANodeComesFromTheFirstElementWithVisibleFacesThatHoldsIt) {
    AddBrick(1, 1, 1);
    Complete();
    const HPoint normal = file_->OnitialNormal(cells_->GetCellById(1));
    EXPECT_EQ(normal, elements_->GetElementById(1)->GetFaceNormalByCellId(1));
    // Node 9 belongs to no element, as the brick uses 1 to 8. The answer is then the zero vector,
    // so a caller can't count on unit length.
    AddNode(9, 9, 9, 9);
    EXPECT_EQ(file_->OnitialNormal(cells_->GetCellById(9)), HPoint(0, 0, 0));
}

TEST_F(Signs, LoadingAnInputFolderDrawsItsDisplacementSigns) {
    AddBrick(1, 1, 1);
    Complete();
    (*file_->GetSelectCellsUxDatas())[1] = 0;
    mesh_test::ScratchFolder folder;
    ASSERT_TRUE(cells_->WriteComputeTxt(folder.path()));
    ASSERT_TRUE(elements_->WriteComputeTxt(folder.path()));
    ASSERT_TRUE(file_->WriteUData(folder.path()));
    // The folder has to be queued before the command runs, since the headless driver answers the
    // folder dialog from its queue.
    driver_.QueueFolder(folder.path());
    ASSERT_TRUE(CLoadInputCommand().Run(0, 0));
    // Loading makes another data set the current one. Without this, the checks would look at the
    // old data set, which was given the condition but never drew its sign.
    file_ = document_.GetCurrentFile();
    ASSERT_NE(file_, nullptr);
    EXPECT_TRUE(file_->IsShowDisplacementBoundary());
    EXPECT_EQ(Items("DisplacementBoundary", "polygons").size(), 1u);
}

}  // namespace
}  // namespace drawing_test
