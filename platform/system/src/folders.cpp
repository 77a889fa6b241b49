/*
 * Finds the folders of the program, its modules and temporary files, and looks up file names
 * without regard to case. A folder or file that cannot be found or made is reported by an empty
 * path or nullopt; ResolveFileNoCase falls back to the name as given.
 */
#include "platform/system/folders.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/system/encoding.h"

namespace plat::sys {

namespace fs = std::filesystem;

fs::path ProgramFolder() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : program.parent_path();
}

// A program /opt/app/bin/tool gives /opt/app.
fs::path InstallationFolder() { return ProgramFolder().parent_path(); }

fs::path ModuleFolder(const void* addressInModule) {
    Dl_info info{};
    link_map* module = nullptr;
    if (!addressInModule ||
        dladdr1(addressInModule, &info, reinterpret_cast<void**>(&module), RTLD_DL_LINKMAP) == 0) {
        return {};
    }
    // The program itself has no name in its link map (glibc reports argv[0],
    // which may be relative or a bare name found on PATH).
    if (!module || !module->l_name || module->l_name[0] == '\0') return ProgramFolder();
    std::error_code error;
    // Links are resolved, so a linked module gives the folder of the real file.
    const fs::path file = fs::weakly_canonical(module->l_name, error);
    return error ? fs::path(module->l_name).parent_path() : file.parent_path();
}

fs::path TempFolder() {
    const char* tmpdir = std::getenv("TMPDIR");
    return tmpdir && *tmpdir ? fs::path(tmpdir) : fs::path("/tmp");
}

fs::path MakeTempFileName(const fs::path& folder, std::string_view prefix) {
    // A slash would put the file in another folder.
    if (prefix.find('/') != std::string_view::npos) return {};
    std::string pattern = (folder / prefix).string() + "XXXXXX";
    // mkstemp creates the file, which reserves the name; removing it is left to the caller.
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return {};
    close(fd);
    return pattern;
}

// Forms a name and creates nothing: "report" with 255 gives "repFF.TMP".
fs::path FormTempFileName(const fs::path& folder, std::string_view prefix, unsigned number) {
    char name[16];
    std::snprintf(name, sizeof name, "%X.TMP", number);
    return folder / (std::string(prefix.substr(0, 3)) + name);
}

std::optional<fs::path> FindFileNoCase(const fs::path& folder, std::string_view name) {
    std::error_code error;
    const fs::path exact = folder / name;
    // The link itself is looked at, so one whose target is gone still counts as found.
    if (fs::symlink_status(exact, error).type() != fs::file_type::not_found && !error) return exact;

    // Of several spellings, the smallest wins so the answer does not depend on
    // the order in which the folder lists its entries.
    std::optional<fs::path> found;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& entry = it->path();
        if (EqualsNoCase(entry.filename().native(), name) && (!found || entry < *found)) found = entry;
    }
    // A listing that broke off may have missed a smaller spelling, so its match is dropped.
    if (error) return std::nullopt;
    return found;
}

fs::path ResolveFileNoCase(const fs::path& folder, std::string_view name) {
    return FindFileNoCase(folder, name).value_or(folder / name);
}

}  // namespace plat::sys
