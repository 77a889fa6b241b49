// Morvane: the desktop program.
//   Morvane [model or result file ...]
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/wx/screen.h"
#include "tirn3d_app.h"
#include "tirn3d_view.h"

int main(int argc, char** argv) {
    plat::wx::Screen screen(argc, argv);
    if (!screen.IsReady()) {
        std::fprintf(stderr, "Morvane: no display\n");
        return 1;
    }
    std::string error;
    if (!LoadMorvaneResources(&error)) {
        std::fprintf(stderr, "Morvane: %s\n", error.c_str());
        return 1;
    }
    std::vector<std::filesystem::path> files(argv + 1, argv + argc);
    CTIRN3DApp app;
    if (!StartMorvane(app, files)) return 1;
    const int code = screen.Run();
    app.ExitInstance();
    return code;
}
