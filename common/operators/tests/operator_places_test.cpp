// Where operators live in a view and how they end; the plain operator of the
// interface; points of the drawing sheet.
#include <memory>
#include <string>
#include <vector>

#include "frame/my_base_op.h"
#include "frame/tq_common_listener.h"
#include "markup/kq_paper.h"
#include "operator_fixture.h"
#include "operators/camera_manipulate.h"
#include "operators/no_carama_pt.h"
#include "operators/tq_base_operator.h"

namespace operators_test {
namespace {

constexpr unsigned kL = scene::MVO_LBUTTON;

// A program tool that records what reaches it, and can end itself at the press.
class RecordingTool : public CMyBaseOp {
public:
    RecordingTool(CTqModelView* modelView, std::string name, std::vector<std::string>* calls, bool endsAtPress = false)
        : CMyBaseOp(modelView, 1), name_(std::move(name)), calls_(calls), endsAtPress_(endsAtPress) {}
    // Logging the end lets the tests see when the view deletes a tool, and in what order with the
    // events.
    ~RecordingTool() override { calls_->push_back(name_ + " deleted"); }
    int OnLButtonDown(scene::HEventInfo&) override {
        calls_->push_back(name_ + " down");
        // EscCurrentOp deletes this very object, as the test of a self-ending tool shows. The
        // press is therefore logged before it, and no member may be touched after it.
        return endsAtPress_ ? EscCurrentOp() : 0;
    }
    int OnLButtonDownAndMove(scene::HEventInfo&) override {
        calls_->push_back(name_ + " move");
        return 0;
    }
    int OnLButtonUp(scene::HEventInfo&) override {
        calls_->push_back(name_ + " up");
        return 0;
    }

private:
    std::string name_;
    std::vector<std::string>* calls_;
    bool endsAtPress_;
};

// The camera manipulator's pan as a recorder, so that the view's operator
// shows what reaches it.
class RecordingPan : public scene::HBaseOperator {
public:
    RecordingPan(scene::HBaseView* view, std::vector<std::string>* calls) : HBaseOperator(view), calls_(calls) {}
    int OnLButtonDown(scene::HEventInfo&) override { return Record("camera down"); }
    int OnLButtonDownAndMove(scene::HEventInfo&) override { return Record("camera move"); }
    int OnLButtonUp(scene::HEventInfo&) override { return Record("camera up"); }

private:
    int Record(const char* what) {
        calls_->push_back(what);
        return 0;
    }
    std::vector<std::string>* calls_;
};

class OperatorPlaces : public OperatorView {
protected:
    OperatorPlaces() {
        // Pan is the one tool supplied; the left drags of these tests need no other.
        HIOpCameraManipulate* camera = HIOpCameraManipulate::CreateMouseOperator(
            "TIRN3D", &view_, 0, 1, nullptr, new RecordingPan(&view_, &calls_), nullptr, nullptr, false);
        // The manipulator passes the left button to its enabled tool alone, so without this no
        // "camera" entry would appear.
        camera->SetEnablePan(true, false);
        // The view has two places for operators: this one for its own camera operator, and the one
        // set by localSetTqOperator for a program tool. Filling one leaves the other as it is.
        modelView_->localSetOperator(camera);
    }
    // A tool still installed records its end while calls_ lives.
    ~OperatorPlaces() override { modelView_->localSetTqOperator(nullptr); }
    void LeftDrag() { Drag(scene::HE_LButtonDown, kL, 100, 100, 120, 110, 1); }

    std::vector<std::string> calls_;
};

TEST_F(OperatorPlaces, TheProgramToolAndTheViewsOperatorBothSeeALeftDrag) {
    modelView_->localSetTqOperator(new RecordingTool(modelView_, "tool", &calls_));
    LeftDrag();
    // Within each event the program tool comes first and the camera second. The tool's answer of 0
    // does not keep the event from the camera.
    EXPECT_EQ(calls_, (std::vector<std::string>{"tool down", "camera down", "tool move", "camera move", "tool up",
                                                "camera up"}));
}

TEST_F(OperatorPlaces, ASecondToolEndsTheFirstBeforeAnyEventReachesIt) {
    modelView_->localSetTqOperator(new RecordingTool(modelView_, "first", &calls_));
    modelView_->localSetTqOperator(new RecordingTool(modelView_, "second", &calls_));
    Send(scene::HE_LButtonDown, 100, 100, kL);
    // The first tool is deleted on replacement, before the press is sent, and so logs no event.
    EXPECT_EQ(calls_, (std::vector<std::string>{"first deleted", "second down", "camera down"}));
}

TEST_F(OperatorPlaces, ToolsEndWithNullAndEndingWithoutOneDoesNothing) {
    // No tool is installed yet, so this must pass without effect.
    modelView_->localSetTqOperator(nullptr);
    EXPECT_EQ(view_.GetTqOperator(), nullptr);
    modelView_->localSetTqOperator(new RecordingTool(modelView_, "tool", &calls_));
    modelView_->localSetTqOperator(nullptr);
    EXPECT_EQ(view_.GetTqOperator(), nullptr);
    EXPECT_EQ(calls_, std::vector<std::string>{"tool deleted"});
}

TEST_F(OperatorPlaces, AToolThatEndsItselfInItsHandlerLeavesTheEventToTheCamera) {
    // Under the sanitizer build a read of the deleted tool would be reported.
    modelView_->localSetTqOperator(new RecordingTool(modelView_, "tool", &calls_, true));
    LeftDrag();
    EXPECT_EQ(view_.GetTqOperator(), nullptr);
    // The press still goes on to the camera after the tool has deleted itself, and the move and
    // release find no tool left.
    EXPECT_EQ(calls_, (std::vector<std::string>{"tool down", "tool deleted", "camera down", "camera move", "camera up"}));
}

class StatusListener : public CTqCommonListener {
public:
    bool setStatusTips(std::string text) override {
        tips.push_back(std::move(text));
        return true;
    }
    std::vector<std::string> tips;
};

TEST_F(OperatorPlaces, ThePlainOperatorSaysTheViewIsReadyWhenItGoes) {
    StatusListener listener;
    app_.setListener(&listener);
    // Built and destroyed at once. Exactly one tip is expected, so the constructor must not send
    // any.
    std::make_unique<HTqBaseOperator>(&view_, 0, 1).reset();
    // The listener is a local variable, so it is taken out before it goes out of scope.
    app_.setListener(nullptr);
    EXPECT_EQ(listener.tips, std::vector<std::string>{"Vexlo准备就绪"});
}

TEST_F(OperatorPlaces, WindowPointsBecomeSheetPoints) {
    const float width = modelView_->GetPaper()->GetPaperWidth(), height = modelView_->GetPaper()->GetPaperHeight();
    float ratio = 0;
    HNoCaramaPT::GetRatio(&view_, ratio);
    ASSERT_FLOAT_EQ(ratio, 2);  // 800 x 400
    struct Case {
        scene::Point window, sheet;
    };
    // The window's height covers the sheet's height, and x is stretched by the ratio about the
    // sheet's middle: x = width / 2 + window x * ratio * height / 2. With ratio 2, window (1, 1)
    // gives (width / 2 + height, height) and (-1, -1) gives (width / 2 - height, 0). A window z of
    // -5 or 0.001 is accepted and dropped, while 0.002 yields the origin.
    for (const Case& c : {Case{{0, 0, 0}, {width / 2, height / 2, 0}}, Case{{0, 0, -5}, {width / 2, height / 2, 0}},
                          Case{{-1, -1, 0}, {width / 2 - height, 0, 0}}, Case{{1, 1, 0.001f}, {width / 2 + height, height, 0}},
                          Case{{0.5f, 0.5f, 0.002f}, {0, 0, 0}}}) {
        const scene::Point sheet = HNoCaramaPT::WindowPtToNoCamaraPt(modelView_, c.window);
        EXPECT_NEAR(sheet.x, c.sheet.x, 1e-3f) << c.window.x << ", " << c.window.y << ", " << c.window.z;
        EXPECT_NEAR(sheet.y, c.sheet.y, 1e-3f);
        EXPECT_EQ(sheet.z, 0);
    }
    // The ratio is now 0.5, but it scales the distance from the middle, which is 0 here, so the
    // middle stays put.
    view_.SetWindowSize(500, 1000);
    const scene::Point middle = HNoCaramaPT::WindowPtToNoCamaraPt(modelView_, {0, 0, 0});
    EXPECT_NEAR(middle.x, width / 2, 1e-3f);
    EXPECT_NEAR(middle.y, height / 2, 1e-3f);
    // Without a model view there is no sheet to measure, and the answer is the origin.
    EXPECT_EQ(HNoCaramaPT::WindowPtToNoCamaraPt(nullptr, {0, 0, 0}), scene::Point(0, 0, 0));
}

}  // namespace
}  // namespace operators_test
