/*
 * Writes an error as one "scene: call: reason" line to the sink, or to standard error without one.
 */
#include "platform/scene/log.h"

#include <iostream>
#include <string>

namespace plat::scene {

void Logger::Error(std::string_view call, std::string_view reason) const {
    const std::string line = "scene: " + std::string(call) + ": " + std::string(reason);
    if (sink_) sink_(line);
    else std::cerr << line << '\n';
}

}  // namespace plat::scene
