/*
 * Passes FFmpeg's errors and warnings to the program's sink, one line at a time with the line ends
 * removed. One mutex guards the sink both while it is replaced and while it is called.
 */
#include "platform/video/log.h"

#include <cstdarg>
#include <mutex>

#include "ffmpeg.h"

namespace plat::video {
namespace {

std::mutex sinkMutex;
LogSink& Sink()
{
    static LogSink sink;
    return sink;
}

void Forward(void* context, int level, const char* format, va_list arguments)
{
    if (level > AV_LOG_WARNING) return;
    char line[1024];
    int printPrefix = 1;
    av_log_format_line2(context, level, format, arguments, line, sizeof line, &printPrefix);
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // The sink runs with the mutex held, so it must not call SetLogSink or cause an FFmpeg warning
    // itself.
    std::lock_guard lock(sinkMutex);
    if (Sink() && !text.empty()) Sink()("video: " + text);
}

}  // namespace

void SetLogSink(LogSink sink)
{
    detail::InstallLogCallback();
    std::lock_guard lock(sinkMutex);
    Sink() = std::move(sink);
}

namespace detail {
void InstallLogCallback()
{
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_callback(Forward); });
}
}  // namespace detail

}  // namespace plat::video
