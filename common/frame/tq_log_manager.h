#pragma once
// The library's text log TIRN3D.log beside the library: time-stamped
// records, emptied when a document is created. Each record is opened,
// appended and closed on its own, in GBK with CR LF line ends; the
// bounding-volume worker thread writes through the same manager, so writes
// are serialised.
#include <atomic>
#include <mutex>
#include <string>

class CTqLogManager {
public:
    CTqLogManager();
    ~CTqLogManager();
    CTqLogManager(const CTqLogManager&) = delete;
    CTqLogManager& operator=(const CTqLogManager&) = delete;

    // The manager constructed last (null once it is destroyed).
    static CTqLogManager* instance();

    void enableLog(bool enable);
    // The log becomes <library folder>/<name>.log, created or emptied now,
    // whether or not logging is enabled.
    void newLog(std::string name);
    const std::string& getLogPath() const { return m_strLogPath; }

    // One record each; false when logging is disabled or the file cannot
    // be opened or written.
    bool write(std::string text);
    bool write(std::string name, std::string value);
    bool write(std::string name, const char* value);
    bool write(std::string name, int value);
    bool write(std::string name, long value);
    bool write(std::string name, float value);
    bool write(std::string name, double value);

protected:
    // asctime's text of the local time: "Wed Jun 30 21:49:08 1993\n".
    std::string _time();

private:
    bool writeRecord(const std::string& body);
    bool writeNameValue(const std::string& name, const std::string& value);

    static CTqLogManager* _instance;

    std::mutex m_mutex;
    std::string m_strLogPath;
    std::atomic<bool> m_bEnabled = true;
};
