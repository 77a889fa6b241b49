/*
 * Collects the size, frame rate, time per step and target file of a video export, checks them and
 * opens the writer. The base class owns the fields and the order of the OK handler; the derived
 * dialogs supply the start folder and the fallback name, and may add a range check or remember the
 * chosen file. The typed video values reach m_settings only after the last of them has passed, and
 * only a chosen file ends the dialog with OK. PrepareExport works from those stored settings, so
 * it belongs after OK, with FinishExport once the frames are written.
 */
#include "output/dlg_avi_export_settings.h"

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "platform/system/encoding.h"
#include "platform/system/numbers.h"
#include "platform/video/avi_writer.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/messages.h"
#include "platform/ui/number_entry.h"
#include "platform/ui/styles.h"

namespace ui = plat::ui;
namespace fs = std::filesystem;

namespace {

// Null both without an application object and without an open document, so callers need a single
// test.
CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

std::string IntText(int value) { return plat::sys::FormatC("%d", value); }

// The largest side the video writer takes.
constexpr long long kMaxVideoSide = plat::video::kMaxSide;

}  // namespace

// The aspect is width divided by height, as FillHeightFromWidth uses it. It is read once here and
// stays the same while the dialog lives.
CDlgAviExportSettings::CDlgAviExportSettings(int templateId, ControlIds ids, ui::Window* parent)
    : Dialog(templateId, parent), m_ids(ids), m_fPaperAspect(PaperAspect()) {
    Map().OnCommand(ids.ok, [this] { OnOutput(); });
    Map().OnCommand(ids.keepRatio, [this] { OnKeepRatio(); });
    Map().OnControl(ui::EN_CHANGE, ids.width, [this] { OnWidthChanged(); });
}

bool CDlgAviExportSettings::OnInitDialog() {
    Dialog::OnInitDialog();
    // The width goes in before the height: its change notification can recompute the height from
    // the ratio, and the stored height written next must be the one that stays.
    SetDlgItemText(m_ids.width, IntText(m_settings.width));
    SetDlgItemText(m_ids.height, IntText(m_settings.height));
    SetDlgItemText(m_ids.frameRate, IntText(m_settings.frameRate));
    SetDlgItemText(m_ids.timePerStep, plat::sys::FormatC("%0.2f", static_cast<double>(m_settings.timePerStep)));
    CheckDlgButton(m_ids.keepRatio, m_settings.keepRatio ? 1 : 0);
    GetDlgItem(m_ids.height)->EnableWindow(!m_settings.keepRatio);
    return true;
}

// Divides the width by the paper's aspect and drops the fraction: with an aspect of 1.5, a width
// of 2000 gives 1333.33 and the field shows 1333. It runs while the user types, so text that is
// not a number leaves the height alone without a message.
void CDlgAviExportSettings::FillHeightFromWidth() {
    const std::optional<double> width = ui::ParseNumberEntry(GetDlgItemText(m_ids.width));
    if (!width) return;
    const double height = *width / m_fPaperAspect;
    // Converting a double outside the range of int is undefined, so such a height is not written.
    // The comparisons also fail for a NaN or an infinite value.
    if (height > -2147483648.0 && height < 2147483647.0) SetDlgItemText(m_ids.height, IntText(static_cast<int>(height)));
}

// Ticking the box refits the height at once; clearing it keeps the present height and opens the
// field for typing.
void CDlgAviExportSettings::OnKeepRatio() {
    const bool keep = IsDlgButtonChecked(m_ids.keepRatio) != 0;
    GetDlgItem(m_ids.height)->EnableWindow(!keep);
    if (keep) FillHeightFromWidth();
}

void CDlgAviExportSettings::OnWidthChanged() {
    // The flag handed in, not the box: it changes only at OK.
    if (m_settings.keepRatio) FillHeightFromWidth();
}

void CDlgAviExportSettings::Refuse(const char* message, int control) {
    ui::MessageBox(message, ui::MB_OK);
    GetDlgItem(control)->SetFocus();
}

std::optional<long long> CDlgAviExportSettings::ReadWholeNumber(int control) {
    const std::optional<long long> value = ui::ParseIntegerEntry(GetDlgItemText(control));
    if (!value) ui::RefuseField(*this, control, ui::IntegerEntryMessage());
    return value;
}

// Takes the stem of the current file, for a solver result the model folder's name, and else the
// derived dialog's fallback. "beam/data/modelinfo.txt" has the stem "modelinfo", and two steps up
// from the file the name is "beam". Without a document or file the path is empty, which leads to
// the fallback.
std::string CDlgAviExportSettings::DefaultFileName() const {
    CTqDocument* document = ActiveDocument();
    const CFileObject* file = document ? document->GetCurrentFile() : nullptr;
    const std::filesystem::path name = file ? file->GetFileName() : std::filesystem::path();
    std::string stem = name.stem().string();
    // The playback's model is the solver's modelinfo.txt in <model folder>/data:
    // the video is named after the model's folder.
    if (plat::sys::EqualsNoCase(stem, "modelinfo")) stem = name.parent_path().parent_path().filename().string();
    return stem.empty() ? FallbackFileName() : stem;
}

// Checks field after field and stops at the first one refused; the dialog then stays open and
// m_settings keeps its former values.
void CDlgAviExportSettings::OnOutput() {
    if (HIOUtilityAVI::bIsExport) {
        ui::MessageBox("视频正在输出,请稍后...", ui::MB_OK);
        return;
    }
    if (ActiveDocument() == nullptr) return;
    // In the playback's dialog this also stores the step range, which stays stored even if a video
    // field is refused further down.
    if (!CheckRange()) return;
    const std::optional<long long> width = ReadWholeNumber(m_ids.width);
    if (!width) return;
    if (*width <= 0 || *width > kMaxVideoSide) return Refuse("视频宽度数据输入有误，请重新输入！", m_ids.width);
    const std::optional<long long> height = ReadWholeNumber(m_ids.height);
    if (!height) return;
    if (*height <= 0 || *height > kMaxVideoSide) return Refuse("视频高度数据输入有误，请重新输入！", m_ids.height);
    const std::optional<double> typedTime = ui::ParseNumberEntry(GetDlgItemText(m_ids.timePerStep));
    if (!typedTime) return ui::RefuseField(*this, m_ids.timePerStep, ui::NumberEntryMessage());
    const auto timePerStep = static_cast<float>(*typedTime);
    // The negated test refuses NaN as well. It looks at the float, not the typed double: a value
    // such as 1e-60 is above zero as a double but becomes 0 as a float.
    if (!(timePerStep > 0)) return Refuse("单步输出时间长数据输入有误，请重新输入！", m_ids.timePerStep);
    const std::optional<long long> frameRate = ReadWholeNumber(m_ids.frameRate);
    if (!frameRate) return;
    // Both limits are allowed: 15 and 30 pass, 14 and 31 are refused.
    if (*frameRate > 30 || *frameRate < 15) {
        return Refuse("视频帧数数据输入有误，请重新输入,输入范围15~30！", m_ids.frameRate);
    }
    // From here on the values are kept even if the file dialog is cancelled. The ratio flag is
    // renewed too, so OnWidthChanged then follows the box as it stood at this moment.
    m_settings.width = static_cast<int>(*width);
    m_settings.height = static_cast<int>(*height);
    m_settings.timePerStep = timePerStep;
    m_settings.frameRate = static_cast<int>(*frameRate);
    m_settings.keepRatio = IsDlgButtonChecked(m_ids.keepRatio) ? 1 : 0;

    // New names are welcome: the file is to be made.
    ui::FileDialog dialog(false, "avi", DefaultFileName(), ui::OFN_HIDEREADONLY | ui::OFN_OVERWRITEPROMPT,
                          "视频 file (*.avi)|*.avi|", this);
    dialog.SetTitle("保存avi视频文件");
    // StartFolder may overwrite m_settings.path as a side effect; the chosen name replaces it
    // further down.
    dialog.SetInitialFolder(StartFolder());
    if (dialog.DoModal() != ui::IDOK) return;
    m_settings.path = dialog.GetPathName();
    FileChosen(m_settings.path);
    EndDialog(ui::IDOK);
}

TAviUtil* CDlgAviExportSettings::PrepareExport() {
    if (HIOUtilityAVI::bIsExport) {
        ui::MessageBox("视频正在输出过程中，请等视频输出完成之后，再进行该操作！", ui::MB_OK);
        return nullptr;
    }
    std::string message;
    if (!m_capture.Begin(m_settings.path, m_settings.width, m_settings.height, m_settings.frameRate, message)) {
        // When Begin fails without giving a text, no empty box is put up; the null result still
        // tells the caller.
        if (!message.empty()) ui::MessageBox(message, ui::MB_OK | ui::MB_ICONERROR);
        return nullptr;
    }
    return m_capture.GetWriter();
}

// ---- The playback's dialog ----

namespace {
constexpr int kAllSteps = 1209;
constexpr int kPartSteps = 1054;
constexpr int kStartEdit = 1162;
constexpr int kEndEdit = 1160;
}  // namespace

// The ids follow the field order of ControlIds: width 1335, height 137, ratio box 1539, frame rate
// 1471, time per step 1163, OK button 1329. A new order there needs the same new order here and in
// the animation's dialog.
CDlgApOutputAvi::CDlgApOutputAvi(ui::Window* parent, int totalSteps)
    : CDlgAviExportSettings(IDD, {1335, 137, 1539, 1471, 1163, 1329}, parent), m_nTotal(totalSteps), m_nEnd(totalSteps) {
    Map().OnCommand(kAllSteps, [this] { SelectAllSteps(true); });
    Map().OnCommand(kPartSteps, [this] { SelectAllSteps(false); });
}

// To be called before the dialog is shown, since OnInitDialog copies these values into the
// controls. It then selects all steps, so the range given here appears in disabled fields until
// the user picks the part choice.
void CDlgApOutputAvi::SetExportSettings(int start, int end, const Settings& settings) {
    m_nStart = start;
    m_nEnd = end;
    m_settings = settings;
}

bool CDlgApOutputAvi::OnInitDialog() {
    CDlgAviExportSettings::OnInitDialog();
    SetDlgItemText(kStartEdit, IntText(m_nStart));
    SetDlgItemText(kEndEdit, IntText(m_nEnd));
    SetDlgItemText(1164, IntText(m_nTotal));
    SelectAllSteps(true);
    return true;
}

// Sets both buttons itself, so one of the two is checked whichever was pressed, and opens the
// range fields only for a part.
void CDlgApOutputAvi::SelectAllSteps(bool all) {
    CheckDlgButton(kAllSteps, all ? 1 : 0);
    CheckDlgButton(kPartSteps, all ? 0 : 1);
    GetDlgItem(kStartEdit)->EnableWindow(!all);
    GetDlgItem(kEndEdit)->EnableWindow(!all);
}

// A start outside the steps is refused, but an end beyond them is cut back. With 20 steps, 5 to 50
// is stored as 5 to 20, while a start of 21 or a range of 6 to 5 is refused.
bool CDlgApOutputAvi::CheckRange() {
    if (IsDlgButtonChecked(kAllSteps)) {
        m_nStart = 1;
        m_nEnd = m_nTotal;
        return true;
    }
    const std::optional<long long> typedStart = ReadWholeNumber(kStartEdit);
    if (!typedStart) return false;
    const long long start = *typedStart;
    if (start < 1 || start > m_nTotal) {
        Refuse("开始步数输入有误，请重新输入！", kStartEdit);
        return false;
    }
    const std::optional<long long> typedEnd = ReadWholeNumber(kEndEdit);
    if (!typedEnd) return false;
    const long long end = *typedEnd;
    if (end < start) {
        Refuse("结束步数输入有误，请重新输入！", kEndEdit);
        return false;
    }
    // Both casts fit: start has been checked against m_nTotal, and end is cut to it.
    m_nStart = static_cast<int>(start);
    m_nEnd = static_cast<int>(std::min<long long>(end, m_nTotal));
    return true;
}

fs::path CDlgApOutputAvi::StartFolder() {
    if (!m_settings.path.empty()) return m_settings.path;
    return CSystemConfig::GetInstance()->GetWorkPath();
}

// ---- The animation's dialog ----

CDlgOutPutAnimateAVI::CDlgOutPutAnimateAVI(ui::Window* parent)
    : CDlgAviExportSettings(IDD, {1172, 1173, 1174, 1175, 1176, 1177}, parent) {}

bool CDlgOutPutAnimateAVI::OnInitDialog() {
    CDlgAviExportSettings::OnInitDialog();
    InitEngEdition();
    return true;
}

// The Chinese edition keeps the template's captions. Ids 1174 and 1177 are also the ratio box and
// the OK button handed to the base class; only their text changes here.
void CDlgOutPutAnimateAVI::InitEngEdition() {
    if (CSystemConfig::GetInstance()->IsCHSLang()) return;
    SetWindowText("Output video");
    const std::pair<int, const char*> captions[] = {{2179, "Video setting"}, {2180, "Width"}, {2181, "Height"},
                                                    {1174, "Keep ratio"},    {2126, "Frame"}, {2182, "Time per step"},
                                                    {1177, "Output"},        {2, "Cancel"}};
    for (const auto& [id, text] : captions) SetDlgItemText(id, text);
}

fs::path CDlgOutPutAnimateAVI::StartFolder() {
    // The profile keeps the last video's full name; the next one starts in its folder.
    const fs::path last = CComFunction::GetValueFromRegistry("AviSavePath");
    // Without a remembered file the work path serves both as the path and as the start folder.
    m_settings.path = last.empty() ? fs::path(CSystemConfig::GetInstance()->GetWorkPath()) : last;
    return last.empty() ? m_settings.path : last.parent_path();
}

void CDlgOutPutAnimateAVI::FileChosen(const fs::path& file) {
    // Called once the file is chosen, whether or not the export succeeds later; StartFolder reads
    // the same key next time.
    CComFunction::SaveValueToRegistry("AviSavePath", file.string());
}
