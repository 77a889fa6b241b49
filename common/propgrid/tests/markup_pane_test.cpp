// The markup property pane over a real view: which mark it shows for a
// selection, which rows it makes, and the road of an edit into the mark.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "../../frame/tests/view_stack_fixture.h"
#include "../../markup/tests/test_marks.h"
#include "foundation/com_function.h"
#include "frame/tech_diagram_dock_pane.h"
#include "frame/tq_resources.h"
#include "frame/ui_manager.h"
#include "markup/kq_mark_selection_line.h"
#include "markup/kq_mark_zq3d_line.h"
#include "markup/kq_paper.h"
#include "markup/mark_collect.h"
#include "markup/mark_style.h"
#include "platform/scene/kit.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialog.h"
#include "platform/ui/headless_driver.h"
#include "platform/ui/recording_painter.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/user_input.h"
#include "propgrid/mark_prop_list.h"
#include "propgrid/prop_collection.h"
#include "propgrid/prop_enum.h"
#include "propgrid/prop_font_item.h"
#include "propgrid/prop_line_items.h"
#include "propgrid/prop_sample_combos.h"
#include "propgrid/prop_slider_item.h"
#include "propgrid/prop_truetype_font.h"
#include "propgrid/workspace_dim_information.h"

namespace {

namespace scene = plat::scene;
namespace ui = plat::ui;
using mark_test::TestMark2D;

// A test mark that carries one property of every kind the pane edits.
class PropMark : public TestMark2D {
public:
    // Builds one group whose properties differ in the ways the pane must tell apart: with and
    // without a range, hidden, nested, and of a kind that gets no row. Mind the argument order of
    // the ranges: SetRange takes the maximum first, SetMinMax the minimum first.
    explicit PropMark(HBaseView* view) : TestMark2D(view) {
        CKqPropCollection* props = GetPropCollection();
        CKqPropGroup* group = props->AddGroup("样式");
        count = Add(group, new CKqPropInt, "数量");
        bounded = Add(group, new CKqPropInt, "百分比");
        bounded->SetRange(100, 0);
        width = Add(group, new CKqPropDouble, "宽度");
        transparency = Add(group, new CKqPropFloat, "透明度");
        transparency->SetMinMax(0, 100);
        coordinate = Add(group, new CKqPropFloat, "坐标");
        color = Add(group, new CKqPropColor, "颜色");
        shown = Add(group, new CKqPropBool, "显示");
        line = Add(group, new CKqPropLineType, "线型");
        arrow = Add(group, new CKqPropArrowType(0), "终点箭头");
        text = Add(group, new CKqPropString, "文字");
        lettering = Add(group, new CKqPropTrueTypeFont, "字体");
        lettering->SetFontValue(0x0000FF, 14, 0, 0, 0, 0, "宋体");
        hidden = Add(group, new CKqPropInt, "隐藏");
        hidden->SetVisiable(0);
        Add(group, new CKqTextLineSpacePropEnum, "行距");
        // This integer lies one group deeper and has no display name. The row test looks for the
        // name of the inner group to show that nested groups are left out.
        group->AddGroup("内层")->AddProp(new CKqPropInt);
    }
    template <class P>
    P* Add(CKqPropGroup* group, P* prop, const char* name) {
        prop->SetPropDisplayName(name);
        group->AddProp(prop);
        return prop;
    }
    // Counts the saves. The tests compare this number before and after an edit, which shows both
    // that an accepted edit reaches the mark and that it does so once.
    int OnDataChanged() override {
        ++saved;
        return 1;
    }

    CKqPropInt *count, *bounded, *hidden;
    CKqPropDouble* width;
    CKqPropFloat *transparency, *coordinate;
    CKqPropColor* color;
    CKqPropBool* shown;
    CKqPropLineType* line;
    CKqPropArrowType* arrow;
    CKqPropString* text;
    CKqPropTrueTypeFont* lettering;
    int saved = 0;
};

class MarkupPane : public view_test::ViewStack {
protected:
    // The style table and the view stack are set up before the resources and windows. Both panes
    // are then registered with the UI manager, which is how a selection in the object pane finds
    // the property pane to load.
    MarkupPane() {
        CMarkStyle::MarkStytleInitial();
        Init();
        std::string error;
        EXPECT_TRUE(LoadTqResources(COMMON_RES_DIR, &error)) << error;
        parent_.Create(nullptr, 0, {0, 0, 600, 600}, ui::WS_OVERLAPPED | ui::WS_VISIBLE);
        objects_.Create("对象", &parent_, {0, 0, 300, 600}, true, 4100, ui::WS_CHILD | ui::WS_VISIBLE | ui::CBRS_LEFT);
        pane_ = std::make_unique<CWorkSpaceDimInformation>();
        EXPECT_TRUE(pane_->Create("属性", &parent_, {300, 0, 600, 600}, true, 4101,
                                  ui::WS_CHILD | ui::WS_VISIBLE | ui::CBRS_RIGHT));
        app_.getUIManager()->SetTechDiagramDockPane(&objects_);
        app_.getUIManager()->SetMarkupPropPane(pane_.get());
    }
    ~MarkupPane() override {
        // The manager holds plain pointers to panes that are members of this fixture. The
        // fixture's own members are destroyed before those of its base, where the application
        // lives, so the pointers are cleared first.
        app_.getUIManager()->SetTechDiagramDockPane(nullptr);
        app_.getUIManager()->SetMarkupPropPane(nullptr);
        // A control key still held would turn the next test's plain click into one that extends
        // the selection.
        ui::user::KeyUp(ui::VK_CONTROL);
        CMarkStyle::MarkStytleInitial();
    }

    template <class M>
    M* Append(M* mark, const std::string& type = "结构单元") {
        // The paper's segment must be open while the mark is created, so that its geometry is put
        // under the paper. The type is set before the mark is appended, and marks appended with
        // the default argument share one type, which the selection test relies on.
        scene::Open_Segment_By_Key(modelView_->GetPaper()->GetSymbolKey());
        mark->Create({{"P1", {148.5f, 105, 0}}, {"P2", {160, 105, 0}}});
        scene::Close_Segment();
        mark->SetType(type);
        EXPECT_EQ(CComFunction::AppendMarkUp(mark), 1);
        return mark;
    }

    CKqWndMarkPropList& Grid() { return *pane_->GetPropList(); }
    // The row of a property, searched through the groups.
    ui::PropertyGridProperty* Row(CKqPropObject* prop) {
        // A row carries the address of its property as item data, so a row can be found without
        // knowing its name or its group.
        return Grid().FindItemByData(reinterpret_cast<ui::ItemData>(prop));
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (ui::PropertyGridProperty* row : Grid().ShownProperties()) names.push_back(row->GetName());
        return names;
    }
    void ClickLabel(const CKqMarkObject* mark, unsigned modifier = 0) {
        CTechDiagramTreeCtrl& tree = *objects_.GetTreeCtrl();
        ui::Rect rect;
        // The row is looked up by the mark's GUID and clicked two pixels inside its label. A
        // modifier is held down just for the click; with the control key the mark joins the marks
        // already selected.
        tree.GetItemRect(objects_.GetTreeItemByGuid(mark->getGuid()), &rect, true);
        if (modifier != 0) ui::user::KeyDown(static_cast<int>(modifier));
        ui::user::Click(tree, {rect.left + 2, rect.top + 2});
        if (modifier != 0) ui::user::KeyUp(static_cast<int>(modifier));
    }

    ui::HeadlessDriver driver_;
    // The driver is installed before the windows below are built and, as members are destroyed in
    // reverse order, removed after they are gone.
    ui::ScopedDriver useDriver_{driver_};
    ui::ClassRegistration registration_{TestMark2D::ClassInfo()};
    ui::Window parent_;
    CTechDiagramDockablePane objects_;
    std::unique_ptr<CWorkSpaceDimInformation> pane_;
};

TEST_F(MarkupPane, TheSelectionChoosesTheMarkShown) {
    PropMark* a = Append(new PropMark(&view_));
    PropMark* b = Append(new PropMark(&view_));
    PropMark* c = Append(new PropMark(&view_));
    // Three marks of one type: the last selected.
    ClickLabel(a);
    EXPECT_EQ(pane_->GetShownGuid(), a->getGuid()) << "selecting in the object pane loads the visible pane";
    ClickLabel(b, ui::VK_CONTROL);
    EXPECT_EQ(pane_->GetShownGuid(), b->getGuid());
    // The mark c was appended last, yet b is shown here because it ends the list. The order of the
    // list decides, not the order in which the marks were made.
    pane_->LoadMarkProp({a, c, b});
    EXPECT_EQ(pane_->GetShownGuid(), b->getGuid());
    pane_->LoadMarkProp({b, a, c});
    EXPECT_EQ(pane_->GetShownGuid(), c->getGuid());
    // A mark of another type in the selection empties the pane.
    auto* line = new CKqMarkSelectionLine(&view_);
    // A selection line is a 3D mark, so it is created under the paper's 3D segment, unlike the
    // marks made by Append.
    scene::Open_Segment_By_Key(modelView_->GetPaper()->Get3DSymbolKey());
    line->Create({0, 0, 0}, {1, 1, 0});
    scene::Close_Segment();
    line->SetType("结构单元");
    ASSERT_EQ(CComFunction::AppendMarkUp(line), 1);
    ClickLabel(line, ui::VK_CONTROL);
    EXPECT_EQ(pane_->GetShownGuid(), "");
    EXPECT_EQ(Grid().GetPropertyCount(), 0);
    // The line alone is shown again, so it was the mixture of types that emptied the pane and not
    // the type of the line.
    pane_->LoadMarkProp({line});
    EXPECT_EQ(pane_->GetShownGuid(), line->getGuid());
    EXPECT_EQ(pane_->GetPropType(), CWorkSpaceDimInformation::kMarkProp);
}

// A number property given a range of values it takes refuses any other
// with the number-entry message, whatever its kind, and keeps its value.
TEST_F(MarkupPane, ANumberOutsideThePropertysEntryRangeIsRefused) {
    PropMark* mark = Append(new PropMark(&view_));
    // Positive refuses 0 while NotNegative accepts it, which is why "0" is refused for the count
    // and taken for the coordinate below.
    mark->count->SetEntryRange(ui::NumberRange::Positive());
    mark->width->SetEntryRange(ui::NumberRange::Positive());
    mark->coordinate->SetEntryRange(ui::NumberRange::NotNegative());
    pane_->UpDataPropList(mark);
    // The getters widen int and float to double so that one table can hold properties of three
    // number types.
    const auto count = [&] { return static_cast<double>(mark->count->GetValue()); };
    const auto width = [&] { return mark->width->GetValue(); };
    const auto coordinate = [&] { return static_cast<double>(mark->coordinate->GetValue()); };
    // The cases run in order on one mark, and a refused entry expects the value left by the last
    // accepted one: after "4", both "0" and "-3" must still give 4. The entry "1e999" is too large
    // for a double and is refused as well.
    const struct {
        CKqPropObject* prop;
        const char* typed;
        std::function<double()> value;
        double after;
        bool refused;
    } cases[] = {
        {mark->count, "4", count, 4, false},      {mark->count, "0", count, 4, true},
        {mark->count, "-3", count, 4, true},      {mark->width, "2.5", width, 2.5, false},
        {mark->width, "-1", width, 2.5, true},    {mark->width, "1e999", width, 2.5, true},
        {mark->coordinate, "0", coordinate, 0, false}, {mark->coordinate, "-0.5", coordinate, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Clearing the boxes makes the count below belong to this edit alone: one box for a
        // refusal, none for an accepted value.
        driver_.ClearMessageBoxes();
        ASSERT_TRUE(Row(c.prop)->UserEditText(c.typed));
        EXPECT_DOUBLE_EQ(c.value(), c.after);
        EXPECT_EQ(driver_.MessageBoxes().size(), c.refused ? 1u : 0u);
    }
}

TEST_F(MarkupPane, RowsLeaveOutHiddenNestedAndLineSpacing) {
    PropMark* mark = Append(new PropMark(&view_));
    pane_->UpDataPropList(mark);
    const std::vector<std::string> names = Names();
    for (const char* absent : {"隐藏", "行距", "内层"}) {
        EXPECT_EQ(std::count(names.begin(), names.end(), absent), 0) << absent;
    }
    // Finding an ordinary name guards the checks above, which would also pass on an empty list of
    // rows.
    EXPECT_EQ(std::count(names.begin(), names.end(), "宽度"), 1);
    // Spin buttons only for an integer with a range of its own.
    EXPECT_FALSE(Row(mark->count)->HasSpin());
    ASSERT_TRUE(Row(mark->bounded)->HasSpin());
    EXPECT_EQ(Row(mark->bounded)->GetSpinMax(), 100);
    // The line type shows its own name.
    EXPECT_EQ(std::get<std::string>(Row(mark->line)->GetValue()), "实线");
    // The double property gets the slider. The float properties and the integers get none, even
    // where they have a range.
    EXPECT_EQ(Grid().GetPropSliderList().size(), 1u);
}

TEST_F(MarkupPane, TheEditRoad) {
    PropMark* mark = Append(new PropMark(&view_));
    pane_->UpDataPropList(mark);
    struct Case {
        const char* name;
        CKqPropObject* prop;
        const char* typed;
        std::function<void()> check;
    };
    // The cases share one mark and depend on their order: the "abc" case expects the -5 stored by
    // the case before it. A range clamps silently, so 150 becomes 100 and a transparency of -5
    // becomes 0, while properties without a range keep what was typed.
    const std::vector<Case> cases = {
        {"an integer without a range keeps 150", mark->count, "150", [&] { EXPECT_EQ(mark->count->GetValue(), 150); }},
        {"an integer with a range is clamped", mark->bounded, "150", [&] { EXPECT_EQ(mark->bounded->GetValue(), 100); }},
        {"a double is taken as typed", mark->width, "37.9", [&] { EXPECT_DOUBLE_EQ(mark->width->GetValue(), 37.9); }},
        {"a double above the slider's scale", mark->width, "250", [&] { EXPECT_DOUBLE_EQ(mark->width->GetValue(), 250); }},
        {"a transparency below its range", mark->transparency, "-5",
         [&] {
             EXPECT_EQ(mark->transparency->GetValue(), 0);
             EXPECT_EQ(std::get<std::string>(Row(mark->transparency)->GetValue()), "0.0");
         }},
        {"a coordinate without a range keeps -5", mark->coordinate, "-5",
         [&] { EXPECT_EQ(mark->coordinate->GetValue(), -5); }},
        {"a number field given no number keeps its value", mark->coordinate, "abc",
         [&] {
             EXPECT_EQ(mark->coordinate->GetValue(), -5);
             EXPECT_EQ(std::get<std::string>(Row(mark->coordinate)->GetValue()), "-5.000000");
         }},
        {"Boolean true is stored as 1", mark->shown, "True", [&] { EXPECT_EQ(mark->shown->GetValue(), 1); }},
        {"a string", mark->text, "岩层", [&] { EXPECT_EQ(mark->text->GetValue(), "岩层"); }},
    };
    for (const Case& c : cases) {
        const int saved = mark->saved;
        ASSERT_TRUE(Row(c.prop)->UserEditText(c.typed)) << c.name;
        c.check();
        // False for "abc" alone, so the Boolean and string cases count as accepted edits too. Text
        // that is no number must not save the mark.
        const bool number = std::string(c.typed) != "abc";
        EXPECT_EQ(mark->saved, saved + (number ? 1 : 0)) << c.name << ": the mark is saved";
    }

    // The slider released at 60 sets a whole number.
    auto* slider = dynamic_cast<CPropWihtSlider*>(Row(mark->width));
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(slider->GetSlideCtrl(), nullptr);
    // Setting the position moves the thumb without the mouse, so its rectangle is read afterwards.
    // Pressing and releasing at its centre then leaves it at 60, and the release stores that value
    // in the property.
    slider->GetSlideCtrl()->SetPos(60);
    const ui::Rect thumb = slider->GetSlideCtrl()->GetThumbRect();
    ui::user::MouseDown(*slider->GetSlideCtrl(), thumb.Center());
    ui::user::MouseUp(*slider->GetSlideCtrl(), thumb.Center());
    EXPECT_DOUBLE_EQ(mark->width->GetValue(), 60);

    // A colour, a line type and an arrow type picked from their lists.
    auto* color = dynamic_cast<ui::PropertyGridColorProperty*>(Row(mark->color));
    ASSERT_NE(color, nullptr);
    color->UserChooseColor(ui::Rgb(255, 128, 0));
    // The property keeps its channels as fractions of 255, so 128 becomes about 0.502.
    EXPECT_FLOAT_EQ(mark->color->GetR(), 1.0f);
    EXPECT_FLOAT_EQ(mark->color->GetG(), 128 / 255.0f);
    EXPECT_FLOAT_EQ(mark->color->GetB(), 0.0f);
    ASSERT_TRUE(Row(mark->line)->UserSelectOption(2));
    // Line types count from 1, so option 2 stores 3. Arrow types count from 0, so option 4 below
    // stores 4.
    EXPECT_EQ(mark->line->GetValue(), 3);
    ASSERT_TRUE(Row(mark->arrow)->UserSelectOption(4));
    EXPECT_EQ(mark->arrow->GetValue(), 4);

    // A text through the text-entry dialog of the row's button.
    driver_.QueueModal([](ui::Dialog& dialog) {
        // The script fills the entry field and then sends the OK command, which ends the dialog.
        // The line break has to come back as the same two characters.
        dialog.SetDlgItemText(2235, "第一行\r\n第二行");
        dialog.SendMessage(ui::WM_COMMAND, static_cast<ui::WParam>(ui::IDOK), 0);
    });
    const int saved = mark->saved;
    Row(mark->text)->UserClickButton();
    EXPECT_EQ(mark->text->GetValue(), "第一行\r\n第二行");
    EXPECT_EQ(mark->saved, saved + 1);

    // A TrueType font from the font chooser; the text keeps its colour.
    ui::FontChoice choice;
    std::strcpy(choice.font.lfFaceName, "黑体");
    // A negative height in a LOGFONT gives the character height instead of the cell height.
    choice.font.lfHeight = -20;
    choice.font.lfWeight = 700;
    driver_.QueueFont(choice);
    Row(mark->lettering)->UserClickButton();
    EXPECT_EQ(mark->lettering->GetFontName(), "黑体");
    // The weight of 700 arrives as the flag 1, not as the number. The text colour is still the one
    // set in the constructor of PropMark, as the choice made here sets none.
    EXPECT_EQ(mark->lettering->GetWeight(), 1);
    EXPECT_EQ(mark->lettering->GetTextColor(), 0x0000FFu);
}

TEST_F(MarkupPane, TypingTheStartXMovesTheSelectionLine) {
    auto* line = new CKqMarkSelectionLine(&view_);
    scene::Open_Segment_By_Key(modelView_->GetPaper()->Get3DSymbolKey());
    line->Create({0, 0, 0}, {10, 0, 0});
    scene::Close_Segment();
    line->SetType("结构单元");
    ASSERT_EQ(CComFunction::AppendMarkUp(line), 1);
    pane_->UpDataPropList(line);
    CKqPropObject* startX = line->GetPropCollection()->FindGroupByDisplayName("起点")->FindProp("x坐标");
    ASSERT_TRUE(Row(startX)->UserEditText("250"));
    EXPECT_DOUBLE_EQ(line->GetFirstPoint().x, 250);
    // The mark's own point has changed by now; this part reads the line drawn in the scene, to
    // show that the edit moved the geometry too. The search is ended before its segment is closed.
    scene::Open_Segment_By_Key(line->GetMarkKey());
    scene::Begin_Contents_Search(".", "lines");
    std::string type;
    scene::Key key = scene::kNoKey;
    scene::Find_Contents(type, key);
    scene::End_Contents_Search();
    scene::Close_Segment();
    scene::Point a, b;
    scene::Show_Line(key, a, b);
    EXPECT_FLOAT_EQ(a.x, 250);
}

TEST_F(MarkupPane, AReinforcedLineCoordinateKeepsANegativeValue) {
    auto* line = new CKqMarkZQ3DLine(&view_);
    scene::Open_Segment_By_Key(modelView_->GetPaper()->Get3DSymbolKey());
    line->Create({0, 0, 0}, {10, 0, 0});
    scene::Close_Segment();
    line->SetType("增强结构单元");
    ASSERT_EQ(CComFunction::AppendMarkUp(line), 1);
    pane_->UpDataPropList(line);
    CKqPropObject* startX = line->GetPropCollection()->FindGroupByDisplayName("起点")->FindProp("x坐标");
    ASSERT_TRUE(Row(startX)->UserEditText("-5"));
    // Both the property and the mark are checked, since a clamp to 0 could happen in the row or on
    // the way into the mark.
    EXPECT_FLOAT_EQ(static_cast<CKqPropFloat*>(startX)->GetValue(), -5);
    EXPECT_FLOAT_EQ(line->GetFirstPoint().x, -5);
}

TEST_F(MarkupPane, DeletingTheShownMarkEmptiesThePane) {
    PropMark* shown = Append(new PropMark(&view_));
    PropMark* other = Append(new PropMark(&view_));
    ClickLabel(other);
    // The tree still has the other mark selected while the pane shows this one. That split lets
    // the deletion below remove a mark that is not on show.
    pane_->UpDataPropList(shown);
    // Deleting another mark leaves the pane as it is.
    objects_.GetTreeCtrl()->DeleteAllSelectionItem();
    EXPECT_EQ(pane_->GetShownGuid(), shown->getGuid());
    const std::string guid = shown->getGuid();
    ClickLabel(shown);
    objects_.GetTreeCtrl()->DeleteAllSelectionItem();
    EXPECT_EQ(pane_->GetShownGuid(), "");
    EXPECT_EQ(Grid().GetPropertyCount(), 0);
    // A refresh without a mark must not bring back rows of the deleted one.
    pane_->UpDataPropList();
    EXPECT_EQ(Grid().GetPropertyCount(), 0);
}

TEST_F(MarkupPane, CollapsingAGroupHidesItsSlider) {
    PropMark* mark = Append(new PropMark(&view_));
    pane_->UpDataPropList(mark);
    auto* slider = dynamic_cast<CPropWihtSlider*>(Row(mark->width));
    ASSERT_NE(slider->GetSlideCtrl(), nullptr);
    EXPECT_TRUE(slider->GetSlideCtrl()->IsWindowVisible());
    // The style group is the last top-level row, so it is reached through the count; the assertion
    // below makes sure that it is a group.
    ui::PropertyGridProperty* group = Grid().GetProperty(Grid().GetPropertyCount() - 1);
    ASSERT_TRUE(group->IsGroup());
    const ui::Rect row = group->GetRect();
    ui::PropertyArea area = ui::PropertyArea::None;
    ui::Point box{row.left + 2, row.top + row.Height() / 2};
    // The hit test confirms that the point lies on the expand box, so a change in the row's layout
    // fails here and not as a puzzling slider check further down.
    Grid().HitTest(box, &area);
    ASSERT_EQ(area, ui::PropertyArea::Expand);
    ui::user::Click(Grid(), box);
    EXPECT_FALSE(slider->GetSlideCtrl()->IsWindowVisible());
    ui::user::Click(Grid(), box);
    EXPECT_TRUE(slider->GetSlideCtrl()->IsWindowVisible());
    // The slider sits over the value column of its row.
    EXPECT_EQ(slider->GetSlideCtrl()->GetRect().left, Grid().GetPropertyColumnWidth());
    EXPECT_EQ(slider->GetSlideCtrl()->GetRect().top, slider->GetRect().top);
}

TEST_F(MarkupPane, PicksInTheDrawnListsAreStoredAndSaveTheMark) {
    PropMark* mark = Append(new PropMark(&view_));
    pane_->UpDataPropList(mark);
    const auto clickValue = [&](CKqPropObject* prop) {
        const ui::Rect row = Row(prop)->GetRect();
        // Clicks 20 pixels into the value column at the middle of the row. That opens the
        // drop-down list in place, and the row then hands out its combo box.
        ui::user::Click(Grid(), {Grid().GetPropertyColumnWidth() + 20, row.top + row.Height() / 2});
        return Row(prop)->GetComboBox();
    };
    ui::ComboBox* lines = clickValue(mark->line);
    ASSERT_NE(dynamic_cast<CComboxLineType*>(lines), nullptr);
    EXPECT_TRUE(lines->GetDroppedState());
    const int saved = mark->saved;
    lines->UserSelect(2);
    EXPECT_EQ(mark->line->GetValue(), 3) << "the third entry is line type 3";
    // The row keeps the zero-based index 2 while the property holds line type 3; the two must not
    // be mixed up.
    EXPECT_EQ(static_cast<CPropLineType*>(Row(mark->line))->GetIndex(), 2);
    EXPECT_EQ(std::get<std::string>(Row(mark->line)->GetValue()), "点线");
    EXPECT_EQ(mark->saved, saved + 1);
    lines->ShowDropDown(false);
    // Closing the list takes effect once the messages are pumped, so the row is asked for its
    // combo box after that. The pointer to the old list is not used again.
    ui::Desktop::Get().PumpMessages();
    EXPECT_EQ(Row(mark->line)->GetComboBox(), nullptr) << "the list goes when it closes up";

    ui::ComboBox* arrows = clickValue(mark->arrow);
    ASSERT_NE(dynamic_cast<CComboxStartArrowType*>(arrows), nullptr);
    arrows->UserSelect(4);
    EXPECT_EQ(mark->arrow->GetValue(), 4);
    // Closing the list without a pick changes nothing.
    arrows->ShowDropDown(false);
    ui::Desktop::Get().PumpMessages();
    ASSERT_NE(clickValue(mark->line), nullptr);
    Row(mark->line)->GetComboBox()->ShowDropDown(false);
    ui::Desktop::Get().PumpMessages();
    EXPECT_EQ(mark->line->GetValue(), 3);
    // The two picks account for the two saves; closing a list without a pick adds none.
    EXPECT_EQ(mark->saved, saved + 2);
}

TEST_F(MarkupPane, SlidersStandOnTheGridAndReadItAgainWhenMoved) {
    int reads = 0;
    // Stands in for the screen under a window and counts how often it is read. It returns opaque
    // white pixels of four bytes, sized to the window asking.
    driver_.SetBackgroundSource([&](ui::Window& window) -> std::optional<ui::Pixels> {
        ++reads;
        const ui::Rect r = window.GetClientRect();
        return ui::Pixels{r.Width(), r.Height(), std::vector<std::uint8_t>(static_cast<std::size_t>(r.Width() * r.Height() * 4), 255)};
    });
    PropMark* mark = Append(new PropMark(&view_));
    mark->width->SetValue(37.9);
    pane_->UpDataPropList(mark);
    auto* item = dynamic_cast<CPropWihtSlider*>(Row(mark->width));
    CMarkSliderControl* slider = item->GetSlideCtrl();
    ASSERT_NE(slider, nullptr);
    std::vector<unsigned> defaults;
    const auto draw = [&] {
        ui::RecordingPainter painter;
        defaults.clear();
        // The callback receives the parts the slider leaves to the default drawing. The list is
        // cleared for each pass, so it describes the latest one.
        slider->CustomDrawPass(&painter, [&](unsigned part, const ui::Rect&) { defaults.push_back(part); });
    };
    draw();
    // The slider works in whole numbers and cuts 37.9 to 37 rather than rounding it to 38.
    EXPECT_EQ(slider->GetPos(), 37);
    EXPECT_EQ(defaults, std::vector<unsigned>{ui::TBCD_THUMB}) << "with the model's view the thumb is drawn";
    EXPECT_EQ(reads, 1);
    draw();
    // The second pass draws from the background kept by the first.
    EXPECT_EQ(reads, 1);
    // Widening the name column moves the slider to the new edge; what
    // stands under it is read again.
    Grid().SetPropertyColumnWidth(140);
    Grid().PlaceSliders();
    EXPECT_EQ(slider->GetRect().left, 140);
    // The move drops the kept background at once, but the new one is read when the slider is next
    // drawn. Without this the slider would show the grid as it looked at its old place.
    EXPECT_FALSE(slider->HasBackground());
    draw();
    EXPECT_EQ(reads, 2);
}

// A mark with a shape-font property.
class FontMark : public PropMark {
public:
    // The base constructor has already filled the style group, so the font goes into a second
    // group. The property is made editable here, before the pane builds its row.
    explicit FontMark(HBaseView* view) : PropMark(view) {
        font = Add(GetPropCollection()->AddGroup("文字"), new CKqPropFont, "字体名");
        font->SetEditable(1);
    }
    CKqPropFont* font;
};

TEST_F(MarkupPane, AShapeFontRowsButtonOpensTheFontDialogWhichWritesTheProperty) {
    FontMark* mark = Append(new FontMark(&view_));
    pane_->UpDataPropList(mark);
    auto* row = dynamic_cast<CPropFontType*>(Row(mark->font));
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->GetFlags() & ui::AFX_PROP_HAS_BUTTON, 0u);
    EXPECT_EQ(ui::PropertyValueToText(row->GetValue()), "romanc.shx");
    driver_.QueueModal([](ui::Dialog& dialog) {
        auto* fonts = dialog.GetDlgItemAs<ui::ComboBox>(7064);
        ASSERT_NE(fonts, nullptr);
        fonts->AddString("txt.shx");
        fonts->SetCurSel(0);
        // Setting the selection from code sends no notification, so the script sends the selection
        // change itself before it confirms with OK. Otherwise the dialog would not learn of the
        // new font.
        dialog.SendMessage(ui::WM_COMMAND, ui::MakeWParam(7064, ui::CBN_SELCHANGE), 0);
        dialog.SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
    });
    const int saved = mark->saved;
    row->OnClickButton({0, 0});
    EXPECT_EQ(mark->font->GetFontName(), "txt.shx");
    // The row is checked along with the property, as its text has to change from "romanc.shx"
    // without the pane being loaded again.
    EXPECT_EQ(ui::PropertyValueToText(row->GetValue()), "txt.shx");
    EXPECT_EQ(mark->saved, saved + 1) << "the choice went down the edit road";
}

}  // namespace
