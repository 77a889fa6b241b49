#include "platform/video/avi_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/video/avi_reader.h"
#include "platform/video/log.h"
#include "testsupport/scratch_folder.h"

extern "C" {
#include <libavutil/log.h>
}

namespace {

using plat::video::AviWriter;
using plat::video::DecodeAvi;
using plat::video::DecodedVideo;
using plat::video::RowStride;

struct Rgb {
    std::uint8_t r, g, b;
};

// A bottom-up BGR bitmap: top half `top`, bottom half `bottom`, so a frame
// written upside down or with skewed rows shows at once.
std::vector<std::uint8_t> TwoTone(int width, int height, Rgb top, Rgb bottom)
{
    const auto stride = RowStride(width);
    std::vector<std::uint8_t> bits(stride * height, 0xEE);  // padding bytes must not matter
    for (int row = 0; row < height; ++row) {
        const Rgb colour = row < height / 2 ? top : bottom;  // picture row, 0 = top
        std::uint8_t* line = bits.data() + (height - 1 - row) * stride;
        for (int column = 0; column < width; ++column) {
            line[3 * column] = colour.b;
            line[3 * column + 1] = colour.g;
            line[3 * column + 2] = colour.r;
        }
    }
    return bits;
}

constexpr Rgb kRed{200, 30, 40}, kBlue{20, 60, 220}, kGreen{40, 180, 60};

void ExpectPixel(const DecodedVideo& video, int frame, int x, int y, Rgb want, int tolerance)
{
    const std::uint8_t* p = video.frames.at(frame).data() + (static_cast<std::size_t>(y) * video.width + x) * 3;
    EXPECT_LE(std::abs(p[0] - want.r), tolerance) << "frame " << frame << " at " << x << "," << y;
    EXPECT_LE(std::abs(p[1] - want.g), tolerance) << "frame " << frame << " at " << x << "," << y;
    EXPECT_LE(std::abs(p[2] - want.b), tolerance) << "frame " << frame << " at " << x << "," << y;
}

struct CodecCase {
    const char* fourcc;
    int width, height, periodMs;
    const char* codecName;
    std::uint32_t tag;
    int decodedWidth, decodedHeight;
    int tolerance;
};

class AviCodecs : public testing::TestWithParam<CodecCase> {};

TEST_P(AviCodecs, FramesOfKnownColoursDecodeWithCodecTagRateAndSize)
{
    const CodecCase& c = GetParam();
    if (!plat::video::EncoderAvailable(c.fourcc)) GTEST_SKIP() << plat::video::EncoderAvailable(c.fourcc).reason;
    testsupport::ScratchFolder folder;
    const auto file = folder / "clip.avi";
    {
        AviWriter writer;
        ASSERT_TRUE(writer.Open(file, c.periodMs));
        ASSERT_TRUE(writer.StartStream(c.fourcc, c.width, c.height));
        const auto first = TwoTone(c.width, c.height, kRed, kBlue);
        const auto second = TwoTone(c.width, c.height, kGreen, kRed);
        for (int i = 0; i < 5; ++i) {
            const auto& bits = i < 3 ? first : second;
            auto added = writer.AddFrame(bits.data(), RowStride(c.width));
            ASSERT_TRUE(added) << added.reason;
        }
        EXPECT_EQ(writer.FrameCount(), 5);
        auto closed = writer.Close();
        ASSERT_TRUE(closed) << closed.reason;
    }
    const DecodedVideo video = DecodeAvi(file, true);
    ASSERT_EQ(video.error, "");
    EXPECT_EQ(video.codecName, c.codecName);
    EXPECT_EQ(video.tag, c.tag);
    EXPECT_EQ(video.frameCount, 5);
    EXPECT_NEAR(video.framesPerSecond, 1000.0 / c.periodMs, 1e-6);
    EXPECT_EQ(video.width, c.decodedWidth);
    EXPECT_EQ(video.height, c.decodedHeight);
    // Away from the colour edge, where H.264's chroma is shared between rows.
    const int upper = c.height / 4, lower = c.height - 1;
    ExpectPixel(video, 0, 0, upper, kRed, c.tolerance);
    ExpectPixel(video, 0, c.width - 1, lower, kBlue, c.tolerance);
    ExpectPixel(video, 4, c.width / 2, upper, kGreen, c.tolerance);
    ExpectPixel(video, 4, c.width - 1, lower, kRed, c.tolerance);
    if (c.decodedWidth > c.width) ExpectPixel(video, 4, c.decodedWidth - 1, lower, kRed, c.tolerance);
    if (c.decodedHeight > c.height) ExpectPixel(video, 4, 0, c.decodedHeight - 1, kRed, c.tolerance);
}

constexpr std::uint32_t kX264Tag = 'x' | '2' << 8 | '6' << 16 | '4' << 24;

INSTANTIATE_TEST_SUITE_P(
    CodecsAndSizes, AviCodecs,
    testing::Values(
        //         fourcc  w   h  period codec       tag       decoded tolerance
        CodecCase{"DIB ", 64, 48, 50, "rawvideo", 0, 64, 48, 0},
        CodecCase{"DIB ", 33, 17, 66, "rawvideo", 0, 33, 17, 0},  // rows padded from 99 to 100 bytes
        CodecCase{"x264", 64, 48, 50, "h264", kX264Tag, 64, 48, 12},
        CodecCase{"x264", 65, 47, 33, "h264", kX264Tag, 66, 48, 12}));  // odd sides padded

// Rows of a frame are padded to a multiple of four bytes, as a bitmap's.
TEST(AviWriter, RowStrides)
{
    const std::pair<int, std::int64_t> cases[] = {{1, 4}, {4, 12}, {33, 100}, {64, 192}, {65, 196}};
    for (const auto& [width, stride] : cases) EXPECT_EQ(RowStride(width), stride) << width;
}

// H.264 needs even sides: an odd width repeats the last column, an odd height
// the last row, each alone or both. The last column and row have colours of
// their own, so a copy of any other column or row shows.
TEST(AviWriter, AnOddSideRepeatsTheLastColumnOrRow)
{
    if (!plat::video::EncoderAvailable(plat::video::kH264)) GTEST_SKIP();
    for (const auto& [width, height] : {std::pair{65, 48}, {64, 45}, {65, 45}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        const auto stride = RowStride(width);
        std::vector<std::uint8_t> bits(stride * height, 0xEE);
        for (int row = 0; row < height; ++row) {  // picture row, 0 = top
            std::uint8_t* line = bits.data() + (height - 1 - row) * stride;
            for (int column = 0; column < width; ++column) {
                const Rgb colour = row == height - 1 ? kGreen : column == width - 1 ? kRed : kBlue;
                line[3 * column] = colour.b;
                line[3 * column + 1] = colour.g;
                line[3 * column + 2] = colour.r;
            }
        }
        testsupport::ScratchFolder folder;
        const auto file = folder / "edges.avi";
        {
            AviWriter writer;
            ASSERT_TRUE(writer.Open(file, 50));
            ASSERT_TRUE(writer.StartStream(plat::video::kH264, width, height));
            for (int i = 0; i < 2; ++i) ASSERT_TRUE(writer.AddFrame(bits.data(), stride));
            ASSERT_TRUE(writer.Close());
        }
        const DecodedVideo video = DecodeAvi(file, true);
        ASSERT_EQ(video.error, "");
        EXPECT_EQ(video.width, width + (width & 1));
        EXPECT_EQ(video.height, height + (height & 1));
        // The padded column has the last column's colour. The last row's
        // colour is blurred with the row above by the chroma subsampling,
        // so the padded row is compared with the last row as decoded, and
        // that one with its neighbour.
        if (width & 1) ExpectPixel(video, 1, width, height / 4, kRed, 40);
        const auto at = [&](int x, int y) {
            const std::uint8_t* p = video.frames.at(1).data() + (static_cast<std::size_t>(y) * video.width + x) * 3;
            return std::array<int, 3>{p[0], p[1], p[2]};
        };
        const auto apart = [](std::array<int, 3> a, std::array<int, 3> b) {
            return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
        };
        if (height & 1) {
            const int x = width / 4;
            EXPECT_LE(apart(at(x, height), at(x, height - 1)), 12) << "the padded row";
            EXPECT_GE(apart(at(x, height - 1), at(x, height - 2)), 40) << "the last row stands out";
        }
    }
}

TEST(AviWriter, FileStoppedEarlyByTheOwnerGoingAwayStillPlays)
{
    if (!plat::video::EncoderAvailable(plat::video::kH264)) GTEST_SKIP();
    testsupport::ScratchFolder folder;
    const auto file = folder / "early.avi";
    const auto bits = TwoTone(32, 32, kRed, kBlue);
    {
        AviWriter writer;
        ASSERT_TRUE(writer.Open(file, 50));
        ASSERT_TRUE(writer.StartStream(plat::video::kH264, 32, 32));
        for (int i = 0; i < 2; ++i) ASSERT_TRUE(writer.AddFrame(bits.data(), RowStride(32)));
    }
    const DecodedVideo video = DecodeAvi(file);
    EXPECT_EQ(video.error, "");
    EXPECT_EQ(video.frameCount, 2);
}

TEST(AviWriter, FailuresAreResultsWithAReason)
{
    testsupport::ScratchFolder folder;
    // A folder that is a plain file cannot be written into, whoever runs the test.
    const auto notAFolder = folder.Write("plain", "x");
    AviWriter unwritable;
    auto refused = unwritable.Open(notAFolder / "x.avi", 50);
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.reason.find("x.avi"), std::string::npos) << refused.reason;
    EXPECT_FALSE(AviWriter().Open(folder / "no-such-folder" / "x.avi", 50));
    EXPECT_FALSE(AviWriter().Open(folder / "zero.avi", 0));

    AviWriter writer;
    ASSERT_TRUE(writer.Open(folder / "sizes.avi", 50));
    std::uint8_t pixel[4] = {};
    EXPECT_FALSE(writer.AddFrame(pixel, 4)) << "a frame before the stream";
    for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {plat::video::kMaxSide + 1, 10}}) {
        auto status = writer.StartStream(plat::video::kUncompressed, w, h);
        EXPECT_FALSE(status) << w << " x " << h;
        EXPECT_NE(status.reason.find("refused"), std::string::npos);
    }
    EXPECT_FALSE(writer.StartStream("MJPG", 8, 8));
    EXPECT_FALSE(plat::video::EncoderAvailable("MJPG"));
    ASSERT_TRUE(writer.StartStream(plat::video::kUncompressed, 8, 8));
    EXPECT_FALSE(writer.StartStream(plat::video::kUncompressed, 8, 8)) << "a second stream";
    EXPECT_FALSE(writer.AddFrame(nullptr, RowStride(8)));
    EXPECT_FALSE(writer.AddFrame(pixel, 3)) << "a stride shorter than a row";
    EXPECT_TRUE(writer.Close());
}

// Every limit from both sides: a side of kMaxSide and a period of 1 ms are
// taken, one past them is refused, for the width and for the height alike.
TEST(AviWriter, LimitsHoldAtTheLimitAndRefuseBeyondIt)
{
    testsupport::ScratchFolder folder;
    const struct {
        int periodMs, width, height;
        bool opens, starts;
    } cases[] = {
        {1, 8, 8, true, true},
        {-1, 8, 8, false, false},
        {40, plat::video::kMaxSide, 1, true, true},
        {40, 1, plat::video::kMaxSide, true, true},
        {40, plat::video::kMaxSide + 1, 1, true, false},
        {40, 1, plat::video::kMaxSide + 1, true, false},
        {40, 1, 0, true, false},
        {40, -1, 1, true, false},
    };
    for (const auto& c : cases) {
        AviWriter writer;
        EXPECT_EQ(static_cast<bool>(writer.Open(folder / "limit.avi", c.periodMs)), c.opens) << c.periodMs;
        if (!c.opens) continue;
        const auto started = writer.StartStream(plat::video::kUncompressed, c.width, c.height);
        EXPECT_EQ(static_cast<bool>(started), c.starts) << c.width << " x " << c.height << ": " << started.reason;
        EXPECT_EQ(writer.HasStream(), c.starts);
        EXPECT_TRUE(writer.Close());
    }
}

// A buffer whose rows are exactly three bytes a pixel, without the bitmap's
// padding, is enough: each row is read at its stride and the picture stays
// upright; one byte less is refused.
TEST(AviWriter, RowsOfExactlyTheirPixelsAreTaken)
{
    testsupport::ScratchFolder folder;
    constexpr int kWidth = 5, kHeight = 4;
    const std::vector<std::uint8_t> padded = TwoTone(kWidth, kHeight, kRed, kBlue);
    std::vector<std::uint8_t> tight;
    for (int row = 0; row < kHeight; ++row) {
        const auto* line = padded.data() + row * RowStride(kWidth);
        tight.insert(tight.end(), line, line + kWidth * 3);
    }
    const auto file = folder / "tight.avi";
    AviWriter writer;
    ASSERT_TRUE(writer.Open(file, 40));
    ASSERT_TRUE(writer.StartStream(plat::video::kUncompressed, kWidth, kHeight));
    EXPECT_FALSE(writer.AddFrame(tight.data(), kWidth * 3 - 1));
    ASSERT_TRUE(writer.AddFrame(tight.data(), kWidth * 3));
    EXPECT_EQ(writer.FrameCount(), 1);
    ASSERT_TRUE(writer.Close());
    const DecodedVideo video = DecodeAvi(file, true);
    ASSERT_EQ(video.frames.size(), 1u) << video.error;
    ExpectPixel(video, 0, kWidth - 1, 0, kRed, 0);
    ExpectPixel(video, 0, 0, kHeight - 1, kBlue, 0);
}

TEST(AviWriter, NameWithAColonIsAPlainFile)
{
    testsupport::ScratchFolder folder;
    const auto file = folder / "http:clip.avi";
    const auto bits = TwoTone(8, 8, kRed, kBlue);
    AviWriter writer;
    ASSERT_TRUE(writer.Open(file, 40));
    ASSERT_TRUE(writer.StartStream(plat::video::kUncompressed, 8, 8));
    ASSERT_TRUE(writer.AddFrame(bits.data(), RowStride(8)));
    ASSERT_TRUE(writer.Close());
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(DecodeAvi(file).frameCount, 1);
}

TEST(AviWriter, LibraryMessagesGoToTheSink)
{
    std::vector<std::string> lines;
    plat::video::SetLogSink([&](const std::string& line) { lines.push_back(line); });
    av_log(nullptr, AV_LOG_ERROR, "bad thing %d\n", 7);
    av_log(nullptr, AV_LOG_WARNING, "doubtful thing\r\n");
    av_log(nullptr, AV_LOG_INFO, "chatter\n");
    av_log(nullptr, AV_LOG_ERROR, "\n");
    plat::video::SetLogSink(nullptr);
    av_log(nullptr, AV_LOG_ERROR, "after the sink went\n");
    // Errors and warnings, without their line ends; not chatter, not an empty line.
    EXPECT_EQ(lines, (std::vector<std::string>{"video: bad thing 7", "video: doubtful thing"}));
}

}  // namespace
