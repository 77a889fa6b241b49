// The levels page: the variable shown and its levels, added and deleted,
// in Chinese and English.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "color_bar_dialog_fixture.h"
#include "display/adjust_contour_data.h"
#include "display/dlg_modify_color_bar_value.h"
#include "platform/ui/messages.h"

namespace {

namespace ui = plat::ui;

// Works the levels page through its controls and compares three places that hold the levels: the
// entries of the list box, the list of the variable and the list of the bar. They have to agree
// after each change made through the page.
class LevelsPage : public display_test::ColorBarDocument {
protected:
    ~LevelsPage() override { page_.DestroyWindow(); }

    void Open(const char* language = "CHS") {
        CSystemConfig::GetInstance()->SetLanguage(language);
        ASSERT_TRUE(page_.Create(CDlgModifyColorBarValue::IDD, &host_));
        page_.ShowWindow(ui::SW_SHOW);
    }
    ui::ListBox& List() { return *page_.GetDlgItemAs<ui::ListBox>(1187); }
    std::vector<std::string> Entries() {
        std::vector<std::string> entries;
        for (int i = 0; i < List().GetCount(); ++i) entries.push_back(List().GetText(i));
        return entries;
    }
    // Returns a copy, so a list taken before a change can still be compared after it.
    std::vector<std::string> Levels(const std::string& name) {
        const std::list<std::string>& levels = Variable(name).GetValueList();
        return {levels.begin(), levels.end()};
    }
    void Add(const std::string& text) {
        page_.SetDlgItemText(1191, text);
        // Sends the button's command straight to the page: the low word is the control id, and a
        // high word of 0 means clicked. The page's handler has run when SendMessage returns.
        page_.SendMessage(ui::WM_COMMAND, 1169, 0);
    }
    void Delete(const std::vector<int>& indices) {
        // Index -1 clears the selection of all entries. Without it, the entry the page selected
        // after the last addition or deletion would be deleted along with the given ones.
        List().SetSel(-1, false);
        for (int index : indices) List().SetSel(index, true);
        page_.SendMessage(ui::WM_COMMAND, 1188, 0);
    }

    CDlgModifyColorBarValue page_{&host_};
};

TEST_F(LevelsPage, ShowsTheCurrentVariableWithItsLevelsAndRange) {
    Open();
    auto* names = page_.GetDlgItemAs<ui::ComboBox>(1261);
    EXPECT_EQ(names->GetLBText(names->GetCurSel()), "Sx");
    const int sy = names->FindStringExact(-1, "Sy");
    // A name that is not in the list gives -1, which must not be passed on to UserSelect.
    ASSERT_GE(sy, 0);
    EXPECT_EQ(Entries(), Levels("Sx"));
    EXPECT_EQ(page_.GetDlgItemText(1180), "Max:100.000000");
    EXPECT_EQ(page_.GetDlgItemText(1179), "Min:0.000000");
    EXPECT_EQ(page_.GetDlgItemText(1169), "<<    增加");

    // Another variable: current everywhere, the bar takes its levels.
    names->UserSelect(sy);
    EXPECT_EQ(document_.GetTirnContour().GetContourDataCol()->GetCurrentContourDataName(), "Sy");
    EXPECT_EQ(Entries(), Levels("Sy"));
    EXPECT_EQ(Bar().GetList(), Levels("Sy"));
    // The same again does nothing: the page is not refilled.
    const std::vector<std::string> shown = Entries();
    // Changes the levels behind the page's back. If selecting "Sy" again refilled the list box, it
    // would now hold the single entry "1".
    Variable("Sy").SetValueList({"1"});
    names->UserSelect(sy);
    EXPECT_EQ(Entries(), shown);
}

TEST_F(LevelsPage, AddsATypedLevelOnceAndNoTextThatIsNoNumber) {
    Open();
    const std::size_t before = Levels("Sx").size();
    Add("5");
    // The level is held in the form AdjustDoubleData gives it, not as typed, so the list is
    // searched for that form.
    const std::string five = CAdjustContourData::AdjustDoubleData(5);
    EXPECT_EQ(Levels("Sx").size(), before + 1);
    // The first entry after the first that begins with the new text is selected.
    EXPECT_EQ(List().GetText(List().GetSelItems().at(0)).rfind(five, 0), 0u);
    EXPECT_EQ(page_.GetDlgItemText(1191), "");
    EXPECT_EQ(Bar().GetList(), Levels("Sx")) << "the bar was redrawn with it";
    Add("5");
    EXPECT_EQ(Levels("Sx").size(), before + 1) << "a level already held";
    // "1x" begins with a number, so it shows that the whole text has to be one.
    for (const char* text : {"abc", "", "1x"}) {
        Add(text);
        EXPECT_EQ(Levels("Sx").size(), before + 1) << "'" << text << "' adds nothing";
    }
}

TEST_F(LevelsPage, DeletesTheSelectedLevelsAndSelectsANeighbour) {
    Open();
    struct Case {
        std::vector<int> deleted;
        int selectedAfter;  // -1: the last entry
    };
    // Each case works on the list the one before has left, so the indices count in the shortened
    // list. Deleting entry 3 selects entry 2, deleting the first selects the new first, and
    // deleting several or none selects the last.
    const Case cases[] = {{{3}, 2}, {{1, 4}, -1}, {{0}, 0}, {{}, -1}};
    for (const Case& c : cases) {
        const std::vector<std::string> before = Entries();
        Delete(c.deleted);
        const std::vector<std::string> after = Entries();
        EXPECT_EQ(after.size(), before.size() - c.deleted.size());
        // Looks for the deleted texts, not just the new length, so removing the wrong entry would
        // show. This needs the levels to be distinct.
        for (int index : c.deleted) EXPECT_EQ(std::count(after.begin(), after.end(), before[index]), 0);
        const int expected = c.selectedAfter < 0 ? List().GetCount() - 1 : c.selectedAfter;
        EXPECT_EQ(List().GetSelItems(), std::vector<int>{expected});
    }
    // With no entry left there is no neighbour to select, so this case stands outside the table
    // and checks just that the page and the variable are both empty.
    std::vector<int> all(List().GetCount());
    for (int i = 0; i < static_cast<int>(all.size()); ++i) all[i] = i;
    Delete(all);
    EXPECT_TRUE(Entries().empty());
    EXPECT_TRUE(Levels("Sx").empty());
}

TEST_F(LevelsPage, EnglishCaptions) {
    Open("ENG");
    EXPECT_EQ(page_.GetDlgItemText(2140), "Variable");
    EXPECT_EQ(page_.GetDlgItemText(2141), "Color bar");
    EXPECT_EQ(page_.GetDlgItemText(1169), "<< Add");
    EXPECT_EQ(page_.GetDlgItemText(1188), "Delete");
    EXPECT_EQ(page_.GetDlgItemText(2084), "Color map variable");
}

}  // namespace
