// Pictures of the view: the typed size, the chosen type, one picture per
// data set with distinct names, and failures named.
#include "output/dlg_image_output.h"

#include <gtest/gtest.h>

#include "foundation/com_function.h"
#include "output/tests/output_fixture.h"
#include "platform/imaging/image_file.h"
#include "platform/ui/messages.h"

namespace output_test {
namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;

// Saves pictures through the dialog and reads them back from disk. Each test loads its data sets,
// calls Open(), and lets Output() type a size, queue the answer to the file dialog and press OK.
// The outcome is then read from the recorded messages, the files in the sandbox and the stored
// save path. Output() toggles check boxes instead of setting them, so its effect depends on their
// state before the call.
class PictureOutput : public OutputFixture {
protected:
    ~PictureOutput() override {
        // The window goes while the desktop is still up, since the base fixture resets that
        // afterwards. The pointer is null if a test ended before Open().
        if (dialog_) dialog_->DestroyWindow();
    }
    void Open() {
        dialog_ = std::make_unique<CDlgImageOutPut>();
        // A failed ASSERT leaves only Open(), not the calling test.
        ASSERT_TRUE(dialog_->Create(CDlgImageOutPut::IDD));
        dialog_->ShowWindow(ui::SW_SHOW);
    }
    void Output(const std::string& width, const std::string& height, const fs::path& chosen, bool allFrames = false) {
        Click(*dialog_, 1239);  // keep ratio off: the typed height counts
        dialog_->SetDlgItemText(1165, width);
        dialog_->SetDlgItemText(1160, height);
        if (allFrames) Click(*dialog_, 2365);
        // The file dialog opens during the click below, so its answer has to be waiting.
        driver_.QueueFiles({chosen});
        Click(*dialog_, 1);
    }
    // Counts pixels that differ clearly from the top left one, which therefore has to show bare
    // background.
    static int ModelPixels(const plat::img::Image& picture) {
        const std::uint8_t* background = picture.Pixel(0, 0);
        int count = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const std::uint8_t* p = picture.Pixel(x, y);
                // The sum is formed first, then compared, and only the resulting 1 or 0 is added.
                // A pixel 20 off in each channel makes 60 and does not count; 21 off makes 63 and
                // does.
                count += std::abs(p[0] - background[0]) + std::abs(p[1] - background[1]) +
                                 std::abs(p[2] - background[2]) > 60 ? 1 : 0;
            }
        return count;
    }

    std::unique_ptr<CDlgImageOutPut> dialog_;
};

TEST_F(PictureOutput, APngOfTheTypedSizeShowsTheModelAndIsRemembered) {
    LoadDataSets({"plate.3dtirn"});
    Open();
    EXPECT_EQ(dialog_->GetDlgItemText(1165), "2000");
    const fs::path file = sandbox_.Root() / "view.png";
    Output("640", "480", file);
    ASSERT_EQ(Messages(), std::vector<std::string>{"输出完成!"});
    const plat::img::LoadResult loaded = plat::img::Load(file);
    ASSERT_TRUE(loaded.image) << loaded.error;
    EXPECT_EQ(loaded.image->width, 640);
    EXPECT_EQ(loaded.image->height, 480);
    // At least a twentieth of the picture, 15360 pixels, so that a blank or nearly blank picture
    // fails.
    EXPECT_GT(ModelPixels(*loaded.image), 640 * 480 / 20);
    EXPECT_EQ(CComFunction::GetValueFromRegistry("ImageSavePath"), file.string());

    // The next save starts in the remembered file's folder, offering the data set's name as JPEG.
    dialog_->ShowWindow(ui::SW_SHOW);
    // No file means the user cancels; the request is recorded all the same and can be examined.
    driver_.QueueFileDialog(std::nullopt);
    Click(*dialog_, 1);
    const ui::FileDialogRequest& request = driver_.FileDialogs().back();
    EXPECT_EQ(request.initialFolder, sandbox_.Root());
    EXPECT_EQ(request.fileName, "plate");
    EXPECT_EQ(request.defaultExtension, "jpg");
    // A picture is saved under a name that may be new, so the dialog must not insist on an
    // existing file.
    EXPECT_EQ(request.flags & ui::OFN_FILEMUSTEXIST, 0u);
}

TEST_F(PictureOutput, AllFramesWritesOnePictureOfTheChosenTypePerDataSet) {
    // Two sets share the file name step in different folders, which would collide in the one
    // output folder.
    LoadDataSets({"a/step.3dtirn", "b/step.3dtirn", "other.econ"});
    Open();
    const fs::path folder = sandbox_.Root() / "pictures";
    fs::create_directories(folder);
    Output("200", "100", folder / "x.png", true);
    ASSERT_EQ(Messages(), std::vector<std::string>{"输出完成!"});
    // Names come from the data sets, and the second step gets _2. The chosen x.png supplies only
    // the folder and the type.
    for (const char* name : {"step.png", "step_2.png", "other.png"}) {
        const plat::img::LoadResult loaded = plat::img::Load(folder / name);
        ASSERT_TRUE(loaded.image) << name << ": " << loaded.error;
        EXPECT_EQ(loaded.image->width, 200) << name;
    }
    EXPECT_FALSE(fs::exists(folder / "x.png"));
    // Writing goes through every set, and afterwards the last loaded one is current again.
    EXPECT_EQ(document_.GetCurrentFile()->GetFileID(), 3);
    EXPECT_EQ(CComFunction::GetValueFromRegistry("ImageSavePath"), "");
}

TEST_F(PictureOutput, AllFramesWithoutADataSetSaysSoAndWritesNothing) {
    LoadDataSets({});
    Open();
    const fs::path folder = sandbox_.Root() / "pictures";
    fs::create_directories(folder);
    Output("200", "100", folder / "x.png", true);
    EXPECT_EQ(Messages(), std::vector<std::string>{"没有可输出的图片：当前没有加载任何数据集。"});
    // The folder exists beforehand, so being empty proves that nothing was written.
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(PictureOutput, FailuresAndRefusalsAreNamed) {
    LoadDataSets({"plate.3dtirn"});
    Open();
    Click(*dialog_, 1239);
    // Each case has one bad field, and the focus has to land on that field.
    const struct {
        const char* width;
        const char* height;
        const char* message;
        int focus;
    } refusals[] = {{"0", "100", "宽度数据输入有误，请重新输入！", 1165},
                    {"abc", "100", "宽度数据输入有误，请重新输入！", 1165},
                    {"100", "-5", "高度数据输入有误，请重新输入！", 1160}};
    for (const auto& r : refusals) {
        driver_.ClearMessageBoxes();
        dialog_->SetDlgItemText(1165, r.width);
        dialog_->SetDlgItemText(1160, r.height);
        Click(*dialog_, 1);
        EXPECT_EQ(Messages(), std::vector<std::string>{r.message}) << r.width << " x " << r.height;
        EXPECT_EQ(ui::Window::GetFocus(), dialog_->GetDlgItem(r.focus));
        // The size is checked before a file name is asked for.
        EXPECT_TRUE(driver_.FileDialogs().empty());
    }
    // Turns keep ratio on again, because Output() clicks the same box and would otherwise leave it
    // on.
    Click(*dialog_, 1239);

    // A folder that is a plain file cannot be written into, whoever runs the test.
    const fs::path locked = sandbox_.Root() / "not-a-folder";
    services_test::WriteFile(locked, "x");
    driver_.ClearMessageBoxes();
    Output("64", "48", locked / "view.png");
    ASSERT_EQ(driver_.MessageBoxes().size(), 1u);
    // Finding the text at position 0 means the message starts with it; whatever follows the path
    // is left open.
    EXPECT_EQ(Messages()[0].rfind("图片输出失败：" + (locked / "view.png").string(), 0), 0u) << Messages()[0];
    EXPECT_EQ(CComFunction::GetValueFromRegistry("ImageSavePath"), "");
}

}  // namespace
}  // namespace output_test
