#pragma once
// A database made current with a model and a view of 200 x 100 pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/kit.h"
#include "platform/scene/view/base_model.h"
#include "platform/scene/view/base_view.h"

namespace plat::scene::testing {

class ViewTest : public ::testing::Test {
protected:
    ViewTest() : use_(database_) {
        database_.SetLogSink([this](std::string_view line) { log_.emplace_back(line); });
        view_.Init();
        view_.SetWindowSize(200, 100);
    }

    std::vector<std::string> TakeLog() { return std::exchange(log_, {}); }

    // Converts a point in the scene segment.
    Point Convert(std::string_view from, const Point& p, std::string_view to) {
        UseDatabase use(database_);
        Open_Segment_By_Key(view_.GetSceneKey());
        Point out{-99, -99, -99};
        EXPECT_TRUE(Compute_Coordinates(".", from, p, to, out));
        Close_Segment();
        return out;
    }

    // A camera looking at the origin from `eye` (its distance kept as given).
    void Look(const Point& eye, const Vector& up, float field, std::string projection = "orthographic") {
        HCamera camera;
        camera.position = eye;
        camera.target = {0, 0, 0};
        camera.up = up;
        camera.fieldWidth = camera.fieldHeight = field;
        camera.projection = std::move(projection);
        view_.SetCamera(camera);
    }

    Database database_;
    UseDatabase use_;
    std::vector<std::string> log_;
    HBaseModel model_;
    HBaseView view_{&model_, nullptr, "opengl"};
};

// Opens a segment for a scope.
class Opened {
public:
    explicit Opened(Key key) : open_(Open_Segment_By_Key(key)) {}
    explicit Opened(std::string_view path) : open_(Open_Segment(path) != kNoKey) {}
    ~Opened() {
        if (open_) Close_Segment();
    }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;

private:
    bool open_;
};

inline void ExpectNear(const Point& actual, const Point& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace plat::scene::testing
