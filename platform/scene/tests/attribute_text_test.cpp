// Option strings as the rest of the system writes them, and the one
// spelling they read back in.
#include <gtest/gtest.h>

#include "platform/scene/unicode.h"
#include "scene_fixture.h"

namespace plat::scene {
namespace {

using testing::Opened;
using testing::SceneTest;

using Setter = bool (*)(std::string_view);
using Shower = std::string (*)();

// One row of the table: a setter, the function that shows the same attribute, the texts to set and
// the spelling expected back. Two tests walk the same rows, so a new row is checked both for its
// spelling and for being accepted again unchanged.
struct ReadBackCase {
    // Serves as a label in failure messages and has no effect on the checks.
    const char* family;
    Setter set;
    Shower show;
    // Needs at least one entry, as the first text is also quoted in the failure message. Several
    // entries show how a later call merges with or replaces an earlier one.
    std::vector<const char*> texts;  // set in order on one segment
    const char* expected;
};

// Gives the call the exact Setter signature. A function pointer converts neither parameter nor
// return types, so the tables need a function of that very shape.
bool SetColourMap(std::string_view text) { return Set_Color_Map(text); }

// The rows pin down the common spelling. Names become lower case with one fixed form, so
// "polylines" and "marker" read back as "lines" and "markers". Numbers lose trailing zeros:
// 0.500000 becomes 0.5. A switch is written out, so "no rotation" becomes "rotation=off". User
// options differ, as their values stay as written: "paperheight=210.000000" keeps its zeros, and
// "Kq_GUID={AB12-cd}" changes in the name alone.
const std::vector<ReadBackCase>& ReadBackCases() {
    // Built on the first call and shared by reference afterwards. The rows with several texts hold
    // the merging rules: setting an option again keeps its place in the list, as paperwidth does
    // between its neighbours, while "everything=off" after "lines=on" wipes the earlier entry. In
    // the colour rows a plain colour moves under "diffuse" once a second part such as transmission
    // joins it. A colour without a target is spread over faces, edges, lines, markers and text.
    static const std::vector<ReadBackCase> cases = {
        {"color", Set_Color, Show_Color, {"faces=red"}, "faces=red"},
        {"color", Set_Color, Show_Color, {"lines=(r= 1.0 g=0 b=1.0),edges=(r= 1.0 g=0 b=1.0)"},
         "lines=(r=1 g=0 b=1),edges=(r=1 g=0 b=1)"},
        {"color", Set_Color, Show_Color, {"polylines= (r=0.500000 g=0.250000 b=1.000000)"}, "lines=(r=0.5 g=0.25 b=1)"},
        {"color", Set_Color, Show_Color, {"faces = (transmission = (r=0.600000 g=0.600000 b=0.600000))"},
         "faces=(transmission=(r=0.6 g=0.6 b=0.6))"},
        {"color", Set_Color, Show_Color, {"edges = black,faces=green,faces=(transmission=(r= 0.5 g=0.5 b=0.5))"},
         "edges=black,faces=(diffuse=green,transmission=(r=0.5 g=0.5 b=0.5))"},
        {"color", Set_Color, Show_Color, {"faces=red", "faces = (transmission = (r=0.5 g=0.5 b=0.5))", "faces=blue"},
         "faces=(diffuse=blue,transmission=(r=0.5 g=0.5 b=0.5))"},
        {"color", Set_Color, Show_Color, {"(r=0.2 g=0.4 b=0.6)"},
         "faces=(r=0.2 g=0.4 b=0.6),edges=(r=0.2 g=0.4 b=0.6),lines=(r=0.2 g=0.4 b=0.6),"
         "markers=(r=0.2 g=0.4 b=0.6),text=(r=0.2 g=0.4 b=0.6)"},
        {"color", Set_Color, Show_Color, {"faces=colormap"}, "faces=colormap"},
        {"color", Set_Color, Show_Color, {"markers=(R=1.000000 G=0.000000 B=0.000000),faces=(R=1 G=0 B=0)"},
         "markers=(r=1 g=0 b=0),faces=(r=1 g=0 b=0)"},
        {"color", Set_Color, Show_Color, {"face=(specular= white, gloss= 15.1)"}, "faces=(specular=white,gloss=15.1)"},
        {"color", Set_Color, Show_Color, {"faces = (specular=black),edges = (specular=black)"},
         "faces=(specular=black),edges=(specular=black)"},
        {"color", Set_Color, Show_Color, {"windows=(r=0.1 g=0.2 b=0.3), window contrast = (r=1 g=1 b=1)"},
         "windows=(r=0.1 g=0.2 b=0.3),window contrast=(r=1 g=1 b=1)"},
        {"color", Set_Color, Show_Color, {"text =(transmission=(r= 0.25 g=0.25 b=0.25 ))"},
         "text=(transmission=(r=0.25 g=0.25 b=0.25))"},
        {"color", Set_Color, Show_Color, {"marker=red,text=blue"}, "markers=red,text=blue"},
        {"color", Set_Color, Show_Color, {"faces = (diffuse=green,gloss=15)"}, "faces=(diffuse=green,gloss=15)"},
        {"color", Set_Color, Show_Color, {"faces=Light Gray"}, "faces=light gray"},
        {"color map", SetColourMap, Show_Color_Map, {"(R=1 G=0 B=0), (r=0 g=0 b=1), yellow"},
         "(r=1 g=0 b=0),(r=0 g=0 b=1),(r=1 g=1 b=0)"},

        {"visibility", Set_Visibility, Show_Visibility, {"everything = off, faces=on"}, "everything=off,faces=on"},
        {"visibility", Set_Visibility, Show_Visibility, {"off"}, "everything=off"},
        {"visibility", Set_Visibility, Show_Visibility, {"cutting planes = off,cut edges=off"},
         "cutting planes=off,cut edges=off"},
        {"visibility", Set_Visibility, Show_Visibility, {"marker=on,text=on"}, "markers=on,text=on"},
        {"visibility", Set_Visibility, Show_Visibility, {"lines=off,polylines=off"}, "lines=off"},
        {"visibility", Set_Visibility, Show_Visibility, {"shadows = (emitting, casting, receiving)"},
         "shadows=(emitting,casting,receiving)"},
        {"visibility", Set_Visibility, Show_Visibility, {"everything=on,cutting planes = off,cut edges=off,lighting=off"},
         "everything=on,cutting planes=off,cut edges=off,lighting=off"},
        {"visibility", Set_Visibility, Show_Visibility, {"geometry=off"},
         "faces=off,edges=off,lines=off,markers=off,text=off,images=off"},
        {"visibility", Set_Visibility, Show_Visibility, {"lines=on", "everything=off"}, "everything=off"},
        {"visibility", Set_Visibility, Show_Visibility, {"everything=off", "edges = on", "faces=on"},
         "everything=off,edges=on,faces=on"},
        {"visibility", Set_Visibility, Show_Visibility, {"image = off"}, "images=off"},
        {"selectability", Set_Selectability, Show_Selectability, {"geometry = on"},
         "faces=on,edges=on,lines=on,markers=on,text=on,images=on"},
        {"selectability", Set_Selectability, Show_Selectability, {"everything=off"}, "everything=off"},
        {"selectability", Set_Selectability, Show_Selectability, {"lines=on,polylines=on"}, "lines=on"},
        {"selectability", Set_Selectability, Show_Selectability, {"faces=v!"}, "faces=v!"},

        {"rendering options", Set_Rendering_Options, Show_Rendering_Options, {"attribute lock = visibility "},
         "attribute lock=visibility"},
        {"rendering options", Set_Rendering_Options, Show_Rendering_Options, {"attribute lock = (visibility = (faces))"},
         "attribute lock=(visibility=(faces))"},
        {"rendering options", Set_Rendering_Options, Show_Rendering_Options, {"attribute lock =(color =(lines,edges))"},
         "attribute lock=(color=(lines,edges))"},
        {"rendering options", Set_Rendering_Options, Show_Rendering_Options,
         {"attribute lock = color", "attribute lock = (visibility=(cutting planes))"},
         "attribute lock=(color,visibility=(cutting planes))"},
        {"rendering options", Set_Rendering_Options, Show_Rendering_Options, {"no attribute lock"}, "attribute lock=off"},
        {"rendering options", Set_Rendering_Options, Show_Rendering_Options,
         {"depth range = (0,0),mask transform =(camera=(scale,rotation,translation))"},
         "depth range=(0,0),mask transform=(camera=(scale,rotation,translation))"},
        {"rendering options", Set_Rendering_Options, Show_Rendering_Options,
         {"no color interpolation, no color index interpolation, texture interpolation"},
         "color interpolation=off,color index interpolation=off,texture interpolation=on"},
        {"rendering options", Set_Rendering_Options, Show_Rendering_Options, {"image scale = (0.500000, 0.250000)"},
         "image scale=(0.5,0.25)"},
        {"rendering options", Set_Rendering_Options, Show_Rendering_Options, {"texture interpolation = off", "depth range=(0,0.1)"},
         "texture interpolation=off,depth range=(0,0.1)"},
        {"rendering options", Set_Rendering_Options, Show_Rendering_Options, {"anti-aliasing = (screen = on)"},
         "anti-alias=(screen=on)"},
        {"rendering options", Set_Rendering_Options, Show_Rendering_Options,
         {"general curve = (budget = 512, continued budget = 10, maximum deviation = 0.080000, maximum angle = "
          "20.000000, maximum length = 0.010000,  view independent)"},
         "general curve=(budget=512,continued budget=10,maximum deviation=0.08,maximum angle=20,maximum length=0.01,"
         "view independent)"},
        {"rendering options", Set_Rendering_Options, Show_Rendering_Options,
         {"gooch options = (color map segment = `./overwrite/lights/Gooch`)"},
         "gooch options=(color map segment=`./overwrite/lights/Gooch`)"},
        {"rendering options", Set_Rendering_Options, Show_Rendering_Options, {"image tint=white", "image tint = red"},
         "image tint=red"},

        {"heuristics", Set_Heuristics, Show_Heuristics, {"exclude bounding"}, "exclude bounding=on"},
        {"heuristics", Set_Heuristics, Show_Heuristics, {"quick moves = spriting", "concave polygons"},
         "quick moves=spriting,concave polygons=on"},
        {"heuristics", Set_Heuristics, Show_Heuristics,
         {"visual selection=on,selection sorting=on,related selection limit=3,selection level = segment"},
         "visual selection=on,selection sorting=on,related selection limit=3,selection level=segment"},

        {"text font", Set_Text_Font, Show_Text_Font, {"name='Arial-GDI-VECTOR'", "size=0.020000 sru"},
         "name='Arial-GDI-VECTOR',size=0.02 sru"},
        {"text font", Set_Text_Font, Show_Text_Font, {"size = 0.030000 sru", "line spacing=0.800000"},
         "size=0.03 sru,line spacing=0.8"},
        {"text font", Set_Text_Font, Show_Text_Font, {"transforms, no rotation"}, "transforms=on,rotation=off"},

        {"user options", Set_User_Options, Show_User_Options, {"kq_type='markobj' , kq_mark_type=6, kq_mark_version=100"},
         "kq_type='markobj',kq_mark_type=6,kq_mark_version=100"},
        {"user options", Set_User_Options, Show_User_Options, {"node pointer=140234,type =2"}, "node pointer=140234,type=2"},
        {"user options", Set_User_Options, Show_User_Options, {"kq_contral_point"}, "kq_contral_point"},
        {"user options", Set_User_Options, Show_User_Options,
         {"paperdirect=0,paperwidth=297.000000,paperheight=210.000000", "paperwidth=420.000000"},
         "paperdirect=0,paperwidth=420.000000,paperheight=210.000000"},
        {"user options", Set_User_Options, Show_User_Options, {"Kq_GUID={AB12-cd}", "kq_mark_param="},
         "kq_guid={AB12-cd},kq_mark_param="},

        {"conditions", Set_Conditions, Show_Conditions, {"selected"}, "selected=on"},
        {"text alignment", Set_Text_Alignment, Show_Text_Alignment, {"<^"}, "<^"},
        {"text alignment", Set_Text_Alignment, Show_Text_Alignment, {"**", " <* "}, "<*"},
        {"line weight", Set_Variable_Line_Weight, Show_Variable_Line_Weight, {"1.000000 pt"}, "1 pt"},
        {"edge weight", Set_Variable_Edge_Weight, Show_Variable_Edge_Weight, {"0.5 pt"}, "0.5 pt"},
        {"marker size", Set_Variable_Marker_Size, Show_Variable_Marker_Size, {"3.0 PT"}, "3 pt"},
        {"marker size", Set_Variable_Marker_Size, Show_Variable_Marker_Size, {"2px"}, "2 px"},
        {"line pattern", Set_Line_Pattern, Show_Line_Pattern, {"- -"}, "- -"},
        {"edge pattern", Set_Edge_Pattern, Show_Edge_Pattern, {"center"}, "center"},
        {"face pattern", Set_Face_Pattern, Show_Face_Pattern, {"[] []"}, "[] []"},
        {"marker symbol", Set_Marker_Symbol, Show_Marker_Symbol, {"(*)"}, "(*)"},
    };
    return cases;
}

// Adds nothing to the shared fixture; it gives these tests their own suite name.
class ReadBack : public SceneTest {};

TEST_F(ReadBack, TextsAsWrittenReadBackInOneSpelling) {
    for (const ReadBackCase& c : ReadBackCases()) {
        // Opened anew for each row, because the expected text lists just that row's settings and
        // anything left from the row before would show up in it.
        Opened segment("");
        // A refused text ends the test here, since comparing the result would then say nothing
        // useful. The comparison below is an EXPECT, so one wrong spelling does not hide the
        // others.
        for (const char* text : c.texts) ASSERT_TRUE(c.set(text)) << c.family << ": " << text;
        EXPECT_EQ(c.show(), c.expected) << c.family << ": " << c.texts.front();
    }
    // Checked once after the loop, so it covers all rows: accepted text must not leave a message
    // behind either.
    EXPECT_TRUE(TakeLog().empty());
}

// Shows that the output spelling is stable. "1.000000 pt" is shown as "1 pt", and setting "1 pt"
// must show "1 pt" again, so shown text can be stored and set later without drifting.
TEST_F(ReadBack, ReadBackTextIsAcceptedAgainUnchanged) {
    for (const ReadBackCase& c : ReadBackCases()) {
        Opened segment("");
        // The results are not checked, as the test above already asserts the same calls.
        for (const char* text : c.texts) c.set(text);
        // Taken before the second segment is opened, because the show functions read whichever
        // segment is open at the time.
        const std::string shown = c.show();
        // A second, empty segment is needed. Setting the text again on the first one would merge
        // with what is already there and could hide a part missing from the shown text.
        Opened copy("");
        ASSERT_TRUE(c.set(shown)) << c.family << ": " << shown;
        EXPECT_EQ(c.show(), shown) << c.family;
    }
}

// Removal takes text in the same nested form as setting, so it can name a whole option, one part
// of it or a single entry in a part's list.
TEST_F(ReadBack, UnsetOneRemovesOnlyWhatItNames) {
    struct Case {
        Setter set;
        // Has the same shape as a setter: text in, success out.
        Setter unsetOne;
        Shower show;
        std::vector<const char*> texts;
        // Written loosely on purpose in some rows, such as "A" for the option a or "faces=
        // transmission" with a stray space, since removal must read names as freely as setting
        // does.
        const char* removed;
        const char* expected;
    };
    // Whatever is not named has to survive. Taking edges out of "attribute
    // lock=(color=(lines,edges,faces))" leaves lines and faces, and taking gloss and specular from
    // a face colour leaves plain "faces=red", as a lone diffuse colour is shown without its part
    // name. When the last part goes, the option goes too, and the shown text is empty.
    const Case cases[] = {
        {Set_Color, UnSet_One_Color, Show_Color, {"faces=red", "faces=(transmission=(r=0.5 g=0.5 b=0.5))"},
         "faces= transmission", "faces=red"},
        {Set_Color, UnSet_One_Color, Show_Color, {"edges=black,faces=green"}, "edges=black", "faces=green"},
        {Set_Color, UnSet_One_Color, Show_Color, {"faces=(diffuse=red,gloss=3,specular=white)"},
         "faces=(gloss,specular)", "faces=red"},
        {Set_Rendering_Options, UnSet_One_Rendering_Option, Show_Rendering_Options,
         {"attribute lock = color", "attribute lock = visibility", "depth range=(0,0)"}, "attribute lock = color",
         "attribute lock=visibility,depth range=(0,0)"},
        {Set_Rendering_Options, UnSet_One_Rendering_Option, Show_Rendering_Options,
         {"attribute lock =(color =(lines,edges))"}, "attribute lock =(color =(lines,edges))", ""},
        {Set_Rendering_Options, UnSet_One_Rendering_Option, Show_Rendering_Options,
         {"attribute lock=(color=(lines,edges,faces))"}, "attribute lock=(color=(edges))",
         "attribute lock=(color=(lines,faces))"},
        {Set_Rendering_Options, UnSet_One_Rendering_Option, Show_Rendering_Options,
         {"image tint=gray,depth range=(0,0)"}, "image tint", "depth range=(0,0)"},
        {Set_Visibility, UnSet_One_Visibility, Show_Visibility, {"everything=off,lines=on,faces=on"}, "lines",
         "everything=off,faces=on"},
        {Set_User_Options, UnSet_One_User_Option, Show_User_Options, {"a=1,b=2"}, "A", "b=2"},
        {Set_Heuristics, UnSet_One_Heuristic, Show_Heuristics, {"incremental updates = on"}, "incremental updates", ""},
    };
    for (const Case& c : cases) {
        Opened segment("");
        // The texts must be accepted first; otherwise a removal could seem to work because nothing
        // was there.
        for (const char* text : c.texts) ASSERT_TRUE(c.set(text));
        EXPECT_TRUE(c.unsetOne(c.removed)) << c.removed;
        EXPECT_EQ(c.show(), c.expected) << c.removed;
    }
}

// A weight can be set and read as a number or as text, and both forms work on one value. The
// number 4.0 reads back as the text "4", without a unit.
TEST_F(ReadBack, WeightsByNumberAndByText) {
    Opened segment("");
    ASSERT_TRUE(Set_Line_Weight(4.0));
    float weight = 0;
    ASSERT_TRUE(Show_Line_Weight(weight));
    // Exact comparison is fine here, as 4.0 and 0.5 have exact float values.
    EXPECT_EQ(weight, 4.0f);
    EXPECT_EQ(Show_Variable_Line_Weight(), "4");
    ASSERT_TRUE(Set_Variable_Line_Weight("2.5 pt"));
    EXPECT_FALSE(Show_Line_Weight(weight));  // has a unit now
    // One message in total, counted from the start of the test: the failed numeric read is logged
    // and the calls before it are silent.
    EXPECT_EQ(TakeLog().size(), 1u);
    // Marker size follows the same pattern through its own pair of functions.
    ASSERT_TRUE(Set_Marker_Size(0.5));
    float size = 0;
    ASSERT_TRUE(Show_Marker_Size(size));
    EXPECT_EQ(size, 0.5f);
}

// Options set through either interface must be visible through the other, in UTF-16 or in UTF-8 as
// the call demands.
TEST_F(ReadBack, UnicodeAndEightBitUserOptionsShareOneStore) {
    Opened segment("");
    ASSERT_TRUE(Set_Unicode_Options(u"textfontname='宋体',textweight=700"));
    // Quotes belong to the value and are returned with it.
    EXPECT_EQ(Show_One_User_Option("textfontname"), "'宋体'");
    ASSERT_TRUE(Set_User_Options("specialtype=0"));
    EXPECT_EQ(Show_One_Unicode_Option(u"specialtype"), u"0");
    // The option set through the 8-bit call comes last, after the two set earlier, so the order of
    // setting holds across both interfaces and neither call clears what the other stored.
    EXPECT_EQ(Show_Unicode_Options(), u"textfontname='宋体',textweight=700,specialtype=0");
    // A missing option reads as empty text.
    EXPECT_EQ(Show_One_User_Option("absent"), "");
}

TEST_F(ReadBack, UnicodeHelpersConvertBothWaysAndMendMalformedBytes) {
    // The plain string literals in this test have to be compiled as UTF-8, as the expected results
    // depend on their bytes.
    EXPECT_EQ(ToUtf16("结构单元 x"), u"结构单元 x");
    // U+1F600 lies outside the 16-bit range, so it arrives as a surrogate pair and must be joined
    // into one sequence of four bytes, not converted as two halves.
    EXPECT_EQ(ToUtf8(u"曲线\U0001F600"), "曲线\xF0\x9F\x98\x80");
    // The literal is split because a hex escape takes in all hex digits that follow, and "b" is
    // one. The byte FF cannot occur in UTF-8, so it turns into the replacement character U+FFFD
    // while its neighbours are kept.
    EXPECT_EQ(ToUtf16("a\xFF" "b"), u"a\uFFFDb");
    EXPECT_EQ(ToUtf8(std::u16string(1, char16_t{0xD800})), "\xEF\xBF\xBD");
}

// Setting is all or nothing. In "edges=blue,faces" the first half is valid, yet edges must not be
// set when the second half is refused.
TEST_F(ReadBack, MalformedTextIsRefusedLoggedAndChangesNothing) {
    struct Case {
        Setter set;
        Shower show;
        // Need not be in the shown spelling, as "exclude bounding" is not; the test compares with
        // what is shown after setting it.
        const char* before;
        const char* bad;
    };
    // Covers the ways a text can fail: unclosed brackets or quotes, a missing or surplus colour
    // component, an unknown value, a name that is empty or bracketed, a negative weight,
    // contradictory alignment and a blank pattern. Several rows put a valid option before the bad
    // one to catch a setter that stores as it reads.
    const Case cases[] = {
        {Set_Color, Show_Color, "faces=red", "faces=(r=abc g=0 b=0)"},
        {Set_Color, Show_Color, "faces=red", "edges=blue,faces"},
        {Set_Color, Show_Color, "faces=red", "faces=(r=1 g=0"},
        {Set_Color, Show_Color, "faces=red", "(r=1 g=0 b=0 a=1)"},
        {Set_Color, Show_Color, "faces=red", "faces=(diffuse=(r=1 g=1))"},
        {Set_Visibility, Show_Visibility, "faces=on", "lines=off,faces=maybe"},
        {Set_Visibility, Show_Visibility, "faces=on", "faces=(on"},
        {Set_Selectability, Show_Selectability, "faces=on", "(x)=on"},
        {Set_Rendering_Options, Show_Rendering_Options, "depth range=(0,0)", "depth range=(0,1"},
        {Set_Rendering_Options, Show_Rendering_Options, "depth range=(0,0)", "=x"},
        {Set_Rendering_Options, Show_Rendering_Options, "attribute lock=color", "depth range=(1,1),attribute lock=((x)=y)"},
        {Set_Heuristics, Show_Heuristics, "exclude bounding", "a=(b"},
        {Set_Text_Font, Show_Text_Font, "size=1 sru", "size='x"},
        {Set_User_Options, Show_User_Options, "a=1", "b=2,c=(1"},
        {Set_Variable_Line_Weight, Show_Variable_Line_Weight, "1 pt", "thick"},
        {Set_Variable_Line_Weight, Show_Variable_Line_Weight, "1 pt", "-1 pt"},
        {Set_Text_Alignment, Show_Text_Alignment, "<^", "<<"},
        {Set_Text_Alignment, Show_Text_Alignment, "<^", "x"},
        {Set_Line_Pattern, Show_Line_Pattern, "---", "   "},
        {SetColourMap, Show_Color_Map, "red", "red, notacolour"},
    };
    for (const Case& c : cases) {
        Opened segment("");
        // There has to be something to lose, or a setter that cleared the attribute on failure
        // would go unnoticed.
        ASSERT_TRUE(c.set(c.before)) << c.before;
        const std::string before = c.show();
        // Drops anything logged so far, so that the count below belongs to the refused text.
        TakeLog();
        EXPECT_FALSE(c.set(c.bad)) << c.bad;
        EXPECT_EQ(c.show(), before) << c.bad;
        // Exactly one message for one refusal. It is read after the show call, so showing must not
        // log anything either.
        EXPECT_EQ(TakeLog().size(), 1u) << c.bad;
    }
}

// A well-formed option with an unknown name is stored, in contrast to the malformed texts above.
// Visibility and colour follow the same rule as rendering options.
TEST_F(ReadBack, UnknownOptionsAreKept) {
    Opened segment("");
    ASSERT_TRUE(Set_Rendering_Options("frobnicate level = 3, no wobble"));
    ASSERT_TRUE(Set_Visibility("sparkles=off"));
    ASSERT_TRUE(Set_Color("halo=(r=1 g=1 b=0)"));
    // Unknown names get the usual clean-up too: the spaces around "=" go, and "no wobble" becomes
    // "wobble=off".
    EXPECT_EQ(Show_Rendering_Options(), "frobnicate level=3,wobble=off");
    EXPECT_EQ(Show_Visibility(), "sparkles=off");
    EXPECT_EQ(Show_Color(), "halo=(r=1 g=1 b=0)");
    // Lookup ignores case and repeated spaces, so this spelling finds "frobnicate level".
    EXPECT_EQ(Show_One_Rendering_Option("Frobnicate  Level"), "3");
}

}  // namespace
}  // namespace plat::scene
