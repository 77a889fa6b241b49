// Net attribute values: inheritance, locks, conditional styles, geometry
// attributes and key paths through includes.
#include <functional>

#include "platform/scene/net.h"
#include "scene_fixture.h"

namespace plat::scene {
namespace {

using testing::Opened;
using testing::SceneTest;

class Inheritance : public SceneTest {};

// The callables take no key: they act on whatever segment is open when they run. The test can
// therefore call the same reader at different levels and compare the results.
struct InheritedCase {
    const char* attribute;
    std::function<bool()> setOuter;
    std::function<bool()> setInner;
    std::function<std::string()> net;
    const char* outerValue;
    const char* innerValue;
};

// The conversion writes six decimals, so the value 2 is expected as "2.000000" in the table.
std::string FloatText(bool (*show)(float&)) {
    float value = 0;
    return show(value) ? std::to_string(value) : "unset";
}

// The z position is enough to tell the two cameras of the table apart.
std::string NetCameraZ() {
    Camera camera;
    PShow_Net_Camera(camera);
    return std::to_string(static_cast<int>(camera.position.z));
}

// The stored pointers are plain numbers in disguise; they are turned back into integers and never
// dereferenced.
std::string NetUserIndex() {
    void* data = nullptr;
    return PShow_One_Net_User_Index(7, data) ? std::to_string(reinterpret_cast<std::intptr_t>(data)) : "unset";
}

// Reports the length of the glyph data, so the two definitions need different lengths to be
// distinguishable.
std::string NetGlyph() {
    std::vector<signed char> data;
    return Show_Glyph("arrow", data) ? std::to_string(data.size()) : "unset";
}

const signed char kGlyphOne[] = {1};
const signed char kGlyphTwo[] = {1, 2};

TEST_F(Inheritance, EveryAttributeIsInheritedAndOverriddenBelow) {
    // Some rows also cover how values are stored. A weight set as a number replaces one set with a
    // unit, "3.0 pt" reads back as "3 pt", and line style names ignore case. In "visibility
    // everything" the general setting is overridden by a setting for one kind.
    const InheritedCase cases[] = {
        {"color", [] { return Set_Color("faces=red"); }, [] { return Set_Color("faces=blue"); },
         [] { return PShow_One_Net_Color("faces"); }, "red", "blue"},
        {"color map", [] { return Set_Color_Map("red"); }, [] { return Set_Color_Map("blue, green"); },
         [] { return PShow_Net_Color_Map(); }, "(r=1 g=0 b=0)", "(r=0 g=0 b=1),(r=0 g=1 b=0)"},
        {"visibility", [] { return Set_Visibility("faces=off"); }, [] { return Set_Visibility("faces=on"); },
         [] { return PShow_One_Net_Visibility("faces"); }, "off", "on"},
        {"visibility everything", [] { return Set_Visibility("everything=off"); }, [] { return Set_Visibility("markers=on"); },
         [] { return PShow_One_Net_Visibility("markers"); }, "off", "on"},
        {"selectability", [] { return Set_Selectability("off"); }, [] { return Set_Selectability("lines=on"); },
         [] { return PShow_One_Net_Selectability("lines"); }, "off", "on"},
        {"rendering options", [] { return Set_Rendering_Options("depth range=(0,0)"); },
         [] { return Set_Rendering_Options("depth range=(0,0.5)"); },
         [] { return PShow_One_Net_Rendering_Option("depth range"); }, "(0,0)", "(0,0.5)"},
        {"heuristics", [] { return Set_Heuristics("exclude bounding"); }, [] { return Set_Heuristics("no exclude bounding"); },
         [] { return PShow_One_Net_Heuristic("exclude bounding"); }, "on", "off"},
        {"text font", [] { return Set_Text_Font("size=0.02 sru"); }, [] { return Set_Text_Font("size=3 pt"); },
         [] { return PShow_One_Net_Text_Font("size"); }, "0.02 sru", "3 pt"},
        {"text alignment", [] { return Set_Text_Alignment("<^"); }, [] { return Set_Text_Alignment("**"); },
         [] { return PShow_Net_Text_Alignment(); }, "<^", "**"},
        {"text spacing", [] { return Set_Text_Spacing(2); }, [] { return Set_Text_Spacing(3); },
         [] { return FloatText(PShow_Net_Text_Spacing); }, "2.000000", "3.000000"},
        {"line weight", [] { return Set_Variable_Line_Weight("1 pt"); }, [] { return Set_Line_Weight(2); },
         [] { return PShow_Net_Variable_Line_Weight(); }, "1 pt", "2"},
        {"edge weight", [] { return Set_Edge_Weight(0.5); }, [] { return Set_Variable_Edge_Weight("2 px"); },
         [] { return PShow_Net_Variable_Edge_Weight(); }, "0.5", "2 px"},
        {"marker size", [] { return Set_Variable_Marker_Size("3.0 pt"); }, [] { return Set_Marker_Size(2); },
         [] { return PShow_Net_Variable_Marker_Size(); }, "3 pt", "2"},
        {"line pattern", [] { return Set_Line_Pattern("---"); }, [] { return Set_Line_Pattern("-."); },
         [] { return PShow_Net_Line_Pattern(); }, "---", "-."},
        {"edge pattern", [] { return Set_Edge_Pattern("..."); }, [] { return Set_Edge_Pattern("center"); },
         [] { return PShow_Net_Edge_Pattern(); }, "...", "center"},
        {"face pattern", [] { return Set_Face_Pattern("##"); }, [] { return Set_Face_Pattern("solid"); },
         [] { return PShow_Net_Face_Pattern(); }, "##", "solid"},
        {"marker symbol", [] { return Set_Marker_Symbol("O"); }, [] { return Set_Marker_Symbol("+"); },
         [] { return PShow_Net_Marker_Symbol(); }, "O", "+"},
        {"user options", [] { return Set_User_Options("node pointer=11,type =1"); },
         [] { return Set_User_Options("node pointer=22"); }, [] { return Show_One_Net_User_Option("node pointer"); },
         "11", "22"},
        {"user index", [] { return Set_User_Index(7, reinterpret_cast<void*>(100)); },
         [] { return Set_User_Index(7, reinterpret_cast<void*>(200)); }, NetUserIndex, "100", "200"},
        {"conditions", [] { return Set_Conditions("selected"); }, [] { return Set_Conditions("selected=off"); },
         [] { return PShow_Net_Conditions(); }, "selected=on", "selected=off"},
        {"camera", [] { return Set_Camera_Position(0, 0, 10); }, [] { return Set_Camera_Position(0, 0, 20); },
         NetCameraZ, "10", "20"},
        {"line styles", [] { return Define_Line_Style("dots", "1 dash, 1 blank"); },
         [] { return Define_Line_Style("Dots", "2 dash,  2 blank"); }, [] { return Show_Line_Style("DOTS"); },
         "1 dash, 1 blank", "2 dash, 2 blank"},
        {"glyphs", [] { return Define_Glyph("arrow", 1, kGlyphOne); }, [] { return Define_Glyph("arrow", 2, kGlyphTwo); },
         NetGlyph, "1", "2"},
    };
    for (const InheritedCase& c : cases) {
        // An empty name creates a fresh segment for this row, so no attribute can leak from one
        // row into the next.
        const Key outer = Create_Segment("");
        Key inner = kNoKey, sibling = kNoKey;
        {
            Opened o(outer);
            ASSERT_TRUE(c.setOuter()) << c.attribute;
            // The inner segment lies two levels down, so the value has to pass through a level
            // that sets nothing. Both paths are relative to the open outer segment.
            inner = Create_Segment("inner/deeper");
            sibling = Create_Segment("sibling");
        }
        {
            Opened i(inner);
            EXPECT_EQ(c.net(), c.outerValue) << c.attribute << " inherited";
            ASSERT_TRUE(c.setInner()) << c.attribute;
            EXPECT_EQ(c.net(), c.innerValue) << c.attribute << " overridden";
        }
        Opened s(sibling);
        // The override must stay in its own branch: the sibling still sees the outer value.
        EXPECT_EQ(c.net(), c.outerValue) << c.attribute << " sibling";
    }
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(Inheritance, ModellingMatricesCompose) {
    Matrix translate, scale, net;
    Compute_Translation_Matrix(1, 2, 3, translate);
    Compute_Scale_Matrix(2, 2, 2, scale);
    Opened outer("");
    Set_Modelling_Matrix(translate);
    Opened inner("");
    Set_Modelling_Matrix(scale);
    ASSERT_TRUE(PShow_Net_Modelling_Matrix(net));
    // Inner first (scale), then the outer translation.
    EXPECT_EQ(TransformPoint({1, 1, 1}, net), Point(3, 4, 5));
    Matrix local;
    // Without "Net" only the segment's own matrix is returned, untouched by the translation above
    // it.
    ASSERT_TRUE(Show_Modelling_Matrix(local));
    EXPECT_EQ(local, scale);
    // Appending applies the new matrix after the existing one: 1 x 2 + 1 = 3 for x. In the
    // opposite order it would be (1 + 1) x 2 = 4.
    Append_Modelling_Matrix(translate);
    ASSERT_TRUE(Show_Modelling_Matrix(local));
    EXPECT_EQ(TransformPoint({1, 1, 1}, local), Point(3, 4, 5));
}

TEST_F(Inheritance, VisibilityLockHoldsForTheSubtree) {
    const Key file = Create_Segment("/file");
    const Key child = Create_Segment("/file/mesh/part");
    {
        Opened o(file);
        Set_Visibility("everything = off");
        // The lock sits next to the value it protects and holds for segments at any depth below,
        // here two levels down.
        Set_Rendering_Options("attribute lock = visibility");
    }
    Opened c(child);
    // The setting is accepted and stored although the lock overrules it. This is why "on" appears
    // after the unlock without being set again.
    Set_Visibility("faces=on,edges=on");
    EXPECT_EQ(PShow_One_Net_Visibility("faces"), "off");
    {
        Opened o(file);
        // The option is removed by the same text that set it, including the kind after the equals
        // sign, and nothing is left behind.
        UnSet_One_Rendering_Option("attribute lock=visibility");
        EXPECT_EQ(Show_Rendering_Options(), "");
    }
    EXPECT_EQ(PShow_One_Net_Visibility("faces"), "on");
}

TEST_F(Inheritance, LockOfOneKindLeavesOtherKindsFree) {
    Opened anchor("/anchor");
    Set_Visibility("off");
    // Only faces are locked. The child's "lines=on" goes through, while its "faces=on" yields to
    // the "off" inherited from the anchor.
    Set_Rendering_Options("attribute lock = (visibility = (faces))");
    Opened bolt("bolt");
    Set_Visibility("everything=off,lines=on,faces=on");
    EXPECT_EQ(PShow_One_Net_Visibility("faces"), "off");
    EXPECT_EQ(PShow_One_Net_Visibility("lines"), "on");
    // The combined text starts from the child's own settings and replaces just the locked kind.
    EXPECT_EQ(PShow_Net_Visibility(), "everything=off,lines=on,faces=off");
}

TEST_F(Inheritance, ColourLockHighlightsAMarkAndUnlockRestoresIt) {
    const Key mark = Create_Segment("/mark");
    const Key frame = Create_Segment("/mark/frame");
    {
        Opened f(frame);
        Set_Color("edges=black,faces=(r=0.2 g=0.2 b=0.2)");
    }
    {
        Opened m(mark);
        Set_Rendering_Options("attribute lock =(color =(lines,edges))");
        // The colour is set after the lock and in the same segment: a lock binds the segments
        // below, not the one that holds it.
        Set_Color("edges=red");
    }
    {
        Opened f(frame);
        EXPECT_EQ(PShow_One_Net_Color("edges"), "red");
        // Faces are not named in the lock, so the frame keeps its own grey.
        EXPECT_EQ(PShow_One_Net_Color("faces"), "(r=0.2 g=0.2 b=0.2)");
    }
    {
        Opened m(mark);
        UnSet_One_Rendering_Option("attribute lock =(color =(lines,edges))");
    }
    Opened f(frame);
    // The mark still sets red edges, but without the lock the nearer setting wins again.
    EXPECT_EQ(PShow_One_Net_Color("edges"), "black");
}

TEST_F(Inheritance, GeometryAttributesComeLast) {
    Opened node("/node");
    Set_User_Options("node pointer=5");
    Set_Color("faces=red");
    const Point points[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // A face is its number of corners followed by the indices, so a single triangle takes a list
    // of 4 entries.
    const int faces[4] = {3, 0, 1, 2};
    const Key shell = Insert_Shell(3, points, 4, faces);
    ASSERT_TRUE(Open_Geometry(shell));
    // With the shell open, attributes go to the shell itself. It acts as one more level below its
    // segment, and a colour without a kind also covers the faces.
    Set_Color("(r=0.5 g=0.5 b=0.5)");
    Set_User_Options("handle=77");
    EXPECT_EQ(PShow_One_Net_Color("faces"), "(r=0.5 g=0.5 b=0.5)");
    EXPECT_EQ(PShow_One_Net_User_Option("handle"), "77");
    // The shell does not set this option, so the value of the segment shows through.
    EXPECT_EQ(PShow_One_Net_User_Option("node pointer"), "5");
    ASSERT_TRUE(Close_Geometry());
    EXPECT_EQ(PShow_One_Net_Color("faces"), "red");
    // After closing the geometry the segment is current again, and the option set on the shell is
    // not visible from it.
    EXPECT_EQ(Show_One_User_Option("handle"), "");
}

TEST_F(Inheritance, ConditionalStyleShowsControlPointsOfASelectedMark) {
    const Key style = Create_Segment("?Style Library/Contral_Point_visible");
    {
        Opened s(style);
        Set_Marker_Size(0.4);
        Set_Marker_Symbol("()");
        Set_Visibility("markers=on");
    }
    const Key mark = Create_Segment("/drawings/mark");
    Key visiblePoint = kNoKey, hiddenPoint = kNoKey;
    {
        Opened m(mark);
        Opened points("ContralPoints");
        // Hides the markers of the points below. The style has to beat this inherited value when
        // its condition holds.
        Set_Visibility("markers=off");
        {
            Opened p("0");
            visiblePoint = p.key();
            // Attaching the style does not apply it yet: it counts only while "selected" is on in
            // the net conditions of this point.
            ASSERT_NE(Conditional_Style_By_Key(style, "selected"), kNoKey);
        }
        Opened p("1");
        hiddenPoint = p.key();
        Conditional_Style_By_Key(style, "selected");
        Set_Visibility("markers=off");
    }
    // Joins two net values with a blank. "off " with nothing after it therefore means hidden
    // markers and no symbol from anywhere.
    const auto netMarkers = [](Key point) {
        Opened p(point);
        return PShow_One_Net_Visibility("markers") + " " + PShow_Net_Marker_Symbol();
    };
    EXPECT_EQ(netMarkers(visiblePoint), "off ");
    {
        // The condition is set two levels above the points and reaches them by inheritance, so one
        // call switches the style for both.
        Opened m(mark);
        Set_Conditions("selected");
    }
    EXPECT_EQ(netMarkers(visiblePoint), "on ()");
    // The style still supplies the symbol, since the point sets only its visibility. Precedence is
    // decided attribute by attribute.
    EXPECT_EQ(netMarkers(hiddenPoint), "off ()");  // its own setting beats the style
    {
        Opened m(mark);
        UnSet_One_Condition("selected");
    }
    // Removing the condition is enough to restore the former look; no attribute of the points was
    // changed.
    EXPECT_EQ(netMarkers(visiblePoint), "off ");
}

TEST_F(Inheritance, NegatedConditionAndUnconditionalStyle) {
    const Key style = Create_Segment("/styles/thin");
    {
        Opened s(style);
        Set_Line_Weight(0.5);
    }
    Opened user("/user");
    // The exclamation mark reverses the test, so the style is in force as long as the condition is
    // not set.
    const Key whenNot = Conditional_Style_By_Key(style, "!selected");
    EXPECT_EQ(PShow_Net_Variable_Line_Weight(), "0.5");
    // The condition lies in the same segment as the style and still switches it off: a segment's
    // own conditions count too.
    Set_Conditions("selected");
    EXPECT_EQ(PShow_Net_Variable_Line_Weight(), "");
    // The style reference has a key of its own. Deleting it detaches the style and leaves the
    // style segment intact, which is used again in the next step.
    Delete_By_Key(whenNot);
    Style_Segment("/styles/thin");
    // "selected" is still on, so this also shows that a style without a condition ignores it.
    EXPECT_EQ(PShow_Net_Variable_Line_Weight(), "0.5");
}

TEST_F(Inheritance, KeyPathLeadsThroughIncludes) {
    const Key library = Create_Segment("/include library/sphereSegment");
    Key sphere = kNoKey;
    {
        Opened l(library);
        sphere = Insert_Sphere({0, 0, 0}, 1);
    }
    Key include = kNoKey;
    {
        Opened probe("/file/Sphere");
        Set_User_Options("probe=3");
        Set_Color("faces=(r=1 g=0 b=0)");
        // The include gets its own key, which tells one use of the library from another in the
        // paths below.
        include = Include_Segment("/include library/sphereSegment");
        ASSERT_NE(include, kNoKey);
    }
    ASSERT_TRUE(Open_Geometry(sphere));
    EXPECT_EQ(PShow_One_Net_User_Option("probe"), "");  // by ownership the sphere is in the library
    // A path runs from the innermost item outwards. The include at its end makes the search
    // continue in the segment that includes the library instead of the library's own parent.
    const Key path[] = {sphere, library, include};
    EXPECT_EQ(PShow_One_Net_User_Option("probe", path), "3");
    // Segments between the geometry and the include may be left out; they follow from ownership.
    const Key shortPath[] = {sphere, include};
    EXPECT_EQ(PShow_One_Net_User_Option("probe", shortPath), "3");
    Close_Geometry();

    Status status;
    const auto net = NetResolver::ForKeyPath(database_.Tree(), path, status);
    ASSERT_TRUE(net);
    EXPECT_EQ(net->Colour("faces").Text(), "(r=1 g=0 b=0)");
    EXPECT_EQ(net->Levels().size(), 5u);  // root, file, Sphere, sphereSegment, sphere

    const Key wrong[] = {sphere, Find_Segment_Key("/file")};
    // This path fails because the include leads into the library, and "/file" does not lie in
    // there.
    const Key broken[] = {Find_Segment_Key("/file"), include};
    EXPECT_TRUE(NetResolver::ForKeyPath(database_.Tree(), wrong, status));  // plain segments only confirm
    EXPECT_FALSE(NetResolver::ForKeyPath(database_.Tree(), broken, status));
}

TEST_F(Inheritance, NetValuesAreEmptyWhereNothingIsSet) {
    Opened segment("/a/b");
    EXPECT_EQ(PShow_Net_Color(), "");
    EXPECT_EQ(PShow_Net_Visibility(), "");
    EXPECT_EQ(PShow_One_Net_Rendering_Option("depth range"), "");
    Camera camera;
    // A camera and a matrix have natural defaults, so these calls succeed with the default camera
    // and the identity. Text values are empty instead, and neither case counts as an error in the
    // log.
    ASSERT_TRUE(PShow_Net_Camera(camera));
    EXPECT_EQ(camera, Camera{});
    Matrix matrix;
    ASSERT_TRUE(PShow_Net_Modelling_Matrix(matrix));
    EXPECT_EQ(matrix, kIdentityMatrix);
    EXPECT_TRUE(TakeLog().empty());
}

}  // namespace
}  // namespace plat::scene
