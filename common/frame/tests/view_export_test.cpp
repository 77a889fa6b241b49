// Pictures of the program's view: the sheet, logos and axis triad around an
// export, the size floor, and the picture the headless road writes.
#include <filesystem>

#include "display/color_bar.h"
#include "frame/contour_object.h"
#include "frame/system_config.h"
#include "markup/kq_paper.h"
#include "platform/imaging/image_file.h"
#include "platform/scene/view/display.h"
#include "view_stack_fixture.h"

namespace view_test {
namespace {

namespace fs = std::filesystem;
namespace scene = plat::scene;

// The second colour is 204 in a picture with 8 bits per channel, since 0.8 x 255 = 204.
// ExpectSquaresInTheMiddle compares with that number.
const scene::Rgb kShellColours[2] = {{1, 0, 0}, {0, 0.8f, 0}};

// A view with a red and green square under the document's root, seen
// face on and unlit, and a magenta logo in the scratch installation.
class ViewExport : public ViewStack {
protected:
    // The logo is saved before Init, so it is already on disk when the view is set up.
    ViewExport() {
        plat::img::Save(plat::img::Image::Filled(40, 40, 255, 0, 255), LogoFolder() / "logo.png");
        Init();
        // Without lights the faces keep their plain colours, which the pixel comparisons rely on.
        view_.SetLightCount(0);
        scene::HCamera camera;
        camera.position = {0, 0, -5};
        // The field is 4 units high, so a 400 pixel high picture shows 100 pixels per unit and
        // each square is 100 wide. The projection is orthographic, so the camera's distance does
        // not change that.
        camera.fieldWidth = camera.fieldHeight = 4;
        camera.projection = "orthographic";
        view_.SetCamera(camera);
        scene::Open_Segment_By_Key(document_.GetRootKey());
        scene::Set_Visibility("edges=off");
        const scene::Point corners[6] = {{-1, -1, 0}, {0, -1, 0}, {0, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {1, 1, 0}};
        // Each face is a point count followed by that many indices. The two squares share points 1
        // and 2, the edge at x = 0, so the colours meet in the middle of the picture.
        const int faces[10] = {4, 0, 1, 2, 3, 4, 1, 4, 5, 2};
        const scene::Key shell = scene::Insert_Shell(6, corners, 10, faces);
        scene::MSet_Face_Colors_By_Value(shell, "faces", 0, 2, kShellColours);
        scene::Close_Segment();
    }
    // The IO manager lives outside the fixture, so it is reset here rather than carried over into
    // the next test.
    ~ViewExport() override { plat::scene::HDB::ResetIOManager(); }

    fs::path LogoFolder() {
        const fs::path folder = sandbox_.Root() / "config" / "IconImage";
        fs::create_directories(folder);
        return folder;
    }

    // The options belong to the fixture and keep what a test changes in them, such as the
    // resolution, from one call to the next. With deleteImage 0 the rendered image stays in the
    // scene and its key comes back through imageKey; the caller then has to delete it.
    scene::HFileIOResult Export(const fs::path& file, float width, float height, int deleteImage = 1,
                                scene::Key* imageKey = nullptr) {
        options_.outputWidth = width;
        options_.outputHeight = height;
        options_.windowWidth = 10;  // inches: the physical size the picture claims
        options_.windowHeight = 7;
        return model_.WriteWithOptions(file, &view_, &options_, deleteImage, imageKey);
    }

    static plat::img::Image Load(const fs::path& file) {
        plat::img::LoadResult loaded = plat::img::Load(file);
        EXPECT_TRUE(loaded.image) << loaded.error;
        // A failed load is reported above and answered with an empty image, because reading the
        // missing one would be undefined.
        return loaded.image ? *loaded.image : plat::img::Image{};
    }

    fs::path Scratch(const char* name) { return sandbox_.Root() / name; }

    scene::HOutputHandlerOptions options_;
};

// Each channel is compared on its own and the limit is included: with the default tolerance a red
// of 215 still passes for 255, but 214 does not.
bool Near(const std::uint8_t* p, int r, int g, int b, int tolerance = 40) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

int CountMagenta(const plat::img::Image& picture) {
    int count = 0;
    for (int y = 0; y < picture.height; ++y) {
        // The wide tolerance still counts logo pixels that scaling has mixed a little with their
        // surroundings.
        for (int x = 0; x < picture.width; ++x) count += Near(picture.Pixel(x, y), 255, 0, 255, 60) ? 1 : 0;
    }
    return count;
}

// Whether the column shows a band shaded from the lower background colour
// at the bottom to the upper one at the top.
bool IsShadedBand(const plat::img::Image& picture, int x) {
    // Row 0 is the top, so the low sample lies near the bottom edge. An evenly coloured column
    // fails, because the top must exceed the bottom by more than 20 in both red and blue.
    const std::uint8_t* low = picture.Pixel(x, picture.height - 5);
    const std::uint8_t* high = picture.Pixel(x, 5);
    return high[0] > low[0] + 20 && high[2] > low[2] + 20 && low[2] > low[0];
}

// The points `offset` pixels left and right of the middle hold one square's colour each.
void ExpectSquaresInTheMiddle(const plat::img::Image& picture, int offset) {
    const std::uint8_t* left = picture.Pixel(picture.width / 2 - offset, picture.height / 2);
    const std::uint8_t* right = picture.Pixel(picture.width / 2 + offset, picture.height / 2);
    // Either colour is accepted on either side, so the check does not depend on which way the view
    // shows x. The last line makes sure that the two points do not lie in the same square.
    EXPECT_TRUE(Near(left, 255, 0, 0) || Near(left, 0, 204, 0));
    EXPECT_TRUE(Near(right, 255, 0, 0) || Near(right, 0, 204, 0));
    EXPECT_FALSE(Near(left, right[0], right[1], right[2], 10));
}

TEST_F(ViewExport, TheColourBarLeavesThePictureWhenAskedAndComesBack) {
    CSystemConfig::GetInstance()->SetColorBarParam(100, 12);
    CColorBar bar;
    bar.Create(0);
    bar.SetList({"0", "1", "2"});
    document_.GetTirnContour().setColorBar(&bar);
    ASSERT_EQ(bar.Draw(), 1);
    // The legend's bottom cell is the only pure blue of the picture.
    auto blueInPicture = [&] {
        const fs::path file = Scratch("bar.png");
        EXPECT_EQ(Export(file, 800, 400), scene::HIO_OK);
        const plat::img::Image picture = Load(file);
        int blue = 0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) blue += Near(picture.Pixel(x, y), 0, 0, 255, 10);
        }
        return blue;
    };
    EXPECT_GT(blueInPicture(), 0);
    CSystemConfig::GetInstance()->m_bOutputColorBar = false;
    EXPECT_EQ(blueInPicture(), 0);
    // The export hides the bar only for its own duration. Without this check, the flag could leave
    // the bar hidden on screen for good.
    EXPECT_EQ(bar.IsShow(), 1) << "shown again afterwards";
    bar.Hide();
    blueInPicture();
    EXPECT_EQ(bar.IsShow(), 0) << "a hidden bar stays hidden";
    // The document holds a plain pointer to the local bar, so it has to be cleared before the bar
    // is destroyed.
    document_.GetTirnContour().setColorBar(nullptr);
}

TEST_F(ViewExport, TheHeadlessPictureShowsTheModelWithoutSheetOrLogo) {
    // The flag concerns exports only: the screen picture below must still show the logo.
    CSystemConfig::GetInstance()->m_bOutputLogo = false;
    // On screen the sheet's bands cover the window beyond its edges (at
    // 400 -+ 200 x 297 / 210 pixels).
    const plat::img::Image screen = scene::RenderView(view_);
    ExpectSquaresInTheMiddle(screen, 50);
    // The sheet reaches from about 117 to 683 across the window, so columns 50 and 750 lie in the
    // bands beside it.
    EXPECT_TRUE(IsShadedBand(screen, 50));
    EXPECT_TRUE(IsShadedBand(screen, 750));
    EXPECT_GT(CountMagenta(screen), 0) << "the logo is on screen";

    const fs::path file = fs::path(MORVANE_BIN_DIR).parent_path() / "view_export.png";
    ASSERT_EQ(Export(file, 1600, 600), scene::HIO_OK);
    const plat::img::Image picture = Load(file);
    ASSERT_EQ(picture.width, 1600);
    ASSERT_EQ(picture.height, 600);
    // At 600 pixels high a unit is 150 pixels, so an offset of 75 is again the middle of a square.
    ExpectSquaresInTheMiddle(picture, 75);
    // The export hides the sheet; the logo stays out of the picture too.
    EXPECT_FALSE(IsShadedBand(picture, 100));
    EXPECT_FALSE(IsShadedBand(picture, 1500));
    EXPECT_EQ(CountMagenta(picture), 0);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // log.
    EXPECT_TRUE(log_.empty()) << log_.front();
}

// The counterpart to the test above, with the flag left at its default. It shows that the missing
// magenta there comes from the flag and not from a logo that never loads.
TEST_F(ViewExport, TheLogoIsInThePictureWhenWanted) {
    ASSERT_EQ(Export(Scratch("logo.png"), 1600, 600), scene::HIO_OK);
    EXPECT_GT(CountMagenta(Load(Scratch("logo.png"))), 0);
}

TEST_F(ViewExport, AnExportLeavesSheetLogosAndAxisTriadAsTheyWere) {
    // With the logo switched off, the export has to hide it, so there is a change to undo.
    CSystemConfig::GetInstance()->m_bOutputLogo = false;
    CKqPaper& paper = *modelView_->GetPaper();
    scene::Open_Segment_By_Key(view_.GetAxisTriadKey());
    const std::string axis = scene::Show_Visibility();
    scene::Close_Segment();
    ASSERT_EQ(Export(Scratch("a.png"), 1200, 700), scene::HIO_OK);
    EXPECT_EQ(paper.IsShow(), 1);
    scene::Open_Segment_By_Key(paper.GetPaperKey());
    // No rendering option may remain on the sheet's own segment after the export.
    EXPECT_EQ(scene::Show_Rendering_Options(), "");
    scene::Close_Segment();
    scene::Open_Segment_By_Key(view_.GetAxisTriadKey());
    EXPECT_EQ(scene::Show_Visibility(), axis);
    scene::Close_Segment();
    scene::Open_Segment_By_Key(paper.GetDrawingMarkKey());
    scene::Open_Segment("IconImage");
    // The whole visibility text is compared, so a logo setting left behind by the export would
    // show up here.
    EXPECT_EQ(scene::Show_Visibility(), "cutting planes=off,cut edges=off");
    scene::Close_Segment();
    scene::Close_Segment();

    // A hidden sheet stays hidden.
    paper.HidePaper();
    ASSERT_EQ(Export(Scratch("b.png"), 1200, 700), scene::HIO_OK);
    EXPECT_EQ(paper.IsShow(), 0);
}

// Both sides grow by the same factor: 800 x 600 by 2.5 and 1200 x 500 by 2, while 1000 x 600 is
// left alone. For 10 x 1000 the limit gives 8192 / 1000 = 8.192, and 81.92 is cut to 81. The
// written file has the requested size in each case.
TEST_F(ViewExport, SmallPicturesAreRenderedLargerAndScaledDown) {
    struct Case {
        int width, height;
        int renderWidth, renderHeight;
    };
    // The floor never makes a side longer than 8192 pixels: 10 x 1000 would
    // otherwise be rendered 2000 x 200000.
    for (const Case& c : {Case{800, 600, 2000, 1500}, Case{1200, 500, 2400, 1000}, Case{1000, 600, 1000, 600},
                          Case{10, 1000, 81, 8192}}) {
        const fs::path file = Scratch("floor.png");
        scene::Key image = scene::kNoKey;
        // Passing 0 keeps the rendered image in the scene, the only place where its size before
        // scaling down can be read.
        ASSERT_EQ(Export(file, static_cast<float>(c.width), static_cast<float>(c.height), 0, &image), scene::HIO_OK)
            << c.width << " x " << c.height;
        scene::Point position;
        std::string format;
        int width = 0, height = 0;
        ASSERT_TRUE(scene::Show_Image_Size(image, position, format, width, height));
        EXPECT_EQ(width, c.renderWidth) << c.width << " x " << c.height;
        EXPECT_EQ(height, c.renderHeight) << c.width << " x " << c.height;
        // Deleting the segment that owns the image removes both, so the next round starts without
        // them.
        scene::Delete_By_Key(scene::Show_Owner_By_Key(image));
        const plat::img::Image written = Load(file);
        EXPECT_EQ(written.width, c.width);
        EXPECT_EQ(written.height, c.height);
    }
}

TEST_F(ViewExport, UnusableRequestsAnswerBeforeAnythingChanges) {
    CSystemConfig::GetInstance()->m_bOutputLogo = false;
    CKqPaper& paper = *modelView_->GetPaper();
    // A zero and a negative side are both refused before the sheet is hidden or a file is created.
    for (auto [width, height] : {std::pair{0.0f, 600.0f}, std::pair{600.0f, -5.0f}}) {
        EXPECT_EQ(Export(Scratch("none.png"), width, height), scene::HIO_BadOptions);
        EXPECT_EQ(paper.IsShow(), 1);
        EXPECT_FALSE(fs::exists(Scratch("none.png")));
    }
    options_.imageDpi = 0;
    EXPECT_EQ(Export(Scratch("none.png"), 800, 600), scene::HIO_BadOptions);
    // Put back because the later calls use the same options and would otherwise all answer
    // BadOptions.
    options_.imageDpi = 96;
    EXPECT_EQ(Export(Scratch("picture.gif"), 800, 600), scene::HIO_NoHandler);
    EXPECT_EQ(Export(Scratch("model"), 800, 600), scene::HIO_NoHandler) << "taken as hmf";
    EXPECT_EQ(Export("", 800, 600), scene::HIO_BadFileName);
    EXPECT_EQ(Export(std::string(4098, 'a') + ".png", 800, 600), scene::HIO_BadFileName);
    // Called directly because Export always passes the fixture's options and cannot pass null.
    EXPECT_EQ(model_.WriteWithOptions(Scratch("x.png"), &view_, nullptr, 1, nullptr), scene::HIO_BadOptions);
    // Comes last because the document stays inactive from here on.
    app_.setActiveDocument(nullptr);
    EXPECT_EQ(Export(Scratch("x.png"), 800, 600), scene::HIO_NoContext);
}

TEST_F(ViewExport, ASheetOfNoSizeLeavesTheLogoScaleAlone) {
    // A portrait sheet of width 0 has no place in the window: its corners
    // meet in one pixel, and the logos keep the scale they had.
    CKqPaper& paper = *modelView_->GetPaper();
    paper.SetPaperSize(0.0f, 5.0f);
    auto logoScale = [&] {
        scene::Open_Segment_By_Key(paper.GetDrawingMarkKey());
        scene::Open_Segment("IconImage");
        const std::string scale = scene::Show_One_Rendering_Option("image scale");
        scene::Close_Segment();
        scene::Close_Segment();
        return scale;
    };
    const std::string before = logoScale();
    std::string saved;
    // The scale is read between the two calls as well as before them, so a change that the second
    // call would put back is still noticed.
    view_.TempDealWithInput(1200, 700, 0, 0, saved);
    EXPECT_EQ(logoScale(), before);
    view_.TempDealWithInput(1200, 700, 0, 1, saved);
    // A complete export must also succeed with such a sheet, not just the preparation step.
    EXPECT_EQ(Export(Scratch("flat.png"), 1200, 700), scene::HIO_OK);
}

}  // namespace
}  // namespace view_test
