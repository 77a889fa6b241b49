/*
 * Creates one folder with a fresh GUID in its name on the first request, hands out the same path
 * afterwards and deletes the folder when the static object is destroyed.
 */
#include "foundation/session_temp.h"

#include <string>
#include <system_error>

#include "platform/system/folders.h"
#include "platform/system/guid.h"

namespace fs = std::filesystem;

namespace {

class SessionFolder {
public:
    SessionFolder() {
        const fs::path temp = plat::sys::TempFolder();
        // Ends at the first folder created; after eight failures folder_ stays empty, which
        // SessionTempFolder takes as the sign to fall back.
        for (int attempt = 0; attempt < 8 && folder_.empty(); ++attempt) {
            // create_directory answers false for an existing folder, so a name
            // someone else took first is never adopted.
            const fs::path candidate = temp / ("Morvane-" + plat::sys::NewGuid());
            std::error_code error;
            if (fs::create_directory(candidate, error) && !error) {
                fs::permissions(candidate, fs::perms::owner_all, fs::perm_options::replace, error);
                folder_ = candidate;
            }
        }
    }
    ~SessionFolder() {
        std::error_code error;
        if (!folder_.empty()) fs::remove_all(folder_, error);
    }
    // A copy's destructor would remove the folder while the other object still hands it out.
    SessionFolder(const SessionFolder&) = delete;
    SessionFolder& operator=(const SessionFolder&) = delete;

    const fs::path& Folder() const { return folder_; }

private:
    fs::path folder_;
};

}  // namespace

fs::path SessionTempFolder() {
    // The language runs this initialisation once, even when several threads arrive together.
    static const SessionFolder session;
    return session.Folder().empty() ? plat::sys::TempFolder() : session.Folder();
}
