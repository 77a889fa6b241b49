// Writes the picture of a model or result file (or of a workspace's model) as
// the program shows it after opening, without a display.
#include <charconv>
#include <cstdio>
#include <string>

#include "frame/library_folder.h"
#include "picture_scene.h"
#include "platform/system/command_line.h"

namespace {

// The default size and the 20000 limit in this text are repeated as numbers in main and ParseSize,
// and the option's name is the key main looks up; change them together.
const plat::sys::ProgramSyntax kSyntax{
    "morvane_picture",
    "Usage: morvane_picture [--variable NAME] <file> <picture> [<width> <height>]\n"
    "Draws a model or result file as the desktop program shows it after opening, without a display;\n"
    "a solver workspace (or its input/ folder) is drawn as its model.\n"
    "The picture's type follows its name (.png, .jpg, .bmp, .tif); it is 1200 x 900 pixels unless a width\n"
    "and a height (1 to 20000) are given. A result is coloured by the variable --variable names, else by\n"
    "its first result variable after the coordinates that is not one colour all over. Nothing but the\n"
    "picture is written.\n"
    "Options:\n"
    "  --variable NAME  colour by the variable NAME, as the file names it\n"
    "  --help           show this text and exit\n"
    "  --version        show the version and exit\n",
    {"--variable"},
    {}};

// The whole text must be a number: "800" passes, while "800px" fails because parsing stops before
// the end, and an empty or overflowing value fails with an error code. A value out of range, such
// as 0 or 20001, is still stored in out, so callers must not use it after false.
bool ParseSize(const std::string& value, int& out) {
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), out);
    return error == std::errc() && end == value.data() + value.size() && out > 0 && out <= 20000;
}

}  // namespace

int main(int argc, char** argv) {
    plat::sys::ParsedCommandLine commandLine;
    // A status from the parser ends the program at once with that exit code; an empty one means
    // there are operands to work on.
    if (const auto status = plat::sys::ParseCommandLine(argc, argv, kSyntax, commandLine)) return *status;
    const auto& operands = commandLine.operands;
    int width = 1200;
    int height = 900;
    // Three operands are refused, since a width needs its height. The size is parsed only when
    // there are four, which keeps the indexes 2 and 3 in range.
    if ((operands.size() != 2 && operands.size() != 4) ||
        (operands.size() == 4 && (!ParseSize(operands[2], width) || !ParseSize(operands[3], height)))) {
        return plat::sys::RefuseCommandLine(kSyntax, "a file, a picture and optionally a width and a height");
    }
    // Set before the scene is constructed, because its constructor already creates the application
    // object and the document.
    SetTqKeepsNoState(true);
    CPictureScene scene(width, height);
    const auto variable = commandLine.values.find("--variable");
    if (!scene.Open(operands[0], variable == commandLine.values.end() ? "" : variable->second)) {
        std::fprintf(stderr, "morvane_picture: %s\n", scene.Error().c_str());
        return 1;
    }
    if (scene.Write(operands[1]) != plat::scene::HIO_OK) {
        std::fprintf(stderr, "morvane_picture: cannot write %s\n", operands[1].c_str());
        return 1;
    }
    return 0;
}
