// The model view: program operators beside the camera, the operator base,
// view directions, logos and selection colours.
#include <filesystem>

#include "frame/hoops_settings.h"
#include "frame/my_base_op.h"
#include "markup/kq_paper.h"
#include "platform/imaging/image_file.h"
#include "platform/scene/view/event_info.h"
#include "view_stack_fixture.h"

namespace view_test {
namespace {

namespace fs = std::filesystem;
namespace scene = plat::scene;

// A tool that reports its end, and can end itself when the left button goes down.
class ProbeOp : public CMyBaseOp {
public:
    // The tool writes to the flag in its destructor, so the flag must outlive the tool. The number
    // is what GetID returns.
    ProbeOp(CTqModelView* modelView, bool* deleted, int number = 7) : CMyBaseOp(modelView, number), deleted_(deleted) {}
    ~ProbeOp() override { *deleted_ = true; }

    // EscCurrentOp deletes this very tool, so its result is returned at once and no member is
    // touched afterwards.
    int OnLButtonDown(scene::HEventInfo&) override { return EscCurrentOp(); }
    const scene::Point& RightButtonPosition() const { return m_ptRButtonDown; }
    void SetNoticeIndex(int index) { m_nNoticeIndex = index; }

private:
    bool* deleted_;
};

class ModelView : public ViewStack {
protected:
    // Tools receive the mouse through this listener list, so being the view's current tool and
    // being registered here are checked separately.
    bool IsProgramListener(scene::HBaseOperator* op) {
        return view_.GetEventManager()->GetEventListenerManager(scene::HMouseListener::GetType())->Contains(op);
    }

    // Sends the event in at the view, not at the tool, so the tool sees it only if it is properly
    // installed.
    void Press(scene::HEventType type, int x, int y) {
        scene::HEventInfo event(&view_);
        event.SetPoint(type, x, y, 0);
        view_.HandleEvent(event);
    }
};

TEST_F(ModelView, ProgramOperatorsComeAndGo) {
    // Other listeners may be registered already, so the count is kept and compared at the end. A
    // higher count there would mean that a deleted tool is still on the list.
    const std::size_t listeners = view_.GetEventManager()->GetEventListenerManager(scene::HMouseListener::GetType())->Count();
    modelView_->localSetTqOperator(nullptr);
    EXPECT_EQ(view_.GetTqOperator(), nullptr);

    bool firstDeleted = false, secondDeleted = false;
    // The view takes over the tool and deletes it when another one or null replaces it; the test
    // must not delete it.
    auto* first = new ProbeOp(modelView_, &firstDeleted);
    modelView_->localSetTqOperator(first);
    EXPECT_EQ(view_.GetTqOperator(), first);
    EXPECT_TRUE(IsProgramListener(first));

    // Handing over the held tool again keeps it alive and installed.
    view_.SetTqOperator(first);
    // Deleting the old tool before storing the new one would destroy the very tool being handed
    // over.
    EXPECT_FALSE(firstDeleted);
    EXPECT_EQ(view_.GetTqOperator(), first);
    EXPECT_TRUE(IsProgramListener(first));

    auto* second = new ProbeOp(modelView_, &secondDeleted);
    modelView_->localSetTqOperator(second);
    EXPECT_TRUE(firstDeleted);
    EXPECT_EQ(view_.GetTqOperator(), second);
    EXPECT_TRUE(IsProgramListener(second));

    modelView_->localSetTqOperator(nullptr);
    EXPECT_TRUE(secondDeleted);
    EXPECT_EQ(view_.GetEventManager()->GetEventListenerManager(scene::HMouseListener::GetType())->Count(), listeners);
}

TEST_F(ModelView, AToolEndsItselfInsideItsOwnHandler) {
    scene::HBaseOperator* camera = view_.GetOperator();
    bool deleted = false;
    modelView_->localSetTqOperator(new ProbeOp(modelView_, &deleted));
    // The tool is deleted while the view is still handling this event, so the dispatch must not
    // use it after its handler returns.
    Press(scene::HE_LButtonDown, 10, 10);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(view_.GetTqOperator(), nullptr);
    EXPECT_EQ(view_.GetOperator(), camera) << "the camera operator stays";
}

TEST_F(ModelView, ANewToolGreetsAndKeepsTheRightButtonPosition) {
    bool deleted = false;
    auto* tool = new ProbeOp(modelView_, &deleted, 32);
    modelView_->localSetTqOperator(tool);
    EXPECT_EQ(tool->GetNotice(), "欢迎您使用TIRN3D软件！");
    EXPECT_EQ(tool->isEscCurrentOp(), 0);
    EXPECT_EQ(tool->GetID(), 32);
    EXPECT_EQ(tool->GetView(), &view_);
    tool->SetNoticeIndex(25);
    EXPECT_EQ(tool->GetNotice(), "欢迎您使用TIRN3D软件！") << "past the end gives the last";
    Press(scene::HE_RButtonDown, 120, 45);
    // The position is kept in window pixels as it came, with z 0, and not turned into scene
    // coordinates.
    EXPECT_EQ(tool->RightButtonPosition(), scene::Point(120, 45, 0));
    // The tool tells `deleted` when it goes: it must go before the flag does.
    modelView_->localSetTqOperator(nullptr);
    EXPECT_TRUE(deleted);
}

TEST_F(ModelView, ViewTypesByName) {
    // The mixed spellings "BACK" and "Right" show that the case of the letters does not matter.
    for (auto [name, mode] : {std::pair{"front", 20}, std::pair{"BACK", 21}, std::pair{"Right", 22},
                              std::pair{"left", 23}, std::pair{"top", 24}, std::pair{"bottom", 25},
                              std::pair{"iso", 7}}) {
        // Cleared before each name, so that a mode left by the previous one cannot pass for the
        // new one.
        view_.SetViewMode(scene::HViewNone);
        modelView_->setViewType(name);
        EXPECT_EQ(view_.GetViewMode(), mode) << name;
    }
    view_.SetViewMode(scene::HViewFront);
    // An unknown name leaves the mode as it was.
    modelView_->setViewType("Side");
    EXPECT_EQ(view_.GetViewMode(), scene::HViewFront);
}

TEST_F(ModelView, SelectionColoursTakeTheTransparencyAsAlpha) {
    // The settings are static and shared by the whole test program, so both are saved here and put
    // back at the end.
    const int savedTransparency = CHoopsSettings::SelectionColorTransparency;
    const COLORREF savedFace = CHoopsSettings::PolygonSelectionColor;
    CHoopsSettings::PolygonSelectionColor = 0x302010;  // r 0x10, g 0x20, b 0x30
    // 100 % stays fully transparent instead of wrapping round to opaque.
    for (auto [transparency, alpha] : {std::pair{0, 0}, std::pair{50, 128}, std::pair{99, 253}, std::pair{100, 255}}) {
        CHoopsSettings::SelectionColorTransparency = transparency;
        modelView_->initSelectAperture();
        // The expected alphas follow transparency x 256 / 100, cut to a whole number: 50 gives 128
        // and 99 gives 253. 100 would give 256, which is 0 in eight bits, hence the 255.
        EXPECT_EQ(view_.GetSelection()->GetSelectionFaceColor(), scene::HPixelRGBA(0x10, 0x20, 0x30, alpha))
            << transparency;
    }
    CHoopsSettings::SelectionColorTransparency = savedTransparency;
    CHoopsSettings::PolygonSelectionColor = savedFace;
}

// The scratch installation with the named logo files (magenta 6 x 4
// pictures), or a damaged file for a name starting with '!'.
class Logos : public ModelView {
protected:
    // Call it before Init, which is when the logos are looked for in this folder.
    void Ship(std::initializer_list<const char*> names) {
        const fs::path folder = sandbox_.Root() / "config" / "IconImage";
        fs::create_directories(folder);
        for (const char* name : names) {
            if (name[0] == '!') {
                services_test::WriteFile(folder / (name + 1), "no picture");
            } else {
                plat::img::Save(plat::img::Image::Filled(6, 4, 255, 0, 255), folder / name);
            }
        }
    }

    int LogoCount() {
        // Opens the sheet's drawing marks and then the logo segment inside them. Each opening
        // needs its own closing, or later scene calls would land in the wrong segment.
        scene::Open_Segment_By_Key(modelView_->GetPaper()->GetDrawingMarkKey());
        scene::Open_Segment("IconImage");
        const int count = scene::Show_Existence("images");
        scene::Close_Segment();
        scene::Close_Segment();
        return count;
    }
};

TEST_F(Logos, EachShippedLogoIsPlacedOnTheSheet) {
    Ship({"logo.png", "vobnar_logo.png", "oblu_logo.png"});
    Init();
    EXPECT_EQ(LogoCount(), 3);
    // A second Init on the same view shows whether logos pile up: three again, not six.
    Init();
    EXPECT_EQ(LogoCount(), 3) << "the first logo empties the segment first";
}

TEST_F(Logos, WithoutTheFirstFileTheOthersAreAddedToWhatIsThere) {
    Ship({"vobnar_logo.png", "oblu_logo.png"});
    Init();
    EXPECT_EQ(LogoCount(), 2);
    Init();
    // Only logo.png empties the segment, so without it the second Init adds 2 pictures to the 2
    // already there.
    EXPECT_EQ(LogoCount(), 4);
}

TEST_F(Logos, AnUnreadableLogoStopsTheLogos) {
    Ship({"logo.png", "!vobnar_logo.png", "oblu_logo.png"});
    Init();
    // The files are taken in order: logo.png is placed, the damaged second one ends the work, and
    // the readable third is not reached. Skipping just the bad file would give 2.
    EXPECT_EQ(LogoCount(), 1);
}

TEST_F(Logos, SizeChangesScaleTheLogosToTheSheet) {
    modelView_->OnSize(0, 800, 400);  // before init: no sheet, nothing happens
    EXPECT_EQ(modelView_->GetPaper(), nullptr);
    Ship({"logo.png"});
    Init();
    // The window gets its new size first, as the logo scale is worked out from the height of 420.
    view_.SetWindowSize(800, 420);
    modelView_->OnSize(0, 800, 420);
    scene::Open_Segment_By_Key(modelView_->GetPaper()->GetDrawingMarkKey());
    scene::Open_Segment("IconImage");
    const std::string scale = scene::Show_One_Rendering_Option("image scale");
    scene::Close_Segment();
    scene::Close_Segment();
    // 10 sheet millimetres are 10 x 420 / 210 = 20 pixels: the logo at 20 / 41.
    EXPECT_NE(scale.find("0.4878"), std::string::npos) << scale;
}

}  // namespace
}  // namespace view_test
