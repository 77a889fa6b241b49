// The program's listing of its controls as the journeys read it.
#include "control_list.h"

#include <gtest/gtest.h>

namespace journey {
namespace {

// Two windows as the program writes them: texts escaped, a label with a
// mnemonic marker, a control without a place (a menu item not mapped).
const std::string kListing =
    "window\tMorvane\t80\t60\t1280\t860\t0\n"
    "control\tribbon tab\t2\t建模\t214\t60\t42\t27\t1\t0\t\n"
    "control\tribbon button\t32825\t矩形\t100\t112\t58\t70\t0\t1\t\n"
    "control\ttree item\t0\t计算\t139\t692\t30\t30\t1\t0\t\n"
    "window\t分析\\t类型\t400\t300\t200\t150\t137\n"
    "control\tradio\t1076\t平面应变\t410\t340\t90\t20\t1\t1\t\n"
    "control\tbutton\t1\t确定(&O)\t420\t400\t60\t24\t1\t0\t\n"
    "control\tedit\t1001\t\t420\t420\t60\t24\t1\t0\ta\\\\b\\nc\n"
    "control\tmenu item\t7\t设置材料\t0\t0\t0\t0\t1\t0\t3\n"
    "window\tMaterials\t0\t0\t500\t400\t0\n"
    "control\ttree\t1123\t\t10\t10\t200\t300\t1\t0\t\n"
    "control\ttree item\t0\tStrength\t20\t20\t40\t20\t1\t0\t\n"
    "control\ttree\t1043\t\t250\t10\t200\t300\t1\t0\t\n"
    "control\ttree item\t0\tStrength\t260\t20\t40\t20\t1\t0\t\n"
    "control\tstatic\t0\tStrength\t300\t320\t40\t20\t1\t0\t\n";

TEST(ControlList, ReadsWindowsAndTheirControlsWithTheirTexts) {
    const std::vector<ListedWindow> windows = ParseControlList("control\tbutton\t1\tbefore any window\t1\t1\t1\t1\t1\t0\t\n" + kListing +
                                                               "control\tbutton\ttoo few fields\n");
    ASSERT_EQ(windows.size(), 3u);
    EXPECT_EQ(windows[0].title, "Morvane");
    EXPECT_EQ(windows[0].client.x, 80);
    EXPECT_EQ(windows[0].client.height, 860);
    ASSERT_EQ(windows[0].controls.size(), 3u);
    EXPECT_EQ(windows[1].title, "分析\t类型");
    EXPECT_EQ(windows[0].dialogTemplate, 0);
    EXPECT_EQ(windows[1].dialogTemplate, 137) << "the dialog's template";
    ASSERT_EQ(windows[1].controls.size(), 4u);
    const ListedControl& button = windows[0].controls[1];
    EXPECT_EQ(button.kind, "ribbon button");
    EXPECT_EQ(button.number, 32825);
    EXPECT_FALSE(button.enabled);
    EXPECT_TRUE(button.checked);
    EXPECT_EQ(button.CentreX(), 129);
    EXPECT_EQ(button.CentreY(), 147);
    EXPECT_EQ(windows[1].controls[2].value, "a\\b\nc");
    EXPECT_EQ(windows[1].controls[3].value, "3");
}

// A message box is listed as a window of its own, without a place: its text
// belongs to it, not to the dialog listed before it.
TEST(ControlList, AMessageBoxIsAWindowOfItsOwn) {
    const std::vector<ListedWindow> windows = ParseControlList(
        "window\t系统设置\t400\t300\t200\t150\t2004\n"
        "control\tbutton\t1\t确定\t420\t400\t60\t24\t1\t0\t\n"
        "window\tMorvane\t0\t0\t0\t0\t0\n"
        "control\tmessage\t0\tPlease enter a number.\t0\t0\t0\t0\t1\t0\t\n");
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].controls.size(), 1u);
    EXPECT_EQ(windows[1].title, "Morvane");
    EXPECT_EQ(windows[1].dialogTemplate, 0);
    ASSERT_EQ(windows[1].controls.size(), 1u);
    EXPECT_EQ(windows[1].controls[0].kind, "message");
    EXPECT_EQ(windows[1].controls[0].label, "Please enter a number.");
}

TEST(ControlList, FindsAControlByNumberLabelAndKind) {
    const std::vector<ListedWindow> windows = ParseControlList(kListing);
    struct Case {
        ControlKey key;
        std::optional<int> centreX;  // none: not found
    };
    for (const Case& c : {Case{Id(32825), 129}, Case{Id(1076, "radio"), 455}, Case{Id(1076, "button"), std::nullopt},
                          Case{Label("计算"), 154}, Case{Label("计算", "tree item"), 154}, Case{Label("计", "tree item"), std::nullopt},
                          Case{Label("确定"), 450}, Case{Label("建模", "ribbon tab"), 235}, Case{Kind("edit"), 450},
                          // A control without a place cannot be clicked.
                          Case{Label("设置材料"), std::nullopt}, Case{Id(99999), std::nullopt},
                          // An item by the control that holds it.
                          Case{Label("Strength"), 40}, Case{In(1123, Label("Strength")), 40},
                          Case{In(1043, Label("Strength")), 280}, Case{In(1043, Label("Strength", "static")), std::nullopt},
                          Case{In(1076, Label("平面应变")), std::nullopt}}) {
        SCOPED_TRACE(c.key.Describe());
        const std::optional<ListedControl> found = FindIn(windows, c.key);
        ASSERT_EQ(found.has_value(), c.centreX.has_value());
        if (found) {
            EXPECT_EQ(found->CentreX(), *c.centreX);
        }
    }
}

}  // namespace
}  // namespace journey
