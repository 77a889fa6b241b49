// Morvane: the desktop program.
//   Morvane [model or result file ...]
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/system/command_line.h"
#include "platform/wx/screen.h"
#include "tirn3d_app.h"
#include "tirn3d_view.h"

namespace {

// Literal text handed to ParseCommandLine by main: a change to the file types or folders elsewhere
// has to be repeated here by hand.
const plat::sys::ProgramSyntax kSyntax{
    "Morvane",
    "Usage: Morvane [model or result file ...]\n"
    "Builds rock-mechanics models, starts their analysis and shows the results.\n"
    "The files named are opened as the File menu opens them: .3dtirn results, .econ element contours,\n"
    ".cdb models. The user's settings are kept in $XDG_CONFIG_HOME/Morvane/ (default ~/.config/Morvane/),\n"
    "the work folder in $XDG_DATA_HOME/Morvane/workspace (default ~/.local/share/Morvane/workspace).\n"
    "Options:\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n",
    {},
    {}};

}  // namespace

int main(int argc, char** argv) {
    plat::sys::ParsedCommandLine commandLine;
    // A status means the run ends here with that value as the exit code, before a display is
    // opened.
    if (const auto status = plat::sys::ParseCommandLine(argc, argv, kSyntax, commandLine)) return *status;
    // The toolkit sees no argument: every one was ours.
    int toolkitArgc = 1;
    plat::wx::Screen screen(toolkitArgc, argv);
    if (!screen.IsReady()) {
        std::fprintf(stderr, "Morvane: no display\n");
        return 1;
    }
    std::string error;
    if (!LoadMorvaneResources(&error)) {
        std::fprintf(stderr, "Morvane: %s\n", error.c_str());
        return 1;
    }
    std::vector<std::filesystem::path> files(commandLine.operands.begin(), commandLine.operands.end());
    // Declared after the screen, so it is destroyed before the screen on every return path.
    CTIRN3DApp app;
    // On failure neither Run nor ExitInstance is called, and main itself prints nothing.
    if (!StartMorvane(app, files)) return 1;
    // Held until ExitInstance is done, then returned as the exit code.
    const int code = screen.Run();
    app.ExitInstance();
    return code;
}
