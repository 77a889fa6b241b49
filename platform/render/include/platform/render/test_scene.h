#pragma once
// A coloured test mesh for the developer tool, the benchmark and visual
// checks: a wavy surface shell of about `faces` quadrilaterals coloured
// through the colour map by height, set up the way data sets draw
// themselves (one shell, "faces=colormap", vertex parameters, an N x 1
// "colormap" image), seen from above at an angle, with a title in window
// space.
#include <string>

#include "platform/scene/types.h"

namespace plat::render {

struct TestSceneOptions {
    int faces = 10000;
    bool edges = false;
    bool perspective = false;
    std::string title = "测试网格 test mesh";
};

// Builds the scene in the current database under the root segment; returns
// the shell's key.
scene::Key InsertTestScene(const TestSceneOptions& options);

}  // namespace plat::render
