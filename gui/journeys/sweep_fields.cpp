/*
 * Judges what a dialog's fields show by comparing texts, and shares dialogs out between processes
 * through claim files. The judging functions keep no state and rest on one number parser, so a
 * text counts as a number here exactly when that parser accepts it. An empty result means there is
 * no complaint.
 */
#include "sweep_fields.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/ui/number_entry.h"

namespace journey {

namespace fs = std::filesystem;

const std::vector<std::string>& FieldEntries() {
    static const std::vector<std::string> entries = {"abc", "3s", "1e999", "-1", ""};
    return entries;
}

bool IsNumberText(const std::string& text) { return plat::ui::ParseNumberEntry(text).has_value(); }

bool MustRefuse(const std::string& previous, const std::string& entry) {
    return IsNumberText(previous) && !IsNumberText(entry);
}

std::string ShownAfterTab(const std::string& previous, const std::string& entry, const std::string& shown) {
    // A number may be shown in the field's own format.
    if (IsNumberText(entry) || shown == entry || shown == previous) return {};
    return "shows \"" + shown + "\" after \"" + entry + "\" over \"" + previous + "\"";
}

// The first text decides whether this is a number field, not the held one. With first "5" and held
// "7", "abc" leaves "7"; with first "name", "abc" is taken.
std::string TakenOnOk(const std::string& first, const std::string& held, const std::string& entry) {
    return MustRefuse(first, entry) ? held : entry;
}

namespace {

// The same text, or the same number written another way ("-1", "-1.000").
bool SameEntry(const std::string& a, const std::string& b) {
    if (a == b) return true;
    const auto x = plat::ui::ParseNumberEntry(a), y = plat::ui::ParseNumberEntry(b);
    // The tolerance is absolute up to 1 and relative above it: 2000000 and 2000001 count as the
    // same entry.
    return x && y && std::abs(*x - *y) <= 1e-6 * std::max({1.0, std::abs(*x), std::abs(*y)});
}

}  // namespace

std::string ShownAfterReopen(const std::string& kept, const std::vector<std::string>& live, const std::string& shown) {
    if (SameEntry(kept, shown)) return {};
    if (std::any_of(live.begin(), live.end(), [&](const std::string& text) { return SameEntry(text, shown); })) return {};
    std::string taken;
    for (const std::string& text : live) taken += ", \"" + text + "\"";
    // The list begins with a comma and a space; substr(1) drops the comma and keeps the space
    // after "took".
    return "shows \"" + shown + "\" where it held \"" + kept + "\"" + (taken.empty() ? "" : " (or took" + taken.substr(1) + ")");
}

bool ClaimDialog(const fs::path& folder, const std::string& title) {
    // Titles hold any character: the claim is named by its bytes.
    std::string name;
    for (const unsigned char c : title) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", c);
        name += hex;
    }
    // Two hex digits a byte, cut at 200, keep the file name short. Titles alike in their first 100
    // bytes share one claim.
    const fs::path claim = folder / name.substr(0, 200);
    std::error_code error;
    fs::create_directories(folder, error);
    const auto age = fs::file_time_type::clock::now() - fs::last_write_time(claim, error);
    if (!error && age > std::chrono::minutes(30)) fs::remove(claim, error);
    // O_EXCL makes creation fail if the file exists, so one of several processes racing here
    // succeeds. The file stays behind as the claim.
    const int fd = ::open(claim.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace journey
