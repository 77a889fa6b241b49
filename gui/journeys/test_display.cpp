/*
 * Runs a virtual X server and, if asked, a window manager as child processes. The server comes
 * first, because the display name it reports is what the window manager and the X client connect
 * to. When a start fails, problem_ keeps a message that names the missing package or the log to
 * read.
 */
#include "test_display.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "x_client.h"

namespace journey {

namespace {

constexpr auto kStartTimeout = std::chrono::seconds(20);

// Reads what the server writes to the pipe until the line ends.
std::string ReadLine(int fd) {
    std::string line;
    const auto end = std::chrono::steady_clock::now() + kStartTimeout;
    while (std::chrono::steady_clock::now() < end) {
        pollfd ready{fd, POLLIN, 0};
        // Waiting at most 100 ms at a time lets the loop notice its deadline even when the server
        // writes nothing.
        if (poll(&ready, 1, 100) <= 0) continue;
        char c = 0;
        // End of file also ends the line, so a server that dies early yields an empty text.
        if (read(fd, &c, 1) != 1 || c == '\n') break;
        line += c;
    }
    return line;
}

}  // namespace

TestDisplay::TestDisplay(const std::filesystem::path& folder, bool windowManager) {
    std::filesystem::create_directories(folder);
    if (StartServer(folder) && windowManager) StartWindowManager(folder);
}

TestDisplay::~TestDisplay() {
    // The window manager is a client of the server, so it stops first.
    windowManager_.Stop();
    server_.Stop();
}

bool TestDisplay::StartServer(const std::filesystem::path& folder) {
    int pipe[2];
    if (pipe2(pipe, O_CLOEXEC) != 0) {
        problem_ = "no pipe for the X server";
        return false;
    }
    // -displayfd: the server takes the first free display number and
    // writes it to descriptor 3 once it accepts connections.
    const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24";
    const bool started = server_.Start({"Xvfb", "-displayfd", "3", "-screen", "0", size, "-nolisten", "tcp", "-noreset"},
                                       {}, folder / "xvfb.log", pipe[1]);
    // The parent's copy of the write end must go before reading. While it stayed open, a server
    // that died would never cause end of file, and ReadLine would wait out its full 20 seconds.
    close(pipe[1]);
    const std::string number = started ? ReadLine(pipe[0]) : std::string();
    close(pipe[0]);
    if (number.empty()) {
        problem_ = started ? "Xvfb did not start (see " + (folder / "xvfb.log").string() + ")"
                           : "Xvfb is missing (Debian package xvfb)";
        return false;
    }
    // A reported "99" becomes the display name ":99".
    name_ = ":" + number;
    return true;
}

bool TestDisplay::StartWindowManager(const std::filesystem::path& folder) {
    const std::filesystem::path home = folder / "wm-home";
    std::filesystem::create_directories(home);
    if (!windowManager_.Start({"openbox", "--sm-disable"}, {{"DISPLAY", name_}, {"HOME", home.string()}},
                              folder / "openbox.log")) {
        problem_ = "openbox is missing (Debian package openbox)";
        return false;
    }
    XClient client(name_);
    const auto end = std::chrono::steady_clock::now() + kStartTimeout;
    // A started process does not yet manage windows, so the display itself is asked every 20 ms
    // until a manager shows up, openbox exits or the time runs out.
    while (client.Connected() && !client.HasWindowManager()) {
        if (!windowManager_.Running() || std::chrono::steady_clock::now() > end) {
            problem_ = "openbox did not start (see " + (folder / "openbox.log").string() + ")";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return client.Connected();
}

}  // namespace journey
