#pragma once
// A scratch installation for the services' tests: <scratch>/bin stands for
// the library folder (task.txt, TIRN3D.log, plugin/), <scratch> for the
// installation (config/, workspace/), and the profile store is a file of
// its own. Everything is put back when the test ends.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "frame/library_folder.h"
#include "frame/system_config.h"
#include "platform/system/guid.h"
#include "platform/system/profile_store.h"

namespace services_test {

class Sandbox {
public:
    Sandbox() : root_(std::filesystem::temp_directory_path() / ("services-test-" + plat::sys::NewGuid())) {
        std::filesystem::create_directories(root_ / "bin");
        OverrideTqLibraryFolder(root_ / "bin");
        plat::sys::ProfileStore::OverrideInstanceFile(root_ / "profile.ini");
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
    std::filesystem::path Bin() const { return root_ / "bin"; }
    std::filesystem::path ConfigFile() const { return root_ / "config" / "SystemConfig.ini"; }

private:
    std::filesystem::path root_;
};

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace services_test
