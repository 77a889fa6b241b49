/*
 * Builds a sample scene under the root segment: a colour bar image, a wavy shell of quads coloured
 * through it, and a title under its own camera. Heights computed per grid point serve both as
 * vertex positions and as positions along the colour bar, so the two arrays are filled in step.
 * Each opened segment is closed before its sibling starts, and the shell's key is returned.
 */
#include "platform/render/test_scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/scene/kit.h"

namespace plat::render {
namespace {

// Blue through cyan, green and yellow to red, as the default colour bar.
std::vector<std::uint8_t> RainbowColours(int count)
{
    std::vector<std::uint8_t> rgb;
    for (int i = 0; i < count; ++i) {
        // Runs from 0 to 4, one unit per colour ramp; count must be at least 2, or this divides
        // zero by zero. With 64 colours, i = 21 gives 1.33: no red, full green, two thirds blue.
        const double t = static_cast<double>(i) / (count - 1) * 4;
        const double r = std::clamp(t - 2, 0.0, 1.0), g = std::clamp(t < 2 ? t : 4 - t, 0.0, 1.0), b = std::clamp(2 - t, 0.0, 1.0);
        for (double c : {r, g, b}) rgb.push_back(static_cast<std::uint8_t>(std::lround(c * 255)));
    }
    return rgb;
}

}  // namespace

scene::Key InsertTestScene(const TestSceneOptions& options)
{
    using namespace plat::scene;
    // Rounding rows down keeps the quads within the requested number: 10 faces give 3 x 3.
    // Requests below 1 still give one quad.
    const int side = std::max(1, static_cast<int>(std::lround(std::sqrt(std::max(1, options.faces)))));
    const int columns = side, rows = std::max(1, options.faces / side);

    Open_Segment("/");
    Set_Color("windows=(r=0.2 g=0.25 b=0.35), window contrast=white");
    Open_Segment("colormap");
    Set_Visibility("images=off");
    const std::vector<std::uint8_t> colours = RainbowColours(64);
    Insert_Image(0, 0, 0, "RGB, name = colormap", 64, 1, colours.data());
    Close_Segment();

    Open_Segment("model");
    Camera camera;
    camera.position = {1.2f, 2.4f, -2.2f};
    camera.target = {0, 0, 0};
    camera.up = {0, 1, 0};
    camera.fieldWidth = camera.fieldHeight = 2.6f;
    camera.projection = options.perspective ? "perspective" : "orthographic";
    Set_Camera(camera);
    Set_Rendering_Options("no lighting interpolation");
    Set_Color("faces=colormap, edges=black");
    Set_Rendering_Options("no color interpolation, no color index interpolation, texture interpolation");
    Set_Visibility(options.edges ? "edges=on, faces=on" : "edges=off, faces=on");
    Set_Variable_Edge_Weight("0.5 pt");

    std::vector<Point> points;
    std::vector<float> parameters;
    points.reserve(static_cast<std::size_t>(rows + 1) * static_cast<std::size_t>(columns + 1));
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c) {
            const double x = -1 + 2.0 * c / columns, z = -1 + 2.0 * r / rows;
            const double y = 0.25 * std::sin(3 * x) * std::cos(2 * z) + 0.1 * std::sin(7 * x * z);
            points.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
            // The two waves sum to at most 0.35 either way, so this maps height to 0 to 1; height
            // 0 lands at 0.5. The cap keeps the top below 1.
            parameters.push_back(static_cast<float>(std::clamp((y + 0.35) / 0.7, 0.0, 0.999)));
            parameters.push_back(0);
        }
    }
    std::vector<int> faceList;
    faceList.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) * 5);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Points lie row by row, columns + 1 to a row. With 3 columns, row 1, column 0 gives
            // the face 4, 5, 9, 8.
            const int a = r * (columns + 1) + c;
            faceList.insert(faceList.end(), {4, a, a + 1, a + columns + 2, a + columns + 1});
        }
    }
    const Key shell = Insert_Shell(static_cast<int>(points.size()), points.data(), static_cast<int>(faceList.size()),
                                   faceList.data());
    MSet_Vertex_Parameters(shell, 0, static_cast<int>(points.size()), 2, parameters.data());
    Close_Segment();

    Open_Segment("title");
    Set_Camera(Camera{});
    Set_Rendering_Options("depth range = (0, 0)");
    Set_Color("text=white");
    Set_Text_Font("size=0.04 sru");
    Set_Text_Alignment("<^");
    Insert_Text(-0.95, 0.95, 0, options.title);
    Close_Segment();
    Close_Segment();
    return shell;
}

}  // namespace plat::render
