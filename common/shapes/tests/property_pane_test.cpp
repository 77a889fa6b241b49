// A region mark in the markup property pane: a value typed into one of its
// rows reaches the mark, unclamped.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "foundation/com_function.h"
#include "frame/tq_resources.h"
#include "frame/ui_manager.h"
#include "markup/mark_style.h"
#include "platform/system/numbers.h"
#include "platform/ui/styles.h"
#include "propgrid/mark_prop_list.h"
#include "propgrid/prop_collection.h"
#include "propgrid/workspace_dim_information.h"
#include "shapes/kq_mark3d_cylinder.h"
#include "shapes/kq_mark3d_mt_shape.h"
#include "shapes/kq_mark3d_zq_circle.h"
#include "shapes_fixture.h"

namespace {

using namespace shapes_test;
namespace ui = plat::ui;

// Joins a real property pane to the application, so that text typed into a row takes the same path
// as in the program: row, property, mark.
class RegionMarkPane : public Shapes {
protected:
    RegionMarkPane() {
        CMarkStyle::MarkStytleInitial();
        std::string error;
        EXPECT_TRUE(LoadTqResources(COMMON_RES_DIR, &error)) << error;
        // The parent window has to exist before the pane is created as its child, and the pane is
        // made known to the UI manager only once it is complete.
        parent_.Create(nullptr, 0, {0, 0, 600, 600}, ui::WS_OVERLAPPED | ui::WS_VISIBLE);
        pane_ = std::make_unique<CWorkSpaceDimInformation>();
        EXPECT_TRUE(pane_->Create("属性", &parent_, {300, 0, 600, 600}, true, 4101,
                                  ui::WS_CHILD | ui::WS_VISIBLE | ui::CBRS_RIGHT));
        app_.getUIManager()->SetMarkupPropPane(pane_.get());
    }
    // The UI manager holds a bare pointer to the pane. It is reset here because the members are
    // destroyed after this body, and the manager would otherwise keep a dangling pointer.
    ~RegionMarkPane() override { app_.getUIManager()->SetMarkupPropPane(nullptr); }

    // Each row carries the address of the mark's property as its item data, which is how row and
    // property find each other. The mark must be the one now in the pane; otherwise there is no
    // row to find.
    ui::PropertyGridProperty* Row(CKqPropObject* prop) {
        return pane_->GetPropList()->FindItemByData(reinterpret_cast<ui::ItemData>(prop));
    }
    // The group must exist, since the result of looking it up is used at once.
    static CKqPropObject* Item(CKqMarkObject& mark, const char* group, const char* item) {
        return mark.GetPropCollection()->FindGroupByDisplayName(group)->FindProp(item);
    }

    // Declared before the pane, so the pane is destroyed first, while its parent window is still
    // there.
    ui::Window parent_;
    std::unique_ptr<CWorkSpaceDimInformation> pane_;
};

TEST_F(RegionMarkPane, TypedValuesReachTheMarkUnclamped) {
    auto* horseshoe = Make<CKqMark3DMTShape>([](CKqMark3DMTShape& m) {
                          m.Create({0, 0, 0}, {4, 0, 0}, {0, -1, 0}, 2, {0, 0, 1});
                      }).release();
    horseshoe->SetType("结构单元");
    ASSERT_EQ(CComFunction::AppendMarkUp(horseshoe), 1);
    // Fills the pane with this mark's rows; it has to run before a row is looked up.
    pane_->UpDataPropList(horseshoe);
    ASSERT_NE(Row(Item(*horseshoe, "第一点", "x坐标")), nullptr);
    ASSERT_TRUE(Row(Item(*horseshoe, "第一点", "x坐标"))->UserEditText("-5"));
    EXPECT_DOUBLE_EQ(horseshoe->GetFirstPoint().x, -5) << "no range of its own: -5 stays -5";
    ASSERT_TRUE(Row(Item(*horseshoe, "半径", "半径"))->UserEditText("250"));
    // The first point now lies at x = -5, so the chord is 9 long and its half 4.5. A radius of 250
    // is well above that and is stored as typed.
    EXPECT_DOUBLE_EQ(horseshoe->GetRadius(), 250);

    auto* circle = Make<CKqMark3DZQCircle>([](CKqMark3DZQCircle& m) {
                       m.Create(HPoint{1, 1, 0}, 1.0F, HPoint{0, 0, 1});
                   }).release();
    circle->SetType("增强结构单元");
    ASSERT_EQ(CComFunction::AppendMarkUp(circle), 1);
    pane_->UpDataPropList(circle);
    ASSERT_TRUE(Row(Item(*circle, "起点", "y坐标"))->UserEditText("-3.5"));
    // Compared as float because this circle is created from scene points, whose coordinates are
    // floats.
    EXPECT_FLOAT_EQ(circle->GetCentre().y, -3.5F);
}

// A size of a region mark is a number above zero (an arch's radius may be 0):
// anything else is refused with the number-entry message and the row shows
// the size the mark kept, which never reaches the scene.
TEST_F(RegionMarkPane, ASizeOutsideItsRangeIsRefusedAndKept) {
    auto* cylinder = Make<CKqMark3DCylinder>([](CKqMark3DCylinder& m) {
                         m.Create(HPoint{1, 1, 0}, 1.0F, 2.0F, HPoint{0, 0, 1});
                     }).release();
    cylinder->SetType("结构单元");
    ASSERT_EQ(CComFunction::AppendMarkUp(cylinder), 1);
    auto* circle = Make<CKqMark3DZQCircle>([](CKqMark3DZQCircle& m) {
                       m.Create(HPoint{1, 1, 0}, 1.0F, HPoint{0, 0, 1});
                   }).release();
    circle->SetType("增强结构单元");
    ASSERT_EQ(CComFunction::AppendMarkUp(circle), 1);
    auto* horseshoe = Make<CKqMark3DMTShape>([](CKqMark3DMTShape& m) {
                          m.Create({0, 0, 0}, {4, 0, 0}, {0, -1, 0}, 3, {0, 0, 1});
                      }).release();
    horseshoe->SetType("结构单元");
    ASSERT_EQ(CComFunction::AppendMarkUp(horseshoe), 1);

    const auto radius = [&] { return cylinder->GetRadius(); };
    const auto height = [&] { return cylinder->GetHeight(); };
    // This radius is a float; the cast lets it share the double signature of the other sizes.
    const auto circleRadius = [&] { return static_cast<double>(circle->GetRadius()); };
    const auto archRadius = [&] { return horseshoe->GetRadius(); };
    // The cases run in order on the same three marks, and a size accepted in one is the start of
    // the next. For this reason the refused inputs of each size come before an accepted one.
    // "1e999" is beyond double; "1e39" fits a double but not the float radius of the circle, which
    // ends near 3.4e38.
    const struct {
        CKqMarkObject* mark;
        const char* group;
        const char* item;
        const char* typed;
        std::function<double()> size;
        double after;
        bool refused;
    } cases[] = {
        {cylinder, "参数", "半径", "-1", radius, 1, true},
        {cylinder, "参数", "半径", "0", radius, 1, true},
        {cylinder, "参数", "半径", "1e999", radius, 1, true},
        {cylinder, "参数", "半径", "0.25", radius, 0.25, false},
        {cylinder, "参数", "高度", "-2", height, 2, true},
        {cylinder, "参数", "高度", "5", height, 5, false},
        {circle, "半径", "半径", "-0.5", circleRadius, 1, true},
        {circle, "半径", "半径", "1e39", circleRadius, 1, true},
        {circle, "半径", "半径", "3", circleRadius, 3, false},
        {horseshoe, "半径", "半径", "-1", archRadius, 3, true},
        {horseshoe, "半径", "半径", "0", archRadius, 2, false},  // the half circle on the chord of 4
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " \"" + c.typed + "\"");
        // The pane shows one mark at a time and is filled anew for each case, so the row is looked
        // up after this and not kept.
        pane_->UpDataPropList(c.mark);
        ui::PropertyGridProperty* row = Row(Item(*c.mark, c.group, c.item));
        ASSERT_NE(row, nullptr);
        const double before = c.size();
        // Drops the messages of earlier cases, so that the count below is this case's alone.
        driver_.ClearMessageBoxes();
        row->UserEditText(c.typed);
        EXPECT_DOUBLE_EQ(c.size(), c.after);
        EXPECT_EQ(driver_.MessageBoxes().size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(driver_.MessageBoxes()[0].text, "请输入一个数字。");
            // The row's text is turned back into a number, so the check does not depend on how
            // many decimals the pane shows.
            EXPECT_DOUBLE_EQ(plat::sys::AtoF(ui::PropertyValueToText(row->GetValue())), before);
        }
    }
}

}  // namespace
