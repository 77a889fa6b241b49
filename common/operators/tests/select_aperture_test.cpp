// The view's picking tool driven by pixel events through the view's event
// manager: marks on the drawing sheet picked, toggled and dragged, model
// parts selected, line ends caught, and the pick list emptied of deleted marks.
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include <string>

#include "../../markup/tests/test_marks.h"
#include "display/color_bar.h"
#include "foundation/com_function.h"
#include "frame/contour_object.h"
#include "frame/system_config.h"
#include "frame/document.h"
#include "frame/tq_node.h"
#include "markup/kq_paper.h"
#include "markup/mark_style.h"
#include "operator_fixture.h"
#include "operators/select_aperture.h"
#include "operators/select_data_obj.h"
#include "frame/ui_manager.h"
#include "propgrid/workspace_dim_information.h"

namespace {

using namespace operators_test;
using mark_test::TestMark2D;

// A rectangle outline on the sheet, (10, 10) - (30, 20), that records how it
// is moved, saved and double-clicked instead of moving its geometry.
class RecordingMark : public TestMark2D {
public:
    using TestMark2D::TestMark2D;
    // Returns the running count, which is never zero, so a caller that tests the result sees
    // success.
    int OnDataChanged() override { return ++saves; }
    // Only the sum of the steps is kept and the drawn outline stays put, so a test can compare the
    // total with the distance dragged.
    void MoveDataObj(HPoint& step) override { moved = moved + step; }
    // The box is closed on all sides and fixed in sheet coordinates. It ignores the offset given
    // to AddMark, so the tests that drag a mark create it without an offset.
    int IsInCircle(HPoint p) override { return p.x >= 10 && p.x <= 30 && p.y >= 10 && p.y <= 20; }
    // Keeps the last call only: the name of the point and the absolute position it was sent to,
    // not a step.
    int MoveContralPoint(const std::string& name, double x, double y, double z) override {
        pointName = name;
        pointAt = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
        return 1;
    }
    void OnLButtonDblClk() override { ++doubleClicks; }

    int saves = 0;
    int doubleClicks = 0;
    HPoint moved{0, 0, 0};
    std::string pointName;
    HPoint pointAt{0, 0, 0};
};

struct Pixel {
    int x, y;
};

class SelectAperture : public OperatorView {
protected:
    // The call works on the class and not on an object, so what it sets outlives a fixture.
    // Running it before and after each test keeps one test's styles from reaching the next.
    SelectAperture() { CMarkStyle::MarkStytleInitial(); }
    ~SelectAperture() override { CMarkStyle::MarkStytleInitial(); }

    // A mark on the sheet at (x, y) + the rectangle, held by the document.
    RecordingMark* AddMark(float x = 0, float y = 0) {
        auto* mark = new RecordingMark(&view_);
        // The sheet's symbol segment must be open while Create runs, since the outline is inserted
        // into the open segment.
        EXPECT_TRUE(scene::Open_Segment_By_Key(modelView_->GetPaper()->GetSymbolKey()));
        // The corners run from lower left through lower right and upper right to upper left, so P3
        // is the one at (30, 20). The drag tests rely on that name and place.
        mark->Create({{"P1", {10 + x, 10 + y, 0}},
                      {"P2", {30 + x, 10 + y, 0}},
                      {"P3", {30 + x, 20 + y, 0}},
                      {"P4", {10 + x, 20 + y, 0}}});
        scene::Close_Segment();
        EXPECT_EQ(document_.AppendMarkObjToCol(mark), 1);
        // Creating and appending may already have saved the mark. Starting again from zero lets a
        // test count only the saves that its own events cause.
        mark->saves = 0;
        return mark;
    }

    // Sheet coordinates do not pass through the camera, so they become window coordinates first
    // and then a whole pixel, which loses up to half a pixel.
    Pixel SheetPixel(float x, float y) { return PixelAtWindow(CComFunction::NoCamaraPtToWindowPt({x, y, 0})); }
    void Click(Pixel at) {
        Send(scene::HE_LButtonDown, at.x, at.y, scene::MVO_LBUTTON);
        Send(scene::HE_LButtonUp, at.x, at.y, 0);
    }
    void DragSheet(scene::Point from, scene::Point to) {
        const Pixel a = SheetPixel(from.x, from.y), b = SheetPixel(to.x, to.y);
        Drag(scene::HE_LButtonDown, scene::MVO_LBUTTON, a.x, a.y, b.x, b.y);
    }

    // A model part as the data sets build them: a node segment in the
    // current data set's segment that includes the brick's geometry.
    // A model part as the data sets build them: a node segment in the
    // current data set's segment that includes its geometry, kept in a
    // segment outside the view (the brick's shell unless told otherwise).
    CTqNode& ShowPart(const std::function<void()>& geometry = InsertBrickShell) {
        CFileObject* file = ShowBrick();
        scene::Open_Segment("/part library");
        geometry();
        scene::Close_Segment();
        // Removes the brick that ShowBrick drew directly in the data set's segment. Otherwise a
        // click could hit that copy instead of the part included below.
        EXPECT_TRUE(scene::Flush_By_Key(file->GetKey(), "geometry"));
        EXPECT_TRUE(scene::Open_Segment_By_Key(file->GetKey()));
        // The include key has to be set before the segment is built, and the data set's segment
        // must be open so that the part is created beneath it.
        part_.setIncludeKey(scene::Find_Segment_Key("/part library"));
        part_.buildHoopsSegment();
        scene::Close_Segment();
        // The reference is to a member of the fixture, so it stays valid for the whole test.
        return part_;
    }
    static void InsertBrickShell() {
        const scene::Point points[8] = {{1, 1, 1}, {3, 1, 1}, {3, 3, 1}, {1, 3, 1},
                                        {1, 1, 3}, {3, 1, 3}, {3, 3, 3}, {1, 3, 3}};
        // Each face is a count of 4 followed by four point indices, so six faces take 6 * 5 = 30
        // numbers. Seen from outside, every face runs counterclockwise; the first, 0 3 2 1, is the
        // one at z = 1 and faces down.
        const int faces[30] = {4, 0, 3, 2, 1, 4, 4, 5, 6, 7, 4, 0, 1, 5, 4, 4, 1, 2, 6, 5, 4, 2, 3, 7, 6, 4, 3, 0, 4, 7};
        scene::Insert_Shell(8, points, 30, faces);
    }
    Pixel PixelAtWindow(const scene::Point& w) {
        // The window runs from -1 to 1 over 800 by 400 pixels with y upwards, and the half pixel
        // accounts for pixel centres. The window point (0.5, 0.5) gives 599.5 and 99.5, rounded to
        // pixel (600, 100).
        return {static_cast<int>(std::lround((w.x + 1) * 400 - 0.5f)), static_cast<int>(std::lround((1 - w.y) * 200 - 0.5f))};
    }
    Pixel MiddleOfBrick() {
        const scene::Point middle = InWindow({2, 2, 2});
        // Truncation gives the pixel that contains the point; the window's middle (0, 0) becomes
        // (400, 200).
        return {static_cast<int>((middle.x + 1) * 400), static_cast<int>((1 - middle.y) * 200)};
    }

    CTqNode part_;

    // Dereferences without a check; the first test below asserts that the view has such an
    // operator.
    HTqOpSelectAperture& Aperture() { return *modelView_->getSelectApertureOp(); }
    HIOpSelectDataObj& Picked() { return *Aperture().GetSelectDataObjOp(); }
    bool IsPicked(CKqMarkObject* mark) { return Picked().IsSelectThisMarkObj(mark) == 1; }
};

TEST_F(SelectAperture, IsRegisteredWithTheViewAndSetsItsHeuristics) {
    ASSERT_NE(modelView_->getSelectApertureOp(), nullptr);
    // Show_Heuristics reports on the open segment, so the view's own segment has to be opened
    // before asking.
    ASSERT_TRUE(scene::Open_Segment_By_Key(view_.GetViewKey()));
    const std::string heuristics = scene::Show_Heuristics();
    scene::Close_Segment();
    EXPECT_NE(heuristics.find("related selection limit=3"), std::string::npos) << heuristics;
}

// Under the click: none, a picked mark, an unpicked mark; with Ctrl, Alt or
// no modifier held. A second mark, picked first, shows what is kept.
struct ClickCase {
    const char* name;
    int under;  // 0 nothing, 1 the picked mark, 2 the unpicked mark
    int key;    // 0 none, else the virtual key held
    // The state expected after the click, for the list and the highlight alike.
    bool firstPicked, secondPicked;
};

TEST_F(SelectAperture, ClickTable) {
    // Every row starts with the first mark alone picked. Ctrl only adds, so a picked mark stays
    // picked; Alt only removes, so an unpicked mark stays out and the first is kept. Without a key
    // the click decides the whole list.
    const ClickCase cases[] = {
        {"nothing, no key", 0, 0, false, false},
        {"nothing, Ctrl", 0, plat::ui::VK_CONTROL, true, false},
        {"nothing, Alt", 0, plat::ui::VK_MENU, true, false},
        {"picked, no key", 1, 0, true, false},
        {"picked, Ctrl", 1, plat::ui::VK_CONTROL, true, false},
        {"picked, Alt", 1, plat::ui::VK_MENU, false, false},
        {"unpicked, no key", 2, 0, false, true},
        {"unpicked, Ctrl", 2, plat::ui::VK_CONTROL, true, true},
        {"unpicked, Alt", 2, plat::ui::VK_MENU, true, false},
    };
    RecordingMark* first = AddMark();
    // Forty units higher, so its lower edge lies at y = 50 and the outlines do not touch. The
    // clicks aim at the lower edges, at (20, 10) and (20, 50).
    RecordingMark* second = AddMark(0, 40);
    const Pixel onFirst = SheetPixel(20, 10), onSecond = SheetPixel(20, 50), onNothing = SheetPixel(150, 120);
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The key of the previous row must be released before the preparing click, which would
        // otherwise add or remove instead of picking afresh.
        HoldKeys({});
        Picked().DeSignalSelectedAll();
        Click(onFirst);
        ASSERT_TRUE(IsPicked(first));
        ASSERT_TRUE(first->IsHightLight());
        HoldKeys(c.key ? std::vector<int>{c.key} : std::vector<int>{});
        Click(c.under == 0 ? onNothing : c.under == 1 ? onFirst : onSecond);
        EXPECT_EQ(IsPicked(first), c.firstPicked);
        // The highlight is compared separately because it is kept by the mark and not by the pick
        // list; the two must not drift apart.
        EXPECT_EQ(first->IsHightLight() == 1, c.firstPicked);
        EXPECT_EQ(IsPicked(second), c.secondPicked);
        EXPECT_EQ(second->IsHightLight() == 1, c.secondPicked);
    }
}

// A pick shows the mark in the property pane while the pane is open, and
// leaves the pane alone while it is closed.
TEST_F(SelectAperture, AnOpenPropertyPaneFollowsThePickedMark) {
    plat::ui::Window parent;
    parent.Create(nullptr, 0, {0, 0, 600, 600}, plat::ui::WS_OVERLAPPED | plat::ui::WS_VISIBLE);
    // Declared after its parent window, so it is destroyed first.
    CWorkSpaceDimInformation pane;
    ASSERT_TRUE(pane.Create("属性", &parent, {300, 0, 600, 600}, true, 4101,
                            plat::ui::WS_CHILD | plat::ui::WS_VISIBLE | plat::ui::CBRS_RIGHT));
    app_.getUIManager()->SetMarkupPropPane(&pane);
    RecordingMark* first = AddMark();
    RecordingMark* second = AddMark(0, 40);
    Click(SheetPixel(20, 10));
    EXPECT_EQ(pane.GetShownGuid(), first->getGuid());
    pane.ShowWindow(plat::ui::SW_HIDE);
    Click(SheetPixel(20, 50));
    // The second mark was picked while the pane was hidden, so the pane must still name the first.
    EXPECT_EQ(pane.GetShownGuid(), first->getGuid());
    pane.ShowWindow(plat::ui::SW_SHOW);
    // The second mark is already picked from the click on the hidden pane. Going back to the first
    // in between makes the next click a real change of pick.
    Click(SheetPixel(20, 10));
    Click(SheetPixel(20, 50));
    EXPECT_EQ(pane.GetShownGuid(), second->getGuid());
    // The pane is a local object, so the manager must let go of it before the test ends or it
    // would keep a dangling pointer.
    app_.getUIManager()->SetMarkupPropPane(nullptr);
}

// A right click picks the mark under it alone, as its menu needs a picked
// mark; a right click elsewhere or on a picked mark keeps the pick list.
TEST_F(SelectAperture, ARightClickPicksTheMarkUnderIt) {
    RecordingMark* first = AddMark();
    RecordingMark* second = AddMark(0, 40);
    const auto rightClick = [&](Pixel at) {
        Send(scene::HE_RButtonDown, at.x, at.y, scene::MVO_RBUTTON);
        Send(scene::HE_RButtonUp, at.x, at.y, 0);
    };
    rightClick(SheetPixel(20, 10));
    EXPECT_TRUE(IsPicked(first));
    EXPECT_TRUE(first->IsHightLight());
    EXPECT_EQ(Picked().GetLastSelectDataObj(), first);
    // The second mark was not picked, so it replaces the first instead of joining it.
    rightClick(SheetPixel(20, 50));
    EXPECT_FALSE(IsPicked(first));
    EXPECT_EQ(Picked().GetLastSelectDataObj(), second);
    rightClick(SheetPixel(150, 120));
    EXPECT_TRUE(IsPicked(second)) << "nothing under the click";
    HoldKeys({plat::ui::VK_CONTROL});
    Click(SheetPixel(20, 10));
    // Ctrl is released before the right click, so that keeping both marks is due to the right
    // click itself and not to the modifier.
    HoldKeys({});
    rightClick(SheetPixel(20, 50));
    EXPECT_TRUE(IsPicked(first) && IsPicked(second)) << "a picked mark keeps the others";
}

TEST_F(SelectAperture, EmptyClickWithCtrlKeepsModelAndMarkSelections) {
    ShowPart();
    RecordingMark* mark = AddMark();
    Click(SheetPixel(20, 10));
    ASSERT_TRUE(IsPicked(mark));
    // A hit on the model leaves the picked mark alone even without Ctrl: the mark is still
    // expected in the list further down.
    Click(MiddleOfBrick());
    const int modelSelected = view_.GetSelection()->GetSize();
    EXPECT_GT(modelSelected, 0);
    HoldKeys({plat::ui::VK_CONTROL});
    // Five pixels from the lower left corner of the view, where neither the brick nor the mark is
    // drawn.
    Click({5, 395});
    EXPECT_TRUE(IsPicked(mark));
    EXPECT_EQ(view_.GetSelection()->GetSize(), modelSelected);
    HoldKeys({});
    // The same empty click without Ctrl clears both the pick list and the model's selection set.
    Click({5, 395});
    EXPECT_FALSE(IsPicked(mark));
    EXPECT_EQ(view_.GetSelection()->GetSize(), 0);
}

TEST_F(SelectAperture, DragMovesTheMarkBySheetDistanceAndSavesOnceAtRelease) {
    RecordingMark* mark = AddMark();
    Click(SheetPixel(20, 10));
    ASSERT_TRUE(IsPicked(mark));
    // The press lies inside the mark's box but far from every corner, so the whole mark is taken
    // and not a control point.
    const Pixel a = SheetPixel(20, 15), b = SheetPixel(40, 25);
    Send(scene::HE_LButtonDown, a.x, a.y, scene::MVO_LBUTTON);
    for (int i = 1; i <= 4; ++i) {
        // The division comes last, so at i = 4 the pointer lands exactly on b despite the integer
        // arithmetic.
        Send(scene::HE_MouseMove, a.x + (b.x - a.x) * i / 4, a.y + (b.y - a.y) * i / 4, scene::MVO_LBUTTON);
    }
    EXPECT_EQ(mark->saves, 0) << "nothing is saved while the drag lasts";
    Send(scene::HE_LButtonUp, b.x, b.y, 0);
    EXPECT_EQ(mark->saves, 1);
    // The first step only chooses what moves: the rest covers the distance
    // from the first step's start.
    const scene::Point start = CComFunction::WindowPtToNoCamaraPt(
        {(a.x + 0.5f) / 400 - 1, 1 - (a.y + 0.5f) / 200, 0});
    // The ends are computed back from the whole pixels rather than taken as (20, 15) and (40, 25).
    // The rounding in SheetPixel would otherwise count against the tolerance of 0.01.
    const scene::Point end = CComFunction::WindowPtToNoCamaraPt({(b.x + 0.5f) / 400 - 1, 1 - (b.y + 0.5f) / 200, 0});
    EXPECT_NEAR(mark->moved.x, end.x - start.x, 0.01);
    EXPECT_NEAR(mark->moved.y, end.y - start.y, 0.01);
    // The button is released over an empty spot, where a plain click would have emptied the list.
    EXPECT_TRUE(IsPicked(mark)) << "a drag is no click";
}

TEST_F(SelectAperture, DragOfAControlPointMovesThatPointAlone) {
    RecordingMark* mark = AddMark();
    Click(SheetPixel(20, 10));
    // Presses exactly on P3. The corner also lies on the border of the mark's box, so the control
    // point has to win over moving the whole mark.
    DragSheet({30, 20, 0}, {35, 28, 0});
    EXPECT_EQ(mark->pointName, "P3");
    // Half a sheet unit of tolerance allows for both ends of the drag being rounded to whole
    // pixels.
    EXPECT_NEAR(mark->pointAt.x, 35, 0.5);
    EXPECT_NEAR(mark->pointAt.y, 28, 0.5);
    EXPECT_FLOAT_EQ(mark->moved.x, 0);
    EXPECT_EQ(mark->saves, 1);
}

TEST_F(SelectAperture, AControlPointIsFoundWhereItsMarksMatrixDrawsIt) {
    RecordingMark* mark = AddMark();
    scene::Matrix shifted = scene::kIdentityMatrix;
    // Element 12 is the translation in x, so the outline is drawn from x = 30 to 50 while its
    // stored points keep their values.
    shifted[12] = 20;
    ASSERT_TRUE(scene::Open_Segment_By_Key(mark->GetMarkKey()));
    scene::Set_Modelling_Matrix(shifted);
    scene::Close_Segment();
    Click(SheetPixel(40, 10));
    ASSERT_TRUE(IsPicked(mark));
    // P3 is stored at (30, 20) and drawn at (50, 20). That spot is outside the mark's fixed box,
    // so only a search that applies the matrix can find it.
    DragSheet({50, 20, 0}, {55, 28, 0});
    EXPECT_EQ(mark->pointName, "P3");
    // The position handed over is the one on the sheet, 55, and not the one before the matrix, 35.
    EXPECT_NEAR(mark->pointAt.x, 55, 0.5);
}

TEST_F(SelectAperture, PressOffTheMarkMovesAndSavesNothing) {
    RecordingMark* mark = AddMark();
    Click(SheetPixel(20, 10));
    // The press misses both the box and the corners, so nothing is grabbed and the release has
    // nothing to save.
    DragSheet({60, 60, 0}, {80, 70, 0});
    EXPECT_FLOAT_EQ(mark->moved.x, 0);
    EXPECT_TRUE(mark->pointName.empty());
    EXPECT_EQ(mark->saves, 0);
}

TEST_F(SelectAperture, DoubleClickOpensThePickedMarksEditor) {
    RecordingMark* mark = AddMark();
    const Pixel on = SheetPixel(20, 10);
    // A double click acts on what is already picked and does not pick by itself, so the first one
    // has no effect even though it is on the outline.
    Send(scene::HE_LButtonDblClk, on.x, on.y, scene::MVO_LBUTTON);
    EXPECT_EQ(mark->doubleClicks, 0) << "nothing picked yet";
    Click(on);
    Send(scene::HE_LButtonDblClk, on.x, on.y, scene::MVO_LBUTTON);
    EXPECT_EQ(mark->doubleClicks, 1);
}

TEST_F(SelectAperture, ModelPartAtPartLevelGoesToTheSelectionSet) {
    const CTqNode& part = ShowPart();
    Click(MiddleOfBrick());
    auto* selection = modelView_->getSelectionSet();
    ASSERT_EQ(selection->GetSize(), 1);
    EXPECT_TRUE(selection->IsSelected(part.getKey()));
    EXPECT_EQ(selection->getSegmentKey(), part.getKey());
    // The set leads back from the segment to the very node object of the fixture, not just to an
    // equal key.
    EXPECT_EQ(selection->getSelNode(), &part);
    EXPECT_EQ(selection->GetSelectionLevel(), scene::HSelectionLevelSegment);
}

TEST_F(SelectAperture, ModelFaceAtFaceLevelGoesToTheSelectionSet) {
    const CTqNode& part = ShowPart();
    auto* selection = modelView_->getSelectionSet();
    // The level must be set before the click, because it decides what the click puts into the set.
    selection->setSelectLevel(6, false);
    Click(MiddleOfBrick());
    EXPECT_EQ(selection->GetSelectionLevel(), scene::HSelectionLevelEntity);
    // Even for a single face the set still names the segment of the part that the face belongs to.
    EXPECT_EQ(selection->getSegmentKey(), part.getKey());
    ASSERT_EQ(selection->GetSize(), 1);
}

// With the lines select level, hovering near a line end of a model part
// shows a "+" marker there and the end's world coordinates.
TEST_F(SelectAperture, CatchPointShowsTheNearLineEnd) {
    ShowPart([] { scene::Insert_Line(1, 1, 1, 3, 1, 1); });
    modelView_->getSelectionSet()->setSelectLevel(0x10, true);
    const scene::Point end = InWindow({3, 1, 1}), other = InWindow({1, 1, 1});
    const float dx = other.x - end.x, dy = other.y - end.y, length = std::sqrt(dx * dx + dy * dy);
    // On a line longer than 0.4 a pointer 0.16 from one end is at least 0.24 from the other, so
    // only the end under test can be caught.
    ASSERT_GT(length, 0.4f);
    // The two distances bracket the catch radius at about 0.15 window units. The miss comes first,
    // so that no point caught earlier can be mistaken for a result. Rounding to a pixel shifts the
    // pointer by at most about 0.003, well within the gap of 0.01.
    for (const auto& [distance, caught] : {std::pair{0.16f, false}, std::pair{0.14f, true}}) {
        SCOPED_TRACE(distance);
        const Pixel at = PixelAtWindow({end.x + dx / length * distance, end.y + dy / length * distance, 0});
        Send(scene::HE_MouseMove, at.x, at.y, 0);
        scene::Point point;
        ASSERT_EQ(Aperture().getCatchPoint(point), caught);
        if (!caught) continue;
        // The point returned is the end of the line itself and not the place of the pointer.
        EXPECT_NEAR(Distance(point, {3, 1, 1}), 0, 1e-3);
        std::string label;
        scene::Key text = scene::kNoKey;
        ASSERT_TRUE(scene::Open_Segment_By_Key(view_.GetConstructionKey()));
        // The three dots search all segments below the construction segment, so the test need not
        // know in which one the label is kept.
        scene::Begin_Contents_Search("...", "markers,texts");
        std::string type;
        scene::Key key;
        while (scene::Find_Contents(type, key)) {
            if (type == "text") text = key;
        }
        scene::End_Contents_Search();
        scene::Close_Segment();
        ASSERT_NE(text, scene::kNoKey);
        scene::Point labelAt;
        ASSERT_TRUE(scene::Show_Text(text, labelAt, label));
        EXPECT_EQ(label, "3.000 1.000 1.000");
    }
    Aperture().clearCatchPoint();
    scene::Point point;
    // The pointer has not moved since the catch, so it is the call that drops the point.
    EXPECT_FALSE(Aperture().getCatchPoint(point));
}

// A mark under the click wins over a model line, which outranks a face.
TEST_F(SelectAperture, AMarkSegmentEndsTheWalkBeforeALine) {
    // The using declarations make the constructor and dealSelection callable from the test, so the
    // walk over the hits can be checked without sending events.
    struct Walk : HTqOpSelectAperture {
        using HTqOpSelectAperture::HTqOpSelectAperture;
        using HTqOpSelectAperture::dealSelection;
    };
    ShowPart([] { scene::Insert_Line(1, 2, 2, 3, 2, 2); });
    const scene::Point onLine = InWindow({2, 2, 2});
    auto walk = [&](Pixel at) {
        // A new operator for each walk, so nothing found in the first can affect the second.
        Walk op(&view_, 0, 1);
        const scene::Point window{(at.x + 0.5f) / 400 - 1, 1 - (at.y + 0.5f) / 200, 0};
        // The paths given to Compute_Selection are relative to the open segment, so the view's
        // segment stays open until the hits have been walked.
        EXPECT_TRUE(scene::Open_Segment_By_Key(view_.GetViewKey()));
        const int hits = scene::Compute_Selection(
            ".", "./scene/overwrite",
            "visual selection=on,selection sorting=on,related selection limit=3,selection level = entity", window.x,
            window.y);
        scene::HEventInfo event(&view_);
        // Both keys start empty and remain so when nothing is hit, so a miss fails the checks
        // below.
        scene::Key picked = scene::kNoKey, part = scene::kNoKey;
        if (hits > 0) op.dealSelection(event, picked, part);
        scene::Close_Segment();
        return std::pair{picked, part};
    };
    const auto [line, linePart] = walk(PixelAtWindow(onLine));
    EXPECT_EQ(scene::Show_Key_Type(line), "line");
    EXPECT_EQ(linePart, part_.getKey());
    // A mark whose lower edge runs through the same pixel: its segment wins.
    const scene::Point sheet = CComFunction::WindowPtToNoCamaraPt({onLine.x, onLine.y, 0});
    // AddMark starts its outline at (10, 10) and is 20 wide. The offset therefore puts the lower
    // edge from sheet.x - 10 to sheet.x + 10 at height sheet.y, with its middle on the line's
    // pixel.
    RecordingMark* mark = AddMark(sheet.x - 20, sheet.y - 10);
    const auto [picked, part] = walk(PixelAtWindow(onLine));
    EXPECT_EQ(CKqMarkObject::FindRoot(picked), mark->GetMarkKey());
    // Once the mark has won, no model part may be reported along with it.
    EXPECT_EQ(part, scene::kNoKey);
}

TEST_F(SelectAperture, PickListNeverHoldsADeletedMark) {
    RecordingMark* mark = AddMark();
    Click(SheetPixel(20, 10));
    ASSERT_TRUE(IsPicked(mark));
    // From here on the test no longer touches the mark, only the pick list that used to hold it.
    EXPECT_EQ(document_.DeleteMarkObjToCol(mark), 1);
    EXPECT_EQ(Aperture().GetSelectMarkObj(), nullptr);
    const Pixel a = SheetPixel(20, 15), b = SheetPixel(40, 25);
    // This drag would have moved the mark. A pointer left in the pick list would be followed here.
    Drag(scene::HE_LButtonDown, scene::MVO_LBUTTON, a.x, a.y, b.x, b.y);
    Click(SheetPixel(20, 10));
    EXPECT_FALSE(Picked().IsSelectObj());
}

// The colour legend of the current data set is picked, added and removed
// like the document's own marks.
TEST_F(SelectAperture, TheLegendIsPickedLikeTheOtherMarks) {
    ShowBrick();
    CSystemConfig::GetInstance()->SetColorBarParam(100, 12);
    auto made = std::make_unique<CColorBar>();
    ASSERT_EQ(made->Create(0), 1);
    // Taken before the pointer is handed over. Moving a unique_ptr does not move the object, so
    // the reference stays good while the contour owns the bar.
    CColorBar& bar = *made;
    document_.GetTirnContour().adoptColorBar(std::move(made));
    bar.SetMaxMinValue(2, 0);
    bar.SetList({"0", "1", "2"});
    ASSERT_EQ(bar.Draw(), 1);
    CColorMap* legend = bar.GetColorMap();
    scene::Open_Segment_By_Key(legend->GetMarkKey());
    scene::Matrix matrix;
    // The legend's place is read from its matrix, with x in element 12 and y in element 13, so the
    // click follows it wherever it is drawn.
    scene::Show_Modelling_Matrix(matrix);
    scene::Close_Segment();
    // The vertical bar lies on the -x side of the legend's origin.
    const Pixel onLegend = SheetPixel(matrix[12] - 6, matrix[13] + 5);
    RecordingMark* mark = AddMark();

    Click(onLegend);
    EXPECT_EQ(Aperture().GetSelectMarkObj(), legend);
    EXPECT_EQ(legend->IsHightLight(), 1);
    HoldKeys({plat::ui::VK_CONTROL});
    Click(SheetPixel(20, 10));
    EXPECT_TRUE(IsPicked(legend));
    EXPECT_TRUE(IsPicked(mark));
    // Alt takes out only the legend under the click; the mark added with Ctrl must stay.
    HoldKeys({plat::ui::VK_MENU});
    Click(onLegend);
    EXPECT_FALSE(IsPicked(legend));
    EXPECT_EQ(legend->IsHightLight(), 0);
    EXPECT_TRUE(IsPicked(mark));
}

TEST_F(SelectAperture, ComFunctionClearsThePickList) {
    RecordingMark* mark = AddMark();
    Click(SheetPixel(20, 10));
    // The static call is given no view or operator, yet it must reach this view's pick list and
    // switch the highlight off too.
    CComFunction::DeSignalSelectedAll();
    EXPECT_FALSE(IsPicked(mark));
    EXPECT_EQ(mark->IsHightLight(), 0);
}

TEST_F(SelectAperture, ArrowKeysOnlyMoveListedMarks) {
    struct KeyMark : RecordingMark {
        using RecordingMark::RecordingMark;
        // Records each key with its step and reports success without moving anything.
        bool MoveObjByKey(unsigned key, float step) override {
            keys.push_back({key, step});
            return true;
        }
        std::vector<std::pair<unsigned, float>> keys;
    };
    // Built by hand because AddMark creates a plain RecordingMark. The steps are the same, and two
    // points are enough as no click is aimed at it.
    auto* mark = new KeyMark(&view_);
    ASSERT_TRUE(scene::Open_Segment_By_Key(modelView_->GetPaper()->GetSymbolKey()));
    mark->Create({{"P1", {10, 10, 0}}, {"P2", {30, 10, 0}}});
    scene::Close_Segment();
    ASSERT_EQ(document_.AppendMarkObjToCol(mark), 1);
    ASSERT_EQ(Picked().SelectDataObj(mark), 1);
    EXPECT_EQ(Picked().SelectDataObj(mark), 0) << "no mark twice";
    // The result is 1 even for a key that moves nothing, so only the record shows that 'A' never
    // reached the mark.
    EXPECT_EQ(Picked().OnKeyMove('A'), 1);
    EXPECT_TRUE(mark->keys.empty());
    EXPECT_EQ(Picked().OnKeyMove(plat::ui::VK_LEFT), 1);
    // One call for one key press, even though the mark was offered to the list twice.
    ASSERT_EQ(mark->keys.size(), 1u);
    EXPECT_FLOAT_EQ(mark->keys[0].second, 0.5f);
}

}  // namespace
