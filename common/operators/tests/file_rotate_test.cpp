// Turning the camera about a fixed axis through the data set's middle.
#include <cmath>
#include <memory>
#include <numbers>

#include "operator_fixture.h"
#include "operators/file_rotate_by_axis.h"
#include "platform/scene/view/view_modes.h"

namespace operators_test {
namespace {

constexpr unsigned kL = scene::MVO_LBUTTON;

// The signed angle (degrees) that carries `from` into `to` about the unit
// axis, measured in the plane across it.
double TurnAbout(const scene::Vector& axis, scene::Vector from, scene::Vector to) {
    // Taking away the part along the axis leaves what a turn can change; with that part kept, a
    // camera standing far along the axis would seem to turn by too small an angle.
    auto across = [&axis](scene::Vector v) {
        const float along = v.x * axis.x + v.y * axis.y + v.z * axis.z;
        return v - axis * along;
    };
    from = across(from), to = across(to);
    // The dot product with the unit axis gives the sine its sign. Sine and cosine both carry the
    // product of the two lengths, which atan2 cancels, so the vectors need not be normalised.
    // About z, (1, 0, 0) to (0, 1, 0) has the cross product (0, 0, 1), so sine 1, cosine 0 and +90
    // degrees.
    const scene::Vector cross{from.y * to.z - from.z * to.y, from.z * to.x - from.x * to.z, from.x * to.y - from.y * to.x};
    const double sine = cross.x * axis.x + cross.y * axis.y + cross.z * axis.z;
    const double cosine = from.x * to.x + from.y * to.y + from.z * to.z;
    return std::atan2(sine, cosine) * 180 / std::numbers::pi;
}

class FileRotate : public OperatorView {
protected:
    // One drag step of (dx, dy) pixels from the window's middle.
    void Step(int dx, int dy) {
        Send(scene::HE_LButtonDown, 400, 200, kL);
        Send(scene::HE_MouseMove, 400 + dx, 200 + dy, kL);
        Send(scene::HE_LButtonUp, 400 + dx, 200 + dy);
    }
};

TEST_F(FileRotate, AStepOfATenthTurnsFortyTwoDegreesAboutTheAxisThroughTheMiddle) {
    ShowBrick();
    const scene::Point centre{2, 2, 2};
    struct Case {
        const char* name;
        scene::Vector axis;
    };
    for (const Case& c : {Case{"x", {1, 0, 0}}, Case{"y", {0, 1, 0}}, Case{"z", {0, 0, 1}}}) {
        SCOPED_TRACE(c.name);
        // Installing a tool deletes the one before it, so the three passes need no clean-up of
        // their own.
        if (c.axis.x != 0) modelView_->localSetTqOperator(new HOpFileRotateByXAixs(&view_));
        if (c.axis.y != 0) modelView_->localSetTqOperator(new HOpFileRotateByYAixs(&view_));
        if (c.axis.z != 0) modelView_->localSetTqOperator(new HOpFileRotateByZAixs(&view_));
        // Taken afresh in each pass, because the camera is not put back: the y turn starts where
        // the x turn ended.
        const scene::Camera before = CurrentCamera();
        Step(40, 0);  // 0.1 window units across 800 pixels
        const scene::Camera after = CurrentCamera();
        // The position is measured from the centre because the axis runs through it, while `up` is
        // a direction and needs no origin. The sign is dropped here; the next test covers the
        // sense.
        EXPECT_NEAR(std::fabs(TurnAbout(c.axis, before.position - centre, after.position - centre)), 42.41, 0.01);
        EXPECT_NEAR(std::fabs(TurnAbout(c.axis, before.up, after.up)), 42.41, 0.01);
        EXPECT_NEAR(Distance(before.position, centre), Distance(after.position, centre), 1e-3f);
        const float along = (after.position - before.position).x * c.axis.x + (after.position - before.position).y * c.axis.y +
                            (after.position - before.position).z * c.axis.z;
        EXPECT_NEAR(along, 0, 1e-3f) << "the camera turns about the axis, not along it";
        EXPECT_EQ(view_.GetViewMode(), scene::HViewUserDefined);
    }
}

TEST_F(FileRotate, TheTurnFollowsTheDragSoDraggingBackTurnsBack) {
    ShowBrick();
    modelView_->localSetTqOperator(new HOpFileRotateByZAixs(&view_));
    const scene::Vector z{0, 0, 1};
    const scene::Point centre{2, 2, 2};
    // Right and up turn one way, left and down the other; the larger step decides.
    struct Case {
        int dx, dy;
        double sense;
    };
    // The first case fills this in, so it merely has to turn at all; the later ones are compared
    // with its sign. For (-40, 0) the turn is opposite and the sense is -1, so the product is
    // positive again. In (30, 10) the 30 to the right outweighs the 10 down, and in (-10, -30) the
    // 30 up outweighs the 10 to the left.
    double rightward = 0;  // the turn of a drag to the right
    for (const Case c : {Case{40, 0, 1}, Case{-40, 0, -1}, Case{0, -40, 1}, Case{0, 40, -1}, Case{30, 10, 1}, Case{-10, -30, 1}}) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        const scene::Camera before = CurrentCamera();
        Step(c.dx, c.dy);
        const double turn = TurnAbout(z, before.position - centre, CurrentCamera().position - centre);
        if (rightward == 0) rightward = turn;
        EXPECT_GT(turn * c.sense * rightward, 0) << turn;
    }

    // Out and back by 40 pixels within a single press: the two moves must cancel for position,
    // target and up vector alike, or the view would creep during a long drag.
    const scene::Camera start = CurrentCamera();
    Send(scene::HE_LButtonDown, 400, 200, kL);
    Send(scene::HE_MouseMove, 440, 200, kL);
    Send(scene::HE_MouseMove, 400, 200, kL);
    Send(scene::HE_LButtonUp, 400, 200);
    const scene::Camera back = CurrentCamera();
    EXPECT_LT(Distance(start.position, back.position), 1e-3f);
    EXPECT_LT(Distance(start.target, back.target), 1e-3f);
    EXPECT_LT(Distance(start.up, back.up), 1e-4f);
}

TEST_F(FileRotate, APressAndReleaseWithoutMovementChangeNothing) {
    ShowBrick();
    view_.SetRenderMode(scene::HRenderShadedHiddenLine);
    modelView_->localSetTqOperator(new HOpFileRotateByYAixs(&view_));
    const scene::Camera before = CurrentCamera();
    EXPECT_EQ(Send(scene::HE_LButtonDown, 300, 100, kL), 0);
    EXPECT_EQ(Send(scene::HE_LButtonUp, 300, 100), 0);
    EXPECT_EQ(CurrentCamera(), before);
    EXPECT_EQ(view_.GetRenderMode(), scene::HRenderShadedHiddenLine);

    // The faster render mode starts with the first move, not with the press, and the release has
    // to bring back the mode that was set before.
    Send(scene::HE_LButtonDown, 300, 100, kL);
    Send(scene::HE_MouseMove, 320, 100, kL);
    EXPECT_EQ(view_.GetRenderMode(), scene::HRenderShadedHiddenLineFast);
    Send(scene::HE_LButtonUp, 320, 100);
    EXPECT_EQ(view_.GetRenderMode(), scene::HRenderShadedHiddenLine);
}

TEST_F(FileRotate, ANewDataSetBetweenPressesMovesTheCentre) {
    ShowBrick();
    modelView_->localSetTqOperator(new HOpFileRotateByXAixs(&view_));
    Step(20, 0);
    // The operator stays installed and has already turned once about (2, 2, 2), so a centre kept
    // from the first press would show up here.
    AddBox({5, 5, 5}, {7, 7, 7}, true);
    const scene::Point newCentre{6, 6, 6}, oldCentre{2, 2, 2};
    const scene::Point before = InWindow(newCentre);
    const scene::Camera camera = CurrentCamera();
    Step(40, 0);
    // A point on the axis keeps its place in the window and its distance from the camera.
    EXPECT_NEAR(InWindow(newCentre).x, before.x, 1e-3f);
    EXPECT_NEAR(InWindow(newCentre).y, before.y, 1e-3f);
    EXPECT_NEAR(Distance(camera.position, newCentre), Distance(CurrentCamera().position, newCentre), 1e-3f);
    // The counter-check: a turn about the old centre would have kept this distance.
    EXPECT_GT(std::fabs(Distance(camera.position, oldCentre) - Distance(CurrentCamera().position, oldCentre)), 1e-2f);
}

TEST_F(FileRotate, EachAxisAnswersItsOwnName) {
    EXPECT_STREQ(std::make_unique<HOpFileRotateByXAixs>(&view_)->GetName(), "HOpFileRotateByXAixs");
    EXPECT_STREQ(std::make_unique<HOpFileRotateByYAixs>(&view_)->GetName(), "HOpFileRotateByYAixs");
    EXPECT_STREQ(std::make_unique<HOpFileRotateByZAixs>(&view_)->GetName(), "HOpFileRotateByZAixs");
}

}  // namespace
}  // namespace operators_test
