// Rescaling and converting picture files.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/com_file_func.h"
#include "platform/imaging/image_file.h"
#include "test_support.h"

namespace fs = std::filesystem;
using foundation_test::ReadFile;
using foundation_test::ScratchFolder;
using foundation_test::WriteFile;

namespace {

// Each test starts with its own scratch folder and a 100 x 50 picture of one colour. The plain
// colour lets a pixel be checked after rescaling, since blending equal neighbours does not change
// it.
class Pictures : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(plat::img::Save(plat::img::Image::Filled(100, 50, 200, 100, 50), png));
    }

    plat::img::Image LoadOrFail(const fs::path& file) {
        plat::img::LoadResult loaded = plat::img::Load(file);
        // This has to be EXPECT, because ASSERT returns without a value and cannot be used in a
        // function that returns an image. On failure the empty image is returned, so the optional
        // is never read while empty.
        EXPECT_TRUE(loaded.image) << file << ": " << loaded.error;
        return loaded.image.value_or(plat::img::Image{});
    }

    // Must stay above png: members are initialised in the order of declaration, and png is built
    // from scratch.
    ScratchFolder scratch;
    const fs::path png = scratch / "source.png";
};

TEST_F(Pictures, AdjustImageSizeWritesTheTargetsFormat) {
    const fs::path bigger = scratch / "bigger.png";
    ASSERT_TRUE(CComFileFunc::AdjustImageSize(png, bigger, 200, 100));
    const plat::img::Image image = LoadOrFail(bigger);
    EXPECT_EQ(image.width, 200);
    EXPECT_EQ(image.height, 100);
    // The point (150, 70) lies outside the 100 x 50 source, so the colour there shows that the
    // picture was stretched and not just placed on a larger canvas.
    EXPECT_EQ(image.Pixel(150, 70)[0], 200);

    // The upper-case extension must still select the BMP encoder; the file's first two bytes prove
    // the format independently of its name.
    const fs::path bmp = scratch / "small.BMP";
    ASSERT_TRUE(CComFileFunc::AdjustImageSize(png, bmp, 10, 5));
    EXPECT_EQ(ReadFile(bmp).substr(0, 2), "BM");
    EXPECT_EQ(LoadOrFail(bmp).width, 10);
}

TEST_F(Pictures, AdjustImageSizeReportsFailures) {
    EXPECT_FALSE(CComFileFunc::AdjustImageSize(scratch / "missing.png", scratch / "out.png", 10, 10));
    EXPECT_FALSE(CComFileFunc::AdjustImageSize(png, scratch / "out.gif", 10, 10));  // no encoder
    EXPECT_FALSE(CComFileFunc::AdjustImageSize(png, scratch / "out.png", 0, 10));
    EXPECT_FALSE(CComFileFunc::AdjustImageSize(png, scratch / "no-folder" / "out.png", 10, 10));
    WriteFile(scratch / "broken.png", "not a picture");
    EXPECT_FALSE(CComFileFunc::AdjustImageSize(scratch / "broken.png", scratch / "out.png", 10, 10));
    // The failing calls above that aim at this name must not leave a file behind, whether the
    // source, the size or the content was at fault.
    EXPECT_FALSE(fs::exists(scratch / "out.png"));
}

TEST_F(Pictures, AdjustImageSizeDropsAlphaLikeA24BitBitmap) {
    const fs::path seeThrough = scratch / "see-through.png";
    ASSERT_TRUE(plat::img::Save(plat::img::Image::Filled(4, 4, 255, 255, 255, 0), seeThrough));
    const fs::path out = scratch / "out.png";
    ASSERT_TRUE(CComFileFunc::AdjustImageSize(seeThrough, out, 4, 4));
    const plat::img::Image image = LoadOrFail(out);
    const std::uint8_t* pixel = image.Pixel(1, 1);
    // The source is white but fully transparent. Its colour comes out as 0, not 255, and the pixel
    // is opaque.
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[3], 255);
}

TEST_F(Pictures, TransformImageFormat) {
    const fs::path upper = scratch / "x.PNG";
    fs::copy_file(png, upper);
    // The extension already matches apart from case, so the path comes back unchanged.
    EXPECT_EQ(CComFileFunc::TransformImageFormat(upper, ".png"), upper);

    // An empty format means .bmp.
    const fs::path bmp = CComFileFunc::TransformImageFormat(png, "");
    ASSERT_FALSE(bmp.empty());
    EXPECT_EQ(bmp.extension(), ".bmp");
    EXPECT_EQ(ReadFile(bmp).substr(0, 2), "BM");
    EXPECT_EQ(LoadOrFail(bmp).width, 100);

    // The format may be given without its dot; the result still ends in .jpg.
    const fs::path jpeg = CComFileFunc::TransformImageFormat(png, "jpg");
    EXPECT_EQ(jpeg.extension(), ".jpg");
    EXPECT_EQ(LoadOrFail(jpeg).height, 50);

    // Failure is reported as an empty path, so callers must test for that before using the result.
    EXPECT_TRUE(CComFileFunc::TransformImageFormat(png, ".gif").empty());
    EXPECT_TRUE(CComFileFunc::TransformImageFormat(scratch / "missing.png", ".bmp").empty());
}

}  // namespace
