/*
 * Picks the SystemConfig.ini that a language setting belongs in, the installation's or the user's
 * own, and writes the key there.
 */
#include "language_setter.h"

#include <system_error>

#include "platform/system/folders.h"
#include "platform/system/ini_file.h"
#include "platform/system/user_folders.h"

namespace provis {

namespace fs = std::filesystem;

fs::path SystemConfigFile() { return plat::sys::DataFolder() / "config" / "SystemConfig.ini"; }

fs::path UserSystemConfigFile()
{
    if (!plat::sys::InstalledDataFolder(plat::sys::ProgramFolder()))
        return SystemConfigFile();
    const fs::path folder = plat::sys::UserConfigFolder();
    // With an error_code, a folder that cannot be created raises no filesystem exception here.
    std::error_code error;
    fs::create_directories(folder, error);
    // The installation's file serves as the source for the user's copy.
    return plat::sys::SeedUserFile(folder / "SystemConfig.ini", SystemConfigFile());
}

bool WriteLanguage(const fs::path& configFile, std::string_view language)
{
    return plat::sys::WritePrivateProfileString("Morvane", "Language", language, configFile);
}

}  // namespace provis
