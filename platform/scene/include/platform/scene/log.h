#pragma once
// Where a database reports refused calls: one line per refusal. The default
// sink writes to standard error; tests install their own.
#include <functional>
#include <string_view>

namespace plat::scene {

using LogSink = std::function<void(std::string_view line)>;

class Logger {
public:
    // An empty sink restores the default (standard error).
    void SetSink(LogSink sink) { sink_ = std::move(sink); }

    // Writes "scene: <call>: <reason>".
    void Error(std::string_view call, std::string_view reason) const;

private:
    LogSink sink_;
};

}  // namespace plat::scene
