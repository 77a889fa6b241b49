// Pictures of a result file written with no display: only colours of the
// colour table on the model.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <tuple>

#include "display/contour_data.h"
#include "files/read_progress.h"
#include "frame/tests/services_sandbox.h"
#include "frame/tq_model_view.h"
#include "mesh/element_table.h"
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

// Element-contour files: the full form is drawn in element mode on its first
// value column; the short form (values only, as the solver's element output
// kinds 4 and 5 write it) has no mesh and is refused with the reason, where
// an earlier build drew an empty picture and called it done.
class ElementContourPicture : public ::testing::Test {
protected:
    fs::path Write(const char* name, const std::string& text) {
        const fs::path file = sandbox_.Root() / name;
        std::ofstream(file) << text;
        return file;
    }

    services_test::Sandbox sandbox_;
    scene::Database database_;
    scene::UseDatabase use_{database_};
    CPictureScene scene_{400, 300};
};

TEST_F(ElementContourPicture, AFullFileIsDrawnInElementModeOnItsFirstValueColumn) {
    const fs::path file = Write("cube.econ",
                                "variable=Youngs, Cohesion\n"
                                "ZONE N=8, E=1, F=FEPOINT, ET=BRICK\n"
                                "1 1 2 3 4 5 6 7 8 3.0e10 2.0e6\n"
                                "0 0 0\n1 0 0\n1 1 0\n0 1 0\n0 0 1\n1 0 1\n1 1 1\n0 1 1\nend\n");
    ASSERT_TRUE(scene_.Open(file)) << scene_.Error();
    EXPECT_EQ(scene_.Document().GetShowProp().m_showMode, ELEMENT_MODE);
    EXPECT_EQ(scene_.File()->GetContourDatas()->GetCurrentContourDataName(), "Youngs");
}

TEST_F(ElementContourPicture, AShortFileWithoutItsMeshIsRefusedWithTheReason) {
    const fs::path file = Write("Elem_contour0-0.econ",
                                "variable=E,C,s1,s3,RFD,dispx,dispy\n"
                                "7.830993e+004 3.132397e+001 1.633623e-001 -3.369091e+000 8.348338e-001 1.6e-005 -3.4e-005\n"
                                "2.569138e+004 1.027655e+001 1.015631e-001 -1.485253e+000 8.379833e-001 4.7e-005 -4.6e-005\n");
    EXPECT_FALSE(scene_.Open(file));
    EXPECT_NE(scene_.Error().find("cannot read " + file.string() + ": " + kEconWithoutMeshMessage), std::string::npos)
        << scene_.Error();
}

}  // namespace

// Which variable a result is coloured by: the one asked for (without regard
// to case), else the first after the coordinates that is not one colour all
// over; a name the file lacks is refused with the names it has.
class ResultVariable : public ElementContourPicture {
protected:
    fs::path Result() {
        return Write("held.3dtirn",
                     "VARIABLES = X, Y, Z, Held, Moved, Sx\n"
                     "ZONE N=4, E=1, F=FEPOINT, ET=QUADRILATERAL\n"
                     "0 0 0 1e-30 0 5\n1 0 0 -1e-31 1 6\n1 1 0 0 2 7\n0 1 0 1e-30 3 8\n1 2 3 4\n");
    }
    std::string Drawn() const { return scene_.File()->GetContourDatas()->GetCurrentContourDataName(); }
};

TEST_F(ResultVariable, FirstVaryingVariableUnlessOneIsAskedFor) {
    ASSERT_TRUE(scene_.Open(Result())) << scene_.Error();
    EXPECT_EQ(scene_.Document().GetShowProp().m_showMode, NODE_MODE);
    EXPECT_EQ(Drawn(), "Moved");
}

TEST_F(ResultVariable, TheVariableAskedForIsDrawn) {
    ASSERT_TRUE(scene_.Open(Result(), "held")) << scene_.Error();
    EXPECT_EQ(Drawn(), "Held");
}

TEST_F(ResultVariable, AMissingVariableIsRefusedWithTheNamesThereAre) {
    EXPECT_FALSE(scene_.Open(Result(), "Sy"));
    EXPECT_NE(scene_.Error().find("has no variable \"Sy\"; its variables: Held, Moved, Sx"), std::string::npos)
        << scene_.Error();
}

// A solver workspace, or its input/ folder, is drawn as its model: the way
// to a picture of a run that writes no result file (the dynamic example).
class WorkspacePicture : public ElementContourPicture, public ::testing::WithParamInterface<const char*> {};

TEST_P(WorkspacePicture, IsDrawnAsItsModel) {
    const fs::path folder = fs::path(DYNAMIC_EXAMPLE_DIR) / GetParam();
    ASSERT_TRUE(scene_.Open(folder)) << folder << ": " << scene_.Error();
    EXPECT_EQ(scene_.File()->GetElementTable()->GetElementSize(), 20);
    EXPECT_EQ(scene_.Document().GetShowProp().m_showMode, MATERIAL_MODE);
    EXPECT_EQ(scene_.Write(sandbox_.Root() / "column.png"), scene::HIO_OK);
}

INSTANTIATE_TEST_SUITE_P(FolderOrInput, WorkspacePicture, ::testing::Values("", "input"));

TEST_F(ElementContourPicture, AFolderWithoutAModelIsRefusedWithTheReason) {
    fs::create_directories(sandbox_.Root() / "data");
    EXPECT_FALSE(scene_.Open(sandbox_.Root() / "data"));
    EXPECT_NE(scene_.Error().find("without Nodes.txt"), std::string::npos) << scene_.Error();
}
