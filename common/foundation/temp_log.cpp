/*
 * Appends one time-stamped record per call to a log file, opening it anew each time and converting
 * the text from UTF-8 to GBK.
 */
#include "foundation/temp_log.h"

#include <cstdlib>
#include <filesystem>

#include "platform/system/encoding.h"
#include "platform/system/numbers.h"
#include "platform/system/text_file.h"

std::string MakeLogRecord(const std::tm& utc, std::string_view text) {
    return plat::sys::Format("%d:%d\t", utc.tm_min, utc.tm_sec) + std::string(text) + "\n\n";
}

void Print_Log(std::string text) {
    const char* folder = std::getenv("TEMP");
    if (folder == nullptr) folder = std::getenv("TMP");
    if (folder == nullptr) return;
    plat::sys::CrLfWriter log(std::filesystem::path(folder) / "MorvaneLog.txt",
                              plat::sys::CrLfWriter::Mode::Append);
    if (!log.IsOpen()) return;
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // gmtime_r fills the caller's own buffer; gmtime would return a shared one that another thread
    // could overwrite.
    gmtime_r(&now, &utc);
    log.Write(MakeLogRecord(utc, plat::sys::Utf8ToGbk(text)));
}
