#pragma once
// Holds the calling thread to the first core it may use, for one test, and
// gives it back its cores afterwards: what a process started by taskset or
// in a small container meets.
#include <sched.h>

namespace testsupport {

class HeldToOneCore {
public:
    HeldToOneCore() {
        held_ = ::sched_getaffinity(0, sizeof before_, &before_) == 0;
        if (!held_) return;
        int core = 0;
        while (!CPU_ISSET(core, &before_)) ++core;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(core, &one);
        held_ = ::sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~HeldToOneCore() {
        if (held_) ::sched_setaffinity(0, sizeof before_, &before_);
    }
    HeldToOneCore(const HeldToOneCore&) = delete;
    HeldToOneCore& operator=(const HeldToOneCore&) = delete;

    // False when the thread's cores could not be read or changed.
    bool Held() const { return held_; }
    // The cores the thread had before.
    const cpu_set_t& Before() const { return before_; }

private:
    cpu_set_t before_{};
    bool held_ = false;
};

}  // namespace testsupport
