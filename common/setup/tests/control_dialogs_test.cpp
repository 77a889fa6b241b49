// The control dialogs of the analysis set-up (analysis type, compute control,
// general loading, output control) on the current data set of a document,
// run modally through the headless driver with a private UISetting.ini.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/ui_setting.h"
#include "files/file_object.h"
#include "frame/command_object.h"
#include "frame/document.h"
#include "platform/ui/object.h"
#include "frame/tq_application.h"
#include "platform/ui/button.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/desktop.h"
#include "platform/ui/headless_driver.h"
#include "platform/ui/messages.h"
#include "platform/ui/slider_ctrl.h"
#include "setup/dlg_analysis_type.h"
#include "setup/dlg_compute_control.h"
#include "setup/dlg_load_control.h"
#include "setup/dlg_output_control.h"
#include "dialog_fixture.h"

namespace {

using namespace plat::ui;
using Shown = std::map<int, std::string>;

// An edit's text, or "[x]" / "[ ]" for a check box or radio button.
std::string ShownBy(const Dialog& dialog, int id) {
    // The control's type decides the form: any Button, push buttons included, is read as a check
    // state. An id with no control yields a null pointer, fails the cast and falls through to the
    // text.
    if (dynamic_cast<Button*>(dialog.GetDlgItem(id)) != nullptr) {
        return dialog.IsDlgButtonChecked(id) == BST_CHECKED ? "[x]" : "[ ]";
    }
    return dialog.GetDlgItemText(id);
}

// Reads just the ids that the expected map names, so both maps have the same keys and a failed
// comparison shows the differing texts alone.
Shown ShownOf(const Dialog& dialog, const Shown& expected) {
    Shown shown;
    for (const auto& [id, text] : expected) shown[id] = ShownBy(dialog, id);
    return shown;
}

// Has the signature of a modal script, so a test can hand it to Run as it stands.
void PressOK(Dialog& dialog) { dialog.SendMessage(WM_COMMAND, IDOK, 0); }

class ControlDialogs : public setup_test::DialogFixture {
protected:
    // The dialogs are constructed without a document or file, so they reach the data set through
    // the application's active document.
    ControlDialogs() {
        app->setActiveDocument(document.get());
        file = document->AppendFileObjToList(document->BuildFile("plate.dat"));
    }
    // Ends the document while the application still exists, the reverse of the order in which they
    // were made.
    ~ControlDialogs() override {
        document.reset();
        app.reset();
    }

public:
    // Runs the dialog modally with the script; answers the modal result.
    template <class Dlg>
    int Run(const std::vector<double>& list, std::function<void(Dialog&)> script) {
        // The script has to be queued before DoModal, which blocks until the dialog is over. A
        // script may return with the dialog still open; DoModal comes back all the same, and the
        // tests that just read controls rely on that.
        driver.QueueModal(std::move(script));
        Dlg dialog;
        dialog.SetInitData(list);
        return dialog.DoModal();
    }
protected:
    // Declared before the document because members are built in this order. The optional lets the
    // destructor end the application at a chosen moment.
    std::optional<CTqApplication> app{std::in_place};
    std::unique_ptr<CTqDocument> document = std::make_unique<CTqDocument>();
    // Points to the data set that was put into the document's list. It must not be used once a
    // test has removed that data set from the document.
    CFileObject* file = nullptr;
};

// One row per list dialog: how to run it, the list it edits and what it
// shows and stores in each situation.
struct ListDialogCase {
    // Becomes the suffix of the test names, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Points to one instantiation of the fixture's Run, which lets a table row carry a dialog type
    // as a value. Run is public because the table takes its address outside the class.
    int (ControlDialogs::*run)(const std::vector<double>&, std::function<void(Dialog&)>);
    // Gives a reference to the list held by the file. The lambdas in the table spell out their
    // return type, since otherwise they would return a copy and the reference would dangle.
    std::function<const std::vector<double>&(const CFileObject&)> stored;
    const char* section;
    // Handed to the dialog through SetInitData and not put into the file, whose own list stays
    // empty until OK.
    std::vector<double> storedList;
    Shown shownFromList;
    Shown shownByDefault;         // no list, no UISetting.ini
    std::pair<const char*, const char*> oneKey;  // written before opening
    Shown shownWithTheKey;        // the key's control and an untouched one
    std::vector<double> listAfterOK;  // OK right after opening with the key
    int numberBox;                // typed "abc" into
};

// The expected texts fix the number forms as well as the values. In LoadControl 1000000 shows as
// "1e6", 0.000001 as "1e-6" and 250.7 as "250". In OutputControl a stored 10 shows as "10.000000",
// while the default is the plain "1".
const ListDialogCase kListDialogs[] = {
    {"ComputeControl", &ControlDialogs::Run<CDlgComputeControl>,
     [](const CFileObject& f) -> const std::vector<double>& { return f.GetComputeControlDataList(); },
     "DlgComputeControl", {1, 0, 0.5, 300}, {{1096, "0.5"}, {1196, "300"}},
     {{1096, "1"}, {1196, "500"}}, {"SXDDRC", "2"}, {{1096, "2"}, {1196, "500"}}, {1, 0, 2, 500}, 1196},
    {"LoadControl", &ControlDialogs::Run<CDlgLoadControl>,
     [](const CFileObject& f) -> const std::vector<double>& { return f.GetLoadControlData(); },
     "DlgLoadControl", {1000000, 2000000, 3000000, 0, 0, 0, 0.000001, 1000, 250.7, 0.0001, 10},
     {{1085, "1e6"}, {1048, "2e6"}, {1130, "3e6"}, {1134, "0"}, {1112, "1e-6"}, {1132, "1000"},
      {1204, "250"}, {1113, "1e-4"}, {1207, "10"}, {1206, "1e6"}, {1125, "5e5"}},
     {{1085, "0"}, {1140, "0"}, {1112, "1e-6"}, {1132, "1000"}, {1204, "250"}, {1113, "1e-4"},
      {1207, "10"}, {1206, "1e6"}, {1125, "5e5"}, {1054, "[ ]"}, {1055, "[ ]"}},
     {"JZ_BS", "300"}, {{1204, "300"}, {1132, "1000"}},
     {0, 0, 0, 0, 0, 0, 1e-6, 1000, 300, 1e-4, 10}, 1085},
    {"OutputControl", &ControlDialogs::Run<CDlgOutPutControl>,
     [](const CFileObject& f) -> const std::vector<double>& { return f.GetOutPutControlDataList(); },
     "DlgOutputControl", {0, 1, 0, 10, 0},
     {{1097, "[ ]"}, {1163, "[x]"}, {1099, "[ ]"}, {1100, "10.000000"}, {1197, "0.000000"}},
     {{1097, "[ ]"}, {1163, "[x]"}, {1099, "[x]"}, {1100, "1"}, {1197, "0.0"}},
     {"JianJu", "5"}, {{1100, "5"}, {1163, "[x]"}}, {0, 1, 1, 5, 0}, 1100},
};

// Runs each test once per table row. Its Run hides the template of the base class, so the test
// bodies name no dialog type.
class ListDialog : public ControlDialogs, public ::testing::WithParamInterface<ListDialogCase> {
protected:
    int Run(const std::vector<double>& list, std::function<void(Dialog&)> script) {
        return (this->*GetParam().run)(list, std::move(script));
    }
};

TEST_P(ListDialog, AStoredListShowsInTheListsForms) {
    const ListDialogCase& c = GetParam();
    Shown shown;
    // The controls have to be read inside the script, while the dialog exists; the comparison can
    // wait until it is gone.
    Run(c.storedList, [&](Dialog& dialog) { shown = ShownOf(dialog, c.shownFromList); });
    EXPECT_EQ(shown, c.shownFromList);
    // Opening and leaving without OK must not even create the settings file.
    EXPECT_FALSE(SettingsWritten());
}

// Without a stored list and without UISetting.ini the defaults stay shown:
// a fresh installation must not start the solver with zeros.
TEST_P(ListDialog, NoListAndNoSettingsKeepTheDefaults) {
    const ListDialogCase& c = GetParam();
    Shown shown;
    Run({}, [&](Dialog& dialog) { shown = ShownOf(dialog, c.shownByDefault); });
    EXPECT_EQ(shown, c.shownByDefault);
}

// For ComputeControl the key SXDDRC = 2 changes box 1096 to "2" while 1196 keeps its default
// "500". OK then stores {1, 0, 2, 500}, a list built from what the controls hold, with no earlier
// list to start from.
TEST_P(ListDialog, RememberedKeysReplaceOnlyTheirControlsAndOKStoresListAndKeys) {
    const ListDialogCase& c = GetParam();
    SetUISettingString(c.section, c.oneKey.first, c.oneKey.second);
    Shown shown;
    const int result = Run({}, [&](Dialog& dialog) {
        shown = ShownOf(dialog, c.shownWithTheKey);
        PressOK(dialog);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(shown, c.shownWithTheKey);
    EXPECT_EQ(c.stored(*file), c.listAfterOK);
    EXPECT_EQ(GetUISettingString(c.section, c.oneKey.first, "missing"), c.oneKey.second);
}

TEST_P(ListDialog, ANonNumberIsRefusedAndNothingIsStored) {
    const ListDialogCase& c = GetParam();
    // Text that does not start with a number.
    const char* const texts[] = {"abc", "a-", "-", "+e", ""};
    // The driver keeps its message boxes over the whole loop, so this running count proves one new
    // box for each text.
    std::size_t shown = 0;
    for (const char* text : texts) {
        bool stillOpen = false;
        Run({}, [&](Dialog& dialog) {
            dialog.SetDlgItemText(c.numberBox, text);
            PressOK(dialog);
            // Must be asked inside the script: after Run the modal loop is over in every case.
            stillOpen = !dialog.IsEnded();
        });
        EXPECT_TRUE(stillOpen) << text;
        // An assertion that stops the test, because back() on an empty list in the next line would
        // be undefined.
        ASSERT_EQ(driver.MessageBoxes().size(), ++shown) << text;
        EXPECT_EQ(driver.MessageBoxes().back().text, NumberEntryMessage());
        EXPECT_TRUE(c.stored(*file).empty()) << text;
        EXPECT_FALSE(SettingsWritten()) << text;
    }
}

TEST_P(ListDialog, CancelChangesNothing) {
    const ListDialogCase& c = GetParam();
    // The dialog opens with a list and gets an edit, so a Cancel that stored either of them would
    // leave the file's list filled.
    const int result = Run(c.storedList, [&](Dialog& dialog) {
        dialog.SetDlgItemText(c.numberBox, "7");
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(c.stored(*file).empty());
    EXPECT_FALSE(SettingsWritten());
}

INSTANTIATE_TEST_SUITE_P(ControlDialogs, ListDialog, ::testing::ValuesIn(kListDialogs),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Analysis type: the dimension decides when nothing is stored ----

TEST_F(ControlDialogs, AnalysisTypeFollowsTheStoredListOrElseTheDimension) {
    // Stays set for all three cases, to show that a remembered choice does not outweigh the
    // dimension or the stored list.
    SetUISettingInt("DlgAnalysisType", "PMYB", 1);
    struct Case {
        bool threeD;
        std::vector<double> list;
        int checked;
    };
    // A flat model without a list gives 1190 and a spatial one 1168. The third case is spatial
    // too, but its list {0, 1, 0, 0} wins and gives 1076.
    for (const Case& c : {Case{false, {}, 1190}, Case{true, {}, 1168}, Case{true, {0, 1, 0, 0}, 1076}}) {
        // The argument is true for the flat model, hence the negation.
        file->SetModeTypeByCellNum(!c.threeD);
        // Collects every checked button, so comparing with a single id also proves that the other
        // three are off.
        std::vector<int> checked;
        Run<CDlgAnalysisType>(c.list, [&](Dialog& dialog) {
            for (int id : {1190, 1076, 1178, 1168}) {
                if (dialog.IsDlgButtonChecked(id) == BST_CHECKED) checked.push_back(id);
            }
        });
        EXPECT_EQ(checked, std::vector<int>{c.checked}) << c.threeD;
    }
}

TEST_F(ControlDialogs, AnalysisTypeOKStoresTheChoiceAndWritesTheKeys) {
    file->SetModeTypeByCellNum(true);
    EXPECT_EQ(Run<CDlgAnalysisType>({}, PressOK), IDOK);
    EXPECT_EQ(file->GetAnalysisTypeDataList(), (std::vector<double>{1, 0, 0, 0}));
    // The fallback of -1 tells a key that was not written from one written as 0.
    EXPECT_EQ(GetUISettingInt("DlgAnalysisType", "PMYL", -1), 1);
    for (const char* key : {"PMYB", "ZDC", "SWWT"}) EXPECT_EQ(GetUISettingInt("DlgAnalysisType", key, -1), 0) << key;
}

// ---- General loading: spins, strides and the process mark ----

TEST_F(ControlDialogs, LoadSpinsStepByTheirStride) {
    struct Case {
        const char* box;
        const char* stride;  // typed into the pressure stride box, nullptr: as opened
        bool up;  // the upper arrow: one stride more
        const char* result;
    };
    // Down from 0 gives "-1e6", so the value has no floor at zero. With the stride "abc" the value
    // does not move, but the text is still rewritten from "2000000" to "2e6".
    const Case cases[] = {
        {"0", nullptr, true, "1e6"},
        {"1.5e6", "500000", true, "2e6"},
        {"0", nullptr, false, "-1e6"},
        {"2000000", "abc", true, "2e6"},
    };
    for (const Case& c : cases) {
        std::string shown;
        Run<CDlgLoadControl>({}, [&](Dialog& dialog) {
            // Both boxes are filled before the click, as the spin works from the texts present at
            // that moment.
            dialog.SetDlgItemText(1085, c.box);
            if (c.stride != nullptr) dialog.SetDlgItemText(1206, c.stride);
            auto* spin = dialog.GetDlgItemAs<SpinButtonCtrl>(1131);
            c.up ? spin->UserClickUp() : spin->UserClickDown();
            shown = dialog.GetDlgItemText(1085);
        });
        EXPECT_EQ(shown, c.result) << c.box << " " << (c.stride ? c.stride : "-") << " " << c.up;
    }
}

TEST_F(ControlDialogs, RememberedStridesAreUsedAndTheEditChecksEnableTheirBoxes) {
    SetUISettingString("DlgLoadControl", "WYZL_BF_EDIT", "1000");
    SetUISettingInt("DlgLoadControl", "WYZL_BF", 1);
    Run<CDlgLoadControl>({}, [&](Dialog& dialog) {
        // Valid because this script runs on the CDlgLoadControl that Run creates.
        auto& load = static_cast<CDlgLoadControl&>(dialog);
        EXPECT_EQ(load.GetIncrementStride(), 1000.0);
        EXPECT_EQ(dialog.IsDlgButtonChecked(1055), BST_CHECKED);
        // Restoring the check does not enable this box, whereas the user's click on 1054 below
        // leaves box 1206 enabled.
        EXPECT_FALSE(dialog.GetDlgItem(1125)->IsWindowEnabled());
        EXPECT_FALSE(dialog.GetDlgItem(1132)->IsWindowVisible());
        dialog.GetDlgItemAs<Button>(1054)->UserClick();
        EXPECT_TRUE(dialog.GetDlgItem(1206)->IsWindowEnabled());
    });
}

// Writes down the runs of command 212 in place of the workflow tree's marker.
std::vector<std::pair<std::int64_t, std::uint64_t>> markerRuns;
// The test registers the class and holds no instance of it, so the runs are recorded in a variable
// outside the class.
class MarkerCommand : public CCommandObject {
    PLAT_UI_DECLARE_DYNAMIC(MarkerCommand)
public:
    MarkerCommand() : CCommandObject(212) {}
    bool Run(std::int64_t a, std::uint64_t b) override {
        markerRuns.emplace_back(a, b);
        return true;
    }
    bool Undo() override { return false; }
    bool Redo() override { return false; }
};
PLAT_UI_IMPLEMENT_SERIAL(MarkerCommand, CCommandObject, 212)

TEST_F(ControlDialogs, LoadOKMarksTheGeneralLoadProcessAlsoWithoutADataSet) {
    // A local of the test, so that the registration spans both dialog runs.
    const ClassRegistration marker{MarkerCommand::ClassInfo()};
    // The record outlives a single test, and entries from an earlier run would spoil the
    // comparison.
    markerRuns.clear();
    Run<CDlgLoadControl>({}, [](Dialog& dialog) { dialog.SendMessage(WM_COMMAND, IDOK, 0); });
    EXPECT_EQ(file->GetLoadControlData().size(), 11u);
    // From here on the document has no data set and `file` is not touched again. The second OK has
    // nowhere to store its list, yet must still run the marker.
    document->RemoveFile(file);
    Run<CDlgLoadControl>({}, [](Dialog& dialog) { dialog.SendMessage(WM_COMMAND, IDOK, 0); });
    // One entry per OK, with equal arguments whether or not there was a data set.
    EXPECT_EQ(markerRuns, (std::vector<std::pair<std::int64_t, std::uint64_t>>{{1, 0}, {1, 0}}));
}

// The dialog's own English captions, and in English every other label of its
// template through the language map: none stays Chinese.
TEST_F(ControlDialogs, EnglishCaptionsAndTheTemplatesOtherLabelsAreEnglish) {
    // Has to come before the dialog is built. It rewrites the configuration and drops the loaded
    // instance, so the next access reads the new language.
    SetLanguage("ENG");
    std::map<int, std::string> shown;
    Run<CDlgLoadControl>({}, [&](Dialog& dialog) {
        // Id 0 stands for the window's own caption, which keeps all texts in one map.
        for (int id : {0, 2108, 2120, 2117}) shown[id] = id ? dialog.GetDlgItemText(id) : dialog.GetWindowText();
    });
    EXPECT_EQ(shown, (std::map<int, std::string>{{0, "General loading process"},
                                                 {2108, "X-confining pressure"},
                                                 {2120, "Displacement Rate 1 (m/s)"},
                                                 {2117, "Displacement loading rate(m/s)"}}));
}

}  // namespace
