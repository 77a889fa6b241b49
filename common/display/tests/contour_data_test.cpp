/*
 * Checks the list of contour variables and the range and levels that each variable keeps. A list
 * starts with the three coordinates, numbers further variables after them and remembers the name
 * of the current one. Choosing a variable can pass its range, levels and name on to a colour bar.
 * Levels are stored as texts but compared as numbers, within small tolerances.
 */
#include <gtest/gtest.h>

#include <list>
#include <string>

#include "display/color_bar.h"
#include "display/contour_data.h"

namespace {

using Texts = std::list<std::string>;

TEST(ContourDatas, ANewListHoldsTheCoordinates) {
    CContourDatas list;
    ASSERT_EQ(list.GetContourDataSize(), 3);
    const char* axes[] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list.GetContourData(i)->GetName(), axes[i]);
        EXPECT_EQ(list.GetContourData(i)->GetIndex(), i);
    }
    // A new list names a current variable that it does not contain, so looking up the current name
    // can give null.
    EXPECT_EQ(list.GetCurrentContourDataName(), "Node Num");
    EXPECT_EQ(list.GetContourData("Node Num"), nullptr);
    EXPECT_EQ(list.GetFirstContourData()->GetName(), "X");
}

TEST(ContourDatas, LookupIgnoresCaseAndFindsTheFirstOfTwins) {
    CContourDatas list;
    CContourData* first = list.CreateContourData("Node Num");
    list.CreateContourData("Node Num");
    EXPECT_EQ(list.GetContourData("node num"), first);
    // The coordinates hold 0 to 2, so the first added variable gets 3.
    EXPECT_EQ(first->GetIndex(), 3);
}

TEST(ContourDatas, IndexesStayUniqueAfterARemoval) {
    CContourDatas list;
    list.CreateContourData("Sxx");
    CContourData* syy = list.CreateContourData("Syy");
    list.RemoveContourData("sxx");
    EXPECT_EQ(list.GetContourData("Sxx"), nullptr);
    // Syy keeps 4 although Sxx before it is gone. The list now has four entries, so using its size
    // as the next index would give 4 a second time.
    EXPECT_EQ(syy->GetIndex(), 4);
    // The nodes still hold five values; the next one goes to position 5.
    EXPECT_EQ(list.CreateContourData("F1")->GetIndex(), 5);
    list.RemoveContourData("no such variable");
    EXPECT_EQ(list.GetContourDataSize(), 5);
}

TEST(ContourData, RangeStartsInvertedUntilTheFirstValue) {
    CContourData data(3, "Sxx");
    // The range starts at plus and minus 2 to the power 63, with the minimum above the maximum, so
    // the first value replaces both ends.
    EXPECT_EQ(data.GetMinValue(), 9223372036854775808.0);
    EXPECT_EQ(data.GetMaxValue(), -9223372036854775808.0);
    data.UpdateMinMaxValue(4);
    EXPECT_EQ(data.GetMinValue(), 4);
    EXPECT_EQ(data.GetMaxValue(), 4);
    data.UpdateMinMaxValue(-1);
    data.UpdateMinMaxValue(9);
    EXPECT_EQ(data.GetMinValue(), -1);
    EXPECT_EQ(data.GetMaxValue(), 9);
}

TEST(ContourData, LevelsStayAscendingAndFreeOfNearTwins) {
    CContourData data(3, "Sxx");
    data.SetValueList({"1", "2"});
    data.AppendValue("1.5");
    EXPECT_EQ(data.GetValueList(), (Texts{"1", "1.5", "2"}));
    // The difference is 1e-14, so the text counts as a twin of 2 and is dropped.
    data.AppendValue("2.00000000000001");  // within 1e-13 of 2
    data.AppendValue("3");
    data.AppendValue("-1");
    EXPECT_EQ(data.GetValueList(), (Texts{"-1", "1", "1.5", "2", "3"}));
    EXPECT_EQ(data.bIsEixt("1.50000000000001"), 1);
    EXPECT_EQ(data.bIsEixt("1.6"), 0);

    // Deleting uses a wider tolerance than adding: a text 1e-9 away from 2 still removes it,
    // though it would be far enough away to be added as a level of its own.
    data.DeleteValue("2.000000001");  // within 1e-8
    data.DeleteValue("1.0001");       // too far from 1
    EXPECT_EQ(data.GetValueList(), (Texts{"-1", "1", "1.5", "3"}));
}

TEST(ContourData, DefaultLevelsOfTheRange) {
    CContourData data(3, "Sxx");
    data.SetValueList({"7"});
    data.UpdateMinMaxValue(0);
    data.UpdateMinMaxValue(100);
    // The old level 7 is discarded. The range is cut into ten steps of 10 and each step gives its
    // upper end, so the minimum 0 is not a level. A range of zero width gives its one value.
    data.InitColorMapValue();
    EXPECT_EQ(data.GetValueList(), (Texts{"10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}));

    CContourData flat(4, "Flat");
    flat.UpdateMinMaxValue(5);
    flat.InitColorMapValue();
    EXPECT_EQ(flat.GetValueList(), (Texts{"5"}));
}

TEST(ContourData, CopiesWithAndWithoutLevels) {
    CContourData data(3, "Sxx");
    data.UpdateMinMaxValue(-2);
    data.UpdateMinMaxValue(8);
    data.SetShowDouble(2);
    data.SetEquation(true);
    data.SetValueList({"0", "5"});

    // This copy takes a new index and leaves the levels behind, while Clone keeps both.
    const CContourData rangeOnly(7, &data);
    EXPECT_EQ(rangeOnly.GetIndex(), 7);
    EXPECT_EQ(rangeOnly.GetName(), "Sxx");
    EXPECT_EQ(rangeOnly.GetMinValue(), -2);
    EXPECT_EQ(rangeOnly.GetMaxValue(), 8);
    EXPECT_EQ(rangeOnly.GetShowDouble(), 2);
    EXPECT_TRUE(rangeOnly.IsEquation());
    EXPECT_TRUE(rangeOnly.GetValueList().empty());

    const auto clone = data.Clone();
    EXPECT_EQ(clone->GetIndex(), 3);
    EXPECT_EQ(clone->GetValueList(), (Texts{"0", "5"}));
}

TEST(ContourDatas, CurrentVariableAndItsColourBar) {
    CContourDatas list;
    CContourData* sxx = list.CreateContourData("Sxx");
    sxx->UpdateMinMaxValue(-5);
    sxx->UpdateMinMaxValue(5);
    sxx->SetValueList({"-4", "0", "4"});

    // An empty or unknown name is refused and leaves the current name as it was.
    EXPECT_FALSE(list.SetContourDataName(""));
    EXPECT_FALSE(list.SetContourDataName("Syy"));
    EXPECT_EQ(list.GetCurrentContourDataName(), "Node Num");

    CColorBar bar;
    // The bar needs its map first, as range and name are read back from that map below.
    ASSERT_EQ(bar.Create(0), 1);
    EXPECT_TRUE(list.SetContourDataName("sXX", &bar));
    EXPECT_EQ(list.GetCurrentContourDataName(), "sXX") << "the text passed in becomes current";
    EXPECT_EQ(bar.GetList(), (std::vector<std::string>{"-4", "0", "4"}));
    EXPECT_EQ(bar.GetColorMap()->GetMax(), 5);
    EXPECT_EQ(bar.GetColorMap()->GetMin(), -5);
    EXPECT_EQ(bar.GetColorMap()->Getname(), "sXX");
}

TEST(ContourDatas, CopyIsDeepAndIndependent) {
    CContourDatas source;
    CContourData* sxx = source.CreateContourData("Sxx");
    sxx->SetValueList({"1", "2"});
    source.SetContourDataName("Sxx");
    source.AppendVarablesSetting("a", "b", "c");
    source.AppendShpereSetting("d", "e", "f");

    CContourDatas copy;
    // This variable is there to show that Copy replaces the target's content: afterwards there are
    // four entries, the coordinates and Sxx.
    copy.CreateContourData("Old");
    copy.Copy(&source);
    ASSERT_EQ(copy.GetContourDataSize(), 4);
    EXPECT_EQ(copy.GetCurrentContourDataName(), "Sxx");
    EXPECT_EQ(copy.GetContourData("Old"), nullptr);
    EXPECT_NE(copy.GetContourData("Sxx"), sxx);
    EXPECT_EQ(copy.GetContourData("Sxx")->GetValueList(), (Texts{"1", "2"}));
    EXPECT_EQ(copy.GetVariableList(), (Texts{"a", "b", "c"}));
    EXPECT_EQ(copy.GetSphereSettingList(), (Texts{"d", "e", "f"}));

    // Changing the source after the copy shows that the levels are not shared.
    sxx->AppendValue("3");
    EXPECT_EQ(copy.GetContourData("Sxx")->GetValueList().size(), 2u);
    copy.Copy(&copy);  // copying onto itself keeps everything
    EXPECT_EQ(copy.GetContourDataSize(), 4);
}

}  // namespace
