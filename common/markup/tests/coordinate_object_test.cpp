// The 2D coordinate axes on the drawing sheet and their scales.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "../../frame/tests/view_stack_fixture.h"
#include "files/file_object.h"
#include "markup/coordinate_object.h"
#include "markup/kq_paper.h"
#include "mesh/cell_table.h"
#include "mesh/element.h"
#include "mesh/element_table.h"

namespace {

namespace scene = plat::scene;

TEST(CoordinateSteps, GapFollowsTheLeadingDigitOfAFifth) {
    // The fifth of the interval and the step it rounds to, from several starts.
    struct Case {
        double fifth, gap;
    };
    // The step is 1, 2 or 5 times a power of ten: 37.2 goes down to 20 and 0.71 to 0.5, while 4.9
    // goes up to 5 and 85 up to 100.
    for (const Case c : {Case{37.2, 20}, Case{0.0345, 0.02}, Case{85, 100}, Case{1, 1}, Case{4.9, 5}, Case{0.71, 0.5}}) {
        for (double b : {0.0, 3.0, -1250.0}) {
            // GetGap takes the end of the interval first and its start second. The tolerance
            // scales with the step, because the expected steps range from 0.02 to 100.
            EXPECT_NEAR(CCoordinateObject::GetGap(b + 5 * c.fifth, b), c.gap, c.gap * 1e-6) << c.fifth << " from " << b;
        }
    }
}

// A step of 0 is the answer for an end below the start and for an empty interval; the mirrored
// view further down gets no x scale for this reason.
TEST(CoordinateSteps, NoStepForAMirroredOrDegenerateInterval) {
    EXPECT_EQ(CCoordinateObject::GetGap(0, 10), 0);
    EXPECT_EQ(CCoordinateObject::GetGap(3, 3), 0);
}

TEST(CoordinateSteps, StartValueIsTheMultipleTheWalkFinds) {
    struct Case {
        double minimum, gap, start;
    };
    // A positive minimum gives the multiple strictly below it, so 30 with step 10 starts at 20,
    // not 30. A negative one is cut towards zero: -37 starts at -30, which lies above the minimum.
    // With -2e9 and step 1 the result has to be computed, as stepping there from zero would take
    // two billion rounds.
    for (const Case c : {Case{37, 10, 30}, Case{30, 10, 20}, Case{0.5, 1, 0}, Case{-37, 10, -30}, Case{-30, 10, -30},
                         Case{0, 10, 0}, Case{-2e9, 1, -2e9}, Case{5e5 + 0.3, 0.2, 5e5 + 0.2}}) {
        EXPECT_NEAR(CCoordinateObject::StartValue(c.minimum, c.gap), c.start, 1e-6) << c.minimum;
    }
}

// A 2D data set of 10 x 5 elements 10 wide, fitted into the view.
class Axes : public view_test::ViewStack {
protected:
    // The data set is made 2D before any geometry exists, since a 3D one gets no axes at all.
    Axes() {
        Init();
        file_ = document_.AppendFileObjToList(document_.BuildFile("plate.3dtirn"));
        file_->SetModeType(TIRN_MODE_2D);
    }

    void Plate(double x0, double size) {
        const int nx = 10, ny = 5;
        // Node ids count from 1 along the rows of 11 nodes: node(0, 0) is 1, node(0, 1) is 12 and
        // node(10, 5) is 66, which is also the size of the cell table.
        const auto node = [&](int i, int j) { return 1 + i + (nx + 1) * j; };
        file_->GetCellTable()->SetCellSize((nx + 1) * (ny + 1));
        file_->GetElementTable()->SetElementSize(nx * ny);
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i) file_->GetCellTable()->BuildCell(node(i, j), x0 + i * size, j * size, 0);
        int id = 0;
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                auto element = std::make_unique<CElement>(file_);
                element->SetElementID(++id);
                // The corners run around the element, so the first one gets the nodes 1, 2, 13,
                // 12.
                for (int n : {node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)}) element->AppendCellID(n);
                file_->GetElementTable()->AddElement(std::move(element));
            }
        // The tables have to be full by now, because completing the file is what gives the
        // document a model box to work with.
        document_.OpenFileCompleted(file_);
        // The camera looks at the plate from the side the program's 2D views take.
        scene::Camera camera;
        view_.GetCamera(camera);
        const double cx = x0 + nx * size / 2, cy = ny * size / 2;
        camera.position = {static_cast<float>(cx), static_cast<float>(cy), -1000};
        camera.target = {static_cast<float>(cx), static_cast<float>(cy), 0};
        camera.up = {0, 1, 0};
        // The field is 1.6 plate widths wide and half as high: a plate of 100 x 50 is seen in a
        // field of 160 x 80, with a margin on each side.
        camera.fieldWidth = static_cast<float>(nx * size * 1.6);
        camera.fieldHeight = static_cast<float>(nx * size * 0.8);
        view_.SetCamera(camera);
    }

    CCoordinateObject& Coord() { return *document_.GetCoordObj(); }

    // The tick labels of one scale as numbers, in drawing order.
    std::vector<double> Labels(scene::Key scale) {
        std::vector<double> values;
        // A scale that was not drawn has no segment to open, so it reads as a scale without
        // labels.
        if (scale == scene::kNoKey) return values;
        scene::Open_Segment_By_Key(scale);
        scene::Begin_Contents_Search(".", "text");
        std::string type;
        scene::Key key = scene::kNoKey;
        while (scene::Find_Contents(type, key)) {
            scene::Point at;
            std::string text;
            scene::Show_Text(key, at, text);
            values.push_back(std::strtod(text.c_str(), nullptr));
        }
        scene::End_Contents_Search();
        scene::Close_Segment();
        return values;
    }
    std::vector<scene::Point> MinorTickStarts(scene::Key scale) {
        std::vector<scene::Point> starts;
        scene::Open_Segment_By_Key(scale);
        // The minor ticks lie in a subsegment of their own, which keeps them apart from the other
        // lines of the scale.
        scene::Open_Segment("xAixScaleMini");
        scene::Begin_Contents_Search(".", "lines");
        std::string type;
        scene::Key key = scene::kNoKey;
        while (scene::Find_Contents(type, key)) {
            scene::Point a, b;
            scene::Show_Line(key, a, b);
            starts.push_back(a);
        }
        scene::End_Contents_Search();
        scene::Close_Segment();
        scene::Close_Segment();
        return starts;
    }
    // Counts the axes trees below the paper's coordinate segment. One is the drawn state and zero
    // the hidden one; two would mean that a redraw left the old tree behind.
    int AixsTrees() {
        int count = 0;
        scene::Open_Segment_By_Key(modelView_->GetPaper()->GetCoordinateKey());
        scene::Begin_Segment_Search("aixs");
        scene::Show_Segment_Count(count);
        scene::End_Segment_Search();
        scene::Close_Segment();
        return count;
    }

    // The labels are consecutive multiples of the step the view predicts.
    void ExpectPredictedTicks(const char* when) {
        const CCoordinateObject::HPoint o = Coord().GetOrigin();
        // Both ends of the x axis are taken from the paper back to world coordinates, so the
        // expected step comes from the current camera and not from the plate.
        const double w0 = Coord().PaperToWorldPt(o).x;
        const double w1 = Coord().PaperToWorldPt({o.x + Coord().GetXLength(), o.y, 0}).x;
        const double gap = CCoordinateObject::GetGap(w1, w0);
        const std::vector<double> labels = Labels(Coord().GetXScaleKey());
        // Fewer than two labels leave no step to measure, and front() and back() below need at
        // least one.
        ASSERT_GE(labels.size(), 2u) << when;
        // Ticks are placed through single-precision points.
        const double tolerance = gap * 1e-3 + std::fabs(labels.front()) * 1e-7;
        for (std::size_t i = 1; i < labels.size(); ++i) EXPECT_NEAR(labels[i] - labels[i - 1], gap, tolerance) << when;
        // The remainder is taken to the nearest multiple, so a label slightly below its multiple
        // gives a small negative value and not almost a whole step.
        EXPECT_NEAR(std::remainder(labels.front(), gap), 0, tolerance) << when;
        EXPECT_LT(labels.front() - gap, std::min(w0, w1)) << "the first tick on the axis: " << when;
        EXPECT_GT(labels.back() + gap, std::max(w0, w1)) << "the last tick on the axis: " << when;
    }

    CFileObject* file_ = nullptr;
};

TEST_F(Axes, ScaleShowsThePredictedTicksAndFollowsAZoom) {
    Plate(0, 10);
    document_.ShowCoordinate(true);
    ExpectPredictedTicks("fitted");
    const std::vector<double> before = Labels(Coord().GetXScaleKey());
    view_.ZoomCamera(4);
    // The zoom alone only moves the camera; the scale is expected to follow once the view reports
    // the change.
    view_.CameraPositionChanged(true, true);
    ExpectPredictedTicks("zoomed in");
    const std::vector<double> after = Labels(Coord().GetXScaleKey());
    EXPECT_LT(after[1] - after[0], before[1] - before[0]) << "zooming in makes the step smaller";
    // Minor ticks stay within the axis.
    const float ox = Coord().GetOrigin().x;
    const std::vector<scene::Point> minor = MinorTickStarts(Coord().GetXScaleKey());
    // Each interval between two labels holds at least four minor ticks, so six labels call for 20
    // or more. The pieces of axis outside the labels may add some.
    EXPECT_GE(minor.size(), 4u * (after.size() - 1));
    for (const scene::Point& p : minor) {
        EXPECT_GE(p.x, ox);
        EXPECT_LE(p.x, ox + Coord().GetXLength());
    }
}

TEST_F(Axes, FarFromTheOriginTheScaleStillHasTicks) {
    // The plate is 1 wide at x = 5e5, where neighbouring single-precision numbers are about 0.03
    // apart. A walk towards the first tick from zero would also be very long here.
    Plate(5e5, 0.1);
    document_.ShowCoordinate(true);
    ExpectPredictedTicks("a view 1 m wide at x = 5e5");
}

TEST_F(Axes, ShownTwiceLeavesOneTreeAndHidingRemovesIt) {
    Plate(0, 10);
    document_.ShowCoordinate(true);
    document_.ShowCoordinate(true);
    EXPECT_EQ(AixsTrees(), 1);
    document_.ShowCoordinate(false);
    EXPECT_EQ(AixsTrees(), 0);
    EXPECT_EQ(Coord().GetXScaleKey(), scene::kNoKey);
    // While hidden an update draws nothing.
    document_.UpdateCoordinate();
    EXPECT_EQ(AixsTrees(), 0);
}

TEST_F(Axes, NoScaleWithoutAModelBoxOrWithAMirroredView) {
    // An empty data set: the axes, but no scale and no endless search.
    document_.OpenFileCompleted(file_);
    document_.ShowCoordinate(true);
    EXPECT_EQ(AixsTrees(), 1);
    EXPECT_EQ(Coord().GetXScaleKey(), scene::kNoKey);
    EXPECT_EQ(Coord().GetYScaleKey(), scene::kNoKey);

    // A camera looking from the other side mirrors x: the x scale has no step.
    Plate(0, 10);
    scene::Camera camera;
    view_.GetCamera(camera);
    // Only the side of the plate changes. World x now falls from the start of the axis to its end,
    // so GetGap gets an end below its start and returns 0.
    camera.position.z = 1000;
    view_.SetCamera(camera);
    document_.UpdateCoordinate();
    EXPECT_EQ(Coord().GetXScaleKey(), scene::kNoKey);
}

TEST_F(Axes, ThreeDimensionalDataSetsHaveNoAxes) {
    file_->SetModeType(TIRN_MODE_3D);
    document_.ShowCoordinate(true);
    EXPECT_EQ(AixsTrees(), 0);
    EXPECT_FALSE(Coord().IsShown());
}

TEST_F(Axes, ClearingTheFilesClearsTheAxesAndTheRulerDrawsThemForTheNextModel) {
    Plate(0, 10);
    document_.ShowCoordinate(true);
    document_.ClearFile();
    EXPECT_EQ(AixsTrees(), 0);
    EXPECT_EQ(Coord().GetAixsKey(), scene::kNoKey);

    // With this setting on, completing the next file inside Plate draws the axes; ShowCoordinate
    // is not called again.
    document_.GetShowProp().m_nCoordinate = 1;
    file_ = document_.AppendFileObjToList(document_.BuildFile("next.3dtirn"));
    file_->SetModeType(TIRN_MODE_2D);
    Plate(0, 10);
    EXPECT_EQ(AixsTrees(), 1);
    EXPECT_NE(Coord().GetXScaleKey(), scene::kNoKey);
}

}  // namespace
