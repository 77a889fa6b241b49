// Provis: run by the installer with the language code ("CHS", "ENG") so that
// the programs start in that language. Anything that is not a language code
// (no argument, an option) only prints how to use it and changes nothing.
#include <iostream>
#include <string_view>

#include "language_setter.h"

namespace {

constexpr const char* kUsage = "usage: Provis <language code, e.g. CHS or ENG>";

bool IsOption(std::string_view argument) { return argument.size() > 1 && argument.front() == '-'; }

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 2 || IsOption(argv[1])) {
        const bool askedForHelp = argc > 1 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h");
        (askedForHelp ? std::cout : std::cerr) << kUsage << '\n';
        return askedForHelp ? 0 : 2;
    }

    const auto configFile = provis::SystemConfigFile();
    if (!provis::WriteLanguage(configFile, argv[1])) {
        std::cerr << "Provis: cannot write " << configFile.string() << '\n';
        return 1;
    }
    return 0;
}
