#pragma once
// Pictures and scenes shared by the renderer's tests.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <utility>

#include "platform/imaging/image.h"
#include "platform/scene/database.h"
#include "platform/scene/kit.h"

namespace render_test {

using Pixel = std::array<int, 3>;

inline Pixel At(const plat::img::Image& image, int x, int y)
{
    const std::uint8_t* p = image.Pixel(x, y);
    return {p[0], p[1], p[2]};
}

// Pixels whose colour is `colour`.
inline std::set<std::pair<int, int>> PixelsOf(const plat::img::Image& image, Pixel colour)
{
    std::set<std::pair<int, int>> found;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (At(image, x, y) == colour) found.insert({x, y});
    return found;
}

inline std::set<std::pair<int, int>> Block(int left, int top, int right, int bottom)
{
    std::set<std::pair<int, int>> pixels;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) pixels.insert({x, y});
    return pixels;
}

// A square shell in the plane z from (x0, y0) to (x1, y1).
inline plat::scene::Key InsertSquare(float x0, float y0, float x1, float y1, float z)
{
    const plat::scene::Point points[] = {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
    const int faces[] = {4, 0, 1, 2, 3};
    return plat::scene::Insert_Shell(4, points, 5, faces);
}

// Each test works on a database of its own, made current, with the root
// segment open.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { plat::scene::Open_Segment("/"); }
    void TearDown() override { plat::scene::Close_Segment(); }

    plat::scene::Database database;
    plat::scene::UseDatabase use{database};
};

}  // namespace render_test
