/*
 * Steps the view through loaded data sets, either one at a time, as a timed preview or as frames
 * of a video. The two lists give the range and the label field holds the current position, so the
 * buttons and range checks work by reading those controls back instead of keeping separate
 * members. Each display change goes through ShowDataSet, which makes a data set current, redraws
 * it and renews the label and step buttons. Preview and export both walk the range with ForEachId
 * and raise HIOUtilityAVI::bIsExport while they run.
 */
#include "output/dlg_tirn_animate.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "files/file_object.h"
#include "foundation/com_function.h"
#include "frame/document.h"
#include "frame/language_map.h"
#include "frame/system_config.h"
#include "frame/tq_application.h"
#include "frame/tq_resource_guard.h"
#include "output/avi_util.h"
#include "output/export_progress.h"
#include "output/written_file.h"
#include "platform/system/numbers.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messages.h"
#include "platform/ui/slider_ctrl.h"

namespace ui = plat::ui;

namespace {

constexpr int kFirstList = 1263;
constexpr int kLastList = 1184;
constexpr int kCurrentEdit = 1137;
constexpr int kPlus = 1258;
constexpr int kMinus = 1260;
constexpr int kProgress = 1167;
constexpr int kPreview = 1230;
constexpr int kOutputAvi = 1169;
constexpr const char* kLabelPrefix = "File Zoom ";
constexpr const char* kNothingToAnimate =
    "没有可输出的动画：动画由已加载的数据集逐个组成，至少需要两个。请先用“读取结果”加载两个或更多结果文件（例如各计算步的 "
    "stress_strain*.3dtirn），或用“单元显示”回放计算步。已加载的数据集个数";

// Null when there is no application or no active document; the callers test for it.
CTqDocument* ActiveDocument() {
    CTqApplication* app = CTqApplication::getApp();
    return app ? app->getActiveDocument() : nullptr;
}

// CurrentId reads the id back out of this text, so the prefix and the number after it must keep
// this form.
std::string Label(const CFileObject* file) { return plat::sys::FormatC("%s%d", kLabelPrefix, file->GetFileID()); }

// Each id from `from` to `to`, upward or downward.
template <class Visit>
void ForEachId(int from, int to, Visit visit) {
    // Both ends are visited: 3 to 1 gives 3, 2, 1, and equal ends give one visit. A visitor that
    // returns false ends the walk early.
    const int step = to >= from ? 1 : -1;
    for (int id = from;; id += step) {
        if (!visit(id)) return;
        if (id == to) return;
    }
}

}  // namespace

CDlgTIRNAnimate::CDlgTIRNAnimate(ui::Window* parent) : Dialog(IDD, parent) {
    Map().OnCommand(kPreview, [this] { OnBnClickedPreview(); });
    Map().OnCommand(kPlus, [this] { OnBnClickedPlus(); });
    Map().OnCommand(kMinus, [this] { OnBnClickedMinus(); });
    // Either end of the range may have moved, so both lists share this handler. If the current
    // data set now lies outside the range, KeepCurrentInRange shows another one, which renews the
    // buttons again.
    const auto rangeChanged = [this] {
        UpdateStepButtons();
        KeepCurrentInRange();
    };
    Map().OnControl(ui::CBN_SELCHANGE, kFirstList, rangeChanged);
    Map().OnControl(ui::CBN_SELCHANGE, kLastList, rangeChanged);
    Map().OnCommand(kOutputAvi, [this] { OnBnClickedOutputAvi(); });
}

bool CDlgTIRNAnimate::OnInitDialog() {
    Dialog::OnInitDialog();
    InitEngEdition();
    return true;
}

void CDlgTIRNAnimate::InitEngEdition() {
    if (CSystemConfig::GetInstance()->IsCHSLang()) return;
    SetWindowText("Animation");
    const std::pair<int, const char*> captions[] = {{2067, "Setting"}, {2068, "Start:"}, {2069, "End:"},
                                                    {2070, "Current Display:"}, {2071, "Animation:"},
                                                    {kPreview, "Preview"}, {kOutputAvi, "Output AVI"}, {2, "Close"}};
    for (const auto& [id, text] : captions) SetDlgItemText(id, text);
}

int CDlgTIRNAnimate::ShowDlg(int nCmdShow) {
    ShowWindow(nCmdShow);
    if (nCmdShow == ui::SW_SHOW) FillFileLists();
    return 1;
}

void CDlgTIRNAnimate::FillFileLists() {
    auto* first = static_cast<ui::ComboBox*>(GetDlgItem(kFirstList));
    auto* last = static_cast<ui::ComboBox*>(GetDlgItem(kLastList));
    first->ResetContent();
    last->ResetContent();
    CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    // The position advances only for real entries, so skipped null files leave no gap in the
    // lists.
    int position = 0;
    for (CFileObject* file : document->GetFileList()) {
        if (file == nullptr) continue;
        first->SetItemDataPtr(first->InsertString(position, Label(file)), file);
        last->SetItemDataPtr(last->InsertString(position, Label(file)), file);
        ++position;
    }
    first->SetCurSel(0);
    last->SetCurSel(last->GetCount() - 1);
    // The range must be selected before this call, because showing the label also computes the
    // step buttons from both lists.
    if (const CFileObject* current = document->GetCurrentFile()) ShowFileLabel(current);
    auto* progress = static_cast<ui::ProgressCtrl*>(GetDlgItem(kProgress));
    progress->SetRange(0, 100);
    progress->SetPos(0);
    // Export settings last from one showing of the dialog to the next: each refill with a document
    // starts from the defaults, with the work path filled in.
    m_exportSettings = CDlgAviExportSettings::Settings{};
    m_exportSettings.path = CSystemConfig::GetInstance()->GetWorkPath();
}

void CDlgTIRNAnimate::ShowFileLabel(const CFileObject* file) {
    SetDlgItemText(kCurrentEdit, Label(file));
    UpdateStepButtons();
}

void CDlgTIRNAnimate::ShowDataSet(CFileObject* file) {
    CTqDocument* document = ActiveDocument();
    if (file == nullptr || document == nullptr) return;
    // The data set is made current before the contour map, its own drawing and the view are
    // updated, in that order. The label comes last, so the step buttons are judged by the new
    // position.
    document->SetCurrentFile(file->GetFileID());
    document->UpdateContourMap();
    file->UpdateFile();
    CComFunction::Update();
    ShowFileLabel(file);
}

int CDlgTIRNAnimate::FirstId() const {
    // The list index is turned into an id by adding 1, which relies on the ids running 1, 2, 3 in
    // list order. No selection, index -1, gives 0.
    return static_cast<ui::ComboBox*>(GetDlgItem(kFirstList))->GetCurSel() + 1;
}
int CDlgTIRNAnimate::LastId() const { return static_cast<ui::ComboBox*>(GetDlgItem(kLastList))->GetCurSel() + 1; }
int CDlgTIRNAnimate::CurrentId() const {
    const std::string label = GetDlgItemText(kCurrentEdit);
    const std::size_t prefix = std::string(kLabelPrefix).size();
    // The prefix is 10 characters long, so "File Zoom 12" yields 12. An empty field, or one no
    // longer than the prefix, yields 0.
    return label.size() > prefix ? std::atoi(label.c_str() + prefix) : 0;
}

void CDlgTIRNAnimate::ShowId(int id) {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr) return;
    // An id without a data set leaves the display as it is.
    if (CFileObject* file = document->GetFileByID(id)) ShowDataSet(file);
}

void CDlgTIRNAnimate::UpdateStepButtons() {
    // The first list may hold the higher id, so the range is put in order before it is compared.
    const int lo = std::min(FirstId(), LastId());
    const int hi = std::max(FirstId(), LastId());
    const int d = CurrentId();
    // For a range of 2 to 5, position 2 allows only plus, 5 only minus and 3 both; a position
    // outside the range disables both.
    GetDlgItem(kMinus)->EnableWindow(d > lo && d <= hi);
    GetDlgItem(kPlus)->EnableWindow(d >= lo && d < hi);
}

void CDlgTIRNAnimate::KeepCurrentInRange() {
    const int lo = std::min(FirstId(), LastId());
    const int hi = std::max(FirstId(), LastId());
    const int d = CurrentId();
    // A position outside on either side moves to the upper end: with a range of 2 to 5, both 1 and
    // 7 lead to 5.
    if (d < lo || d > hi) ShowId(hi);
}

void CDlgTIRNAnimate::OnBnClickedPlus() {
    if (CurrentId() <= std::max(FirstId(), LastId())) ShowId(CurrentId() + 1);
}

void CDlgTIRNAnimate::OnBnClickedMinus() {
    if (CurrentId() >= std::min(FirstId(), LastId())) ShowId(CurrentId() - 1);
}

void CDlgTIRNAnimate::SetProgress(int percent) { static_cast<ui::ProgressCtrl*>(GetDlgItem(kProgress))->SetPos(percent); }

void CDlgTIRNAnimate::PreviewPause() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_previewPauseMs);
    // The pause is cut into sleeps of 10 ms with input handled between them, so a stop request can
    // arrive while waiting. The steady clock keeps changes of the system time from stretching or
    // cutting the wait.
    while (std::chrono::steady_clock::now() < until) {
        ui::Desktop::Get().ProcessPendingInput();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void CDlgTIRNAnimate::OnBnClickedPreview() {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr || HIOUtilityAVI::bIsExport) return;
    const int s = FirstId(), e = LastId();
    // Both ends count, so 5 to 2 is four data sets; the preview then plays backward.
    const int n = std::abs(e - s) + 1;
    int count = 0;
    // The busy flag keeps a click during a pause from starting a second run.
    HIOUtilityAVI::bIsExport = true;
    CExportProgress progress;
    ForEachId(s, e, [&](int id) {
        ++count;
        CFileObject* file = document->GetFileByID(id);
        // A missing id has already been counted, so the percentage stays in step, but it costs no
        // pause.
        if (file == nullptr) return true;
        ShowDataSet(file);
        // The fraction is cut off, not rounded: the first of three data sets gives 33.
        const int percent = static_cast<int>(static_cast<float>(count) / static_cast<float>(n) * 100);
        SetProgress(percent);
        progress.Report(plat::sys::FormatC(ui::ShownText("动画预览 %s").c_str(), Label(file).c_str()), percent);
        PreviewPause();
        return !progress.StopRequested();
    });
    // A stop only ends ForEachId, so the flag is cleared here after a stopped run as well as a
    // complete one.
    HIOUtilityAVI::bIsExport = false;
}

int CDlgTIRNAnimate::ExportFiles(CAviCapture& capture, int frameRate, bool& stopped, CExportProgress& progress) {
    CTqDocument* document = ActiveDocument();
    // This comes before the busy flag is raised, so the early return has nothing to undo. The
    // caller treats the 0 as no output.
    if (capture.GetWriter() == nullptr || document == nullptr) return 0;
    HIOUtilityAVI::bIsExport = true;
    const int s = FirstId(), e = LastId();
    const int n = std::abs(s - e) + 1;
    int count = 0;
    int written = 0;
    bool failed = false;
    ForEachId(s, e, [&](int id) {
        ++count;
        if (CFileObject* file = document->GetFileByID(id)) {
            ShowDataSet(file);
            // The capture follows ShowDataSet, so the view already shows this data set. A failure
            // ends the walk at once and is kept in failed, because ForEachId returns nothing.
            if (!capture.CaptureStepFrames(frameRate)) {
                failed = true;
                return false;
            }
            ++written;
        }
        const int percent = static_cast<int>(static_cast<float>(count) / static_cast<float>(n) * 100);
        SetProgress(percent);
        progress.Report(plat::sys::FormatC(ui::ShownText("正在输出视频(%d/%d)").c_str(), count, n), percent);
        // A stop asked for at the last data set is not reported as one, since the whole range has
        // been written by then.
        if (id != e && progress.StopRequested()) {
            stopped = true;
            return false;
        }
        return true;
    });
    HIOUtilityAVI::bIsExport = false;
    // A failed capture outweighs the count: -1 is returned even if earlier data sets were written.
    return failed ? -1 : written;
}

bool CDlgTIRNAnimate::CheckSomethingToAnimate() {
    CTqDocument* document = ActiveDocument();
    if (document == nullptr) return false;
    if (document->GetFileCount() >= 2) return true;
    ui::MessageBox(LanguageMap::GetInstance()->GetValue(kNothingToAnimate) +
                       plat::sys::FormatC(" (%d)", document->GetFileCount()),
                   ui::MB_OK | ui::MB_ICONINFORMATION);
    return false;
}

void CDlgTIRNAnimate::OnBnClickedOutputAvi() {
    if (!CheckSomethingToAnimate()) return;
    const CTqResourceGuard guard;
    CDlgOutPutAnimateAVI settings(this);
    // The dialog starts from the settings used last. They are taken back only after OK, so
    // cancelling changes nothing.
    settings.SetSettings(m_exportSettings);
    if (settings.DoModal() != ui::IDOK) return;
    m_exportSettings = settings.GetSettings();
    if (settings.PrepareExport() == nullptr) return;
    const std::string file = m_exportSettings.path.string();
    bool stopped = false;
    CExportProgress progress;
    const int written = ExportFiles(settings.GetCapture(), m_exportSettings.frameRate, stopped, progress);
    // The error text and frame count are copied before the export is finished, so the messages
    // describe the capture as ExportFiles left it.
    const std::string error = settings.GetCapture().Error();
    const std::uint32_t frames = settings.GetCapture().FramesWritten();
    // The file is always finished, so that what was written plays.
    const bool finished = settings.FinishExport();
    // A file without a frame is removed on finishing: that is no output either.
    if (written <= 0 || !finished || !IsWrittenFile(m_exportSettings.path)) {
        // The most specific reason wins: the capture's own error text, then no frames when nothing
        // was written, and otherwise a file that could not be completed.
        ui::MessageBox(ui::ShownText("视频输出失败：") + file + "\n" +
                           (!error.empty()   ? error
                            : written == 0 ? ui::ShownText("没有输出任何帧")
                                           : ui::ShownText("文件无法写完")),
                       ui::MB_OK | ui::MB_ICONERROR);
    } else if (stopped) {
        // This is reached only with a finished file on disk; a stopped export whose file failed is
        // reported as a failure above.
        ui::MessageBox(plat::sys::FormatC(ui::ShownText("视频输出已停止：已输出 %d 个数据集，共 %u 帧。").c_str(), written, frames), ui::MB_OK);
    } else {
        progress.Done("完成输出!");
        ui::MessageBox("输出完成!", ui::MB_OK);
    }
}
