// The object pane over a real view: marks join their groups through
// AppendMarkUp, check boxes show and hide them, selections reach the list
// of selected marks and Delete removes items, marks and segments.
#include <gtest/gtest.h>

#include "../../markup/tests/test_marks.h"
#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/system_config.h"
#include "frame/tech_diagram_dock_pane.h"
#include "frame/tq_resources.h"
#include "frame/ui_manager.h"
#include "markup/kq_paper.h"
#include "markup/mark_collect.h"
#include "markup/mark_style.h"
#include "platform/scene/view/display.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "platform/ui/styles.h"
#include "platform/ui/user_input.h"
#include "view_stack_fixture.h"

namespace {

namespace scene = plat::scene;
namespace ui = plat::ui;
using mark_test::TestMark2D;

// Puts the pane in a headless desktop beside the base's view and document. The tests work it from
// both ends: Append hands marks in through the document, and simulated clicks and keys reach the
// tree at points computed by LabelOf and BoxOf.
class ObjectPane : public view_test::ViewStack {
protected:
    // The resources are loaded before the pane is created, and the parent window before its child.
    // A failed step is reported here, but the test body still runs.
    ObjectPane() {
        CMarkStyle::MarkStytleInitial();
        Init();
        std::string error;
        EXPECT_TRUE(LoadTqResources(COMMON_RES_DIR, &error)) << error;
        parent_.Create(nullptr, 0, {0, 0, 300, 600}, ui::WS_OVERLAPPED | ui::WS_VISIBLE);
        EXPECT_TRUE(pane_.Create("对象", &parent_, {0, 0, 300, 600}, true, 4100,
                                 ui::WS_CHILD | ui::WS_VISIBLE | ui::CBRS_LEFT));
        // AppendMarkUp is given no pane; new marks land in the one registered with the UI manager,
        // which is why the English test can redirect them by registering another.
        app_.getUIManager()->SetTechDiagramDockPane(&pane_);
    }
    // This body runs before pane_ is destroyed, so the manager is not left pointing at a dead
    // pane. The keys are released here because a test that stops early may leave Ctrl or Shift
    // down for the next one.
    ~ObjectPane() override {
        app_.getUIManager()->SetTechDiagramDockPane(nullptr);
        ui::user::KeyUp(ui::VK_CONTROL);
        ui::user::KeyUp(ui::VK_SHIFT);
        CMarkStyle::MarkStytleInitial();
    }

    // A saved mark on the sheet, handed to the document as a creator would.
    TestMark2D* Append(const std::string& type, const std::string& name, long status = 1) {
        // No test deletes this pointer itself: once AppendMarkUp accepts the mark, it is removed
        // through the document or the pane.
        auto* mark = new TestMark2D(&view_);
        // The mark's segments are created inside whatever segment is open, so the paper's symbol
        // segment has to be open during Create and closed again right after.
        scene::Open_Segment_By_Key(modelView_->GetPaper()->GetSymbolKey());
        // P1 lands at the window's centre, and the pixel count of the creation-to-deletion test
        // depends on that. P2 lies to its right at the same height, so the mark's line is
        // horizontal.
        mark->Create({{"P1", {148.5f, 105, 0}}, {"P2", {160, 105, 0}}});
        scene::Close_Segment();
        mark->SetType(type);
        mark->setName(name);
        // Status 1 is a shown mark; 0 is what clearing its check box leaves behind.
        mark->SetStatus(status);
        mark->Save();
        mark->Redraw();
        EXPECT_EQ(CComFunction::AppendMarkUp(mark), 1);
        return mark;
    }

    CTechDiagramTreeCtrl& Tree() { return *pane_.GetTreeCtrl(); }
    // Counts from the first root along its siblings, so Root(2) takes two steps. The index must be
    // below the number of groups.
    ui::TreeItem Root(int index) {
        ui::TreeItem root = Tree().GetRootItem();
        while (index-- > 0) root = Tree().GetNextSiblingItem(root);
        return root;
    }
    // Looks the item up by guid, as two marks may share a name. The result is null for a mark that
    // is in no group.
    ui::TreeItem ItemOf(const CKqMarkObject* mark) { return pane_.GetTreeItemByGuid(mark->getGuid()); }
    // The last argument asks for the rectangle of the text alone; two pixels inside its corner is
    // surely on the label and not on the check box.
    ui::Point LabelOf(ui::TreeItem item) {
        ui::Rect rect;
        Tree().GetItemRect(item, &rect, true);
        return {rect.left + 2, rect.top + 2};
    }
    // The box lies left of the label, at half the row's height. The integer division 13 / 2 gives
    // 6, so the point is 24 pixels left of the text: a label starting at 60 is clicked at 36.
    ui::Point BoxOf(ui::TreeItem item) {
        ui::Rect rect;
        Tree().GetItemRect(item, &rect, true);
        return {rect.left - 16 - 13 / 2 - 2, rect.top + rect.Height() / 2};
    }
    // Asks the scene for the value in force on the mark's segment, inherited settings included.
    // The tests can thus tell that the drawing followed the check box, and not merely the tree.
    std::string NetVisibility(const CKqMarkObject* mark) {
        scene::Open_Segment_By_Key(mark->GetMarkKey());
        std::string value = scene::PShow_One_Net_Visibility("lines");
        scene::Close_Segment();
        return value;
    }

    // Members are destroyed in reverse order, so the pane goes before its parent window, and both
    // go while the headless driver is still installed.
    ui::HeadlessDriver driver_;
    ui::ScopedDriver useDriver_{driver_};
    ui::ClassRegistration registration_{TestMark2D::ClassInfo()};
    ui::Window parent_;
    CTechDiagramDockablePane pane_;
};

// The type picks the group and the name plays no part: two curves with the same name become two
// items under the same root.
TEST_F(ObjectPane, MarksJoinTheGroupTheirTypeNames) {
    TestMark2D* element = Append("结构单元", "矩形1");
    TestMark2D* reinforced = Append("增强结构单元", "矩形2");
    TestMark2D* plot = Append("曲线", "曲线");
    TestMark2D* secondPlot = Append("曲线", "曲线");
    TestMark2D* textBox = Append("标记", "文本");
    EXPECT_EQ(Tree().GetParentItem(ItemOf(element)), Root(0));
    EXPECT_EQ(Tree().GetParentItem(ItemOf(reinforced)), Root(1));
    EXPECT_EQ(Tree().GetParentItem(ItemOf(plot)), Root(2));
    EXPECT_EQ(Tree().GetParentItem(ItemOf(secondPlot)), Root(2)) << "beside the first plot, not below it";
    EXPECT_EQ(ItemOf(textBox), nullptr) << "a text box is listed in no group";
    EXPECT_EQ(document_.GetMarkCol()->GetMarkuObjList().size(), 5u) << "but it is the document's";
    int image = 0, selected = 0;
    Tree().GetItemImage(ItemOf(element), image, selected);
    EXPECT_EQ(image, 58);

    // The starting value shows that the output argument is overwritten. The number is 6 after five
    // marks of this class, although just two of them are curves.
    std::string name = "keep";
    CComFunction::GetNewNodeName("曲线", TestMark2D::kTypeId, name);
    EXPECT_EQ(name, "曲线6");

    // Deleting the first plot leaves the second one's item.
    const std::string secondGuid = secondPlot->getGuid();
    // The item is removed first, while the plot still exists to give its guid; the mark itself
    // goes after that.
    pane_.DeleteTreeItemByGuid(plot->getGuid());
    document_.DeleteMarkObjToCol(plot);
    EXPECT_NE(pane_.GetTreeItemByGuid(secondGuid), nullptr);
}

// In English the groups and the stems of the marks' names are English; the
// marks keep their own names and still find their groups.
TEST_F(ObjectPane, EnglishShowsEnglishGroupsAndNames) {
    // The language is switched before the second pane is created, so that its groups are built in
    // English. The fixture's pane already exists with Chinese ones.
    CSystemConfig::GetInstance()->SetLanguage("ENG");
    CTechDiagramDockablePane english;
    ASSERT_TRUE(english.Create("Object", &parent_, {0, 0, 300, 600}, true, 4101,
                               ui::WS_CHILD | ui::WS_VISIBLE | ui::CBRS_LEFT));
    app_.getUIManager()->SetTechDiagramDockPane(&english);
    TestMark2D* circle = Append("结构单元", "3D圆1");
    TestMark2D* reinforced = Append("增强结构单元", "3D圆2");
    TestMark2D* plot = Append("曲线", "曲线");
    CTechDiagramTreeCtrl& tree = *english.GetTreeCtrl();
    std::vector<std::string> roots;
    for (ui::TreeItem root = tree.GetRootItem(); root != nullptr; root = tree.GetNextSiblingItem(root))
        roots.push_back(tree.GetItemText(root));
    EXPECT_EQ(roots, (std::vector<std::string>{"Structural Element", "Reinforced Structural Element", "Curve"}));
    // ItemOf searches the fixture's pane, which does not receive these marks, so this test needs a
    // lookup of its own.
    const auto item = [&](const CKqMarkObject* mark) { return english.GetTreeItemByGuid(mark->getGuid()); };
    EXPECT_EQ(tree.GetItemText(item(circle)), "3D Circle1");
    EXPECT_EQ(tree.GetItemText(item(reinforced)), "3D Circle2");
    EXPECT_EQ(tree.GetItemText(item(plot)), "Curve");
    // The group is looked up by its Chinese type name even though its label reads in English.
    EXPECT_EQ(tree.GetParentItem(item(reinforced)), english.GetTreeItemByName("增强结构单元"));
    EXPECT_EQ(circle->getName(), "3D圆1");
    // The local pane dies at the end of this test, so the manager gets the fixture's pane back
    // first. The language lives in a singleton and would otherwise carry over into later tests.
    app_.getUIManager()->SetTechDiagramDockPane(&pane_);
    CSystemConfig::GetInstance()->SetLanguage("CHS");
}

// With a data set open, appending a mark also notes its guid in the current file, and deleting the
// mark from the document takes the guid out again.
TEST_F(ObjectPane, AppendMarkUpRefusesAMarkWithoutGuidAndTagsTheCurrentDataSet) {
    document_.AppendFileObjToList(document_.BuildFile("model.3dtirn"));
    TestMark2D* mark = Append("结构单元", "矩形1");
    EXPECT_EQ(document_.GetCurrentFile()->GetMarkUps(), std::vector<std::string>{mark->getGuid()});
    document_.DeleteMarkObjToCol(mark);
    EXPECT_TRUE(document_.GetCurrentFile()->GetMarkUps().empty());

    // This mark can live on the stack because it is refused: the document's list is still empty at
    // the end, so nothing else holds its address.
    TestMark2D nameless;
    nameless.SetGuid("");
    EXPECT_EQ(CComFunction::AppendMarkUp(&nameless), 0);
    EXPECT_EQ(CComFunction::AppendMarkUp(nullptr), 0);
    EXPECT_TRUE(document_.GetMarkCol()->GetMarkuObjList().empty());
}

// A root's box sums up its marks: checked while both show, mixed when one is hidden, unchecked
// when none shows.
TEST_F(ObjectPane, CheckBoxesShowAndHideMarksAndRootsAllTheirs) {
    TestMark2D* first = Append("结构单元", "矩形1");
    TestMark2D* second = Append("结构单元", "矩形2");
    EXPECT_EQ(Tree().GetCheckState(Root(0)), CTechDiagramTreeCtrl::kChecked);

    // Clearing one box changes that mark's status and its lines in the scene and leaves its
    // sibling alone, so the root turns mixed.
    ui::user::Click(Tree(), BoxOf(ItemOf(first)));
    EXPECT_EQ(first->GetStatus(), 0);
    EXPECT_EQ(NetVisibility(first), "off");
    EXPECT_EQ(NetVisibility(second), "on");
    EXPECT_EQ(Tree().GetCheckState(Root(0)), CTechDiagramTreeCtrl::kMixed);

    // A mixed root counts as checked: its box hides every mark below it.
    ui::user::Click(Tree(), BoxOf(Root(0)));
    EXPECT_EQ(NetVisibility(first), "off");
    EXPECT_EQ(NetVisibility(second), "off");
    EXPECT_EQ(Tree().GetCheckState(Root(0)), CTechDiagramTreeCtrl::kUnchecked);
    // From unchecked, the same click goes the other way and shows both marks, the one hidden on
    // its own included.
    ui::user::Click(Tree(), BoxOf(Root(0)));
    EXPECT_EQ(NetVisibility(first), "on");
    EXPECT_EQ(Tree().GetCheckState(ItemOf(second)), CTechDiagramTreeCtrl::kChecked);

    // Deleting the last mark of a group unchecks it.
    TestMark2D* plot = Append("曲线", "曲线");
    // Just the tree item is deleted here; the mark stays in the document. The group's root
    // remains, with no child left to keep it checked.
    pane_.DeleteTreeItemByGuid(plot->getGuid());
    EXPECT_EQ(Tree().GetCheckState(Root(2)), CTechDiagramTreeCtrl::kUnchecked);
}

// Follows one selection through plain clicks, Ctrl, Shift, the arrow keys and the loss of an item.
// The lists are compared in order, so the sequence of the entries counts as well.
TEST_F(ObjectPane, CtrlAndShiftSelectSeveralMarks) {
    TestMark2D* a = Append("结构单元", "a");
    TestMark2D* b = Append("结构单元", "b");
    TestMark2D* c = Append("结构单元", "c");
    auto selectedMarks = [&] {
        std::vector<CKqMarkObject*> marks;
        for (const auto& entry : Tree().GetSelectedNodeInfoList()) marks.push_back(entry.second);
        return marks;
    };
    ui::user::Click(Tree(), LabelOf(ItemOf(a)));
    EXPECT_EQ(selectedMarks(), std::vector<CKqMarkObject*>{a});
    ui::user::KeyDown(ui::VK_CONTROL);
    ui::user::Click(Tree(), LabelOf(ItemOf(c)));
    EXPECT_EQ(selectedMarks(), (std::vector<CKqMarkObject*>{a, c}));
    ui::user::Click(Tree(), LabelOf(ItemOf(a)));
    EXPECT_EQ(selectedMarks(), std::vector<CKqMarkObject*>{c}) << "Ctrl on a selected item deselects it";
    ui::user::KeyUp(ui::VK_CONTROL);
    // The plain click leaves a alone selected and makes it the start of the range; Shift on c then
    // takes in b, which was never clicked.
    ui::user::Click(Tree(), LabelOf(ItemOf(a)));
    ui::user::KeyDown(ui::VK_SHIFT);
    ui::user::Click(Tree(), LabelOf(ItemOf(c)));
    EXPECT_EQ(selectedMarks(), (std::vector<CKqMarkObject*>{a, b, c}));
    ui::user::KeyUp(ui::VK_SHIFT);
    // Key presses go to the window with the focus, so the tree takes it before the arrow key is
    // sent.
    Tree().SetFocus();
    ui::user::KeyPress(ui::VK_DOWN);  // from a, the caret of the Shift range
    EXPECT_EQ(selectedMarks(), std::vector<CKqMarkObject*>{b}) << "the arrow keys select the caret alone";
    ui::user::Click(Tree(), LabelOf(Root(0)));
    EXPECT_TRUE(selectedMarks().empty()) << "a root stands for no mark";

    // A selected mark whose item goes leaves the selection; the others stay.
    ui::user::Click(Tree(), LabelOf(ItemOf(a)));
    ui::user::KeyDown(ui::VK_CONTROL);
    ui::user::Click(Tree(), LabelOf(ItemOf(c)));
    ui::user::KeyUp(ui::VK_CONTROL);
    ASSERT_EQ(selectedMarks(), (std::vector<CKqMarkObject*>{a, c}));
    // Mark c still exists in the document, but the list must not keep an entry whose item is gone.
    EXPECT_TRUE(pane_.DeleteTreeItemByGuid(c->getGuid()));
    EXPECT_EQ(selectedMarks(), std::vector<CKqMarkObject*>{a});
}

// Highlighting is separate from the tree's own selection: it uses the drop-highlight state, so
// several items can be lit without being selected.
TEST_F(ObjectPane, TheViewsSelectionHighlightsItems) {
    TestMark2D* a = Append("结构单元", "a");
    TestMark2D* b = Append("曲线", "b");
    TestMark2D* textBox = Append("标记", "t");
    auto lit = [&](const CKqMarkObject* mark) {
        return (Tree().GetItemState(ItemOf(mark), ui::TVIS_DROPHILITED) & ui::TVIS_DROPHILITED) != 0;
    };
    // The second argument says whether earlier highlights are kept. Lighting b with true leaves a
    // lit; lighting b again with false puts a out.
    EXPECT_TRUE(pane_.HightLightTreeCtrl(a, false));
    EXPECT_TRUE(Tree().HightLightStatleByMarkObj(b, true));
    EXPECT_TRUE(lit(a));
    EXPECT_TRUE(lit(b));
    Tree().HightLightStatleByMarkObj(b, false);
    EXPECT_FALSE(lit(a)) << "without keep the others lose theirs";
    EXPECT_FALSE(Tree().HightLightStatleByMarkObj(textBox, false)) << "no item";
    EXPECT_FALSE(Tree().HightLightStatleByMarkObj(nullptr, false));
    pane_.UnHightLightTreeCtrlByGuid(b->getGuid());
    EXPECT_FALSE(lit(b));
    EXPECT_FALSE(Tree().UnSetHightLightByGuid("unknown"));
}

// The road of one mark: made and saved through AppendMarkUp, found in the
// pane, picked through its segment, selected with its control points shown,
// deleted with the pane's Delete.
TEST_F(ObjectPane, AMarkFromCreationToDeletion) {
    // The mark is followed by pointer, tree item, segment key and guid, so that after the deletion
    // each of the places it was known in can be asked for it.
    TestMark2D* mark = Append("结构单元", "矩形1");
    const ui::TreeItem item = ItemOf(mark);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Tree().GetItemText(item), "矩形1");

    // A pick may hit a control point's marker deep inside the mark. FindRoot climbs from that key
    // to the mark's own segment, the key under which the document finds it.
    const scene::Key marker = mark->GetContralPoints()->FindContralPointByName("P1")->GetContralPointKey();
    const scene::Key picked = CKqMarkObject::FindRoot(marker);
    EXPECT_EQ(document_.GetMarkCol()->FindMarkObjectByKey(picked), mark);

    // Blue pixels near P1, at the window's centre: the line, and the
    // markers while they show.
    auto blueAtP1 = [&] {
        const plat::img::Image picture = scene::RenderView(view_);
        int count = 0;
        // The square is 20 by 20 pixels around (400, 200). A pixel counts when its third channel,
        // blue, is strong and the other two are weak; the comparison adds 0 or 1.
        for (int y = 190; y < 210; ++y) {
            for (int x = 390; x < 410; ++x) {
                const std::uint8_t* p = picture.Pixel(x, y);
                count += p[2] > 150 && p[0] < 100 && p[1] < 100;
            }
        }
        return count;
    };
    ui::user::Click(Tree(), LabelOf(item));
    ASSERT_EQ(Tree().GetSelectedNodeInfoList().size(), 1u);
    // The line is blue too, so its pixels are counted first, and the markers have to add to that
    // number.
    const int lineOnly = blueAtP1();
    mark->ShowContralPoint(1);
    EXPECT_GT(blueAtP1(), lineOnly) << "the control points show while selected";

    // Key and guid are copied out now because Delete destroys the mark, and the checks below must
    // not touch it.
    const scene::Key key = mark->GetMarkKey();
    const std::string guid = mark->getGuid();
    Tree().SetFocus();
    ui::user::KeyPress(ui::VK_DELETE);
    EXPECT_EQ(scene::Show_Key_Type(key), "");
    EXPECT_EQ(pane_.GetTreeItemByGuid(guid), nullptr);
    EXPECT_EQ(document_.GetMarkCol()->FindByGuid(guid), nullptr);
    ui::user::KeyPress(ui::VK_DELETE);
    EXPECT_TRUE(document_.GetMarkCol()->GetMarkuObjList().empty()) << "a second Delete finds nothing to delete";

    // The item menu deletes as well.
    TestMark2D* other = Append("结构单元", "矩形2");
    // The choice is queued before the click, so that the menu finds its answer waiting when it
    // opens.
    driver_.QueueMenuChoice(CTechDiagramTreeCtrl::kDeleteCommand);
    ui::user::RightClick(Tree(), LabelOf(ItemOf(other)));
    // Handles the messages still waiting after the menu closes, so that the deletion is done
    // before the checks.
    ui::Desktop::Get().PumpMessages();
    EXPECT_TRUE(document_.GetMarkCol()->GetMarkuObjList().empty());
    EXPECT_EQ(Tree().GetChildItem(Root(0)), nullptr);
}

}  // namespace
