// Property objects, their collection, groups and factory.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "markup/kq_mark_object.h"
#include "propgrid/prop_collection.h"
#include "propgrid/prop_enum.h"

namespace {

// One property of every kind, with a value that differs from the default.
std::vector<std::unique_ptr<CKqPropObject>> OneOfEach() {
    // The order must match the table in EachKindCopiesAsItsCodeSays, which pairs the two by index.
    // The vector owns the objects.
    std::vector<std::unique_ptr<CKqPropObject>> props;
    // Sets a caption and a disabled state that differ from the defaults, so that a copy which lost
    // them can be told from one that kept them, and then takes ownership.
    auto add = [&](CKqPropObject* prop) {
        prop->SetPropDisplayName("shown");
        prop->SetEnable(0);
        props.emplace_back(prop);
    };
    auto* b = new CKqPropBool;
    b->SetValue(1);
    add(b);
    auto* d = new CKqPropDouble;
    d->SetValue(2.5);
    add(d);
    auto* i = new CKqPropInt;
    i->SetValue(7);
    // The upper bound comes first, then the lower.
    i->SetRange(10, 0);
    add(i);
    auto* s = new CKqPropString;
    s->SetValue("文字");
    add(s);
    auto* c = new CKqPropColor;
    c->SetValue(1.0f, 0.5f, 0.25f);
    add(c);
    auto* f = new CKqPropFont;
    f->SetSize(3);
    add(f);
    auto* fl = new CKqPropFloat;
    fl->SetValue(4.5f);
    add(fl);
    auto* sp = new CKqTextLineSpacePropEnum;
    // Index 4 also sets the spacing to 18, so this kind carries two values to compare.
    sp->SetValue(4);
    add(sp);
    auto* e = new CKqPropEnum;
    const std::string names[] = {"a", "b", "c"};
    e->SetEnumName(names, 3);
    e->SetValue(2);
    add(e);
    auto* lt = new CKqPropLineType;
    lt->SetValue(3);
    add(lt);
    auto* at = new CKqPropArrowType(0);
    at->SetValue(5);
    add(at);
    auto* g = new CKqPropGroup("组");
    // One child is enough to tell this group from a default one, which is empty.
    g->AddProp(new CKqPropString);
    add(g);
    return props;
}

std::unique_ptr<CKqPropObject> DefaultOf(int code) {
    switch (code) {
        case 1: return std::make_unique<CKqPropBool>();
        case 2: return std::make_unique<CKqPropDouble>();
        case 3: return std::make_unique<CKqPropInt>();
        case 4: return std::make_unique<CKqPropString>();
        case 5: return std::make_unique<CKqPropColor>();
        case 6: return std::make_unique<CKqPropFont>();
        case 8: return std::make_unique<CKqPropFloat>();
        case 19: return std::make_unique<CKqTextLineSpacePropEnum>();
        case 20: return std::make_unique<CKqPropEnum>();
        case 21: return std::make_unique<CKqPropLineType>();
        case 22: return std::make_unique<CKqPropArrowType>();
        // Every code not listed gives a group; the table uses 100 for it.
        default: return std::make_unique<CKqPropGroup>();
    }
}

// The kind's value as text, to compare copies.
std::string ValueOf(CKqPropObject* prop) {
    // The casts rely on the type code naming the real class; a new kind needs its own case here,
    // or it would be read as a group.
    switch (prop->GetType()) {
        case 1: return std::to_string(static_cast<CKqPropBool*>(prop)->GetValue());
        case 2: return std::to_string(static_cast<CKqPropDouble*>(prop)->GetValue());
        case 3: return std::to_string(static_cast<CKqPropInt*>(prop)->GetValue());
        case 4: return static_cast<CKqPropString*>(prop)->GetValue();
        // Green alone stands for the colour; OneOfEach gives it 0.5, which differs from the
        // default.
        case 5: return std::to_string(static_cast<CKqPropColor*>(prop)->GetG());
        case 6: return std::to_string(static_cast<CKqPropFont*>(prop)->GetSize());
        case 8: return std::to_string(static_cast<CKqPropFloat*>(prop)->GetValue());
        case 19:
            // Index and spacing together, "4/18.000000" for the sample, so a copy that took only
            // the index would show.
            return std::to_string(static_cast<CKqPropEnum*>(prop)->GetValue()) + "/" +
                   std::to_string(static_cast<CKqTextLineSpacePropEnum*>(prop)->GetSpaceLineValue());
        case 20:
        case 21:
        case 22: return std::to_string(static_cast<CKqPropEnum*>(prop)->GetValue());
        default: return "group of " + std::to_string(static_cast<CKqPropGroup*>(prop)->GetGroup()->size());
    }
}

TEST(Properties, EachKindCopiesAsItsCodeSays) {
    struct Case {
        int code;
        // Whether CreateProp makes a copy of this kind at all; otherwise it returns null.
        bool factoryCopies;
        // Whether Clone carries the value over between two objects of this kind.
        bool cloneCopies;
    };
    // The two ways of copying do not cover the same kinds: fonts and line spacing can only be
    // cloned, groups only made by the factory, and line and arrow types neither.
    const Case cases[] = {{1, true, true},  {2, true, true},   {3, true, true},    {4, true, true},
                          {5, true, true},  {6, false, true},  {8, true, true},    {19, false, true},
                          {20, true, true}, {21, false, false}, {22, false, false}, {100, true, false}};
    auto sources = OneOfEach();
    CKqPropCollection holder;
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        CKqPropObject* src = sources[k].get();
        ASSERT_EQ(src->GetType(), c.code);
        // Gives the source a parent, so that the null parent expected of the copy means something.
        src->setParent(&holder);

        // The caller owns what the factory returns.
        std::unique_ptr<CKqPropObject> made(CKqPropFactory::CreateProp(src));
        EXPECT_EQ(made != nullptr, c.factoryCopies) << c.code;
        if (made) {
            EXPECT_EQ(made->GetType(), c.code);
            EXPECT_EQ(made->getParent(), nullptr) << c.code;
            EXPECT_EQ(made->GetMarkType2(), 7);
            EXPECT_EQ(ValueOf(made.get()), ValueOf(src)) << c.code;
            EXPECT_EQ(made->GetPropDisplayName(), c.code == 100 ? "" : "shown") << "groups start from defaults";
            EXPECT_EQ(made->GetEnable(), c.code == 100 ? 1 : 0);
        }

        // Clone into a default object of the same kind: the value only.
        std::unique_ptr<CKqPropObject> into = DefaultOf(c.code);
        const std::string before = ValueOf(into.get());
        // Were the default equal to the source, a Clone that did nothing would look like one that
        // worked.
        ASSERT_NE(before, ValueOf(src)) << c.code;
        into->SetPropDisplayName("kept");
        // Null must be accepted. For the kinds that do not clone, the comparison with the earlier
        // value also shows that it changed nothing.
        into->Clone(nullptr);
        into->Clone(src);
        EXPECT_EQ(ValueOf(into.get()), c.cloneCopies ? ValueOf(src) : before) << c.code;
        EXPECT_EQ(into->GetPropDisplayName(), "kept");
    }
    // A source of another kind changes nothing.
    CKqPropInt number;
    CKqPropFloat other;
    other.SetValue(9);
    number.Clone(&other);
    EXPECT_EQ(number.GetValue(), 0);
    // The collection is declared after the sources and so destroyed before them; this keeps them
    // from holding its address once it is gone.
    for (auto& src : sources) src->setParent(nullptr);
}

TEST(Properties, ThePointerCopyTakesEverythingButTheParentTheCopyConstructorAll) {
    CKqPropCollection holder;
    auto* src = new CKqPropInt;
    src->SetRange(10, 0);
    src->SetEditable(0);
    holder.AddProp(src);
    // Passing the pointer selects a different constructor from passing the object, as done further
    // down: only the latter brings the parent along.
    const CKqPropInt pointerCopy(src);
    EXPECT_EQ(pointerCopy.getParent(), nullptr);
    EXPECT_EQ(pointerCopy.GetMax(), 10);
    EXPECT_EQ(pointerCopy.GetEditable(), 0);
    const CKqPropInt fullCopy(*src);
    EXPECT_EQ(fullCopy.getParent(), &holder);

    auto* color = new CKqPropColor;
    color->SetEditable(1);
    holder.AddProp(color);
    // The source was set editable, but the pointer copy of a colour goes back to 0 instead of
    // taking that over.
    EXPECT_EQ(CKqPropColor(color).GetEditable(), 0) << "colours are always picked";
}

TEST(Properties, ValuesAndRanges) {
    CKqPropColor color;
    EXPECT_EQ(color.GetB(), 1.0f);
    // Whole numbers are taken on a scale of 0 to 255 and stored as fractions, so 128 becomes about
    // 0.502.
    color.SetValue(255, 128, 0);
    EXPECT_FLOAT_EQ(color.GetG(), 128 / 255.0f);
    // The cast gives the null the type of the array overload. Red still reads 255 / 255 = 1
    // afterwards.
    color.SetValue(static_cast<const float*>(nullptr));
    EXPECT_FLOAT_EQ(color.GetR(), 1.0f);

    CKqPropInt number;
    EXPECT_FALSE(number.HasRange());
    // Written as a subtraction because 2147483648 does not fit an int.
    EXPECT_EQ(number.GetMin(), -2147483647 - 1);
    number.SetValue(500);
    number.SetRange(10, 0);
    EXPECT_TRUE(number.HasRange());
    EXPECT_EQ(number.GetMax(), 10);
    EXPECT_EQ(number.GetMin(), 0);
    // SetRange does not pull an existing value into the range: 500 stays although the bounds are
    // now 0 and 10.
    EXPECT_EQ(number.GetValue(), 500) << "values are stored unchanged";
    CKqPropFloat real;
    EXPECT_FALSE(real.HasRange()) << "the default bounds are no range of the owner's";
    real.SetMinMax(0, 100);
    EXPECT_TRUE(real.HasRange());
    EXPECT_FALSE(CKqPropDouble().GetPropDoubleMax() != 100.0);
}

TEST(Properties, EnumerationNames) {
    const CKqPropArrowType arrows;
    EXPECT_EQ(arrows.GetSize(), 7);
    EXPECT_EQ(arrows.IsStartArrow(), 1);
    struct Case {
        int index;
        const char* name;
    };
    // The valid indices are 0 to 6; -1 and 7 lie just outside and give an empty name.
    for (const Case& c : {Case{-1, ""}, Case{7, ""}, Case{6, "常规箭头2"}, Case{0, "无"}}) {
        EXPECT_EQ(arrows.GetIndexName(c.index), c.name) << c.index;
    }
    const CKqPropLineType lines;
    // The starting value 1 stands for the first line type, whereas GetIndexName counts from 0, so
    // index 4 is the fifth name.
    EXPECT_EQ(lines.GetValue(), 1);
    EXPECT_EQ(lines.GetIndexName(4), "双点划线");
    CKqPropEnum plain;
    const std::string names[] = {"Red", "Green"};
    plain.SetEnumName(names, 2);
    EXPECT_EQ(plain.FindEnumIndex("green"), 1);
    // No match also gives 0, the index of the first name, so the result alone does not tell "Red"
    // from an unknown name.
    EXPECT_EQ(plain.FindEnumIndex(""), 0);
    EXPECT_EQ(plain.FindEnumIndex("blue"), 0);
}

TEST(Properties, LineSpacingFollowsItsIndex) {
    CKqTextLineSpacePropEnum spacing;
    EXPECT_EQ(spacing.GetSpaceLineValue(), 0.0f) << "until the owner sets a value";
    struct Case {
        int index;
        float space;
        int unit;
    };
    // Only indices 3 and 4 have a unit. Index 9 is outside the list and falls back to a spacing of
    // 1 without one.
    for (const Case& c : {Case{0, 1.0f, 0}, Case{1, 1.5f, 0}, Case{2, 2.0f, 0}, Case{3, 12.0f, 1}, Case{4, 18.0f, 1},
                          Case{5, 3.0f, 0}, Case{9, 1.0f, 0}}) {
        spacing.SetValue(c.index);
        EXPECT_EQ(spacing.GetSpaceLineValue(), c.space) << c.index;
        EXPECT_EQ(spacing.IsHasUnit(), c.unit) << c.index;
    }
    // The base class setter does not update the spacing. It keeps the 1 left by index 9, where
    // index 4 set on the object itself would give 18.
    CKqPropEnum& asEnum = spacing;
    asEnum.SetValue(4);
    EXPECT_EQ(spacing.GetSpaceLineValue(), 1.0f) << "through the enumeration only the index changes";
}

TEST(Properties, FontNameAndFontDescription) {
    CKqPropFont font;
    EXPECT_EQ(font.GetFontName(), "romanc.shx");
    LOGFONTA in;
    std::strcpy(in.lfFaceName, "Arial");
    in.lfItalic = 1;
    in.lfUnderline = 2;
    in.lfWeight = 700;
    in.lfHeight = -12;
    font.SetValue(in);
    // Face, italic and bold are all folded into the font's name, and the height loses its sign to
    // become the size.
    EXPECT_EQ(font.GetFontName(), "Arial-GDI-VECTOR-ITALIC-BOLD");
    EXPECT_EQ(font.GetSize(), 12.0);
    EXPECT_EQ(font.GetBigFontName(), "lorvix.shx");
    // The description is rebuilt from the name and size. The name has no mark for underlining, so
    // that comes back as 0, and the height returns as a positive 12.
    const LOGFONTA out = font.GetLogValue();
    EXPECT_STREQ(out.lfFaceName, "Arial");
    EXPECT_EQ(out.lfItalic, 1);
    EXPECT_EQ(out.lfUnderline, 0);
    EXPECT_EQ(out.lfWeight, 700);
    EXPECT_EQ(out.lfHeight, 12);
    font.SetFontName("romanc.shx");
    EXPECT_STREQ(font.GetLogValue().lfFaceName, "") << "no dash: no face";
    EXPECT_EQ(font.GetLogValue().lfWeight, 400);
}

TEST(Collections, LookupsGroupsAndCopies) {
    CKqPropCollection props;
    auto* name = new CKqPropString;
    name->SetPropDisplayName("名称");
    props.AddProp(name);
    // The collection owns the group; the returned pointer is only for filling it. The tree becomes
    // a string beside "起点", which holds a double, a line type and the group "内" with an integer.
    CKqPropGroup* start = props.AddGroup("起点");
    auto* x = new CKqPropDouble;
    x->SetPropDisplayName("x坐标");
    start->AddProp(x);
    start->AddProp(new CKqPropLineType);
    CKqPropGroup* inner = start->AddGroup("内");
    auto* deep = new CKqPropInt;
    deep->SetPropDisplayName("深");
    inner->AddProp(deep);
    // Null is ignored: the size below counts the string and the group only.
    props.AddProp(nullptr);

    EXPECT_EQ(props.GetSize(), 2);
    EXPECT_EQ(props.FindGroupByName("起点"), start);
    EXPECT_EQ(props.FindGroupByDisplayName("起点"), start);
    EXPECT_EQ(props.FindGroupByName("内"), nullptr) << "top level only";
    // Found inside a top-level group and regardless of case, as the caption was set with a small
    // x.
    EXPECT_EQ(props.FindPropByDisplayName("X坐标"), x);
    EXPECT_EQ(props.FindPropByDisplayName("内"), inner) << "a child group by its caption";
    EXPECT_EQ(props.FindPropByDisplayName("起点"), nullptr) << "not a group's own caption";
    EXPECT_EQ(props.FindPropByDisplayName("深"), nullptr) << "not two groups deep";

    CKqPropCollection copy;
    copy.Copy(&props);
    ASSERT_EQ(copy.GetSize(), 2);
    // Order is kept, so the last entry is the copy of "起点".
    auto* copiedGroup = static_cast<CKqPropGroup*>(copy.GetList()->back());
    ASSERT_EQ(copiedGroup->GetGroup()->size(), 2u) << "the double and the inner group; not the line type";
    // Copied children point to the copied group, not to the one they were copied from.
    EXPECT_EQ(copiedGroup->GetGroup()->front()->getParent(), copiedGroup);
    // A null source leaves the collection as it was, without emptying it.
    copy.Copy(nullptr);
    EXPECT_EQ(copy.GetSize(), 2);
    copy.Clear();
    EXPECT_EQ(copy.GetSize(), 0);
}

// Any mark owns its properties, whatever its type id.
class Owner : public CKqMarkObject {
public:
    // The type id is set directly, so one class can play marks of different types.
    explicit Owner(int type) { m_nType = type; }
};

TEST(Collections, APropertyFindsItsMarkThroughGroups) {
    for (int type : {6, 178}) {
        Owner mark(type);
        // Two nested groups, so the search for the mark has to climb from the property through
        // both and the collection.
        CKqPropGroup* group = mark.GetPropCollection()->AddGroup("样式")->AddGroup("线");
        auto* width = new CKqPropFloat;
        group->AddProp(width);
        EXPECT_EQ(width->GetParentObj(), &mark) << type;
    }
    CKqPropCollection orphan;
    auto* lonely = new CKqPropBool;
    orphan.AddProp(lonely);
    // A collection that belongs to no mark ends the climb with null, as does a property without a
    // parent.
    EXPECT_EQ(lonely->GetParentObj(), nullptr);
    EXPECT_EQ(CKqPropBool().GetParentObj(), nullptr);
}

}  // namespace
