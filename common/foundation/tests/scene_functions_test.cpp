// The CComFunction helpers that need no view: attribute setters on the open
// segment, font names, rectangles, identifiers, profile values, folders and
// temporary names.
#include <gtest/gtest.h>

#include <regex>

#include "foundation/com_function.h"
#include "foundation/session_temp.h"
#include "platform/scene/database.h"
#include "platform/scene/kit.h"
#include "platform/system/profile_store.h"
#include "test_support.h"

namespace fs = std::filesystem;
namespace scene = plat::scene;

namespace {

// A fresh scene with one open segment; refusals are collected.
class Setters : public ::testing::Test {
protected:
    // The members are built before this body runs, so the segment is opened in scene_ and the sink
    // has a live log_ to write to.
    Setters() {
        scene_.SetLogSink([this](std::string_view line) { log_.emplace_back(line); });
        scene::Open_Segment("/s");
    }
    // Members are destroyed after this body, so the scene, its use and the log still exist while
    // the segment closes.
    ~Setters() override { scene::Close_Segment(); }

    // The order of these members matters: use_ is constructed from scene_ and must be declared
    // after it.
    scene::Database scene_;
    scene::UseDatabase use_{scene_};
    std::vector<std::string> log_;
};

TEST_F(Setters, ColoursAndTransparenciesInRangeOnly) {
    // Each row has exactly one channel outside 0 to 1. One bad channel rejects the whole colour;
    // nothing is clamped, as the empty colour below shows.
    const float outOfRange[][3] = {{1.01f, 0, 0}, {0, -0.01f, 0}, {0, 0, 2}};
    for (const auto& rgb : outOfRange) CComFunction::SetFillColor(rgb);
    CComFunction::SetFillTransp(1.5);
    CComFunction::SetFillTransp(-0.1);
    EXPECT_EQ(scene::Show_Color(), "");

    const float rgb[3] = {0, 0.5f, 1};
    CComFunction::SetFillColor(rgb);
    // The transparency joins the colour already set on the faces instead of replacing it, and is
    // stored as a grey with the same value in all three channels.
    CComFunction::SetFillTransp(0.25);
    CComFunction::SetLineColor(rgb);
    CComFunction::SetEdgeTransp(0.5);
    EXPECT_EQ(scene::Show_One_Color("faces"), "(diffuse=(r=0 g=0.5 b=1),transmission=(r=0.25 g=0.25 b=0.25))");
    EXPECT_EQ(scene::Show_One_Color("polylines"), "(r=0 g=0.5 b=1)");
    EXPECT_EQ(scene::Show_One_Color("edges"), "(transmission=(r=0.5 g=0.5 b=0.5))");
    const float grey[3] = {0.5f, 0.5f, 0.5f};
    CComFunction::SetTextColor(grey);
    EXPECT_EQ(scene::Show_One_Color("lines"), "(r=0.5 g=0.5 b=0.5)") << "the text colour setter colours lines";
    EXPECT_EQ(scene::Show_One_Color("text"), "");
    // An empty log means the setters turned the bad values away themselves, before the scene had
    // anything to refuse.
    EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(Setters, VisibilitiesPatternsAndTints) {
    CComFunction::SetXWJTextVisible(0);
    CComFunction::SetFaceVisible(0);
    CComFunction::SetLineVisible(1);
    EXPECT_EQ(scene::Show_One_Visibility("faces"), "off");
    EXPECT_EQ(scene::Show_One_Visibility("polylines"), "on");
    CComFunction::SetTextVisible(1);
    EXPECT_EQ(scene::Show_One_Visibility("text"), "on");

    for (auto [number, pattern] : {std::pair{0, "solid"}, std::pair{5, "\\"}, std::pair{8, "[] []"}}) {
        CComFunction::SetFacePattern(number);
        EXPECT_EQ(scene::Show_Face_Pattern(), pattern) << number;
    }
    // Face patterns end at 8. A number beyond that is ignored, so the pattern set last in the loop
    // remains.
    CComFunction::SetFacePattern(9);
    EXPECT_EQ(scene::Show_Face_Pattern(), "[] []");

    CComFunction::SetEdgePattern(4);
    EXPECT_EQ(scene::Show_Edge_Pattern(), "-.");
    CComFunction::SetEdgePattern(7);
    EXPECT_EQ(scene::Show_Edge_Pattern(), "-.");
    // Line patterns are set by style name, and a name is of use only if the style behind it is
    // defined, so both are checked.
    CComFunction::SetLinePattern(2);
    EXPECT_EQ(scene::Show_Line_Pattern(), "Kq_dashed");
    EXPECT_EQ(scene::Show_Line_Style("Kq_dashed"), "10 dash, 6 blank") << "the named styles are defined";
    // An empty name leaves the current pattern in place.
    CComFunction::SetLinePattern(std::string());
    EXPECT_EQ(scene::Show_Line_Pattern(), "Kq_dashed");

    CComFunction::SetImageColor(3);
    EXPECT_EQ(scene::Show_One_Rendering_Option("image tint"), "yellow");
    // 8 is ignored while 7 removes the tint. The ignored number is tried first, while there is
    // still a tint that it could have changed.
    CComFunction::SetImageColor(8);
    EXPECT_EQ(scene::Show_One_Rendering_Option("image tint"), "yellow");
    CComFunction::SetImageColor(7);
    EXPECT_EQ(scene::Show_One_Rendering_Option("image tint"), "");
    EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(Setters, FontsAndAlignments) {
    CComFunction::SetTextFont("Arial");
    EXPECT_EQ(scene::Show_One_Text_Font("name"), "'Arial'");
    CComFunction::SetTextFontSize(0);
    CComFunction::SetTextFontSize(12);
    EXPECT_EQ(scene::Show_One_Text_Font("size"), "12 pt");
    // The first number picks the horizontal sign and the second the vertical one. A vertical 3
    // adds no sign, so {1, 3} gives a lone "*".
    for (auto [h, v, alignment] : {std::tuple{0, 0, "<^"}, std::tuple{2, 1, ">*"}, std::tuple{1, 3, "*"}}) {
        CComFunction::SetTextAlignMent(h, v);
        EXPECT_EQ(scene::Show_Text_Alignment(), alignment) << h << v;
    }
    // With no sign for either direction the alignment becomes empty; the previous one is not kept.
    CComFunction::SetTextAlignMent(3, 3);
    EXPECT_EQ(scene::Show_Text_Alignment(), "");

    // The suffixes come in a fixed order with BOLD last. A weight of 700 adds BOLD and 400 does
    // not.
    EXPECT_EQ(CComFunction::GetTextFontName("Arial", 0, 0, 0, 700), "Arial-GDI-VECTOR-BOLD");
    EXPECT_EQ(CComFunction::GetTextFontName("Arial", 0, 0, 1, 400), "Arial-GDI-VECTOR-ITALIC");
    EXPECT_EQ(CComFunction::GetTextFontName("宋体", 1, 1, 1, 700), "宋体-GDI-VECTOR-ITALIC-UNDERLINE-STRIKEOUT-BOLD");
}

TEST_F(Setters, QuotedUserOptionsAreReadWithoutTheirQuotes) {
    scene::Set_User_Options("title='Left wall',x=5");
    std::string value = "old";
    EXPECT_EQ(CComFunction::Readstr("title", value), 1);
    EXPECT_EQ(value, "Left wall");
    // The return value is 1 only for a quoted option. The unquoted 5 counts as not found, and an
    // absent name empties the text instead of leaving the old one.
    EXPECT_EQ(CComFunction::Readstr("x", value), 0);
    EXPECT_EQ(CComFunction::Readstr("absent", value), 0);
    EXPECT_EQ(value, "");
}

TEST(SceneFunctions, RegularBoxAndDistance) {
    // The result is the upright rectangle around all four points: x spans 0 to 3 and y spans 1 to
    // 4. The corners run counter-clockwise from the lowest x and y, and z becomes 0 even though
    // one input has 7.
    const scene::Point in[4] = {{3, 1, 7}, {1, 4, 0}, {2, 2, 0}, {0, 3, 0}};
    scene::Point out[4];
    CComFunction::RegularBox(in, out);
    EXPECT_EQ(out[0], scene::Point(0, 1, 0));
    EXPECT_EQ(out[1], scene::Point(3, 1, 0));
    EXPECT_EQ(out[2], scene::Point(3, 4, 0));
    EXPECT_EQ(out[3], scene::Point(0, 4, 0));
    EXPECT_FLOAT_EQ(CComFunction::ComPuteTwoPointDistance({0, 0, 0}, {3, 4, 12}), 13);
}

TEST(SceneFunctions, GuidsHaveTheirFixedForm) {
    // The third group has lower-case letters and the others upper-case ones, which matters
    // wherever such texts are compared exactly.
    const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-[0-9a-f]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
    const std::string first = CComFunction::CreateGuid();
    const std::string second = CComFunction::CreateGuid();
    EXPECT_TRUE(std::regex_match(first, form)) << first;
    EXPECT_TRUE(std::regex_match(second, form)) << second;
    EXPECT_NE(first, second);
}

TEST(SceneFunctions, ProfileValuesRoundTrip) {
    foundation_test::ScratchFolder scratch;
    // The store is pointed at a scratch file so that the test leaves the user's own profile alone.
    // The empty path at the end lifts this before the scratch folder goes.
    plat::sys::ProfileStore::OverrideInstanceFile(scratch / "profile.ini");
    EXPECT_EQ(CComFunction::GetValueFromRegistry("ImageSavePath"), "");
    EXPECT_TRUE(CComFunction::SaveValueToRegistry("ImageSavePath", "/home/u/图片"));
    EXPECT_EQ(CComFunction::GetValueFromRegistry("ImageSavePath"), "/home/u/图片");
    EXPECT_NE(foundation_test::ReadFile(scratch / "profile.ini").find("[SystemValue]"), std::string::npos);
    plat::sys::ProfileStore::OverrideInstanceFile({});
}

TEST(SceneFunctions, FoldersAndTemporaryNames) {
    foundation_test::ScratchFolder scratch;
    const fs::path deep = scratch / "a" / "b" / "c";
    EXPECT_EQ(CComFunction::CreateMultiDirectory(deep), 1);
    EXPECT_TRUE(fs::is_directory(deep));
    // A folder that already exists counts as success; a plain file in the way gives 0.
    EXPECT_EQ(CComFunction::CreateMultiDirectory(deep), 1);
    foundation_test::WriteFile(scratch / "file", "x");
    EXPECT_EQ(CComFunction::CreateMultiDirectory(scratch / "file" / "below"), 0);

    const fs::path first = CComFunction::GetTempFileNameA(".png");
    // The first name was never turned into a file, so the second must differ without relying on
    // finding the first on disk.
    const fs::path second = CComFunction::GetTempFileNameA(".png");
    EXPECT_NE(first, second);
    EXPECT_EQ(first.parent_path(), SessionTempFolder());
    EXPECT_TRUE(first.filename().string().ends_with(".TMP.png")) << first;
    EXPECT_TRUE(first.filename().string().starts_with("3D_")) << first;
    EXPECT_FALSE(fs::exists(first));
}

TEST(SceneFunctions, FolderFilesAreFoundWithoutFollowingLinks) {
    foundation_test::ScratchFolder scratch;
    foundation_test::WriteFile(scratch / "top" / "a.KQP", "");
    foundation_test::WriteFile(scratch / "top" / "b.txt", "");
    foundation_test::WriteFile(scratch / "top" / "sub" / "c.kqp", "");
    foundation_test::WriteFile(scratch / "outside" / "d.kqp", "");
    fs::create_directory_symlink(scratch / "outside", scratch / "top" / "link");
    // Both links lead to a real .kqp file, so following either would add an entry to the list. The
    // extension is matched without regard to case, which is why a.KQP is found.
    fs::create_symlink(scratch / "outside" / "d.kqp", scratch / "top" / "e.kqp");
    std::list<fs::path> files;
    CComFunction::getFolderFile(scratch / "top", ".kqp", files);
    EXPECT_EQ(files, (std::list<fs::path>{scratch / "top" / "a.KQP", scratch / "top" / "sub" / "c.kqp"}));
}

}  // namespace
