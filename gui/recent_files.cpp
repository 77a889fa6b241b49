/*
 * Keeps the recent list entirely in the profile store: RecentFiles reads it afresh and
 * AddRecentFile rewrites all slots, so nothing is cached between calls.
 */
#include "recent_files.h"

#include <algorithm>
#include <string>

#include "platform/system/profile_store.h"

namespace {
constexpr const char* kSection = "Recent File List";
constexpr std::size_t kEntries = 4;

std::string Key(std::size_t index) { return "File" + std::to_string(index + 1); }
}  // namespace

std::vector<std::filesystem::path> RecentFiles() {
    std::vector<std::filesystem::path> files;
    for (std::size_t i = 0; i < kEntries; ++i) {
        const std::string entry = plat::sys::ProfileStore::Instance().GetString(kSection, Key(i));
        if (!entry.empty()) files.emplace_back(entry);
    }
    return files;
}

void AddRecentFile(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> files = RecentFiles();
    // Without this an already listed file would fill two slots. Paths compare by their text, so
    // two spellings of one file both stay.
    files.erase(std::remove(files.begin(), files.end(), file), files.end());
    files.insert(files.begin(), file);
    files.resize(std::min(files.size(), kEntries));
    for (std::size_t i = 0; i < kEntries; ++i) {
        // Unused slots are written as empty text, which RecentFiles skips.
        plat::sys::ProfileStore::Instance().WriteString(kSection, Key(i), i < files.size() ? files[i].string() : "");
    }
}
