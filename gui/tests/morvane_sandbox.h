#pragma once
// A scratch installation for the program's tests: <root>/bin stands for the
// program and library folder, <root>/config holds the configuration with
// the language under test, the profile store and the display settings file
// are files of their own, and the library's and the program's resources
// come from the source tree. Everything is put back when the test ends.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "frame/library_folder.h"
#include "frame/system_config.h"
#include "frame/tq_resources.h"
#include "platform/system/guid.h"
#include "platform/system/profile_store.h"
#include "platform/ui/desktop.h"
#include "platform/ui/resources.h"

namespace morvane_test {

class Sandbox {
public:
    explicit Sandbox(const std::string& language = "CHS")
        : root_(std::filesystem::temp_directory_path() / ("morvane-test-" + plat::sys::NewGuid())) {
        std::filesystem::create_directories(root_ / "bin");
        std::filesystem::create_directories(root_ / "config");
        std::filesystem::create_directories(root_ / "workspace");
        std::ofstream(root_ / "config" / "SystemConfig.ini", std::ios::binary)
            << "[Morvane]\r\nLanguage=" << language << "\r\nColorBarWidth=100\r\nColorBarHight=10\r\n";
        OverrideTqLibraryFolder(root_ / "bin");
        plat::sys::ProfileStore::OverrideInstanceFile(root_ / "profile.ini");
        plat::sys::ProfileStore::Instance().WriteString("SystemValue", "WorkSpaceFolder",
                                                        (root_ / "workspace").string());
        CSystemConfig::ResetInstance();
        CSystemConfig::SetWorkFolderItemReader(nullptr);
    }
    ~Sandbox() {
        CSystemConfig::ResetInstance();
        CSystemConfig::SetWorkFolderItemReader(nullptr);
        plat::sys::ProfileStore::OverrideInstanceFile({});
        OverrideTqLibraryFolder(std::nullopt);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path SettingsFile() const { return root_ / "bin" / "TIRN3D.ini"; }

    // The library's and the program's resources of the source tree.
    static bool LoadResources(std::string* error) {
        if (!LoadTqResources(COMMON_RES_DIR, error)) return false;
        plat::ui::ResourceModule& program = plat::ui::Desktop::Get().GetResources().AddModule("Morvane");
        for (const char* file : {"ribbons.uires", "dialogs.uires"}) {
            if (!program.LoadFile(std::filesystem::path(GUI_RES_DIR) / file, error)) return false;
        }
        return true;
    }

private:
    std::filesystem::path root_;
};

}  // namespace morvane_test
