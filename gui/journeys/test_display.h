#pragma once
// An X server of the journey's own with a window manager on it: Xvfb on a
// display number it picks itself (so journeys never share a screen, even
// when run side by side) and openbox managing the windows, as on a desktop.
#include <filesystem>
#include <string>

#include "child_process.h"

namespace journey {

class TestDisplay {
public:
    // Logs and the window manager's home go to `folder`; `windowManager`
    // false leaves the screen bare, as a session without one.
    TestDisplay(const std::filesystem::path& folder, bool windowManager);
    ~TestDisplay();
    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;

    // Empty when the display is ready; otherwise what went wrong.
    const std::string& Problem() const { return problem_; }
    // ":<n>"
    const std::string& Name() const { return name_; }

    static constexpr int kWidth = 1280, kHeight = 1024;

private:
    bool StartServer(const std::filesystem::path& folder);
    bool StartWindowManager(const std::filesystem::path& folder);

    ChildProcess server_, windowManager_;
    std::string name_, problem_;
};

}  // namespace journey
