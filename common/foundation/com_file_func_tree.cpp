// CComFileFunc: copying, deleting and searching folder trees. No walk
// follows a symbolic link.
#include <algorithm>
#include <system_error>
#include <vector>

#include "foundation/com_file_func.h"
#include "platform/system/encoding.h"

namespace fs = std::filesystem;

namespace {

// The entries of a folder ordered by name, so that results do not depend on
// the order in which the file system lists them. Empty when unreadable.
std::vector<fs::directory_entry> Entries(const fs::path& folder) {
    std::vector<fs::directory_entry> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        entries.push_back(*it);
    }
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
    return entries;
}

fs::file_type OwnType(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type();
}

bool IsRealFolder(const fs::path& path) { return OwnType(path) == fs::file_type::directory; }

// The extension of a name with its dot, "" without one.
std::string ExtensionOf(const fs::path& path) {
    const std::string name = path.filename().string();
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

// The path with links resolved and without a trailing separator.
fs::path Resolved(const fs::path& path, std::error_code& error) {
    const fs::path resolved = fs::weakly_canonical(path, error);
    return resolved.has_filename() ? resolved : resolved.parent_path();
}

// True when `inner` is `outer` or lies below it, links resolved: copying a
// folder into itself would never end.
bool IsInside(const fs::path& inner, const fs::path& outer) {
    std::error_code error;
    const fs::path a = Resolved(inner, error);
    const fs::path b = Resolved(outer, error);
    if (error) return false;
    return std::mismatch(b.begin(), b.end(), a.begin(), a.end()).first == b.end();
}

// Makes room for a copy: a link at `target` is removed so that the copy
// cannot be written through it into some other place.
void ClearLinkAt(const fs::path& target) {
    std::error_code error;
    if (OwnType(target) == fs::file_type::symlink) fs::remove(target, error);
}

bool CopyEntry(const fs::directory_entry& entry, const fs::path& target) {
    std::error_code error;
    switch (OwnType(entry.path())) {
        case fs::file_type::directory:
            return CComFileFunc::CopyDirectory(entry.path(), target) == 1;
        case fs::file_type::symlink:
            if (OwnType(target) != fs::file_type::not_found && OwnType(target) != fs::file_type::directory) {
                fs::remove(target, error);
            }
            fs::copy_symlink(entry.path(), target, error);
            return !error;
        default:
            ClearLinkAt(target);
            fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, error);
            return !error;
    }
}

}  // namespace

int CComFileFunc::CopyDirectory(const fs::path& source, const fs::path& target) {
    if (!IsRealFolder(source) || IsInside(target, source)) return 0;
    ClearLinkAt(target);
    std::error_code error;
    fs::create_directories(target, error);
    bool copied = IsRealFolder(target);
    for (const fs::directory_entry& entry : Entries(source)) {
        copied = CopyEntry(entry, target / entry.path().filename()) && copied;
    }
    return copied ? 1 : 0;
}

bool CComFileFunc::CopyFileToDirectory(const fs::path& file, const fs::path& folder) {
    std::error_code error;
    if (file.empty() || folder.empty() || !fs::exists(file, error)) return false;
    const fs::path target = folder / file.filename();
    ClearLinkAt(target);
    fs::copy_file(file, target, fs::copy_options::overwrite_existing, error);
    return !error;
}

void CComFileFunc::DeleteFolder(const fs::path& folder) {
    std::error_code ignored;
    const fs::file_type type = OwnType(folder);
    if (type == fs::file_type::symlink) {
        fs::remove(folder, ignored);
        return;
    }
    if (type != fs::file_type::directory) return;
    for (const fs::directory_entry& entry : Entries(folder)) {
        if (IsRealFolder(entry.path())) {
            DeleteFolder(entry.path());
        } else {
            fs::remove(entry.path(), ignored);
        }
    }
    fs::remove(folder, ignored);
}

int CComFileFunc::FindContainFilePage(const fs::path& folder, std::list<std::string>& names) {
    for (const fs::directory_entry& entry : Entries(folder)) {
        std::error_code error;
        if (entry.is_directory(error)) names.push_back(entry.path().filename().string());
    }
    return 1;
}

int CComFileFunc::FindContainFile(const fs::path& folder, const std::string& extension,
                                  std::list<std::string>& titles) {
    for (const fs::directory_entry& entry : Entries(folder)) {
        std::error_code error;
        if (!entry.is_directory(error) && plat::sys::EqualsNoCase(ExtensionOf(entry.path()), extension)) {
            titles.push_back(GetFileNameWithoutExt(entry.path()));
        }
    }
    return 1;
}

int CComFileFunc::FindAllKqpAndKqaFile(const fs::path& folder, std::list<fs::path>& paths) {
    for (const fs::directory_entry& entry : Entries(folder)) {
        if (IsRealFolder(entry.path())) FindAllKqpAndKqaFile(entry.path(), paths);
        const std::string extension = ExtensionOf(entry.path());
        if (plat::sys::EqualsNoCase(extension, ".kqp") || plat::sys::EqualsNoCase(extension, ".kqa")) {
            paths.push_back(entry.path());
        }
    }
    return 1;
}
