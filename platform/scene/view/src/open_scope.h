#pragma once
// Makes a database current and opens one of its segments for a scope.
#include "platform/scene/kit.h"

namespace plat::scene::detail {

class OpenScope {
public:
    OpenScope(Database& database, Key segment) : use_(database), open_(Open_Segment_By_Key(segment)) {}
    ~OpenScope() {
        if (open_) Close_Segment();
    }
    OpenScope(const OpenScope&) = delete;
    OpenScope& operator=(const OpenScope&) = delete;
    explicit operator bool() const { return open_; }

private:
    UseDatabase use_;
    bool open_;
};

}  // namespace plat::scene::detail
