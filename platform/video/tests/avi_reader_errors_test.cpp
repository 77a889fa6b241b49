// Reading back a file that is no playable AVI: a reason, never a crash, and
// never frames that are not there.
#include "platform/video/avi_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/video/avi_writer.h"
#include "testsupport/scratch_folder.h"

namespace {

using plat::video::DecodeAvi;
using plat::video::DecodedVideo;

// Writes three plain grey frames. A row of 8 pixels takes 24 bytes, already a multiple of four, so
// a frame has 24 * 8 = 192 bytes.
std::filesystem::path ThreeRawFrames(testsupport::ScratchFolder& folder)
{
    const auto file = folder / "three.avi";
    const std::vector<std::uint8_t> bits(plat::video::RowStride(8) * 8, 0x80);
    plat::video::AviWriter writer;
    EXPECT_TRUE(writer.Open(file, 40));
    EXPECT_TRUE(writer.StartStream(plat::video::kUncompressed, 8, 8));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(writer.AddFrame(bits.data(), plat::video::RowStride(8)));
    EXPECT_TRUE(writer.Close());
    return file;
}

TEST(DecodeAviErrors, AMissingFileIsNamedInTheReason)
{
    testsupport::ScratchFolder folder;
    const auto file = folder / "absent.avi";
    const DecodedVideo video = DecodeAvi(file, true);
    // With start 0, rfind can match only at the very beginning, so the reason may go on after the
    // file name.
    EXPECT_EQ(video.error.rfind("cannot open " + file.string(), 0), 0u) << video.error;
    EXPECT_EQ(video.frameCount, 0);
    EXPECT_TRUE(video.frames.empty());
}

TEST(DecodeAviErrors, BytesThatAreNoVideoGiveAReason)
{
    testsupport::ScratchFolder folder;
    for (const char* text : {"", "plain text, no video at all\n", "RIFF\x10\0\0\0AVI LIST"}) {
        const DecodedVideo video = DecodeAvi(folder.Write("not.avi", text), true);
        EXPECT_FALSE(video.error.empty()) << '"' << text << '"';
        EXPECT_EQ(video.frameCount, 0) << '"' << text << '"';
    }
}

TEST(DecodeAviErrors, ACutFileGivesOnlyTheFramesItHolds)
{
    testsupport::ScratchFolder folder;
    const auto file = ThreeRawFrames(folder);
    // The whole file has to give three frames first, so that a lower count below can come only
    // from the cut.
    ASSERT_EQ(DecodeAvi(file).frameCount, 3);
    // Cut in the middle of the second frame's chunk: the first is whole.
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto movi = bytes.find("movi");
    ASSERT_NE(movi, std::string::npos);
    // A chunk is an 8-byte header and its data: 8 + 192 = 200 bytes.
    const auto chunk = 8 + plat::video::RowStride(8) * 8;
    // Keeps the 4 bytes of "movi", the first chunk and 100 bytes of the second: its header and 92
    // of its 192 pixel bytes.
    std::filesystem::resize_file(file, movi + 4 + chunk + chunk / 2);
    const DecodedVideo video = DecodeAvi(file, true);
    EXPECT_GE(video.frameCount, 1) << video.error;
    // Whether the half frame counts is left open; the third must not appear.
    EXPECT_LT(video.frameCount, 3) << video.error;
    EXPECT_EQ(video.frames.size(), static_cast<std::size_t>(video.frameCount));
    for (const auto& frame : video.frames) EXPECT_EQ(frame.size(), 8u * 8u * 3u);
}

}  // namespace
