// The markup font dialog behind the property grid's font rows: TrueType and
// shape names, the property written at every choice and again at OK.
#include "display/dlg_markup_text_setting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/tq_resources.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "platform/ui/messages.h"
#include "platform/ui/property_grid.h"
#include "propgrid/prop_font_item.h"
#include "propgrid/prop_object.h"

namespace display_test {
namespace {

namespace ui = plat::ui;

// A grid that counts the changes it is told of.
class CountingGrid : public ui::PropertyGridCtrl {
public:
    void OnPropertyChanged(ui::PropertyGridProperty* property) const override {
        // The override is const, hence the mutable counters. It does not pass the call on to the
        // base class.
        ++changes;
        last = property;
    }
    mutable int changes = 0;
    mutable ui::PropertyGridProperty* last = nullptr;
};

class MarkupTextSetting : public ::testing::Test {
protected:
    MarkupTextSetting() {
        // The desktop is shared by the whole process, so each test starts from a reset one and
        // then puts its own driver in.
        ui::Desktop::Get().Reset();
        ui::Desktop::Get().SetDriver(&driver_);
        std::string error;
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(LoadTqResources(LIBRARY_RES_DIR, &error)) << error;
        font_.SetFontName("txt.shx");
        font_.SetBigFontName("gbcbig.shx");
        auto item = std::make_unique<CPropFontType>("字体", font_.GetFontName(), "", 0);
        item->SetPropFont(&font_);
        // The grid takes over ownership; item_ is a plain pointer into it for the tests to use and
        // must not be deleted.
        item_ = static_cast<CPropFontType*>(grid_.AddProperty(std::move(item), false, false));
    }
    // The body runs before the members are destroyed, so the desktop is reset while driver_ and
    // grid_ still exist.
    ~MarkupTextSetting() override { ui::Desktop::Get().Reset(); }

    // Lists the names the system would offer, then chooses one of them in
    // the font list, then presses the button.
    void QueueChoice(const std::string& name, int button) {
        // Name and button are captured by value, since the handler runs when a dialog opens, after
        // this function has returned. The tests that capture by reference open their dialog within
        // the same scope.
        driver_.QueueModal([name, button](ui::Dialog& dialog) {
            EXPECT_EQ(dialog.GetWindowText(), "字体设置");
            auto* fonts = dialog.GetDlgItemAs<ui::ComboBox>(CDlgMarkupTextSetting::kFontList);
            ASSERT_NE(fonts, nullptr);
            EXPECT_EQ(fonts->GetCount(), 0) << "nothing fills the lists";
            for (const char* listed : {"txt.shx", "宋体", "simplex.SHX"}) fonts->AddString(listed);
            // An empty name makes no choice and goes straight to the button.
            if (!name.empty()) {
                // The selection is set before the change message is sent, so the dialog's handler
                // finds the new name already current.
                fonts->SetCurSel(fonts->FindStringExact(-1, name));
                dialog.SendMessage(ui::WM_COMMAND,
                                   ui::MakeWParam(CDlgMarkupTextSetting::kFontList, ui::CBN_SELCHANGE), 0);
            }
            dialog.SendMessage(ui::WM_COMMAND, static_cast<ui::WParam>(button), 0);
        });
    }
    std::string RowText() const { return ui::PropertyValueToText(item_->GetValue()); }

    ui::HeadlessDriver driver_;
    // Declared before grid_ and so destroyed after it: the item in the grid holds a pointer to
    // this font.
    CKqPropFont font_;
    CountingGrid grid_;
    CPropFontType* item_ = nullptr;
};

TEST(MarkupFontKind, ShapeFontsEndInShxWhateverTheCase) {
    // The ending including its dot decides: ".shx" alone is a shape font, while "shx" and
    // "txt.shx.bak" are not. An empty name does not count as TrueType either.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", false},          {"txt.shx", false},  {"GBCBIG.SHX", false}, {"a.b.shx", false}, {".shx", false},
        {"宋体", true},       {"arial.ttf", true}, {"shx", true},         {"txt.shx.bak", true},
    };
    for (const auto& [name, trueType] : cases) EXPECT_EQ(CDlgMarkupTextSetting::IsTrueTypeName(name), trueType) << name;
}

TEST_F(MarkupTextSetting, ATrueTypeChoiceStoresTheShapeFontWithTheFlagAndOkShowsItInTheRow) {
    // Starts with the value the test rejects, so a handler that never ran cannot pass.
    bool bigFontEnabledAfterChoice = true;
    driver_.QueueModal([&](ui::Dialog& dialog) {
        auto* fonts = dialog.GetDlgItemAs<ui::ComboBox>(CDlgMarkupTextSetting::kFontList);
        ASSERT_NE(fonts, nullptr);
        fonts->AddString("宋体");
        fonts->SetCurSel(0);
        dialog.SendMessage(ui::WM_COMMAND, ui::MakeWParam(CDlgMarkupTextSetting::kFontList, ui::CBN_SELCHANGE), 0);
        bigFontEnabledAfterChoice = dialog.GetDlgItem(CDlgMarkupTextSetting::kBigFontList)->IsWindowEnabled();
        dialog.SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
    });
    item_->OnClickButton({0, 0});
    EXPECT_FALSE(bigFontEnabledAfterChoice);
    // The chosen face name itself is not stored: the property gets romanc.shx with the flag at 1,
    // and the big font keeps the name set in the constructor.
    EXPECT_EQ(font_.GetFontName(), "romanc.shx");
    EXPECT_EQ(font_.GetBigFontName(), "gbcbig.shx");
    EXPECT_EQ(font_.GetTrueType(), 1);
    EXPECT_EQ(RowText(), "romanc.shx");
    // The choice and the OK together reach the grid as one change.
    EXPECT_EQ(grid_.changes, 1);
    EXPECT_EQ(grid_.last, item_);
    ASSERT_EQ(driver_.ModalRuns().size(), 1u);
    EXPECT_EQ(driver_.ModalRuns()[0].templateId, CDlgMarkupTextSetting::kTemplate);
}

TEST_F(MarkupTextSetting, CancelAfterAChoiceKeepsItAndOkWithoutOneKeepsTheProperty) {
    // Set to 1 first, so that the 0 expected below shows the choice of a shape font clearing the
    // flag.
    font_.SetTrueType(1);
    QueueChoice("simplex.SHX", ui::IDCANCEL);
    // Cancel shows in the return value, 0 against 1 for OK, but rolls nothing back: name, flag and
    // row text keep what the choice wrote.
    EXPECT_EQ(ShowTextSettingDlg(&font_, item_, &grid_), 0);
    EXPECT_EQ(font_.GetFontName(), "simplex.SHX");
    EXPECT_EQ(font_.GetTrueType(), 0);
    EXPECT_EQ(RowText(), "simplex.SHX");

    // A TrueType property opens with the big-font list disabled; OK alone
    // writes the property back as it was.
    font_.SetFontName("romanc.shx");
    font_.SetTrueType(1);
    bool bigFontEnabledAtStart = true;
    driver_.QueueModal([&](ui::Dialog& dialog) {
        bigFontEnabledAtStart = dialog.GetDlgItem(CDlgMarkupTextSetting::kBigFontList)->IsWindowEnabled();
        dialog.SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
    });
    EXPECT_EQ(ShowTextSettingDlg(&font_, item_, &grid_), 1);
    // At opening the name decides, not the flag: romanc.shx leaves the big-font list enabled
    // although the flag is 1.
    EXPECT_TRUE(bigFontEnabledAtStart) << "romanc.shx is a shape font";
    EXPECT_EQ(font_.GetFontName(), "romanc.shx");
    EXPECT_EQ(font_.GetBigFontName(), "gbcbig.shx");
    EXPECT_EQ(font_.GetTrueType(), 1);
}

TEST_F(MarkupTextSetting, AFaceNameInThePropertyDisablesTheBigFontList) {
    font_.SetFontName("宋体");
    bool bigFontEnabledAtStart = true;
    driver_.QueueModal([&](ui::Dialog& dialog) {
        bigFontEnabledAtStart = dialog.GetDlgItem(CDlgMarkupTextSetting::kBigFontList)->IsWindowEnabled();
        dialog.SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
    });
    // Opened without a row or a grid. No choice is made before Cancel, so the face name must come
    // back untouched.
    EXPECT_EQ(ShowTextSettingDlg(&font_, nullptr, nullptr), 0);
    EXPECT_FALSE(bigFontEnabledAtStart);
    EXPECT_EQ(font_.GetFontName(), "宋体");
}

}  // namespace
}  // namespace display_test
