// The excavation process dialog and its text preview on the current data
// set's scheme, run modally through the headless driver with a private
// UISetting.ini and queued answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "display/ui_setting.h"
#include "excavation_fixture.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/messages.h"
#include "platform/ui/notify.h"
#include "setup/dlg_load_ctrol2.h"
#include "setup/dlg_look_up_kw_data.h"

namespace {

using namespace plat::ui;
using setup_test::Click;
using setup_test::ItemOf;
using setup_test::Type;

// Ids of the dialog's controls. The two spins belong to the row list and to the step count; the
// total counts steps over all groups.
constexpr int kTotal = 1107, kGroups = 1109, kRows = 2221, kRowSpin = 2223, kSteps = 1193, kStepSpin = 2040;
// These boxes edit the row selected in the row list, not the group as a whole.
constexpr int kMaterial = 1185, kAxis = 2222, kStart = 1189, kLength = 1113;
constexpr int kAdd = 1259, kModify = 1117, kDelete = 1194, kImport = 1257, kPreview = 2031;

// The cast is unchecked, so it may be applied to the excavation dialog alone and not to the
// preview that some scripts open from it.
CDlgLoadCtrol2& Dlg(Dialog& dialog) { return static_cast<CDlgLoadCtrol2&>(dialog); }
ComboBox& Rows(Dialog& d) { return ItemOf<ComboBox>(d, kRows); }
void Press(Dialog& d, int id) { d.SendMessage(WM_COMMAND, id, 0); }

// Returns a copy, which stays valid for comparisons after the dialog has closed.
std::vector<double> Materials(Dialog& d) { return Dlg(d).GetWorkingGroup().m_vecMaterial; }

class ExcavationDialog : public setup_test::WorkflowDocument {
protected:
    // Refers to the scheme held by the data set. Tests fill it before opening, and see what a
    // button changed while the dialog is still open.
    CTirnLoadCtrolData& Scheme() { return *file->GetLoadCtrolData2(); }
    // Answers the modal result, which is IDCANCEL when the script returns without closing the
    // dialog.
    int Run(std::function<void(Dialog&)> script) { return RunModal<CDlgLoadCtrol2>(std::move(script)); }

    // Two groups: 3 steps of material 2 along X from -10 by 5 m, then 2
    // steps of material 3 along Y from 0 by 2.5 m with all of material 4.
    void FillTwoGroups() {
        // AppendRow takes material, axis, start and length in the order of the text format's
        // columns. The groups are added to those already there, so a second call on the same
        // scheme makes four.
        CtrolDataKW first;
        first.m_dStepCount = 3;
        first.AppendRow(2, 1, -10, 5);
        CtrolDataKW second;
        second.m_dStepCount = 2;
        second.AppendRow(3, 2, 0, 2.5);
        second.AppendRow(4, 0, 0, 0);
        Scheme().AppendKWData(&first);
        Scheme().AppendKWData(&second);
    }
    // OK writes this file, so its absence serves the tests as proof that nothing was confirmed.
    std::filesystem::path ExcaFile() const { return WorkFolder() / "input" / "Exca_support.txt"; }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& box : driver.MessageBoxes()) texts.push_back(box.text);
        return texts;
    }
};

TEST_F(ExcavationDialog, OpensOnTheSchemeWithItsOwnMode) {
    // Remembered check states no longer decide which box is ticked.
    SetUISettingInt("DlgLoadCtrol2", "ZL", 1);
    // These two keys fill the single row that the dialog offers while the scheme has no groups. In
    // the second run below the first group supplies the row, and the material is 2 instead of 7.
    SetUISettingString("DlgLoadCtrol2", "KWFA_CLH", "7");
    SetUISettingString("DlgLoadCtrol2", "QSZB", "1.5");
    Scheme().m_dSxx = -1.0e7;
    Run([](Dialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(1054), BST_CHECKED);
        EXPECT_EQ(d.IsDlgButtonChecked(1055), BST_UNCHECKED);
        EXPECT_EQ(d.GetDlgItemText(1192), "-1e7");
        EXPECT_EQ(d.GetDlgItemText(1103), "0");
        EXPECT_EQ(d.GetDlgItemText(kMaterial), "7");
        EXPECT_EQ(d.GetDlgItemText(kStart), "1.5");
        EXPECT_EQ(Rows(d).GetCount(), 1);
        EXPECT_EQ(ItemOf<ComboBox>(d, kGroups).GetCount(), 0);
        // The boxes act as a pair: ticking one clears the other, and the mode goes into the scheme
        // at once.
        Click(d, 1055);
        EXPECT_EQ(d.IsDlgButtonChecked(1054), BST_UNCHECKED);
        EXPECT_EQ(d.IsDlgButtonChecked(1055), BST_CHECKED);
    });
    EXPECT_EQ(Scheme().m_nStressMode, 3) << "a mode click stays after Cancel";

    // A zero total shows, and so stores, the sum of the groups' steps.
    FillTwoGroups();
    Run([](Dialog& d) {
        EXPECT_EQ(d.GetDlgItemText(kTotal), "5");
        EXPECT_EQ(ItemOf<ComboBox>(d, kGroups).GetCurSel(), 0);
        EXPECT_EQ(Materials(d), std::vector<double>{2});
        EXPECT_EQ(d.GetDlgItemText(kSteps), "3");
    });
    // This run was not confirmed either, so the sum 3 + 2 = 5 was stored without OK.
    EXPECT_EQ(Scheme().m_dTotalSteps, 5);
    EXPECT_FALSE(std::filesystem::exists(ExcaFile()));
}

TEST_F(ExcavationDialog, EnglishCaptionsWhenTheLanguageIsNotChinese) {
    SetLanguage("ENG");
    Run([this](Dialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Parameter setting in excavation");
        EXPECT_EQ(d.GetDlgItemText(1257), "Load");
        EXPECT_EQ(d.GetDlgItemText(2089), "Total number");
        // Queued before the button is pressed, because the press does not return until the preview
        // is closed.
        driver.QueueModal([](Dialog& preview) { EXPECT_EQ(preview.GetWindowText(), "look up"); });
        Press(d, kPreview);
    });
}

TEST_F(ExcavationDialog, RowListFollowsTypedCountsWithinTheSolversLimit) {
    struct Case {
        const char* typed;
        std::vector<double> materials;
        bool refused;
    };
    // Starting from rows {7, 8}, a typed 5 fills up with copies of the last row. 0 and -1 are
    // dropped silently and the old count returns, while 2000 and 100000000 are refused with a
    // message.
    for (const Case& c : {Case{"5", {7, 8, 8, 8, 8}, false}, Case{"0", {7, 8}, false}, Case{"-1", {7, 8}, false},
                          Case{"2000", {7, 8}, true}, Case{"100000000", {7, 8}, true}}) {
        SCOPED_TRACE(c.typed);
        // The driver collects boxes across runs, so the count at the end of each case needs an
        // empty start.
        driver.ClearMessageBoxes();
        Run([&](Dialog& d) {
            Type(d, kMaterial, "7");
            // The new row becomes the selected one, so the 8 typed next goes into the second row
            // and leaves the 7 alone.
            ItemOf<SpinButtonCtrl>(d, kRowSpin).UserClickDown();
            Type(d, kMaterial, "8");
            // Inside the lambda a failed assertion ends the script, not the whole test.
            ASSERT_EQ(Materials(d), (std::vector<double>{7, 8}));
            ItemOf<ComboBox>(d, kRows).UserType(c.typed);
            // The typed count takes effect when the focus leaves the list, so the test moves it to
            // another box.
            d.GetDlgItem(kSteps)->SetFocus();
            EXPECT_EQ(Materials(d), c.materials);
            EXPECT_EQ(Rows(d).GetCount(), static_cast<int>(c.materials.size()));
        });
        EXPECT_EQ(driver.MessageBoxes().size(), c.refused ? 1u : 0u);
    }
}

TEST_F(ExcavationDialog, RowUpDownAddsAndRemovesRows) {
    Run([](Dialog& d) {
        auto& spin = ItemOf<SpinButtonCtrl>(d, kRowSpin);
        spin.UserClickUp();  // the upper arrow proposes -1: with one row, nothing
        EXPECT_EQ(Rows(d).GetCount(), 1);
        Type(d, kStart, "1.25");
        spin.UserClickDown();
        // A new row starts as a copy of the selected one, hence 1.25 twice. The 9 typed next
        // changes the second row alone.
        EXPECT_EQ(Dlg(d).GetWorkingGroup().m_vecStart, (std::vector<double>{1.25, 1.25}));
        Type(d, kStart, "9");
        Rows(d).UserSelect(0);
        EXPECT_EQ(d.GetDlgItemText(kStart), "1.25");
        spin.UserClickUp();  // removes the first row: no row stays selected
        EXPECT_EQ(Dlg(d).GetWorkingGroup().m_vecStart, std::vector<double>{9});
        EXPECT_EQ(Rows(d).GetCurSel(), -1);
        // With no row selected there is nothing for these boxes to edit, so they are disabled.
        EXPECT_FALSE(d.GetDlgItem(kStart)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(kAxis)->IsWindowEnabled());
    });
}

// The upper arrow lowers the count and the lower one raises it. The limit stops a step down but
// does not lift a smaller value: 0 stays 0, and 1 stays 1.
TEST_F(ExcavationDialog, StepUpDownNeverGoesBelowOne) {
    Run([](Dialog& d) {
        auto& spin = ItemOf<SpinButtonCtrl>(d, kStepSpin);
        spin.UserClickUp();
        EXPECT_EQ(d.GetDlgItemText(kSteps), "0");
        spin.UserClickDown();
        EXPECT_EQ(d.GetDlgItemText(kSteps), "1");
        spin.UserClickUp();
        EXPECT_EQ(d.GetDlgItemText(kSteps), "1");
        Type(d, kSteps, "3");
        spin.UserClickUp();
        // Read from the working group, which shows that the arrow changes the data along with the
        // text: 3 becomes 2.
        EXPECT_EQ(Dlg(d).GetWorkingGroup().m_dStepCount, 2);
    });
}

TEST_F(ExcavationDialog, GroupButtonsAskAndChangeTheSchemeAtOnce) {
    Run([&](Dialog& d) {
        // Typing changes the working group only; Add puts it into the scheme. The steps 4 and 6
        // make the total 10, and the group just added is the selected one.
        Type(d, kSteps, "4");
        Type(d, kMaterial, "2");
        Press(d, kAdd);
        Type(d, kSteps, "6");
        Press(d, kAdd);
        EXPECT_EQ(d.GetDlgItemText(kTotal), "10");
        EXPECT_EQ(ItemOf<ComboBox>(d, kGroups).GetCurSel(), 1);

        Type(d, kSteps, "1");
        // The answer has to be waiting before the press, since the question is asked and answered
        // within it.
        driver.QueueMessageBoxAnswer(IDNO);
        Press(d, kModify);
        EXPECT_EQ(Scheme().GetKWDataByIndex(1)->m_dStepCount, 6);
        driver.QueueMessageBoxAnswer(IDYES);
        // After the refusal the typed 1 is still in the box, so the second press can store it
        // without new input. The total drops from 10 to 4 + 1 = 5.
        Press(d, kModify);
        EXPECT_EQ(Scheme().GetKWDataByIndex(1)->m_dStepCount, 1);
        EXPECT_EQ(d.GetDlgItemText(kTotal), "5");

        driver.QueueMessageBoxAnswer(IDNO);
        Press(d, kDelete);
        EXPECT_EQ(Scheme().GetKWDataCount(), 2);
        driver.QueueMessageBoxAnswer(IDYES);
        Press(d, kDelete);
        EXPECT_EQ(Scheme().GetKWDataCount(), 1);
        // After the delete the remaining group is selected and loaded, so the boxes show its 4
        // steps.
        EXPECT_EQ(ItemOf<ComboBox>(d, kGroups).GetCurSel(), 0);
        EXPECT_EQ(d.GetDlgItemText(kSteps), "4");
        EXPECT_EQ(d.GetDlgItemText(kTotal), "4");
    });
    // Two questions each for Modify and Delete; the two presses of Add asked nothing.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"正在执行修改操作，是否继续修改", "正在执行修改操作，是否继续修改",
                                                    "正在执行删除操作，是否继续删除", "正在执行删除操作，是否继续删除"}));
    EXPECT_EQ(Scheme().GetKWDataCount(), 1) << "the buttons' work stays after Cancel";
    EXPECT_FALSE(std::filesystem::exists(ExcaFile()));
    // The inputs are remembered by OK, not by the group buttons, so the key still gives the
    // fallback.
    EXPECT_EQ(GetUISettingString("DlgLoadCtrol2", "KWBS", "none"), "none");
}

TEST_F(ExcavationDialog, ChangingAStartByHalfAMetreAsksBeforeSwitchingGroups) {
    FillTwoGroups();
    // 1.2 and the 1.7 typed later share the whole part 1, so a comparison of whole numbers would
    // miss the change.
    Scheme().GetKWDataByIndex(0)->m_vecStart[0] = 1.2;
    // The order matters: No leaves 1.2 in the scheme for the second pass. With Yes first, typing
    // 1.7 again would change nothing and no question would come.
    for (const int answer : {IDNO, IDYES}) {
        driver.ClearMessageBoxes();
        Run([&](Dialog& d) {
            Type(d, kStart, "1.7");
            driver.QueueMessageBoxAnswer(answer);
            ItemOf<ComboBox>(d, kGroups).UserSelect(1);
            // Either answer lets the switch go ahead; it decides only what becomes of the edit.
            EXPECT_EQ(Materials(d), (std::vector<double>{3, 4}));
            // Back to the first group: it is unchanged against itself now.
            ItemOf<ComboBox>(d, kGroups).UserSelect(0);
        });
        ASSERT_EQ(driver.MessageBoxes().size(), 1u);
        EXPECT_EQ(driver.MessageBoxes()[0].text, "当前选中开挖大步的数据发生了变更，是否需要保存?Y:保存;N:放弃;");
        EXPECT_EQ(Scheme().GetKWDataByIndex(0)->m_vecStart[0], answer == IDYES ? 1.7 : 1.2);
    }
}

TEST_F(ExcavationDialog, ImportReadsDoublesAndAsksWhetherToClear) {
    FillTwoGroups();
    const std::filesystem::path text = sandbox.Root() / "scheme.txt";
    // The lines give the total 9, then group 1 with 2 steps, then a row of material 5, axis 1,
    // start 4512345.67 and length 2. A float could hold that start only as 4512345.5, so the value
    // shows that doubles are read.
    setup_test::WriteBytes(text, "9\n\n1\t2\n5\t1\t4512345.67\t2\n\n");
    struct Case {
        int answer;
        int groups;
    };
    // No adds the imported group to the two present, making 3. Yes clears those 3 first and leaves
    // 1.
    for (const Case& c : {Case{IDNO, 3}, Case{IDYES, 1}}) {
        driver.QueueFiles({text});
        driver.QueueMessageBoxAnswer(c.answer);
        Run([](Dialog& d) { Press(d, kImport); });
        ASSERT_EQ(Scheme().GetKWDataCount(), c.groups);
        const CtrolDataKW& last = *Scheme().GetKWDataByIndex(c.groups - 1);
        EXPECT_EQ(last.m_vecStart, std::vector<double>{4512345.67});
        // The total comes from the first line of the text, not from the 2 steps of the imported
        // group.
        EXPECT_EQ(Scheme().m_dTotalSteps, 9);
    }
    ASSERT_FALSE(driver.FileDialogs().empty());
    EXPECT_EQ(driver.FileDialogs()[0].filters.size(), 1u);
    EXPECT_EQ(driver.FileDialogs()[0].title, "读取开挖方案");

    driver.ClearMessageBoxes();
    const std::filesystem::path unreadable = sandbox.Root() / "folder.txt";  // exists, but is no file
    std::filesystem::create_directories(unreadable);
    driver.QueueFiles({unreadable});
    driver.QueueMessageBoxAnswer(IDNO);
    Run([](Dialog& d) { Press(d, kImport); });
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(), "读取文件失败!");
    // A failed import leaves the existing group in place.
    EXPECT_EQ(Scheme().GetKWDataCount(), 1);
}

TEST_F(ExcavationDialog, OkWritesTheSchemeSwitchesTheProcessAndSavesTheInputs) {
    // Starts at 1 so that the switch to 0 made by OK can be seen.
    file->SetCommonLoadControl(1);
    FillTwoGroups();
    EXPECT_EQ(Run([](Dialog& d) {
                  Type(d, 1192, "-2.5e6");
                  Type(d, 1104, "3");
                  Type(d, 1106, "4");
                  Press(d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(Scheme().m_dSxx, -2.5e6);
    EXPECT_EQ(Scheme().m_dSzx, 3);
    EXPECT_EQ(Scheme().m_dSyz, 4);
    // The file must match the scheme's buffer byte for byte, with each LF written as CR LF. The
    // lambda builds that text and is called on the spot.
    EXPECT_EQ(setup_test::ReadBytes(ExcaFile()), [&] {
        std::string text = Scheme().GetKWBuffer();
        std::string crlf;
        for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return crlf;
    }());
    EXPECT_EQ(file->IsCommonLoadControl(), 0);
    EXPECT_EQ(GetUISettingString("DlgLoadCtrol2", "SXX", ""), "-2.5e6");
    // The key SYZ_1 holds the value of m_dSzx and SYZ_2 that of m_dSyz. The test uses 3 and 4 so
    // that a swap would show.
    EXPECT_EQ(GetUISettingString("DlgLoadCtrol2", "SYZ_1", ""), "3");
    EXPECT_EQ(GetUISettingString("DlgLoadCtrol2", "SYZ_2", ""), "4");
    EXPECT_EQ(GetUISettingString("DlgLoadCtrol2", "KWBS", ""), "3");
    EXPECT_EQ(GetUISettingInt("DlgLoadCtrol2", "YL", 0), 1);

    // A new data set reads the stresses back into their own fields.
    CTirnLoadCtrolData next;
    // Constructing the object is enough to load the remembered stresses; no dialog is involved.
    EXPECT_EQ(next.m_dSxx, -2.5e6);
    EXPECT_EQ(next.m_dSzx, 3);
    EXPECT_EQ(next.m_dSyz, 4);
}

TEST_F(ExcavationDialog, CancelAfterAddKeepsTheGroupAndWritesNothing) {
    EXPECT_EQ(Run([](Dialog& d) {
                  Type(d, kSteps, "2");
                  Press(d, kAdd);
                  Type(d, 1192, "5");
              }),
              IDCANCEL);
    EXPECT_EQ(Scheme().GetKWDataCount(), 1);
    // The stress typed into box 1192 reaches the scheme only with OK, unlike the group, which Add
    // stored at once.
    EXPECT_EQ(Scheme().m_dSxx, 0);
    EXPECT_FALSE(std::filesystem::exists(ExcaFile()));
    EXPECT_FALSE(SettingsWritten());
}

TEST_F(ExcavationDialog, ANonNumberStopsOkAddAndModify) {
    struct Case {
        int box;
        int button;
    };
    // Each button checks the numbers before it acts, whether the bad text is in a stress box, the
    // total, a row's box or the step count.
    for (const Case& c : {Case{1192, IDOK}, Case{kTotal, IDOK}, Case{kStart, IDOK}, Case{kLength, kAdd},
                          Case{kSteps, kModify}}) {
        SCOPED_TRACE(c.box);
        driver.ClearMessageBoxes();
        FillTwoGroups();
        // Counted after filling, because the scheme keeps its groups from case to case and grows
        // by two each time.
        const int groups = Scheme().GetKWDataCount();
        Run([&](Dialog& d) {
            Type(d, c.box, "abc");
            Press(d, c.button);
            // The focus goes to the box with the bad text, so the user lands where the correction
            // is due.
            EXPECT_EQ(Window::GetFocus(), d.GetDlgItem(c.box));
        });
        // Exactly one message: Modify refuses the text before it would ask its own question, for
        // which no answer is queued.
        EXPECT_EQ(Messages(), std::vector<std::string>{NumberEntryMessage()});
        EXPECT_EQ(Scheme().GetKWDataCount(), groups);
        EXPECT_FALSE(std::filesystem::exists(ExcaFile()));
    }
}

TEST_F(ExcavationDialog, AFailedWriteIsNamedAndKeepsTheDialogOpen) {
    file->SetCommonLoadControl(1);
    // The work folder is a file: no input folder can be made in it.
    setup_test::WriteBytes(sandbox.Root() / "plain", "x");
    CSystemConfig::GetInstance()->SetWorkPath((sandbox.Root() / "plain").string());
    Run([](Dialog& d) {
        Press(d, IDOK);
        EXPECT_FALSE(d.IsEnded());
    });
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_NE(driver.MessageBoxes()[0].text.find("Exca_support.txt"), std::string::npos);
    // The process flag and the settings stay as they were, so OK must have the file written before
    // it touches either.
    EXPECT_EQ(file->IsCommonLoadControl(), 1);
    EXPECT_FALSE(SettingsWritten());
}

// The preview's text rebuilds the scheme, or the working group while the
// scheme has none.
TEST_F(ExcavationDialog, PreviewRebuildsFromTheEditedText) {
    struct Case {
        const char* name;
        bool schemeHasGroups;
        std::string text;  // empty: confirmed unchanged
        int groups;
        std::vector<double> lastMaterials;
        double total;
    };
    // The total is taken from the text: 7 stays 7 although the steps add up to 5 or 3. After a
    // rebuild the last group is the working one, hence {3, 4} even for unchanged text. Emptied
    // text removes the groups but keeps the total 5 and the working rows. Without groups in the
    // scheme the text goes into the working group, where the later group line wins and leaves {9}.
    const std::vector<Case> cases{
        {"unchanged", true, "", 2, {3, 4}, 5},
        {"LF only with a blank line", true, "7\n\n1\t3\n2\t1\t-10\t5\n\n1\t2\n6\t2\t0\t2.5\n", 2, {6}, 7},
        {"last row without a line end", true, "7\r\n\r\n1\t3\r\n2\t1\t-10\t5\r\n2\t1\t5\t5", 1, {2, 2}, 7},
        {"emptied", true, "\r\n", 0, {2}, 5},
        {"two group lines, no groups", false, "1\r\n\r\n1\t3\r\n2\t1\t0\t1\r\n1\t2\r\n9\t0\t0\t0\r\n", 0, {9}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scheme lives in the data set and outlasts each dialog, so groups and total are reset
        // for every case.
        Scheme().Clear();
        Scheme().m_dTotalSteps = 0;
        if (c.schemeHasGroups) FillTwoGroups();
        std::vector<double> working;
        Run([&](Dialog& d) {
            driver.QueueModal([&](Dialog& preview) {
                if (!c.schemeHasGroups) {
                    // The text of an empty scheme: total 1, a blank line, group 1 with 0 steps and
                    // a single row of zeros.
                    EXPECT_EQ(preview.GetDlgItemText(2225), "1\r\n\r\n1\t0\r\n0\t0\t0\t0\r\n");
                }
                if (!c.text.empty()) ItemOf<Edit>(preview, 2225).UserReplaceText(c.text);
                Press(preview, IDOK);
            });
            Press(d, kPreview);
            // Read after the preview has closed and before the dialog itself goes away.
            working = Materials(d);
        });
        ASSERT_EQ(Scheme().GetKWDataCount(), c.groups);
        EXPECT_EQ(working, c.lastMaterials);
        EXPECT_EQ(Scheme().m_dTotalSteps, c.total);
    }
}

}  // namespace
