/*
 * Checks how plain style numbers turn into line type names, arrow glyph names and full line style
 * definitions, and how these end up in a scene. The first two tests compare returned strings and
 * need no database of their own. The others run in a private database and read back what
 * CMarkStyle stored there. Asking for a line style's name also defines that style, with the same
 * text GetLineStyleDef() builds, while the named line types wait for DefineLineTypes().
 */
#include <gtest/gtest.h>

#include "markup/mark_style.h"
#include "platform/scene/kit.h"
#include "platform/scene/kit.h"

namespace {

namespace scene = plat::scene;

TEST(MarkStyle, LineTypesAndArrowsByNumber) {
    struct Row {
        int type;
        const char* prop;
        const char* def;
        const char* name;
        const char* arrow;
    };
    // Each row uses one number for two separate lookups, line type and arrow. Numbers outside the
    // known range, here 0, 7 and -1, give empty strings rather than a default.
    for (const Row& row : {Row{1, "---", "dash", "Kq_dash", "Kqg_FilledArrow"},
                           Row{4, "-.", "18 dash, 5 blank, 4 dash, 5 blank", "Kq_dahsdot", "Kqg_FilledTriangle"},
                           Row{6, "center", "100 dash, 10 blank, 20 dash, 10 blank", "Kq_center", "Kqg_NormalArrowDef"},
                           Row{0, "", "", "", ""}, Row{7, "", "", "", ""}, Row{-1, "", "", "", ""}}) {
        EXPECT_EQ(CMarkStyle::GetLineTypeProp(row.type), row.prop) << row.type;
        EXPECT_EQ(CMarkStyle::GetLineTypeDef(row.type), row.def) << row.type;
        EXPECT_EQ(CMarkStyle::GetLineTypeDefName(row.type), row.name) << row.type;
        EXPECT_EQ(CMarkStyle::GetArrowDefName(row.type), row.arrow) << row.type;
    }
}

TEST(MarkStyle, LineStyleDefinitions) {
    struct Case {
        int startArrow, endArrow, startSize, endSize, lineType, pixels;
        const char* definition;
    };
    // An arrow's size is its size number times the line width: 5 x 2 gives 10 pixel, 4 x 2 gives
    // 8, 1 x 3 gives 3. An arrow number without a glyph, -1 or 9, drops the whole arrow part, and
    // its size is then ignored.
    for (const Case& c : {Case{1, -1, 5, 0, 1, 2, "start arrow = 10 pixel Kqg_FilledArrow, dash"},
                          Case{-1, -1, 5, 5, 2, 2, "10 dash, 6 blank"},
                          Case{-1, 3, 5, 4, 1, 2, "end arrow = 8 pixel Kqg_FilledRound, dash"},
                          Case{9, -1, 5, 0, 1, 2, "dash"},
                          Case{2, 5, 1, 2, 3, 3, "start arrow = 3 pixel Kqg_FilledRect, end arrow = 6 pixel Kqg_FilledRhombus, 1 dash, 3 blank"}}) {
        EXPECT_EQ(CMarkStyle::GetLineStyleDef(c.startArrow, c.endArrow, c.startSize, c.endSize, c.lineType, c.pixels),
                  c.definition);
    }
}

class MarkStyleScene : public ::testing::Test {
protected:
    // The member use_ is already in force when this body runs, so the styles are made in scene_.
    MarkStyleScene() { CMarkStyle::MarkStytleInitial(); }
    ~MarkStyleScene() override { CMarkStyle::MarkStytleInitial(); }

    scene::Database scene_;
    scene::UseDatabase use_{scene_};
};

TEST_F(MarkStyleScene, ANamedLineStyleIsDefinedWithItsGlyphs) {
    // The name is built from the six arguments, but not in their order: the end arrow, -1, stands
    // fifth.
    EXPECT_EQ(CMarkStyle::GetLineStyleDefName(1, -1, 5, 0, 1, 2), "kql_1_1_5_0_-1_2");
    scene::Open_Segment("/");
    // The scene gives the glyph name back in lower case, so this text differs from
    // GetLineStyleDef() in case only.
    EXPECT_EQ(scene::Show_Line_Style("kql_1_1_5_0_-1_2"), "start arrow = 10 pixel kqg_filledarrow, dash");
    std::vector<signed char> glyph;
    ASSERT_TRUE(scene::Show_Glyph("Kqg_FilledArrow", glyph));
    EXPECT_EQ(glyph, (std::vector<signed char>{10, 0, 0, -1, 5, 5, -12, 0, 0, -5, -12, 0, -5, 5, -12, -3, 0}));
    ASSERT_TRUE(scene::Show_Glyph("Kqg_cross", glyph));
    EXPECT_EQ(glyph.size(), 14u);
    EXPECT_EQ(scene::Show_Line_Style("Kq_center"), "") << "the named line types are defined on demand only";
    scene::Close_Segment();

    CMarkStyle::DefineLineTypes();
    scene::Open_Segment("/");
    EXPECT_EQ(scene::Show_Line_Style("Kq_center"), "100 dash, 10 blank, 20 dash, 10 blank");
    scene::Close_Segment();
}

TEST_F(MarkStyleScene, TheControlPointStyleIsMadeOnce) {
    const scene::Key key = CMarkStyle::GetContralPointStyleKey();
    EXPECT_EQ(CMarkStyle::GetContralPointStyleKey(), key);
    EXPECT_EQ(scene::Show_Segment(key), "/Style Library/Contral_Point_visible");
    scene::Open_Segment_By_Key(key);
    EXPECT_EQ(scene::Show_Marker_Symbol(), "()");
    EXPECT_EQ(scene::Show_Visibility(), "markers=on");
    scene::Close_Segment();
    // Making the style again keeps the segment and its key but rewrites the marker symbol from
    // "()" to "(*)", so keys handed out earlier stay valid.
    CMarkStyle::CreateContralPointStyle();
    EXPECT_EQ(CMarkStyle::GetContralPointStyleKey(), key) << "the same segment";
    scene::Open_Segment_By_Key(key);
    EXPECT_EQ(scene::Show_Marker_Symbol(), "(*)");
    scene::Close_Segment();
}

}  // namespace
