// The export settings dialogs run modally by script: each refusal with its
// message and focus, the range, the keep-ratio height and the busy flag.
#include "output/dlg_avi_export_settings.h"

#include <gtest/gtest.h>

#include "output/tests/output_fixture.h"
#include "platform/ui/messages.h"

namespace output_test {
namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;

// Runs the settings dialogs to their end under a script. QueueModal() stores a callback that
// DoModal() runs once the dialog is up; the callback types, clicks and checks what can only be
// seen while the dialog is open. Results are read after DoModal() returns. The data set's path
// matters, because the proposed video name is taken from it.
class ExportSettings : public OutputFixture {
protected:
    ExportSettings() { LoadDataSets({(sandbox_.Root() / "tunnel" / "data" / "modelinfo.txt").string()}); }
    // The flag is static and would outlive the test, making later exports look busy.
    ~ExportSettings() override { HIOUtilityAVI::bIsExport = false; }
};

// The control number decides which edit gets the value; field only labels a failure.
struct Refusal {
    const char* field;  // which edit gets the value
    int control;
    const char* value;
    const char* message;
};

TEST_F(ExportSettings, EachRefusalNamesItsFieldAndKeepsTheDialogOpen) {
    // The script has a range of 3 to 5 out of 10 steps, so a start of 11 and an end of 1 are both
    // refused. A width of 4294967396 is still read as a number and fails on its range, while the
    // height of twenty nines does not fit 64 bits and counts as no whole number.
    const Refusal refusals[] = {
        {"start", 1162, "0", "开始步数输入有误，请重新输入！"},
        {"start", 1162, "11", "开始步数输入有误，请重新输入！"},
        {"end", 1160, "1", "结束步数输入有误，请重新输入！"},
        {"width", 1335, "0", "视频宽度数据输入有误，请重新输入！"},
        {"width", 1335, "4294967396", "视频宽度数据输入有误，请重新输入！"},  // would wrap to 100 in int
        {"height", 137, "-1", "视频高度数据输入有误，请重新输入！"},
        {"height", 137, "20000", "视频高度数据输入有误，请重新输入！"},
        {"time", 1163, "0", "单步输出时间长数据输入有误，请重新输入！"},
        {"rate", 1471, "14", "视频帧数数据输入有误，请重新输入,输入范围15~30！"},
        {"rate", 1471, "31", "视频帧数数据输入有误，请重新输入,输入范围15~30！"},
        // Texts that are no number, whole where a count is asked.
        {"start", 1162, "1.5", "请输入一个整数。"},
        {"end", 1160, "abc", "请输入一个整数。"},
        {"width", 1335, "3s", "请输入一个整数。"},
        {"height", 137, "99999999999999999999", "请输入一个整数。"},
        {"time", 1163, "5e9x", "请输入一个数字。"},
        {"rate", 1471, "20fps", "请输入一个整数。"},
    };
    for (const Refusal& r : refusals) {
        driver_.ClearMessageBoxes();
        // The callback writes this by reference during DoModal(), so it has to live until that
        // returns.
        bool open = false;
        driver_.QueueModal([&](ui::Dialog& dialog) {
            Click(dialog, 1054);  // a range of steps
            Click(dialog, 1539);  // keep ratio off
            // Every field but the time gets a good value before one is spoiled, so only that one
            // can cause the refusal.
            dialog.SetDlgItemText(1162, "3");
            dialog.SetDlgItemText(1160, "5");
            dialog.SetDlgItemText(1335, "640");
            dialog.SetDlgItemText(137, "480");
            dialog.SetDlgItemText(r.control, r.value);
            Click(dialog, 1329);
            // Noted inside the script, while the dialog still runs.
            open = !dialog.IsEnded();
            EXPECT_EQ(ui::Window::GetFocus(), dialog.GetDlgItem(r.control)) << r.field << " " << r.value;
        });
        CDlgApOutputAvi dialog(nullptr, 10);
        dialog.DoModal();
        EXPECT_TRUE(open) << r.field << " " << r.value;
        EXPECT_EQ(Messages(), std::vector<std::string>{r.message}) << r.field << " " << r.value;
        EXPECT_TRUE(driver_.FileDialogs().empty());
    }
}

TEST_F(ExportSettings, AcceptedSettingsComeBackWithTheRangeCutToTheTotal) {
    const fs::path file = sandbox_.Root() / "new.avi";
    driver_.QueueModal([&](ui::Dialog& dialog) {
        EXPECT_TRUE(dialog.IsDlgButtonChecked(1209)) << "every opening starts with all steps";
        Click(dialog, 1054);
        dialog.SetDlgItemText(1162, "4");
        dialog.SetDlgItemText(1160, "99");
        dialog.SetDlgItemText(1471, "15");
        // Queued from within the script, just before the click that asks for the file.
        driver_.QueueFiles({file});
        Click(dialog, 1329);
    });
    CDlgApOutputAvi dialog(nullptr, 10);
    CDlgAviExportSettings::Settings settings;
    settings.path = sandbox_.Root();
    // Hands over steps 2 to 3 from before, yet the dialog still has to open with all steps
    // checked.
    dialog.SetExportSettings(2, 3, settings);
    ASSERT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_EQ(dialog.GetStartStep(), 4);
    // An end beyond the total is no error: 99 becomes 10. Only a start beyond it is refused.
    EXPECT_EQ(dialog.GetEndStep(), 10);
    EXPECT_EQ(dialog.GetSettings().frameRate, 15);
    EXPECT_EQ(dialog.GetSettings().path, file);
    const ui::FileDialogRequest& request = driver_.FileDialogs().at(0);
    EXPECT_EQ(request.fileName, "tunnel") << "the playback's video is named after the model's folder";
    EXPECT_EQ(request.flags & ui::OFN_FILEMUSTEXIST, 0u) << "a new file name is accepted";
    EXPECT_EQ(request.initialFolder, sandbox_.Root());
}

TEST_F(ExportSettings, KeepRatioHeightFollowsTheWidthAndBusyRefusesOK) {
    const float aspect = PaperAspect();
    EXPECT_GT(aspect, 0);
    driver_.QueueModal([&](ui::Dialog& dialog) {
        // With keep ratio on, the height cannot be typed and is worked out from the width.
        EXPECT_FALSE(dialog.GetDlgItem(1173)->IsWindowEnabled());
        dialog.SetDlgItemText(1172, "3000");
        // The fraction is cut, not rounded: an aspect of 1.41 would give 2127 from 2127.66.
        EXPECT_EQ(dialog.GetDlgItemText(1173), std::to_string(static_cast<int>(3000 / aspect)));
        // Set only once the dialog is open, so the refusal comes from pressing OK and not from
        // opening.
        HIOUtilityAVI::bIsExport = true;
        Click(dialog, 1177);
        EXPECT_FALSE(dialog.IsEnded());
    });
    CDlgOutPutAnimateAVI dialog(nullptr);
    // OK was refused and the script ran out, which ends the dialog as cancelled.
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(Messages(), std::vector<std::string>{"视频正在输出,请稍后..."});
    // Asking for the export directly is refused as well, with a null result and a message of its
    // own.
    EXPECT_EQ(dialog.PrepareExport(), nullptr);
    EXPECT_EQ(Messages().back(), "视频正在输出过程中，请等视频输出完成之后，再进行该操作！");
}

}  // namespace
}  // namespace output_test
