// The work folder: where it comes from, creating it with its input and
// data folders, remembering it, and task.txt for the solver.
#include <filesystem>
#include <mutex>
#include <system_error>

#include "frame/library_folder.h"
#include "frame/system_config.h"
#include "platform/system/profile_store.h"
#include "platform/system/safe_write.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kProfileSection = "SystemValue";
constexpr const char* kWorkSpaceValue = "WorkSpaceFolder";

struct WorkFolderItem {
    std::mutex mutex;
    CSystemConfig::WorkFolderItemReader reader;
};

WorkFolderItem& TheWorkFolderItem() {
    static WorkFolderItem item;
    return item;
}

std::string ReadWorkFolderItem() {
    CSystemConfig::WorkFolderItemReader reader;
    {
        WorkFolderItem& item = TheWorkFolderItem();
        const std::lock_guard lock(item.mutex);
        reader = item.reader;
    }
    return reader ? reader() : std::string();
}

// The work path keeps no trailing separator, so that "/input" and the
// task file's "/" can be appended.
std::string WithoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool MakeFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    return fs::is_directory(folder, error);
}

std::string DefaultWorkspace() { return TqDefaultWorkspace().string(); }

}  // namespace

void CSystemConfig::SetWorkFolderItemReader(WorkFolderItemReader reader) {
    WorkFolderItem& item = TheWorkFolderItem();
    const std::lock_guard lock(item.mutex);
    item.reader = std::move(reader);
}

void CSystemConfig::SetWorkPath(const std::string& path) {
    m_strWorkPath = WithoutTrailingSeparator(path);
    plat::sys::ProfileStore::Instance().WriteString(kProfileSection, kWorkSpaceValue, m_strWorkPath);
}

void CSystemConfig::InitDefaultWorkspace() {
    if (TqKeepsNoState()) {
        m_strWorkPath = WithoutTrailingSeparator(plat::sys::ProfileStore::Instance().GetString(kProfileSection, kWorkSpaceValue));
        if (m_strWorkPath.empty()) m_strWorkPath = DefaultWorkspace();
        return;
    }
    const std::string item = ReadWorkFolderItem();
    if (!item.empty()) {
        m_strWorkPath = WithoutTrailingSeparator(item);
    } else {
        m_strWorkPath =
            WithoutTrailingSeparator(plat::sys::ProfileStore::Instance().GetString(kProfileSection, kWorkSpaceValue));
    }
    if (m_strWorkPath.empty()) SetWorkPath(DefaultWorkspace());
    if (!MakeFolder(m_strWorkPath)) SetWorkPath(DefaultWorkspace());
    MakeFolder(GetInputPath());
    MakeFolder(GetDataPath());
    WriteTaskFile();
}

// Two equal lines, each the work folder with a trailing separator; the
// solver takes the whole first line as its workspace prefix.
bool CSystemConfig::WriteTaskFile() const {
    const std::string line = m_strWorkPath + "/\r\n";
    return static_cast<bool>(plat::sys::ReplaceFileContents(TqUserFile("task.txt"), line + line));
}
