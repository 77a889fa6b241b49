// Developer tool: renders the test mesh into a picture file and prints how
// long it took.
//   render_scene [--faces N] [--size WxH] [--threads N] [--edges]
//                [--perspective] [--window-pattern Down] [--output FILE]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/imaging/image_file.h"
#include "platform/render/rasterizer.h"
#include "platform/render/renderer.h"
#include "platform/render/test_scene.h"
#include "platform/scene/kit.h"

namespace {

// Returns 2 so that main can pass a bad command line straight out as the exit status, distinct
// from the 1 used when rendering or saving fails.
int Usage()
{
    std::fprintf(stderr,
                 "usage: render_scene [--faces N] [--size WxH] [--threads N] [--edges] [--perspective]\n"
                 "                    [--window-pattern Down|Up] [--output FILE.png|.jpg|.bmp|.tif]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    plat::render::TestSceneOptions scene;
    plat::render::RenderOptions render;
    // Set before the arguments are read, so that --window-pattern can replace it.
    render.windowPattern = "Down";
    int width = 1920, height = 1080;
    std::string output = "render_scene.png";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but stands last matches no branch below and ends in
        // Usage().
        const bool hasValue = i + 1 < argc;
        // Text that is no number becomes 0 here, which the range check after the loop refuses. A
        // size such as "1920" yields one number instead of two, so its branch fails and the chain
        // runs on to Usage().
        if (arg == "--faces" && hasValue) scene.faces = std::atoi(argv[++i]);
        else if (arg == "--size" && hasValue && std::sscanf(argv[++i], "%dx%d", &width, &height) == 2) continue;
        else if (arg == "--threads" && hasValue) render.threads = std::atoi(argv[++i]);
        else if (arg == "--window-pattern" && hasValue) render.windowPattern = argv[++i];
        else if (arg == "--output" && hasValue) output = argv[++i];
        else if (arg == "--edges") scene.edges = true;
        else if (arg == "--perspective") scene.perspective = true;
        else return Usage();
    }
    if (scene.faces < 1 || scene.faces > 20'000'000 || !plat::img::IsAcceptableSize(width, height)) return Usage();

    plat::scene::Database database;
    // InsertTestScene is given no database, so this one must be made current first. Declared after
    // the database, it is destroyed before it.
    plat::scene::UseDatabase use(database);
    database.SetFontMetrics(plat::render::MakeFontMetrics());
    plat::render::InsertTestScene(scene);
    // The clock starts once the scene is built and stops before saving, so the time covers Render
    // alone.
    const auto start = std::chrono::steady_clock::now();
    const plat::img::Image picture = plat::render::Render(database.Tree(), database.Tree().Root(), width, height, render);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (picture.empty()) {
        std::fprintf(stderr, "render_scene: a %d x %d picture cannot be made\n", width, height);
        return 1;
    }
    std::string error;
    if (!plat::img::Save(picture, output, &error)) {
        std::fprintf(stderr, "render_scene: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %d faces, %d x %d, %d threads, %.1f ms\n", output.c_str(), scene.faces, width, height,
                plat::render::ThreadCount(render.threads), ms);
    return 0;
}
