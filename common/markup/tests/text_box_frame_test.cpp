// The frame outlines of the polygon shapes fill their box and stay small.
#include <gtest/gtest.h>

#include <algorithm>

#include "markup/text_box_frame.h"

namespace {

using plat::scene::Point;

// Builds the outline of each polygon shape over three box sizes and compares its bounding
// rectangle with the box, whose lower left corner is at (5, 5). Shapes 2 and 6 are skipped because
// the text box draws them as an ellipse and a line.
TEST(TextBoxFrame, OutlinesFitTheirBox) {
    for (const Point size : {Point(40, 20, 0), Point(10, 30, 0), Point(297, 0.01f, 0)}) {
        const Point box[4] = {{5, 5, 0}, {5 + size.x, 5, 0}, {5 + size.x, 5 + size.y, 0}, {5, 5 + size.y, 0}};
        for (int shape = 0; shape < 15; ++shape) {
            if (shape == 2 || shape == 6) continue;
            const std::vector<Point> outline = TextBoxFrameOutline(shape, box);
            ASSERT_GE(outline.size(), 3u) << shape;
            EXPECT_LE(outline.size(), 700u) << shape;
            float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
            for (const Point& p : outline) {
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            }
            // For the 40 x 20 box the cloud may reach 20 beyond each side, so x from -15 to 65
            // passes, while other shapes get 0.001.
            const float tolerance = shape == 4 ? std::min(size.x, size.y) : 1e-3f;  // a cloud bulges out
            EXPECT_GE(minX, 5 - tolerance) << shape;
            EXPECT_LE(maxX, 5 + size.x + tolerance) << shape;
            EXPECT_GE(minY, 5 - tolerance) << shape;
            EXPECT_LE(maxY, 5 + size.y + tolerance) << shape;
            if (shape != 8 && shape != 4) {
                EXPECT_NEAR(maxX - minX, size.x, 1e-3) << shape << " spans the width";
            }
        }
    }
}

}  // namespace
