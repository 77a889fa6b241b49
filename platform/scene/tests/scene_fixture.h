#pragma once
// A fresh database made current for each test, with its log lines captured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/kit.h"

namespace plat::scene::testing {

class SceneTest : public ::testing::Test {
protected:
    SceneTest() : use_(database_) {
        database_.SetLogSink([this](std::string_view line) { log_.emplace_back(line); });
    }

    // The log lines written since the last call, which empties the log.
    std::vector<std::string> TakeLog() { return std::exchange(log_, {}); }

    Database database_;
    UseDatabase use_;
    std::vector<std::string> log_;
};

// Opens a segment for the scope of a test step.
class Opened {
public:
    explicit Opened(std::string_view path) : key_(Open_Segment(path)) {}
    explicit Opened(Key key) : key_(Open_Segment_By_Key(key) ? key : kNoKey) {}
    ~Opened() {
        if (key_ != kNoKey) Close_Segment();
    }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
    Key key() const { return key_; }

private:
    Key key_;
};

}  // namespace plat::scene::testing
