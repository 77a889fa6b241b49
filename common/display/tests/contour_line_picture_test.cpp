// Contour lines as the view shows them: seen on every band of the map, and
// labels that never cover each other.
#include <gtest/gtest.h>

#include "display/color_bar.h"
#include "display/contour_equation.h"
#include "display/label_spacing.h"
#include "display/tests/picture_fixture.h"
#include "files/file_object.h"

namespace display_test {
namespace {

class ContourLinePicture : public PictureFixture {
protected:
    // An 8 x 4 x 1 brick with T = x seen from above, lines at the levels.
    void Brick(const std::list<std::string>& levels) {
        Renew();
        AddBrick(8, 4, 1);
        AddNodeVariable("T", [](const CCell& c) { return c.GetData(0); });
        document_.GetShowProp().SetShowMode(NODE_MODE);
        Complete();
        CContourEquation::UpdateCurrentContour("T");
        DocumentVariable("T")->SetValueList(levels);
        document_.UpdateContourMap();
        LookAlong(scene::HViewXY);
        document_.GetShowProp().m_nSameValueLine = 1;
        file_->UpdateFile();
    }
    struct Label {
        float left, bottom, right, top;
    };
    // The labels' boxes in window units, each centred on its point.
    std::vector<Label> LabelBoxes() {
        std::vector<Label> boxes;
        for (scene::Key key : KeysIn("contourline/text", "text")) {
            scene::Point at, window;
            std::string text;
            float width = 0, height = 0;
            scene::Show_Text(key, at, text);
            scene::Compute_Text_Extent_By_Key(key, width, height);
            scene::Open_Segment_By_Key(view_.GetSceneKey());
            scene::Compute_Coordinates(".", "world", at, "local window", window);
            scene::Close_Segment();
            boxes.push_back({window.x - width, window.y - height, window.x + width, window.y + height});
        }
        return boxes;
    }
};

TEST_F(ContourLinePicture, LinesAreDarkOnEveryBandOfTheMap) {
    Brick({"1", "2", "3", "4", "5", "6", "7"});
    const plat::img::Image picture = Picture("display_contour_lines");
    const auto dark = [](const Rgb& c) { return c.r < 80 && c.g < 80 && c.b < 80; };
    // Across the row the map runs from one end to the other; each line shows on its band.
    for (int x = 1; x <= 7; ++x) {
        EXPECT_TRUE(Near(picture, Pixel({static_cast<float>(x), 1.5f, 1}), 1, dark)) << "line x = " << x;
        EXPECT_FALSE(dark(ColourAt(picture, {x + 0.5f, 1.5f, 1}))) << "band after x = " << x;
    }
    EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(ContourLinePicture, CrowdedLabelsAreLeftOutRatherThanPiledUp) {
    // Lines a twentieth apart, on the top and on the bottom face: many
    // labels fall on each other.
    Brick({"1", "1.05", "1.1", "1.15", "1.2", "1.25", "1.3"});
    const std::vector<Label> boxes = LabelBoxes();
    ASSERT_FALSE(boxes.empty());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Label& a = boxes[i];
            const Label& b = boxes[j];
            const bool overlap = a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
            EXPECT_FALSE(overlap) << "labels " << i << " and " << j;
        }
    }
    Picture("display_contour_labels");
}

// The labels taken from thousands of candidates, crowded at every spacing
// and of texts of several lengths, are those the rule gives when each is
// tried against every label taken before it, measured one by one.
TEST_F(ContourLinePicture, ManyLabelsAreTakenAsTriedAgainstEveryLabelBefore) {
    Brick({"1", "2"});
    scene::Open_Segment_By_Key(file_->GetKey());
    const scene::Key labels = scene::Open_Segment("spacing labels");
    scene::Set_Text_Font("size = 0.02 sru");
    scene::Close_Segment();
    scene::Close_Segment();
    const std::string texts[] = {"1", "-12.5", "1000.25", "3e-05"};
    struct Tried {
        scene::Point at;
        std::string text;
    };
    std::vector<Tried> tried;
    for (int i = 0; i < 3000; ++i) {
        // A spiral through the brick and beyond it, denser towards its middle.
        const float turn = 0.05f * static_cast<float>(i), radius = 0.002f * static_cast<float>(i);
        tried.push_back({{4 + radius * std::cos(turn), 2 + radius * std::sin(turn), 1.0f}, texts[i % 4]});
    }
    CLabelSpacing spacing(view_.GetSceneKey(), labels);
    std::vector<Label> taken;
    std::size_t left = 0;
    for (const Tried& label : tried) {
        scene::Point window;
        float width = 0, height = 0;
        scene::Open_Segment_By_Key(view_.GetSceneKey());
        ASSERT_TRUE(scene::Compute_Coordinates(".", "world", label.at, "local window", window));
        scene::Close_Segment();
        ASSERT_TRUE(scene::Compute_Text_Extent_By_Key(labels, label.text, width, height));
        const Label box{window.x - width, window.y - height, window.x + width, window.y + height};
        const bool free = std::none_of(taken.begin(), taken.end(), [&](const Label& t) {
            return box.left < t.right && t.left < box.right && box.bottom < t.top && t.bottom < box.top;
        });
        ASSERT_EQ(spacing.Take(label.at, label.text), free) << "label " << taken.size() + left << " " << label.text;
        if (free) {
            taken.push_back(box);
        } else {
            ++left;
        }
    }
    EXPECT_GT(taken.size(), 20u);
    EXPECT_GT(left, 1000u);
}

}  // namespace
}  // namespace display_test
