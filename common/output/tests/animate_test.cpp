// The animation dialog: its buttons over the range, the order of a range
// run backwards, and AVI exports decoded back, whole and stopped by Escape.
#include "output/dlg_tirn_animate.h"

#include <gtest/gtest.h>

#include "foundation/com_function.h"
#include "frame/output_commands.h"
#include "frame/ui_manager.h"
#include "output/frame_capture.h"
#include "output/tests/output_fixture.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/messages.h"
#include "platform/ui/slider_ctrl.h"
#include "platform/video/avi_reader.h"

namespace output_test {
namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;

// Drives the animation dialog the way a user would: a test loads data sets, calls Open, picks a
// range, and exports through queued answers to the dialogs that follow. It then checks the
// buttons, the messages and the AVI decoded from disk. Range, Export and Current use the dialog
// that Open creates, so Open comes first. The expected lengths come from 21 frames per data set at
// 20 frames a second.
class Animation : public OutputFixture {
protected:
    // The dialog is null in a test that never calls Open. The window goes here because this body
    // runs before the members and the base fixture are destroyed.
    ~Animation() override {
        if (dialog_) dialog_->DestroyWindow();
    }
    void Open() {
        dialog_ = std::make_unique<CDlgTIRNAnimate>();
        // A fatal assertion in a helper leaves only the helper, so after a failure here the test
        // itself still runs on.
        ASSERT_TRUE(dialog_->Create(CDlgTIRNAnimate::IDD));
        dialog_->SetPreviewPause(0);
        dialog_->ShowDlg(ui::SW_SHOW);
    }
    // The cast is unchecked, so the id must be that of a combo box in the dialog.
    ui::ComboBox& List(int id) { return *static_cast<ui::ComboBox*>(dialog_->GetDlgItem(id)); }
    // Data sets count from 1 and list entries from 0: Range(5, 2) selects entry 4 in the first
    // list and entry 1 in the last. The first may be the larger number, which makes the range run
    // backwards.
    void Range(int first, int last) {
        List(1263).UserSelect(first - 1);
        List(1184).UserSelect(last - 1);
    }
    // Exports at 160 x 120 and the frame rate into `file`.
    void Export(const fs::path& file, int frameRate) {
        // The answer is queued before the click because the settings dialog runs inside it.
        driver_.QueueModal([&, frameRate](ui::Dialog& settings) {
            Click(settings, 1174);  // keep ratio off
            settings.SetDlgItemText(1172, "160");
            settings.SetDlgItemText(1173, "120");
            settings.SetDlgItemText(1175, std::to_string(frameRate));
            // Likewise the file name must be waiting before the button that asks for it is
            // clicked.
            driver_.QueueFiles({file});
            Click(settings, 1177);
        });
        Click(*dialog_, 1169);
    }
    std::string Current() { return dialog_->GetDlgItemText(1137); }

    std::unique_ptr<CDlgTIRNAnimate> dialog_;
};

TEST_F(Animation, StepButtonsFollowTheCurrentDataSetInTheRange) {
    LoadDataSets({"a.3dtirn", "b.3dtirn", "c.3dtirn", "d.3dtirn", "e.3dtirn"});
    Open();
    EXPECT_EQ(List(1263).GetLBText(0), "File Zoom 1");
    EXPECT_EQ(Current(), "File Zoom 1");
    // The buttons go by the smaller and larger end, not by first and last: in 4..2 at data set 4,
    // minus is enabled and plus is not. A range of one data set disables both.
    const struct {
        int first, last, current;
        bool minus, plus;
    } cases[] = {{1, 5, 3, true, true}, {2, 4, 2, false, true}, {4, 2, 4, true, false},
                 {3, 3, 3, false, false}, {5, 2, 3, true, true}};
    for (const auto& c : cases) {
        Range(c.first, c.last);
        document_.SetCurrentFile(c.current);
        dialog_->ShowDataSet(document_.GetFileByID(c.current));
        EXPECT_EQ(dialog_->GetDlgItem(1260)->IsWindowEnabled(), c.minus) << c.first << ".." << c.last << " at " << c.current;
        EXPECT_EQ(dialog_->GetDlgItem(1258)->IsWindowEnabled(), c.plus) << c.first << ".." << c.last << " at " << c.current;
    }
    // A range without the current data set shows its upper end at once.
    Range(1, 5);
    dialog_->ShowDataSet(document_.GetFileByID(5));
    // Entry 1 is data set 2, so the range becomes 1..2 while 5 is still current.
    List(1184).UserSelect(1);
    EXPECT_EQ(Current(), "File Zoom 2");
    Click(*dialog_, 1258);
    EXPECT_EQ(Current(), "File Zoom 2") << "+ is disabled at the upper end";
    Click(*dialog_, 1260);
    EXPECT_EQ(Current(), "File Zoom 1");
}

TEST_F(Animation, OneDataSetDisablesBothButtons) {
    LoadDataSets({"only.3dtirn"});
    Open();
    EXPECT_EQ(List(1263).GetCount(), 1);
    EXPECT_EQ(Current(), "File Zoom 1");
    EXPECT_FALSE(dialog_->GetDlgItem(1258)->IsWindowEnabled());
    EXPECT_FALSE(dialog_->GetDlgItem(1260)->IsWindowEnabled());
}

TEST_F(Animation, FourDataSetsAtTwentyFramesGiveEightyFourFramesInTheRangesOrder) {
    LoadDataSets({"a.3dtirn", "b.3dtirn", "c.3dtirn", "d.3dtirn", "e.3dtirn"}, 1, true);
    Open();
    // Backwards over 5, 4, 3, 2: four data sets of 21 frames make the 84 expected below.
    Range(5, 2);
    Click(*dialog_, 1230);  // preview runs backwards too
    // The preview ends on the last data set of its order; run forwards it would end on 5.
    EXPECT_EQ(Current(), "File Zoom 2");
    const fs::path file = sandbox_.Root() / "run.avi";
    Export(file, 20);
    EXPECT_EQ(Messages(), std::vector<std::string>{"输出完成!"});
    EXPECT_EQ(static_cast<ui::ProgressCtrl*>(dialog_->GetDlgItem(1167))->GetPos(), 100);
    EXPECT_FALSE(HIOUtilityAVI::bIsExport);
    // The flag is passed only here, the one test that reads the decoded pictures and not just
    // their count.
    const plat::video::DecodedVideo video = plat::video::DecodeAvi(file, true);
    ASSERT_EQ(video.error, "");
    EXPECT_EQ(video.frameCount, 84);
    EXPECT_EQ(video.codecName, "h264");
    EXPECT_NEAR(video.framesPerSecond, 20, 1e-9);
    // Plates shrink from data set 5 to 2: fewer model pixels in each later step.
    const auto lightPixels = [&](int frame) {
        // The first pixel serves as background. A pixel counts when its three channel differences
        // add up to more than 60: 25 + 25 + 25 counts, 20 + 20 + 20 does not, so slight coding
        // noise is ignored.
        int count = 0;
        const auto& rgb = video.frames.at(frame);
        const std::uint8_t* corner = rgb.data();
        for (std::size_t i = 0; i < rgb.size(); i += 3)
            count += std::abs(rgb[i] - corner[0]) + std::abs(rgb[i + 1] - corner[1]) + std::abs(rgb[i + 2] - corner[2]) > 60;
        return count;
    };
    // Frames 0, 21, 42 and 63 are the first of each data set. In the opposite order the counts
    // would grow.
    for (int step = 1; step < 4; ++step) EXPECT_LT(lightPixels(21 * step), lightPixels(21 * (step - 1))) << step;
    EXPECT_EQ(CComFunction::GetValueFromRegistry("AviSavePath"), file.string());
    EXPECT_EQ(log_, std::vector<std::string>{}) << "the capture's segments come and go cleanly";
}

TEST_F(Animation, EscapeAfterTwoDataSetsLeavesAPlayableFileOfTheirFrames) {
    LoadDataSets({"a.3dtirn", "b.3dtirn", "c.3dtirn", "d.3dtirn"});
    Open();
    // Set before the export starts. Two finished data sets of 21 frames give the 42 frames that
    // both the message and the decoded file must show.
    driver_.pressEscapeAt = 2;
    const fs::path file = sandbox_.Root() / "stopped.avi";
    Export(file, 20);
    ASSERT_EQ(driver_.MessageBoxes().size(), 1u);
    EXPECT_NE(Messages()[0].find("2 个数据集"), std::string::npos) << Messages()[0];
    EXPECT_NE(Messages()[0].find("42 帧"), std::string::npos) << Messages()[0];
    const plat::video::DecodedVideo video = plat::video::DecodeAvi(file);
    EXPECT_EQ(video.error, "");
    EXPECT_EQ(video.frameCount, 42);
}

TEST_F(Animation, AFileThatCannotBeMadeIsNamedAndCancellingChangesNothing) {
    LoadDataSets({"a.3dtirn", "b.3dtirn"});
    Open();
    // The handler presses nothing, so no file is asked for and no path is remembered.
    driver_.QueueModal([](ui::Dialog&) {});  // cancelled
    Click(*dialog_, 1169);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(CComFunction::GetValueFromRegistry("AviSavePath"), "");

    const fs::path file = sandbox_.Root() / "no-such-folder" / "x.avi";
    Export(file, 20);
    ASSERT_EQ(driver_.MessageBoxes().size(), 1u);
    // Finding the text at position 0 is a prefix test: the message must begin with this text and
    // the path, and may go on with a reason.
    EXPECT_EQ(Messages()[0].rfind("输出动画文件名有误，无法生成视频！\n" + file.string(), 0), 0u) << Messages()[0];
    EXPECT_FALSE(fs::exists(file));
    // The export flag must be down after a failure too, not just after a finished run.
    EXPECT_FALSE(HIOUtilityAVI::bIsExport);
}

// An animation needs two data sets: with fewer, neither the command nor the
// dialog's export goes on, and the message says what to load.
TEST_F(Animation, FewerThanTwoDataSetsHaveNothingToAnimateAndWriteNothing) {
    LoadDataSets({"only.3dtirn"});
    EXPECT_FALSE(CAnimateShowCommand().Run(0, 0));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("至少需要两个"), std::string::npos) << Messages()[0];
    EXPECT_NE(Messages()[0].find("读取结果"), std::string::npos) << Messages()[0];
    EXPECT_NE(Messages()[0].find("(1)"), std::string::npos) << Messages()[0];
    // The command refuses before the manager has created a dialog.
    EXPECT_EQ(app_.getUIManager()->GetAnimateDlg(), nullptr);

    Open();  // shown while two were loaded, say, and one is gone since
    // Drops the command's message, so that the one counted below is the export's own.
    driver_.ClearMessageBoxes();
    const fs::path file = sandbox_.Root() / "nothing.avi";
    Export(file, 20);
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("至少需要两个"), std::string::npos) << Messages()[0];
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(driver_.FileDialogs().empty()) << "the settings dialog was not shown";

    LoadDataSets({"a.3dtirn", "b.3dtirn"});
    driver_.ClearMessageBoxes();
    EXPECT_TRUE(CAnimateShowCommand().Run(0, 0));
    EXPECT_TRUE(Messages().empty());
    ASSERT_NE(app_.getUIManager()->GetAnimateDlg(), nullptr);
    EXPECT_TRUE(app_.getUIManager()->GetAnimateDlg()->IsWindowVisible());
    // This dialog belongs to the application's manager, not to the fixture, whose destructor
    // therefore does not close it.
    app_.getUIManager()->GetAnimateDlg()->DestroyWindow();
}

// The range's numbers are positions taken as data-set numbers: once the first
// data sets are gone they name none, no frame is written, and the export
// says it failed instead of reporting success on a file that is not there.
TEST_F(Animation, AnExportWithoutAFrameIsAFailure) {
    LoadDataSets({"a.3dtirn", "b.3dtirn", "c.3dtirn", "d.3dtirn"});
    // Two data sets remain, enough to pass the minimum. Positions in a list of two can only be 1
    // and 2, the very numbers removed here.
    document_.RemoveFile(document_.GetFileByID(1));
    document_.RemoveFile(document_.GetFileByID(2));
    Open();
    const fs::path file = sandbox_.Root() / "empty.avi";
    Export(file, 20);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "视频输出失败：" + file.string() + "\n没有输出任何帧");
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(Animation, TheCommandShowsTheDialogFromTheUIManager) {
    LoadDataSets({"a.3dtirn"});
    CTqUIManager manager;
    // One data set is enough here: the minimum of two is checked by the command, not by the
    // manager.
    manager.ShowAnimateDlg();
    ASSERT_NE(manager.GetAnimateDlg(), nullptr);
    EXPECT_TRUE(manager.GetAnimateDlg()->IsWindowVisible());
    // A hidden dialog must come back on the next call, not just a newly created one.
    manager.GetAnimateDlg()->ShowWindow(ui::SW_HIDE);
    manager.ShowAnimateDlg();
    EXPECT_TRUE(manager.GetAnimateDlg()->IsWindowVisible());
}

}  // namespace
}  // namespace output_test
