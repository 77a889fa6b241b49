// Provis: run by the installer with the language code ("CHS", "ENG") so that
// the programs start in that language; run by a user with --user to choose
// the language for that user alone. Anything that is not a language code
// (no argument, an unknown option) only prints how to use it and changes
// nothing.
#include <iostream>

#include "language_setter.h"
#include "platform/system/command_line.h"

namespace {

const plat::sys::ProgramSyntax kSyntax{
    "Provis",
    "Usage: Provis [--user] <language code>\n"
    "Sets the interface language of the programs: CHS (Chinese) or ENG (English).\n"
    "Without --user it writes the installation's default language, for every user (config/SystemConfig.ini\n"
    "of the installation; the installer runs it so). With --user it writes the language of the user who\n"
    "runs it ($XDG_CONFIG_HOME/Morvane/SystemConfig.ini, default ~/.config/Morvane/), which wins over the\n"
    "installation's.\n"
    "Options:\n"
    "  --user     write the running user's language, not the installation's\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n",
    {},
    {"--user"}};

}  // namespace

int main(int argc, char* argv[])
{
    plat::sys::ParsedCommandLine commandLine;
    if (const auto status = plat::sys::ParseCommandLine(argc, argv, kSyntax, commandLine))
        return *status;
    if (commandLine.operands.empty())
        return plat::sys::RefuseCommandLine(kSyntax, "no language code");

    const auto configFile =
        commandLine.Has("--user") ? provis::UserSystemConfigFile() : provis::SystemConfigFile();
    if (!provis::WriteLanguage(configFile, commandLine.operands.front())) {
        std::cerr << "Provis: cannot write " << configFile.string() << '\n';
        return 1;
    }
    return 0;
}
