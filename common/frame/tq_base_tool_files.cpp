// The library's own folders, the recursive file search, the "handle" user
// option of geometry and the distance of two points.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "frame/library_folder.h"
#include "frame/tq_base_tool.h"
#include "platform/scene/kit.h"
#include "platform/system/encoding.h"

namespace fs = std::filesystem;

namespace {

// The library's file name is fixed by the build; the folder is wherever it
// was loaded from.
constexpr const char* kLibraryFileName = "libTIRN3DCommon.so";

bool MatchesPattern(const std::string& name, const std::string& ext) {
    if (ext.empty()) return true;
    const std::string suffix = "." + ext;
    return name.size() >= suffix.size() &&
           plat::sys::EqualsNoCase(std::string_view(name).substr(name.size() - suffix.size()), suffix);
}

}  // namespace

std::string CTqBaseTool::getExePath() { return (TqLibraryFolder() / kLibraryFileName).string(); }

std::string CTqBaseTool::getPluginPath() { return findPathWithoutFileName(getExePath()) + "/plugin"; }

std::string CTqBaseTool::getCADConvertPath() {
    return findPathWithoutFileName(getExePath()) + "/VexloConverter/VexloConverter";
}

void CTqBaseTool::findFileInPath(std::string folder, std::string ext, std::vector<std::string>& files) {
    std::error_code error;
    fs::directory_iterator listing(folder, error);
    if (error) return;
    std::vector<fs::directory_entry> entries;
    for (; listing != fs::directory_iterator(); listing.increment(error)) {
        if (error) break;
        if (MatchesPattern(listing->path().filename().string(), ext)) entries.push_back(*listing);
    }
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
    for (const fs::directory_entry& entry : entries) {
        const std::string path = folder + "/" + entry.path().filename().string();
        if (entry.is_directory(error)) {
            // A link to a folder could lead the walk round in a circle.
            if (!entry.is_symlink(error)) findFileInPath(path, ext, files);
        } else {
            files.push_back(path);
        }
    }
}

std::string CTqBaseTool::findHandleByKey(plat::scene::Key key) {
    if (key == -1 || key == 0) return {};
    if (plat::scene::Show_Key_Type(key) == "segment") return {};
    if (!plat::scene::Open_Geometry(key)) return {};
    std::string handle = plat::scene::PShow_One_Net_User_Option("handle");
    plat::scene::Close_Geometry();
    return handle;
}

double CTqBaseTool::twoPointDistance(plat::scene::Point a, plat::scene::Point b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
