/*
 * Exercises saving and loading through real files. Pictures the library writes are read back and
 * compared, exactly for the lossless formats and within a tolerance for JPEG. Layouts it does not
 * write itself come from bitmaps assembled byte by byte and from stored fixture files. The
 * remaining tests check how a format is chosen, by extension when saving and by content when
 * loading, and that failures name the file and the reason.
 */
#include "platform/imaging/image_file.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "test_images.h"

namespace {

using imaging_test::Bytes;
using imaging_test::Pattern;
using plat::img::Format;
using plat::img::Image;
using plat::img::Load;
using plat::img::Save;

class ImageFile : public imaging_test::TempFolder {
protected:
    // Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    // After a failed load it returns an empty image, so the caller's size checks fail instead of
    // reading a missing picture.
    Image RoundTrip(const Image& image, const std::string& name, int jpegQuality = 90)
    {
        std::string error;
        EXPECT_TRUE(Save(image, File(name), &error, jpegQuality)) << name << ": " << error;
        auto loaded = Load(File(name));
        EXPECT_TRUE(loaded.image) << name << ": " << loaded.error;
        return loaded.image ? *loaded.image : Image{};
    }
};

// A bitmap as other programs write them: 40-byte header, then `extra`
// (masks or palette), then the rows as given.
Bytes Bitmap(std::int32_t width, std::int32_t height, std::uint16_t bits, std::uint32_t compression,
             const Bytes& extra, const Bytes& rows, std::uint32_t coloursUsed = 0)
{
    // 14 bytes of file header and 40 of bitmap header; fields not set below stay zero.
    Bytes bytes(54);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    // The rows begin after the masks or palette: with a palette of two four-byte entries this is
    // 62.
    put32(10, static_cast<std::uint32_t>(54 + extra.size()));
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    bytes[26] = 1;
    // One byte is enough, as the depths used here go up to 32.
    bytes[28] = static_cast<std::uint8_t>(bits);
    put32(30, compression);
    // Zero stands for a full palette, two entries at 1 bit per pixel.
    put32(46, coloursUsed);
    bytes.insert(bytes.end(), extra.begin(), extra.end());
    bytes.insert(bytes.end(), rows.begin(), rows.end());
    // The total size is known only after both insertions. The lambda refers to the vector itself,
    // so it still works after the storage has moved.
    put32(2, static_cast<std::uint32_t>(bytes.size()));
    return bytes;
}

// Widened to int so that a failed comparison prints numbers rather than characters.
std::vector<int> Pixels(const Image& image)
{
    return {image.rgba.begin(), image.rgba.end()};
}

TEST(ImageFormat, ExtensionsMapWithoutRegardToCase)
{
    // Only the last extension of the file name itself counts, so "a.png.txt" and "dir.png/a" have
    // no known format, and neither does a bare "png".
    const struct {
        const char* file;
        std::optional<Format> format;
    } cases[] = {
        {"a.bmp", Format::Bmp},   {"a.BMP", Format::Bmp},     {"a.png", Format::Png},
        {"a.Png", Format::Png},   {"a.jpg", Format::Jpeg},    {"a.JPEG", Format::Jpeg},
        {"a.jpeg", Format::Jpeg}, {"a.tif", Format::Tiff},    {"dir.x/a.TIFF", Format::Tiff},
        {"a.gif", std::nullopt},  {"a", std::nullopt},        {"a.png.txt", std::nullopt},
        {"png", std::nullopt},    {"a.jpe", std::nullopt},    {"dir.png/a", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::img::FormatFromExtension(c.file), c.format) << c.file;
}

TEST_F(ImageFile, LosslessFormatsRoundTripExactly)
{
    for (const char* name : {"a.bmp", "a.png", "a.tif", "a.tiff"}) {
        for (bool alpha : {false, true}) {
            const Image image = Pattern(37, 23, alpha);
            const Image back = RoundTrip(image, name);
            EXPECT_EQ(back.width, 37) << name;
            EXPECT_EQ(back.height, 23) << name;
            // Compared inside EXPECT_TRUE so that a mismatch does not print the 3404 bytes of each
            // picture.
            EXPECT_TRUE(back.rgba == image.rgba) << name << (alpha ? " with alpha" : " opaque");
        }
    }
}

TEST_F(ImageFile, JpegRoundTripIsCloseAndDropsAlpha)
{
    // The pattern has alpha on purpose: JPEG cannot store it, so each pixel must come back with
    // 255.
    const Image image = Pattern(64, 48, true);
    const Image back = RoundTrip(image, "a.JPG");
    ASSERT_EQ(back.width, 64);
    ASSERT_EQ(back.height, 48);
    int worst = 0;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(image.rgba[i + c] - back.rgba[i + c]));
        ASSERT_EQ(back.rgba[i + 3], 255);
    }
    // JPEG is lossy, so the largest difference in any colour channel is bounded instead of
    // requiring equality.
    EXPECT_LE(worst, 12);
}

TEST_F(ImageFile, JpegQualityChangesTheFileSize)
{
    const Image image = Pattern(64, 48, false);
    // The same picture at both ends of the quality range, so only the quality can account for the
    // difference in size.
    ASSERT_TRUE(Save(image, File("low.jpg"), nullptr, 10));
    ASSERT_TRUE(Save(image, File("high.jpg"), nullptr, 100));
    EXPECT_LT(std::filesystem::file_size(File("low.jpg")), std::filesystem::file_size(File("high.jpg")));
}

TEST_F(ImageFile, BmpIsWritten24BitUnlessAlphaIsUsed)
{
    ASSERT_TRUE(Save(Pattern(5, 3, false), File("opaque.bmp")));
    const Bytes opaque = Read(File("opaque.bmp"));
    ASSERT_GE(opaque.size(), 54u);
    // Offset 28 holds the bits per pixel.
    EXPECT_EQ(opaque[28], 24);
    // Five pixels take 15 bytes, padded to 16, so three rows and the 54 header bytes make 102.
    EXPECT_EQ(opaque.size(), 54u + 16 * 3) << "rows padded to four bytes";
    EXPECT_GT(opaque[22], 0) << "positive height: bottom-up";

    ASSERT_TRUE(Save(Pattern(5, 3, true), File("alpha.bmp")));
    EXPECT_EQ(Read(File("alpha.bmp"))[28], 32);
}

TEST_F(ImageFile, ReadsTheBitmapLayoutsOtherProgramsWrite)
{
    // Bitmaps store blue first, so the bytes 1, 2, 3 come back as 3, 2, 1. The negative height in
    // the first case means the rows are given from the top; with a positive height the first row
    // given is the bottom one. In the last case the masks put red in the lowest byte, so the order
    // stays 1, 2, 3, and the fourth byte belongs to no mask and is ignored.
    const struct {
        const char* what;
        // Packed pixels start at the high bits: 0x10 0x10 holds the 4-bit indices 1, 0, 1, and
        // 0xA0 0x80 holds the 1-bit indices 1, 0, 1, then five zeros, then 1 for the ninth pixel.
        Bytes file;
        int width, height;
        std::vector<int> rgba;
    } cases[] = {
        {"24-bit top-down with row padding",
         Bitmap(2, -2, 24, 0, {}, {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}), 2, 2,
         {3, 2, 1, 255, 6, 5, 4, 255, 9, 8, 7, 255, 12, 11, 10, 255}},
        {"24-bit bottom-up", Bitmap(1, 2, 24, 0, {}, {1, 2, 3, 0, 4, 5, 6, 0}), 1, 2, {6, 5, 4, 255, 3, 2, 1, 255}},
        {"8-bit palette, index past the table reads black",
         Bitmap(3, 1, 8, 0, {10, 20, 30, 0, 40, 50, 60, 0}, {1, 0, 7, 0}, 2), 3, 1,
         {60, 50, 40, 255, 30, 20, 10, 255, 0, 0, 0, 255}},
        {"4-bit palette", Bitmap(3, 1, 4, 0, {1, 1, 1, 0, 2, 2, 2, 0}, {0x10, 0x10, 0, 0}, 2), 3, 1,
         {2, 2, 2, 255, 1, 1, 1, 255, 2, 2, 2, 255}},
        {"1-bit palette", Bitmap(9, 1, 1, 0, {0, 0, 0, 0, 255, 255, 255, 0}, {0xA0, 0x80, 0, 0}), 9, 1,
         {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255,
          0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
        {"32-bit with an all-zero fourth byte is opaque", Bitmap(1, 1, 32, 0, {}, {1, 2, 3, 0}), 1, 1,
         {3, 2, 1, 255}},
        {"32-bit with alpha", Bitmap(2, 1, 32, 0, {}, {1, 2, 3, 0, 4, 5, 6, 128}), 2, 1,
         {3, 2, 1, 0, 6, 5, 4, 128}},
        {"32-bit with colour masks",
         Bitmap(1, 1, 32, 3, {0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0}, {1, 2, 3, 4}), 1, 1, {1, 2, 3, 255}},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same file, so the message names the case rather than the file.
        const auto loaded = Load(Write("case.bmp", c.file));
        ASSERT_TRUE(loaded.image) << c.what << ": " << loaded.error;
        EXPECT_EQ(loaded.image->width, c.width) << c.what;
        EXPECT_EQ(loaded.image->height, c.height) << c.what;
        EXPECT_EQ(Pixels(*loaded.image), c.rgba) << c.what;
    }
}

TEST(ImageFixture, ReadsLayoutsOtherProgramsWrite)
{
    using Rgba = std::vector<int>;
    const struct {
        const char* file;
        int width, height;
        std::vector<std::pair<std::pair<int, int>, Rgba>> pixels;  // (x, y) -> RGBA
        // The largest difference allowed per channel. Dividing premultiplied colours by alpha is
        // coarse: at alpha 128 the stored values 99 and 100 come back as 197 and 199. The JPEG
        // files need some room for their lossy coding.
        int tolerance;
    } cases[] = {
        {"gray.tif", 3, 2, {{{0, 0}, {0, 0, 0, 255}}, {{1, 0}, {100, 100, 100, 255}}, {{2, 1}, {250, 250, 250, 255}}}, 0},
        {"tiled_premultiplied.tif", 16, 16, {{{0, 0}, {199, 100, 50, 128}}, {{15, 15}, {199, 100, 50, 128}}}, 1},
        {"gray.jpg", 8, 8, {{{3, 3}, {128, 128, 128, 255}}}, 2},
        {"cmyk.jpg", 8, 8, {{{4, 4}, {255, 0, 0, 255}}}, 3},
        {"gray16.png", 2, 1, {{{0, 0}, {0, 0, 0, 255}}, {{1, 0}, {255, 255, 255, 255}}}, 0},
        {"palette_transparent.png", 2, 1, {{{0, 0}, {255, 0, 0, 255}}, {{1, 0}, {0, 0, 255, 64}}}, 0},
    };
    for (const auto& c : cases) {
        const auto loaded = Load(std::filesystem::path(TEST_DATA_DIR) / c.file);
        // Stops the test at the first file that does not load, since the checks below dereference
        // the picture.
        ASSERT_TRUE(loaded.image) << c.file << ": " << loaded.error;
        EXPECT_EQ(loaded.image->width, c.width) << c.file;
        EXPECT_EQ(loaded.image->height, c.height) << c.file;
        for (const auto& [at, expected] : c.pixels) {
            const std::uint8_t* p = loaded.image->Pixel(at.first, at.second);
            for (int i = 0; i < 4; ++i) {
                EXPECT_NEAR(p[i], expected[static_cast<std::size_t>(i)], c.tolerance)
                    << c.file << " at " << at.first << "," << at.second << " channel " << i;
            }
        }
    }
}

TEST_F(ImageFile, FormatIsToldByContentNotByName)
{
    const Image image = Pattern(8, 8, true);
    ASSERT_TRUE(Save(image, File("real.png")));
    // Only the name changes, the bytes stay PNG. An exact match that includes alpha shows they
    // were not read as JPEG.
    std::filesystem::copy_file(File("real.png"), File("named.jpg"));
    const auto loaded = Load(File("named.jpg"));
    ASSERT_TRUE(loaded.image) << loaded.error;
    EXPECT_TRUE(loaded.image->rgba == image.rgba);
}

TEST_F(ImageFile, SaveRefusesWhatItCannotWrite)
{
    const Image image = Pattern(4, 4, false);
    const struct {
        const char* what;
        Image image;
        std::filesystem::path file;
    } cases[] = {
        {"unknown extension", image, File("a.gif")},
        {"no extension", image, File("picture")},
        {"empty image", Image{}, File("a.png")},
        {"missing folder", image, File("missing/a.png")},
        {"folder in the way", image, File("folder.png")},
    };
    // The table holds only the path, so the folder must exist before the loop tries to save over
    // it.
    std::filesystem::create_directory(File("folder.png"));
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Save(c.image, c.file, &error)) << c.what;
        // The message has to name the file, whatever the reason for the refusal.
        EXPECT_NE(error.find(c.file.string()), std::string::npos) << c.what << ": " << error;
    }
    // A refused save must not leave a file behind, neither for an unknown extension nor for an
    // empty image.
    EXPECT_FALSE(std::filesystem::exists(File("a.gif")));
    EXPECT_FALSE(std::filesystem::exists(File("a.png")));
}

TEST_F(ImageFile, LoadReportsWhatIsWrong)
{
    std::filesystem::create_directory(File("folder"));
    // The Write calls run while this table is being built, so those files exist before the first
    // load. Nothing creates missing.png.
    const struct {
        const char* what;
        std::filesystem::path file;
        const char* reason;
    } cases[] = {
        {"missing", File("missing.png"), "does not exist"},
        {"folder", File("folder"), "is a folder"},
        {"empty", Write("empty.png", {}), "not a BMP, PNG, JPEG or TIFF"},
        {"text", Write("text.bmp", {'h', 'e', 'l', 'l', 'o'}), "not a BMP, PNG, JPEG or TIFF"},
        {"bitmap header only", Write("short.bmp", {'B', 'M', 0, 0}), "BMP"},
    };
    for (const auto& c : cases) {
        const auto loaded = Load(c.file);
        EXPECT_FALSE(loaded.image) << c.what;
        // Both the reason and the path are looked for as parts of the message, which leaves the
        // rest of its wording free.
        EXPECT_NE(loaded.error.find(c.reason), std::string::npos) << c.what << ": " << loaded.error;
        EXPECT_NE(loaded.error.find(c.file.string()), std::string::npos) << c.what << ": " << loaded.error;
    }
}

}  // namespace
