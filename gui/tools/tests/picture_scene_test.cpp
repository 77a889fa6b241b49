// Pictures of a result file written with no display: only colours of the
// colour table on the model.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <tuple>

#include "frame/tests/services_sandbox.h"
#include "frame/tq_model_view.h"
#include "picture_scene.h"
#include "platform/imaging/image_file.h"
#include "platform/scene/database.h"
#include "platform/scene/kit.h"
#include "platform/scene/view/view_modes.h"

namespace {

namespace fs = std::filesystem;
namespace scene = plat::scene;
using Rgb = std::tuple<int, int, int>;

const fs::path kResult = fs::path(TESTSUPPORT_DATA_DIR) / "brick_contour_3d.dat";

class PictureScene : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scene_.Open(kResult));
        // Face-on, so that the headlight leaves the colours as they are.
        scene_.View().SetViewMode(scene::HViewXY, false, false);
        scene_.Document().getModelView()->OnViewZoomwindow();
    }

    plat::img::Image Picture(const char* name) {
        const fs::path file = sandbox_.Root() / name;
        EXPECT_EQ(scene_.Write(file), scene::HIO_OK);
        plat::img::LoadResult loaded = plat::img::Load(file);
        EXPECT_TRUE(loaded.image) << loaded.error;
        return loaded.image ? *loaded.image : plat::img::Image{};
    }

    // The colours of the pixels that the data set covers: those that differ
    // from a picture with the data set hidden.
    std::set<Rgb> ModelColours() {
        const plat::img::Image shown = Picture("shown.png");
        scene_.File()->ShowFile(0);
        const plat::img::Image hidden = Picture("hidden.png");
        scene_.File()->ShowFile(1);
        EXPECT_EQ(shown.width, 1200);
        EXPECT_EQ(shown.height, 900);
        std::set<Rgb> colours;
        for (std::size_t i = 0; i + 3 < shown.rgba.size() && i + 3 < hidden.rgba.size(); i += 4) {
            if (std::equal(&shown.rgba[i], &shown.rgba[i + 3], &hidden.rgba[i])) continue;
            colours.emplace(shown.rgba[i], shown.rgba[i + 1], shown.rgba[i + 2]);
        }
        return colours;
    }

    // The texels of the document's "colormap" image.
    std::set<Rgb> TableColours() {
        std::set<Rgb> colours;
        scene::Begin_Contents_Search(scene::Show_Segment(scene_.Document().GetRootKey()), "images");
        std::string type;
        scene::Key image = scene::kNoKey;
        while (scene::Find_Contents(type, image)) {
            scene::Point at;
            std::string format;
            int width = 0;
            int height = 0;
            std::vector<std::uint8_t> pixels;
            scene::Show_Image(image, at, format, width, height, pixels);
            for (std::size_t i = 0; i + 2 < pixels.size(); i += 3) colours.emplace(pixels[i], pixels[i + 1], pixels[i + 2]);
        }
        scene::End_Contents_Search();
        return colours;
    }

    services_test::Sandbox sandbox_;
    scene::Database database_;
    scene::UseDatabase use_{database_};
    CPictureScene scene_{1200, 900};
};

TEST_F(PictureScene, NodeModePictureHoldsOnlyBandsOfTheColourTable) {
    ASSERT_EQ(scene_.Document().GetShowProp().m_showMode, NODE_MODE);
    const std::set<Rgb> table = TableColours();
    ASSERT_FALSE(table.empty());
    const std::set<Rgb> model = ModelColours();
    EXPECT_GE(model.size(), 3u);
    for (const Rgb& colour : model) {
        EXPECT_TRUE(table.count(colour)) << std::get<0>(colour) << "," << std::get<1>(colour) << ","
                                         << std::get<2>(colour);
    }
}

TEST_F(PictureScene, MaterialModePictureOfOneMaterialIsOneColour) {
    scene_.Document().GetShowProp().SetShowMode(MATERIAL_MODE);
    scene_.Document().UpdateContourMap();
    scene_.File()->UpdateFile();
    EXPECT_EQ(ModelColours().size(), 1u);
}

}  // namespace
