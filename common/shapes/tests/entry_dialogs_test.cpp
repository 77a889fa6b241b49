// The shape-entry dialogs without a screen: what the tools write, the
// checks, the marks they make and name, the live edit, the buttons.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/command_manager.h"
#include "frame/draw_commands.h"
#include "frame/system_config.h"
#include "frame/tq_resources.h"
#include "frame/ui_manager.h"
#include "markup/kq_mark_selection_line.h"
#include "markup/kq_mark_zq3d_line.h"
#include "markup/mark_collect.h"
#include "operators/draw_circle_ops.h"
#include "operators/draw_line_ops.h"
#include "platform/imaging/image.h"
#include "platform/scene/camera.h"
#include "platform/scene/view/display.h"
#include "platform/scene/view/event_info.h"
#include "platform/scene/view/view_modes.h"
#include "platform/system/numbers.h"
#include "platform/ui/messages.h"
#include "propgrid/prop_collection.h"
#include "shapes/dlg_draw_circles.h"
#include "shapes/dlg_draw_cylinder.h"
#include "shapes/dlg_draw_horseshoes.h"
#include "shapes/dlg_draw_jgzq_rectangle.h"
#include "shapes/dlg_draw_lines.h"
#include "shapes/kq_mark3d_circle.h"
#include "shapes/kq_mark3d_cylinder.h"
#include "shapes/kq_mark3d_line.h"
#include "shapes/kq_mark3d_mt_shape.h"
#include "shapes/kq_mark3d_zq_circle.h"
#include "shapes/kq_mark3d_zq_mt_shape.h"
#include "shapes/kq_mark3d_zq_rectangle.h"
#include "shapes/mesh_outline_segments.h"
#include "shapes_fixture.h"

namespace {

using namespace shapes_test;
namespace ui = plat::ui;
using HPoint = plat::scene::Point;

// Fixture for the dialog tests. Resources are loaded and the language set to Chinese before a
// dialog is shown, because captions and messages are compared as Chinese texts. The helpers reach
// controls by id and read message boxes back from the driver, so a test can act as the user does
// and then look at the marks of the document and the tool of the view.
class EntryDialogs : public Shapes {
protected:
    EntryDialogs() {
        std::string error;
        EXPECT_TRUE(LoadTqResources(COMMON_RES_DIR, &error)) << error;
        CSystemConfig::GetInstance()->SetLanguage("CHS");
        Grid(4, 4);
        Complete();
    }
    CTqUIManager& Ui() { return *app_.getUIManager(); }

    // Goes through the edit's user input path, unlike SetWindowText, which some tests call on
    // purpose. The assertion leaves only this helper: a missing box is reported by its id, but the
    // calling test runs on.
    static void Type(ui::Dialog& dialog, int id, const std::string& text) {
        auto* edit = dialog.GetDlgItemAs<ui::Edit>(id);
        ASSERT_NE(edit, nullptr) << id;
        edit->UserReplaceText(text);
    }
    // The id must exist in the dialog, as the item is used without a check.
    static std::string Text(const ui::Dialog& dialog, int id) { return dialog.GetDlgItem(id)->GetWindowText(); }
    // Sends the command a button click would send, so the button itself needs no mouse event and
    // no focus.
    static void Press(ui::Dialog& dialog, int id) { dialog.SendMessage(ui::WM_COMMAND, id, 0); }

    // Texts recorded since the last ClearMessageBoxes, in the order they came up. Tests clear the
    // record just before the step they look at, so that an exact comparison also proves that no
    // further message appeared.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& record : driver_.MessageBoxes()) texts.push_back(record.text);
        return texts;
    }
    // A copy of the list, so a test can hold it while marks are added or removed. The pointers
    // still belong to the document and dangle once their mark is deleted.
    std::vector<CKqMarkObject*> Marks() const {
        const auto& list = document_.GetMarkCol()->GetMarkuObjList();
        return {list.begin(), list.end()};
    }
    // Without a tool the answer is an empty text and not null, which keeps EXPECT_STREQ comparing
    // two real strings.
    const char* CurrentOperatorName() const {
        auto* op = view_.GetTqOperator();
        return op != nullptr ? op->GetName() : "";
    }
    // -1 stands both for no tool at all and for a tool that is no CMyBaseOp.
    int CurrentOperatorId() const {
        auto* op = dynamic_cast<CMyBaseOp*>(view_.GetTqOperator());
        return op != nullptr ? op->GetID() : -1;
    }
};

// Shows the dialogs one after the other and checks caption and visibility. The circle dialog goes
// first and in more detail: its boxes are filled, it is shown again, and the same object must come
// back with the boxes emptied.
TEST_F(EntryDialogs, EveryShowOperationMakesItsDialogOnceWithEmptyBoxes) {
    CDlgDrawCircle* circle = Ui().ShowDrawCircleDlg();
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(circle->IsWindowVisible());
    EXPECT_EQ(circle->GetWindowText(), "绘制圆");
    // The boxes show six decimals. 1.5 and -2 are exact in single precision, so the expected texts
    // carry no rounding.
    circle->SetCenterPoint({1.5F, -2, 7}, {0, 0, 1});
    EXPECT_EQ(Text(*circle, 2310), "1.500000");
    EXPECT_EQ(Text(*circle, 2311), "-2.000000");
    EXPECT_EQ(Ui().ShowDrawCircleDlg(), circle) << "made once";
    EXPECT_EQ(Text(*circle, 2310), "") << "shown again with empty boxes";

    const std::vector<std::pair<std::function<ui::Dialog*()>, std::string>> shows{
        {[&] { return Ui().ShowDrawLineDlg(); }, "绘制直线"},
        {[&] { return Ui().ShowDrawZQLineDlg(); }, "绘制直线"},
        {[&] { return Ui().ShowDrawSelectionLineDlg(); }, "绘制选择直线"},
        {[&] { return Ui().ShowDrawZQCircleDlg(); }, "绘制圆"},
        {[&] { return Ui().ShowDrawCircleModelDlg(); }, "绘制圆"},
        {[&] { return Ui().ShowDrawCylinderDlg(); }, "绘制圆柱"},
        {[&] { return Ui().ShowDrawMTShape(); }, "绘制马蹄形"},
        {[&] { return Ui().ShowDrawZQMTShape(); }, "绘制马蹄形"},
        {[&] { return Ui().ShowDrawJGZQRectangle(); }, "增强结构单元:矩形"},
    };
    for (const auto& [show, caption] : shows) {
        ui::Dialog* dialog = show();
        ASSERT_NE(dialog, nullptr) << caption;
        EXPECT_EQ(dialog->GetWindowText(), caption);
        EXPECT_TRUE(dialog->IsWindowVisible()) << caption;
    }
    // The hidden boxes of the flat shapes.
    EXPECT_FALSE(Ui().GetDrawLineDlg()->GetDlgItem(2305)->IsWindowVisible());
    EXPECT_FALSE(Ui().GetDrawJGZQRectangleDlg()->GetDlgItem(2326)->IsWindowVisible());
    // This box can be seen but not typed into, unlike the one above, which is hidden.
    EXPECT_TRUE(Ui().GetDrawJGZQRectangleDlg()->GetDlgItemAs<ui::Edit>(2329)->IsReadOnly());

    // ClearUI destroys some dialogs and spares others: the getters of the circle and line dialogs
    // answer null afterwards, while the two checked next still hand out their object.
    Ui().ClearUI();
    EXPECT_EQ(Ui().GetDrawCircleDlg(), nullptr);
    EXPECT_EQ(Ui().GetDrawLineDlg(), nullptr);
    EXPECT_NE(Ui().GetDrawZQMTShapeDlg(), nullptr) << "kept for the process";
    EXPECT_NE(Ui().GetDrawSelectionLineDlg(), nullptr) << "kept for the process";
    // Takes the active document away for one call; it is put back below so that the fixture does
    // not end without one.
    app_.setActiveDocument(nullptr);
    EXPECT_EQ(Ui().ShowDrawCircleDlg(), nullptr) << "no document, no dialog";
    app_.setActiveDocument(&document_);
}

// Two kinds of bad input are told apart here. An empty box is reported by its own name, in the
// order the dialog checks its boxes, while a filled box with an unusable text gets the general
// number message and the focus. Neither may leave a mark behind.
TEST_F(EntryDialogs, EmptyBoxesAreNamedInCheckOrderAndAnythingElseReads) {
    // The boxes in `filled` get the text "1"; the message must then name the first box in check
    // order that is still empty. Both texts are the same message in the two interface languages.
    struct Case {
        std::function<CDlgDrawMarkBase*()> show;
        std::vector<int> filled;
        std::string message;
        std::string english;
    };
    // Check order is not id order. The reinforced rectangle runs 2366, 2369, 2367, 2368 (first x,
    // first y, second x, second y), so with the first three filled the y of the second point is
    // missing. The selection line swaps its middle ids in the same way: 2394, 2396, 2395, 2397.
    const std::vector<Case> cases{
        {[&] { return Ui().ShowDrawLineDlg(); }, {}, "请输入起点x数据!", "Please enter the x of the start point!"},
        {[&] { return Ui().ShowDrawLineDlg(); }, {2303, 2304, 2306}, "请输入终点y数据!",
         "Please enter the y of the end point!"},
        {[&] { return Ui().ShowDrawLineDlg(); }, {2303, 2304}, "请输入终点x数据!", "Please enter the x of the end point!"},
        {[&] { return Ui().ShowDrawCircleDlg(); }, {2310, 2311}, "请输入半径", "Please enter the radius"},
        {[&] { return Ui().ShowDrawCylinderDlg(); }, {2341, 2342, 2343, 2344}, "请输入高度!", "Please enter the height!"},
        {[&] { return Ui().ShowDrawCylinderDlg(); }, {2341, 2342}, "请输入起点z数据!",
         "Please enter the z of the start point!"},
        {[&] { return Ui().ShowDrawMTShape(); }, {2314, 2315, 2316, 2317, 2318, 2319, 2320, 2321}, "请输入第三点z数据!",
         "Please enter the z of the third point!"},
        {[&] { return Ui().ShowDrawMTShape(); }, {2314, 2315, 2316, 2317, 2318, 2319}, "请输入第三点x数据!",
         "Please enter the x of the third point!"},
        {[&] { return Ui().ShowDrawMTShape(); }, {2314, 2315, 2316, 2317, 2318, 2319, 2320}, "请输入第三点y数据!",
         "Please enter the y of the third point!"},
        {[&] { return Ui().ShowDrawZQMTShape(); }, {2349}, "请输入第一点y数据!", "Please enter the y of the first point!"},
        {[&] { return Ui().ShowDrawZQCircleDlg(); }, {2346, 2347}, "请输入半径", "Please enter the radius"},
        {[&] { return Ui().ShowDrawZQCircleDlg(); }, {2346}, "请输入起点y数据!", "Please enter the y of the start point!"},
        {[&] { return Ui().ShowDrawJGZQRectangle(); }, {2366, 2369, 2367}, "请输入第二点y数据!",
         "Please enter the y of the second point!"},
        {[&] { return Ui().ShowDrawZQLineDlg(); }, {2359}, "请输入起点y数据!", "Please enter the y of the start point!"},
        {[&] { return Ui().ShowDrawSelectionLineDlg(); }, {2394, 2396, 2395}, "请输入终点y数据!",
         "Please enter the y of the end point!"},
    };
    // The second round meets dialogs already made in the first, so the language has to be looked
    // up when the message is raised and not when the dialog is built.
    for (const char* language : {"CHS", "ENG"}) {
        CSystemConfig::GetInstance()->SetLanguage(language);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.message);
            // Showing a dialog empties its boxes. Several cases use the same dialog one after the
            // other and rely on this, or values of the case before would fill the gap being
            // tested.
            CDlgDrawMarkBase* dialog = c.show();
            for (int id : c.filled) Type(*dialog, id, "1");
            driver_.ClearMessageBoxes();
            const std::size_t before = Marks().size();
            dialog->CreateFromInput();
            // Comparing the whole list requires exactly one message: with several boxes empty, the
            // check stops at the first.
            EXPECT_EQ(Messages(), std::vector<std::string>{std::string(language) == "ENG" ? c.english : c.message});
            EXPECT_EQ(Marks().size(), before);
            EXPECT_EQ(dialog->GetCreatedMark(), nullptr);
        }
    }
    // The refusals below are compared with the Chinese text, and the configuration is a single
    // shared object, so the English of the last round has to be undone.
    CSystemConfig::GetInstance()->SetLanguage("CHS");
    // A text that is no number, or a radius not above zero, is refused with
    // the number-entry message and nothing is drawn.
    const struct {
        std::function<CDlgDrawMarkBase*()> show;
        std::vector<std::pair<int, const char*>> typed;
        // Id of the one box whose text is unusable. The rest hold good numbers, so the refusal can
        // be traced to this box, which must have the focus afterwards.
        int refused;
    } refusals[] = {
        {[&] { return Ui().ShowDrawLineDlg(); }, {{2303, "abc"}, {2304, "1"}, {2306, "1"}, {2307, "2"}}, 2303},
        {[&] { return Ui().ShowDrawLineDlg(); }, {{2303, "1"}, {2304, "3s"}, {2306, "1"}, {2307, "2"}}, 2304},
        {[&] { return Ui().ShowDrawLineDlg(); }, {{2303, "1"}, {2304, "1"}, {2306, "0x10"}, {2307, "2"}}, 2306},
        {[&] { return Ui().ShowDrawZQCircleDlg(); }, {{2346, "1"}, {2347, "1"}, {2348, "-1"}}, 2348},
        {[&] { return Ui().ShowDrawZQCircleDlg(); }, {{2346, "1"}, {2347, "1"}, {2348, "0"}}, 2348},
    };
    // The table covers plain letters, a number with a letter behind it ("3s"), hexadecimal
    // notation ("0x10"), and for a radius the values -1 and 0. A reader that stops at the first
    // odd character would take "3s" as 3, and this loop would catch it.
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.refused);
        CDlgDrawMarkBase* dialog = r.show();
        for (const auto& [id, text] : r.typed) Type(*dialog, id, text);
        driver_.ClearMessageBoxes();
        const std::size_t before = Marks().size();
        dialog->CreateFromInput();
        EXPECT_EQ(Messages(), std::vector<std::string>{"请输入一个数字。"});
        EXPECT_EQ(Marks().size(), before);
        EXPECT_EQ(dialog->GetCreatedMark(), nullptr);
        // The focus goes to the refused box, so the user can correct it straight away.
        EXPECT_EQ(plat::ui::Window::GetFocus(), dialog->GetDlgItem(r.refused));
    }
}

// Checks how the number in a mark's name is chosen. Three circles and a cylinder count on
// together, so the cylinder is the fourth. The rectangles start again at 1, and so does the
// selection line, although its type text is the same as that of the circles: the text does not
// decide the count.
TEST_F(EntryDialogs, MarksAreNamedAmongTheirTypeNumberAndTyped) {
    CDlgDrawCircle* circle = Ui().ShowDrawCircleDlg();
    // The values are set anew in each round. Three circles of the same centre and radius make
    // three marks; equal shapes are not merged.
    for (int i = 0; i < 3; ++i) {
        circle->SetCenterPoint({1, 1, 0}, {0, 0, 1});
        circle->SetRadius(0.5);
        circle->CreateFromInput();
    }
    CDlgDrawCylinder* cylinder = Ui().ShowDrawCylinderDlg();
    cylinder->SetStartPoint({1, 1, 0}, {0, 0, 1});
    cylinder->SetRadius(1);
    cylinder->SetHeight(2);
    cylinder->SetAxisDirection({0, 0, 1});
    cylinder->CreateFromInput();
    CDlgDrawJGZQRectangle* rectangle = Ui().ShowDrawJGZQRectangle();
    for (int i = 0; i < 2; ++i) {
        rectangle->SetFirstPoint({0, 0, 0});
        rectangle->SetSecondPoint({1, 1, 0});
        rectangle->CreateFromInput();
    }
    CDlgDrawSelectionLine* selection = Ui().ShowDrawSelectionLineDlg();
    selection->SetStartPoint({0, 0.5F, 0});
    selection->SetEndPoint({4, 0.5F, 0});
    selection->CreateFromInput();

    // Name and type text are collected in the order of the document's list, so the comparison
    // below also fixes that marks are appended as they are made.
    std::vector<std::pair<std::string, std::string>> named;
    for (const CKqMarkObject* mark : Marks()) named.emplace_back(mark->getName(), mark->GetType());
    EXPECT_EQ(named, (std::vector<std::pair<std::string, std::string>>{{"3D圆1", "结构单元"},
                                                                         {"3D圆2", "结构单元"},
                                                                         {"3D圆3", "结构单元"},
                                                                         {"3D圆柱4", "结构单元"},
                                                                         {"矩形1", "增强结构单元"},
                                                                         {"矩形2", "增强结构单元"},
                                                                         {"3D选择线1", "结构单元"}}));
    // The segment of a mark lies directly under the symbol segment. ARefusedMarkLeavesNoSegment
    // depends on this when it counts the children there.
    for (const CKqMarkObject* mark : Marks()) {
        EXPECT_EQ(plat::scene::Show_Owner_By_Key(mark->GetMarkKey()), SymbolKey()) << mark->getName();
    }
}

// Live editing: once a mark is made, a value typed into a box must change that mark at once,
// without Apply. Three dialogs are taken as samples, the horseshoe with its nine coordinates and
// its radius.
TEST_F(EntryDialogs, EveryBoxReachesItsSetter) {
    // Each row: the dialog, its mark made from the tool's values, then a box
    // typed and the mark's value that must follow.
    CDlgDrawCircle* circle = Ui().ShowDrawCircleDlg();
    circle->SetCenterPoint({1, 1, 0}, {0, 0, 1});
    circle->SetRadius(0.5);
    circle->CreateFromInput();
    // The cast gives null both when no mark was made and when it is of another class; the
    // assertion ends the test before the pointer is used.
    auto* c = dynamic_cast<CKqMark3DCircle*>(circle->GetCreatedMark());
    ASSERT_NE(c, nullptr);
    // 0.1 is chosen because it has no exact binary form: as a float it becomes about 0.1000000015,
    // which EXPECT_DOUBLE_EQ tells from the double 0.1. With 0.5 the two paths could not be told
    // apart.
    Type(*circle, 2310, "0.1");
    EXPECT_DOUBLE_EQ(c->GetCentre().x, 0.1) << "2310 passes the double";
    Type(*circle, 2311, "0.1");
    EXPECT_DOUBLE_EQ(c->GetCentre().y, static_cast<double>(0.1F)) << "the others pass single precision";
    Type(*circle, 2313, "2");
    EXPECT_DOUBLE_EQ(c->GetRadius(), 2);
    Type(*circle, 2313, "");
    EXPECT_DOUBLE_EQ(c->GetRadius(), 2) << "an empty box changes nothing";

    // Starts as a valid horseshoe: the chord from (1, 2) to (3, 2) is 2 long, the radius is half
    // of that, and the third point lies 1 below the first.
    CDlgDrawZQMTShape* horseshoe = Ui().ShowDrawZQMTShape();
    horseshoe->SetNormal({0, 0, 1});
    horseshoe->SetFirstPoint({1, 2, 0});
    horseshoe->SetSecondPoint({3, 2, 0});
    horseshoe->SetThirdPoint({1, 1, 0});
    horseshoe->SetRadius(1);
    horseshoe->CreateFromInput();
    auto* h = dynamic_cast<CKqMark3DZQMTShape*>(horseshoe->GetCreatedMark());
    ASSERT_NE(h, nullptr);
    // Each row pairs a box with the coordinate it must change. The functions read the mark when
    // called, so they see the value after the typing. The rows build on one another, because the
    // mark keeps what earlier rows gave it.
    const std::vector<std::pair<int, std::function<double()>>> rows{
        {2349, [&] { return h->GetFirstPoint().x; }},  {2350, [&] { return h->GetFirstPoint().y; }},
        {2351, [&] { return h->GetFirstPoint().z; }},  {2352, [&] { return h->GetSecondPoint().x; }},
        {2353, [&] { return h->GetSecondPoint().y; }}, {2354, [&] { return h->GetSecondPoint().z; }},
        {2355, [&] { return h->GetThirdPoint().x; }},  {2356, [&] { return h->GetThirdPoint().y; }},
        {2357, [&] { return h->GetThirdPoint().z; }},
    };
    for (const auto& [id, value] : rows) {
        // Values that keep the chord and the floor apart, off the plane only by z.
        const double typed = id == 2351 || id == 2354 || id == 2357 ? 0.0 : (id == 2352 ? 3.7 : 0.3 + (id - 2349));
        // Box 2349 gets 0.3, 2350 gets 1.3, 2352 gets 3.7 and 2356 gets 7.3. The x and y boxes all
        // differ, so a value that landed in the wrong coordinate would show. The text has six
        // decimals and the mark takes single precision, hence the tolerance.
        Type(*horseshoe, id, std::to_string(typed));
        EXPECT_NEAR(value(), static_cast<float>(typed), 1e-6) << id;
    }
    // By now the chord runs from (0.3, 1.3) to (3.7, 4.3), about 4.5 long, so a radius of 9 is
    // well above half of it.
    Type(*horseshoe, 2358, "9");
    EXPECT_DOUBLE_EQ(h->GetRadius(), 9);

    CDlgDrawZQLine* line = Ui().ShowDrawZQLineDlg();
    line->SetStartPoint({0, 0, 0});
    line->SetEndPoint({1, 1, 0});
    line->CreateFromInput();
    auto* l = dynamic_cast<CKqMarkZQ3DLine*>(line->GetCreatedMark());
    ASSERT_NE(l, nullptr);
    // A negative coordinate is fine here; the range rule that refuses -1 elsewhere is for sizes.
    Type(*line, 2363, "-3");
    EXPECT_FLOAT_EQ(l->GetSecondPoint().y, -3);
}

// Width and height are not stored apart from the corners: typing one moves the second corner. x
// grows from the first corner by the width, while y falls from it by the height. The first corner
// (1, 2) stays where it is throughout.
TEST_F(EntryDialogs, TheReinforcedRectangleKeepsItsWidthAndHeight) {
    CDlgDrawJGZQRectangle* dialog = Ui().ShowDrawJGZQRectangle();
    dialog->SetFirstPoint({1, 2, 0});
    dialog->SetSecondPoint({4, 4, 0});
    EXPECT_EQ(Text(*dialog, CDlgDrawJGZQRectangle::kWidth), "3.000000");
    struct Row {
        // `typed` goes into `box`, and `moved` is the corner box that must then read `expected`.
        int box;
        std::string typed;
        int moved;
        std::string expected;
    };
    // Traced from the first corner (1, 2): width 5 gives 1 + 5 = 6, and the same width again moves
    // nothing. Width 0 is ignored and leaves 6. Width -2 counts as 2 and gives 1 + 2 = 3. Height 3
    // is taken downwards, 2 - 3 = -1. The rows run on one dialog, so their order matters.
    const std::vector<Row> rows{
        {CDlgDrawJGZQRectangle::kWidth, "5", CDlgDrawJGZQRectangle::kSecondX, "6.000000"},
        {CDlgDrawJGZQRectangle::kWidth, "5", CDlgDrawJGZQRectangle::kSecondX, "6.000000"},
        {CDlgDrawJGZQRectangle::kWidth, "0", CDlgDrawJGZQRectangle::kSecondX, "6.000000"},
        {CDlgDrawJGZQRectangle::kWidth, "-2", CDlgDrawJGZQRectangle::kSecondX, "3.000000"},
        {CDlgDrawJGZQRectangle::kHeight, "3", CDlgDrawJGZQRectangle::kSecondY, "-1.000000"},
    };
    for (const Row& row : rows) {
        // Set by the program and not by Type: the corner has to follow a text change from either
        // source.
        dialog->GetDlgItem(row.box)->SetWindowText(row.typed);
        EXPECT_EQ(Text(*dialog, row.moved), row.expected) << row.typed;
    }
    // Width 3 from x 1 while the corner stands at 4: nothing to move.
    dialog->GetDlgItem(CDlgDrawJGZQRectangle::kSecondX)->SetWindowText("4.000000");
    dialog->GetDlgItem(CDlgDrawJGZQRectangle::kWidth)->SetWindowText("3");
    EXPECT_EQ(Text(*dialog, CDlgDrawJGZQRectangle::kSecondX), "4.000000");

    // A mark follows the corners, always in z = 0.
    dialog->GetDlgItem(CDlgDrawJGZQRectangle::kFirstZ)->SetWindowText("7");
    // The first z box reads 7 at this point, yet the corner checked below has z = 0.
    dialog->CreateFromInput();
    auto* mark = dynamic_cast<CKqMark3DZQRectangle*>(dialog->GetCreatedMark());
    ASSERT_NE(mark, nullptr);
    EXPECT_DOUBLE_EQ(mark->GetFirstCorner().z, 0);
    // The live edit passes through two steps here: the width moves the corner box to 1 + 5 = 6,
    // and the corner box moves the mark. y is still the -1 left by the height row, which shows
    // that a new width does not touch it.
    dialog->GetDlgItem(CDlgDrawJGZQRectangle::kWidth)->SetWindowText("5");
    EXPECT_DOUBLE_EQ(mark->GetSecondCorner().x, 6);
    EXPECT_DOUBLE_EQ(mark->GetSecondCorner().y, -1);
}

// Apply on empty boxes starts the drawing tool and keeps the dialog open; cancel hides the dialog
// and ends the tool. The last two parts try the close box, which acts like cancel but must leave
// the selection line's values in place.
TEST_F(EntryDialogs, ButtonsStartOverCancelAndTheCloseBox) {
    // Name and id of the tool are both compared, since five of the tools share id 12 and the id
    // alone would not tell them apart. The button ids are 1 and 2 except for the selection line,
    // which has its own pair.
    struct Case {
        std::function<CDlgDrawMarkBase*()> show;
        const char* operatorName;
        int operatorId;
        int apply;
        int cancel;
    };
    const std::vector<Case> cases{
        {[&] { return Ui().ShowDrawLineDlg(); }, "HIOpDrawLine", 12, 1, 2},
        {[&] { return Ui().ShowDrawCircleDlg(); }, "HIOpDrawCircle", 12, 1, 2},
        {[&] { return Ui().ShowDrawCylinderDlg(); }, "HIOpDrawCylinder", 12, 1, 2},
        {[&] { return Ui().ShowDrawMTShape(); }, "HIOpDrawMTShape", 12, 1, 2},
        {[&] { return Ui().ShowDrawZQCircleDlg(); }, "HIOpDrawZQCircle", 20, 1, 2},
        {[&] { return Ui().ShowDrawJGZQRectangle(); }, "HIOpDrawJGZQRectangle", 51, 1, 2},
        {[&] { return Ui().ShowDrawZQLineDlg(); }, "HIOpDrawZQLine", 31, 1, 2},
        {[&] { return Ui().ShowDrawZQMTShape(); }, "HIOpDrawZQMTShape", 23, 1, 2},
        {[&] { return Ui().ShowDrawSelectionLineDlg(); }, "HIOpDrawSelectionLine", 12, 2401, 2400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operatorName);
        CDlgDrawMarkBase* dialog = c.show();
        // The dialog was just shown, so its boxes are empty and there is nothing to make a mark
        // from; this press can only start the tool.
        Press(*dialog, c.apply);
        EXPECT_STREQ(CurrentOperatorName(), c.operatorName);
        EXPECT_EQ(CurrentOperatorId(), c.operatorId);
        EXPECT_TRUE(dialog->IsWindowVisible());
        Press(*dialog, c.cancel);
        EXPECT_FALSE(dialog->IsWindowVisible());
        EXPECT_EQ(view_.GetTqOperator(), nullptr) << "cancel ends the tool";
    }
    // Escape is the cancel button of a dialog whose cancel is button 2.
    CDlgDrawCircle* circle = Ui().ShowDrawCircleDlg();
    Press(*circle, 1);
    // The tool was started just above, so that finding none afterwards proves that closing ended
    // it.
    circle->SendMessage(ui::WM_CLOSE, 0, 0);
    EXPECT_FALSE(circle->IsWindowVisible());
    EXPECT_EQ(view_.GetTqOperator(), nullptr);

    // The selection line's close box ends the tool and keeps the boxes.
    CDlgDrawSelectionLine* selection = Ui().ShowDrawSelectionLineDlg();
    Press(*selection, CDlgDrawSelectionLine::kApplyId);
    // Filled in after Apply on purpose. With one point already there, Apply would meet a
    // half-filled dialog, the case that names a missing box at the end of
    // TypedValuesMakeTheMarkOnApply.
    selection->SetStartPoint({1, 2, 0});
    selection->SendMessage(ui::WM_CLOSE, 0, 0);
    EXPECT_FALSE(selection->IsWindowVisible());
    EXPECT_EQ(view_.GetTqOperator(), nullptr);
    // Read while the dialog is hidden; showing it again would empty the box and hide what is being
    // checked.
    EXPECT_EQ(Text(*selection, 2394), "1.000000");
}

// Every mark dialog: values typed without the tool make the mark on "应用",
// as the tool's last click does; the next shape then starts with empty boxes.
TEST_F(EntryDialogs, TypedValuesMakeTheMarkOnApply) {
    // The first entry of `typed` is also the box looked at afterwards to see that the dialog was
    // emptied.
    struct Case {
        std::function<CDlgDrawMarkBase*()> show;
        std::vector<std::pair<int, const char*>> typed;
        int apply;
    };
    // The horseshoe row leaves its radius box 2358 empty and must still make a mark without a
    // message, so the radius is optional there. In the circle and cylinder rows the radius is
    // typed, because those dialogs ask for it.
    const std::vector<Case> cases{
        {[&] { return Ui().ShowDrawLineDlg(); }, {{2303, "0"}, {2304, "0"}, {2306, "2"}, {2307, "2"}}, 1},
        {[&] { return Ui().ShowDrawZQLineDlg(); }, {{2359, "0"}, {2360, "1"}, {2362, "3"}, {2363, "1"}}, 1},
        {[&] { return Ui().ShowDrawSelectionLineDlg(); },
         {{2394, "-1"}, {2396, "1.5"}, {2395, "5"}, {2397, "1.5"}},
         CDlgDrawSelectionLine::kApplyId},
        {[&] { return Ui().ShowDrawCircleDlg(); }, {{2310, "2"}, {2311, "2"}, {2313, "1"}}, 1},
        {[&] { return Ui().ShowDrawZQCircleDlg(); }, {{2346, "2"}, {2347, "2"}, {2348, "1"}}, 1},
        {[&] { return Ui().ShowDrawJGZQRectangle(); }, {{2366, "1"}, {2369, "1"}, {2367, "3"}, {2368, "3"}}, 1},
        {[&] { return Ui().ShowDrawCylinderDlg(); }, {{2341, "2"}, {2342, "2"}, {2343, "0"}, {2344, "1"}, {2345, "1"}}, 1},
        {[&] { return Ui().ShowDrawZQMTShape(); },
         {{2349, "1"}, {2350, "1"}, {2351, "0"}, {2352, "3"}, {2353, "1"}, {2354, "0"}, {2355, "2"}, {2356, "2"},
          {2357, "0"}},
         1},
    };
    for (const Case& c : cases) {
        CDlgDrawMarkBase* dialog = c.show();
        SCOPED_TRACE(dialog->GetWindowText());
        for (const auto& [id, text] : c.typed) Type(*dialog, id, text);
        driver_.ClearMessageBoxes();
        const std::size_t before = Marks().size();
        // One press makes the mark directly from the boxes. No tool click is needed, and the count
        // rises by exactly one.
        Press(*dialog, c.apply);
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(Marks().size(), before + 1);
        EXPECT_EQ(Text(*dialog, c.typed[0].first), "") << "ready for the next shape";
        // A second press finds the boxes empty. If the dialog kept its values, this press would
        // draw the same shape twice.
        Press(*dialog, c.apply);
        EXPECT_EQ(Marks().size(), before + 1) << "empty boxes make nothing";
    }
    // Half-typed: the missing box is named, the values stay for the user to finish.
    CDlgDrawCircle* circle = Ui().ShowDrawCircleDlg();
    // The message record is not cleared here. It was emptied in the last round of the loop, so the
    // single message expected below also shows that Apply with empty boxes said nothing.
    Type(*circle, 2310, "2");
    const std::size_t before = Marks().size();
    Press(*circle, 1);
    EXPECT_EQ(Messages(), std::vector<std::string>{"请输入起点y数据!"});
    EXPECT_EQ(Marks().size(), before);
    // Unlike after a finished mark, the boxes are not emptied, so one more number completes the
    // shape.
    EXPECT_EQ(Text(*circle, 2310), "2");
}

// A reinforced circle typed over the meshed data set shows at once, its
// magenta rim in front of the mesh.
TEST_F(EntryDialogs, ATypedCircleShowsAtOnceAboveTheMesh) {
    CDlgDrawZQCircle* circle = Ui().ShowDrawZQCircleDlg();
    // Centre (2, 2) and radius 1.2 put the rim through (3.2, 2), the point probed in the picture
    // below.
    Type(*circle, 2346, "2");
    Type(*circle, 2347, "2");
    Type(*circle, 2348, "1.2");
    Press(*circle, 1);
    ASSERT_EQ(Marks().size(), 1u);
    // Looks straight down at the middle of the circle. A field of 8 by 4 around (2, 2) reaches
    // from x = -2 to 6 and from y = 0 to 4, so the probed point lies well inside the picture.
    scene::Camera camera;
    camera.target = {2, 2, 0};
    camera.position = {2, 2, 20};
    camera.up = {0, 1, 0};
    camera.fieldWidth = 8;
    camera.fieldHeight = 4;
    camera.projection = "orthographic";
    view_.SetCamera(camera);
    const plat::img::Image picture = scene::RenderView(view_);
    scene::Point window;
    // "." means the open segment, so the view's segment has to be open while the world point is
    // turned into window coordinates.
    scene::Open_Segment_By_Key(view_.GetSceneKey());
    scene::Compute_Coordinates(".", "world", {3.2F, 2, 0}, "local window", window);
    scene::Close_Segment();
    // Window coordinates run from -1 to 1 with y upwards, while picture rows count from the top,
    // hence 1 - y. In a picture 800 wide, x = 0.3 gives column 1.3 * 800 / 2 = 520.
    const int px = static_cast<int>((window.x + 1) * picture.width / 2);
    const int py = static_cast<int>((1 - window.y) * picture.height / 2);
    bool magenta = false;
    // Searches 7 by 7 pixels, as the thin rim may fall a pixel or two beside the computed place.
    // The index is not checked against the picture, so the probed point must stay at least 3
    // pixels from its edge.
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            const std::size_t i = (static_cast<std::size_t>(py + dy) * picture.width + px + dx) * 4;
            // Four bytes a pixel, row by row. Strong red and blue with little green is taken as
            // magenta, with some room for blending at the edge of the line.
            magenta = magenta || (picture.rgba[i] > 200 && picture.rgba[i + 1] < 60 && picture.rgba[i + 2] > 200);
        }
    }
    EXPECT_TRUE(magenta) << "the rim at (3.2, 2)";
}

// Making the line and dividing along it are separate steps: after CreateFromInput the line has no
// cells yet, and Apply fills them in.
TEST_F(EntryDialogs, SelectionLineApplyDividesOnce) {
    CDlgDrawSelectionLine* dialog = Ui().ShowDrawSelectionLineDlg();
    dialog->SetStartPoint({-1, 1.5F, 0});
    dialog->SetEndPoint({5, 1.5F, 0});
    dialog->CreateFromInput();
    auto* line = dynamic_cast<CKqMarkSelectionLine*>(dialog->GetCreatedMark());
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->GetCells().empty());
    Press(*dialog, CDlgDrawSelectionLine::kApplyId);
    // The dialog has let go of the line by now, but the mark lives on in the document, so the
    // pointer can still be read. With no created mark left, another Apply has no line to divide a
    // second time.
    const std::vector<int> divided = line->GetCells();
    EXPECT_FALSE(divided.empty());
    EXPECT_EQ(dialog->GetCreatedMark(), nullptr);
}

// ClearUI destroys dialogs while tools are running. A dialog that goes takes along the tool it
// started, but must not end one that belongs to another dialog. Three situations are tried in
// turn.
TEST_F(EntryDialogs, ADestroyedDialogEndsOnlyItsOwnTool) {
    CDlgDrawCircle* circle = Ui().ShowDrawCircleDlg();
    Press(*circle, 1);
    ASSERT_STREQ(CurrentOperatorName(), "HIOpDrawCircle");
    Ui().ClearUI();
    EXPECT_EQ(view_.GetTqOperator(), nullptr);

    CDlgDrawLine* line = Ui().ShowDrawLineDlg();
    Press(*line, 1);
    // Now two dialogs exist, and the running tool is the one started from the line dialog. Showing
    // the circle dialog does not make the tool its own.
    Ui().ShowDrawCircleDlg();
    Ui().ClearUI();
    EXPECT_EQ(view_.GetTqOperator(), nullptr) << "the line tool belonged to the line dialog";

    // Installed by hand, without pressing a button of a dialog. The line dialog went with the
    // ClearUI above, so this time the circle dialog is destroyed while a foreign tool runs, and
    // the tool has to survive.
    modelView_->localSetTqOperator(new HIOpDrawSelectionLine(modelView_, 12));
    Ui().ShowDrawCircleDlg();
    Ui().ClearUI();
    EXPECT_STREQ(CurrentOperatorName(), "HIOpDrawSelectionLine") << "another dialog's tool stays";
}

// The circle model dialog draws an outline into the data set's own segment and makes no mark. The
// dialog keeps the key of that circle, and each redraw replaces it, so that the data set holds one
// circle however often a value changes.
TEST_F(EntryDialogs, TheCircleOutlineReplacesTheLastOneInItsDataSet) {
    // Counts the circles lying directly in the outline segment of the data set. Two segments are
    // opened, one inside the other, so two closes are needed before returning, or later calls
    // would work in the wrong segment.
    const auto circles = [&] {
        int count = 0;
        plat::scene::Open_Segment_By_Key(file_->GetKey());
        plat::scene::Open_Segment(mesh_outline::kCircleSegment);
        plat::scene::Begin_Contents_Search(".", "circles");
        plat::scene::Show_Contents_Count(count);
        plat::scene::End_Contents_Search();
        plat::scene::Close_Segment();
        plat::scene::Close_Segment();
        return count;
    };
    CDlgDrawCircleModel* dialog = Ui().ShowDrawCircleModelDlg();
    dialog->SetCenterPoint({1, 1, 0}, {0, 0, 1});
    dialog->SetRadius(1);
    dialog->CreateFromInput();
    EXPECT_EQ(circles(), 1);
    // Remembered to show further down that a new radius makes a new circle with another key.
    const auto first = dialog->GetOutlineKey();
    // In the data set's plane, with the look of the other mesh outlines.
    plat::scene::Point centre;
    float radius = 0;
    plat::scene::Vector normal;
    // Ends the test if the key is no circle, as the values checked below would then mean nothing.
    ASSERT_TRUE(plat::scene::Show_Circle_By_Radius(first, centre, radius, normal));
    EXPECT_FLOAT_EQ(centre.x, 1);
    EXPECT_FLOAT_EQ(centre.y, 1);
    EXPECT_FLOAT_EQ(radius, 1);
    EXPECT_FLOAT_EQ(normal.z, 1);
    // The look is set on the segment that owns the circle and not on the circle itself, so that
    // segment is opened to read it.
    plat::scene::Open_Segment_By_Key(plat::scene::Show_Owner_By_Key(first));
    float lineWeight = 0, edgeWeight = 0;
    EXPECT_TRUE(plat::scene::Show_Line_Weight(lineWeight));
    EXPECT_TRUE(plat::scene::Show_Edge_Weight(edgeWeight));
    // Colour, visibility and rendering options are joined with spaces into one text, so a single
    // comparison covers all three.
    const std::string look = plat::scene::Show_Color() + " " + plat::scene::Show_Visibility() + " " +
                             plat::scene::Show_Rendering_Options();
    plat::scene::Close_Segment();
    EXPECT_EQ(look,
              "faces=(r=0 g=0 b=1),edges=(r=1 g=0 b=0),lines=(r=1 g=0 b=0) lines=on,edges=on,faces=on depth range=(0,0)");
    EXPECT_FLOAT_EQ(lineWeight, 2);
    EXPECT_FLOAT_EQ(edgeWeight, 2);
    // No Apply is pressed: the redraw comes from typing alone. The count stays at 1 while the key
    // changes, so the old circle was removed and a new one put in.
    Type(*dialog, 2372, "2");
    EXPECT_EQ(circles(), 1) << "the typed radius redraws it";
    EXPECT_NE(dialog->GetOutlineKey(), first);
    // Emptying the x of the centre is reported at once, and the circle drawn last stays as it was.
    Type(*dialog, 2370, "");
    EXPECT_EQ(Messages(), std::vector<std::string>{"请输入起点x数据!"});
    EXPECT_EQ(circles(), 1);
    // Apply closes this dialog, unlike in the mark dialogs, where it stays open. The dialog also
    // gives up the key of its outline.
    Press(*dialog, 1);
    EXPECT_EQ(dialog->GetOutlineKey(), plat::scene::kNoKey);
    EXPECT_FALSE(dialog->IsWindowVisible());
    // The record was not cleared, so it still holds the one message from the emptied box.
    Type(*dialog, 2372, "3");
    EXPECT_EQ(Messages().size(), 1u) << "nothing redraws once the outline is forgotten";
}

// Runs the whole tool with mouse events: a move fills the centre, the first click fixes it,
// further moves fill the radius, and the second click makes the mark and ends the tool. Values
// pass from the tool through the dialog's boxes into the mark.
TEST_F(EntryDialogs, TheToolsClicksFillTheDialogAndTheLastOneMakesTheMark) {
    // Hands one event to the view at a window position in pixels, the way real input would arrive.
    const auto send = [&](plat::scene::HEventType type, int x, int y, unsigned flags) {
        plat::scene::HEventInfo event(&view_);
        event.SetPoint(type, x, y, flags);
        view_.HandleEvent(event);
    };
    // A move comes before the press, as with a real mouse. The button flag is set for the press
    // and no longer for the release.
    const auto click = [&](int x, int y) {
        send(plat::scene::HE_MouseMove, x, y, 0);
        send(plat::scene::HE_LButtonDown, x, y, plat::scene::MVO_LBUTTON);
        send(plat::scene::HE_LButtonUp, x, y, 0);
    };
    // The view is turned to the x-y plane and zoomed before the first event, so the pixel
    // positions used below fall on the plane of the grid.
    view_.SetViewMode(plat::scene::HViewXY, false, false);
    modelView_->OnViewZoomwindow();
    // The tool is started by its command and brings up the dialog itself. That is why the dialog
    // is fetched with Get here; a Show call would hide a tool that failed to do so.
    document_.getCmdManager()->SendRunCommand(CDrawZQCircleCommand::kType, 0, 0);
    CDlgDrawZQCircle* dialog = Ui().GetDrawZQCircleDlg();
    ASSERT_NE(dialog, nullptr) << "the tool shows its dialog";
    EXPECT_TRUE(dialog->IsWindowVisible());
    send(plat::scene::HE_MouseMove, 400, 200, 0);
    EXPECT_FALSE(Text(*dialog, 2346).empty()) << "a move before the first click fills the centre";
    click(400, 200);
    send(plat::scene::HE_MouseMove, 440, 200, 0);
    // Only the sign is checked: 40 pixels to the right of the centre is some positive length, and
    // how long depends on the zoom.
    EXPECT_GT(plat::sys::AtoF(Text(*dialog, 2348)), 0) << "later moves fill the radius";
    EXPECT_TRUE(Marks().empty());
    click(440, 200);
    EXPECT_EQ(view_.GetTqOperator(), nullptr);
    ASSERT_EQ(Marks().size(), 1u);
    EXPECT_EQ(Marks().front()->GetTypeId(), CKqMark3DZQCircle::kTypeId);
    // The dialog holds the very mark the tool made, so values typed from here on would edit it.
    EXPECT_EQ(dialog->GetCreatedMark(), Marks().front());
}

// ---- mends ----

TEST_F(EntryDialogs, AMarkDeletedWhileItsDialogIsOpenIsNotEdited) {
    // The dialog stays open with its values while the document deletes the mark behind it. The
    // dialog has to notice by itself, as the test does not tell it.
    CDlgDrawCircle* dialog = Ui().ShowDrawCircleDlg();
    dialog->SetCenterPoint({1, 1, 0}, {0, 0, 1});
    dialog->SetRadius(0.5);
    dialog->CreateFromInput();
    CKqMarkObject* mark = dialog->GetCreatedMark();
    ASSERT_NE(mark, nullptr);
    // From here on `mark` points to a deleted object and must not be used; the checks below ask
    // the dialog and the document instead.
    ASSERT_EQ(document_.DeleteMarkObjToCol(mark), 1);
    EXPECT_EQ(dialog->GetCreatedMark(), nullptr);
    Type(*dialog, 2313, "3");  // must not reach the freed mark (sanitizer build)
    EXPECT_TRUE(Marks().empty());
}

// A dialog whose marks the document refuses: the collection takes no mark
// without a GUID.
class RefusedCircleDialog : public CDlgDrawMarkBase {
public:
    // Borrows the circle dialog's template, its three box ids and its tool name, so it can be
    // built without resources of its own.
    explicit RefusedCircleDialog(CTqModelView* owner)
        : CDlgDrawMarkBase(CDlgDrawCircle::IDD, owner, nullptr, {2310, 2311, 2313}, "HIOpDrawCircle", 12, {}) {}
    // The boxes are not read; the shape is fixed. MakeMark runs the function to fill in the mark
    // before the document is asked to take it, and its answer is kept for the test to look at.
    void CreateFromInput() override {
        made_ = MakeMark<CKqMark3DCircle>(
            [](CKqMark3DCircle& mark) {
                mark.Create({1, 1, 0}, 0.5F, {0, 0, 1});
                mark.SetGuid("");
            },
            "3D圆", "结构单元");
    }
    // This dialog has no tool to offer; the test calls CreateFromInput directly and presses no
    // button.
    plat::scene::HBaseOperator* NewOperator(CTqModelView*, int) override { return nullptr; }
    // The mark from the last attempt, or null when the document did not take it.
    CKqMark3DCircle* made_ = nullptr;
};

TEST_F(EntryDialogs, ARefusedMarkLeavesNoSegment) {
    // Counts the segments directly under the symbol segment, the place where a mark keeps its
    // drawing. The segment is closed again before returning, so the count can be taken repeatedly.
    const auto children = [&] {
        int count = 0;
        plat::scene::Open_Segment_By_Key(SymbolKey());
        plat::scene::Begin_Contents_Search(".", "segments");
        plat::scene::Show_Contents_Count(count);
        plat::scene::End_Contents_Search();
        plat::scene::Close_Segment();
        return count;
    };
    // Compared with a count from before and not with 0, so segments already there do not matter.
    const int before = children();
    RefusedCircleDialog dialog(modelView_);
    dialog.CreateFromInput();
    EXPECT_EQ(dialog.made_, nullptr);
    EXPECT_EQ(children(), before) << "the refused mark's segment went with it";
    EXPECT_EQ(dialog.GetCreatedMark(), nullptr);
    EXPECT_TRUE(Marks().empty());
}

// The first two points span the chord. When they coincide there is no direction to build the arch
// on, so both horseshoe dialogs have to refuse. They are run through their common base class,
// which has the setters used here.
TEST_F(EntryDialogs, AHorseshoeWithoutAChordIsRefused) {
    for (CDlgDrawHorseshoeEntry* dialog :
         std::vector<CDlgDrawHorseshoeEntry*>{Ui().ShowDrawMTShape(), Ui().ShowDrawZQMTShape()}) {
        driver_.ClearMessageBoxes();
        dialog->SetNormal({0, 0, 1});
        dialog->SetFirstPoint({1, 1, 0});
        dialog->SetSecondPoint({1, 1, 0});
        // The third point differs from the other two, so the missing chord is the one thing wrong
        // with the input.
        dialog->SetThirdPoint({1, 0, 0});
        dialog->CreateFromInput();
        EXPECT_EQ(Messages(), std::vector<std::string>{"第一点和第二点不能重合!"});
        EXPECT_EQ(dialog->GetCreatedMark(), nullptr);
    }
    EXPECT_TRUE(Marks().empty());
}

// A size typed into the box of a mark already drawn reaches the mark only as
// a number of its range; leaving the box with anything else names the rule
// in the interface language and shows the size the mark kept.
TEST_F(EntryDialogs, ASizeTypedForADrawnMarkIsRefusedOutsideItsRange) {
    // Each of these functions shows its dialog and makes a fresh mark of known size, here radius 1
    // and height 2. A case can therefore change the mark without affecting the next one, and a
    // refused value can be recognised by the size staying at 1 or 2.
    const auto cylinder = [&] {
        CDlgDrawCylinder* d = Ui().ShowDrawCylinderDlg();
        d->SetStartPoint({1, 1, 0}, {0, 0, 1});
        d->SetRadius(1);
        d->SetHeight(2);
        d->SetAxisDirection({0, 0, 1});
        d->CreateFromInput();
        return static_cast<CDlgDrawMarkBase*>(d);
    };
    const auto circle = [&] {
        CDlgDrawCircle* d = Ui().ShowDrawCircleDlg();
        d->SetCenterPoint({1, 1, 0}, {0, 0, 1});
        d->SetRadius(1);
        d->CreateFromInput();
        return static_cast<CDlgDrawMarkBase*>(d);
    };
    const auto zqCircle = [&] {
        CDlgDrawZQCircle* d = Ui().ShowDrawZQCircleDlg();
        d->SetCenterPoint({1, 1, 0}, {0, 0, 1});
        d->SetRadius(1);
        d->CreateFromInput();
        return static_cast<CDlgDrawMarkBase*>(d);
    };
    // The chord from (1, 2) to (3, 2) is 2 long, so radius 1 is exactly half of it, the same arch
    // that the radius 0 stands for in the table below.
    const auto horseshoe = [&] {
        CDlgDrawMTShape* d = Ui().ShowDrawMTShape();
        d->SetNormal({0, 0, 1});
        d->SetFirstPoint({1, 2, 0});
        d->SetSecondPoint({3, 2, 0});
        d->SetThirdPoint({1, 1, 0});
        d->SetRadius(1);
        d->CreateFromInput();
        return static_cast<CDlgDrawMarkBase*>(d);
    };
    // The mark is fetched from the dialog at each call, since every case makes a new one. The
    // result of the cast is used without a check, so the mark has to exist; the loop asserts that
    // first.
    const auto cylinderOf = [](CDlgDrawMarkBase* d) { return dynamic_cast<CKqMark3DCylinder*>(d->GetCreatedMark()); };
    const std::function<double(CDlgDrawMarkBase*)> cylinderRadius = [&](CDlgDrawMarkBase* d) {
        return cylinderOf(d)->GetRadius();
    };
    const std::function<double(CDlgDrawMarkBase*)> cylinderHeight = [&](CDlgDrawMarkBase* d) {
        return cylinderOf(d)->GetHeight();
    };
    const std::function<double(CDlgDrawMarkBase*)> circleRadius = [](CDlgDrawMarkBase* d) {
        return dynamic_cast<CKqMark3DCircle*>(d->GetCreatedMark())->GetRadius();
    };
    const std::function<double(CDlgDrawMarkBase*)> zqRadius = [](CDlgDrawMarkBase* d) {
        return dynamic_cast<CKqMark3DZQCircle*>(d->GetCreatedMark())->GetRadius();
    };
    const std::function<double(CDlgDrawMarkBase*)> archRadius = [](CDlgDrawMarkBase* d) {
        return dynamic_cast<CKqMark3DMTShape*>(d->GetCreatedMark())->GetRadius();
    };
    // `edit` is the box typed into and `other` a box of the same dialog that takes the focus away
    // from it. In the table, "1e999" is too large even for a double, while "1e39" fits a double
    // but not a float, whose limit is about 3.4e38; both are refused like "abc" and "nan". Radius
    // 0 is refused for the cylinder but allowed for the horseshoe.
    const struct {
        std::function<CDlgDrawMarkBase*()> make;
        int edit;
        int other;
        const char* typed;
        std::function<double(CDlgDrawMarkBase*)> size;
        double kept;  // the size the mark has afterwards; 1 or 2 when refused
        bool refused;
    } cases[] = {
        {cylinder, 2344, 2341, "-1", cylinderRadius, 1, true},
        {cylinder, 2344, 2341, "0", cylinderRadius, 1, true},
        {cylinder, 2344, 2341, "abc", cylinderRadius, 1, true},
        {cylinder, 2344, 2341, "1e999", cylinderRadius, 1, true},
        {cylinder, 2344, 2341, "1e39", cylinderRadius, 1, true},
        {cylinder, 2344, 2341, "0.5", cylinderRadius, 0.5, false},
        {cylinder, 2345, 2341, "-2", cylinderHeight, 2, true},
        {cylinder, 2345, 2341, "3", cylinderHeight, 3, false},
        {circle, 2313, 2310, "-1", circleRadius, 1, true},
        {zqCircle, 2348, 2346, "nan", zqRadius, 1, true},
        {horseshoe, 2323, 2314, "-1", archRadius, 1, true},
        {horseshoe, 2323, 2314, "0", archRadius, 1, false},  // the half circle on the chord of 2
    };
    for (const char* language : {"CHS", "ENG"}) {
        CSystemConfig::GetInstance()->SetLanguage(language);
        const std::string message = std::string(language) == "ENG" ? "Please enter a number." : "请输入一个数字。";
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(c.edit) + " \"" + c.typed + "\"");
            CDlgDrawMarkBase* dialog = c.make();
            ASSERT_NE(dialog->GetCreatedMark(), nullptr);
            // The text the box had for the size of the drawn mark; a refusal has to bring exactly
            // this back.
            const std::string before = Text(*dialog, c.edit);
            // The box needs the focus first, or moving to the other box later would not count as
            // leaving it.
            dialog->GetDlgItem(c.edit)->SetFocus();
            driver_.ClearMessageBoxes();
            // A good value reaches the mark here, while typing. A bad one is held back silently,
            // because a text such as "-" or "1e" may be on its way to a valid number.
            Type(*dialog, c.edit, c.typed);
            EXPECT_DOUBLE_EQ(c.size(dialog), c.kept);
            EXPECT_TRUE(Messages().empty()) << "typing says nothing yet";
            // Leaving the box is the moment of judgement: the message appears, and the old text
            // comes back if the value is refused.
            dialog->GetDlgItem(c.other)->SetFocus();
            EXPECT_EQ(Messages(), c.refused ? std::vector<std::string>{message} : std::vector<std::string>{});
            // An accepted text stays as it was typed: "0.5" is not rewritten as "0.500000".
            EXPECT_EQ(Text(*dialog, c.edit), c.refused ? before : std::string(c.typed));
            EXPECT_DOUBLE_EQ(c.size(dialog), c.kept);
            // Return in the box (Apply, the focus staying there) refuses it
            // too, and keeps the mark to be mended.
            if (c.refused) {
                // The bad text has to be typed again, because leaving the box has put the old size
                // back.
                driver_.ClearMessageBoxes();
                Type(*dialog, c.edit, c.typed);
                Press(*dialog, 1);
                EXPECT_EQ(Messages(), std::vector<std::string>{message});
                // An accepted Apply lets go of the mark and empties the boxes. After a refusal the
                // mark must still be the dialog's, or the user could no longer correct it.
                ASSERT_NE(dialog->GetCreatedMark(), nullptr);
                EXPECT_DOUBLE_EQ(c.size(dialog), c.kept);
                EXPECT_EQ(plat::ui::Window::GetFocus(), dialog->GetDlgItem(c.edit));
            }
            // Cancel hides the dialog, so the next case starts by showing it anew.
            Press(*dialog, 2);
        }
    }
    // The configuration is shared by all tests of the process, so the English of the last round is
    // not left behind.
    CSystemConfig::GetInstance()->SetLanguage("CHS");
}

// The same range rule as for a drawn mark, but checked before any mark exists: here the refusal
// comes from CreateFromInput and nothing is drawn.
TEST_F(EntryDialogs, AHorseshoeWithANegativeRadiusIsRefused) {
    CDlgDrawMTShape* dialog = Ui().ShowDrawMTShape();
    // All ten boxes are filled, with a good chord from (1, 2) to (3, 2), so the radius -1 is the
    // one value that can be refused.
    const std::pair<int, const char*> typed[] = {{2314, "1"}, {2315, "2"}, {2316, "0"}, {2317, "3"}, {2318, "2"},
                                                 {2319, "0"}, {2320, "1"}, {2321, "1"}, {2322, "0"}, {2323, "-1"}};
    for (const auto& [id, text] : typed) Type(*dialog, id, text);
    driver_.ClearMessageBoxes();
    dialog->CreateFromInput();
    EXPECT_EQ(Messages(), std::vector<std::string>{"请输入一个数字。"});
    EXPECT_EQ(dialog->GetCreatedMark(), nullptr);
    EXPECT_EQ(plat::ui::Window::GetFocus(), dialog->GetDlgItem(2323));
    // Just the radius is typed again. The nine coordinates are still in their boxes after the
    // refusal, and with 0 in place of -1 the same input makes a mark.
    Type(*dialog, 2323, "0");
    dialog->CreateFromInput();
    EXPECT_NE(dialog->GetCreatedMark(), nullptr) << "0 is the half circle on the chord";
}

}  // namespace
