// Damaged and hostile files: every load ends in an error or in a picture of
// a sane size, never in a crash or an absurd allocation.
#include <gtest/gtest.h>

#include <random>

#include "platform/imaging/image_file.h"
#include "largest_allocation.h"
#include "test_images.h"

namespace {

using imaging_test::Bytes;
using plat::img::Load;

constexpr int kWidth = 37;
constexpr int kHeight = 23;

// Supplies each test with a temporary folder and intact files to damage.
class DamagedFile : public imaging_test::TempFolder {
protected:
    // Saves a pattern in the format the name's extension selects and returns the file's bytes, so
    // the damage starts from something the library itself wrote.
    Bytes Valid(const std::string& name, bool alpha = true)
    {
        EXPECT_TRUE(plat::img::Save(imaging_test::Pattern(kWidth, kHeight, alpha), File(name)));
        return Read(File(name));
    }
};

void PutU32Le(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void PutU32Be(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// The CRC-32 that PNG chunks use, computed bit by bit. Subtracting the lowest bit from zero gives
// a mask of all ones or all zeros, which applies the polynomial only when that bit is set.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

const char* const kNames[] = {"a.bmp", "a.png", "a.jpg", "a.tif"};

TEST_F(DamagedFile, TruncatedFilesGiveAnErrorOrAWholePicture)
{
    for (const char* name : kNames) {
        const Bytes whole = Valid(name);
        std::vector<std::size_t> lengths;
        // Every length below 200 is tried, since that is where headers lie. Longer files are then
        // sampled at about 40 more lengths, and the last length lacks just one byte.
        for (std::size_t n = 0; n < std::min<std::size_t>(whole.size(), 200); ++n) lengths.push_back(n);
        for (std::size_t n = 200; n < whole.size(); n += whole.size() / 40 + 1) lengths.push_back(n);
        lengths.push_back(whole.size() - 1);
        for (std::size_t length : lengths) {
            const auto loaded = Load(Write(name, Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length))));
            // A decoder may fill in missing rows and still succeed, but the picture must then have
            // its full declared size.
            if (loaded.image) {
                EXPECT_EQ(loaded.image->width, kWidth) << name << " cut at " << length;
                EXPECT_EQ(loaded.image->height, kHeight) << name << " cut at " << length;
            } else {
                EXPECT_FALSE(loaded.error.empty()) << name << " cut at " << length;
            }
        }
    }
}

TEST_F(DamagedFile, CorruptBytesNeverCrash)
{
    // The fixed seed repeats the same damage on each run, so a reported round can be reproduced.
    std::mt19937 random(20240607);
    for (const char* name : kNames) {
        const Bytes whole = Valid(name);
        for (int round = 0; round < 150; ++round) {
            Bytes damaged = whole;
            const int flips = 1 + static_cast<int>(random() % 6);
            for (int i = 0; i < flips; ++i) damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
            const auto loaded = Load(Write(name, damaged));
            if (loaded.image) {
                // The damage may hit the size fields, so only a non-empty picture can be expected,
                // not the original width and height.
                EXPECT_FALSE(loaded.image->empty()) << name << " round " << round;
            } else {
                EXPECT_FALSE(loaded.error.empty()) << name << " round " << round;
            }
        }
    }
}

TEST_F(DamagedFile, BitmapHeadersClaimingAbsurdSizesAreRefused)
{
    const Bytes valid = Valid("a.bmp", false);
    // INT32_MIN is included because its negation, needed to get a row count from a top-down
    // height, does not fit in 32 bits. The product over the limit is 32768 x 16384, or 2^29
    // pixels.
    const struct {
        const char* what;
        std::int32_t width, height;
    } cases[] = {
        {"huge", 100000, 100000},
        {"product over the limit", 1 << 15, 1 << 14},
        {"negative width", -5, 5},
        {"zero height", 5, 0},
        {"lowest height", 5, INT32_MIN},
        {"sane size without the data", 1 << 14, 1 << 14},
        {"largest size without the data", 8192, 8192},
    };
    for (const auto& c : cases) {
        Bytes bytes = valid;
        // In a BMP with a 40-byte header the width is at offset 18 and the height at 22, both
        // signed and little-endian.
        PutU32Le(bytes, 18, static_cast<std::uint32_t>(c.width));
        PutU32Le(bytes, 22, static_cast<std::uint32_t>(c.height));
        const auto loaded = Load(Write("big.bmp", bytes));
        EXPECT_FALSE(loaded.image) << c.what;
        EXPECT_FALSE(loaded.error.empty()) << c.what;
    }
}

TEST_F(DamagedFile, BitmapHeaderFieldsOutOfRangeAreRefused)
{
    const Bytes valid = Valid("a.bmp", false);
    // The offsets are those of the pixel data position (10), the header size (14), the bits per
    // pixel (28) and the compression (30).
    const struct {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    } cases[] = {
        {"pixel data past the end", 10, 0xFFFFFF00u},
        {"header larger than the file", 14, 0xFFFFFFF0u},
        {"core header", 14, 12},
        {"16 bits per pixel", 28, 16},
        {"run-length compression", 30, 1},
    };
    for (const auto& c : cases) {
        Bytes bytes = valid;
        // The bit depth is a 16-bit field, and a four-byte write would also overwrite the first
        // half of the compression at offset 30.
        if (c.at == 28) {
            bytes[28] = static_cast<std::uint8_t>(c.value);
        } else {
            PutU32Le(bytes, c.at, c.value);
        }
        const auto loaded = Load(Write("odd.bmp", bytes));
        EXPECT_FALSE(loaded.image) << c.what;
        EXPECT_FALSE(loaded.error.empty()) << c.what;
    }
}

// Declared sizes the few kilobytes of a small picture cannot hold: the
// largest size read, within the pixel limit but too wide and tall to read,
// and past every limit.
const std::uint32_t kHugeSides[] = {8192, 16384, 60000};

// Loads a file declaring a huge size: refused with one message naming it, and
// nothing near the size of its pixels allocated.
void ExpectRefusedWithoutAllocating(const std::filesystem::path& file, std::uint32_t side)
{
    // Reset directly before the load, so that the buffers the test built for the file are not
    // counted.
    imaging_test::ResetLargestAllocation();
    const auto loaded = Load(file);
    EXPECT_FALSE(loaded.image) << side;
    const std::string size = std::to_string(side) + " x " + std::to_string(side);
    // A side of 8192 passes the size check and must be refused for lack of data, while the larger
    // ones fail the size check itself.
    EXPECT_NE(loaded.error.find(size + (side > 8192 ? " is not acceptable" : " needs more data than the")),
              std::string::npos)
        << loaded.error;
    // The limit is 1 MiB, while the pixels of the smallest case, 8192 x 8192 at four bytes, would
    // take 256 MiB.
    EXPECT_LT(imaging_test::LargestAllocation(), std::size_t{1} << 20) << side;
}

TEST_F(DamagedFile, PngClaimingAHugeSizeIsRefusedBeforeAllocating)
{
    for (const std::uint32_t side : kHugeSides) {
        Bytes bytes = Valid("a.png");
        // Signature (8), IHDR length (4) and type (4), then width and height.
        PutU32Be(bytes, 16, side);
        PutU32Be(bytes, 20, side);
        // The checksum covers the chunk type and its 13 data bytes, 17 in all from offset 12, and
        // is stored right after them at 29. Left stale, it could get the file refused for a bad
        // checksum instead of its size.
        PutU32Be(bytes, 29, Crc32(&bytes[12], 17));
        ExpectRefusedWithoutAllocating(Write("big.png", bytes), side);
    }
}

TEST_F(DamagedFile, JpegClaimingAHugeSizeIsRefusedBeforeAllocating)
{
    for (const std::uint32_t side : kHugeSides) {
        Bytes bytes = Valid("a.jpg", false);
        // The baseline frame header: FF C0, length (2), precision (1), height, width.
        std::size_t frame = 2;
        while (frame + 9 < bytes.size() && !(bytes[frame] == 0xFF && bytes[frame + 1] == 0xC0)) ++frame;
        // Without this check a file lacking such a header would be patched at the wrong place or
        // past its end.
        ASSERT_LT(frame + 9, bytes.size());
        // Both sides are 16-bit and big-endian: 60000 is 0xEA60, stored as EA 60.
        bytes[frame + 5] = bytes[frame + 7] = static_cast<std::uint8_t>(side >> 8);
        bytes[frame + 6] = bytes[frame + 8] = static_cast<std::uint8_t>(side);
        ExpectRefusedWithoutAllocating(Write("big.jpg", bytes), side);
    }
}

TEST_F(DamagedFile, TiffClaimingAHugeSizeIsRefusedBeforeAllocating)
{
    for (const std::uint32_t side : kHugeSides) {
        Bytes bytes = Valid("a.tif");
        // The offsets and values below are read and patched as little-endian, which the leading
        // 'I' confirms.
        ASSERT_EQ(bytes[0], 'I') << "written little-endian on this machine";
        auto u16 = [&](std::size_t at) { return static_cast<unsigned>(bytes[at] | bytes[at + 1] << 8); };
        // Bytes 4 to 7 hold the position of the directory: a 16-bit entry count, then entries of
        // 12 bytes, each with tag (2), type (2), count (4) and value (4).
        const std::size_t directory =
            bytes[4] | bytes[5] << 8 | bytes[6] << 16 | static_cast<std::size_t>(bytes[7]) << 24;
        const unsigned entries = u16(directory);
        int patched = 0;
        for (unsigned i = 0; i < entries; ++i) {
            const std::size_t entry = directory + 2 + i * 12;
            const unsigned tag = u16(entry);
            if (tag != 256 && tag != 257) continue;  // image width and length
            // Type codes are small, so changing the low byte is enough. As LONG the value takes up
            // all four bytes that are patched below.
            bytes[entry + 2] = 4;                    // as LONG
            PutU32Le(bytes, entry + 4, 1);
            PutU32Le(bytes, entry + 8, side);
            ++patched;
        }
        // Both sides must have been found, or the file would not claim the size under test.
        ASSERT_EQ(patched, 2);
        ExpectRefusedWithoutAllocating(Write("big.tif", bytes), side);
    }
}

// Pictures that their coding packs about as tightly as it can still load:
// the refusal of files too small for their size leaves them alone.
TEST_F(DamagedFile, LargeEvenPicturesPackedTightlyStillLoad)
{
    // With three 8-bit samples a pixel, the least size that the TIFF reader accepts for this
    // picture under LZW is 3456 bytes, so a bound set too high would show up here.
    const plat::img::Image even = plat::img::Image::Filled(2048, 2048, 255, 255, 255);
    for (const char* name : {"even.png", "even.jpg", "even.tif", "even.bmp"}) {
        ASSERT_TRUE(plat::img::Save(even, File(name))) << name;
        const auto loaded = Load(File(name));
        ASSERT_TRUE(loaded.image) << name << ": " << loaded.error;
        EXPECT_EQ(loaded.image->width, 2048) << name;
    }
}

}  // namespace
