/*
 * Shows a solver run in a window driven by a timer. Attach takes ownership of the run and starts
 * the timer, or OnInitDialog does so if the window is not created yet; each tick calls Pump, which
 * moves new output into the edit box and then lets ShowState bring labels, title, buttons and
 * status bar in line with the run. ShowState stops the timer when it first sees the run ended. The
 * buttons act on m_run or pass the work on to the document's listener and command manager.
 */
#include "frame/solver_console_dlg.h"

#include <cctype>
#include <cstring>

#include "files/file_object.h"
#include "frame/command_manager.h"
#include "frame/document.h"
#include "frame/language_map.h"
#include "frame/output_commands.h"
#include "frame/run_results.h"
#include "frame/tq_application.h"
#include "frame/tq_common_listener.h"
#include "frame/tq_status_manager.h"
#include "platform/system/numbers.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/edit.h"

namespace ui = plat::ui;

namespace {

std::string Text(const std::string& key) { return LanguageMap::GetInstance()->GetValue(key); }

// The captions are looked up when the dialog is constructed. The layout keeps a margin of 7 in a
// width of 400: the edit box ends at 7 + 386 = 393, and so does Close at 327 + 66.
ui::DialogTemplate ConsoleTemplate() {
    ui::DialogTemplate dialog;
    dialog.caption = Text("求解器控制台");
    dialog.style = ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU | ui::WS_THICKFRAME | ui::DS_SETFONT;
    dialog.size = {400, 250};
    // Adds WS_VISIBLE to every control, so the calls below pass only what is special to each.
    const auto control = [](ui::ControlKind kind, int id, std::string text, ui::Rect rect, ui::Style style = 0) {
        ui::ControlTemplate made;
        made.kind = kind;
        made.id = id;
        made.text = std::move(text);
        made.style = ui::WS_VISIBLE | style;
        made.rect = rect;
        return made;
    };
    const ui::Style button = ui::WS_TABSTOP;
    dialog.controls = {
        control(ui::ControlKind::Edit, CSolverConsoleDlg::kOutputEdit, "", ui::Rect::FromSize(7, 7, 386, 194),
                ui::ES_MULTILINE | ui::ES_READONLY | ui::ES_AUTOVSCROLL | ui::WS_VSCROLL | ui::WS_BORDER),
        control(ui::ControlKind::Label, CSolverConsoleDlg::kElapsedLabel, "", ui::Rect::FromSize(7, 207, 90, 10)),
        control(ui::ControlKind::Label, CSolverConsoleDlg::kStatusLabel, "", ui::Rect::FromSize(100, 207, 293, 10)),
        control(ui::ControlKind::Button, CSolverConsoleDlg::kStopButton, Text("停止"), ui::Rect::FromSize(7, 226, 60, 16),
                button),
        control(ui::ControlKind::Button, CSolverConsoleDlg::kOpenResultsButton, Text("打开结果"),
                ui::Rect::FromSize(180, 226, 66, 16), button),
        control(ui::ControlKind::Button, CSolverConsoleDlg::kPlayBackButton, Text("回放"),
                ui::Rect::FromSize(252, 226, 66, 16), button),
        control(ui::ControlKind::Button, CSolverConsoleDlg::kCloseButton, Text("关闭"),
                ui::Rect::FromSize(327, 226, 66, 16), button),
    };
    return dialog;
}

// Does nothing when there is no application or status manager.
void SetStatusBar(const std::string& text) {
    CTqApplication* app = CTqApplication::getApp();
    if (CTqStatusManager* status = app ? app->getStatusManager() : nullptr) status->setStatusTips(text);
}

// The terminal's line ends become the edit box's.
std::string ForEditBox(const std::string& text) {
    // A carriage return is dropped and each newline gets its own, so both "a\n" and "a\r\n" come
    // out as "a\r\n". No state is kept between calls, so a pair split over two reads still comes
    // out right.
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') continue;
        if (text[i] == '\n') shown += '\r';
        shown += text[i];
    }
    return shown;
}

// The system's name of a signal in lower case ("killed", "terminated"); its
// English words in both languages, as a terminal shows them.
std::string SignalName(int signal) {
    // Null for a number that names no signal, hence the fallback text.
    const char* description = sigdescr_np(signal);
    std::string name = description ? description : "unknown signal";
    // The cast to unsigned char is needed because tolower is undefined for negative values.
    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    return name;
}

}  // namespace

CSolverConsoleDlg::CSolverConsoleDlg(ui::Window* parent) : Dialog(0, parent) {
    SetTemplate(ConsoleTemplate());
    // Close has no handler here: its id is IDCANCEL, which belongs to OnCancel.
    Map().OnCommand(kStopButton, [this] { OnStop(); });
    Map().OnCommand(kOpenResultsButton, [this] { OnOpenResults(); });
    Map().OnCommand(kPlayBackButton, [this] { OnPlayBack(); });
}

CSolverConsoleDlg::~CSolverConsoleDlg() = default;

// The order matters: a run stopped by the user returns before the signal is looked at, so the
// signal sent by Stop is not told as a kill from outside. A failed run with signal 9 ends in "9
// (killed)"; one without a signal is told by its last error line.
std::string CSolverConsoleDlg::OutcomeText(const CSolverRun& run) {
    switch (run.GetOutcome()) {
    case CSolverRun::Outcome::Running: return Text("计算中…");
    case CSolverRun::Outcome::Finished: return Text("计算完成");
    case CSolverRun::Outcome::StoppedByUser: return Text("已被用户停止");
    case CSolverRun::Outcome::Failed: break;
    }
    // Killed from outside, the solver's last line is only where it was, not why it ended.
    if (const int signal = run.EndingSignal(); signal != 0)
        return Text("已被信号终止: ") + std::to_string(signal) + " (" + SignalName(signal) + ")";
    // The solver's few Chinese messages are told in the interface language.
    return Text("计算出错停止: ") + Text(run.LastErrorLine());
}

void CSolverConsoleDlg::Attach(std::unique_ptr<CSolverRun> run) {
    // The run held before is destroyed here, so pointers from an earlier GetRun are no longer
    // valid.
    m_run = std::move(run);
    // Lets ShowState report the end of this run as well; it does so once per run.
    m_reportedEnd = false;
    // Before the window exists there are no controls to fill; OnInitDialog then shows the state
    // and starts the timer.
    if (!IsCreated()) return;
    SetDlgItemText(kOutputEdit, "");
    ShowState();
    SetTimer(kPumpTimer, kPumpMs);
}

bool CSolverConsoleDlg::OnInitDialog() {
    Dialog::OnInitDialog();
    ShowState();
    if (m_run) SetTimer(kPumpTimer, kPumpMs);
    return true;
}

void CSolverConsoleDlg::OnTimer(unsigned id) {
    if (id == kPumpTimer) Pump();
    else Dialog::OnTimer(id);
}

void CSolverConsoleDlg::Pump() {
    if (!m_run) return;
    // This also lets the run notice its own end, so ShowState below shows the outcome in the same
    // tick as the last output.
    const std::string text = m_run->Pump();
    if (!text.empty()) {
        if (auto* edit = dynamic_cast<ui::Edit*>(GetDlgItem(kOutputEdit))) {
            const std::string shown = edit->GetWindowText();
            // A long run's log would make every append slower: the box keeps its newest part.
            if (shown.size() > kShownLimit) {
                // Looks for a line break in the newer half and cuts after it, so the box starts
                // with a whole line: at 300000 bytes the search begins at 300000 - 131072 =
                // 168928. With no break there, the box is emptied. The trim precedes the append,
                // so the box may exceed the limit until more text arrives.
                const std::size_t cut = shown.find('\n', shown.size() - kShownLimit / 2);
                edit->SetWindowText(cut == std::string::npos ? std::string() : shown.substr(cut + 1));
            }
            const int end = static_cast<int>(edit->GetWindowText().size());
            // An empty selection at the end makes ReplaceSel append; otherwise it would overwrite
            // whatever the user has selected.
            edit->SetSel(end, end);
            edit->ReplaceSel(ForEditBox(text));
            // The caret at the end keeps the newest lines in sight.
            const int newEnd = static_cast<int>(edit->GetWindowText().size());
            edit->SetSel(newEnd, newEnd);
        }
    }
    ShowState();
}

void CSolverConsoleDlg::ShowState() {
    const bool running = m_run && m_run->IsRunning();
    // Without a run both flags are false, and all three buttons end up disabled.
    const bool ended = m_run && !running;
    if (m_run) {
        const int seconds = m_run->ElapsedSeconds();
        // 3725 seconds show as 01:02:05; the hours are not wrapped at 24.
        SetDlgItemText(kElapsedLabel, Text("已用时间") + plat::sys::FormatC(" %02d:%02d:%02d", seconds / 3600,
                                                                            seconds / 60 % 60, seconds % 60));
        SetDlgItemText(kStatusLabel, OutcomeText(*m_run));
        // The title tells the state too, for the taskbar and a window that is covered.
        const std::string title = Text("求解器控制台") + " - " + OutcomeText(*m_run);
        // Compared first, so the title is not set again on every tick.
        if (GetWindowText() != title) SetWindowText(title);
    }
    if (ui::Window* stop = GetDlgItem(kStopButton)) stop->EnableWindow(running);
    for (int id : {kOpenResultsButton, kPlayBackButton})
        if (ui::Window* button = GetDlgItem(id)) button->EnableWindow(ended);
    if (running) SetStatusBar(Text("计算中…"));
    // Entered once per run. The outcome stays in the status bar, as later calls no longer write to
    // it.
    if (ended && !m_reportedEnd) {
        m_reportedEnd = true;
        KillTimer(kPumpTimer);
        SetStatusBar(OutcomeText(*m_run));
    }
}

void CSolverConsoleDlg::OnStop() {
    if (m_run) m_run->Stop();
}

void CSolverConsoleDlg::OnCancel() {
    if (m_run && m_run->IsRunning()) {
        // Any answer but Yes leaves both the window and the run as they are.
        if (ui::MessageBox(Text("求解器仍在运行。停止计算并关闭窗口吗？"), ui::MB_YESNO | ui::MB_ICONQUESTION) !=
            ui::IDYES)
            return;
        // The timer keeps pumping while hidden, so the end still reaches the status bar.
        m_run->Stop();
    }
    Dialog::OnCancel();
}

void CSolverConsoleDlg::OnOpenResults() {
    if (!m_run) return;
    // Searched in this run's own data folder, whatever run was started last.
    const std::optional<std::filesystem::path> file = LastStepResultFile(m_run->DataFolder());
    if (!file) {
        ui::MessageBox(Text("没有找到计算结果文件 (stress_strain*.3dtirn): ") + m_run->DataFolder().string());
        return;
    }
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    CTqCommonListener* listener = app ? app->getListener() : nullptr;
    if (!document || !listener) return;
    // The display starts in material colouring, so it is switched to the node contour before the
    // result is opened.
    document->GetShowProp().SetShowMode(NODE_MODE);
    listener->OpenFilePath(TIRN_FILE_RESULT, *file);
}

void CSolverConsoleDlg::OnPlayBack() {
    CTqApplication* app = CTqApplication::getApp();
    CTqDocument* document = app ? app->getActiveDocument() : nullptr;
    // Sent by command number with zero arguments; nothing of m_run goes with it.
    if (document && document->getCmdManager()) document->getCmdManager()->SendRunCommand(CElementShowCommand::kType, 0, 0);
}
