// The dialogs of the material parameter records, opened through the
// records' ShowValue and driven headless.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "display/ui_setting.h"
#include "dialog_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/dialog.h"
#include "platform/ui/messages.h"
#include "platform/ui/static_ctrl.h"
#include "setup/material_prop_kinds.h"

namespace {

using namespace plat::ui;
using Shown = std::map<int, std::string>;

// Buttons are read by check state, not text, so they compare as "[x]" or "[ ]", and a state other
// than BST_CHECKED gives "[ ]". An id that is no Button goes through GetDlgItemText.
std::string ShownBy(const Dialog& dialog, int id) {
    if (dynamic_cast<Button*>(dialog.GetDlgItem(id)) != nullptr) {
        return dialog.IsDlgButtonChecked(id) == BST_CHECKED ? "[x]" : "[ ]";
    }
    return dialog.GetDlgItemText(id);
}

// One Show is one modal run; caption and shown are overwritten by the next, so a test compares
// them before it shows another record.
class RecordDialogs : public setup_test::DialogFixture {
protected:
    // ShowValue with the script; the texts of `ids` as shown, and the caption.
    bool Show(CTirnMaterialProp& record, int materialId, const std::vector<int>& ids,
              std::function<void(Dialog&)> script = {}) {
        // The script has to be queued before ShowValue, which runs the dialog. ids is held by
        // reference and is valid only until Show returns, while script is copied.
        driver.QueueModal([&, script](Dialog& dialog) {
            caption = dialog.GetWindowText();
            shown.clear();
            // The texts are taken before the script acts, so shown holds the opening state even
            // when the script types or clicks.
            for (int id : ids) shown[id] = ShownBy(dialog, id);
            if (script) script(dialog);
        });
        return record.ShowValue(materialId);
    }
    // OK is sent as a command message, so a refused OK returns here with the dialog still open and
    // the script can go on checking it.
    static void PressOK(Dialog& dialog) { dialog.SendMessage(WM_COMMAND, IDOK, 0); }

    // OK in the strength dialog changes the static defaults of the record class. This member puts
    // them back after each test, so later tests start from the same numbers.
    setup_test::SavedStrengthDefaults strengthDefaults;
    std::string caption;
    Shown shown;
};

TEST_F(RecordDialogs, RecordsShowTheirValuesAsCompactedTexts) {
    CTirnQDParamProp strength;
    strength.m_dC0 = 1e6;
    strength.m_dCr = 2e5;
    strength.m_dPhi0 = 30;
    strength.m_dPhir = 25;
    strength.m_dJZAngle = 5;
    strength.m_dH = 0;
    strength.m_dT0 = 1e5;
    strength.m_dTr = 0;
    // No script presses OK, so ShowValue returns false although the dialog was filled and read.
    EXPECT_FALSE(Show(strength, 3, {1064, 1065, 1155, 1252, 1165, 1166, 1087, 1174}));
    // Numbers take their short form: 1000000 shows as "1e6" and 100000 as "1e5", while 30 and 0
    // stay as they are.
    EXPECT_EQ(shown, (Shown{{1064, "1e6"}, {1065, "2e5"}, {1155, "30"}, {1252, "25"}, {1165, "5"}, {1166, "0"},
                            {1087, "1e5"}, {1174, "0"}}));

    CTirnBXAndWLProp deformation;
    // Nothing is set on this record, so the expected texts are the values it is constructed with.
    Show(deformation, 2, {1157, 1069, 1070, 1083, 1161});
    EXPECT_EQ(shown, (Shown{{1157, "1e10"}, {1069, "0.3"}, {1070, "2260"}, {1083, "1"}, {1161, "1"}}));

    CTirnFJZXXParamProp heterogeneity;
    Show(heterogeneity, 2, {1270, 1254, 1176, 1090, 1091, 1182}, [](Dialog& dialog) {
        // A disabled box keeps its check mark: 1176 and 1090 show "[x]" below. The enabled state
        // is therefore asked for in the script, while the dialog exists.
        EXPECT_FALSE(dialog.GetDlgItem(1176)->IsWindowEnabled());
        EXPECT_FALSE(dialog.GetDlgItem(1090)->IsWindowEnabled());
    });
    EXPECT_EQ(shown, (Shown{{1270, "[ ]"}, {1254, "[x]"}, {1176, "[x]"}, {1090, "[x]"}, {1091, "3"}, {1182, "10"}}));

    CTirnBGModelParamProp model;
    Show(model, 2, {1086, 1172, 1088, 1089, 1108, 1222}, [](Dialog& dialog) {
        EXPECT_EQ(dialog.GetDlgItemAs<Static>(1251)->GetBitmap(), 341);
    });
    EXPECT_EQ(shown, (Shown{{1086, "[ ]"}, {1172, "[ ]"}, {1088, "[x]"}, {1089, "[ ]"}, {1108, "0.002"}, {1222, "0.004"}}));
}

TEST_F(RecordDialogs, CaptionsNameTheMaterialInChineseOnly) {
    struct Case {
        // The four records are different classes and each language gets a new one, so a case holds
        // a factory instead of an object.
        std::function<std::unique_ptr<CTirnMaterialProp>()> make;
        const char* chinese;
        const char* english;
    };
    const Case cases[] = {
        {[] { return std::make_unique<CTirnQDParamProp>(); }, "强度参数 For Materal Number 3", "Strength parameter"},
        {[] { return std::make_unique<CTirnBXAndWLProp>(); }, "变形和物理参数 For Materal Number 3",
         "Deformation and physical parameter setting"},
        {[] { return std::make_unique<CTirnFJZXXParamProp>(); }, "非均质选项 For Materal Number 3",
         "Heterogeneous option settings"},
        {[] { return std::make_unique<CTirnBGModelParamProp>(); }, "本构模型选项", "Constitutive model parameter setting"},
    };
    // The language is set before the record is made and shown. The Chinese captions of the first
    // three end in the number given to Show, here 3; the fourth and all the English ones carry no
    // number.
    for (const char* language : {"CHS", "ENG"}) {
        SetLanguage(language);
        for (const Case& c : cases) {
            auto record = c.make();
            Show(*record, 3, {});
            // language is a char pointer, so it is wrapped in std::string to compare the
            // characters and not the addresses.
            EXPECT_EQ(caption, std::string(language) == "CHS" ? c.chinese : c.english);
        }
    }
}

TEST_F(RecordDialogs, HiddenChoicesSurviveOKAndAClickReplacesThem) {
    CTirnQDParamProp strength;
    // The choices are separate bools and setting one does not clear another, so m_bQFZZ1 is
    // cleared by hand. With m_bQFZZ5 chosen, none of the three buttons is checked, and OK must not
    // read that as no choice.
    strength.m_bQFZZ1 = false;
    strength.m_bQFZZ5 = true;
    EXPECT_TRUE(Show(strength, 1, {1056, 1057, 1241}, PressOK));
    EXPECT_EQ(shown, (Shown{{1056, "[ ]"}, {1057, "[ ]"}, {1241, "[ ]"}}));
    EXPECT_TRUE(strength.m_bQFZZ5);
    // The same record is shown again, still with m_bQFZZ5. Clicking 1057 selects m_bQFZZ2, and OK
    // must then drop the choice that had no checked button.
    EXPECT_TRUE(Show(strength, 1, {}, [](Dialog& dialog) {
        dialog.GetDlgItemAs<Button>(1057)->UserClick();
        PressOK(dialog);
    }));
    EXPECT_TRUE(strength.m_bQFZZ2);
    EXPECT_FALSE(strength.m_bQFZZ5);

    CTirnBGModelParamProp model;
    model.m_bIdealPlastic = false;
    model.m_bHardening = true;
    EXPECT_TRUE(Show(model, 1, {}, PressOK));
    EXPECT_TRUE(model.m_bHardening);
    EXPECT_FALSE(model.m_bIdealPlastic);
}

TEST_F(RecordDialogs, StrengthOKWritesRecordKeysAndClassDefaults) {
    CTirnQDParamProp strength;
    EXPECT_TRUE(Show(strength, 1, {}, [](Dialog& dialog) {
        dialog.SetDlgItemText(1087, "3e6");
        dialog.GetDlgItemAs<Button>(1241)->UserClick();
        PressOK(dialog);
    }));
    // OK writes to three places, checked in turn: the record, the keys of the settings section,
    // and the defaults a new record starts from.
    EXPECT_EQ(strength.m_dT0, 3e6);
    EXPECT_TRUE(strength.m_bQFZZ3);
    EXPECT_FALSE(strength.m_bQFZZ1);
    EXPECT_EQ(GetUISettingString("DlgQDParamMatrial", "To", ""), "3e6");
    // The fallback -1 is neither 0 nor 1, so a key that was not written cannot pass for a stored
    // flag.
    EXPECT_EQ(GetUISettingInt("DlgQDParamMatrial", "ZZ_MaxLL", -1), 1);
    // This field was not edited; OK writes the untouched values as well.
    EXPECT_EQ(GetUISettingString("DlgQDParamMatrial", "Phio", ""), "48");
    const CTirnQDParamProp next;
    EXPECT_EQ(next.m_dT0, 3e6);
    EXPECT_TRUE(next.m_bQFZZ3);

    CTirnFJZXXParamProp heterogeneity;
    EXPECT_TRUE(Show(heterogeneity, 1, {}, [](Dialog& dialog) {
        dialog.GetDlgItemAs<Button>(1270)->UserClick();
        PressOK(dialog);
    }));
    EXPECT_TRUE(heterogeneity.m_bHomogeneous);
    // Choosing 1270 leaves m_bHeteroModulus set, and the settings store the pair as 1 for ZZ_JZ
    // and 0 for ZZ_FJZ.
    EXPECT_TRUE(heterogeneity.m_bHeteroModulus);
    EXPECT_EQ(GetUISettingInt("DlgFJZDXSPrpValue", "ZZ_JZ", -1), 1);
    EXPECT_EQ(GetUISettingInt("DlgFJZDXSPrpValue", "ZZ_FJZ", -1), 0);
}

TEST_F(RecordDialogs, CancelAndANonNumberLeaveRecordSettingsAndDefaultsAlone) {
    const std::function<void(Dialog&)> scripts[] = {
        [](Dialog& dialog) {
            dialog.SetDlgItemText(1064, "7");
            dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
        },
        [](Dialog& dialog) {
            // 7 is a valid number, but the text in 1087 is not. The refusal must keep the valid
            // edit out of the record too, so OK takes all fields or none.
            dialog.SetDlgItemText(1064, "7");
            dialog.SetDlgItemText(1087, "abc");
            PressOK(dialog);
            EXPECT_FALSE(dialog.IsEnded());
        },
    };
    for (const auto& script : scripts) {
        CTirnQDParamProp strength;
        EXPECT_FALSE(Show(strength, 1, {}, script));
        EXPECT_EQ(strength.m_dC0, 2.5e7);
        EXPECT_EQ(CTirnQDParamProp().m_dC0, 2.5e7);
        EXPECT_FALSE(SettingsWritten());
    }
    // Both runs share the driver's list: Cancel shows no message and the refused OK shows one,
    // which makes one in total.
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, NumberEntryMessage());
}

}  // namespace
