/*
 * Takes a pixel size from the dialog, asks for a target path and renders the active document's
 * view to it. OnOK reads both sizes into locals, closes the dialog and then either writes one
 * picture or hands the folder and extension to WriteAllFrames. Both ways end in WriteImageFile,
 * which calls WriteImage and turns its result into a text, where an empty string means success.
 * WriteImage takes no data set: it draws whatever the active view shows, so a data set has to be
 * made current and updated before the call.
 */
#include "output/dlg_image_output.h"

#include <optional>
#include <set>
#include <vector>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/hoops_settings.h"
#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "frame/tq_base_model.h"
#include "frame/tq_base_view.h"
#include "frame/tq_model_view.h"
#include "output/export_progress.h"
#include "output/frame_capture.h"
#include "output/written_file.h"
#include "platform/scene/kit.h"
#include "platform/system/numbers.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/cursor.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messages.h"
#include "platform/ui/number_entry.h"
#include "platform/ui/styles.h"

namespace ui = plat::ui;
namespace scene = plat::scene;
namespace fs = std::filesystem;

namespace {

constexpr int kWidthEdit = 1165;
constexpr int kHeightEdit = 1160;
constexpr int kKeepRatioBox = 1239;
constexpr int kAllFramesBox = 2365;
constexpr const char* kDefaultName = "图片";

CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

// The data set's file name without folder and extension; "图片" without one.
std::string PictureStem(const CFileObject* file) {
    // A null file and a file name with an empty stem both end in the default name, so callers can
    // append an extension or an id without a check of their own.
    const std::string stem = file ? file->GetFileName().stem().string() : std::string();
    return stem.empty() ? kDefaultName : stem;
}

// Results without a case of their own share the general failure text, so a failed write always has
// something to show.
std::string ResultText(scene::HFileIOResult result) {
    switch (result) {
    case scene::HIO_OK: return "";
    case scene::HIO_NoHandler: return "不支持的图片格式";
    case scene::HIO_BadFileName: return "文件无法写入";
    case scene::HIO_BadOptions: return "图片尺寸有误";
    case scene::HIO_NoContext: return "没有可输出的视图";
    default: return "图片写入失败";
    }
}

}  // namespace

CDlgImageOutPut::CDlgImageOutPut(ui::Window* parent) : Dialog(IDD, parent) {
    // Typing a width recomputes the height at each change, but only while the ratio box is
    // checked; otherwise a typed height would be overwritten.
    Map().OnControl(ui::EN_CHANGE, kWidthEdit, [this] {
        if (IsDlgButtonChecked(kKeepRatioBox)) FillHeightFromWidth();
    });
    Map().OnCommand(kKeepRatioBox, [this] { OnKeepRatio(); });
    // The choice is copied into the member at each click because OnOK needs it after the dialog
    // has closed.
    Map().OnCommand(kAllFramesBox, [this] { m_nAllFrames = IsDlgButtonChecked(kAllFramesBox) ? 1 : 0; });
}

bool CDlgImageOutPut::OnInitDialog() {
    Dialog::OnInitDialog();
    // The boxes are set before the width text, since the width's change handler reads the ratio
    // box to decide whether the height follows.
    CheckDlgButton(kKeepRatioBox, m_nKeepRatio);
    CheckDlgButton(kAllFramesBox, m_nAllFrames);
    GetDlgItem(kHeightEdit)->EnableWindow(m_nKeepRatio == 0);
    CSystemConfig* config = CSystemConfig::GetInstance();
    SetDlgItemText(kWidthEdit, plat::sys::FormatC("%d", static_cast<int>(config->GetOutPutWidth())));
    // With the ratio kept, the configured height is not used: the height comes from the configured
    // width, so the two fields agree from the start.
    if (m_nKeepRatio) FillHeightFromWidth();
    else SetDlgItemText(kHeightEdit, plat::sys::FormatC("%d", static_cast<int>(config->GetOutPutHight())));
    InitEngEdition();
    return true;
}

void CDlgImageOutPut::InitEngEdition() {
    if (CSystemConfig::GetInstance()->IsCHSLang()) return;
    SetWindowText("Image Output Setting");
    const std::pair<int, const char*> captions[] = {{2098, "Setting"}, {2096, "Width"},     {2097, "Height"},
                                                    {kKeepRatioBox, "Keep Ratio"}, {1, "OK"}, {2, "Cancel"}};
    for (const auto& [id, text] : captions) SetDlgItemText(id, text);
}

void CDlgImageOutPut::FillHeightFromWidth() {
    // Only a width that is a number gives a height.
    const std::optional<double> width = ui::ParseNumberEntry(GetDlgItemText(kWidthEdit));
    if (!width) return;
    // The fraction is cut off, not rounded: with an aspect of 1.5 a width of 1000 gives 666.67 and
    // the field shows 666.
    const double height = *width / PaperAspect();
    // Out of int's range the text stays as it is; OK refuses such a size.
    if (height > -2147483648.0 && height < 2147483647.0)
        SetDlgItemText(kHeightEdit, plat::sys::FormatC("%d", static_cast<int>(height)));
}

void CDlgImageOutPut::OnKeepRatio() {
    const bool keep = IsDlgButtonChecked(kKeepRatioBox) != 0;
    // The height field is locked while the ratio is kept, so that the width alone decides it.
    // Unchecking the box unlocks the field and leaves its last value in place.
    GetDlgItem(kHeightEdit)->EnableWindow(!keep);
    if (keep) FillHeightFromWidth();
}

void CDlgImageOutPut::OnOK() {
    const std::optional<double> typedWidth = ui::ParseNumberEntry(GetDlgItemText(kWidthEdit), ui::NumberRange::Positive());
    // A refused text becomes 0, so one test catches text that is no number as well as a positive
    // number so small that it turns to zero in float. The dialog then stays open with the focus in
    // the field.
    const float width = static_cast<float>(typedWidth.value_or(0.0));
    if (!(width > 0)) {
        ui::MessageBox("宽度数据输入有误，请重新输入！", ui::MB_OK);
        GetDlgItem(kWidthEdit)->SetFocus();
        return;
    }
    const std::optional<double> typedHeight = ui::ParseNumberEntry(GetDlgItemText(kHeightEdit), ui::NumberRange::Positive());
    const float height = static_cast<float>(typedHeight.value_or(0.0));
    if (!(height > 0)) {
        ui::MessageBox("高度数据输入有误，请重新输入！", ui::MB_OK);
        GetDlgItem(kHeightEdit)->SetFocus();
        return;
    }
    // Both sizes are in locals by now, so nothing below reads the controls again. Cancelling the
    // file dialog therefore ends the whole output and does not lead back to the size fields.
    Dialog::OnOK();

    CTqDocument* document = ActiveDocument();
    const std::string defaultName = PictureStem(document ? document->GetCurrentFile() : nullptr);
    // The registry keeps the last picture's full name; its folder is where the next one goes.
    fs::path initialFolder = fs::path(CComFunction::GetValueFromRegistry("ImageSavePath")).parent_path();
    // The work path serves as the start folder when the registry value has no folder part, as with
    // an empty value.
    if (initialFolder.empty()) initialFolder = CSystemConfig::GetInstance()->GetWorkPath();
    ui::FileDialog dialog(false, "jpg", defaultName, ui::OFN_HIDEREADONLY | ui::OFN_OVERWRITEPROMPT,
                          "Jpg file (*.jpg)|*.jpg|bmp file (*.bmp)|*.bmp|png file (*.png)|*.png|", this);
    dialog.SetTitle(ui::ShownText("保存图片文件"));
    dialog.SetInitialFolder(initialFolder);
    if (dialog.DoModal() != ui::IDOK) return;
    const fs::path path = dialog.GetPathName();

    // For all data sets only the folder and the extension of the chosen path count; the typed file
    // name is dropped, because each picture is named after its data set.
    if (m_nAllFrames) {
        WriteAllFrames(path.parent_path(), path.extension().string(), width, height);
        return;
    }
    const std::string failure = WriteImageFile(path, width, height);
    if (!failure.empty()) {
        ui::MessageBox(ui::ShownText("图片输出失败：") + path.string() + "\n" + failure, ui::MB_OK | ui::MB_ICONERROR);
        return;
    }
    CComFunction::SaveValueToRegistry("ImageSavePath", path.string());
    ui::MessageBox("输出完成!", ui::MB_OK);
}

void CDlgImageOutPut::WriteAllFrames(const fs::path& folder, const std::string& extension, float width,
                                     float height) {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    // The list is copied without its null entries first, so the count used for progress and for
    // the final report covers real data sets only.
    std::vector<CFileObject*> files;
    for (CFileObject* file : document->GetFileList())
        if (file != nullptr) files.push_back(file);
    if (files.empty()) {
        ui::MessageBox("没有可输出的图片：当前没有加载任何数据集。", ui::MB_OK);
        return;
    }
    std::set<fs::path> used;
    std::vector<std::string> failures;
    int written = 0;
    CExportProgress progress;
    for (std::size_t i = 0; i < files.size(); ++i) {
        CFileObject* file = files[i];
        const std::string stem = PictureStem(file);
        fs::path name = folder / (stem + extension);
        // Data sets from different folders can share a stem, and the second would overwrite the
        // first. With two files named a.dat, the second having id 7, the pictures are a.jpg and
        // a_7.jpg.
        if (used.count(name)) name = folder / (stem + "_" + std::to_string(file->GetFileID()) + extension);
        used.insert(name);
        // The percentage counts the pictures finished before this one: three data sets report 0,
        // 33 and 66, and the end is left to Done.
        progress.Report(ui::ShownText("正在输出图片 ") + name.filename().string(), static_cast<int>(100 * i / files.size()));
        // The order matters: the data set becomes current, then its contour map and its own
        // content are updated and the display refreshed. Only then does the view show what the
        // picture is named after.
        document->SetCurrentFile(file->GetFileID());
        document->UpdateContourMap();
        file->UpdateFile();
        CComFunction::Update();
        const std::string failure = WriteImageFile(name, width, height);
        if (failure.empty()) ++written;
        else failures.push_back(name.string() + ui::ShownText("：") + failure);
        // A stop takes effect between pictures, so a picture once begun is finished. After the
        // last one the question is skipped, since nothing is left to stop.
        if (i + 1 < files.size() && progress.StopRequested()) break;
    }
    if (written == static_cast<int>(files.size())) progress.Done("输出完成!");
    // The plain success text needs every picture written. A stop after two of five gives the
    // counts 2 and 5 without the error icon, while failures add one line each and bring the icon.
    std::string report = failures.empty() && written == static_cast<int>(files.size())
                             ? std::string("输出完成!")
                             : plat::sys::FormatC(ui::ShownText("已输出 %d 张图片，共 %d 张。").c_str(), written, static_cast<int>(files.size()));
    for (const std::string& failure : failures) report += "\n" + ui::ShownText("图片输出失败：") + failure;
    ui::MessageBox(report, failures.empty() ? ui::MB_OK : ui::MB_OK | ui::MB_ICONERROR);
}

std::string CDlgImageOutPut::WriteImageFile(const fs::path& path, float width, float height) {
    const scene::HFileIOResult result = WriteImage(path, width, height);
    if (result != scene::HIO_OK) return ui::ShownText(ResultText(result));
    // The writer's success alone is not taken as proof: the file is also checked, and a missing
    // one is reported as a failure.
    return IsWrittenFile(path) ? std::string() : ui::ShownText("文件没有写出");
}

scene::HFileIOResult CDlgImageOutPut::WriteImage(const fs::path& path, float width, float height) {
    CTqDocument* document = ActiveDocument();
    CTqModelView* modelView = document ? document->getModelView() : nullptr;
    HTqBaseView* view = modelView ? modelView->getTqBaseView() : nullptr;
    // Each link from document to model may be absent, and each absence gives the no-view result
    // instead of a dereferenced null.
    if (view == nullptr) return scene::HIO_NoContext;
    auto* model = dynamic_cast<HTqBaseModel*>(view->GetModel());
    if (model == nullptr) return scene::HIO_NoContext;
    const ui::WaitCursor wait;
    // The scene is marked for a full redraw and updated before the output, so the picture does not
    // depend on what was last drawn on screen.
    scene::Control_Update_By_Key(view->GetViewKey(), "redraw everything");
    view->Update();
    scene::HOutputHandlerOptions options;
    options.view = view;
    options.key = view->GetViewKey();
    options.useWindowColor = CHoopsSettings::bUseWindowColor;
    // The output window gets the picture's proportions at a fixed height of 10: a picture of 1600
    // by 800 gives 20 by 10. A window of another shape would not match the pixel size set below.
    options.windowWidth = width / height * 10;
    options.windowHeight = 10;
    options.outputWidth = width;
    options.outputHeight = height;
    options.forceGrayscale = CHoopsSettings::ForceGrayscale;
    options.conserveMemory = CHoopsSettings::bConserveMemory;
    options.imageDpi = 72;
    return model->WriteWithOptions(path, view, &options, 1, nullptr);
}
