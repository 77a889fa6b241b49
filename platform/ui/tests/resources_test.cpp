// Resource files: dialog templates laid out from rows, columns and groups,
// menus, strings, bitmaps, toolbars; faults that leave the module as it was;
// the current module searched first; texts shown through the translator.
#include <gtest/gtest.h>

#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/resources.h"
#include "ui_test_fixture.h"

namespace plat::ui {
namespace {

using testing::UiTest;

// Fixture over the sample resource file, which is loaded afresh for each test. Tests read the
// templates straight from the module or go through LoadString, Menu::Load and Dialog, which also
// pass texts through the translator.
class ResourcesTest : public UiTest {
 protected:
  ResourcesTest() : module(LoadSample()) {}

  // Follows both pointers unchecked, so the number must be one of dialog 100's controls.
  const ControlTemplate& Control(int id) const { return *module.FindDialog(100)->FindControl(id); }

  // A reference and not a copy: what a test loads into it is seen by the desktop's lookups as
  // well.
  ResourceModule& module;
};

TEST_F(ResourcesTest, DialogControlsArePlacedInRowsColumnsAndGroups) {
  const DialogTemplate& dialog = *module.FindDialog(100);
  EXPECT_EQ(dialog.caption, "样例");
  EXPECT_EQ(dialog.menuId, 300);
  const Rect count = Control(1001).rect;
  const Rect spin = Control(1002).rect;
  // The first 7 is the dialog's margin, so the edit starts at 7 + 20 + 4 = 31.
  EXPECT_EQ(count.left, 7 + 4 * 5 + 4);  // after the label "整数:" (five characters of four units) and a gap
  EXPECT_EQ(count.Width(), 40);
  EXPECT_EQ(spin.left, count.right);  // a spin sits against its edit
  EXPECT_EQ(count.top, 7);
  // A label is centred on the edit beside it.
  const Rect ratio = Control(1003).rect;
  const Rect single = Control(1004).rect;
  // Rows are 4 units apart, and controls of one row share their top.
  EXPECT_EQ(ratio.top, count.bottom + 4);
  EXPECT_EQ(single.top, ratio.top);
  EXPECT_GT(single.left, ratio.right);
  // The group box encloses its check box and radio buttons.
  const ControlTemplate* box = nullptr;
  // The group box is looked up by its kind and not by a number.
  for (const ControlTemplate& c : dialog.controls) {
    if (c.kind == ControlKind::GroupBox) box = &c;
  }
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text, "选项");
  for (int id : {1010, 1011, 1012, 1013}) {
    const Rect r = Control(id).rect;
    // The comparisons are strict: a control touching the frame would fail.
    EXPECT_TRUE(r.left > box->rect.left && r.right < box->rect.right && r.top > box->rect.top && r.bottom < box->rect.bottom)
        << id;
  }
  // WS_GROUP marks the first radio button only. On the second it would start a new group, and the
  // two would no longer exclude each other.
  EXPECT_NE(Control(1011).style & WS_GROUP, 0u);
  EXPECT_EQ(Control(1012).style & WS_GROUP, 0u);
  // The buttons stand at the right edge, the list across the dialog.
  const Rect ok = Control(IDOK).rect;
  const Rect cancel = Control(IDCANCEL).rect;
  // Laid out from the right: Cancel ends 7 units before the edge, and OK ends 4 before Cancel.
  EXPECT_EQ(cancel.right, dialog.size.cx - 7);
  EXPECT_EQ(ok.right + 4, cancel.left);
  EXPECT_EQ(Control(IDOK).kind, ControlKind::DefButton);
  // The full width less the margin of 7 on both sides.
  EXPECT_EQ(Control(1040).rect.Width(), dialog.size.cx - 14);
  EXPECT_EQ(Control(1040).listExStyle, LVS_EX_FULLROWSELECT);
  EXPECT_EQ(Control(1020).style & CBS_TYPEMASK, CBS_DROPDOWNLIST);
  EXPECT_NE(Control(1020).style & CBS_SORT, 0u);
  // The height is not fixed but follows from the last row, with the same margin below it.
  EXPECT_EQ(dialog.size.cy, cancel.bottom + 7);
}

TEST_F(ResourcesTest, DialogUnitsBecomePixelsByTheFont) {
  const DialogTemplate& dialog = *module.FindDialog(100);
  EXPECT_EQ(dialog.BaseUnits(), (Size{6, 13}));
  // A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
  // height: 8 * 6 / 4 = 12 and 16 * 13 / 8 = 26.
  EXPECT_EQ(dialog.MapDialogRect({4, 8, 8, 16}), (Rect{6, 13, 12, 26}));
  const DialogTemplate& page = *module.FindDialog(101);
  EXPECT_EQ(page.size, (Size{120, 60}));
  EXPECT_NE(page.style & WS_CHILD, 0u);
}

TEST_F(ResourcesTest, MenusStringsBitmapsAndToolbars) {
  const Menu* menu = module.FindMenu(300);
  ASSERT_NE(menu, nullptr);
  const Menu* file = menu->GetSubMenu(0);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(menu->GetMenuString(0, MF_BYPOSITION), "文件");
  EXPECT_EQ(file->GetMenuItemCount(), 3);
  EXPECT_EQ(file->GetMenuState(1, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
  // By command the item is found by its number; by position the index counts separators too, as
  // the line above shows.
  EXPECT_EQ(file->GetMenuState(32801, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  EXPECT_EQ(Menu::Load(374)->FindCommand(32800)->flags & MF_CHECKED, MF_CHECKED);
  EXPECT_EQ(LoadString(200), "请输入起点x数据!");
  // The escapes for quotes and tabs are already resolved in the stored text.
  EXPECT_EQ(LoadString(201), "Line \"one\"\tand tab");
  EXPECT_EQ(LoadString(202), "");
  const BitmapResource* strip = module.FindBitmap(371);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->size, (Size{64, 16}));
  // The image path is taken relative to the resource file's directory, not to the working
  // directory.
  EXPECT_EQ(strip->file, std::filesystem::path(TEST_DATA_DIR) / "images/tree.png");
  const ToolbarResource* toolbar = module.FindToolbar(4176);
  ASSERT_NE(toolbar, nullptr);
  EXPECT_EQ(toolbar->commands, (std::vector<int>{4181, 0, 4182}));
  EXPECT_NE(module.FindIcon(128), nullptr);
}

TEST_F(ResourcesTest, AFaultyFileSaysWhereAndAddsNothing) {
  struct Case {
    const char* text;
    const char* where;
  };
  // Each text has one fault, and only a part of the message is compared. Lines count from 1: in
  // the first case one line break comes before "widht", so the message says 2.
  const Case cases[] = {
      {"dialog 1 {\n  edit 5 \"x\" widht 3\n}", ":2: unknown control option 'widht'"},
      {"dialog 1 {\n  edit 5\n  edit 5\n}", "uses number 5 twice"},
      {"strings {\n  10 \"open\n}", ":2: unterminated string"},
      {"menu 4 {\n popup \"a\" {\n item 1 \"x\"\n}", ":4: expected 'item', 'popup', 'separator' or '}'"},
      {"bitmap 12x \"a.png\"", ":1: bad number '12x'"},
      {"ribbon 1 { category \"a\" { group } }", ":1: expected 'panel'"},
      {"ribbon 1 { tabs {\n button 5 \"a\"\n check 6 \"b\" } }", ":3: only buttons stand beside the tabs"},
      {"ribbon 1 { quick-access { 5 \"a\" \"b\" } }", ":1: expected '}' or a command number"},
      {"window 1 { }", ":1: unknown resource kind 'window'"},
      {"dialog 1 { font \"A\" 0 }", ":1: font size must be positive"},
      {"strings { 1 \"a\\q\" }", ":1: unknown escape \\q"},
      {"dialog 1 { row { edit 2 } ", ":1: expected '}'"},
      {"menu 2 { item 1 \"x\" } @", ":1: unexpected character '@'"},
  };
  for (const Case& c : cases) {
    // A new module for each case, so nothing from an earlier one can hide a resource added by
    // mistake.
    ResourceModule fresh("fresh");
    fresh.AddString(1, "kept");
    std::string error;
    EXPECT_FALSE(fresh.LoadText(c.text, {}, &error, "bad.uires")) << c.text;
    EXPECT_NE(error.find(c.where), std::string::npos) << c.text << " -> " << error;
    // Loading is all or nothing. In the first case the dialog has been read in part when the fault
    // is met, yet no dialog 1 appears, and the string that was there before stays.
    EXPECT_EQ(*fresh.FindString(1), "kept");
    EXPECT_EQ(fresh.FindDialog(1), nullptr) << c.text;
    EXPECT_EQ(fresh.FindMenu(4), nullptr) << c.text;
  }
  std::string error;
  // A file that cannot be read gives an error in the same way and leaves the loaded resources
  // alone.
  EXPECT_FALSE(module.LoadFile("/no/such/file.uires", &error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
  EXPECT_NE(module.FindDialog(100), nullptr);
}

TEST_F(ResourcesTest, TheCurrentModuleIsSearchedFirst) {
  ResourceModule& library = Desktop::Get().GetResources().AddModule("library");
  // 200 is in both modules and 900 only here, so one shows the order of the search and the other
  // that it goes on to later modules.
  ASSERT_TRUE(library.LoadText("strings { 200 \"library text\" 900 \"only here\" }", {}));
  EXPECT_EQ(LoadString(200), "请输入起点x数据!");  // modules in the order they were added
  EXPECT_EQ(LoadString(900), "only here");
  {
    // Makes the library the current module until the block ends; after that the order of adding
    // counts again.
    ScopedResourceModule guard(&library);
    EXPECT_EQ(LoadString(200), "library text");
  }
  EXPECT_EQ(LoadString(200), "请输入起点x数据!");
  // Adding a name that is already there returns the existing module with its contents.
  EXPECT_EQ(&Desktop::Get().GetResources().AddModule("library"), &library);
}

TEST_F(ResourcesTest, LaterFilesReplaceResourcesOfTheSameNumber) {
  // The text starts with a UTF-8 byte order mark, which must be skipped and not read as part of
  // the first word.
  ASSERT_TRUE(module.LoadText("\xEF\xBB\xBFstrings { 200 \"replaced\" }", {}));
  EXPECT_EQ(LoadString(200), "replaced");
  // Only the same number is replaced; the other strings of the earlier file stay.
  EXPECT_EQ(LoadString(201), "Line \"one\"\tand tab");
}

TEST_F(ResourcesTest, ShownTextsPassTheTranslatorAndTheResourcesKeepTheirs) {
  // The brackets mark each pass through the translator, so a text translated twice would show up
  // as "<<...>>". Empty texts are returned as they are.
  Desktop::Get().SetTextTranslator([](const std::string& text) { return text.empty() ? text : "<" + text + ">"; });
  Dialog dialog(100);
  ASSERT_TRUE(dialog.Create(100, nullptr));
  EXPECT_EQ(dialog.GetWindowText(), "<样例>");
  EXPECT_EQ(dialog.GetDlgItemText(1010), "<显示>");
  EXPECT_EQ(dialog.GetDlgItemText(1001), "") << "empty texts stay empty";
  auto* combo = dynamic_cast<ComboBox*>(dialog.GetDlgItem(1020));
  ASSERT_NE(combo, nullptr);
  // The entries of a combo box are translated too, so a search has to use the shown text.
  EXPECT_GE(combo->FindStringExact(-1, "<equal to>"), 0);
  EXPECT_EQ(Menu::Load(374)->GetSubMenu(0)->GetSubMenu(3)->GetMenuString(32800, MF_BYCOMMAND), "<打开>") << "nested popups too";
  EXPECT_EQ(LoadString(200), "<请输入起点x数据!>");
  // Only the shown copies are translated. The module keeps the original, or the next dialog made
  // from it would translate an already translated text.
  EXPECT_EQ(module.FindDialog(100)->caption, "样例");
  EXPECT_EQ(module.FindMenu(300)->GetMenuString(0, MF_BYPOSITION), "文件");
  dialog.DestroyWindow();

  // A modal dialog shows its texts through the translator as a modeless one does.
  std::string caption, label;
  // The function is queued first and runs while DoModal has the dialog open, so the texts are read
  // then. It must end the dialog itself, and the number it gives is what DoModal returns.
  driver.QueueModal([&](Dialog& shown) {
    caption = shown.GetWindowText();
    label = shown.GetDlgItemText(1010);
    shown.EndDialog(IDOK);
  });
  EXPECT_EQ(Dialog(100).DoModal(), IDOK);
  EXPECT_EQ(caption, "<样例>");
  EXPECT_EQ(label, "<显示>");
  EXPECT_EQ(module.FindDialog(100)->caption, "样例");
}

}  // namespace
}  // namespace plat::ui
