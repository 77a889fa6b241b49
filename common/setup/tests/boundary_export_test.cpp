// The boundary dialog's signs in the scene and in a rendered picture, and
// the solver files its OK writes.
#include <gtest/gtest.h>

#include "boundary_fixture.h"
#include "mesh/element.h"
#include "platform/imaging/image.h"
#include "platform/imaging/image_file.h"
#include "platform/scene/view/display.h"
#include "testsupport/scene_contents.h"
#include "testsupport/screenshot.h"

namespace setup_test {
namespace {

// Conditions are entered through the dialog's picks and buttons, then followed to the two places
// they end up. Pressing OK writes displacements to DN.txt and surface loads to SFELI.lis in the
// input folder, and those tests compare the files byte for byte. The signs are checked as items in
// the scene and, for displacements, as magenta pixels in a rendered view. The mesh must be drawn
// and the dialog opened before the first pick.
constexpr const char* kSuccess = "节点边界条件成功写入!";

class BoundaryExport : public BoundaryFixture {
protected:
    std::string Read(const char* name) const { return testsupport::ReadBytes(InputFolder() / name); }
    // Despite the name, the axis chooses the direction: 0 is UX, 1 is UY and 2 is UZ.
    void AddUx(std::initializer_list<int> nodes, const char* value, int axis = 0) {
        PickNodes(nodes);
        Tick({{axis, value}});
        Click(CDlgBoundarySettings::kAddDisplacementId);
    }
};

TEST_F(BoundaryExport, OKWritesBothFilesInTheSolverNumbering) {
    // One hexahedron whose node and element ids leave gaps: nodes 2, 4, .., 16, element 5.
    file_->SetModeTypeByCellNum(false);
    // The ids are 2(p + 1), set on the corners of a unit cube going round the bottom and then the
    // top. The last one, p = 7, is node 16 at (0, 1, 1).
    for (int p = 0; p < 8; ++p) AddNode(2 * (p + 1), p == 1 || p == 2 || p == 5 || p == 6, p == 2 || p == 3 || p == 6 || p == 7, p >= 4);
    CElement* element = AddElement(5, {2, 4, 6, 8, 10, 12, 14, 16});
    Draw();
    Open();
    AddUx({4}, "0");
    // A second direction on the same node adds to the first instead of replacing it.
    AddUx({4}, "0.001", 2);
    AddUx({16}, "-2.5", 1);
    PickFaces(element, {3});
    ChooseLabel(1);
    Click(CDlgBoundarySettings::kAddSurfaceLoadId);

    Click(plat::ui::IDOK);
    // Nodes are written by their position, not their id: node 4 is the second and becomes 2, node
    // 16 the eighth and becomes 8. The count on top is of conditions, three here on two nodes.
    // Entries run by node, so UZ of node 2 precedes UY of node 8, and exponents have three digits.
    EXPECT_EQ(Read("DN.txt"),
              "3\r\n\r\n"
              "2     UX     0.000000e+000\r\n"
              "2     UZ     1.000000e-003\r\n"
              "8     UY     -2.500000e+000\r\n");
    // Face 3 of the hexahedron holds its second, third, seventh and sixth node.
    EXPECT_EQ(Read("SFELI.lis"),
              "1\r\n LIST ELEMENT SURFACE LOAD PRES FOR ALL SELECTED ELEMENTS\r\n\r\n\r\n\r\n"
              "       1       3       2   222.000000     0.000000\r\n"
              "                       3   222.000000     0.000000\r\n"
              "                       7   222.000000     0.000000\r\n"
              "                       6   222.000000     0.000000");
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{kSuccess});
    EXPECT_FALSE(dialog_.IsWindowVisible());
}

TEST_F(BoundaryExport, AnEmptySetReplacesAStaleFileAnd2DEdgeLoadsAreWritten) {
    AddPlate(2);
    Draw();
    Open();
    // The folder is made here because the stale file must already be in it when OK is pressed.
    std::filesystem::create_directories(InputFolder());
    testsupport::WriteBytes(InputFolder() / "DN.txt", "1\r\n\r\n1     UX     1.000000e+00\r\n");
    PickEdge(1, 2, 1);
    Click(CDlgBoundarySettings::kAddSurfaceLoadId);
    Click(plat::ui::IDOK);
    // With no displacement the file is still written, with a zero padded to eight places. If it
    // were skipped, the solver would read the old UX condition.
    EXPECT_EQ(Read("DN.txt"), "       0\r\n\r\n");
    // An edge has two nodes, so the load takes two rows instead of four.
    EXPECT_EQ(Read("SFELI.lis"),
              "1\r\n LIST ELEMENT SURFACE LOAD PRES FOR ALL SELECTED ELEMENTS\r\n\r\n\r\n\r\n"
              "       1       1       1   111.000000     0.000000\r\n"
              "                       2   111.000000     0.000000");
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{kSuccess});
}

TEST_F(BoundaryExport, AFailedWriteNamesTheFileAndKeepsTheDialogOpen) {
    AddPlate(1);
    Draw();
    Open();
    // A file where the input folder should be: nothing can be written.
    testsupport::WriteBytes(InputFolder(), "not a folder");
    AddUx({1}, "0");
    Click(plat::ui::IDOK);
    // The failure of DN.txt ends the export: there is one message, with none for the second file
    // and no success text.
    ASSERT_EQ(MessageBoxTexts().size(), 1u);
    EXPECT_NE(MessageBoxTexts()[0].find((InputFolder() / "DN.txt").string()), std::string::npos) << MessageBoxTexts()[0];
    EXPECT_TRUE(dialog_.IsWindowVisible());
}

struct Rgb {
    int r, g, b;
};

class BoundarySigns : public BoundaryFixture {
protected:
    // The search starts at the data set's own segment, so signs of other data sets are not
    // counted.
    std::vector<scene::Key> Items(const std::string& segment, const std::string& type) const {
        return testsupport::KeysOfContents(scene::Show_Segment(file_->GetKey()) + "/" + segment, type);
    }
    // Where a world point is drawn, in pixels from the upper left of the 800 x 400 view.
    std::pair<int, int> Pixel(const scene::Point& world) {
        scene::Point pixels;
        scene::Compute_Coordinates(scene::Show_Segment(view_.GetOverwriteKey()), "world", world, "local pixels", pixels);
        // The cast drops the fraction, so a pixel can be off by up to one. The search window below
        // allows for that.
        return {static_cast<int>(pixels.x), static_cast<int>(pixels.y)};
    }
    static bool MagentaNear(const plat::img::Image& image, std::pair<int, int> at) {
        for (int y = at.second - 2; y <= at.second + 2; ++y)
            for (int x = at.first - 2; x <= at.first + 2; ++x) {
                // Near the border the window reaches outside the picture, and those places must be
                // skipped before the pixel is addressed.
                if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
                // Pixels lie row by row at four bytes each. In a picture 800 wide, the pixel (3,
                // 2) begins at byte (2 * 800 + 3) * 4 = 6412.
                const std::uint8_t* p = image.rgba.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
                // The limits leave room for a magenta line slightly blended with its background.
                if (p[0] > 200 && p[1] < 80 && p[2] > 200) return true;
            }
        return false;
    }
};

TEST_F(BoundarySigns, EachConditionDrawsItsSignOnce) {
    AddBrick(2, 1, 1);
    file_->SetModeTypeByCellNum(false);
    Draw();
    Open();
    PickNodes({1, 2});
    Tick({{0, "0"}, {2, "0"}});
    Click(CDlgBoundarySettings::kAddDisplacementId);
    // Two nodes with two directions each give four signs, each made of one polygon and one line.
    EXPECT_EQ(Items("DisplacementBoundary", "polygons").size(), 4u);
    EXPECT_EQ(Items("DisplacementBoundary", "lines").size(), 4u);
    PickFaces(elements_->GetElementById(1), {1, 2});
    Click(CDlgBoundarySettings::kAddSurfaceLoadId);
    PickFaces(elements_->GetElementById(1), {2});
    Click(CDlgBoundarySettings::kAddSurfaceLoadId);
    // Face 2 is loaded twice but drawn once, so there are two lines, not three.
    EXPECT_EQ(Items("SurfaceCondition", "lines").size(), 2u);
}

TEST_F(BoundarySigns, ThePictureShowsMagentaSignsAtTheConstrainedNodes) {
    AddPlate(2);
    Complete();
    view_.SetViewMode(1, false, false);
    view_.FitWorld();
    // Room round the plate for the signs below it.
    view_.ZoomCamera(0.5);
    Open();
    PickNodes({1, 2, 3});
    Tick({{1, "0"}});
    Click(CDlgBoundarySettings::kAddDisplacementId);
    // The picture is taken after the add, since the signs don't exist before it.
    const plat::img::Image picture = scene::RenderView(view_);
    plat::img::Save(picture, testsupport::ScreenshotPath("boundary_signs"));
    const std::vector<scene::Key> lines = Items("DisplacementBoundary", "lines");
    ASSERT_EQ(lines.size(), 3u);
    for (scene::Key line : lines) {
        scene::Point node;
        scene::Point base;
        // The line runs from the node to the base of the sign, and the order of its ends matters
        // for the comparison below.
        scene::Show_Line(line, node, base);
        EXPECT_LT(base.y, node.y) << "the sign lies below the node";
        // The middle of the line is tested because it is clear of the mesh edges that meet at the
        // node.
        const scene::Point middle((node.x + base.x) / 2, (node.y + base.y) / 2, (node.z + base.z) / 2);
        EXPECT_TRUE(MagentaNear(picture, Pixel(middle))) << node.x;
    }
    // The mesh's edges are of another colour: the unconstrained top edge has none.
    EXPECT_FALSE(MagentaNear(picture, Pixel({0.5f, 1, 0})));
    // This is a node without a condition. It shows that the check for magenta isn't met by the
    // mesh itself.
    EXPECT_FALSE(MagentaNear(picture, Pixel({1, 1, 0})));
}

}  // namespace
}  // namespace setup_test
