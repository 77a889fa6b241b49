#pragma once
// Reading back what an AVI file holds: the checks after an export and the
// tests decode the whole stream with the same library that wrote it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace plat::video {

struct DecodedVideo {
    std::string error;       // set when the file could not be read or decoded
    std::string codecName;   // FFmpeg's codec name ("h264", "rawvideo")
    std::uint32_t tag = 0;   // the stream's four-character code as stored
    double framesPerSecond = 0;
    int width = 0, height = 0;
    int frameCount = 0;      // frames decoded
    // Frames kept as top-down RGB, width * height * 3 bytes each; only when asked.
    std::vector<std::vector<std::uint8_t>> frames;
};

DecodedVideo DecodeAvi(const std::filesystem::path& file, bool keepFrames = false);

}  // namespace plat::video
