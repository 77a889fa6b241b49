/*
 * Asks where to save a probe output and tells the user when a file could not be written.
 */
#include "output/probe_output_dialog.h"

#include "platform/ui/common_dialogs.h"
#include "platform/ui/messages.h"
#include "platform/ui/desktop.h"

namespace ui = plat::ui;

namespace {
constexpr const char* kFilter = "变量 file (*.txt)|*.txt|";
// Prompt before overwriting, hide read-only; the file need not exist yet.
constexpr unsigned kSaveFlags = 0x6;
}  // namespace

std::filesystem::path AskProbeOutputPath(ui::Window* owner, std::string_view title) {
    ui::FileDialog dialog(false, "txt", "", kSaveFlags, kFilter, owner);
    dialog.SetTitle(title);
    if (dialog.DoModal() != ui::IDOK) return {};
    return dialog.GetPathName();
}

bool ReportProbeOutputFailure(const ProbeOutputResult& result) {
    // Success stays silent, so callers can add a message of their own; false comes only after the
    // user has seen the failed path.
    if (!result.failed) return true;
    ui::MessageBox(ui::ShownText("无法写入文件: ") + result.failed->string(), ui::MB_OK);
    return false;
}
