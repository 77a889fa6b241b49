// The AVI writer's results and frames, and the frame conversion.
#include "output/avi_util.h"

#include <gtest/gtest.h>

#include "output/frame_bitmap.h"
#include "output/frame_capture.h"
#include "platform/video/avi_reader.h"
#include "platform/video/avi_writer.h"
#include "testsupport/scratch_folder.h"

namespace {

// Checks the AVI writer by its result codes and by decoding what it wrote, and the bitmap by its
// bytes. The tests feed the writer pictures of one colour made here, with blue, green and red
// bytes in rows one stride apart. The optional from Create is dereferenced unchecked, so sizes
// must be valid. A recording is created, optionally given a compression once, fed frames of one
// size and closed before its file is decoded.
CFrameBitmap Filled(int width, int height, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
    CFrameBitmap bitmap = *CFrameBitmap::Create(width, height);
    for (int row = 0; row < height; ++row)
        for (int c = 0; c < width; ++c) {
            std::uint8_t* p = bitmap.bits.data() + row * bitmap.stride + 3 * c;
            p[0] = b, p[1] = g, p[2] = r;
        }
    return bitmap;
}

TEST(AviUtil, ResultsOfMisuseAreTheirCodes) {
    testsupport::ScratchFolder folder;
    const CFrameBitmap frame = Filled(16, 8, 10, 20, 30);
    const CFrameBitmap notABitmap;
    EXPECT_EQ(AddAviFrame(nullptr, &frame), AVIERR_BADHANDLE);
    EXPECT_EQ(ApplyAviCompression(nullptr, &frame, nullptr), AVIERR_BADHANDLE);
    EXPECT_EQ(CloseAvi(nullptr), AVIERR_BADHANDLE);
    EXPECT_EQ(AviFrameCount(nullptr), 0u) << "no recording holds no frame";
    EXPECT_EQ(AviLastError(nullptr), "");

    // The second argument is the frame period in milliseconds: 50 means 20 frames a second.
    TAviUtil* avi = CreateAvi(folder / "a.avi", 50);
    ASSERT_NE(avi, nullptr);
    EXPECT_EQ(AddAviFrame(avi, nullptr), AVIERR_BADPARAM);
    EXPECT_EQ(AddAviFrame(avi, &notABitmap), AVIERR_BADPARAM);
    AviCompressOptions options;
    options.fccHandler = "x264";
    // The null last argument is the absent chooser. The call writes its choice back, replacing the
    // handler asked for.
    EXPECT_EQ(SetAviVideoCompression(avi, &frame, &options, true, nullptr), AVIERR_OK);
    EXPECT_EQ(options.fccHandler, "DIB ") << "without a chooser the stream is uncompressed";
    EXPECT_EQ(options.dwFlags, AVICOMPRESSF_VALID);
    // Compression can be set only once, but this refusal does no lasting harm: the next frame is
    // still accepted.
    EXPECT_EQ(ApplyAviCompression(avi, &frame, &options), AVIERR_COMPRESSOR) << "a second compression";
    EXPECT_EQ(AddAviFrame(avi, &frame), AVIERR_OK);
    const CFrameBitmap other = Filled(8, 8, 0, 0, 0);
    EXPECT_EQ(AddAviFrame(avi, &other), AVIERR_BADPARAM) << "a frame of another size";
    // The refused frame is not counted, and the file below holds one frame as well.
    EXPECT_EQ(AviFrameCount(avi), 1u);
    EXPECT_EQ(CloseAvi(avi), AVIERR_OK);
    const auto video = plat::video::DecodeAvi(folder / "a.avi");
    EXPECT_EQ(video.codecName, "rawvideo");
    EXPECT_EQ(video.frameCount, 1);
}

TEST(AviUtil, AFailedSetUpIsStickyAndTheFileStillCloses) {
    testsupport::ScratchFolder folder;
    const CFrameBitmap frame = Filled(16, 8, 10, 20, 30);
    TAviUtil* avi = CreateAvi(folder / "b.avi", 50);
    ASSERT_NE(avi, nullptr);
    AviCompressOptions unknown;
    unknown.fccHandler = "MJPG";
    // Unlike a second compression, an unknown handler spoils the recording: later calls return the
    // general error, yet closing still succeeds.
    EXPECT_EQ(ApplyAviCompression(avi, &frame, &unknown), AVIERR_NOCOMPRESSOR);
    EXPECT_NE(AviLastError(avi), "");
    EXPECT_EQ(AddAviFrame(avi, &frame), AVIERR_ERROR);
    EXPECT_EQ(ApplyAviCompression(avi, &frame, nullptr), AVIERR_ERROR);
    EXPECT_EQ(CloseAvi(avi), AVIERR_OK);

    std::string reason;
    // No recording comes back to ask for its last error, so the reason is returned through the
    // argument.
    EXPECT_EQ(CreateAvi(folder / "missing" / "c.avi", 50, &reason), nullptr);
    EXPECT_NE(reason, "");
    EXPECT_EQ(AviResultName(AVIERR_COMPRESSOR), "AVIERR_COMPRESSOR");
    EXPECT_EQ(AviResultName(AVIERR_OK), "AVIERR_OK");
}

TEST(AviUtil, FramePeriodsGiveTheirRates) {
    testsupport::ScratchFolder folder;
    const CFrameBitmap frame = Filled(16, 8, 10, 20, 30);
    // Periods are whole milliseconds, cut off rather than rounded: 1000 / 15 = 66.7 gives 66.
    for (auto [rate, period] : {std::pair{20, 50}, {15, 66}, {30, 33}}) {
        EXPECT_EQ(FramePeriodFor(rate), period);
        const auto file = folder / ("rate" + std::to_string(rate) + ".avi");
        TAviUtil* avi = CreateAvi(file, FramePeriodFor(rate));
        ASSERT_NE(avi, nullptr);
        // The loop includes its upper bound, so rate 20 writes 21 frames.
        for (int i = 0; i <= rate; ++i) ASSERT_EQ(AddAviFrame(avi, &frame), AVIERR_OK);
        ASSERT_EQ(CloseAvi(avi), AVIERR_OK);
        const auto video = plat::video::DecodeAvi(file);
        // The file plays at the rate of the cut period: 66 ms gives about 15.15, not 15.
        EXPECT_NEAR(video.framesPerSecond, 1000.0 / period, 1e-6) << rate;
        EXPECT_EQ(video.frameCount, rate + 1);
    }
}

TEST(FrameBitmap, RgbaPictureBecomesBottomUpBgrWithPaddedRows) {
    const auto wide = CFrameBitmap::Create(2001, 3);
    ASSERT_TRUE(wide);
    // Rows are padded to a multiple of four bytes: 3 x 2001 = 6003 becomes 6004.
    EXPECT_EQ(wide->stride, 6004);
    EXPECT_EQ(wide->bits.size(), 6004u * 3);

    CFrameBitmap bitmap = *CFrameBitmap::Create(3, 2);
    const std::uint8_t rgba[] = {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255,  // top row
                                 10, 11, 12, 255, 13, 14, 15, 255, 16, 17, 18, 255};
    bitmap.FillFromRgba(rgba);
    EXPECT_EQ(bitmap.stride, 12);
    // Each row has 9 colour bytes and 3 zero bytes of padding; alpha is dropped.
    const std::vector<std::uint8_t> want = {12, 11, 10, 15, 14, 13, 18, 17, 16, 0, 0, 0,  // bottom row first
                                            3, 2, 1, 6, 5, 4, 9, 8, 7, 0, 0, 0};
    EXPECT_EQ(bitmap.bits, want);

    // Zero, negative and oversized sides are refused. 2^33 cut to 32 bits would be 0, hence the
    // 64-bit arguments. The last picture is small in bytes, so its height alone rules it out.
    for (auto [w, h] : {std::pair<std::int64_t, std::int64_t>{0, 10}, {10, -3}, {1LL << 33, 2}, {2, 100000}})
        EXPECT_FALSE(CFrameBitmap::Create(w, h)) << w << " x " << h;
}

}  // namespace
