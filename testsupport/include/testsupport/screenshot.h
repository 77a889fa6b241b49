#pragma once
// Where a gui test keeps the picture it took, so a reviewer finds every
// screenshot of a run in one folder: build/screenshots/<name>.png.
#include <filesystem>
#include <string>

namespace testsupport {

inline std::filesystem::path ScreenshotPath(const std::string& name)
{
    const std::filesystem::path folder = SCREENSHOT_DIR;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return folder / (name + ".png");
}

}  // namespace testsupport
