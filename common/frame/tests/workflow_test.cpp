// The UI manager, the workflow pane with its tree and the tree base, the
// file manager and memory dialogs and the output pane, driven headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/file_object.h"
#include "frame/command_manager.h"
#include "frame/command_object.h"
#include "frame/dlg_file_manager.h"
#include "frame/dlg_memory.h"
#include "frame/document.h"
#include "frame/main_menu_param_dock_pane.h"
#include "frame/output_dock_pane.h"
#include "frame/tq_application.h"
#include "frame/tq_resource_guard.h"
#include "frame/tq_resources.h"
#include "display/dlg_color_bar_setting.h"
#include "frame/ui_manager.h"
#include "display/contour_data.h"
#include "mesh/face.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "platform/ui/keys.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/user_input.h"
#include "services_sandbox.h"

namespace {

using namespace plat::ui;

std::vector<std::string> sent;

// Commands under the numbers the workflow sends, writing down each run.
class SentCommand : public CCommandObject {
public:
    // Undo and Redo below just return false, so the command declares that it needs no undo.
    explicit SentCommand(int type) : CCommandObject(type) { SetNeedUndo(false); }
    // An entry is the command number and both arguments, separated by blanks: command 219 run with
    // 1 and 0 leaves "219 1 0". Tests compare whole entries, so a wrong argument fails as well as
    // a wrong number.
    bool Run(std::int64_t a, std::uint64_t b) override {
        sent.push_back(std::to_string(GetType()) + " " + std::to_string(a) + " " + std::to_string(b));
        return true;
    }
    bool Undo() override { return false; }
    bool Redo() override { return false; }
};

// Makes one class per number, since registration goes by class information and the number has to
// be known to a default constructor. SENT_COMMAND(201) pastes the name Sent201, whose constructor
// hands 201 to SentCommand. A new number needs both a line here and a ClassRegistration member in
// the fixture.
#define SENT_COMMAND(number)                                       \
    class Sent##number : public SentCommand {                      \
        PLAT_UI_DECLARE_DYNAMIC(Sent##number)                      \
    public:                                                        \
        Sent##number() : SentCommand(number) {}                    \
    };                                                             \
    PLAT_UI_IMPLEMENT_SERIAL(Sent##number, CCommandObject, number)
SENT_COMMAND(201)
SENT_COMMAND(207)
SENT_COMMAND(212)
SENT_COMMAND(213)
SENT_COMMAND(219)
SENT_COMMAND(227)
SENT_COMMAND(231)

// A parent that writes down the codes of its children's notices.
class NoticeParent : public Window {
public:
    // Grows for as long as the fixture lives; a test that looks for a certain notice clears it
    // just before the input it is about.
    std::vector<int> codes;

protected:
    // The code is noted first and the notice then goes on to the base class, so listening does not
    // change how it is answered.
    bool OnNotify(NotifyHeader& header, LResult& result) override {
        codes.push_back(header.code);
        return Window::OnNotify(header, result);
    }
};

class Workflow : public ::testing::Test {
protected:
    // The members, application and document included, are already built when this body runs. The
    // desktop is reset before the driver is set, so the driver goes onto a desktop without
    // leftovers from an earlier test.
    Workflow() {
        sent.clear();
        Desktop::Get().Reset();
        Desktop::Get().SetDriver(&driver);
        std::string error;
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow. A failed load is reported with its text and the set-up goes on.
        EXPECT_TRUE(LoadTqResources(COMMON_RES_DIR, &error)) << error;
        parent.Create(nullptr, 0, {0, 0, 400, 900}, WS_OVERLAPPED | WS_VISIBLE);
    }
    // Tears down in a fixed order: document, then application, then desktop. The member order
    // alone would destroy the tree and the parent window before these two. The driver is declared
    // ahead of them, so it is still alive during the reset and while the windows go.
    ~Workflow() override {
        document.reset();
        app.reset();
        Desktop::Get().Reset();
    }

    // Writes a configuration holding just the language, then drops the configuration object so
    // that the next use starts from the new file. Without the reset an object made earlier would
    // keep its old language. Call it before building the tree, pane or dialog whose texts are
    // tested.
    void SetLanguage(const std::string& language) {
        services_test::WriteFile(sandbox.ConfigFile(), "[Morvane]\r\nLanguage=" + language + "\r\n");
        CSystemConfig::ResetInstance();
    }
    // Replaces the tree of an earlier call, which destroys it: references and item handles taken
    // from that one must not be used afterwards. The loops over cases rely on this to get a fresh
    // tree for each case.
    CMainMenuTreeCtrl& MakeTree() {
        tree = std::make_unique<CMainMenuTreeCtrl>();
        tree->Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, {0, 0, 400, 900}, &parent,
                     CMainMenuParamDockPane::kTreeId);
        return *tree;
    }
    // Gives a point two pixels inside the top left corner of the item's text, in the tree's
    // coordinates. The result of GetItemRect is not looked at, so the item must be visible; an
    // item in a closed group needs its group expanded first.
    Point LabelOf(TreeItem item) const {
        Rect rect;
        tree->GetItemRect(item, &rect, true);
        return {rect.left + 2, rect.top + 2};
    }
    // The commands of the context menu of the selected item ({} for none).
    std::vector<int> MenuCommands() {
        // The driver keeps the menus of earlier calls, so the last one may be old. Only a higher
        // count than before the click proves that this click opened a menu.
        const std::size_t before = driver.PopupMenus().size();
        // The point lies at the far right of the 400 pixel wide tree. Where it falls does not pick
        // the menu, which belongs to the selected item.
        user::RightClick(*tree, {390, 5});
        if (driver.PopupMenus().size() == before) return {};
        return driver.PopupMenus().back().commands;
    }

    services_test::Sandbox sandbox;
    HeadlessDriver driver;
    // Held in an optional so that the destructor can end it at a chosen moment, after the document
    // and before the desktop reset.
    std::optional<CTqApplication> app{std::in_place};
    // The initializer uses app, so app has to stay declared above document. The application gets a
    // plain pointer; ownership stays here.
    std::unique_ptr<CTqDocument> document = [this] {
        auto made = std::make_unique<CTqDocument>();
        app->setActiveDocument(made.get());
        return made;
    }();
    NoticeParent parent;
    std::unique_ptr<CMainMenuTreeCtrl> tree;
    // These registrations last as long as the fixture. Number 233 is not among them, so the test
    // that sends it really loads a folder instead of writing a line to the list.
    ClassRegistration sent201{Sent201::ClassInfo()};
    ClassRegistration sent207{Sent207::ClassInfo()};
    ClassRegistration sent212{Sent212::ClassInfo()};
    ClassRegistration sent213{Sent213::ClassInfo()};
    ClassRegistration sent219{Sent219::ClassInfo()};
    ClassRegistration sent227{Sent227::ClassInfo()};
    ClassRegistration sent231{Sent231::ClassInfo()};
};

// ---- Workflow tree ----

TEST_F(Workflow, CaptionsFollowTheLanguageCode) {
    struct Case {
        const char* language;
        std::vector<std::string> roots;
        const char* curve;
        const char* boundary;
    };
    // The language code is matched with its case: "ENG" gives English captions, while "eng" falls
    // back to the Chinese ones. The blank at the end of "Curve Plotting " is part of the caption.
    for (const Case& c :
         {Case{"CHS", {"工作目录", "前处理", "求解模块", "后处理", "系统设置"}, "绘制曲线", "边界设置"},
          Case{"ENG",
               {"Working Directory", "Preprocessor", "Solution", "Postprocessor", "System Settings"},
               "Curve Plotting ",
               "Boundary Setting"},
          Case{"eng", {"工作目录", "前处理", "求解模块", "后处理", "系统设置"}, "绘制曲线", "边界设置"}}) {
        SCOPED_TRACE(c.language);
        SetLanguage(c.language);
        CMainMenuTreeCtrl& made = MakeTree();
        std::vector<std::string> roots;
        // Visits the top level only, going from sibling to sibling, so the list holds the root
        // captions in display order.
        for (TreeItem root = made.GetRootItem(); root; root = made.GetNextSiblingItem(root)) {
            roots.push_back(made.GetItemText(root));
        }
        EXPECT_EQ(roots, c.roots);
        EXPECT_EQ(made.GetItemText(made.FindItemByData(234)), c.curve);
        EXPECT_EQ(made.GetItemText(made.FindItemByData(247)), c.boundary);
        // The number of items and which groups start open do not depend on the language.
        EXPECT_EQ(made.GetCount(), 29u);
        EXPECT_NE(made.GetItemState(made.FindItemByData(220), TVIS_EXPANDED), 0u);
        EXPECT_EQ(made.GetItemState(made.FindItemByData(248), TVIS_EXPANDED), 0u);
    }
}

// The placeholder is a caption only: the item reads "Not Set" or its Chinese form while
// GetWorkPath still answers with an empty string. Code that asks for the folder therefore never
// receives the placeholder as a path. The first pane lives in its own block and is gone before the
// language changes.
TEST_F(Workflow, AnEmptyWorkFolderShowsNotSetAndTheTreeAnswersEmpty) {
    {
        SetLanguage("ENG");
        CSystemConfig::GetInstance()->SetWorkPath("");
        CMainMenuParamDockPane english;
        ASSERT_TRUE(english.Create("Morvane Menu", &parent, {0, 0, 200, 300}, true, 369, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
        EXPECT_EQ(english.GetTreeCtrl()->GetItemText(english.GetTreeCtrl()->FindItemByData(219)), "Not Set");
        EXPECT_EQ(english.GetWorkPath(), "");
    }
    SetLanguage("CHS");
    CSystemConfig::GetInstance()->SetWorkPath("");
    CMainMenuParamDockPane pane;
    ASSERT_TRUE(pane.Create("Morvane主菜单", &parent, {0, 0, 200, 300}, true, 369, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    CMainMenuTreeCtrl& made = *pane.GetTreeCtrl();
    EXPECT_EQ(made.GetItemText(made.FindItemByData(219)), "未设定");
    EXPECT_EQ(pane.GetWorkPath(), "");
    const std::string folder = (sandbox.Root() / "work").string();
    CSystemConfig::GetInstance()->SetWorkPath(folder);
    // Brings the item up to date with the folder just put into the configuration; the pane's
    // answer is checked after this step.
    made.ModifyWorkSpaceItem();
    EXPECT_EQ(pane.GetWorkPath(), folder);
    EXPECT_EQ(pane.GetImageList().GetImageCount(), 12);
    EXPECT_EQ(pane.GetToolBar().GetItemID(0), CMainMenuParamDockPane::kRunCommand);
    EXPECT_EQ(pane.GetToolTip().GetToolText(&pane.GetToolBar()), "求解");
}

TEST_F(Workflow, ContextMenusAreTrimmedByItemData) {
    struct Case {
        const char* language;
        int data;
        std::vector<int> commands;
    };
    // Command 32800 on item 219 is offered in Chinese but not in English, and the unknown code
    // "XYZ" gives item 213 the same menu as Chinese does. An empty list stands for no commands at
    // all, as for the groups 206 and 248.
    for (const Case& c : {Case{"CHS", 207, {4178, 32949}}, Case{"CHS", 208, {4178, 32949}},
                          Case{"CHS", 213, {4178, 4055}}, Case{"CHS", 219, {4056, 32800}},
                          Case{"CHS", 227, {4178}}, Case{"CHS", 201, {4178}}, Case{"CHS", 206, {}},
                          Case{"CHS", 248, {}}, Case{"ENG", 219, {4056}}, Case{"XYZ", 213, {4178, 4055}}}) {
        SCOPED_TRACE(std::to_string(c.data) + " " + c.language);
        SetLanguage(c.language);
        CMainMenuTreeCtrl& made = MakeTree();
        made.SelectItem(made.FindItemByData(c.data));
        EXPECT_EQ(MenuCommands(), c.commands);
    }
}

// Item 213 is selected while the click lands on 201. The answer "231 0 0" comes from 213, because
// 4178 on item 201 would have sent "201 0 0".
TEST_F(Workflow, TheMenuBelongsToTheSelectedItemAndTheSelectionStays) {
    CMainMenuTreeCtrl& made = MakeTree();
    TreeItem compute = made.FindItemByData(213);
    made.SelectItem(compute);
    // The choice is queued before the click, since the driver has to have its answer ready when
    // the menu opens.
    driver.QueueMenuChoice(4178);
    user::RightClick(made, LabelOf(made.FindItemByData(201)));
    Desktop::Get().PumpMessages();
    EXPECT_EQ(made.GetSelectedItem(), compute);
    EXPECT_EQ(sent, std::vector<std::string>{"231 0 0"});
}

// Sends WM_COMMAND straight to the tree, without a menu. The same command number means different
// things by selection: 4178 sends 219 for item 219 and 201 for item 201. With 32949 the first
// argument tells the two kinds apart, 0 for item 208 and 1 for item 207.
TEST_F(Workflow, MenuCommandsSendTheirNumbers) {
    struct Case {
        int data;
        int command;
        const char* expected;
    };
    for (const Case& c : {Case{208, 32949, "212 0 0"}, Case{207, 32949, "212 1 0"}, Case{213, 4055, "213 0 0"},
                          Case{219, 4056, "219 1 0"}, Case{219, 4178, "219 1 0"}, Case{201, 4178, "201 0 0"}}) {
        // Each case expects exactly one entry, so the entry of the case before has to go.
        sent.clear();
        CMainMenuTreeCtrl& made = MakeTree();
        made.SelectItem(made.FindItemByData(c.data));
        made.SendMessage(WM_COMMAND, static_cast<WParam>(c.command));
        EXPECT_EQ(sent, std::vector<std::string>{c.expected}) << c.data << " " << c.command;
    }
}

TEST_F(Workflow, ADoubleClickRunsOnlyTheItemItHits) {
    CMainMenuTreeCtrl& made = MakeTree();
    // Item 219 must be visible before LabelOf can give a point on it.
    made.Expand(made.FindItemByData(218), TVE_EXPAND);
    user::DoubleClick(made, LabelOf(made.FindItemByData(219)));
    EXPECT_TRUE(sent.empty()) << "run once the double click is over, not inside it";
    // The double click only leaves work in the message queue; the command runs when the queue is
    // pumped. Both commands are checked together further down, in the order of the clicks.
    plat::ui::Desktop::Get().PumpMessages();
    user::DoubleClick(made, LabelOf(made.FindItemByData(201)));
    plat::ui::Desktop::Get().PumpMessages();
    EXPECT_EQ(sent, (std::vector<std::string>{"219 1 0", "201 0 0"}));
    sent.clear();
    // Selecting 213 first gives the click on empty space something to get wrong: a tree that ran
    // the selected item instead of the item hit would send "213 0 0".
    made.SelectItem(made.FindItemByData(213));
    user::DoubleClick(made, {200, 880});  // below the items
    plat::ui::Desktop::Get().PumpMessages();
    EXPECT_TRUE(sent.empty()) << "the solver must not start from empty space";
    user::DoubleClick(made, LabelOf(made.FindItemByData(220)));  // a group: opens or closes only
    plat::ui::Desktop::Get().PumpMessages();
    EXPECT_TRUE(sent.empty());
    document.reset();
    // The application holds a plain pointer, which must not be left on the destroyed document. The
    // fixture's later reset of the empty pointer does nothing.
    app->setActiveDocument(nullptr);
    user::DoubleClick(made, LabelOf(made.FindItemByData(213)));
    plat::ui::Desktop::Get().PumpMessages();
    EXPECT_TRUE(sent.empty()) << "no document, no command";
}

TEST_F(Workflow, SetLoadControlTypeMarksTheCurrentKind) {
    CMainMenuTreeCtrl& made = MakeTree();
    // Returns the normal images of items 207 and 208; the images for the selected state are
    // fetched but ignored. Image 3 marks the current kind and 2 the other one.
    const auto images = [&made] {
        int general = 0, excavation = 0, selected = 0;
        made.GetItemImage(made.FindItemByData(207), general, selected);
        made.GetItemImage(made.FindItemByData(208), excavation, selected);
        return std::vector<int>{general, excavation};
    };
    EXPECT_EQ(images(), (std::vector<int>{3, 2}));
    // Zero marks item 208. Any other value tried here, such as 5, marks item 207, which is also
    // the state of a new tree.
    made.SetLoadControlType(0);
    EXPECT_EQ(images(), (std::vector<int>{2, 3}));
    made.SetLoadControlType(5);
    EXPECT_EQ(images(), (std::vector<int>{3, 2}));
}

// The button sends the same command as item 213. It runs within the click, so no pumping is needed
// before the check.
TEST_F(Workflow, TheToolbarButtonStartsTheSolver) {
    CMainMenuParamDockPane pane;
    ASSERT_TRUE(pane.Create("Morvane主菜单", &parent, {0, 0, 200, 300}, true, 369, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    pane.GetToolBar().UserClickButton(0);
    EXPECT_EQ(sent, std::vector<std::string>{"213 0 0"});
}

TEST_F(Workflow, LoadingAnInputFolderMarksItsLoadControlKind) {
    CMainMenuParamDockPane pane;
    ASSERT_TRUE(pane.Create("Morvane主菜单", &parent, {0, 0, 200, 300}, true, 369, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    // The loading command is sent through the document, which does not know this local pane; the
    // manager is the link to its tree.
    app->getUIManager()->SetMenuParamDockPane(&pane);
    CMainMenuTreeCtrl& made = *pane.GetTreeCtrl();
    // Answers the folder question of the next command. One answer is queued for each of the two
    // loads.
    driver.QueueFolder(std::filesystem::path(FILES_TEST_DATA_DIR) / "input_folder");
    made.SetLoadControlType(1);
    document->getCmdManager()->SendRunCommand(233, 0, 0);
    ASSERT_EQ(document->GetFileCount(), 1);
    // The expected image is derived from the loaded file, so the test holds for either kind of
    // test data.
    const int kind = document->GetCurrentFile()->IsCommonLoadControl();
    int general = 0, selected = 0;
    made.GetItemImage(made.FindItemByData(207), general, selected);
    EXPECT_EQ(general, kind != 0 ? 3 : 2);
    // Sets the opposite of what the file says. If the file's kind is not 0, the tree now shows
    // image 2 and the second load has to bring back 3; a load that left the tree alone would fail.
    made.SetLoadControlType(kind != 0 ? 0 : 1);
    driver.QueueFolder(std::filesystem::path(FILES_TEST_DATA_DIR) / "input_folder");
    document->getCmdManager()->SendRunCommand(233, 0, 0);
    made.GetItemImage(made.FindItemByData(207), general, selected);
    EXPECT_EQ(general, kind != 0 ? 3 : 2) << "the command sets the kind whatever the tree showed";
    // The pane is local and the manager outlives it, so the pointer has to be taken back before
    // the pane is destroyed.
    app->getUIManager()->SetMenuParamDockPane(nullptr);
}

// ---- Tree base ----

TEST_F(Workflow, FindItemByDataWalksOnPastTheStartsSubtree) {
    CMainMenuTreeCtrl& made = MakeTree();
    TreeItem group = made.FindItemByData(206);
    // With a start item the search runs in pre-order from there to the end of the tree. It finds
    // 207 inside the group and 228 beyond it, but not 218, which comes earlier.
    EXPECT_EQ(made.GetItemText(made.FindItemByData(207, group)), "一般静力问题");
    EXPECT_EQ(made.FindItemByData(228, group), made.FindItemByData(228));
    EXPECT_EQ(made.FindItemByData(218, group), nullptr) << "pre-order from the start only";
    EXPECT_EQ(made.FindItemByData(9999), nullptr);
}

TEST_F(Workflow, MouseSelectionEndsSingleWithEveryModifier) {
    CMainMenuTreeCtrl& made = MakeTree();
    for (unsigned key : {0u, static_cast<unsigned>(VK_SHIFT), static_cast<unsigned>(VK_CONTROL)}) {
        // Starts each round from the same selection, so that a click which added to it or extended
        // it would leave more than one item selected.
        made.SelectItem(made.FindItemByData(201));
        if (key != 0) Desktop::Get().Keys().SetDown(static_cast<int>(key), true);
        user::Click(made, LabelOf(made.FindItemByData(210)));
        // Key state belongs to the desktop, so the key is released before the next round.
        if (key != 0) Desktop::Get().Keys().SetDown(static_cast<int>(key), false);
        EXPECT_EQ(made.GetSelectedCount(), 1u) << key;
        EXPECT_EQ(made.GetItemData(made.GetSelectedItem()), 210u) << key;
    }
}

TEST_F(Workflow, SelectItemsSelectsTheVisibleRangeEitherWay) {
    CMainMenuTreeCtrl& made = MakeTree();
    TreeItem from = made.FindItemByData(201);
    TreeItem to = made.FindItemByData(209);
    // The ends are given in reverse order on purpose. Both ends count, and items inside a
    // collapsed group are skipped.
    EXPECT_TRUE(made.SelectItems(to, from));
    EXPECT_EQ(made.GetSelectedCount(), 6u);  // 201, 205, 247, 220, 206 (collapsed), 209
    made.ClearSelection();
    EXPECT_EQ(made.GetSelectedCount(), 0u);
    EXPECT_FALSE(made.SelectItems(made.FindItemByData(238), made.FindItemByData(239))) << "both collapsed";
}

TEST_F(Workflow, ShiftWithTheArrowKeysExtendsTheSelectionOneItemAPress) {
    CMainMenuTreeCtrl& made = MakeTree();
    made.SelectItem(made.FindItemByData(226));
    made.SetItemStateEx(made.GetSelectedItem(), TVIS_SELECTED, TVIS_SELECTED);
    // KeyPress names no window; the keys go to the window with the focus.
    made.SetFocus();
    // The selection grows from one item to two and then three, one for each press with Shift held
    // down.
    Desktop::Get().Keys().SetDown(VK_SHIFT, true);
    user::KeyPress(VK_DOWN);
    EXPECT_EQ(made.GetSelectedCount(), 2u);
    user::KeyPress(VK_DOWN);
    EXPECT_EQ(made.GetSelectedCount(), 3u);
    Desktop::Get().Keys().SetDown(VK_SHIFT, false);
    user::KeyPress(VK_DOWN);
    EXPECT_EQ(made.GetSelectedCount(), 1u) << "without Shift a step leaves one item selected";

    made.SelectItem(made.FindItemByData(228));
    // Cleared so that the key notice found below must come from the press at the last item. The
    // parent is told even though the selection cannot move on.
    parent.codes.clear();
    Desktop::Get().Keys().SetDown(VK_SHIFT, true);
    user::KeyPress(VK_DOWN);
    Desktop::Get().Keys().SetDown(VK_SHIFT, false);
    EXPECT_EQ(made.GetItemData(made.GetSelectedItem()), 228u) << "the last visible item";
    EXPECT_NE(std::find(parent.codes.begin(), parent.codes.end(), TVN_KEYDOWN), parent.codes.end());
}

TEST_F(Workflow, DraggingAPressedItemTellsTheParent) {
    CMainMenuTreeCtrl& made = MakeTree();
    const Point at = LabelOf(made.FindItemByData(201));
    parent.codes.clear();
    user::MouseDown(made, at);
    // Two pixels each way stay within the drag distance, thirty go beyond it. The count of exactly
    // one also shows that a drag is announced once and not for every move.
    user::MouseMove(made, {at.x + 2, at.y + 2});
    EXPECT_EQ(std::count(parent.codes.begin(), parent.codes.end(), TVN_BEGINDRAG), 0) << "within the drag distance";
    user::MouseMove(made, {at.x + 30, at.y + 30});
    EXPECT_EQ(std::count(parent.codes.begin(), parent.codes.end(), TVN_BEGINDRAG), 1);
    user::MouseUp(made, {at.x + 30, at.y + 30});
}

TEST_F(Workflow, StateImagesPropagateToChildrenAndParents) {
    CMainMenuTreeCtrl& made = MakeTree();
    TreeItem group = made.FindItemByData(206);
    TreeItem general = made.FindItemByData(207);
    TreeItem excavation = made.FindItemByData(208);
    TreeItem solution = made.FindItemByData(220);
    // The state image number sits in bits 12 to 15 of the item state, so shifting right by 12
    // yields it and 1u << 12 stands for image 1.
    const auto index = [&made](TreeItem item) { return made.GetItemState(item, TVIS_STATEIMAGEMASK) >> 12; };
    // SetItemState changes just the item it is given, which makes it fit for laying down a
    // starting state; SetItemStateEx also carries the image to children and parents.
    for (TreeItem item : {solution, group, general, excavation}) made.SetItemState(item, 1u << 12, TVIS_STATEIMAGEMASK);
    made.SetItemStateEx(general, 1u << 12, TVIS_STATEIMAGEMASK);
    EXPECT_EQ(index(group), 1u);
    EXPECT_EQ(index(solution), 1u);
    // Item 207 has image 1 and item 208 now has 3. The group above them gets 2, the mixed image,
    // and passes it on to its own parent.
    made.SetItemStateEx(excavation, 3u << 12, TVIS_STATEIMAGEMASK);
    EXPECT_EQ(index(group), 2u) << "siblings disagree: mixed";
    EXPECT_EQ(index(solution), 2u);
    // Setting the group works downwards: both children take image 1, whatever they had before.
    made.SetItemStateEx(group, 1u << 12, TVIS_STATEIMAGEMASK);
    EXPECT_EQ(index(general), 1u);
    EXPECT_EQ(index(excavation), 1u);
    // Children without a state image keep none, except the first.
    made.SetItemState(general, 0, TVIS_STATEIMAGEMASK);
    made.SetItemState(excavation, 0, TVIS_STATEIMAGEMASK);
    made.SetItemStateEx(group, 3u << 12, TVIS_STATEIMAGEMASK);
    EXPECT_EQ(index(general), 3u);
    EXPECT_EQ(index(excavation), 0u);
}

TEST_F(Workflow, CollapsingAGroupDeselectsItsItems) {
    CMainMenuTreeCtrl& made = MakeTree();
    TreeItem compute = made.FindItemByData(213);
    made.SetItemStateEx(compute, TVIS_SELECTED, TVIS_SELECTED);
    made.SetItemStateEx(made.FindItemByData(209), TVIS_SELECTED, TVIS_SELECTED);
    TreeItem solution = made.FindItemByData(220);
    Rect rect;
    made.GetItemRect(solution, &rect, false);
    // Aims at the expand button, not the label. The button moves right by 19 pixels a level, so it
    // is hit 8 pixels from the left at level 0 and 27 at level 1, at half the row's height.
    user::Click(made, {rect.left + made.GetItemLevel(solution) * 19 + 8, rect.top + rect.Height() / 2});
    EXPECT_EQ(made.GetItemState(solution, TVIS_EXPANDED), 0u);
    EXPECT_EQ(made.GetItemState(compute, TVIS_SELECTED), 0u);
}

// ---- UI manager ----

TEST_F(Workflow, WithoutADocumentShowCreatesNothing) {
    app->setActiveDocument(nullptr);
    CTqUIManager& manager = *app->getUIManager();
    manager.ShowFileManagerDlg();
    manager.ShowMemoryDlg();
    EXPECT_EQ(manager.GetFileManagerDlg(), nullptr);
    EXPECT_EQ(manager.GetMemoryDlg(), nullptr);
}

TEST_F(Workflow, DialogsAreCreatedOnceAndShownAgainWhenHidden) {
    SetLanguage("CHS");
    CTqUIManager& manager = *app->getUIManager();
    // Making a dialog may switch the resource module for a while; the check after the call shows
    // that the former one is current again.
    ResourceModule* before = Desktop::Get().GetResources().GetCurrent();
    manager.ShowFileManagerDlg();
    CDlgFileManager* files = manager.GetFileManagerDlg();
    ASSERT_NE(files, nullptr);
    EXPECT_TRUE(files->IsWindowVisible());
    EXPECT_EQ(files->GetWindowText(), "文件管理");
    EXPECT_EQ(Desktop::Get().GetResources().GetCurrent(), before);
    // Hiding does not destroy the dialog, so the next call has to show the same object and not
    // make a second one.
    files->ShowWindow(SW_HIDE);
    manager.ShowFileManagerDlg();
    EXPECT_EQ(manager.GetFileManagerDlg(), files);
    EXPECT_TRUE(files->IsWindowVisible());

    manager.ShowMemoryDlg();
    CDlgMemory* memory = manager.GetMemoryDlg();
    manager.ShowMemoryDlg();
    EXPECT_EQ(manager.GetMemoryDlg(), memory);
    EXPECT_EQ(memory->GetWindowText(), "内存信息");

    manager.ClearUI();
    EXPECT_EQ(manager.GetFileManagerDlg(), nullptr);
    EXPECT_EQ(manager.GetMemoryDlg(), memory) << "kept across a replacing open";
    // A second call with the file manager already gone must do no harm, and a new dialog can be
    // made afterwards.
    manager.ClearUI();
    manager.ShowFileManagerDlg();
    EXPECT_NE(manager.GetFileManagerDlg(), nullptr);
}

TEST_F(Workflow, TheColourBarSettingsAreOneDialogUnderThreeNames) {
    SetLanguage("CHS");
    CTqUIManager& manager = *app->getUIManager();
    manager.ShowModifyColorMapDlg();
    CDlgColorBarSetting* dialog = manager.GetColorBarSettingDlg();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_EQ(dialog->GetWindowText(), "顔色条设置");
    // Hidden so that the visibility check below proves that the other two calls show the existing
    // dialog again.
    dialog->ShowWindow(SW_HIDE);
    manager.ShowColorMapDlg();
    manager.ShowMoveColorMapDlg();
    EXPECT_EQ(manager.GetColorBarSettingDlg(), dialog);
    EXPECT_TRUE(dialog->IsWindowVisible());
    manager.ClearUI();
    EXPECT_EQ(manager.GetColorBarSettingDlg(), nullptr);

    app->setActiveDocument(nullptr);
    manager.ShowModifyColorMapDlg();
    EXPECT_EQ(manager.GetColorBarSettingDlg(), nullptr) << "no document";
}

TEST_F(Workflow, TheResourceGuardRestoresTheModuleWhenAConstructorThrows) {
    ResourceModule& other = Desktop::Get().GetResources().AddModule("other");
    // Makes the extra module current for this test. It is still in force at the last check, so
    // that is the module the guard must put back while the exception unwinds the block.
    const ScopedResourceModule current(&other);
    EXPECT_THROW(
        {
            const CTqResourceGuard guard;
            EXPECT_NE(Desktop::Get().GetResources().GetCurrent(), &other);
            throw std::runtime_error("constructor failed");
        },
        std::runtime_error);
    EXPECT_EQ(Desktop::Get().GetResources().GetCurrent(), &other);
}

TEST_F(Workflow, AReplacingOpenClearsTheDialogs) {
    CTqUIManager& manager = *app->getUIManager();
    manager.ShowFileManagerDlg();
    // Mode 2 leaves the dialogs alone and mode 0 clears them, so the clearing depends on the mode
    // and not on opening as such.
    document->AdjustBeforeOpenFile(2);
    EXPECT_NE(manager.GetFileManagerDlg(), nullptr);
    document->AdjustBeforeOpenFile(0);
    EXPECT_EQ(manager.GetFileManagerDlg(), nullptr);
}

// ---- File manager and memory ----

// Three data sets whose variable Disp-x spans 0..0.7, 1..1.7 and 2..2.7,
// loaded without a view, so none is shown.
class Loaded : public Workflow {
protected:
    Loaded() {
        SetLanguage("CHS");
        for (int set = 0; set < 3; ++set) {
            std::string text = "VARIABLES = X, Y, Z, Disp-x\r\nZONE N=8, E=1, F=FEPOINT, ET=BRICK\r\n";
            // The corners are listed in the order the element line below refers to them: four
            // around the bottom at z 0, then the four above them at z 1.
            const char* corners[] = {"0 0 0", "1 0 0", "1 1 0", "0 1 0", "0 0 1", "1 0 1", "1 1 1", "0 1 1"};
            for (int node = 0; node < 8; ++node) {
                // The value is written as set, point, node: node 3 of set 1 gets 1.3. That keeps
                // the ranges of the three sets apart.
                text += std::string(corners[node]) + " " + std::to_string(set) + "." + std::to_string(node) + "\r\n";
            }
            text += "1 2 3 4 5 6 7 8\r\n";
            const std::filesystem::path file = sandbox.Root() / ("set" + std::to_string(set) + ".3dTIRN");
            services_test::WriteFile(file, text);
            document->OpenFile(file, static_cast<TIRNFileType>(0));
        }
    }
    std::vector<std::string> Column(CDlgFileManager& dialog, int column) {
        std::vector<std::string> texts;
        for (int row = 0; row < dialog.GetList().GetItemCount(); ++row) {
            texts.push_back(dialog.GetList().GetItemText(row, column));
        }
        return texts;
    }
    // The manager makes no dialog without an active document, and the pointer is followed
    // unchecked, so a document must be active. Set the language before calling.
    CDlgFileManager& ShownManager() {
        app->getUIManager()->ShowFileManagerDlg();
        return *app->getUIManager()->GetFileManagerDlg();
    }
};

TEST_F(Loaded, TheEnglishFileManagerHasEnglishHeadingsAndMenu) {
    // Overrides the Chinese set by the fixture; this works because no dialog has been made yet.
    SetLanguage("ENG");
    CDlgFileManager& dialog = ShownManager();
    EXPECT_EQ(dialog.GetList().GetColumnText(0), "Number");
    EXPECT_EQ(dialog.GetList().GetColumnText(1), "Name");
    EXPECT_EQ(dialog.GetList().GetColumnText(2), "Show/Hide");
    // The name column is the wide one, in either language.
    for (const auto& [column, width] : {std::pair{0, 50}, {1, 300}, {2, 120}})
        EXPECT_EQ(dialog.GetList().GetColumnWidth(column), width) << column;
    EXPECT_EQ(dialog.GetWindowText(), "File Manager");
    EXPECT_EQ(dialog.GetDlgItemText(IDOK), "OK");
    EXPECT_EQ(dialog.GetDlgItemText(IDCANCEL), "Cancel");
    user::RightClick(dialog.GetList(), {20, 30});
    ASSERT_FALSE(driver.PopupMenus().empty());
    EXPECT_EQ(driver.PopupMenus().back().commands, (std::vector<int>{32783, 32784}));
}

// The quads have eight corners between them but share nodes 2 and 3, which leaves 6 points. The
// sizes are in units of 1048576 bytes: 72 bytes round to 0.000069, 40 to 0.000038 and 48 to
// 0.000046. Their sum of 160 gives 0.000153, which is not taken from adding the rounded figures.
TEST(MemoryStatistics, TwoQuadsSharingTwoNodes) {
    CFileObject file(1, "quads");
    for (const std::vector<int>& ids : {std::vector<int>{1, 2, 3, 4}, std::vector<int>{2, 5, 6, 3}}) {
        auto face = std::make_unique<CFace>();
        face->SetCellIds(ids);
        face->SetShowFace(true);
        // The key is read from the face in the same call that gives the face away. This works
        // because std::move only casts; the pointer is emptied inside emplace, after ToString has
        // returned.
        file.GetFaceTable()->GetFaces().emplace(face->ToString(), std::move(face));
    }
    const std::string text = MemoryStatisticsText(file);
    EXPECT_NE(text.find("\r\n\r\npoint number:6\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("points:0.000069M\r\nfaceIndexs:0.000038M\r\nuvs:0.000046M\r\n"), std::string::npos) << text;
    // The total line is 26 characters long with its line end, so finding it that far from the end
    // shows that nothing follows it.
    EXPECT_EQ(text.rfind("gpu total data:0.000153M\r\n"), text.size() - 26) << text;
}

// ---- Output pane ----

TEST_F(Workflow, TheOutputPaneShowsOneTabWithThreeLines) {
    CTqOutputDockPane pane;
    ASSERT_TRUE(pane.Create("输出", &parent, {0, 0, 300, 200}, true, 0, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM));
    // Asserted, as are the three lines below, because the reads by index that follow need the tab
    // and the lines to exist.
    ASSERT_EQ(pane.GetTabs().GetTabsNum(), 1);
    EXPECT_EQ(pane.GetTabs().GetTabLabel(0), "输出");
    ASSERT_EQ(pane.GetList().GetCount(), 3);
    EXPECT_EQ(pane.GetList().GetText(0), "生成输出正显示在此处。");
    EXPECT_EQ(pane.GetList().GetText(2), "但您可以根据需要更改其显示方式...");
}

}  // namespace
