/*
 * Tests Element handles: null handles, attributes, text, the ways of walking children, and adding
 * or removing them. Most tests parse a short literal through RootOf() or build a tree from
 * Document::Create(), then compare names or attribute values. The Document is often a temporary,
 * so these tests also depend on a handle keeping its tree alive.
 */
#include "platform/xml/document.h"

#include <gtest/gtest.h>

namespace {

using plat::xml::Document;
using plat::xml::Element;
using plat::xml::NameMatch;

// The returned handle holds the tree after the load result is gone. EXPECT is used because gtest's
// ASSERT macros cannot be used in a function that returns a value.
Element RootOf(const char* text)
{
    const auto loaded = Document::LoadString(text);
    EXPECT_TRUE(loaded.ok()) << loaded.error;
    return loaded.document.Root();
}

std::vector<std::string> NamesOf(const std::vector<Element>& elements)
{
    std::vector<std::string> names;
    for (const Element& e : elements) names.push_back(e.Name());
    return names;
}

// Follows the strict pair of methods, where a null handle ends the loop at the end of the list or
// at a node that is no element.
std::vector<std::string> NodeWalk(const Element& root)
{
    std::vector<std::string> names;
    for (Element e = root.FirstChildNodeIfElement(); e; e = e.NextSiblingNodeIfElement()) names.push_back(e.Name());
    return names;
}

TEST(Element, NullHandleIsHarmless)
{
    Element none;
    EXPECT_TRUE(none.IsNull());
    EXPECT_EQ(none.Name(), "");
    EXPECT_EQ(none.Text(), "");
    // Has no result to check; the call merely has to do nothing.
    none.SetText("x");
    EXPECT_FALSE(none.HasAttribute("a"));
    EXPECT_EQ(none.Attribute("a"), "");
    EXPECT_FALSE(none.SetAttribute("a", "1"));
    EXPECT_FALSE(none.RemoveAttribute("a"));
    EXPECT_TRUE(none.Children().empty());
    EXPECT_TRUE(none.FirstChild().IsNull());
    EXPECT_TRUE(none.FirstChild("a", NameMatch::IgnoreCase).IsNull());
    EXPECT_TRUE(none.NextSibling().IsNull());
    EXPECT_TRUE(none.FirstChildNodeIfElement().IsNull());
    EXPECT_TRUE(none.NextSiblingNodeIfElement().IsNull());
    EXPECT_TRUE(none.AppendChild("a").IsNull());
    // Both the parent and the child are null here, and the answer is still false.
    EXPECT_FALSE(none.RemoveChild(none));
    EXPECT_EQ(none, Element());
}

TEST(Element, AttributesAreSetReplacedAndRemovedByExactName)
{
    Element e = Document::Create().CreateRoot("MarkTableMXBPropty");
    EXPECT_TRUE(e.SetAttribute("fColorR", "0.500000"));
    // Setting the name again must replace the value, and the single removal below must then leave
    // no attribute of that name.
    EXPECT_TRUE(e.SetAttribute("fColorR", "1.000000"));
    EXPECT_TRUE(e.SetAttribute("Empty", ""));
    EXPECT_EQ(e.Attribute("fColorR"), "1.000000");
    EXPECT_EQ(e.Attribute("fcolorr"), "") << "attribute names match with case";
    EXPECT_FALSE(e.HasAttribute("fcolorr"));
    EXPECT_TRUE(e.HasAttribute("Empty"));
    // An empty attribute and a missing one read the same, so only HasAttribute() tells them apart.
    EXPECT_EQ(e.Attribute("Empty"), e.Attribute("Missing"));

    EXPECT_TRUE(e.RemoveAttribute("fColorR"));
    EXPECT_FALSE(e.HasAttribute("fColorR"));
    EXPECT_FALSE(e.RemoveAttribute("fColorR"));

    for (const char* bad : {"", "1x", "a b", "a=b", "<a"}) EXPECT_FALSE(e.SetAttribute(bad, "v")) << bad;
}

TEST(Element, ChildrenPassOverTextAndComments)
{
    const Element root = RootOf("<Root>lead<!--c--><A/>text<B/><?pi x?><C/></Root>");
    EXPECT_EQ(NamesOf(root.Children()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(root.FirstChild().Name(), "A");
    EXPECT_EQ(root.FirstChild().NextSibling().Name(), "B");
    // C is found by name past A and B, and nothing follows it, so the next sibling is null.
    EXPECT_TRUE(root.FirstChild("C").NextSibling().IsNull());
}

TEST(Element, ChildByNameExactOrWithoutCase)
{
    const Element root = RootOf("<Root><fontvalue n='1'/><FontValue n='2'/><Other/><FONTVALUE n='3'/></Root>");
    // The exact search passes over the lower-case first element and finds the second; without case
    // the first one wins.
    EXPECT_EQ(root.FirstChild("FontValue").Attribute("n"), "2");
    EXPECT_TRUE(root.FirstChild("FONTvalue").IsNull());
    EXPECT_EQ(root.FirstChild("FONTvalue", NameMatch::IgnoreCase).Attribute("n"), "1");

    std::vector<std::string> found;
    // The name and the match mode must be given again at each step, because a handle does not
    // remember the search; Other is passed over on the way to 3.
    for (Element e = root.FirstChild("fontValue", NameMatch::IgnoreCase); e;
         e = e.NextSibling("fontValue", NameMatch::IgnoreCase)) {
        found.push_back(e.Attribute("n"));
    }
    EXPECT_EQ(found, (std::vector<std::string>{"1", "2", "3"}));
}

TEST(Element, NodeWalkStopsAtTheFirstNodeThatIsNoElement)
{
    // The second case shows that line breaks and indentation between tags do not stop the walk,
    // while real text, a comment or a processing instruction does. In the sixth case the comment
    // comes first, so not even A is reached.
    const struct {
        const char* text;
        std::vector<std::string> walked;
    } cases[] = {
        {"<R><A/><B/><C/></R>", {"A", "B", "C"}},
        {"<R>\n  <A/>\n  <B/>\n</R>", {"A", "B"}},
        {"<R><A/><!-- stop --><B/></R>", {"A"}},
        {"<R><A/>words<B/></R>", {"A"}},
        {"<R><A/><?pi?><B/></R>", {"A"}},
        {"<R><!-- first --><A/></R>", {}},
        {"<R>text</R>", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(NodeWalk(RootOf(c.text)), c.walked) << c.text;
}

TEST(Element, TextIsThatOfAllDescendants)
{
    // The text of B and C is joined in document order, the comment adds nothing, and the CDATA
    // content counts literally, angle brackets included.
    Element root = RootOf("<R>a<B>b<C>c</C></B><!--x--><![CDATA[<d>]]></R>");
    EXPECT_EQ(root.Text(), "abc<d>");
    // The text is passed unescaped and must read back the same, not be parsed as markup.
    root.SetText("new & <text>");
    EXPECT_EQ(root.Text(), "new & <text>");
    EXPECT_TRUE(root.FirstChild().IsNull()) << "setting text replaces the children";
    root.SetText("");
    EXPECT_EQ(root.Text(), "");
}

TEST(Element, AppendAndRemoveChildren)
{
    // Without a declaration the final ToString() comparison shows the tree alone.
    Document document = Document::Create(Document::Declaration::None);
    Element root = document.CreateRoot("Root");
    const Element a = root.AppendChild("A");
    Element b = root.AppendChild("B");
    b.AppendChild("Inner");
    EXPECT_TRUE(root.AppendChild("no good").IsNull());
    EXPECT_EQ(NamesOf(root.Children()), (std::vector<std::string>{"A", "B"}));

    EXPECT_FALSE(a.IsNull());
    // The first child of b is Inner, a grandchild of root, so root must refuse it and b must stay
    // whole.
    EXPECT_FALSE(root.RemoveChild(b.FirstChild())) << "only direct children";
    EXPECT_FALSE(root.RemoveChild(root)) << "not itself";
    // Removing b takes Inner with it, as the final output shows.
    EXPECT_TRUE(root.RemoveChild(b));
    EXPECT_EQ(NamesOf(root.Children()), (std::vector<std::string>{"A"}));
    EXPECT_EQ(document.ToString(), "<Root>\n  <A />\n</Root>\n");
}

// The name rule at each edge of its character classes.
TEST(Element, NamesStartWithALetterAnUnderscoreAColonOrANonAsciiCharacter)
{
    // The temporary Document is gone after this line; root alone keeps the tree for the loops
    // below.
    Element root = Document::Create().CreateRoot("Root");
    for (const char* name : {"a", "z", "A", "Z", "_", ":", "名", "a0", "z9", "a-b", "a.b", "a:b", "a_b", "a名"})
        EXPECT_FALSE(root.AppendChild(name).IsNull()) << name;
    // Several of these are the ASCII neighbours of allowed ranges: the backquote and the brace
    // enclose a to z, the at sign and the bracket A to Z, and the slash comes just before 0. The
    // last, 0x7F, is the highest byte below the non-ASCII range.
    for (const char* name : {"0a", "9", "-a", ".a", "`", "{", "@", "[", "/", "a/", "a b", "a;", "a@", "a\x7f"})
        EXPECT_TRUE(root.AppendChild(name).IsNull()) << name;
}

}  // namespace
