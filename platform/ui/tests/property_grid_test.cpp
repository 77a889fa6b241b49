// Property grids: typed items in groups, the user's edits and the change
// notification they raise (and the program's, which raise none), options,
// spins, colour and font items, expand boxes.
#include <gtest/gtest.h>

#include <functional>

#include <cstring>
#include <map>

#include "platform/ui/combo_box.h"
#include "platform/ui/desktop.h"
#include "platform/ui/property_grid.h"
#include "platform/ui/user_input.h"
#include "ui_test_fixture.h"

namespace plat::ui {
namespace {

using testing::RecordingParent;
using testing::UiTest;

// A grid that writes down the edits, as the markup property pane does.
class RecordingGrid : public PropertyGridCtrl {
 public:
  // Mutable because the notification it is filled from is a const method.
  mutable std::vector<std::string> changed;
  // Writes each edit as "name=value" with the standard conversion, so a bool shows as -1 or 0. The
  // base method is not called, so the parent window hears nothing from this grid;
  // ThePlainGridTellsItsOwner covers that route.
  void OnPropertyChanged(PropertyGridProperty* property) const override {
    changed.push_back(property->GetName() + "=" + PropertyValueToText(property->GetValue()));
  }
};

// Fixture with one item of each basic kind: a group holding a whole number with a spin, a bool and
// a text with options, and beside the group a fractional number. Tests play the user through the
// User... methods or clicks and read the edits from grid.changed.
class GridTest : public UiTest {
 protected:
  GridTest() {
    grid.Create(&parent, 2, {0, 0, 300, 400}, 0x5080000C);
    grid.EnableHeaderCtrl(false);
    grid.EnableDescriptionArea(false);
    // The group is filled before the grid takes it over. AddSubItem returns a plain pointer to the
    // item it now owns, and the pointer stays good when the group itself is moved into the grid.
    auto group = std::make_unique<PropertyGridProperty>("线");
    width = group->AddSubItem(std::make_unique<PropertyGridProperty>("线宽", PropertyValue{3}, "", 11));
    width->EnableSpinControl(true, 0, 100);
    shown = group->AddSubItem(std::make_unique<PropertyGridProperty>("显示", PropertyValue{true}, "", 12));
    auto* kind = group->AddSubItem(std::make_unique<PropertyGridProperty>("类型", PropertyValue{std::string("实线")}, "", 13));
    kind->AddOption("实线");
    kind->AddOption("虚线");
    kind->AddOption("实线");  // not twice
    // From here on a typed text must be one of the options.
    kind->AllowEdit(false);
    this->kind = kind;
    lines = grid.AddProperty(std::move(group));
    scale = grid.AddProperty(std::make_unique<PropertyGridProperty>("比例", PropertyValue{0.5}, "", 14));
    // Items inside a group have a row, and so a rectangle to click on, only while the group is
    // expanded.
    grid.ExpandAll();
  }

  RecordingParent parent;
  RecordingGrid grid;
  // These pointers do not own the items; the grid does. They must not be followed after RemoveAll.
  PropertyGridProperty* lines;
  PropertyGridProperty* width;
  PropertyGridProperty* shown;
  PropertyGridProperty* kind;
  PropertyGridProperty* scale;
};

// The range is ordered whichever way it is given; without one it is empty
// at 0, as the platform's default arguments leave it.
TEST(PropertySpinTest, TheSpinRangeIsOrderedAndEmptyAtZeroByDefault) {
  struct Case {
    const char* name;
    std::function<void(PropertyGridProperty&)> enable;
    bool hasSpin;
    int minimum, maximum;
  };
  // A range given as 9, 2 is stored as 2, 9. Turning the spin off also forgets its range, so the
  // last case expects 0, 0 and not the earlier 2, 9.
  const Case cases[] = {
      {"defaults", [](PropertyGridProperty& p) { p.EnableSpinControl(); }, true, 0, 0},
      {"range", [](PropertyGridProperty& p) { p.EnableSpinControl(true, 2, 9); }, true, 2, 9},
      {"reversed range", [](PropertyGridProperty& p) { p.EnableSpinControl(true, 9, 2); }, true, 2, 9},
      {"turned off", [](PropertyGridProperty& p) { p.EnableSpinControl(true, 2, 9); p.EnableSpinControl(false); }, false, 0, 0}};
  for (const Case& c : cases) {
    // The item belongs to no grid: the spin settings can be made before it is added to one.
    PropertyGridProperty property("n", PropertyValue{1}, "", 1);
    c.enable(property);
    EXPECT_EQ(property.HasSpin(), c.hasSpin) << c.name;
    EXPECT_EQ(property.GetSpinMin(), c.minimum) << c.name;
    EXPECT_EQ(property.GetSpinMax(), c.maximum) << c.name;
  }
}

TEST_F(GridTest, UserEditsAreConvertedToTheValuesKindAndTold) {
  EXPECT_TRUE(width->UserEditText("150"));  // clamped to the spin's range
  EXPECT_TRUE(width->UserEditText("-5"));
  EXPECT_TRUE(scale->UserEditText("1.25"));
  // A bool offers True as option 0 and False as option 1, so this turns the value off and is
  // recorded as "显示=0".
  EXPECT_TRUE(shown->UserSelectOption(1));
  EXPECT_TRUE(kind->UserSelectOption(1));
  EXPECT_FALSE(kind->UserEditText("点线"));  // not an option of a list that takes no typing
  // The step starts from the current value, 0 after "-5" was clamped, and gives 2.
  width->UserSpin(+2);
  EXPECT_EQ(grid.changed,
            (std::vector<std::string>{"线宽=100", "线宽=0", "比例=1.25", "显示=0", "类型=虚线", "线宽=2"}));
  // The fixture adds one option twice; the second time was ignored.
  EXPECT_EQ(kind->GetOptionCount(), 2);
  EXPECT_TRUE(width->IsModified());
}

TEST_F(GridTest, TypedNumbersThatAreNotWholeNumbersAreRefusedAndTheValueStays) {
  // The whole text must be a number: a number with something after it, a hexadecimal form and an
  // empty text are refused, and "1.5" is not cut to 1.
  for (const char* text : {"3s", "0x10", "abc", "", "1.5"}) {
    EXPECT_FALSE(width->UserEditText(text)) << text;
  }
  // "nan" is no usable number, and "1e999" is beyond the range of a double; both are refused like
  // malformed text.
  for (const char* text : {"5e9x", "0x10", "nan", "1e999"}) {
    EXPECT_FALSE(scale->UserEditText(text)) << text;
  }
  EXPECT_TRUE(grid.changed.empty());
  // std::get also throws when the kind is wrong, so this shows that the value is still an int as
  // well as still 3.
  EXPECT_EQ(std::get<int>(width->GetValue()), 3);
  EXPECT_EQ(std::get<double>(scale->GetValue()), 0.5);
  // One message for each refused text: five for the whole number and then four for the fractional
  // one, which is why the first and the last message differ.
  ASSERT_EQ(driver.MessageBoxes().size(), 9u);
  EXPECT_EQ(driver.MessageBoxes().front().text, "请输入一个整数。");
  EXPECT_EQ(driver.MessageBoxes().back().text, "请输入一个数字。");
}

TEST_F(GridTest, NamesAndDescriptionsAreShownInTheDesktopsLanguageAndKeptAsGiven) {
  width->SetDescription("设置线宽");
  // The translator belongs to the desktop, not to the grid. It is asked when a text is shown and
  // nothing translated is stored, so taking it away brings the given name back at once.
  Desktop::Get().SetTextTranslator([](const std::string& text) {
    return text == "线宽" ? std::string("Width") : text == "设置线宽" ? std::string("Sets the width") : text;
  });
  EXPECT_EQ(width->ShownName(), "Width");
  EXPECT_EQ(width->ShownDescription(), "Sets the width");
  EXPECT_EQ(scale->ShownName(), "比例") << "a text without a translation is shown as it is";
  EXPECT_EQ(width->GetName(), "线宽");
  EXPECT_TRUE(width->UserEditText("4"));
  EXPECT_EQ(grid.changed, (std::vector<std::string>{"线宽=4"})) << "the owner hears of its own name";
  Desktop::Get().SetTextTranslator(nullptr);
  EXPECT_EQ(width->ShownName(), "线宽");
}

TEST_F(GridTest, ValuesAndOptionsAreShownInTheDesktopsLanguageAndKeptAsGiven) {
  Desktop::Get().SetTextTranslator([](const std::string& text) {
    static const std::map<std::string, std::string> english{
        {"实线", "Solid"}, {"虚线", "Dashed"}, {"文本框", "TextBox"}, {"文本框2", "Second Box"}, {"宋体", "SimSun"}};
    const auto found = english.find(text);
    // A text not in the table comes back unchanged, which is how an unknown text is told from a
    // known one.
    return found == english.end() ? text : found->second;
  });
  auto* name = grid.AddProperty(std::make_unique<PropertyGridProperty>("名称", PropertyValue{std::string()}));
  // A running number keeps its digits; a whole text known is taken whole.
  const std::pair<const char*, const char*> names[] = {
      {"文本框12", "TextBox12"}, {"文本框", "TextBox"}, {"文本框2", "Second Box"}, {"框12", "框12"}, {"12", "12"}, {"", ""}};
  for (const auto& [value, english] : names) {
    name->SetValue(std::string(value));
    EXPECT_EQ(name->ShownValue(), english) << value;
    EXPECT_EQ(ShownNumberedText(value), english) << value;
  }
  EXPECT_EQ(kind->ShownValue(), "Solid");
  EXPECT_EQ(kind->ShownOption(1), "Dashed");
  EXPECT_EQ(kind->GetOption(1), "虚线");
  EXPECT_EQ(width->ShownValue(), "3");
  LogFont font{};
  // A negative height is a character height; the item shows it without the sign, as 14.
  font.lfHeight = -14;
  std::strcpy(font.lfFaceName, "宋体");
  const PropertyGridFontProperty fontItem("字体", font, CF_EFFECTS);
  // Only the shown form translates the face name. FormatProperty keeps the font's own name.
  EXPECT_EQ(fontItem.ShownValue(), "SimSun(14)");
  EXPECT_EQ(fontItem.FormatProperty(), "宋体(14)");
  EXPECT_TRUE(kind->UserSelectOption(1));
  EXPECT_EQ(grid.changed, (std::vector<std::string>{"类型=虚线"})) << "the owner hears of its own text";
  Desktop::Get().SetTextTranslator(nullptr);
  EXPECT_EQ(kind->ShownValue(), "虚线");
}

TEST_F(GridTest, ValuesSetByTheProgramAndUnchangedEditsTellNobody) {
  width->SetValue(7);
  // An edit that gives the value already there succeeds, but it is no change and is not told.
  EXPECT_TRUE(width->UserEditText("7"));
  EXPECT_TRUE(grid.changed.empty());
  EXPECT_FALSE(lines->UserEditText("groups take no value"));
}

TEST_F(GridTest, TheStandardConversionOfValuesToText) {
  // True becomes -1, as in the platform's automation values, while the item itself formats it as
  // "True".
  EXPECT_EQ(PropertyValueToText(true), "-1");
  EXPECT_EQ(PropertyValueToText(false), "0");
  EXPECT_EQ(PropertyValueToText(42), "42");
  // The fraction is written in its short form, without the digits binary rounding would add.
  EXPECT_EQ(PropertyValueToText(0.1), "0.1");
  EXPECT_EQ(PropertyValueToText(std::string("文字")), "文字");
  EXPECT_EQ(shown->FormatProperty(), "True");
}

TEST_F(GridTest, ItemsAreFoundByTheirDataAndRowsFollowTheExpansion) {
  EXPECT_EQ(grid.FindItemByData(13), kind);
  // False keeps the search at the top level, and item 13 lies inside the group.
  EXPECT_EQ(grid.FindItemByData(13, false), nullptr);
  // The group's own row, its three items and the item beside it.
  EXPECT_EQ(grid.ShownProperties().size(), 5u);
  // The expand box of the group closes it.
  const Rect row = lines->GetRect();
  PropertyArea area = PropertyArea::None;
  EXPECT_EQ(grid.HitTest({4, row.top + 5}, &area), lines);
  EXPECT_EQ(area, PropertyArea::Expand);
  user::Click(grid, {4, row.top + 5});
  EXPECT_FALSE(lines->IsExpanded());
  EXPECT_EQ(grid.ShownProperties(), (std::vector<PropertyGridProperty*>{lines, scale}));
  // An item without a row has an empty rectangle, so callers must not take its position for a real
  // one.
  EXPECT_EQ(width->GetRect(), Rect{});
  EXPECT_EQ(scale->GetRect().top, row.bottom);
  // A hidden item takes no row.
  grid.ExpandAll();
  shown->Show(false);
  EXPECT_EQ(grid.ShownProperties().size(), 4u);
  // The name column ends at GetPropertyColumnWidth, so a few pixels further right is the value.
  EXPECT_EQ(grid.HitTest({grid.GetPropertyColumnWidth() + 5, width->GetRect().top + 2}, &area), width);
  EXPECT_EQ(area, PropertyArea::Value);
}

TEST_F(GridTest, ThePlainGridTellsItsOwner) {
  PropertyGridCtrl plain;
  plain.Create(&parent, 9, {0, 0, 200, 200});
  auto* item = plain.AddProperty(std::make_unique<PropertyGridProperty>("n", PropertyValue{1}));
  PropertyGridProperty* told = nullptr;
  // An edit reaches the owner as WM_PROPERTY_CHANGED with the grid's control number in w and the
  // item in l. The message is handled before UserEditText returns, so the result can be checked
  // without pumping messages.
  parent.Map().OnMessage(WM_PROPERTY_CHANGED, [&](WParam w, LParam l) -> LResult {
    EXPECT_EQ(w, 9u);
    told = reinterpret_cast<PropertyGridProperty*>(l);
    return 0;
  });
  item->UserEditText("5");
  EXPECT_EQ(told, item);
}

TEST_F(GridTest, ColourAndFontItemsEditThroughTheirDialogs) {
  auto* colour = static_cast<PropertyGridColorProperty*>(
      grid.AddProperty(std::make_unique<PropertyGridColorProperty>("颜色", Rgb(255, 128, 0))));
  colour->EnableAutomaticButton("默认颜色", Rgb(255, 255, 255));
  colour->EnableOtherButton("其他...");
  // kNoColor is not stored: choosing it gives the item the automatic colour set above.
  colour->UserChooseColor(kNoColor);  // the automatic entry
  EXPECT_EQ(colour->GetColor(), Rgb(255, 255, 255));
  // Answers for the headless driver's dialogs are queued before the call that opens the dialog.
  driver.QueueColor(Rgb(1, 2, 3));
  colour->UserChooseOther();
  EXPECT_EQ(colour->GetColor(), Rgb(1, 2, 3));

  LogFont font{};
  font.lfHeight = -12;
  std::strcpy(font.lfFaceName, "Arial");
  auto* fontItem = static_cast<PropertyGridFontProperty*>(
      grid.AddProperty(std::make_unique<PropertyGridFontProperty>("字体", font, CF_EFFECTS | CF_SCREENFONTS)));
  EXPECT_EQ(fontItem->FormatProperty(), "Arial(12)");
  FontChoice chosen{font, Rgb(0, 0, 255)};
  chosen.font.lfWeight = 700;
  driver.QueueFont(chosen);
  fontItem->UserClickButton();
  EXPECT_EQ(fontItem->GetLogFont().lfWeight, 700);
  ASSERT_EQ(driver.FontDialogs().size(), 1u);
  // CF_EFFECTS (0x100) and CF_SCREENFONTS (0x1): the flags given to the item reach the dialog
  // unchanged.
  EXPECT_EQ(driver.FontDialogs()[0].flags, 0x101u);
  // An empty answer stands for a cancelled dialog.
  driver.QueueFont(std::nullopt);
  fontItem->UserClickButton();  // cancelled: no change told
  // The automatic colour, the other colour and the first font; the cancelled dialog adds none.
  EXPECT_EQ(grid.changed.size(), 3u);
}

TEST_F(GridTest, RemovingEverythingForgetsTheSelection) {
  grid.SetCurSel(width);
  // The selected item goes with the rest, so the grid must drop its pointer to it. From here on
  // only the grid is asked, not the fixture's item pointers.
  grid.RemoveAll();
  EXPECT_EQ(grid.GetCurSel(), nullptr);
  EXPECT_EQ(grid.GetPropertyCount(), 0);
  EXPECT_TRUE(grid.ShownProperties().empty());
}

// An item edited through an owner-drawn list box of its own, as the markup
// pane's line-type rows are.
class ListedItem : public PropertyGridProperty {
 public:
  using PropertyGridProperty::PropertyGridProperty;
  // Set by the box's selection handler and not by the item's value; -1 means nothing was picked.
  int picked = -1;
  // Opens the list box over the item's row with 400 pixels of height for the list, and reports
  // failure when no box could be made.
  bool OnEdit() override {
    const Rect row = GetRect();
    return OpenComboBox({row.left, row.top, row.right, row.top + 400}) != nullptr;
  }
  // Makes the box and hands its ownership to the caller, or returns null when the window cannot be
  // created.
  std::unique_ptr<ComboBox> CreateCombo(Window* parent, Rect rect) override {
    auto combo = std::make_unique<ComboBox>();
    if (!combo->Create(parent, 105, rect, WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED)) {
      return nullptr;
    }
    // The handler lives in the box's own map, so it keeps a plain pointer to the box; the owning
    // pointer is returned below. The item must last as long as the box, since the handler writes
    // to it.
    combo->Map().OnControlReflect(CBN_SELCHANGE, [this, box = combo.get()] { picked = box->GetCurSel(); });
    return combo;
  }
};

TEST_F(GridTest, AClickOnAValueOpensTheItemsOwnListBoxUntilItClosesUp) {
  auto* item = static_cast<ListedItem*>(
      grid.AddProperty(std::make_unique<ListedItem>("线型", PropertyValue{std::string("实线")}, "", 15)));
  for (const char* name : {"实线", "虚线", "点线"}) item->AddOption(name);
  // Taken after the item was added, because the row's position depends on the items above it.
  const Point value{grid.GetPropertyColumnWidth() + 10, item->GetRect().top + 5};
  user::Click(grid, value);
  EXPECT_EQ(grid.GetEditedItem(), item);
  EXPECT_EQ(grid.GetCurSel(), item);
  ComboBox* box = item->GetComboBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetParent(), &grid);
  EXPECT_EQ(box->GetCount(), 3);
  EXPECT_EQ(box->GetLBText(2), "点线");
  EXPECT_EQ(box->GetCurSel(), -1) << "the value is not preselected";
  EXPECT_TRUE(box->GetDroppedState());
  EXPECT_TRUE(box->IsWindowVisible());
  EXPECT_EQ(box->GetRect().Height(), 400);

  // Picking raises CBN_SELCHANGE, which the item hears through the box's map; the list is still
  // down until it is closed below.
  box->UserSelect(1);
  EXPECT_EQ(item->picked, 1);
  box->ShowDropDown(false);
  EXPECT_EQ(item->GetComboBox(), box) << "the box outlives its own notification";
  // Closing up only queues the end of the edit. The box is removed when the queue is pumped, since
  // removing it earlier would destroy it inside its own notification.
  Desktop::Get().PumpMessages();
  EXPECT_EQ(item->GetComboBox(), nullptr);
  EXPECT_EQ(grid.GetEditedItem(), nullptr);
  EXPECT_EQ(grid.GetDlgItem(105), nullptr);

  // The list closes up and the user opens it again before the queue is
  // pumped: the new edit stays.
  user::Click(grid, value);
  item->GetComboBox()->ShowDropDown(false);
  user::Click(grid, value);
  // The message queued by the first closing is still waiting and belongs to an edit that is over.
  // It must not end the edit opened since.
  Desktop::Get().PumpMessages();
  EXPECT_NE(item->GetComboBox(), nullptr);

  // A click elsewhere, or the items going, ends an edit at once.
  user::Click(grid, value);
  ASSERT_NE(item->GetComboBox(), nullptr);
  // The name side of the same row: a click there ends the edit without any pumping.
  user::Click(grid, {5, item->GetRect().top + 5});
  EXPECT_EQ(item->GetComboBox(), nullptr);
  EXPECT_TRUE(grid.EditItem(item));
  // The item goes while its box is open, so the box must go with it.
  grid.RemoveAll();
  EXPECT_EQ(grid.GetEditedItem(), nullptr);
  EXPECT_EQ(grid.GetDlgItem(105), nullptr);
  // Whatever the edits left in the queue is delivered when the item no longer exists, and must not
  // reach for it.
  Desktop::Get().PumpMessages();
}

TEST_F(GridTest, PlainItemsTakeTheEditWithoutABoxAndTypedTextOpensNone) {
  // An item without a list box of its own still accepts the edit.
  EXPECT_TRUE(grid.EditItem(scale));
  EXPECT_EQ(scale->GetComboBox(), nullptr);
  EXPECT_FALSE(grid.EditItem(lines)) << "a group is not edited";
  // The refused group leaves nothing being edited: the edit of the earlier item has ended as well.
  EXPECT_EQ(grid.GetEditedItem(), nullptr);
  auto* item = static_cast<ListedItem*>(
      grid.AddProperty(std::make_unique<ListedItem>("线型", PropertyValue{std::string("实线")}, "", 15)));
  item->AddOption("虚线");
  // Choosing an option this way sets the value directly, so no box is opened even for an item that
  // has one.
  EXPECT_TRUE(item->UserSelectOption(0));
  EXPECT_EQ(item->GetComboBox(), nullptr);
  EXPECT_EQ(grid.changed.back(), "线型=虚线");
}

TEST_F(GridTest, TheHeadlessDriverReadsNoBackgroundUnlessATestGivesOne) {
  EXPECT_FALSE(driver.CaptureParentBackground(grid).has_value());
  Window* asked = nullptr;
  // The source gets the window it is asked about, and its answer is passed on as the capture.
  driver.SetBackgroundSource([&](Window& window) -> std::optional<Pixels> {
    asked = &window;
    return Pixels{1, 1, {1, 2, 3, 255}};
  });
  // Asked through the desktop this time, which shows that the fixture's driver is the one the
  // desktop uses.
  const std::optional<Pixels> shown = Desktop::Get().GetDriver().CaptureParentBackground(grid);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(asked, &grid);
  EXPECT_EQ(shown->rgba[2], 3);
}

}  // namespace
}  // namespace plat::ui
