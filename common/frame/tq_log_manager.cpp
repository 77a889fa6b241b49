/*
 * Appends time-stamped text records to one log file. The write overloads that take a name turn
 * their value into text and go through writeNameValue to writeRecord, which alone checks the
 * enabled flag, takes the lock and opens the file. Nothing is written until newLog has set a path,
 * and a later newLog redirects the records that follow.
 */
#include "frame/tq_log_manager.h"

#include <ctime>

#include "frame/library_folder.h"
#include "platform/system/encoding.h"
#include "platform/system/numbers.h"
#include "platform/system/text_file.h"

CTqLogManager* CTqLogManager::_instance = nullptr;

CTqLogManager::CTqLogManager() { _instance = this; }

CTqLogManager::~CTqLogManager() {
    // A manager constructed later has already replaced the pointer, so destroying an older one
    // must leave it alone.
    if (_instance == this) _instance = nullptr;
}

CTqLogManager* CTqLogManager::instance() { return _instance; }

void CTqLogManager::enableLog(bool enable) { m_bEnabled = enable; }

void CTqLogManager::newLog(std::string name) {
    const std::lock_guard lock(m_mutex);
    // Where no state is kept, the empty path makes writeRecord return false, so no log file is
    // written.
    if (TqKeepsNoState()) {
        m_strLogPath.clear();
        return;
    }
    m_strLogPath = TqUserFile(name + ".log").string();
    plat::sys::CrLfWriter emptied(m_strLogPath, plat::sys::CrLfWriter::Mode::Truncate);
}

std::string CTqLogManager::_time() {
    // asctime's layout, spelled out so that no locale and no static buffer
    // is involved.
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900, so 93 prints as 1993. The closing line feed puts the record's body
    // on a line of its own.
    return plat::sys::FormatC("%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", kDays[local.tm_wday % 7], kMonths[local.tm_mon % 12],
                              local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, 1900 + local.tm_year);
}

bool CTqLogManager::writeRecord(const std::string& body) {
    // The flag is atomic and is read before the lock, so a record already past this line is still
    // written after enableLog(false).
    if (!m_bEnabled) return false;
    const std::lock_guard lock(m_mutex);
    // The path is tested under the lock because newLog may be changing it on another thread.
    if (m_strLogPath.empty()) return false;
    plat::sys::CrLfWriter file(m_strLogPath, plat::sys::CrLfWriter::Mode::Append);
    if (!file.IsOpen()) return false;
    file.Write(plat::sys::Utf8ToGbk(_time() + body + "\n\n"));
    return file.Close();
}

bool CTqLogManager::writeNameValue(const std::string& name, const std::string& value) {
    return writeRecord("name=" + name + ",value=" + value);
}

bool CTqLogManager::write(std::string text) { return writeRecord(text); }

bool CTqLogManager::write(std::string name, std::string value) { return writeNameValue(name, value); }

bool CTqLogManager::write(std::string name, const char* value) {
    // A std::string cannot be built from a null pointer, so null is logged as the text (null).
    return writeNameValue(name, value == nullptr ? std::string("(null)") : std::string(value));
}

bool CTqLogManager::write(std::string name, int value) { return writeNameValue(name, std::to_string(value)); }

bool CTqLogManager::write(std::string name, long value) { return writeNameValue(name, std::to_string(value)); }

bool CTqLogManager::write(std::string name, float value) {
    return writeNameValue(name, plat::sys::Format("%f", static_cast<double>(value)));
}

bool CTqLogManager::write(std::string name, double value) {
    return writeNameValue(name, plat::sys::Format("%f", value));
}
