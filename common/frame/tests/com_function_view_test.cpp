// The scene helpers that work on the active view: sheet and window points,
// the world point under a window point, the colour bar, and pictures read
// through the view.
#include <cmath>

#include "display/color_bar.h"
#include "display/contour_data.h"
#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/system_config.h"
#include "mesh/element.h"
#include "mesh/element_table.h"
#include "platform/imaging/image_file.h"
#include "setup/material.h"
#include "setup/material_table.h"
#include "view_stack_fixture.h"

namespace view_test {
namespace {

namespace fs = std::filesystem;
namespace scene = plat::scene;

class SheetPoints : public ViewStack {
protected:
    // Init is left to the test, which first asks for a point while there is no sheet.
    SheetPoints() { view_.SetWindowSize(600, 400); }  // ratio 1.5
};

void ExpectNear(const scene::Point& actual, const scene::Point& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(SheetPoints, SheetAndWindowPointsOfAnA4Sheet) {
    EXPECT_EQ(CComFunction::NoCamaraPtToWindowPt({148.5f, 105, 0}), scene::Point(0, 0, 0)) << "no sheet yet";
    Init();
    // 148.5 and 105 are half of 297 and 210, so the middle of the sheet falls on the middle of the
    // window.
    ExpectNear(CComFunction::NoCamaraPtToWindowPt({148.5f, 105, 0}), {0, 0, 0});
    // The sheet fills the window's height, and its ratio of about 1.414 is narrower than the
    // window's 1.5, which leaves a strip on each side. The left edge lies at (1.5 - 1.414) / 1.5 -
    // 1, about -0.943, and the right edge mirrors it.
    ExpectNear(CComFunction::NoCamaraPtToWindowPt({0, 0, 0}), {(1.5f - 297.0f / 210) / 1.5f - 1, -1, 0});
    ExpectNear(CComFunction::NoCamaraPtToWindowPt({297, 210, 0}), {1 - (1.5f - 297.0f / 210) / 1.5f, 1, 0});
    for (scene::Point sheet : {scene::Point(0, 0, 0), scene::Point(12.5f, 200, 0), scene::Point(297, 7, 0)}) {
        ExpectNear(CComFunction::WindowPtToNoCamaraPt(CComFunction::NoCamaraPtToWindowPt(sheet)), sheet);
    }
    // A point off the z = 0 plane is refused in both directions with the zero point. That is also
    // a valid answer, the window's middle one way and the sheet's corner the other, so callers
    // cannot recognise a refusal by it.
    EXPECT_EQ(CComFunction::NoCamaraPtToWindowPt({10, 10, 0.2f}), scene::Point(0, 0, 0));
    EXPECT_EQ(CComFunction::WindowPtToNoCamaraPt({0.5f, 0.5f, 0.01f}), scene::Point(0, 0, 0));
}

class ViewFunctions : public ViewStack {
protected:
    ViewFunctions() {
        Init();
        scene::HCamera camera;
        camera.position = {0, 0, -5};
        camera.fieldWidth = camera.fieldHeight = 4;
        // Without perspective a window point keeps its x and y at every depth, so the tests can
        // check z by itself.
        camera.projection = "orthographic";
        view_.SetCamera(camera);
    }

    CFileObject* AddFile() { return document_.AppendFileObjToList(document_.BuildFile("f")); }
};

TEST_F(ViewFunctions, TheWorldPointUnderAWindowPoint) {
    int hits = 0;
    EXPECT_EQ(CComFunction::TranslateWindowsPointToPartsPoint(nullptr, {0, 0, 0}, hits), scene::Point(0, 0, 0));
    // -1 marks a call without a view, as distinct from 0 for a point with nothing under it.
    EXPECT_EQ(hits, -1);

    // Nothing there: the point on the plane of the camera's target.
    const scene::Point onTarget = CComFunction::TranslateWindowsPointToPartsPoint(modelView_, {0.5f, 0, 0}, hits);
    EXPECT_EQ(hits, 0);
    // Only the size of x is checked, since its sign depends on the side the camera looks from.
    EXPECT_NEAR(std::fabs(onTarget.x), 2.0f, 1e-3f);  // a quarter of the 8 units the 2:1 window shows across
    EXPECT_NEAR(onTarget.z, 0, 1e-3f);

    scene::Open_Segment_By_Key(document_.GetRootKey());
    // Seen from z = -5 the polygon at z = 1 lies behind the target's plane, so a z of 1 can come
    // only from the polygon and not from the fallback used above. The window point 0.1, 0.1 is 0.4
    // and 0.2 units off the middle, well inside its edges.
    const scene::Point corners[4] = {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};
    scene::Insert_Polygon(4, corners);
    scene::Close_Segment();
    const scene::Point hit = CComFunction::TranslateWindowsPointToPartsPoint(modelView_, {0.1f, 0.1f, 0}, hits);
    EXPECT_GT(hits, 0);
    EXPECT_NEAR(hit.z, 1, 1e-3f) << "on the polygon";
}

TEST_F(ViewFunctions, TheColourBarFollowsTheShowMode) {
    CComFunction::UpdateColorBar(false);
    EXPECT_EQ(document_.GetTirnContour().GetColorBar(), nullptr) << "no current data set";

    CFileObject* file = AddFile();
    for (int id : {1, 2, 5}) file->GetMaterialTable()->AddMaterial(std::make_unique<CMaterial>(id));
    document_.GetShowProp().SetShowMode(MATERIAL_MODE);
    CComFunction::UpdateColorBar(false);
    // The pointer is used for the rest of the test, so later updates must refill this bar and not
    // replace it.
    CColorBar* bar = document_.GetTirnContour().GetColorBar();
    ASSERT_NE(bar, nullptr) << "made on first use";
    // The materials are 1, 2 and 5, yet the bar shows 1 to 3: its labels count the materials and
    // do not repeat their ids.
    EXPECT_EQ(bar->GetList(), (std::vector<std::string>{"1", "2", "3"}));
    double low = 0, high = 0;
    bar->GetRealyMaxAndMin(low, high);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 3);
    EXPECT_EQ(bar->GetColorMap()->Getname(), "Mat");
    // Material mode stores -1 here, while the variable mode at the end of the test stores the
    // variable's GetShowDouble.
    EXPECT_EQ(CSystemConfig::GetInstance()->GetColorBarTextIndex(), -1);

    // Strengths from 10 to 20 give the range 10 to 21.
    CElementTable& elements = *file->GetElementTable();
    elements.SetElementSize(2);
    for (int id : {1, 2}) {
        auto element = std::make_unique<CElement>(file);
        element->SetElementID(id);
        elements.AddElement(std::move(element));
    }
    // After the heading each row pairs an element id with its strength, so the elements 1 and 2
    // added above get 10 and 20.
    services_test::WriteFile(sandbox_.Root() / "strength.txt", "heading\n1 10\n2 20\n");
    elements.ReadElementStrength(sandbox_.Root() / "strength.txt");
    document_.GetShowProp().SetShowMode(STRENGTH_MODE);
    CComFunction::UpdateColorBar(false);
    EXPECT_EQ(bar->GetColorMap()->Getname(), "Strength Model");
    EXPECT_GT(bar->GetListCount(), 1);
    // The top of the range is held just below 1. For the middle, (15.5 - 10) / (21 - 10) = 0.5.
    EXPECT_NEAR(bar->GetRadio(21), 0.999999, 1e-9) << "21 is the top";
    EXPECT_NEAR(bar->GetRadio(15.5), 0.5, 1e-9);

    // A variable: its range, levels and name.
    CContourDatas& variables = *document_.GetTirnContour().GetContourDataCol();
    CContourData* sx = variables.CreateContourData("Sx");
    sx->SetMinValue(-4);
    sx->SetMaxValue(6);
    sx->InitColorMapValue();
    // Node mode takes the bar's name and levels from the variable chosen here.
    variables.SetContourDataName("Sx", nullptr);
    document_.GetShowProp().SetShowMode(NODE_MODE);
    CComFunction::UpdateColorBar(false);
    EXPECT_EQ(bar->GetColorMap()->Getname(), "Sx");
    EXPECT_EQ(bar->GetList(), std::vector<std::string>(sx->GetValueList().begin(), sx->GetValueList().end()));
    EXPECT_EQ(CSystemConfig::GetInstance()->GetColorBarTextIndex(), sx->GetShowDouble());
}

TEST_F(ViewFunctions, APictureIsReadThroughTheView) {
    plat::img::Image picture = plat::img::Image::Filled(2, 3, 10, 20, 30);
    // The one pixel that differs shows the order of the result: column 1 of row 2 in a picture two
    // wide is index 2 * 2 + 1 = 5, so the pixels run row by row starting with row 0.
    picture.Pixel(1, 2)[1] = 99;
    const fs::path png = sandbox_.Root() / "p.png";
    ASSERT_TRUE(plat::img::Save(picture, png));
    // Reading works through a segment under the overwrite key. Equal counts before and after show
    // that none is left behind, also when the reading fails.
    auto segmentsOfOverwrite = [&] {
        scene::Open_Segment_By_Key(view_.GetOverwriteKey());
        scene::Begin_Segment_Search("*");
        int count = 0;
        scene::Show_Segment_Count(count);
        scene::End_Segment_Search();
        scene::Close_Segment();
        return count;
    };
    const int segments = segmentsOfOverwrite();

    std::string format;
    int width = 0, height = 0;
    std::vector<scene::HPixelRGBA> pixels;
    ASSERT_TRUE(CComFunction::ReadImage(png, format, width, height, pixels));
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 3);
    ASSERT_EQ(pixels.size(), 6u);
    EXPECT_EQ(pixels[0], scene::HPixelRGBA(10, 20, 30, 255));
    EXPECT_EQ(pixels[5], scene::HPixelRGBA(10, 99, 30, 255));
    // Only the tail of the format is compared; the part before it is left open.
    EXPECT_TRUE(format.ends_with(",down-sample=on,local=on")) << format;
    EXPECT_EQ(segmentsOfOverwrite(), segments) << "the reading segment is gone";

    // Both copies hold proper PNG data, so it is the name that gets them refused: the extension
    // must be png in small letters.
    fs::copy_file(png, sandbox_.Root() / "p.gif");
    fs::copy_file(png, sandbox_.Root() / "p.PNG");
    for (const char* name : {"p.gif", "p.PNG", "missing.png"}) {
        // A known text and an empty list go in, so a failed reading that wrote to either would be
        // noticed.
        format = "kept";
        pixels.clear();
        EXPECT_FALSE(CComFunction::ReadImage(sandbox_.Root() / name, format, width, height, pixels)) << name;
        EXPECT_EQ(format, "kept");
        EXPECT_TRUE(pixels.empty());
        EXPECT_EQ(segmentsOfOverwrite(), segments) << name;
    }
}

TEST_F(ViewFunctions, TheRedrawRoad) {
    int redraws = 0;
    view_.SetRepaintHandler([&](scene::HBaseView&) { ++redraws; });
    CComFunction::Update();
    EXPECT_EQ(redraws, 1);
    CComFunction::ForceUpdate();
    // Only a lower bound is set: a forced update must repaint at least once more but may do so
    // several times.
    EXPECT_GE(redraws, 2);
    EXPECT_EQ(CComFunction::GetBaseView(), &view_);
    // Without an active document there is no base view, and Update must still return quietly,
    // leaving log_ empty.
    app_.setActiveDocument(nullptr);
    CComFunction::Update();
    EXPECT_EQ(CComFunction::GetBaseView(), nullptr);
    EXPECT_TRUE(log_.empty()) << log_.front();
}

}  // namespace
}  // namespace view_test
