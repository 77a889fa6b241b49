// Rock bolts of a result over the contour of a displacement, as the view
// shows them once the bolt dialog applied them.
#include <gtest/gtest.h>

#include "display/contour_equation.h"
#include "display/tests/picture_fixture.h"
#include "files/file_object.h"
#include "platform/system/numbers.h"
#include "setup/anchor_bar.h"
#include "setup/anchor_table.h"

namespace display_test {
namespace {

class BoltPicture : public PictureFixture {
protected:
    // A row of eight unit squares whose nodes move by x / 1000 in x, with
    // the Disp-x contour shown, and a result bolt along its middle from
    // x = 1 to 7 whose pieces move as the rock does, so that they take the
    // rock's colours.
    void SolvedPlateWithABolt() {
        Renew();
        AddPlate(8);
        AddNodeVariable("Disp-x", [](const CCell& c) { return c.GetData(0) / 1000; });
        document_.GetShowProp().SetShowMode(NODE_MODE);
        Complete();
        CContourEquation::UpdateCurrentContour("Disp-x");
        LookAlong(scene::HViewXY);
        CAnchorTable& table = *file_->GetAnchorTable();
        // Radius 0.01, ten times that drawn: a bolt a few pixels wide.
        ASSERT_EQ(table.ReadBoltLine("1 0.5 0 7 0.5 0 1 1 0.01"), 1);
        for (int x = 1; x < 7; ++x) {
            table.ReadBoltResultLine(plat::sys::Format("%d 0.5 0 %d 0.5 0 %g 0 0 %g 0 0", x, x + 1, x / 1000.0,
                                                       (x + 1) / 1000.0));
        }
        file_->UpdateAnchorBar();
    }
    // How many of the points along the bolt show its group colour.
    int RedAlongTheBolt(const plat::img::Image& picture) {
        int red = 0;
        for (int i = 0; i < 50; ++i) {
            const Rgb drawn = ColourAt(picture, {1.1f + 0.1f * static_cast<float>(i), 0.5f, 0});
            if (drawn.r > 150 && drawn.g < 60 && drawn.b < 60) ++red;
        }
        return red;
    }
};

// The bolt dialog's Apply draws the bolts in their group colour (red for
// group 1); the result's own bolts, redrawn with every update of the data
// set, lie in the same place coloured like the rock and must not hide them.
TEST_F(BoltPicture, AppliedBoltsShowTheirGroupColourOverTheResultsBolts) {
    SolvedPlateWithABolt();
    CAnchorBarCollect& bolts = *file_->GetAnchorBarCol();
    bolts.AdoptResultBolts(*file_->GetAnchorTable());
    ASSERT_EQ(bolts.GetAnchorBars().size(), 1u);
    bolts.Build(*file_);
    file_->UpdateAnchorBar();
    EXPECT_EQ(RedAlongTheBolt(Picture("bolts_applied_on_result")), 50);
    // Hidden and shown again, they stay in front.
    bolts.Show(false);
    EXPECT_EQ(RedAlongTheBolt(Picture("bolts_hidden_on_result")), 0);
    bolts.Show(true);
    file_->UpdateAnchorBar();
    EXPECT_EQ(RedAlongTheBolt(Picture("bolts_shown_again_on_result")), 50);
}

}  // namespace
}  // namespace display_test
