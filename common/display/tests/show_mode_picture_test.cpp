// Element and material modes as the view shows them: each element's colour
// and the legend over them.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "display/color_bar.h"
#include "display/contour_equation.h"
#include "display/tests/picture_fixture.h"
#include "files/file_object.h"
#include "mesh/element.h"
#include "setup/material_table.h"

namespace display_test {
namespace {

class ShowModePicture : public PictureFixture {
protected:
    // A row of eight unit squares whose nodes carry T = x (0 .. 8) and,
    // when asked, whose elements carry E, running against it (8 .. 1).
    void Plate(bool elementValues) {
        Renew();
        AddPlate(8);
        AddNodeVariable("T", [](const CCell& c) { return c.GetData(0); });
        if (elementValues) {
            CContourData* own = file_->GetContourDatas()->CreateContourData("E");
            for (CElement* element : elements_->GetElements()) {
                if (element == nullptr) continue;
                element->SetData(own->GetIndex(), 9 - element->GetElementID());
                own->UpdateMinMaxValue(9 - element->GetElementID());
            }
        }
        document_.GetShowProp().SetShowMode(NODE_MODE);
        Complete();
        CContourEquation::UpdateCurrentContour(elementValues ? "E" : "T");
    }
    CColorBar& Bar() { return *document_.GetTirnContour().GetColorBar(); }
    // The colour the bar gives a value.
    Rgb Expected(double value) { return RgbOf(Bar().GetColorMap()->getColor(static_cast<float>(Bar().GetRadio(value)))); }
    // The middle of square i (from 0).
    static scene::Point Middle(int i) { return {i + 0.5f, 0.5f, 0}; }
};

TEST_F(ShowModePicture, ElementModeOfNodeResultsShowsEachElementsMeanOnALegendOfTheMeans) {
    Plate(false);
    ShowMode(ELEMENT_MODE);
    LookAlong(scene::HViewXY);
    const plat::img::Image picture = Picture("display_element_mode");

    double low = 0, high = 0;
    Bar().GetRealyMaxAndMin(low, high);
    EXPECT_DOUBLE_EQ(low, 0.5);  // the means run from 0.5 to 7.5
    EXPECT_DOUBLE_EQ(high, 7.5);
    std::set<std::tuple<int, int, int>> colours;
    for (int i = 0; i < 8; ++i) {
        const Rgb drawn = ColourAt(picture, Middle(i));
        EXPECT_TRUE(Close(drawn, Expected(i + 0.5))) << "square " << i;
        colours.insert({drawn.r, drawn.g, drawn.b});
    }
    // The ends of the legend are the ends of the row.
    EXPECT_TRUE(Close(ColourAt(picture, Middle(0)), RgbOf(Bar().GetColorMap()->getColor(0))));
    EXPECT_GE(colours.size(), 5u);

    // A hidden element is not drawn: the legend leaves its mean out.
    elements_->AddHideElementId(1);
    file_->BuildHoops();
    document_.UpdateContourMap();
    Bar().GetRealyMaxAndMin(low, high);
    EXPECT_DOUBLE_EQ(low, 1.5);
    EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(ShowModePicture, ElementModeUsesTheElementsOwnValuesWhenTheyHaveThem) {
    Plate(true);
    ShowMode(ELEMENT_MODE);
    LookAlong(scene::HViewXY);
    const plat::img::Image picture = Picture("display_element_values");

    for (int i = 0; i < 8; ++i) EXPECT_TRUE(Close(ColourAt(picture, Middle(i)), Expected(8 - i))) << "square " << i;
    EXPECT_FALSE(Close(ColourAt(picture, Middle(0)), ColourAt(picture, Middle(7))));
}

TEST_F(ShowModePicture, MaterialModeOfAResultShowsTheMaterialNumbersDrawn) {
    Renew();
    AddPlate(4);
    elements_->GetElementById(3)->SetMaterialId(2);
    elements_->GetElementById(4)->SetMaterialId(2);
    AddNodeVariable("Youngs", [](const CCell& c) { return 1e3 + c.GetData(0); });
    document_.GetShowProp().SetShowMode(NODE_MODE);
    Complete();
    CContourEquation::UpdateCurrentContour("Youngs");
    ASSERT_TRUE(file_->GetMaterialTable()->GetMaterialList().empty());  // a result file names no materials

    ShowMode(MATERIAL_MODE);
    LookAlong(scene::HViewXY);
    const plat::img::Image picture = Picture("display_material_mode");

    EXPECT_EQ(Bar().GetColorMap()->Getname(), "Mat");
    EXPECT_EQ(Bar().GetList(), (std::vector<std::string>{"1", "2"}));
    const Rgb first = ColourAt(picture, Middle(0));
    EXPECT_TRUE(Close(first, ColourAt(picture, Middle(1))));
    EXPECT_FALSE(Close(first, ColourAt(picture, Middle(3))));
}

}  // namespace
}  // namespace display_test
