/*
 * Checks that the ratio reported for a view is its window's width over its height and follows each
 * resize of the same view. The scene database is put in use before the model and view are built.
 */
#include <gtest/gtest.h>

#include "operators/no_carama_pt.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/base_model.h"
#include "platform/scene/view/base_view.h"

namespace {

namespace scene = plat::scene;

TEST(NoCaramaPT, TheRatioIsTheWindowsWidthOverItsHeight) {
    scene::Database database;
    scene::UseDatabase use(database);
    scene::HBaseModel model;
    scene::HBaseView view(&model);
    view.Init();
    for (auto [width, height, ratio] : {std::tuple{800, 400, 2.0f}, std::tuple{600, 400, 1.5f}, std::tuple{300, 600, 0.5f}}) {
        view.SetWindowSize(width, height);
        // Starts at 0, which no case expects, so an answer left unwritten fails.
        float answer = 0;
        EXPECT_TRUE(HNoCaramaPT::GetRatio(&view, answer));
        EXPECT_NEAR(answer, ratio, 1e-4f) << width << " x " << height;
    }
}

}  // namespace
