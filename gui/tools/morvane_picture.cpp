// Developer tool: writes the picture of a model or result file as the
// program shows it after opening, without a display.
//   morvane_picture <file> <picture> [width height]
#include <charconv>
#include <cstdio>
#include <string>

#include "picture_scene.h"

namespace {

bool ParseSize(const char* text, int& out) {
    const std::string value(text);
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), out);
    return error == std::errc() && end == value.data() + value.size() && out > 0 && out <= 20000;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 1200;
    int height = 900;
    if ((argc != 3 && argc != 5) || (argc == 5 && (!ParseSize(argv[3], width) || !ParseSize(argv[4], height)))) {
        std::fprintf(stderr, "usage: morvane_picture <file> <picture> [width height]\n");
        return 2;
    }
    CPictureScene scene(width, height);
    if (!scene.Open(argv[1])) {
        std::fprintf(stderr, "morvane_picture: %s\n", scene.Error().c_str());
        return 1;
    }
    if (scene.Write(argv[2]) != plat::scene::HIO_OK) {
        std::fprintf(stderr, "morvane_picture: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
