// The colour-map editor control as its host sees it: the messages it sends
// to its parent, its operations, and what it paints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hueband/hueband_ctrl.h"
#include "hueband/hueband_messages.h"
#include "platform/ui/desktop.h"
#include "platform/ui/object.h"
#include "platform/ui/recording_painter.h"
#include "platform/ui/styles.h"
#include "platform/ui/user_input.h"

namespace {

namespace ui = plat::ui;

// What the parent saw of one message: its number, parameters, and the
// control's selection and spans at that moment.
struct Received {
    unsigned message;
    long long w, l;
    long selection;
    std::vector<double> spans;
};

// 512 x 40 pixels: 256 cells 2 pixels wide above a strip of 8-pixel marks
// (y 32 to 40). Small Rainbow's marks sit at x 0, 128, 256, 384, 512.
class Hueband : public ::testing::Test {
protected:
    // Clears the shared desktop before creating windows, then registers the parent's handlers
    // before the control exists, so that no notification can be missed.
    Hueband() {
        ui::Desktop::Get().Reset();
        parent_.Create(nullptr, 0, {0, 0, 600, 100}, ui::WS_POPUP | ui::WS_VISIBLE);
        for (unsigned message : {hueband::kMsgSplinePointSelected, hueband::kMsgSplinePointsChanged}) {
            parent_.Map().OnMessage(message, [this, message](ui::WParam w, ui::LParam l) {
                // Reads the control from inside the handler. As the messages are sent
                // synchronously, this records the state at the moment of telling, which shows
                // whether the change came before the message.
                received_.push_back({message, static_cast<long long>(w), static_cast<long long>(l),
                                     ctrl_.GetCurrentSelectSplinePtIndex(), Spans()});
                return ui::LResult{0};
            });
        }
        ctrl_.Create(&parent_, 11111, {10, 10, 522, 50}, ui::WS_CHILD | ui::WS_VISIBLE, "ColorMapCtrol");
        // The first paint gives the current map its area. Until a bar has been laid out, hit tests
        // miss, and the presses in the tests would do nothing.
        Paint();
    }
    ~Hueband() override {
        // The child goes before its parent, and both go while the members still live: the handlers
        // capture this fixture and write to received_, which as the last member is the first to be
        // destroyed.
        ctrl_.DestroyWindow();
        parent_.DestroyWindow();
        ui::Desktop::Get().Reset();
    }

    std::vector<double> Spans() const {
        std::vector<double> spans;
        for (long i = 0; i + 1 < ctrl_.GetSplinePointCount(); ++i) {
            spans.push_back(ctrl_.GetSplinePointVectorValueByIndex(i));
        }
        return spans;
    }
    // Paints into a recorder and returns the calls that start with the prefix; the empty default
    // returns them all.
    std::vector<std::string> Paint(const char* prefix = "") {
        ui::RecordingPainter painter;
        ctrl_.Paint(painter);
        return painter.CallsStartingWith(prefix);
    }
    // Presses at the first point, moves through the rest and releases at the last. A single point
    // makes a press and release without a move; the list must not be empty.
    void Drag(std::vector<ui::Point> points) {
        ui::user::MouseDown(ctrl_, points.front());
        for (std::size_t i = 1; i < points.size(); ++i) ui::user::MouseMove(ctrl_, points[i]);
        ui::user::MouseUp(ctrl_, points.back());
    }

    ui::Window parent_;
    CHuebandCtrl ctrl_;
    std::vector<Received> received_;
};

TEST_F(Hueband, MapsByIdAndCreationByClassName) {
    EXPECT_EQ(ctrl_.GetColorMapSize(), 6);
    const char* names[] = {"Small Rainbow", "Large Rainbow", "Modern", "Two Color", "Raw User Define", "GrayScale"};
    for (long id = 0; id < 6; ++id) EXPECT_EQ(ctrl_.GetColorMapNameByIndex(id), names[id]);
    EXPECT_EQ(ctrl_.GetColorMapNameByIndex(6), "");
    EXPECT_EQ(ctrl_.GetColorMapNameByIndex(-1), "");
    EXPECT_EQ(ctrl_.GetCurrentColorMapIndex(), 0);
    // The fixture asks only for a visible child window, so the control has to add this edge itself
    // while it is being created.
    EXPECT_TRUE(ctrl_.GetExStyle() & ui::WS_EX_CLIENTEDGE) << "sunken edge";

    // Makes the control from its registered class name alone, without naming the C++ type.
    const ui::RuntimeClass* record = ui::ClassRegistry::Global().FindByName("CHuebandCtrl");
    ASSERT_NE(record, nullptr);
    const auto made = record->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(&ui::Window::ClassInfo()));
}

TEST_F(Hueband, PressesDragsAndResetsTellTheParent) {
    struct Case {
        const char* what;
        std::vector<ui::Point> points;
        std::vector<unsigned> messages;
        long selection;
    };
    // The cases run in order on one control and build on each other: the press off the marks
    // expects the selection 1 left by the first case. The successful drag must stay last, since it
    // shifts the marks that the earlier cases aim at and the checks after the loop read its
    // message. Its two moves lead to a single change message, sent on release.
    const Case cases[] = {
        {"press and release on a mark", {{128, 36}}, {hueband::kMsgSplinePointSelected}, 1},
        {"press off the marks keeps the selection", {{200, 10}}, {}, 1},
        {"the first mark does not move", {{2, 36}, {60, 36}, {90, 36}}, {hueband::kMsgSplinePointSelected}, 0},
        {"the last mark does not move", {{510, 36}, {450, 36}}, {hueband::kMsgSplinePointSelected}, 4},
        {"a mark is not dragged onto its neighbour", {{256, 36}, {100, 36}}, {hueband::kMsgSplinePointSelected}, 2},
        {"a drag", {{256, 36}, {280, 36}, {307, 36}},
         {hueband::kMsgSplinePointSelected, hueband::kMsgSplinePointsChanged}, 2},
    };
    for (const Case& c : cases) {
        received_.clear();
        Drag(c.points);
        std::vector<unsigned> messages;
        for (const Received& r : received_) {
            messages.push_back(r.message);
            EXPECT_EQ(r.w, 0);
            EXPECT_EQ(r.l, 0);
            // Uses the selection recorded in the handler; the check after the loop covers the
            // final one.
            EXPECT_EQ(r.selection, c.selection) << c.what << ": the selection has changed when told";
        }
        EXPECT_EQ(messages, c.messages) << c.what;
        EXPECT_EQ(ctrl_.GetCurrentSelectSplinePtIndex(), c.selection) << c.what;
    }
    // The drag's message came after the spans changed.
    const std::vector<double> dragged = received_.back().spans;
    ASSERT_EQ(dragged.size(), 4u);
    // The release at x 307 is 307 / 512 = 0.5996, so span 1 is 0.3496 and the last two share
    // 0.4004. The tolerance of 0.002 is about one pixel of the 512.
    const double expected[] = {0.25, 0.35, 0.2, 0.2};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(dragged[i], expected[i], 2e-3) << i;

    // A reset restores the spans and tells the parent, also without a map.
    received_.clear();
    ctrl_.ReSetColor();
    ASSERT_EQ(received_.size(), 1u);
    EXPECT_EQ(received_[0].message, hueband::kMsgSplinePointsChanged);
    EXPECT_EQ(received_[0].spans, (std::vector<double>{0.25, 0.25, 0.25, 0.25}));
    // No map has id 7, so nothing can be reset, but the parent is told all the same. The list was
    // not cleared in between, so the count goes from 1 to 2.
    ctrl_.SetCurrentColorMap(7);
    ctrl_.ReSetColor();
    EXPECT_EQ(received_.size(), 2u);
}

TEST_F(Hueband, WithoutACurrentMapNothingAnswers) {
    ctrl_.SetCurrentColorMap(7);
    EXPECT_EQ(ctrl_.GetSplinePointCount(), 0);
    EXPECT_EQ(ctrl_.GetCurrentSelectSplinePtIndex(), -1);
    long rgb[3] = {1, 2, 3};
    EXPECT_EQ(ctrl_.GetSplinePointColorByIndex(rgb, 0), 0);
    EXPECT_EQ(ctrl_.GetSplinePointVectorValueByIndex(0), 0.0);
    // The setters are ignored without a current map. Returning to map 0 below proves it: its first
    // stop is still blue and not 1, 2, 3.
    ctrl_.SetSplinePointColorByIndex(rgb, 0);
    ctrl_.SetSplinePointRadioByIndex(0.5, 0);
    ctrl_.SetCurrentSelectSplinePt(2);
    EXPECT_EQ(Paint(), (std::vector<std::string>{"fill 0,0 512,40 ffffff"})) << "the background only";
    Drag({{128, 36}, {200, 36}});
    EXPECT_TRUE(received_.empty());

    ctrl_.SetCurrentColorMap(0);
    EXPECT_EQ(ctrl_.GetSplinePointColorByIndex(rgb, 0), 1) << "the maps kept their colours";
    EXPECT_EQ((std::vector<long>{rgb[0], rgb[1], rgb[2]}), (std::vector<long>{0, 0, 255}));
    EXPECT_EQ(ctrl_.GetSplinePointColorByIndex(nullptr, 0), 0);
}

TEST_F(Hueband, OperationsOnTheCurrentMap) {
    ctrl_.SetCurrentColorMap(5);
    EXPECT_EQ(ctrl_.GetSplinePointCount(), 9);
    // 256 keeps only its low byte, so the blue channel reads back as 0.
    long green[3] = {0, 255, 256};
    ctrl_.SetSplinePointColorByIndex(green, 8);
    long rgb[3] = {};
    ASSERT_EQ(ctrl_.GetSplinePointColorByIndex(rgb, 8), 1);
    EXPECT_EQ((std::vector<long>{rgb[0], rgb[1], rgb[2]}), (std::vector<long>{0, 255, 0}));
    EXPECT_EQ(ctrl_.GetSplinePointColorByIndex(rgb, 9), 0);
    ctrl_.SetSplinePointRadioByIndex(0.5, 0);
    EXPECT_EQ(ctrl_.GetSplinePointVectorValueByIndex(0), 0.5);
    // The nine points have eight spans, 0 to 7. Index 8 names a point but no span, so the write is
    // dropped and the read gives 0.
    ctrl_.SetSplinePointRadioByIndex(0.5, 8);
    EXPECT_EQ(ctrl_.GetSplinePointVectorValueByIndex(8), 0.0);

    ctrl_.SetCurrentSelectSplinePt(-5);
    EXPECT_EQ(ctrl_.GetCurrentSelectSplinePtIndex(), -5) << "taken as given";
    // The setter does not repaint by itself, so the host's follow-up call is what marks the
    // control for painting.
    ctrl_.UpdateSplinePoint();
    EXPECT_TRUE(ctrl_.NeedsPaint());
    Paint();
    EXPECT_EQ(ctrl_.GetCurrentSelectSplinePtIndex(), 0) << "the next strip drawing corrects it";

    ctrl_.SetCurrentColorMap(4);
    EXPECT_EQ(ctrl_.GetSplinePointCount(), 0) << "Raw User Define has no spline points";
    // Presses where the other maps have their first mark, at the left end of the strip.
    Drag({{2, 36}, {100, 36}});
    EXPECT_TRUE(received_.empty()) << "no mark to hit";
}

TEST_F(Hueband, PaintsTheBandItsMarksAndTheDragLineWhileADragLasts) {
    const std::vector<std::string> fills = Paint("fill");
    // The background is fills[0], so cell i is found at fills[i + 1].
    ASSERT_EQ(fills.size(), 257u) << "the background and 256 cells";
    EXPECT_EQ(fills[1], "fill 0,0 2,32 ff0500") << "blue first, sampled in the cell's middle";
    EXPECT_EQ(fills[256], "fill 510,0 512,32 0000ff") << "red last";
    EXPECT_EQ(Paint("polygon").size(), 5u) << "a mark per spline point";

    // Pressed and not yet released, so the feedback line must be part of the next paint.
    ui::user::MouseDown(ctrl_, {256, 36});
    std::vector<std::string> line;
    for (const std::string& call : Paint("fill")) {
        // A cell also starts at x 256 but ends at 258; asking for a right edge of 257 picks out
        // the line, which is one pixel wide.
        if (call.starts_with("fill 256,") && call.find(" 257,") != std::string::npos) line.push_back(call);
    }
    // The inverse of the cell under it (00ff05) over the band, black below it.
    EXPECT_EQ(line, (std::vector<std::string>{"fill 256,0 257,32 ff00fa", "fill 256,32 257,40 000000"}));
    ui::user::MouseMove(ctrl_, {300, 36});
    int lineParts = 0;
    // Each match adds 1. The line is again expected in two pieces, one over the band and one over
    // the strip.
    for (const std::string& call : Paint("fill 300,")) lineParts += call.find(" 301,") != std::string::npos;
    EXPECT_EQ(lineParts, 2) << "the line follows the drag";
    ui::user::MouseUp(ctrl_, {300, 36});
    // The release has to request a repaint, otherwise the line would stay on the screen after the
    // drag.
    EXPECT_TRUE(ctrl_.NeedsPaint());
    // Cells are 2 pixels wide and end at even positions, so a right edge of 301 could only come
    // from a leftover line.
    for (const std::string& call : Paint("fill")) EXPECT_FALSE(call.find(" 301,") != std::string::npos) << call;
}

}  // namespace
