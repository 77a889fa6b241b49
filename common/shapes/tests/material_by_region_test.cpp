// A material given through a region mark, end to end: the mark made by its
// dialog, "设置材料" running the material dialog, a pick of 3 then of 5.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "frame/system_config.h"
#include "frame/tq_resources.h"
#include "frame/ui_manager.h"
#include "mesh/cell.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/messages.h"
#include "setup/dlg_modify_material.h"
#include "setup/material.h"
#include "setup/material_table.h"
#include "shapes/dlg_draw_circles.h"
#include "shapes/dlg_draw_horseshoes.h"
#include "shapes/dlg_draw_jgzq_rectangle.h"
#include "platform/imaging/image_file.h"
#include "platform/scene/view/display.h"
#include "platform/scene/view/view_modes.h"
#include "shapes_fixture.h"

namespace {

using namespace shapes_test;
namespace ui = plat::ui;

// Floats just below 1024 are about 0.00006 apart, so the area checks allow 1e-3 rather than asking
// for equality.
constexpr double kOrigin = 1000;  // the grid lies near 1000, where float rounding shows

// An 8 by 8 grid of unit elements, 64 in all, which start with material 1. The tests tell a cut
// from a mere change of material by the element count and the table's change count.
class MaterialByRegion : public Shapes {
protected:
    MaterialByRegion() {
        // EXPECT and not ASSERT, since ASSERT returns from the function and cannot be used in a
        // constructor.
        std::string error;
        EXPECT_TRUE(LoadTqResources(COMMON_RES_DIR, &error)) << error;
        CSystemConfig::GetInstance()->SetLanguage("CHS");
        Grid(8, 8, kOrigin, kOrigin);
        for (int id : {1, 3, 5}) file_->GetMaterialTable()->AddMaterial(std::make_unique<CMaterial>(id));
        Complete();
    }

    // Holds values and no element pointers, so a snapshot stays usable after a later cut has
    // changed the table. Both maps have the same keys.
    struct Snapshot {
        std::map<int, int> materials;  // by element id
        std::map<int, double> areas;
        unsigned long long changes = 0;
    };
    Snapshot Take() const {
        Snapshot s;
        for (const CElement* element : file_->GetElementTable()->GetElements()) {
            if (element == nullptr) continue;
            s.materials[element->GetElementID()] = element->GetMaterialId();
            s.areas[element->GetElementID()] = Area(*element);
        }
        s.changes = file_->GetElementTable()->GetChangeCount();
        return s;
    }
    // Shoelace formula over the corner nodes, with the modulo closing the outline from the last
    // corner to the first. Taking kOrigin off first keeps the products small, so less precision is
    // lost when they cancel. The absolute value makes the corner direction irrelevant. Only x and
    // y count, so the elements must lie flat in z. A unit square at (2,3) sums to -3 + 3 + 4 - 2 =
    // 2, halved to 1.
    double Area(const CElement& element) const {
        std::vector<int> ids;
        element.GetCellIds(ids);
        double twice = 0;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const MPoint3 a = file_->GetCellTable()->GetCellById(ids[i])->GetCellPoint();
            const MPoint3 b = file_->GetCellTable()->GetCellById(ids[(i + 1) % ids.size()])->GetCellPoint();
            twice += (a.x - kOrigin) * (b.y - kOrigin) - (b.x - kOrigin) * (a.y - kOrigin);
        }
        return std::fabs(twice) / 2;
    }
    // Elements of other materials add 0; a material nobody has gives 0.
    static double AreaOf(const Snapshot& s, int material) {
        double sum = 0;
        for (const auto& [id, m] : s.materials) sum += m == material ? s.areas.at(id) : 0;
        return sum;
    }

    // "设置材料" on the mark: the material dialog picks 3, then 5, and the
    // data set is taken after each pick.
    std::pair<Snapshot, Snapshot> PickThreeThenFive(CKqMarkObject& mark) {
        std::pair<Snapshot, Snapshot> taken;
        // Must be queued before SetMaterial(), which opens the dialog; the handler then fills the
        // local snapshots while that call is still running. The cast to a reference throws if some
        // other dialog comes up, so a wrong dialog cannot pass unnoticed.
        driver_.QueueModal([&](ui::Dialog& dialog) {
            auto& material = dynamic_cast<CDlgModifyMaterial_Mark&>(dialog);
            for (const char* number : {"3", "5"}) {
                ui::ComboBox& combo = material.GetCombo();
                combo.SetCurSel(combo.FindStringExact(-1, number));
                // The selection change is sent by hand because in Win32 setting a combo's
                // selection from code raises no CBN_SELCHANGE; only a user's choice does.
                dialog.SendMessage(ui::WM_COMMAND, ui::MakeWParam(CDlgModifyMaterial_Mark::kComboId, ui::CBN_SELCHANGE),
                                   0);
                (number[0] == '3' ? taken.first : taken.second) = Take();
            }
        });
        mark.SetMaterial();
        return taken;
    }

    CTqUIManager& Ui() { return *app_.getUIManager(); }
};

// The corners (2.5,1.5) and (5.5,4.25) lie inside elements, so the outline has to split them. The
// inside measures 3 x 2.75 = 8.25, leaving 55.75 of the 64 to material 1.
TEST_F(MaterialByRegion, AReinforcedRectangleCutsOnceAndItsInsideTakesTheMaterial) {
    CDlgDrawJGZQRectangle* dialog = Ui().ShowDrawJGZQRectangle();
    dialog->SetFirstPoint({static_cast<float>(kOrigin + 2.5), static_cast<float>(kOrigin + 1.5), 0});
    dialog->SetSecondPoint({static_cast<float>(kOrigin + 5.5), static_cast<float>(kOrigin + 4.25), 0});
    dialog->CreateFromInput();
    CKqMarkObject* mark = dialog->GetCreatedMark();
    ASSERT_NE(mark, nullptr);
    const Snapshot before = Take();
    EXPECT_EQ(before.materials.size(), 64u) << "making the mark cuts nothing";

    const auto [afterThree, afterFive] = PickThreeThenFive(*mark);
    EXPECT_GT(afterThree.materials.size(), 64u) << "the mesh was cut along the outline";
    EXPECT_NEAR(AreaOf(afterThree, 3), 3.0 * 2.75, 1e-3);
    EXPECT_EQ(afterFive.changes, afterThree.changes) << "the second pick cuts nothing";
    // Built from the first pick by turning 3 into 5, so comparing whole maps also catches an
    // element that was added, lost or renumbered.
    std::map<int, int> expected = afterThree.materials;
    for (auto& [id, m] : expected) m = m == 3 ? 5 : m;
    EXPECT_EQ(afterFive.materials, expected) << "same ids; inside 5, others as they were";
    EXPECT_NEAR(AreaOf(afterFive, 5), 3.0 * 2.75, 1e-3);
    EXPECT_NEAR(AreaOf(afterFive, 1), 64 - 3.0 * 2.75, 1e-3);
}

TEST_F(MaterialByRegion, EscapeStopsTheCutAndTheModelStaysAsItWas) {
    CDlgDrawZQCircle* dialog = Ui().ShowDrawZQCircleDlg();
    dialog->SetCenterPoint({static_cast<float>(kOrigin + 4), static_cast<float>(kOrigin + 4), 0}, {0, 0, 1});
    dialog->SetRadius(2.2);
    dialog->CreateFromInput();
    CKqMarkObject* mark = dialog->GetCreatedMark();
    ASSERT_NE(mark, nullptr);
    const Snapshot before = Take();
    // Counted from the calls made so far, so the key goes down at the first input call after this
    // line. It is set only now because showing the dialog and making the mark come before it.
    driver_.pressEscapeAt = driver_.inputCalls + 1;
    std::vector<int> ids;
    mark->ComputeCrossElement(ids);
    EXPECT_TRUE(ids.empty());
    const Snapshot stopped = Take();
    EXPECT_EQ(stopped.materials, before.materials);
    EXPECT_EQ(stopped.changes, before.changes);
    // The stopped cut is not remembered: the next request cuts.
    plat::ui::Desktop::Get().Keys().SetDown(plat::ui::VK_ESCAPE, false);
    // The same mark is asked again, which shows that it did not keep the stopped attempt as a
    // finished cut.
    mark->ComputeCrossElement(ids);
    EXPECT_FALSE(ids.empty());
    EXPECT_GT(Take().materials.size(), 64u);
}

// The expected areas are the full circle, about 15.2, and for the horseshoe a 3 x 2 rectangle plus
// half a disc of radius 1.5, about 9.53. The makers are run one at a time inside the loop, so the
// second mark is made only after the first has been checked.
TEST_F(MaterialByRegion, TheReinforcedCircleAndHorseshoeCutOnceToo) {
    const std::vector<std::pair<std::function<CKqMarkObject*()>, double>> shapes{
        {[&] {
             CDlgDrawZQCircle* dialog = Ui().ShowDrawZQCircleDlg();
             dialog->SetCenterPoint({static_cast<float>(kOrigin + 4), static_cast<float>(kOrigin + 4), 0}, {0, 0, 1});
             dialog->SetRadius(2.2);
             dialog->CreateFromInput();
             return dialog->GetCreatedMark();
         },
         M_PI * 2.2 * 2.2},
        {[&] {
             CDlgDrawZQMTShape* dialog = Ui().ShowDrawZQMTShape();
             dialog->SetNormal({0, 0, 1});
             dialog->SetFirstPoint({static_cast<float>(kOrigin + 2.5), static_cast<float>(kOrigin + 3.5), 0});
             dialog->SetSecondPoint({static_cast<float>(kOrigin + 5.5), static_cast<float>(kOrigin + 3.5), 0});
             dialog->SetThirdPoint({static_cast<float>(kOrigin + 2.5), static_cast<float>(kOrigin + 1.5), 0});
             dialog->SetRadius(1.5F);
             dialog->CreateFromInput();
             return dialog->GetCreatedMark();
         },
         3.0 * 2 + M_PI * 1.5 * 1.5 / 2},
    };
    for (const auto& [make, area] : shapes) {
        CKqMarkObject* mark = make();
        ASSERT_NE(mark, nullptr);
        SCOPED_TRACE(mark->getName());
        const auto [afterThree, afterFive] = PickThreeThenFive(*mark);
        EXPECT_EQ(afterFive.changes, afterThree.changes);
        // The arcs are followed by chords between their crossings with the
        // element edges, a unit apart: a little less than the true area.
        EXPECT_LE(AreaOf(afterFive, 5), area);
        // The chords lie inside the arcs, so some area is lost; the bound allows 6 percent. For
        // the horseshoe that means more than about 8.96 out of 9.53.
        EXPECT_GT(AreaOf(afterFive, 5), 0.94 * area);
        EXPECT_EQ(afterFive.materials.size(), afterThree.materials.size());
        // The next shape starts over from material 1 everywhere.
        for (CElement* element : file_->GetElementTable()->GetElements()) {
            // Only the materials are reset; the mesh keeps the cuts of the first shape. Without
            // this the circle's 5s would be added to the horseshoe's area.
            if (element != nullptr) element->SetMaterialId(1);
        }
    }
}

// The centre is a grid node and the radius 0.5 is less than an element, so the circle passes
// through just the four elements meeting there. Ids run from 1 along rows of eight: column 3 of
// row 3, both from 0, is 3 x 8 + 3 + 1 = 28, its neighbour 29, and the row above 36 and 37.
TEST_F(MaterialByRegion, APlainCircleGivesItsCrossedElementsTheMaterialWithoutCutting) {
    CDlgDrawCircle* dialog = Ui().ShowDrawCircleDlg();
    dialog->SetCenterPoint({static_cast<float>(kOrigin + 4), static_cast<float>(kOrigin + 4), 0}, {0, 0, 1});
    dialog->SetRadius(0.5);
    dialog->CreateFromInput();
    CKqMarkObject* mark = dialog->GetCreatedMark();
    ASSERT_NE(mark, nullptr);
    const Snapshot before = Take();
    const auto [afterThree, afterFive] = PickThreeThenFive(*mark);
    // Compared with the state before the dialog, not just between picks, so a cut at the first
    // pick would show as well.
    EXPECT_EQ(afterFive.changes, before.changes);
    EXPECT_EQ(afterFive.materials.size(), 64u);
    std::vector<int> five;
    for (const auto& [id, m] : afterFive.materials)
        if (m == 5) five.push_back(id);
    EXPECT_EQ(five, (std::vector<int>{28, 29, 36, 37})) << "the four elements round the centre";
}

struct Rgb {
    int r, g, b;
};

// Pixels are stored row by row, four bytes each, and the pair is x then y. At width 100, pixel
// (3,2) starts at byte (2 x 100 + 3) x 4 = 812. The pixel must lie within the picture, as nothing
// is checked here.
Rgb At(const plat::img::Image& image, std::pair<int, int> at) {
    const std::size_t i = (static_cast<std::size_t>(at.second) * image.width + at.first) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

TEST_F(MaterialByRegion, PictureOfAMaterialZoneAndAHorseshoeOverIt) {
    CDlgDrawZQCircle* circle = Ui().ShowDrawZQCircleDlg();
    circle->SetCenterPoint({static_cast<float>(kOrigin + 4), static_cast<float>(kOrigin + 4), 0}, {0, 0, 1});
    circle->SetRadius(2.2);
    circle->CreateFromInput();
    ASSERT_NE(circle->GetCreatedMark(), nullptr);
    // The snapshots are not needed; the call is made to cut the mesh and leave material 5 inside
    // the circle for the picture.
    PickThreeThenFive(*circle->GetCreatedMark());
    CDlgDrawMTShape* horseshoe = Ui().ShowDrawMTShape();
    horseshoe->SetNormal({0, 0, 1});
    horseshoe->SetFirstPoint({static_cast<float>(kOrigin + 2.5), static_cast<float>(kOrigin + 3.5), 0});
    horseshoe->SetSecondPoint({static_cast<float>(kOrigin + 5.5), static_cast<float>(kOrigin + 3.5), 0});
    horseshoe->SetThirdPoint({static_cast<float>(kOrigin + 2.5), static_cast<float>(kOrigin + 1.5), 0});
    horseshoe->SetRadius(1.5F);
    horseshoe->CreateFromInput();
    ASSERT_NE(horseshoe->GetCreatedMark(), nullptr);

    // Looking down on the grid, which fills the view's height.
    scene::Camera camera;
    camera.target = {static_cast<float>(kOrigin + 4), static_cast<float>(kOrigin + 4), 0};
    camera.position = {camera.target.x, camera.target.y, 20};
    camera.up = {0, 1, 0};
    // Nine units of height around y 4 cover -0.5 to 8.5, so the grid's 8 units fit with half a
    // unit to spare at top and bottom.
    camera.fieldWidth = 18;
    camera.fieldHeight = 9;
    camera.projection = "orthographic";
    view_.SetCamera(camera);
    const plat::img::Image picture = scene::RenderView(view_);
    ASSERT_TRUE(plat::img::Save(picture, std::filesystem::path(SHAPES_PICTURE_DIR) / "region_shapes.png"));

    // Turns grid coordinates into a pixel. Window coordinates run from -1 to 1 with y upwards
    // while picture rows count downwards, hence 1 - y: the window's (0,0) in a 400 by 200 picture
    // is pixel (200,100). The view's segment has to be open while "." is resolved, and is closed
    // again before returning.
    const auto pixel = [&](double x, double y) {
        scene::Point window;
        const scene::Point world{static_cast<float>(kOrigin + x), static_cast<float>(kOrigin + y), 0};
        scene::Open_Segment_By_Key(view_.GetSceneKey());
        scene::Compute_Coordinates(".", "world", world, "local window", window);
        scene::Close_Segment();
        return std::pair<int, int>{static_cast<int>((window.x + 1) * picture.width / 2),
                                   static_cast<int>((1 - window.y) * picture.height / 2)};
    };
    const auto same = [](Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    // Inside the circle the zone's colour, outside the material-1 colour.
    const Rgb zone = At(picture, pixel(4.6, 3.1));
    const Rgb outside = At(picture, pixel(0.5, 7.5));
    EXPECT_FALSE(same(zone, outside));
    // About 1.2 from the circle's centre but 1.6 from the arch's, so it lies in the zone and
    // outside the horseshoe.
    EXPECT_TRUE(same(At(picture, pixel(3.2, 4.9)), zone)) << "the zone follows the circle";
    EXPECT_TRUE(same(At(picture, pixel(7.5, 0.5)), outside));
    // The magenta arch of the horseshoe, on top of the zone.
    bool magenta = false;
    // The arch is centred at (4,3.5) with radius 1.5, so its top is at y 5.
    const auto apex = pixel(4, 5);
    // Searches 7 by 7 pixels, because the line is thin and the conversion to whole pixels can miss
    // it slightly. The colour limits are loose so that a blended edge pixel can still count.
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            const Rgb c = At(picture, {apex.first + dx, apex.second + dy});
            magenta = magenta || (c.r > 200 && c.g < 60 && c.b > 200);
        }
    EXPECT_TRUE(magenta);
}

}  // namespace
