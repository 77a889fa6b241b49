// Provis: run by the installer with the language code ("CHS", "ENG") so that
// the programs start in that language. Without an argument the setting is removed.
#include <iostream>

#include "language_setter.h"

int main(int argc, char* argv[])
{
    const std::optional<std::string_view> language =
        argc > 1 ? std::optional<std::string_view>(argv[1]) : std::nullopt;

    const auto configFile = provis::SystemConfigFile();
    if (!provis::WriteLanguage(configFile, language)) {
        std::cerr << "Provis: cannot write " << configFile.string() << '\n';
        return 1;
    }
    return 0;
}
