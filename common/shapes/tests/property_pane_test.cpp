// A region mark in the markup property pane: a value typed into one of its
// rows reaches the mark, unclamped.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/com_function.h"
#include "frame/tq_resources.h"
#include "frame/ui_manager.h"
#include "markup/mark_style.h"
#include "platform/ui/styles.h"
#include "propgrid/mark_prop_list.h"
#include "propgrid/prop_collection.h"
#include "propgrid/workspace_dim_information.h"
#include "shapes/kq_mark3d_mt_shape.h"
#include "shapes/kq_mark3d_zq_circle.h"
#include "shapes_fixture.h"

namespace {

using namespace shapes_test;
namespace ui = plat::ui;

class RegionMarkPane : public Shapes {
protected:
    RegionMarkPane() {
        CMarkStyle::MarkStytleInitial();
        std::string error;
        EXPECT_TRUE(LoadTqResources(COMMON_RES_DIR, &error)) << error;
        parent_.Create(nullptr, 0, {0, 0, 600, 600}, ui::WS_OVERLAPPED | ui::WS_VISIBLE);
        pane_ = std::make_unique<CWorkSpaceDimInformation>();
        EXPECT_TRUE(pane_->Create("属性", &parent_, {300, 0, 600, 600}, true, 4101,
                                  ui::WS_CHILD | ui::WS_VISIBLE | ui::CBRS_RIGHT));
        app_.getUIManager()->SetMarkupPropPane(pane_.get());
    }
    ~RegionMarkPane() override { app_.getUIManager()->SetMarkupPropPane(nullptr); }

    ui::PropertyGridProperty* Row(CKqPropObject* prop) {
        return pane_->GetPropList()->FindItemByData(reinterpret_cast<ui::ItemData>(prop));
    }
    static CKqPropObject* Item(CKqMarkObject& mark, const char* group, const char* item) {
        return mark.GetPropCollection()->FindGroupByDisplayName(group)->FindProp(item);
    }

    ui::Window parent_;
    std::unique_ptr<CWorkSpaceDimInformation> pane_;
};

TEST_F(RegionMarkPane, TypedValuesReachTheMarkUnclamped) {
    auto* horseshoe = Make<CKqMark3DMTShape>([](CKqMark3DMTShape& m) {
                          m.Create({0, 0, 0}, {4, 0, 0}, {0, -1, 0}, 2, {0, 0, 1});
                      }).release();
    horseshoe->SetType("结构单元");
    ASSERT_EQ(CComFunction::AppendMarkUp(horseshoe), 1);
    pane_->UpDataPropList(horseshoe);
    ASSERT_NE(Row(Item(*horseshoe, "第一点", "x坐标")), nullptr);
    ASSERT_TRUE(Row(Item(*horseshoe, "第一点", "x坐标"))->UserEditText("-5"));
    EXPECT_DOUBLE_EQ(horseshoe->GetFirstPoint().x, -5) << "no range of its own: -5 stays -5";
    ASSERT_TRUE(Row(Item(*horseshoe, "半径", "半径"))->UserEditText("250"));
    EXPECT_DOUBLE_EQ(horseshoe->GetRadius(), 250);

    auto* circle = Make<CKqMark3DZQCircle>([](CKqMark3DZQCircle& m) {
                       m.Create(HPoint{1, 1, 0}, 1.0F, HPoint{0, 0, 1});
                   }).release();
    circle->SetType("增强结构单元");
    ASSERT_EQ(CComFunction::AppendMarkUp(circle), 1);
    pane_->UpDataPropList(circle);
    ASSERT_TRUE(Row(Item(*circle, "起点", "y坐标"))->UserEditText("-3.5"));
    EXPECT_FLOAT_EQ(circle->GetCentre().y, -3.5F);
}

}  // namespace
