#include "language_setter.h"

#include "platform/system/folders.h"
#include "platform/system/ini_file.h"

namespace provis {

std::filesystem::path SystemConfigFile()
{
    return plat::sys::InstallationFolder() / "config" / "SystemConfig.ini";
}

bool WriteLanguage(const std::filesystem::path& configFile, std::string_view language)
{
    return plat::sys::WritePrivateProfileString("Morvane", "Language", language, configFile);
}

}  // namespace provis
