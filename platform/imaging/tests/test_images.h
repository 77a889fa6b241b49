/*
 * Supplies a predictable test picture and a fixture that gives each test a folder of its own on
 * disk. SetUp creates the folder before the test body and TearDown deletes it with its contents;
 * File, Write and Read work on paths and whole byte buffers in between.
 */
#pragma once
// Pictures and files shared by the imaging tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/imaging/image.h"

namespace imaging_test {

using Bytes = std::vector<std::uint8_t>;

// Smooth gradients (which JPEG keeps well) with a transparent band when
// `withAlpha`; every channel differs between neighbours.
inline plat::img::Image Pattern(int width, int height, bool withAlpha)
{
    plat::img::Image image = plat::img::Image::Filled(width, height, 0, 0, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.Pixel(x, y);
            // The last column gets exactly 255: a width of 5 gives 0, 63, 127, 191, 255. Both
            // width and height must be at least 2, or these divisions are by zero.
            p[0] = static_cast<std::uint8_t>(x * 255 / (width - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / (height - 1));
            p[2] = static_cast<std::uint8_t>((x + y) * 255 / (width + height - 2));
            // Alpha falls by 7 per column and 3 per row and wraps round after 0, so larger
            // pictures contain both opaque and fully transparent pixels.
            p[3] = withAlpha ? static_cast<std::uint8_t>(255 - (x * 7 + y * 3) % 256) : 255;
        }
    }
    return image;
}

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time apart, and the test name
        // separates the tests within one.
        folder_ = std::filesystem::temp_directory_path() /
                  ("plat_imaging_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path File(const std::string& name) const { return folder_ / name; }

    static Bytes Read(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        // A file that cannot be opened reads as empty Bytes, with no error raised.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::filesystem::path Write(const std::string& name, const Bytes& bytes) const
    {
        const auto file = File(name);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file, so it is complete when the path is returned.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return file;
    }

    std::filesystem::path folder_;
};

}  // namespace imaging_test
