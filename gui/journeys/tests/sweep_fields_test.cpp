// The sweep's judgement of a field: what it may show after a text it
// refuses, which texts it must refuse, and the claims that share the
// dialogs among the sweeps side by side.
#include "sweep_fields.h"

#include <gtest/gtest.h>

#include "testsupport/scratch_folder.h"

namespace journey {
namespace {

TEST(SweepFields, AFieldShowsWhatWasTypedOrItsOldValueAfterARefusedText) {
    struct Case {
        const char *previous, *entry, *shown;
        bool sound;
    };
    const Case cases[] = {
        {"2.5", "abc", "abc", true},    {"2.5", "abc", "2.5", true},  {"2.5", "3s", "3", false},
        {"2.5", "1e999", "inf", false}, {"2.5", "", "0", false},      {"2.5", "", "", true},
        {"2.5", "-1", "-1.000", true},  {"name", "3s", "3s", true},   {"2.5", "abc", "0", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShownAfterTab(c.previous, c.entry, c.shown).empty(), c.sound) << c.entry << " → " << c.shown;
    }
}

TEST(SweepFields, ANumberFieldMustRefuseEveryTextThatIsNoNumber) {
    for (const char* entry : {"abc", "3s", "1e999", ""}) EXPECT_TRUE(MustRefuse("2.5", entry)) << entry;
    EXPECT_FALSE(MustRefuse("10", "-1"));
    EXPECT_FALSE(MustRefuse("tunnel", "abc"));
    EXPECT_FALSE(MustRefuse("", "3s"));
}

TEST(SweepFields, ADialogOpenedAgainShowsWhatItsOkTookOrWhatItShowedBeforeItsCancel) {
    // OK with a text that is no number in a number field takes nothing; any
    // other text it takes. A field empty at first is a text field, whatever
    // was taken since.
    EXPECT_EQ(TakenOnOk("2.5", "2.5", "abc"), "2.5");
    EXPECT_EQ(TakenOnOk("2.5", "-1", ""), "-1");
    EXPECT_EQ(TakenOnOk("2.5", "2.5", "-1"), "-1");
    EXPECT_EQ(TakenOnOk("tunnel", "tunnel", "3s"), "3s");
    EXPECT_EQ(TakenOnOk("", "-1", ""), "");
    EXPECT_EQ(TakenOnOk("", "", "abc"), "abc");
    struct Case {
        const char* kept;
        std::vector<std::string> live;
        const char* shown;
        bool sound;
    };
    const Case cases[] = {
        {"-1", {}, "-1", true},         {"-1", {}, "-1.000", true},    {"0.0001", {}, "1e-4", true},
        {"-1", {}, "1", false},         {"-1", {}, "", false},         {"2.5", {}, "2.50001", false},
        {"2.5", {"-1"}, "-1", true},    {"2.5", {"-1"}, "2.5", true},  {"2.5", {"-1", ""}, "0", false},
        {"name", {}, "name", true},     {"name", {}, "Name", false},   {"", {}, "", true},
    };
    for (const Case& c : cases) {
        const std::string wrong = ShownAfterReopen(c.kept, c.live, c.shown);
        EXPECT_EQ(wrong.empty(), c.sound) << c.kept << " → " << c.shown << ": " << wrong;
    }
    EXPECT_EQ(ShownAfterReopen("2.5", {"-1"}, "7"), "shows \"7\" where it held \"2.5\" (or took \"-1\")");
}

TEST(SweepFields, ADialogIsClaimedOnceAndAnOldClaimIsTakenOver) {
    testsupport::ScratchFolder folder;
    const auto claims = folder.path() / "ENG";
    EXPECT_TRUE(ClaimDialog(claims, "Draw Circle"));
    EXPECT_FALSE(ClaimDialog(claims, "Draw Circle"));
    EXPECT_TRUE(ClaimDialog(claims, "绘制圆 / Draw \"Circle\""));
    EXPECT_TRUE(ClaimDialog(folder.path() / "CHS", "Draw Circle"));
    for (const auto& claim : std::filesystem::directory_iterator(claims)) {
        std::filesystem::last_write_time(claim.path(), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    }
    EXPECT_TRUE(ClaimDialog(claims, "Draw Circle"));
    EXPECT_FALSE(ClaimDialog(claims, "Draw Circle"));
}

}  // namespace
}  // namespace journey
