#pragma once
// Private-profile INI files with the semantics the rest of the system relies on:
// section and key names match without regard to case, a missing key reads as
// the default, a write creates the file and the section when missing and keeps
// every other line as it was. Bytes are passed through unchanged (callers that
// keep GBK text convert with encoding.h).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::sys {

// Value of [section] key in file, or defaultValue when the file, the section
// or the key is missing. Surrounding blanks of the value are trimmed; a value
// enclosed in one pair of double quotes loses the quotes.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue,
                                    const std::filesystem::path& file);

// The leading decimal integer of the value (as atoi), or defaultValue when the
// key is missing.
int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         const std::filesystem::path& file);

// Writes key=value into [section]. A value of std::nullopt deletes the key.
// Returns false when the file cannot be written (missing folder, no right);
// the file is then left as it was.
bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::optional<std::string_view> value,
                               const std::filesystem::path& file);

// Deletes [section] with all its keys. Returns false when the file cannot be written.
bool DeletePrivateProfileSection(std::string_view section, const std::filesystem::path& file);

// Many writes to one file, read once and written once: the file ends as a
// WritePrivateProfileString per queued write, in order, would leave it.
class PrivateProfileBatch {
public:
    explicit PrivateProfileBatch(std::filesystem::path file);

    // Queues key=value into [section] (std::nullopt deletes the key). False,
    // and nothing queued, for a name or value WritePrivateProfileString refuses.
    bool Write(std::string_view section, std::string_view key, std::optional<std::string_view> value);
    // Applies the queued writes and empties the queue. False when the file
    // cannot be read or written; the file is then left as it was.
    bool Commit();

private:
    struct Change {
        std::string section;
        std::string key;
        std::optional<std::string> value;
    };

    std::filesystem::path file_;
    std::vector<Change> changes_;
};

}  // namespace plat::sys
