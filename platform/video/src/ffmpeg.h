#pragma once
// FFmpeg's C headers in one place, with the error text helper both files use.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <string>

namespace plat::video::detail {

inline std::string ErrorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Routes FFmpeg's log to the program's sink; done once before any use.
void InstallLogCallback();

}  // namespace plat::video::detail
