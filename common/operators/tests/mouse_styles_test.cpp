// Which camera tool each mouse style drives with which button and modifier
// key, and what its handlers answer, with tools that only record their calls.
#include <memory>
#include <string>
#include <vector>

#include "operator_fixture.h"
#include "operators/camera_manipulate.h"
#include "operators/mouse_styles.h"

namespace operators_test {
namespace {

using plat::ui::VK_CONTROL;
using plat::ui::VK_MENU;
using plat::ui::VK_SHIFT;

// Stands in for a camera tool and logs "name phase". It has left-button handlers alone because the
// styles pass middle and right drags on to these as well. It answers 0 throughout, so a 1 expected
// in a step comes from the style itself.
class RecordingTool : public scene::HBaseOperator {
public:
    // The log is shared by the four tools and not owned, so it has to outlive their last event.
    RecordingTool(scene::HBaseView* view, std::string name, std::vector<std::string>* calls)
        : HBaseOperator(view), name_(std::move(name)), calls_(calls) {}
    int OnLButtonDown(scene::HEventInfo&) override { return Record("down"); }
    int OnLButtonDownAndMove(scene::HEventInfo&) override { return Record("move"); }
    int OnLButtonUp(scene::HEventInfo&) override { return Record("up"); }

private:
    int Record(const char* phase) {
        calls_->push_back(name_ + " " + phase);
        return 0;
    }
    std::string name_;
    std::vector<std::string>* calls_;
};

// One event with the state around it: `buttons` are those still held after it, so the release of
// the last button carries 0, while a right release with the middle button down carries kM.
struct Step {
    scene::HEventType type;
    unsigned buttons;
    std::vector<int> keys;
    int answer;
};

// `calls` is the complete log expected after all steps, in order; an empty list means that no tool
// may be reached.
struct StyleCase {
    const char* name;
    const char* style;
    std::vector<Step> steps;
    std::vector<std::string> calls;
};

constexpr unsigned kM = scene::MVO_MBUTTON, kR = scene::MVO_RBUTTON;
constexpr auto kMDown = scene::HE_MButtonDown, kMUp = scene::HE_MButtonUp, kRDown = scene::HE_RButtonDown,
               kRUp = scene::HE_RButtonUp, kMove = scene::HE_MouseMove;

class MouseStyles : public OperatorView {
protected:
    // The tools go in by position: orbit, pan, zoom, then the orbit about the picked point, logged
    // as "relative".
    HIOpCameraManipulate* Install(const char* style) {
        HIOpCameraManipulate* manipulator = HIOpCameraManipulate::CreateMouseOperator(
            style, &view_, 0, 1, new RecordingTool(&view_, "orbit", &calls_), new RecordingTool(&view_, "pan", &calls_),
            new RecordingTool(&view_, "zoom", &calls_), new RecordingTool(&view_, "relative", &calls_), false);
        modelView_->localSetOperator(manipulator);
        return manipulator;
    }

    std::vector<std::string> calls_;
};

TEST_F(MouseStyles, ButtonsAndModifierKeysPickTheTool) {
    // Keys and buttons are looked at for every event, not just at the press, so a drag can change
    // tools midway and a lone move works without a press. In the UG case the right press gives
    // "orbit down"; with the middle button added the move pans, without a "pan down"; once the
    // right button is released the next move orbits again, and the middle release ends with "orbit
    // up".
    const std::vector<StyleCase> cases = {
        {"default, Ctrl and Shift together move nothing", "TIRN3D",
         {{kMDown, kM, {VK_CONTROL, VK_SHIFT}, 1}, {kMove, kM, {VK_CONTROL, VK_SHIFT}, 1}, {kMUp, 0, {VK_CONTROL, VK_SHIFT}, 1}},
         {}},
        {"default middle pans", "TIRN3D", {{kMDown, kM, {}, 1}, {kMove, kM, {}, 1}, {kMUp, 0, {}, 1}},
         {"pan down", "pan move", "pan up"}},
        {"default Ctrl orbits, Shift zooms, Alt orbits about the pick", "TIRN3D",
         {{kMove, kM, {VK_CONTROL}, 1}, {kMove, kM, {VK_SHIFT}, 1}, {kMove, kM, {VK_MENU}, 1}},
         {"orbit move", "zoom move", "relative move"}},
        {"CATIA middle drag with the right button held orbits, with Shift too, with Ctrl zooms", "Catia",
         {{kRDown, kR, {}, 1}, {kMDown, kM | kR, {}, 1}, {kMove, kM | kR, {}, 0}, {kMove, kM | kR, {VK_SHIFT}, 0},
          {kMove, kM | kR, {VK_CONTROL}, 0}, {kMUp, kR, {}, 1}, {kRUp, 0, {}, 1}},
         {"pan down", "orbit move", "orbit move", "zoom move", "pan up"}},
        {"CATIA middle drag alone pans", "CATIA", {{kMove, kM, {}, 0}, {kMove, kM, {VK_SHIFT}, 0}}, {"pan move", "orbit move"}},
        {"UG: releasing the right button turns the pan back into the orbit", "ug",
         {{kRDown, kR, {}, 1}, {kMDown, kM | kR, {}, 1}, {kMove, kM | kR, {}, 1}, {kRUp, kM, {}, 1}, {kMove, kM, {}, 1},
          {kMUp, 0, {}, 1}},
         {"orbit down", "pan move", "orbit move", "orbit up"}},
        {"SOLIDWORKS press answers 0, Ctrl pans, Alt orbits about the pick", "solidworks",
         {{kMDown, kM, {}, 0}, {kMove, kM, {VK_CONTROL}, 1}, {kMUp, 0, {VK_MENU}, 1}},
         {"orbit down", "pan move", "relative up"}},
        {"PROE Ctrl zooms, Shift pans", "PROE", {{kMove, kM, {VK_CONTROL}, 1}, {kMove, kM, {VK_SHIFT}, 1}},
         {"zoom move", "pan move"}},
        {"SOLIDWORKS and PROE leave the right button alone", "PROE", {{kRDown, kR, {}, 0}, {kMove, kR, {}, 0}}, {}},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by all cases, so what the previous style left must go first.
        calls_.clear();
        Install(c.style);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            // This also clears the keys of the step before, so an empty list really means no
            // modifier.
            HoldKeys({step.keys.begin(), step.keys.end()});
            // The step number shifts y, so a move never falls on the pixel of an earlier press,
            // where a style may ignore it, as the next test shows.
            EXPECT_EQ(Send(step.type, 100, 100 + static_cast<int>(i), step.buttons), step.answer) << "step " << i;
        }
        EXPECT_EQ(calls_, c.calls);
    }
}

TEST_F(MouseStyles, TheDefaultRightDragOrbitsOnceItLeavesThePressPixel) {
    Install("");
    EXPECT_EQ(Send(kRDown, 200, 100, kR), 0);
    EXPECT_EQ(Send(kMove, 200, 100, kR), 0) << "within a pixel of the press";
    EXPECT_EQ(Send(kMove, 201, 100, kR), 1);
    // The distance counts from the press point, not from the last move: 201 back to 200 is a step
    // of one pixel and still is not passed on. Of the three moves one reaches the orbit tool.
    EXPECT_EQ(Send(kMove, 200, 100, kR), 0) << "back on the press pixel";
    Send(kRUp, 200, 100, 0);
    EXPECT_EQ(calls_, (std::vector<std::string>{"orbit down", "orbit move", "orbit up"}));
}

TEST_F(MouseStyles, TheFactoryPicksTheStyleByNameWithoutRegardToCase) {
    // These manipulators are never installed in the view, so the test owns and deletes them. Null
    // tools will do, as no event is sent.
    auto make = [this](const char* style) {
        return std::unique_ptr<HIOpCameraManipulate>(
            HIOpCameraManipulate::CreateMouseOperator(style, &view_, 0, 1, nullptr, nullptr, nullptr, nullptr, false));
    };
    // The class has to be checked by cast, since GetName gives the common base name even for a
    // CATIA operator.
    EXPECT_NE(dynamic_cast<CKqSolidWorkMouseOperator*>(make("solidworks").get()), nullptr);
    EXPECT_NE(dynamic_cast<CKqProEMouseOperator*>(make("ProE").get()), nullptr);
    EXPECT_NE(dynamic_cast<CKqCatiaMouseOperator*>(make("Catia").get()), nullptr);
    EXPECT_NE(dynamic_cast<CKqUGMouseOperator*>(make("UG").get()), nullptr);
    EXPECT_NE(dynamic_cast<CKqPevrelMouseOperator*>(make("").get()), nullptr);
    EXPECT_NE(dynamic_cast<CKqPevrelMouseOperator*>(make("TIRN3D").get()), nullptr);
    EXPECT_STREQ(make("Catia")->GetName(), "HIOpCameraManipulate");
}

TEST_F(MouseStyles, TheLeftButtonDrivesOnlyTheOneEnabledTool) {
    HIOpCameraManipulate* manipulator = Install("TIRN3D");
    Drag(scene::HE_LButtonDown, scene::MVO_LBUTTON, 10, 10, 20, 20, 1);
    EXPECT_TRUE(calls_.empty()) << "nothing is enabled at first";

    // Enabling zoom switches pan off again, so at most one tool answers the left button.
    manipulator->SetEnablePan(true, false);
    manipulator->SetEnableZoom(true, true);
    EXPECT_FALSE(manipulator->IsEnablePan());
    EXPECT_TRUE(manipulator->IsEnableZoom());
    EXPECT_FALSE(manipulator->IsEnableRotate());
    EXPECT_EQ(Send(scene::HE_LButtonDown, 10, 10, scene::MVO_LBUTTON), 0);
    EXPECT_EQ(calls_, std::vector<std::string>{"zoom down"});

    // The tool is changed with the button still down: zoom got the press, yet the move goes to
    // orbit.
    manipulator->SetEnableRotate(true, false);
    EXPECT_FALSE(manipulator->IsEnableZoom());
    Send(kMove, 12, 10, scene::MVO_LBUTTON);
    EXPECT_EQ(calls_.back(), "orbit move");
}

}  // namespace
}  // namespace operators_test
