// The count of the dialog templates the sweeps met: the templates of the
// resource files of a folder and its subfolders, those a listing shows (as
// windows and as pages), and the records of several sweeps added up.
#include "dialog_templates.h"

#include <gtest/gtest.h>

#include "testsupport/scratch_folder.h"

namespace journey {
namespace {

TEST(DialogTemplates, ReadsEveryTemplateOfTheResourceFilesBelowAFolder) {
    testsupport::ScratchFolder folder;
    std::filesystem::create_directories(folder / "Morvane");
    folder.Write("frame.uires", "dialog 100 {\n  caption \"关于\"\n  size 100 50\n}\n"
                                "dialog 322 {\n  caption \"切面\"\n  size 100 50\n}\n");
    folder.Write("Morvane/dialogs.uires", "dialog 137 {\n  caption \"分析类型\"\n  size 100 50\n}\n");
    folder.Write("notes.txt", "dialog 999 {\n}\n");
    std::string error;
    EXPECT_EQ(DialogTemplatesIn(folder.path(), &error),
              (std::map<int, std::string>{{100, "关于"}, {137, "分析类型"}, {322, "切面"}}));
    EXPECT_EQ(error, "");

    folder.Write("Morvane/broken.uires", "dialog 5 {\n");
    EXPECT_TRUE(DialogTemplatesIn(folder.path(), &error).empty());
    EXPECT_NE(error.find("broken.uires"), std::string::npos) << error;
}

TEST(DialogTemplates, CountsTheWindowsAndPagesShownAndNamesTheOnesMissed) {
    const std::vector<ListedWindow> shown = ParseControlList(
        "window\tMorvane\t80\t60\t1280\t860\t0\n"
        "control\tpage\t0\t\t10\t10\t100\t100\t1\t0\t0\n"
        "window\t系统设置\t400\t300\t200\t150\t2004\n"
        "control\tpage\t1001\t\t410\t310\t100\t100\t1\t0\t2005\n"
        "control\tbutton\t1\t确定\t420\t400\t60\t24\t1\t0\t2006\n");
    const std::set<int> met = TemplatesShown(shown);
    EXPECT_EQ(met, (std::set<int>{2004, 2005}));

    const std::map<int, std::string> all{{2004, "系统设置"}, {2005, ""}, {2006, "颜色"}, {3000, "帮助"}};
    EXPECT_EQ(TemplateCount(all, met, {}), "2 of 4 reachable dialog templates met (4 in all, 0 with no road)");
    EXPECT_EQ(MissedTemplates(all, met, {}),
              "  missed dialog template 2006 \"颜色\"\n  missed dialog template 3000 \"帮助\"\n");
    EXPECT_EQ(MissedTemplates(all, {2004, 2005, 2006, 3000, 4000}, {}), "");
}

TEST(DialogTemplates, ATemplateWithNoRoadIsCountedApartWithItsReason) {
    const std::map<int, std::string> all{{2004, "系统设置"}, {2005, ""}, {2006, "颜色"}, {3000, "帮助"}};
    const std::map<int, std::string> noRoad{{3000, "nothing opens it"}, {9999, "not a template of these"}};
    EXPECT_EQ(TemplateCount(all, {2004, 2005}, noRoad), "2 of 3 reachable dialog templates met (4 in all, 1 with no road)");
    // Met or not, a template with no road is named with its reason, after the ones missed.
    EXPECT_EQ(MissedTemplates(all, {2004}, noRoad),
              "  missed dialog template 2005 \"\"\n  missed dialog template 2006 \"颜色\"\n"
              "  no road to dialog template 3000 \"帮助\": nothing opens it\n");
    EXPECT_EQ(TemplateCount(all, {2004, 2005, 2006, 3000}, noRoad), "3 of 3 reachable dialog templates met (4 in all, 1 with no road)");
    // The program's own list names templates only with a reason.
    for (const auto& [id, reason] : TemplatesWithoutRoad()) EXPECT_FALSE(reason.empty()) << id;
}

TEST(DialogTemplates, TheRecordsOfSeveralSweepsAddUp) {
    testsupport::ScratchFolder folder;
    WriteMet(folder / "met" / "sweep_empty_project", {100, 137});
    WriteMet(folder / "met" / "sweep_3d_result", {137, 322});
    EXPECT_EQ(ReadMet(folder / "met"), (std::set<int>{100, 137, 322}));
    WriteMet(folder / "met" / "sweep_3d_result", {});
    EXPECT_EQ(ReadMet(folder / "met"), (std::set<int>{100, 137}));
    EXPECT_TRUE(ReadMet(folder / "none").empty());
}

}  // namespace
}  // namespace journey
