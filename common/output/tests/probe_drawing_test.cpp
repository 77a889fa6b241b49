// Probes in the scene: what a line and a point draw in thin and solid
// display, and how they are shown and hidden.
#include <gtest/gtest.h>

#include <string>

#include "output/probe_drawing.h"
#include "platform/scene/database.h"
#include "platform/scene/kit.h"

namespace scene = plat::scene;

namespace {

// Draws probes straight into a scene database, with no dialog or document. The line is 4 long with
// 4 divisions, so its division points lie at x = 0, 1, 2, 3 and 4.
class ProbeDrawing : public ::testing::Test {
protected:
    ProbeDrawing() {
        // The database's log lines are collected, and tests that expect an empty log thereby check
        // that no scene call had anything to report.
        database_.SetLogSink([this](std::string_view line) { log_.emplace_back(line); });
        root_ = scene::Create_Segment("/model");
        line_.start = {0, 0, 0};
        line_.end = {4, 0, 0};
        line_.divisionCount = 4;
        line_.lineColour = 0x00FF00;
        point_.point = {1, 2, 3};
    }

    // Counts the items of one type in a child of the probe's segment; an empty child name counts
    // those in the segment itself, where a point is drawn.
    static int Count(scene::Key segment, const std::string& child, const char* type) {
        int count = 0;
        scene::Begin_Contents_Search(scene::Show_Segment(segment) + child, type);
        scene::Show_Contents_Count(count);
        scene::End_Contents_Search();
        return count;
    }

    // Members are destroyed in reverse order, and a probe record deletes its own segment when it
    // goes. The database therefore has to stand before the records, so that it is still there when
    // they are destroyed.
    scene::Database database_;
    scene::UseDatabase use_{database_};
    std::vector<std::string> log_;
    scene::Key root_ = scene::kNoKey;
    OutPutBLLineData line_;
    OutPutBLPointData point_;
};

TEST_F(ProbeDrawing, ThinLineHidesItsDivisionMarkersUntilShown) {
    DrawProbeLine(root_, line_, {2.0, 0.5, false});
    ASSERT_NE(line_.key, scene::kNoKey);
    EXPECT_EQ(Count(line_.key, "/line", "line"), 1);
    EXPECT_EQ(Count(line_.key, "/marker", "marker"), 5);
    EXPECT_TRUE(IsLineShow(line_.key));  // the segment is visible
    scene::Open_Segment_By_Key(line_.key);
    scene::Open_Segment("marker");
    EXPECT_NE(scene::Show_Visibility().find("markers=off"), std::string::npos);
    scene::Close_Segment();
    scene::Open_Segment("line");
    EXPECT_EQ(scene::Show_Color(), "lines=(r=0 g=1 b=0)");  // red in the low byte
    scene::Close_Segment();
    scene::Close_Segment();

    struct Case {
        bool line;
        bool marker;
        bool shown;
    };
    // The line is shown when either part is, so only the case with both off gives false. The key
    // stays the same throughout: showing and hiding don't draw the probe again.
    for (const Case c : {Case{false, true, true}, Case{true, false, true}, Case{false, false, false}, Case{true, true, true}}) {
        SetLineShow(line_.key, c.line, c.marker);
        EXPECT_EQ(IsLineShow(line_.key), c.shown) << c.line << c.marker;
    }
    // A probe that was never drawn has no key; asking about it gives false and logs nothing.
    EXPECT_FALSE(IsLineShow(scene::kNoKey));
    EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(ProbeDrawing, SolidProbesAreCylindersAndSpheres) {
    // The third setting selects solid display: the line becomes one cylinder, and the 5 division
    // points become spheres in place of markers.
    DrawProbeLine(root_, line_, {2.0, 0.5, true});
    EXPECT_EQ(Count(line_.key, "/line", "cylinder"), 1);
    EXPECT_EQ(Count(line_.key, "/marker", "sphere"), 5);
    DrawProbePoint(root_, point_, {2.0, 0.5, true});
    EXPECT_EQ(Count(point_.key, "", "sphere"), 1);
    EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(ProbeDrawing, DrawingAgainReplacesTheSegment) {
    DrawProbeLine(root_, line_, {});
    const scene::Key first = line_.key;
    DrawProbeLine(root_, line_, {});
    EXPECT_NE(line_.key, first);
    int children = 0;
    scene::Begin_Segment_Search(scene::Show_Segment(root_) + "/*");
    scene::Show_Segment_Count(children);
    // One child under the root proves that the first segment was deleted; without that, each
    // redraw would leave another copy in the scene.
    scene::End_Segment_Search();
    EXPECT_EQ(children, 1);
}

// A point has no child segments, so its single marker and its visibility belong to the probe's own
// segment.
TEST_F(ProbeDrawing, PointsShowAndHide) {
    DrawProbePoint(root_, point_, {});
    EXPECT_EQ(Count(point_.key, "", "marker"), 1);
    EXPECT_TRUE(IsPointShow(point_.key));
    SetPointShow(point_.key, false);
    EXPECT_FALSE(IsPointShow(point_.key));
    SetPointShow(point_.key, true);
    EXPECT_TRUE(IsPointShow(point_.key));
    EXPECT_FALSE(IsPointShow(scene::kNoKey));
}

}  // namespace
