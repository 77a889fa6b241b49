#pragma once
// Where the video library's own messages go. Warnings and errors only.
#include <functional>
#include <string>

namespace plat::video {

using LogSink = std::function<void(const std::string& line)>;

// An empty sink drops the messages (the default).
void SetLogSink(LogSink sink);

}  // namespace plat::video
