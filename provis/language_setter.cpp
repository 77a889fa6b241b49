#include "language_setter.h"

#include "platform/system/ini_file.h"

namespace provis {
namespace {

std::string_view CutLastComponent(std::string_view path)
{
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(0, slash);
}

}  // namespace

std::filesystem::path SystemConfigFileFor(std::string_view programPath)
{
    const std::string_view installation = CutLastComponent(CutLastComponent(programPath));
    return std::string(installation) + "/config/SystemConfig.ini";
}

bool WriteLanguage(const std::filesystem::path& configFile, std::optional<std::string_view> language)
{
    return plat::sys::WritePrivateProfileString("Morvane", "Language", language, configFile);
}

}  // namespace provis
