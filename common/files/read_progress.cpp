/*
 * Helpers for the file readers: messages to the user, a look at a file's first bytes, a bound on
 * row counts and the show mode.
 */
#include "files/read_progress.h"

#include <cstring>
#include <fstream>

#include "files/file_object.h"
#include "frame/document.h"
#include "frame/tq_application.h"
#include "frame/tq_status_manager.h"
#include "platform/system/numbers.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/desktop.h"

void ReportReadProgress(const std::string& text, int percent) {
    if (CTqApplication* app = CTqApplication::getApp()) app->getStatusManager()->SetStatusBarTipAndProgress(text, percent);
}

std::string ReadingText(const std::string& format, const std::filesystem::path& file) {
    return plat::sys::FormatC(plat::ui::ShownText(format).c_str(), file.filename().string().c_str());
}

void ReportMalformedFile() { plat::ui::MessageBox(kMalformedFileMessage); }

bool LooksBinary(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char head[4096];
    in.read(head, sizeof head);
    // head is not initialised, so the search stops at the bytes really read. A file that does not
    // open gives 0 bytes and therefore false.
    return std::memchr(head, '\0', static_cast<std::size_t>(in.gcount())) != nullptr;
}

bool RowsFit(long long rows, std::size_t remainingBytes) {
    // With 9 bytes left, (9 + 1) / 2 = 5 rows fit. Halving the size instead of doubling rows keeps
    // a huge count from overflowing.
    return rows >= 0 && rows <= (static_cast<long long>(remainingBytes) + 1) / 2;
}

void SetDocumentShowMode(MShowMode mode) {
    CTqApplication* app = CTqApplication::getApp();
    if (CTqDocument* document = app ? app->getActiveDocument() : nullptr) document->GetShowProp().SetShowMode(mode);
}
