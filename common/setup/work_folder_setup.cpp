/*
 * Prepares a folder as workspace in a fixed order: the folders first, then the configured path,
 * task.txt and the tree item. A refusal or failure while making folders returns before the
 * configuration is touched, whereas a failed task.txt is reported after the tree has been updated.
 */
#include "setup/work_folder_setup.h"

#include <filesystem>
#include <system_error>

#include "frame/library_folder.h"
#include "frame/main_menu_tree_ctrl.h"
#include "frame/system_config.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/messages.h"
#include "platform/ui/desktop.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateQuestion = "选中的文件夹路径不存在，是否创建该工作目录?";
constexpr const char* kEmptyMessage = "请先选择工作目录。";
constexpr const char* kCreateFailedMessage = "无法创建文件夹: ";
constexpr const char* kTaskFailedMessage = "无法写入文件: ";
// Command 219 with this argument shows the configured folder in the tree.
constexpr int kWorkSpaceCommand = 219;
constexpr int kRefreshWorkSpaceItem = 2;

bool IsFolder(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder, error);
}

bool MakeFolder(const fs::path& folder) {
    std::error_code error;
    // The return value is ignored because create_directories also returns false when the folder
    // already exists; IsFolder gives the real answer.
    fs::create_directories(folder, error);
    return IsFolder(folder);
}

int Tell(plat::ui::Window* owner, const std::string& text, unsigned type) {
    return plat::ui::ShowMessageBox(text, {}, type, owner);
}

}  // namespace

bool SetUpWorkFolder(const std::string& folder, plat::ui::Window* owner) {
    using namespace plat::ui;
    if (folder.empty()) {
        Tell(owner, kEmptyMessage, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const fs::path path(folder);
    // The question concerns the chosen folder itself; missing input and data folders inside an
    // existing one are made without asking.
    if (!IsFolder(path) && Tell(owner, kCreateQuestion, MB_YESNO) != IDYES) return false;
    for (const fs::path& needed : {path, path / "input", path / "data"}) {
        if (!MakeFolder(needed)) {
            Tell(owner, plat::ui::ShownText(kCreateFailedMessage) + needed.string(), MB_OK | MB_ICONEXCLAMATION);
            // Folders made before the failing one stay on disk.
            return false;
        }
    }
    CSystemConfig* config = CSystemConfig::GetInstance();
    // WriteTaskFile takes no folder argument, so the path must be stored first.
    config->SetWorkPath(folder);
    const bool written = config->WriteTaskFile();
    // The compute command takes the folder from the tree's item, so the item
    // must follow even when task.txt could not be written.
    SendWorkflowCommand(kWorkSpaceCommand, kRefreshWorkSpaceItem, 0);
    if (!written) {
        Tell(owner, plat::ui::ShownText(kTaskFailedMessage) + TqUserFile("task.txt").string(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}
