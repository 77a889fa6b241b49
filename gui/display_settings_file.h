#pragma once
// The display settings (CHoopsSettings) kept from one run to the next in
// TIRN3D.ini beside the program, section "TIRN3D-2.0": read once while the
// program starts, before any window exists, and written once when it
// exits. Integers, colours and bools as "%d", floats as integers scaled by
// 1000 or 10000, texts in GBK. Keys the program does not write (the
// read-only ones, and any it does not know) stay as they are in the file.
#include <filesystem>
#include <string>

class CDisplaySettingsFile {
public:
    // The file beside the running program.
    CDisplaySettingsFile();
    // Another file (tests).
    explicit CDisplaySettingsFile(std::filesystem::path file);

    // The running program's folder, ending in the separator.
    static std::string GetProgramFolder();
    // GetProgramFolder() + "TIRN3D.ini" (for an installed copy the user's
    // configuration folder instead), fixed at its first use.
    static std::string GetSettingsFilePath();

    // The leading integer of the key's value; the fallback when the file,
    // the section or the key is missing.
    int ReadSettingInt(const std::string& section, const std::string& key, int fallback) const;
    // The key's text (at most 999 characters); the fallback when missing.
    std::string ReadSettingText(const std::string& section, const std::string& key,
                                const std::string& fallback) const;
    // Writes key=text, creating the file and the section when missing;
    // false when the file cannot be written.
    bool WriteSettingText(const std::string& section, const std::string& key, const std::string& text) const;
    bool WriteSettingInt(const std::string& section, const std::string& key, int value) const;

    // Every setting from the file, its default where the file says nothing.
    void LoadDisplaySettings();
    // Every setting into the file, in the file's order; nothing unless the
    // settings were loaded in this run, so that a start that failed early
    // never replaces the user's file with defaults.
    void SaveDisplaySettings() const;
    bool IsLoaded() const { return m_bLoaded; }

    const std::filesystem::path& GetFile() const { return m_file; }

private:
    std::filesystem::path m_file;
    bool m_bLoaded = false;
};

// What the program saves when it exits: the display settings and the
// system configuration, each only when this run loaded it.
void SaveSettingsAtExit(const CDisplaySettingsFile& displaySettings);
